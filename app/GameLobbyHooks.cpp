#include "app/GameLobbyHooks.h"

#include <utility>

#include "kernel/MissionPlaza.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"

GameLobbyHooks GameLobbyHooks::Defaults() {
  GameLobbyHooks hooks;
  hooks.edition = [] { return 1; };
  hooks.runOnUiThread = [](std::function<void()> task) { engine::Director::instance().post(std::move(task)); };
  hooks.setPlazaTimer = [](DWORD id, DWORD elapse, DWORD repeat, DWORD parameter) {
    CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza;
    return plaza != nullptr && plaza->SetTimer(id, elapse, repeat, parameter);
  };
  hooks.raiseCustomEvent = [](const std::string& name, void* userData) {
    engine::Director::instance().events().dispatchCustom(name, userData);
  };
  // The head-icon store and the room sink come with their own work; until then there
  // is nothing to make or release.
  hooks.makeCustomFaceStore = [] {};
  hooks.loadUserCustomFace = [](DWORD) {};
  hooks.roomExists = [] { return false; };
  hooks.createRoom = [] {};
  hooks.releaseRoom = [] {};
  return hooks;
}
