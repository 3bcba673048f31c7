#include "app/lib/LobbyRoot.h"

#include <cstdint>

#include "app/GameDownload.h"
#include "app/GameLobby.h"
#include "config/ClientSettings.h"
#include "app/ServerEndpoints.h"
#include "lobby/LogonScene.h"
#include "lobby/LogonServices.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"

namespace {

CGameDownload* Updater() { return CGameLobby::m_pGameLobby ? &CGameLobby::m_pGameLobby->GetGameDownload() : nullptr; }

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

  // A host that names its content server gets the packs from there, in the edition's
  // folder layout of the built-in server.
  if (!endpoints.contentBase.empty()) {
    ResourceDownloadHooks downloads = ResourceDownloadHooks::Defaults();
    downloads.edition = [] { return OrvexUtility::getInstance()->type; };
    downloads.gameFolder = [] { return CGameLobby::m_pGameLobby ? CGameLobby::m_pGameLobby->getGamePath() : std::string(); };
    downloads.cdnBase = endpoints.contentBase + zg::settings::kResourceCdnPath + "tw/";
    CGameLobby::m_pGameLobby->GetGameDownload().SetHooks(std::move(downloads));
  }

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
    if (CGameDownload* updater = Updater()) updater->StartDownload(kind, fetchIndex);
  };
  services.stopDownload = [] {
    if (CGameDownload* updater = Updater()) updater->StopDownload();
  };
  services.downloadRunning = [] {
    CGameDownload* updater = Updater();
    return updater && updater->IsBusy();
  };
  services.newestVersion = [] {
    CGameDownload* updater = Updater();
    return updater ? updater->getGameNewVision() : std::string();
  };
  services.gamePath = [] { return CGameLobby::m_pGameLobby ? CGameLobby::m_pGameLobby->getGamePath() : std::string(); };
}

void StopLobbyRoot() {
  logonServices() = LogonServices();
  ui::SetLanguageLookup(ui::LanguageLookup());
  if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->Release();
}
