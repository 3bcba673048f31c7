#pragma once
// The engine of kind 122, the many-player baccarat table. A thin adapter: what the client
// kernel reports becomes a notice for the table view (CoBaccaratNotices.h), and the view's
// two requests (a bet, withdrawing my bets) go out as main 200 records.
//
// Kernel calls come on the room socket's thread: the engine only posts notices, the view
// reads them on the UI thread. Game records are passed on whole, whatever their size; the
// view takes them through the decoders of CoBaccaratRecords.h.
#include "games/baccarat/CoBaccaratLogic.h"
#include "games/common/GameSink.h"

class CoBaccaratEngine : public CGameSink {
 public:
  static constexpr WORD KIND_ID = 122;
  static constexpr DWORD VERSION = 0x07010100;

  CoBaccaratEngine() = default;
  ~CoBaccaratEngine() override;

  // The table view, made on the first call (UI thread); the scene owns it.
  void* InitGameView() override;
  void* GetGameView() override { return m_pGameView; }
  DWORD GetGameVersion() override { return VERSION; }

  bool OnEventGameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) override;
  bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, void* pData, WORD wDataSize) override;
  bool OnSystemMessage(WORD wType, const TCHAR* pszText) override;
  void OnEventUserEnter(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  // Nothing for the local user's own leave.
  void OnEventUserLeave(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  void OnEventUserScore(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;

  // Forgets the view and leaves the table; the lobby's music comes back if a tune played.
  void CloseGameView() override;
  void ReleaseGameView() { m_pGameView = nullptr; }
  void OnGameOptionSet() {}
  bool SendUserReady(void*, WORD);

  // A bet of score on an area (sub 1): 0 sent, 0xFFFF refused. The view checks the chip
  // against the room's limits first.
  WORD PlaceJetton(BYTE cbArea, SCORE lScore);
  // Withdraws my bets (sub 7, eight zero bytes); only while the table is betting.
  WORD CancelJetton();

  CoBaccaratLogic& GetGameLogic() { return m_GameLogic; }

 private:
  CoBaccaratLogic m_GameLogic;
  void* m_pGameView = nullptr;  // the scene's; null until InitGameView
};
