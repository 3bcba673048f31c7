#pragma once
// The engine of kind 312, the banker blackjack table: five chairs and the system banker.
// A thin adapter: every game message and scene the kernel reports goes to the table view
// whole, as a notice; the view reads it with the record's decoder (BlackJackRecords.h)
// and drops what does not decode. Requests go out as built records on main 200.
//
// Kernel calls come on the room socket's thread; the engine touches no view there.
//
//   "g_g_msg"     type = game sub, a copy of the body (also type 122, no body, after
//                 granted alms: the view refreshes every seat's balance)
//   "g_s_msg"     type = game status, a copy of the scene
//   "updatetable" type 0, no body: a user entered, left (not the own user), changed score
//                 or status
#include "games/blackjack/BlackJackRecords.h"
#include "games/common/GameSink.h"

namespace NS_BlackJack {
constexpr char kGameMessage[] = "g_g_msg";
constexpr char kSceneMessage[] = "g_s_msg";
constexpr char kUpdateTable[] = "updatetable";
constexpr WORD kKindID = 312;
}  // namespace NS_BlackJack

class BlackJackClientEngine : public CGameSink {
 public:
  static constexpr DWORD kGameVersion = 0x07000000;

  BlackJackClientEngine();
  ~BlackJackClientEngine() override;

  // UI thread: the table view, made on the first call.
  void* InitGameView() override;
  void* GetGameView() override { return m_pGameView; }
  DWORD GetGameVersion() override { return kGameVersion; }

  bool OnEventGameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) override;
  bool OnEventSceneMessage(BYTE cbGameStatus, bool bLookonUser, void* pData, WORD wDataSize) override;
  // Granted alms (0): the plaza's task progress query (2), then the score refresh notice.
  bool OnGetAlmsResult(BYTE cbResult) override;
  void OnEventUserEnter(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) override;
  void OnEventUserLeave(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) override;
  void OnEventUserScore(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) override;
  void OnEventUserStatus(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) override;
  // Forgets the view, leaves the table, and turns a game tune into the lobby's.
  void CloseGameView() override;

  using CGameSink::OnEventLookonMode;
  bool OnEventLookonMode(void*, WORD) { return true; }
  bool OnEventGameClockKill(WORD) { return true; }
  void ReleaseGameView() { m_pGameView = nullptr; }
  void OnGameOptionSet() {}
  // The kernel's ready without a body, whatever is passed.
  void SendUserReady(void*, WORD);

  // Requests of the view: 0 sent, KERNEL_SEND_REFUSED otherwise.
  // Confirming the bet: the chair stored at game start and the round's total.
  WORD SendAddGold(WORD wChairID, SCORE lTotalGold);
  // Surrender (2 bytes), double, hit, stand, split, ask, insurance; refused for any other sub.
  WORD SendOperate(WORD wSubCmdID, WORD wChairID);

 private:
  void PostUpdateTable();

  void* m_pGameView = nullptr;  // the scene owns it
};
