#pragma once
// What the log-on sink needs from outside app/: the edition selector, the log-on scene's
// two statics, the online-bonus clock, the lobby root's remembered account, the plaza
// connection and the UI thread. The lobby root fills these in when it makes the sink;
// every hook has a default so the sink also works on its own (tests, tools).
#include <ctime>
#include <functional>
#include <string>

#include "net/KernelTypes.h"

struct LogonSinkHooks {
  // OrvexUtility::type.
  std::function<int()> edition;
  // LogonScene::m_LoginType; read on the UI thread.
  std::function<int()> loginType;
  // LogonScene::bFirstEnter; set on the UI thread.
  std::function<void(bool)> setFirstEnter;
  // OnLineAwardLayer::award_leave_time in seconds; set on the UI thread.
  std::function<void(int)> setAwardLeaveTime;
  // CGameLobby::m_bFormLobbyStart: true, with the lobby's stored account and password,
  // while the flag is set.
  std::function<bool(std::string& account, std::string& password)> lobbyStartUser;
  // CMissionPlaza::PerformClose, then CMissionPlaza::SetTimer(13, 5, 1, 0): one timer
  // tick later the lobby root connects the plaza to the same server. Socket thread.
  std::function<void()> handOverToPlaza;
  // Runs a task on the UI thread at its next frame (the director's post).
  std::function<void(std::function<void()>)> runOnUiThread;
  // Seconds since 1970.
  std::function<std::time_t()> now;
  // Called after a polled field changed or a notification was posted, on that thread.
  std::function<void()> stateChanged;

  // The log-on server before any outcome names one. An empty host means the edition's
  // default; port 0 the default port. The desktop host points this at its own server.
  std::string logonHost;
  WORD logonPort = 0;

  // Edition 1, log-on type 0, no lobby-start user, the plaza connection's own close and
  // timer, the director's post and the real clock.
  static LogonSinkHooks Defaults();
};
