#include "games/common/GameSink.h"

#include "app/Notices.h"

CGameSink::CGameSink() : m_pIClientKernel(nullptr), m_wChairCount(2) {}

CGameSink::~CGameSink() = default;

void* CGameSink::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<IClientKernelSink>(this, IID_IClientKernelSink, iid, version);
}

bool CGameSink::OnInitClientKernel(IClientKernel* pIClientKernel) {
  m_pIClientKernel = pIClientKernel;
  notice::post(notice::kGameRoom, notice::GameRoom::kKernelReady);
  return true;
}

bool CGameSink::OnCloseClientKernel() {
  notice::post(notice::kGameSinkUpdate, notice::GameSinkUpdate::kKernelClosed);
  return true;
}

bool CGameSink::OnEventChatMessage(WORD wSubCmdID, void* pData, WORD wDataSize) {
  notice::post(notice::kChatMessage, static_cast<int>(wSubCmdID), 0, pData, wDataSize);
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
