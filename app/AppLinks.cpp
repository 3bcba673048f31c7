/*
 * Keeps a registry of callbacks and a little shared state in one process-wide object, and routes
 * UI tasks, notices and ticks to the context's services or to built-in defaults. A log-on's
 * identity passes through two steps: it is stored as pending when sent, then copied to the
 * logged-on slot on success. Both slots share a mutex because these steps may run on different
 * threads; the links and VIP amounts are not covered by it.
 */
#include "app/AppLinks.h"

#include <utility>

#include "app/UINotificationCenter.h"
#include "config/AppContext.h"
#include "kernel/GlobalUserInfo.h"
#include "net/LvLog.h"
#include "platform/engine/Director.h"

void AppLinks::setVipAmounts(int chargeTotal, int limitMoney) {
  m_nChargeTotal = chargeTotal;
  m_nLimitMoney = limitMoney;
  // Called after both amounts are stored, so a listener that reads chargeTotal() or limitMoney()
  // gets the new values. It runs even when the amounts are unchanged.
  if (m_VipListener) m_VipListener(chargeTotal, limitMoney);
}

void AppLinks::setPendingIdentity(LogonIdentity identity) {
  std::lock_guard<std::mutex> guard(m_IdentityLock);
  m_Pending = std::move(identity);
}

void AppLinks::commitPendingIdentity() {
  BYTE type = 0;
  {
    std::lock_guard<std::mutex> guard(m_IdentityLock);
    m_LoggedOn = m_Pending;
    // Copied out under the lock, so the user block below is updated without holding it.
    type = m_LoggedOn.cbLogonType;
  }
  // The user block names the own log-on type for the views that read it there.
  if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) user->SetLogonType(type);
}

LogonIdentity AppLinks::loggedOnIdentity() const {
  std::lock_guard<std::mutex> guard(m_IdentityLock);
  return m_LoggedOn;
}

void AppLinks::reset() {
  loginType = nullptr;
  setFirstEnter = nullptr;
  setAwardLeaveTime = nullptr;
  lobbyShown = nullptr;
  storeOpen = nullptr;
  roomExists = nullptr;
  createRoom = nullptr;
  releaseRoom = nullptr;
  showAlert = nullptr;
  m_nChargeTotal = 0;
  m_nLimitMoney = 0;
  m_VipListener = nullptr;
  std::lock_guard<std::mutex> guard(m_IdentityLock);
  m_Pending = LogonIdentity();
  m_LoggedOn = LogonIdentity();
}

AppLinks& appLinks() {
  static AppLinks links;
  return links;
}

namespace appcontext {

void postToUi(std::function<void()> task) {
  const zg::AppContext& context = zg::appContext();
  if (context.postToUi)
    context.postToUi(std::move(task));
  else
    engine::Director::instance().post(std::move(task));
}

void postNotice(const std::string& name, CUINotificationBuffer* buffer) {
  const zg::AppContext& context = zg::appContext();
  if (context.postNotice)
    context.postNotice(name, buffer);
  else
    CUINotificationCenter::getInstance()->postNotification(name, buffer);
}

DWORD tick() {
  const zg::AppContext& context = zg::appContext();
  return context.tick ? context.tick() : GetTickCount();
}

}  // namespace appcontext
