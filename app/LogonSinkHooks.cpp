/*
 * Builds a hook set that works with no lobby around it: fixed answers, setters that do nothing,
 * and real calls for the plaza, the UI thread and the clock.
 */
#include "app/LogonSinkHooks.h"

#include <utility>

#include "kernel/MissionPlaza.h"
#include "platform/engine/Director.h"

namespace {

// The plaza's reconnect timer: the lobby root connects the plaza when it fires.
constexpr DWORD kPlazaConnectTimer = 13;

}  // namespace

LogonSinkHooks LogonSinkHooks::Defaults() {
  LogonSinkHooks hooks;
  hooks.edition = [] { return 1; };
  hooks.loginType = [] { return 0; };
  hooks.setFirstEnter = [](bool) {};
  hooks.setAwardLeaveTime = [](int) {};
  hooks.lobbyStartUser = [](std::string&, std::string&) { return false; };
  hooks.handOverToPlaza = [] {
    // With no plaza there is nothing to close or time, so the hook does nothing.
    if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) {
      plaza->PerformClose();
      plaza->SetTimer(kPlazaConnectTimer, 5, 1, 0);
    }
  };
  hooks.runOnUiThread = [](std::function<void()> task) { engine::Director::instance().post(std::move(task)); };
  hooks.now = [] { return std::time(nullptr); };
  hooks.stateChanged = [] {};
  return hooks;
}
