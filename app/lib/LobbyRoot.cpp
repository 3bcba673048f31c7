#include "app/lib/LobbyRoot.h"

#include <cstdint>

#include "app/GameLobby.h"
#include "app/ServerEndpoints.h"
#include "app/UINotificationBuffer.h"
#include "app/UINotificationCenter.h"
#include "lobby/LogonScene.h"
#include "lobby/LogonServices.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"

namespace {

// The updater has nothing to fetch yet: a lobby run ends at once, as a run with no packs
// does (type 33, no pack finished of 0).
void postNothingToFetch() {
  const uint32_t packs = 0;
  for (const char* name : {"onsafety", "versioncheck"})
    CUINotificationCenter::getInstance()->postNotification(name,
                                                           CUINotificationBuffer::create(33, 0, &packs, sizeof packs));
}

}  // namespace

void StartLobbyRoot() {
  if (CGameLobby::m_pGameLobby) return;
  GameLobbyHooks hooks = GameLobbyHooks::Defaults();
  hooks.edition = [] { return OrvexUtility::getInstance()->type; };
  hooks.logon.loginType = [] { return LogonScene::m_LoginType; };
  hooks.logon.setFirstEnter = [](bool first) { LogonScene::bFirstEnter = first; };
  const ServerEndpoints& endpoints = serverEndpoints();
  hooks.logon.logonHost = endpoints.logonHost;
  hooks.logon.logonPort = endpoints.logonPort;
  new CGameLobby(hooks);  // keeps itself in m_pGameLobby

  ui::SetLanguageLookup([](const std::string& key) -> std::string {
    CGameLobby* lobby = CGameLobby::m_pGameLobby;
    engine::TextObject* text = lobby ? lobby->readLanguageString(key.c_str()) : nullptr;
    return text ? text->text() : std::string();
  });

  LogonServices& services = logonServices();
  services.logonSink = []() -> CGameLogonSink* {
    return CGameLobby::m_pGameLobby ? CGameLobby::m_pGameLobby->GetGameLogonSink() : nullptr;
  };
  services.startDownload = [](WORD, bool) { postNothingToFetch(); };
  // The root's updater is a stand-in whose stop does nothing; it is not called, since a
  // program that also links the real updater would bind the call to that one.
  services.stopDownload = [] {};
  services.newestVersion = [] { return std::string(); };
  services.gamePath = [] { return CGameLobby::m_pGameLobby ? CGameLobby::m_pGameLobby->getGamePath() : std::string(); };
}

void StopLobbyRoot() {
  logonServices() = LogonServices();
  ui::SetLanguageLookup(ui::LanguageLookup());
  if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->Release();
}
