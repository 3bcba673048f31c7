/*
 * Links the game kernel to the BlackJack view without calling the view's handlers directly.
 * Incoming game and scene messages are posted as notices with their raw data, and user events run
 * the base class first, then post a table update. Outgoing bets and operations are written field
 * by field into fixed-size records before they are sent.
 */
#include "games/blackjack/BlackJackClientEngine.h"

#include "app/Notices.h"
#include "games/blackjack/BlackJackView.h"
#include "games/common/TableEngineSteps.h"

BlackJackClientEngine::BlackJackClientEngine() { m_wChairCount = NS_BlackJack::GAME_PLAYER; }

BlackJackClientEngine::~BlackJackClientEngine() { m_pGameView = nullptr; }

void* BlackJackClientEngine::InitGameView() {
  // Created on the first call and handed out again until CloseGameView clears the pointer. The
  // result is an engine::Node address behind a void pointer, so cast it back to that type.
  if (!m_pGameView) m_pGameView = static_cast<engine::Node*>(BlackJackView::create());
  return m_pGameView;
}

bool BlackJackClientEngine::OnEventGameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) {
  notice::post(NS_BlackJack::kGameMessage, wSubCmdID, 0, pData, wDataSize);
  return true;
}

bool BlackJackClientEngine::OnEventSceneMessage(BYTE cbGameStatus, bool, void* pData, WORD wDataSize) {
  notice::post(NS_BlackJack::kSceneMessage, cbGameStatus, 0, pData, wDataSize);
  return true;
}

bool BlackJackClientEngine::OnGetAlmsResult(BYTE cbResult) {
  if (!tablegame::AlmsGranted(cbResult)) return true;
  // Granted alms reach the view as an ordinary score-update game message, but with no record
  // attached.
  notice::post(NS_BlackJack::kGameMessage, NS_BlackJack::SUB_S_UPDATE_USER_SCORE);
  return true;
}

void BlackJackClientEngine::PostUpdateTable() { notice::post(NS_BlackJack::kUpdateTable, 0); }

void BlackJackClientEngine::OnEventUserEnter(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) {
  CGameSink::OnEventUserEnter(pUserInfo, wChairID, bLookonUser);
  PostUpdateTable();
}

void BlackJackClientEngine::OnEventUserLeave(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) {
  CGameSink::OnEventUserLeave(pUserInfo, wChairID, bLookonUser);
  // The base class has handled the leave by now; only the table notice is skipped when the user is
  // the player.
  if (tablegame::IsOwnUser(pUserInfo)) return;
  PostUpdateTable();
}

void BlackJackClientEngine::OnEventUserScore(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) {
  CGameSink::OnEventUserScore(pUserInfo, wChairID, bLookonUser);
  PostUpdateTable();
}

void BlackJackClientEngine::OnEventUserStatus(tagUserInfo* pUserInfo, WORD wChairID, bool bLookonUser) {
  CGameSink::OnEventUserStatus(pUserInfo, wChairID, bLookonUser);
  PostUpdateTable();
}

void BlackJackClientEngine::CloseGameView() {
  m_pGameView = nullptr;
  CGameSink::CloseGameView();
  tablegame::ResumeLobbyMusic();
}

void BlackJackClientEngine::SendUserReady(void*, WORD) {
  if (m_pIClientKernel) m_pIClientKernel->SendUserReady(nullptr, 0);
}

WORD BlackJackClientEngine::SendAddGold(WORD wChairID, SCORE lTotalGold) {
  return SendGameRecord<NS_BlackJack::CMD_C_AddGold>(NS_BlackJack::SUB_C_ADD_GOLD, [&](zg::WireWriter& out) {
    out.u8(1);
    out.u16(wChairID);
    out.i64(lTotalGold);
  });
}

WORD BlackJackClientEngine::SendOperate(WORD wSubCmdID, WORD wChairID) {
  // A size of 0 marks a command with no operate record, refused before anything is built.
  const size_t size = NS_BlackJack::OperateSize(wSubCmdID);
  if (size == 0) return KERNEL_SEND_REFUSED;
  std::vector<uint8_t> record = zg::BuildRecord(size, [&](zg::WireWriter& out) {
    out.u16(wChairID);
    // The flag byte is written only for commands whose record is the full CMD_C_Operate; otherwise
    // the chair is the whole content.
    if (size == sizeof(NS_BlackJack::CMD_C_Operate)) out.u8(NS_BlackJack::OperateFlag(wSubCmdID));
  });
  if (record.empty()) return KERNEL_SEND_REFUSED;
  return SendData(wSubCmdID, record.data(), static_cast<WORD>(record.size()));
}
