#include "games/ba28gang/Ba28GangClientEngine.h"

#include "app/Notices.h"
#include "games/ba28gang/Ba28GangNotices.h"
#include "games/ba28gang/Ba28GangView.h"
#include "games/common/TableEngineSteps.h"

using namespace ba28gang;

Ba28GangClientEngine::~Ba28GangClientEngine() { m_pGameView = nullptr; }

// Every record of the game is passed on whatever its size: the view's decoders refuse a
// wrong one and the table stays as it was. A sub the game does not have (the local 113
// among them) is refused as in every game.
Ba28GangClientEngine::MessageTable Ba28GangClientEngine::GameMessages() const {
  typedef Ba28GangClientEngine E;
  static const MessageRow kRows[] = {
      {SUB_S_GAME_FREE, zg::Any(), &E::PassOn<SUB_S_GAME_FREE>},
      {SUB_S_GAME_START, zg::Any(), &E::PassOn<SUB_S_GAME_START>},
      {SUB_S_PLACE_JETTON, zg::Any(), &E::PassOn<SUB_S_PLACE_JETTON>},
      {SUB_S_GAME_END, zg::Any(), &E::PassOn<SUB_S_GAME_END>},
      {SUB_S_APPLY_BANKER, zg::Any(), &E::PassOn<SUB_S_APPLY_BANKER>},
      {SUB_S_CHANGE_BANKER, zg::Any(), &E::PassOn<SUB_S_CHANGE_BANKER>},
      {SUB_S_SEND_RECORD, zg::Any(), &E::PassOn<SUB_S_SEND_RECORD>},
      {SUB_S_PLACE_JETTON_FAIL, zg::Any(), &E::PassOn<SUB_S_PLACE_JETTON_FAIL>},
      {SUB_S_CANCEL_BANKER, zg::Any(), &E::PassOn<SUB_S_CANCEL_BANKER>},
      {SUB_S_CANCEL_PLACE_BET, zg::Any(), &E::PassOn<SUB_S_CANCEL_PLACE_BET>},
      {SUB_S_DOUBLE_SUCCESS, zg::Any(), &E::PassOn<SUB_S_DOUBLE_SUCCESS>},
      {SUB_S_DOUBLE_FAIL, zg::Any(), &E::PassOn<SUB_S_DOUBLE_FAIL>},
  };
  return Messages(kRows);
}

bool Ba28GangClientEngine::OnGameMessage(WORD wSubCmdID, zg::WireReader& in) {
  ::notice::post(ba28gang::notice::kGameMessage, wSubCmdID, 0, in.data(), static_cast<unsigned>(in.size()));
  return true;
}

bool Ba28GangClientEngine::OnEventSceneMessage(BYTE cbGameStatus, bool, void* pData, WORD wDataSize) {
  ::notice::post(ba28gang::notice::kSceneMessage, cbGameStatus, 0, pData, pData ? wDataSize : 0);
  return true;
}

bool Ba28GangClientEngine::OnSystemMessage(WORD wType, const TCHAR* pszString) {
  tablegame::PostSystemText(ba28gang::notice::kSystemMessage, ba28gang::notice::kSystemMessageType, wType, pszString,
                            ba28gang::notice::kSystemTextSize);
  return true;
}

bool Ba28GangClientEngine::OnGetAlmsResult(BYTE cbResult) {
  if (!tablegame::AlmsGranted(cbResult)) return true;
  ::notice::post(ba28gang::notice::kGameMessage, SUB_S_ALMS_GRANTED);
  return true;
}

void Ba28GangClientEngine::PostUpdateTable() {
  ::notice::post(ba28gang::notice::kUpdateTable, ba28gang::notice::kUpdateTableType);
}

void Ba28GangClientEngine::OnEventUserEnter(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  CGameSink::OnEventUserEnter(pUserInfo, wChairID, bLookon);
  PostUpdateTable();
}

void Ba28GangClientEngine::OnEventUserLeave(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  CGameSink::OnEventUserLeave(pUserInfo, wChairID, bLookon);
  if (tablegame::IsOwnUser(pUserInfo)) return;
  PostUpdateTable();
}

void Ba28GangClientEngine::OnEventUserScore(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  CGameSink::OnEventUserScore(pUserInfo, wChairID, bLookon);
  PostUpdateTable();
}

void Ba28GangClientEngine::OnEventUserStatus(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  CGameSink::OnEventUserStatus(pUserInfo, wChairID, bLookon);
  PostUpdateTable();
}

void* Ba28GangClientEngine::InitGameView() {
  if (!m_pGameView) m_pGameView = static_cast<engine::Node*>(Ba28GangView::create());
  return m_pGameView;
}

void Ba28GangClientEngine::CloseGameView() {
  m_pGameView = nullptr;
  CGameSink::CloseGameView();
  tablegame::ResumeLobbyMusic();
}

bool Ba28GangClientEngine::SendUserReady(void*, WORD) {
  return m_pIClientKernel && m_pIClientKernel->SendUserReady(nullptr, 0);
}

WORD Ba28GangClientEngine::PlaceJetton(BYTE cbArea, long long lScore) {
  return SendGameRecord<Ba28GangCMD_C_PlaceJetton>(SUB_C_PLACE_JETTON, [&](zg::WireWriter& out) {
    out.u8(cbArea);
    out.i64(lScore);
  });
}

WORD Ba28GangClientEngine::SendApplyBanker() { return SendData(SUB_C_APPLY_BANKER, nullptr, 0); }

WORD Ba28GangClientEngine::SendCancelBanker() { return SendData(SUB_C_CANCEL_BANKER, nullptr, 0); }

WORD Ba28GangClientEngine::SendClearJetton() {
  return SendGameRecord<Ba28GangCMD_C_ClearJetton>(SUB_C_CLEAR_JETTON, [](zg::WireWriter& out) { out.u64(0); });
}
