#pragma once
// The engine of kind 208: a hundred chairs around one banker. It never touches the view:
// every game and scene message goes to the view as a copy in a notice (NiuniuNotices.h),
// and the view checks each record's size with the decoders of NiuniuRecords.h. The view
// sends bets and banker requests through it.
//
// Kernel callbacks come on the room's socket thread; PlaceJetton, SendData and
// CloseGameView are called on the UI thread.
#include "games/common/GameSink.h"
#include "games/niuniu/NiuniuLogic.h"

class NiuniuClientEngine : public CGameSink {
 public:
  NiuniuClientEngine();
  ~NiuniuClientEngine() override;

  // The room hands engines over as typed pointers: no interface is asked for.
  void* QueryInterface(const GUID&, DWORD) override { return nullptr; }
  void* InitGameView() override;
  void* GetGameView() override { return m_pGameView; }
  DWORD GetGameVersion() override;

  void OnEventLookonMode(bool, void*, WORD) override {}
  bool OnEventFrameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) override;
  bool OnEventGameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) override;
  bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, void* pData, WORD wDataSize) override;
  bool OnSystemMessage(WORD wType, const TCHAR* pszText) override;
  bool OnGetAlmsResult(BYTE cbResult) override;
  void OnEventUserEnter(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  bool OnTimer(DWORD dwTimerID, DWORD dwParameter) override;
  bool OnApplyOrderResult(int nResult, WORD wProduct, DWORD dwAmount, const char* pszOrder,
                          const TCHAR* pszError) override;
  bool OnPayResult(int nResult, BYTE cbScoreType, uint64_t lPayScore, const TCHAR* pszText) override;
  using CGameSink::AddGameTableMessage;
  bool AddGameTableMessage(const char*, WORD) { return true; }

  // Forgets the view (the scene tree owns it), leaves the table and brings back the
  // lobby's music.
  void CloseGameView() override;

  // Bets: 0 sent, 0xFFFF refused.
  WORD PlaceJetton(BYTE cbJettonArea, LONGLONG lJettonScore);
  WORD doulbeJetton(int nJettonArea, LONGLONG lJettonScore);

  const CNiuniuLogic& GetGameLogic() const { return m_GameLogic; }

 private:
  CNiuniuLogic m_GameLogic;  // for the views; the engine itself judges no hand
  void* m_pGameView = nullptr;
};
