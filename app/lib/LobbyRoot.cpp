#include "app/lib/LobbyRoot.h"

#include <utility>

#include "app/AppLinks.h"
#include "app/GameLobby.h"
#include "app/GameRoom.h"
#include "config/AppContext.h"
#include "games/common/GameHostLinks.h"
#include "games/common/NewestMsg.h"
#include "lobby/CharityLayer.h"
#include "ui/LayerChat.h"
#include "lobby/LobbyScene.h"
#include "lobby/LogonScene.h"
#include "lobby/GiveLayer.h"
#include "lobby/HelpLayer.h"
#include "lobby/StoredLayer.h"
#include "lobby/SystemLayer.h"
#include "platform/engine/Director.h"
#include "ui/CommonRes.h"
#include "ui/DialogRegistry.h"
#include "ui/OnLineAwardLayer.h"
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

// What app/ reaches up for.
void FillUplinks() {
  AppLinks& links = appLinks();
  links.loginType = [] { return LogonScene::m_LoginType; };
  links.setFirstEnter = [](bool first) { LogonScene::bFirstEnter = first; };
  links.lobbyShown = [] { return LobbyScene::m_pLobbyScene.load() != nullptr; };
  links.storeOpen = [] { return StoredLayer::getInstance() != nullptr; };
  links.setAwardLeaveTime = [](int seconds) { OnLineAwardLayer::award_leave_time = seconds; };
  // The one room sink, made by the lobby root once and kept for the run.
  links.roomExists = [] { return GameRoom::m_pGameRoom != nullptr; };
  links.createRoom = [] {
    if (!GameRoom::m_pGameRoom) new GameRoom();  // keeps itself in m_pGameRoom
  };
  links.releaseRoom = [] {
    if (GameRoom* room = GameRoom::m_pGameRoom) room->Release();
  };
  links.showAlert = [](const std::string& textKey) {
    CGameLobby* lobby = CGameLobby::m_pGameLobby;
    engine::TextObject* text = lobby ? lobby->readLanguageString(textKey.c_str()) : nullptr;
    OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(),
                                            text ? text->text().c_str() : "", nullptr, 0);
  };
}

// The lobby's dialogs that a table's options bar opens by name.
void RegisterLobbyDialogs() {
  ui::DialogRegistry::add(ui::dialogs::kBank, [] { return GiveLayer::create(1.0f); });
  ui::DialogRegistry::add(ui::dialogs::kStore, [] { return StoredLayer::create(1.0f); });
  ui::DialogRegistry::add(ui::dialogs::kSettings, [] { return SystemLayer::create(1.0f); });
  ui::DialogRegistry::add(ui::dialogs::kHelp, [] { return HelpLayer::create(); });
  ui::DialogRegistry::add(ui::dialogs::kCharity, [] { return CharityLayer::create(1.0f); });
  ui::DialogRegistry::add(ui::dialogs::kStoreOffer, [] { return StoredLayer::autoCreate(1.0f); });
}

}  // namespace

// What the table-game framework reaches up for: the lobby it returns to and the store.
void FillGameHostLinks() {
  GameHostLinks& links = gameHostLinks();
  links.lobbyScene = [](WORD wKindID) { return LobbyScene::createScene(wKindID, false); };
  links.lobbyGameRoom = [](engine::Object* item) {
    if (LobbyScene* lobby = LobbyScene::m_pLobbyScene.load()) {
      lobby->onGameRoom(item);
    } else {
      engine::releaseIf(item);
    }
  };
  links.openStore = []() -> IStoreDialog* { return StoredLayer::getInstance(); };
  LayerChat::setNewestMsgMaker([]() -> engine::Node* { return NewestMsg::create(); });
}

void StartLobbyRoot() {
  if (CGameLobby::m_pGameLobby) return;
  BuildContext();
  FillUplinks();
  FillGameHostLinks();
  RegisterLobbyDialogs();
  new CGameLobby();  // keeps itself in m_pGameLobby
}

void StopLobbyRoot() {
  zg::appContext().languageText = nullptr;
  if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->Release();
  appLinks().reset();
  gameHostLinks().reset();
  LayerChat::setNewestMsgMaker(nullptr);
  ui::DialogRegistry::clear();
}
