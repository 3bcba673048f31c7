#pragma once
// What app/ needs from the layers above it, in one registry the composition root fills
// at start-up (app/lib/LobbyRoot.cpp), and the state app/ keeps for them: the VIP amounts
// the lobby reads and who is logged on. Every link has a default that does nothing, so
// app/ also works on its own (tests, tools). Links are set before the objects that call
// them are made, and left alone while those run.
//
// The app-wide services (UI thread, clocks, edition, endpoints) are in config/AppContext.h;
// the helpers at the end of this file apply their defaults.
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "app/UINotificationBuffer.h"
#include "net/KernelTypes.h"

// How the logged-on user logged on: kept here (not in the kernel's user block, which the
// servers fill) from the log-on the log-on scene sent, made the logged-on user's when
// that log-on succeeded.
struct LogonIdentity {
  BYTE cbLogonType = 0;       // LogonScene::m_LoginType; 1: through the social network
  std::u16string szSocialID;  // the social id of a social log-on, else empty
};

class AppLinks {
 public:
  // ---- filled by the composition root (UI thread unless said) ----
  // LogonScene::m_LoginType, and LogonScene::bFirstEnter.
  std::function<int()> loginType;
  std::function<void(bool)> setFirstEnter;
  // OnLineAwardLayer::award_leave_time in seconds.
  std::function<void(int)> setAwardLeaveTime;
  // LobbyScene::m_pLobbyScene is set. Any thread; what is shown on the lobby is still
  // decided on the UI thread.
  std::function<bool()> lobbyShown;
  // A recharge store is open (StoredLayer::getInstance): a purchase through the Java side
  // is under way.
  std::function<bool()> storeOpen;
  // The room sink (GameRoom::m_pGameRoom): whether it exists, making and releasing it.
  std::function<bool()> roomExists;
  std::function<void()> createRoom;
  std::function<void()> releaseRoom;
  // The standard message box with the alert title and the language text of the key.
  std::function<void(const std::string& textKey)> showAlert;

  int LoginType() const { return loginType ? loginType() : 0; }
  bool LobbyShown() const { return lobbyShown ? lobbyShown() : false; }
  bool StoreOpen() const { return storeOpen ? storeOpen() : false; }
  void SetFirstEnter(bool first) const { if (setFirstEnter) setFirstEnter(first); }
  void SetAwardLeaveTime(int seconds) const { if (setAwardLeaveTime) setAwardLeaveTime(seconds); }
  bool RoomExists() const { return roomExists ? roomExists() : false; }
  void CreateRoom() const { if (createRoom) createRoom(); }
  void ReleaseRoom() const { if (releaseRoom) releaseRoom(); }
  void ShowAlert(const std::string& textKey) const { if (showAlert) showAlert(textKey); }

  // ---- the VIP amounts (LobbyScene::nChargeTotal and nLimitMoney), UI thread ----
  // The one copy: the plaza's VIP answer sets them, the log-on scene clears the charge
  // total, the lobby reads them or listens.
  void setVipAmounts(int chargeTotal, int limitMoney);
  void setChargeTotal(int chargeTotal) { setVipAmounts(chargeTotal, m_nLimitMoney); }
  int chargeTotal() const { return m_nChargeTotal; }
  int limitMoney() const { return m_nLimitMoney; }
  // Called after the amounts changed; an empty function stops it.
  void setVipListener(std::function<void(int chargeTotal, int limitMoney)> listener) {
    m_VipListener = std::move(listener);
  }

  // ---- who is logged on (any thread) ----
  // The log-on being sent (UI thread), and the moment it succeeded (log-on socket thread).
  void setPendingIdentity(LogonIdentity identity);
  void commitPendingIdentity();
  LogonIdentity loggedOnIdentity() const;

  // Forgets every link and all state (tests, shutdown).
  void reset();

 private:
  int m_nChargeTotal = 0;
  int m_nLimitMoney = 0;
  std::function<void(int, int)> m_VipListener;
  mutable std::mutex m_IdentityLock;  // guards the two identities
  LogonIdentity m_Pending;
  LogonIdentity m_LoggedOn;
};

AppLinks& appLinks();

// The context's services with their defaults applied.
namespace appcontext {
// Runs the task on the UI thread at its next frame; any thread.
void postToUi(std::function<void()> task);
// Hands the buffer (one count) to the notice sink; any thread.
void postNotice(const std::string& name, CUINotificationBuffer* buffer);
DWORD tick();
}  // namespace appcontext
