/*
 * Passes kernel events on as posted notices and turns the view's two requests into game records.
 * Payloads are forwarded without being decoded, so checking them is left to whoever receives the
 * notice. For users entering, leaving or changing score, the base class handles the event first
 * and the notice follows.
 */
#include "games/baccarat/CoBaccaratEngine.h"

#include "app/Notices.h"
#include "games/baccarat/CoBaccaratNotices.h"
#include "games/baccarat/CoBaccaratRecords.h"
#include "games/baccarat/CoBaccaratView.h"
#include "games/common/TableEngineSteps.h"
#include "kernel/GlobalUserInfo.h"

namespace cn = cobaccarat_notice;

CoBaccaratEngine::~CoBaccaratEngine() { m_pGameView = nullptr; }

void* CoBaccaratEngine::InitGameView() {
  // The cast to Node comes before the pointer turns into void*, so whoever casts it back must cast
  // to Node, not to CoBaccaratView.
  if (!m_pGameView) m_pGameView = static_cast<engine::Node*>(CoBaccaratView::create());
  return m_pGameView;
}

bool CoBaccaratEngine::OnEventGameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) {
  notice::post(cn::kGameMessage, static_cast<int>(wSubCmdID), 0, pData, wDataSize);
  return true;
}

bool CoBaccaratEngine::OnEventSceneMessage(BYTE cbGameStatus, bool, void* pData, WORD wDataSize) {
  notice::post(cn::kSceneMessage, static_cast<int>(cbGameStatus), 0, pData, wDataSize);
  return true;
}

bool CoBaccaratEngine::OnSystemMessage(WORD wType, const TCHAR* pszText) {
  tablegame::PostSystemText(cn::kSystemMessage, cn::kSystemMessageType, wType, pszText, cn::kSystemTextSize);
  return true;
}

void CoBaccaratEngine::OnEventUserEnter(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  CGameSink::OnEventUserEnter(pUserInfo, wChairID, bLookon);
  notice::post(cn::kUpdateTable, cn::UpdateTable::kEnter, wChairID);
}

void CoBaccaratEngine::OnEventUserLeave(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  CGameSink::OnEventUserLeave(pUserInfo, wChairID, bLookon);
  if (!pUserInfo || tablegame::IsOwnUser(pUserInfo)) return;
  notice::post(cn::kUpdateTable, cn::UpdateTable::kLeave, wChairID);
}

void CoBaccaratEngine::OnEventUserScore(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  CGameSink::OnEventUserScore(pUserInfo, wChairID, bLookon);
  if (!pUserInfo) return;
  // The notice carries the id as a number, so its reader does not depend on pUserInfo still being
  // alive.
  const DWORD userId = pUserInfo->dwUserID;
  notice::post(cn::kUpdateScore, static_cast<int>(wChairID), userId);
}

void CoBaccaratEngine::CloseGameView() {
  // Cleared before the base class closes, so GetGameView already answers null during the rest of
  // the shutdown.
  m_pGameView = nullptr;
  CGameSink::CloseGameView();
  tablegame::ResumeLobbyMusic();
}

bool CoBaccaratEngine::SendUserReady(void*, WORD) {
  return m_pIClientKernel && m_pIClientKernel->SendUserReady(nullptr, 0);
}

WORD CoBaccaratEngine::PlaceJetton(BYTE cbArea, SCORE lScore) {
  return SendGameRecord<NS_CoBaccarat::CMD_C_PlaceBet>(NS_CoBaccarat::SUB_C_PLACE_JETTON, [&](zg::WireWriter& out) {
    // The write order is the wire order: one byte of area and eight of amount fill the 9 bytes of
    // CMD_C_PlaceBet.
    out.u8(cbArea);
    out.i64(lScore);
  });
}

WORD CoBaccaratEngine::CancelJetton() {
  return SendGameRecord<NS_CoBaccarat::CMD_C_CancelBet>(NS_CoBaccarat::SUB_C_CANCEL_JETTON,
                                                        [](zg::WireWriter& out) { out.u64(0); });
}
