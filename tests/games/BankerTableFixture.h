#pragma once
// A player at a table of one of the two banker games (Niuniu 208, two-eight bar 218),
// over loopback: the lobby root with its plaza connection and log-on sink, the stand-in
// plaza and room servers, the real room sink and the game scene on the manual clock. The
// catalog's rows for 208 and 218 make engines whose views record what the table-game
// framework asks of them (the tutorial's chip selection and bets).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "app/GameCatalog.h"
#include "app/GameLobby.h"
#include "app/GameRoom.h"
#include "config/AppContext.h"
#include "games/common/GameScene.h"
#include "games/common/NewGuideManger.h"
#include "games/common/NewGuideViews.h"
#include "games/common/StandInGameSink.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/TableSeat.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScopedJavaHost.h"
#include "tests/support/Wait.h"
#include "tools/platform-sim/PlazaRole.h"
#include "tools/platform-sim/RoomRole.h"
#include "ui/PopupLayer.h"

namespace bankertest {

constexpr DWORD kUserID = 10001;
constexpr std::chrono::seconds kWait{10};

// A table view of a banker game that records the tutorial's calls.
template <class GuideView>
class RecordingBetView : public engine::Layer, public GuideView {
 public:
  void setSeljetton(int nIndex) override { calls.push_back("setSeljetton " + std::to_string(nIndex)); }
  void onJettonScore(unsigned char cbArea) override { calls.push_back("onJettonScore " + std::to_string(cbArea)); }
  const char* kindName() const override { return "RecordingBetView"; }
  std::vector<std::string> calls;
};
using RecordingNiuniuView = RecordingBetView<INiuniuGuideView>;
using RecordingBa28GangView = RecordingBetView<IBa28GangGuideView>;

// The engine of kind 208 or 218 with a recording view.
class RecordingBankerSink : public StandInGameSink {
 public:
  RecordingBankerSink(WORD wKindID, WORD wChairCount) : StandInGameSink(wKindID, wChairCount) {}
  void* InitGameView() override {
    if (plainViews)
      m_pView = engine::Layer::create();
    else if (GetKindID() == 208)
      m_pView = engine::createAndInit<RecordingNiuniuView>();
    else
      m_pView = engine::createAndInit<RecordingBa28GangView>();
    return m_pView;
  }
  void* GetGameView() override { return m_pView; }
  void CloseGameView() override { m_pView = nullptr; }
  // Views that answer none of the banker games' calls, as a stand-in's.
  static inline bool plainViews = false;

 private:
  engine::Node* m_pView = nullptr;  // the scene tree holds it
};

// The box shown last on the running scene (the standard message box), or null.
inline PopupLayer* OpenBox() {
  engine::Scene* scene = engine::Director::instance().runningScene();
  PopupLayer* found = nullptr;
  if (scene)
    for (engine::Node* child : scene->children())
      if (auto* box = dynamic_cast<PopupLayer*>(child)) found = box;
  return found;
}
inline std::string BoxText() {
  PopupLayer* box = OpenBox();
  return box && box->getLabelContentText() ? box->getLabelContentText()->text() : std::string("(no box)");
}

class BankerTableTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    drainQueue();
    zg::AppContext& context = zg::appContext();
    context.postToUi = [](std::function<void()> task) { engine::Director::instance().post(std::move(task)); };
    context.languageText = [](const std::string& key) -> std::string {
      CGameLobby* lobby = CGameLobby::m_pGameLobby;
      engine::TextObject* text = lobby ? lobby->readLanguageString(key.c_str()) : nullptr;
      return text ? text->text() : std::string();
    };
    new CGameLobby();  // keeps itself in m_pGameLobby; the fixture's reset releases it
    CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
    ASSERT_NE(user, nullptr);
    user->SetMachineID(u"MACHINE-1");
    user->ModifyUserInfo([this](tagGlobalUserInfo& info) {
      info.UserData.dwUserID = kUserID;
      info.UserData.lUserScore = carried;
      info.UserData.lUserInsure = bank;
      const char16_t digest[] = u"0123456789ABCDEF0123456789ABCDEF";
      std::memcpy(info.UserData.szPassword, digest, sizeof digest);
    });
    GameCatalog::instance().Clear();
    for (WORD kind : {WORD{208}, WORD{218}}) {
      GameCatalogRow row;
      row.wKindID = kind;
      const WORD chairs = kind == 208 ? 100 : 4;
      row.createEngine = [kind, chairs]() -> IGameEngine* { return new RecordingBankerSink(kind, chairs); };
      row.createScene = [](IGameEngine*) { return CGameScene::createScene(); };
      ASSERT_TRUE(GameCatalog::instance().Add(row));
    }
  }
  void TearDown() override {
    director().reset();
    RecordingBankerSink::plainViews = false;
    NewGuideManger::destroyInstance();
    if (CMissionPlaza::m_pMissionPlaza) CMissionPlaza::m_pMissionPlaza->ReleaseSocket();
    delete room;
    room = nullptr;
    GameCatalog::instance().Clear();
    AppFixture::TearDown();
  }

  void LogOnPlaza() {
    zg::sim::InstallPlazaRole(plazaSim, plazaScript);
    CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza;
    ASSERT_NE(plaza, nullptr);
    ASSERT_TRUE(plaza->Connect("127.0.0.1", plazaSim.port()));
    ASSERT_TRUE(testsupport::waitUntil([plaza] { return plaza->GetMissionStatus() == PLAZA_STATUS_LOGON; },
                                       [this] { clock.frame(); }));
  }
  // Enters a room of the kind and sits down; the engine has its kernel on return.
  void SitAtTable(WORD kind) { gamestest::SitAtTable(roomSim, roomScript, kind, server, room, clock); }
  // The game scene of the current room, running, with the engine's view in it.
  CGameScene* ShowScene() {
    runScene(CGameScene::createScene());
    clock.frame();
    return CGameScene::m_pGameScene;
  }
  engine::Node* TableView() {
    IGameEngine* engine = room ? room->GetGameSink() : nullptr;
    return engine ? static_cast<engine::Node*>(engine->GetGameView()) : nullptr;
  }

  // The logged-on user's coins and bank.
  SCORE carried = 5000;
  SCORE bank = 700;
  testsupport::ScopedJavaHost java;
  zg::sim::SimServer plazaSim{zg::sim::Role::kPlaza};
  zg::sim::PlazaScript plazaScript = zg::sim::DefaultPlazaScript();
  zg::sim::SimServer roomSim{zg::sim::Role::kRoom};
  zg::sim::RoomScript roomScript = zg::sim::DefaultRoomScript();
  tagGameServer server{};
  GameRoom* room = nullptr;
};

}  // namespace bankertest
