#include "app/GameLobbyHooks.h"

#include <utility>

#include "app/CustomFaceManage.h"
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
  hooks.makeCustomFaceStore = [] { CustomFaceManage::getInstance(); };
  // The store knows the logged-on user (and whether his face is a social one) itself.
  hooks.loadUserCustomFace = [](DWORD) {
    if (CustomFaceManage* faces = CustomFaceManage::m_pCustomFaceManage) faces->loadUserCustomFace(nullptr);
  };
  // The room sink comes with its own work; until then there is nothing to make or release.
  hooks.roomExists = [] { return false; };
  hooks.createRoom = [] {};
  hooks.releaseRoom = [] {};
  return hooks;
}
