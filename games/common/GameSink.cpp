/*
 * Carries room events from the socket thread to the views, and the views' requests to the kernel.
 * A user event is copied into a snapshot at once and posted to the UI thread, where OnViewUser
 * receives it; kernel start, kernel close and chat go out as notices instead. OnInitClientKernel
 * stores the kernel that the requests need: before it, sends are refused, closing the view does
 * nothing and seats map to INVALID_CHAIR.
 */
#include "games/common/GameSink.h"

#include <cstring>

#include <utility>

#include "app/Notices.h"
#include "platform/engine/Director.h"

// Chair and look-on flag come from the event's arguments, the rest from the record.
GameUserSnapshot GameUserSnapshot::Of(const tagUserInfo& info, WORD wChairID, bool bLookon) {
  GameUserSnapshot user;
  user.dwUserID = info.dwUserID;
  user.wChairID = wChairID;
  // The record is packed: copy the name out before reading it as text.
  TCHAR nick[32];
  std::memcpy(nick, info.szNickName, sizeof(nick));
  // A name that fills all 32 units has no end mark, so its last unit is given up for one.
  nick[31] = 0;
  user.szNickName = nick;
  user.lScore = info.lScore;
  user.cbUserStatus = info.cbUserStatus;
  user.wFaceID = info.wFaceID;
  user.bLookon = bLookon;
  user.wVIPLevel = info.wVIPLevel;
  user.wLoginType = info.wLoginType;
  user.wTableID = info.wTableID;
  return user;
}

// A game with another number of chairs must set m_wChairCount, because SwitchViewChairID counts
// seats modulo it.
CGameSink::CGameSink() : m_pIClientKernel(nullptr), m_wChairCount(2), m_pAlive(std::make_shared<int>(0)) {}

CGameSink::~CGameSink() = default;

void CGameSink::PostToView(std::function<void()> task) {
  // The task holds the token weakly; a strong copy would keep it alive after the sink and the
  // check would always pass.
  std::weak_ptr<int> alive = m_pAlive;
  engine::Director::instance().post([alive, task = std::move(task)] {
    if (!alive.expired()) task();
  });
}

void CGameSink::PostUserToView(GameUserEvent event, const tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  if (!pUserInfo) return;
  // The copy is taken now, on the socket thread, while the item surely lives.
  PostToView([this, event, user = GameUserSnapshot::Of(*pUserInfo, wChairID, bLookon)] { OnViewUser(event, user); });
}

void CGameSink::OnEventUserEnter(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  PostUserToView(GameUserEvent::kEnter, pUserInfo, wChairID, bLookon);
}

void CGameSink::OnEventUserLeave(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  PostUserToView(GameUserEvent::kLeave, pUserInfo, wChairID, bLookon);
}

void CGameSink::OnEventUserScore(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  PostUserToView(GameUserEvent::kScore, pUserInfo, wChairID, bLookon);
}

void CGameSink::OnEventUserStatus(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  PostUserToView(GameUserEvent::kStatus, pUserInfo, wChairID, bLookon);
}

void CGameSink::OnEventUserMemberOrder(tagUserInfo* pUserInfo, WORD wChairID, bool bLookon) {
  PostUserToView(GameUserEvent::kMemberOrder, pUserInfo, wChairID, bLookon);
}

void* CGameSink::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<IClientKernelSink>(this, IID_IClientKernelSink, iid, version);
}

bool CGameSink::OnInitClientKernel(IClientKernel* pIClientKernel) {
  // Stored before the notice, so that whoever acts on kKernelReady finds the kernel set.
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

// Without a kernel the user counts as looking on, not as playing.
bool CGameSink::IsLookonMode() { return !m_pIClientKernel || m_pIClientKernel->IsLookonMode(); }

WORD CGameSink::SwitchViewChairID(WORD wChairID) {
  if (wChairID == INVALID_CHAIR || !m_pIClientKernel || m_wChairCount == 0) return INVALID_CHAIR;
  const WORD own = m_pIClientKernel->GetMeChairID();
  // Without an own chair yet, chairs keep their numbers.
  const unsigned base = own == INVALID_CHAIR ? 0u : own % m_wChairCount;
  // The chair count is added before base is taken off, so the unsigned difference cannot wrap
  // below zero for a low chair. With four chairs and the own user at 1, chair 1 gives (1 + 4 - 1)
  // % 4 = 0, chair 3 gives 2 and chair 0 gives 3.
  return static_cast<WORD>((wChairID + m_wChairCount - base) % m_wChairCount);
}

void CGameSink::CloseGameView() {
  if (m_pIClientKernel) m_pIClientKernel->CloseClientKernel(true);
}

WORD CGameSink::SendData(WORD wSubCmdID, void* pData, WORD wDataSize) {
  return SendData(MDM_GF_GAME, wSubCmdID, pData, wDataSize);
}

WORD CGameSink::SendData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) {
  if (!m_pIClientKernel) return KERNEL_SEND_REFUSED;
  return m_pIClientKernel->SendData(wMainCmdID, wSubCmdID, pData, wDataSize);
}

bool CGameSink::SendUserChatMessage(DWORD dwTargetUserID, const TCHAR* pszChatString, DWORD dwColor) {
  return m_pIClientKernel && m_pIClientKernel->SendUserChatMessage(dwTargetUserID, pszChatString, dwColor);
}

bool CGameSink::StartFinish() { return m_pIClientKernel && m_pIClientKernel->StartFinish(); }
