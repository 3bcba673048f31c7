#pragma once
// What the lobby root needs from outside app/ and from Parts still to come: the edition,
// the UI thread, the plaza timer, the engine's custom events, the external game folder,
// the head-icon store and the room sink. The application fills these in when it makes
// the root; every hook has a default, so the root also works on its own (tests, tools).
#include <functional>
#include <string>

#include "app/LogonSinkHooks.h"
#include "net/KernelTypes.h"

struct GameLobbyHooks {
  // OrvexUtility::type: picks the language files.
  std::function<int()> edition;
  // Runs a task on the UI thread at its next frame (the director's post). Any thread.
  std::function<void(std::function<void()>)> runOnUiThread;
  // CMissionPlaza::SetTimer. Socket thread.
  std::function<bool(DWORD id, DWORD elapse, DWORD repeat, DWORD parameter)> setPlazaTimer;
  // Raises an engine custom event with its user data (UI thread).
  std::function<void(const std::string& name, void* userData)> raiseCustomEvent;
  // The folder getGamePath tries first.
  std::string externalFolder = "/sdcard/zelm_gameplaza";

  // Head-icon store: CustomFaceManage::getInstance (UI thread, at construction) and
  // CustomFaceManage::loadUserCustomFace for the own user (socket thread).
  std::function<void()> makeCustomFaceStore;
  std::function<void(DWORD userId)> loadUserCustomFace;

  // Room sink: whether GameRoom::m_pGameRoom exists, making it and releasing it.
  std::function<bool()> roomExists;
  std::function<void()> createRoom;
  std::function<void()> releaseRoom;

  // The log-on sink's own hooks. The root sets their edition, lobby-start user and hand
  // over to the plaza itself: those are its own.
  LogonSinkHooks logon = LogonSinkHooks::Defaults();

  // Edition 1, the director's post and its custom events, the plaza's own timer call,
  // no head-icon store and no room sink yet.
  static GameLobbyHooks Defaults();
};
