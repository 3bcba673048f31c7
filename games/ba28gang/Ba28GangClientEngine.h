#pragma once
// The engine of kind 218, the two-eight bar tile game: a thin adapter between the client
// kernel and the table view. Every game and scene message is passed on whole as a notice
// (games/ba28gang/Ba28GangNotices.h); the view decodes it (Ba28GangRecords.h) and drops a
// record of the wrong size without closing the room. The view's requests go out through
// the engine (main 200).
//
// Kernel calls come on the room socket's thread: nothing here touches the view.
#include "games/ba28gang/Ba28GangRecords.h"
#include "games/common/GameSink.h"

class Ba28GangClientEngine : public CGameSinkOf<Ba28GangClientEngine> {
 public:
  Ba28GangClientEngine() = default;
  ~Ba28GangClientEngine() override;

  // UI thread: the table view, made on the first call.
  void* InitGameView() override;
  void* GetGameView() override { return m_pGameView; }
  DWORD GetGameVersion() override { return ba28gang::kGameVersion; }

  bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, void* pData, WORD wDataSize) override;
  // The text in UTF-8, cut to its buffer at a whole character.
  bool OnSystemMessage(WORD wType, const TCHAR* pszString) override;
  // Granted (0): the plaza is asked for task progress 2 and the view hears 113.
  bool OnGetAlmsResult(BYTE cbResult) override;
  void OnEventUserEnter(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  // Nothing for the local user's own leave.
  void OnEventUserLeave(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  void OnEventUserScore(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  void OnEventUserStatus(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) override;
  // Forgets the view, leaves the table and gives the lobby its music back.
  void CloseGameView() override;

  using CGameSink::OnEventLookonMode;
  bool OnEventLookonMode(void*, WORD) { return true; }
  bool OnEventGameClockKill(WORD) { return true; }
  void ReleaseGameView() { m_pGameView = nullptr; }
  void OnGameOptionSet() {}
  // The kernel's ready request, whatever is passed.
  bool SendUserReady(void* pData, WORD wDataSize);

  // ---- the view's requests: 0 sent, 0xFFFF refused ----
  // A bet of score on area (1..3): sub 1.
  WORD PlaceJetton(BYTE cbArea, long long lScore);
  WORD SendApplyBanker();   // sub 2, no body
  WORD SendCancelBanker();  // sub 3, no body
  WORD SendClearJetton();   // sub 6, eight zero bytes

 private:
  MessageTable GameMessages() const override;
  bool OnGameMessage(WORD wSubCmdID, zg::WireReader& in);
  template <WORD Sub>
  bool PassOn(zg::WireReader& in) {
    return OnGameMessage(Sub, in);
  }
  void PostUpdateTable();

  void* m_pGameView = nullptr;  // the scene tree owns it
};
