/*
 * Stands between the kernel and the Niuniu table. Callbacks turn what arrives into notices, which
 * the view's routers pick up later; only chat is filtered here by size. Alms, order and pay
 * results are reshaped first, so that they travel the same way. In the other direction the view's
 * bets leave as wire records. The view is made on the first InitGameView call and held as a bare
 * pointer until CloseGameView drops it.
 */
#include "games/niuniu/NiuniuClientEngine.h"
#include "games/niuniu/NiuniuClientView.h"

#include "app/AppLinks.h"
#include "app/Notices.h"
#include "app/ZelmGameSDK.h"
#include "games/common/TableEngineSteps.h"
#include "games/niuniu/NiuniuNotices.h"
#include "games/niuniu/NiuniuRecords.h"
#include "net/TextConvert.h"

NiuniuClientEngine::NiuniuClientEngine() { m_wChairCount = NS_Niuniu::GAME_PLAYER; }

NiuniuClientEngine::~NiuniuClientEngine() { m_pGameView = nullptr; }

void* NiuniuClientEngine::InitGameView() {
  // The cast to Node comes before the pointer loses its type: the view has several bases, so a
  // reader must cast the void* back to Node, not to the view.
  if (!m_pGameView) m_pGameView = static_cast<engine::Node*>(NiuniuClientView::create());
  return m_pGameView;
}

DWORD NiuniuClientEngine::GetGameVersion() { return NS_Niuniu::VERSION_CLIENT; }

bool NiuniuClientEngine::OnEventFrameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) {
  // The data must be a whole number of chat records; an empty message passes too, as 0 leaves no
  // remainder.
  if (wSubCmdID != NS_Niuniu::SUB_GF_USER_CHAT || wDataSize % NS_Niuniu::CHAT_RECORD_SIZE != 0) return false;
  notice::post(niuniu::kUserChat, NS_Niuniu::SUB_GF_USER_CHAT, 0, pData, wDataSize);
  return true;
}

bool NiuniuClientEngine::OnEventGameMessage(WORD wSubCmdID, void* pData, WORD wDataSize) {
  // Every sub goes on as it came: the view checks each record's size.
  notice::post(niuniu::kGameMessage, wSubCmdID, 0, pData, wDataSize);
  return true;
}

bool NiuniuClientEngine::OnEventSceneMessage(BYTE cbGameStatus, bool, void* pData, WORD wDataSize) {
  notice::post(niuniu::kSceneMessage, cbGameStatus, 0, pData, wDataSize);
  return true;
}

bool NiuniuClientEngine::OnSystemMessage(WORD wType, const TCHAR* pszText) {
  tablegame::PostSystemText(niuniu::kSystemMessage, niuniu::kSystemMessageType, wType, pszText,
                            niuniu::kSystemTextSize);
  return true;
}

bool NiuniuClientEngine::OnGetAlmsResult(BYTE cbResult) {
  if (!tablegame::AlmsGranted(cbResult)) return true;
  // Granted alms reach the view as a game message without data, beside the server's own subs.
  notice::post(niuniu::kGameMessage, NS_Niuniu::SUB_S_RELIEF);
  return true;
}

void NiuniuClientEngine::OnEventUserEnter(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  CGameSink::OnEventUserEnter(pUserInfo, wChairID, bLookon);
  if (m_pIClientKernel && wChairID == m_pIClientKernel->GetMeChairID())
    appcontext::postNotice(niuniu::kUpdateView, nullptr);
}

bool NiuniuClientEngine::OnTimer(DWORD dwTimerID, DWORD dwParameter) {
  CZelmGameSDK::DebugLog("NiuniuClientEngine::OnTimer %u %u", dwTimerID, dwParameter);
  return true;
}

bool NiuniuClientEngine::OnApplyOrderResult(int nResult, WORD wProduct, DWORD dwAmount, const char* pszOrder,
                                            const TCHAR* pszError) {
  char record[notice::kOrderPayloadSize];
  const bool ordered = notice::OrderResult::build(nResult, wProduct, dwAmount, pszOrder, pszError, record);
  // The record goes out at its full size even when build fails; the -1 tells the receiver so.
  notice::post(notice::kGameSinkUpdate, notice::GameSinkUpdate::kOrderResult, ordered ? 0 : -1, record, sizeof(record));
  return true;
}

bool NiuniuClientEngine::OnPayResult(int nResult, BYTE, uint64_t, const TCHAR* pszText) {
  char text[notice::kOrderPayloadSize] = {};
  // A result of 0 carries an empty text; a null text on failure becomes empty as well.
  if (nResult != 0) TChar2Utf8(pszText != nullptr ? pszText : u"", text, sizeof(text));
  notice::post(notice::kGameSinkUpdate, notice::GameSinkUpdate::kPayResult, nResult, text, sizeof(text));
  return true;
}

void NiuniuClientEngine::CloseGameView() {
  m_pGameView = nullptr;
  CGameSink::CloseGameView();
  tablegame::ResumeLobbyMusic();
}

WORD NiuniuClientEngine::PlaceJetton(BYTE cbJettonArea, LONGLONG lJettonScore) {
  return SendGameRecord<NS_Niuniu::CMD_C_PlaceJetton>(NS_Niuniu::SUB_C_PLACE_JETTON, [&](zg::WireWriter& out) {
    // The write order is the wire layout: one byte of area, then eight of score.
    out.u8(cbJettonArea);
    out.i64(lJettonScore);
  });
}

WORD NiuniuClientEngine::doulbeJetton(int nJettonArea, LONGLONG lJettonScore) {
  return SendGameRecord<NS_Niuniu::CMD_C_DoulbeJetton>(NS_Niuniu::SUB_C_DOUBLE_JETTON, [&](zg::WireWriter& out) {
    out.u8(static_cast<BYTE>(nJettonArea));
    out.i64(lJettonScore);
  });
}
