#include "games/common/GameSink.h"

#include "app/UINotificationBuffer.h"
#include "app/UINotificationCenter.h"

const char kNotifyGameRoom[] = "ongameroom";
const char kNotifyGameSinkUpdate[] = "ongamesinkupdate";
const char kNotifyChatMessage[] = "chat_msg";

namespace {

// Type codes of the two scene notices.
constexpr int GAME_ROOM_KERNEL_READY = 3;
constexpr int GAME_SINK_KERNEL_CLOSED = 4;

void Post(const char* name, int type, const void* data, unsigned size) {
  CUINotificationCenter::getInstance()->postNotification(name, CUINotificationBuffer::create(type, 0, data, size));
}

}  // namespace

CGameSink::CGameSink() : m_pIClientKernel(nullptr), m_wChairCount(2) {}

CGameSink::~CGameSink() = default;

void* CGameSink::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<IClientKernelSink>(this, IID_IClientKernelSink, iid, version);
}

bool CGameSink::OnInitClientKernel(IClientKernel* pIClientKernel) {
  m_pIClientKernel = pIClientKernel;
  Post(kNotifyGameRoom, GAME_ROOM_KERNEL_READY, nullptr, 0);
  return true;
}

bool CGameSink::OnCloseClientKernel() {
  Post(kNotifyGameSinkUpdate, GAME_SINK_KERNEL_CLOSED, nullptr, 0);
  return true;
}

bool CGameSink::OnEventChatMessage(WORD wSubCmdID, void* pData, WORD wDataSize) {
  Post(kNotifyChatMessage, wSubCmdID, pData, wDataSize);
  return true;
}

bool CGameSink::IsLookonMode() { return !m_pIClientKernel || m_pIClientKernel->IsLookonMode(); }

WORD CGameSink::SwitchViewChairID(WORD wChairID) {
  if (wChairID == INVALID_CHAIR || !m_pIClientKernel || m_wChairCount == 0) return INVALID_CHAIR;
  const WORD own = m_pIClientKernel->GetMeChairID();
  // Without an own chair yet, chairs keep their numbers.
  const unsigned base = own == INVALID_CHAIR ? 0u : own % m_wChairCount;
  return static_cast<WORD>((wChairID + m_wChairCount - base) % m_wChairCount);
}

void CGameSink::CloseGameView() {
  if (m_pIClientKernel) m_pIClientKernel->CloseClientKernel(true);
}

WORD CGameSink::SendData(WORD wSubCmdID, void* pData, WORD wDataSize) {
  if (!m_pIClientKernel) return KERNEL_SEND_REFUSED;
  return m_pIClientKernel->SendData(MDM_GF_GAME, wSubCmdID, pData, wDataSize);
}

bool CGameSink::SendUserChatMessage(DWORD dwTargetUserID, const TCHAR* pszChatString, DWORD dwColor) {
  return m_pIClientKernel && m_pIClientKernel->SendUserChatMessage(dwTargetUserID, pszChatString, dwColor);
}

bool CGameSink::StartFinish() { return m_pIClientKernel && m_pIClientKernel->StartFinish(); }
