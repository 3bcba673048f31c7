#include "app/lib/LobbyRoot.h"

#include "app/GameLobby.h"
#include "app/ServerEndpoints.h"
#include "lobby/LogonScene.h"
#include "lobby/LogonServices.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"

namespace {

// The content server's pack folder of the edition, when the host named a content server.
std::string packFolder(const std::string& contentBase) {
  if (contentBase.empty()) return std::string();
  const int edition = OrvexUtility::getInstance()->type;
  const char* folder = edition == OrvexUtility::kVietnam ? "vietnam" : edition == OrvexUtility::kEnglish ? "EN" : "tw";
  return contentBase + "orvexgame-cdn/" + folder + "/";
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
  auto* lobby = new CGameLobby(hooks);  // keeps itself in m_pGameLobby
  ResourceDownloadHooks updater = ResourceDownloadHooks::Defaults();
  updater.edition = [] { return OrvexUtility::getInstance()->type; };
  updater.useTestServer = [] { return OrvexUtility::getInstance()->m_bTestServer; };
  updater.cdnBase = packFolder(endpoints.contentBase);
  updater.gameFolder = [] { return CGameLobby::m_pGameLobby ? CGameLobby::m_pGameLobby->getGamePath() : std::string(); };
  lobby->GetGameDownload().SetHooks(updater);

  ui::SetLanguageLookup([](const std::string& key) -> std::string {
    CGameLobby* lobby = CGameLobby::m_pGameLobby;
    engine::TextObject* text = lobby ? lobby->readLanguageString(key.c_str()) : nullptr;
    return text ? text->text() : std::string();
  });

  LogonServices& services = logonServices();
  services.logonSink = []() -> CGameLogonSink* {
    return CGameLobby::m_pGameLobby ? CGameLobby::m_pGameLobby->GetGameLogonSink() : nullptr;
  };
  services.startDownload = [](WORD kind, bool fetchIndex) {
    if (CGameLobby::m_pGameLobby) CGameLobby::m_pGameLobby->GetGameDownload().StartDownload(kind, fetchIndex);
  };
  services.stopDownload = [] {
    if (CGameLobby::m_pGameLobby) CGameLobby::m_pGameLobby->GetGameDownload().StopDownload();
  };
  services.newestVersion = [] {
    return CGameLobby::m_pGameLobby ? CGameLobby::m_pGameLobby->GetGameDownload().getGameNewVision() : std::string();
  };
  services.gamePath = [] { return CGameLobby::m_pGameLobby ? CGameLobby::m_pGameLobby->getGamePath() : std::string(); };
}

void StopLobbyRoot() {
  logonServices() = LogonServices();
  ui::SetLanguageLookup(ui::LanguageLookup());
  if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->Release();
}
