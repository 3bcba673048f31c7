#include "app/lib/LobbyRoot.h"

#include <utility>

#include "app/AppLinks.h"
#include "app/GameLobby.h"
#include "config/AppContext.h"
#include "lobby/LobbyScene.h"
#include "lobby/LogonScene.h"
#include "lobby/StoredLayer.h"
#include "platform/engine/Director.h"
#include "ui/OrvexUtility.h"

namespace {

// The context's parts that only the composition root can fill: the UI thread, the clock
// and the edition with its download-server switch. The host has set the endpoints.
void BuildContext() {
  zg::AppContext& context = zg::appContext();
  if (!context.postToUi)
    context.postToUi = [](std::function<void()> task) { engine::Director::instance().post(std::move(task)); };
  if (!context.now) context.now = [] { return std::time(nullptr); };
  context.edition = [] { return OrvexUtility::getInstance()->type; };
  context.testServer = [] { return OrvexUtility::getInstance()->m_bTestServer; };
  context.languageText = [](const std::string& key) -> std::string {
    CGameLobby* lobby = CGameLobby::m_pGameLobby;
    engine::TextObject* text = lobby ? lobby->readLanguageString(key.c_str()) : nullptr;
    return text ? text->text() : std::string();
  };
}

// What app/ reaches up for. The room comes with the game catalog.
void FillUplinks() {
  AppLinks& links = appLinks();
  links.loginType = [] { return LogonScene::m_LoginType; };
  links.setFirstEnter = [](bool first) { LogonScene::bFirstEnter = first; };
  links.lobbyShown = [] { return LobbyScene::m_pLobbyScene.load() != nullptr; };
  links.storeOpen = [] { return StoredLayer::getInstance() != nullptr; };
}

}  // namespace

void StartLobbyRoot() {
  if (CGameLobby::m_pGameLobby) return;
  BuildContext();
  FillUplinks();
  new CGameLobby();  // keeps itself in m_pGameLobby
}

void StopLobbyRoot() {
  zg::appContext().languageText = nullptr;
  if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->Release();
  appLinks().reset();
}
