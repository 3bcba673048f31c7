// The game host scene over loopback: a logged-on plaza and a room of the stand-in room
// server, the real room sink with the catalog's stand-in engines, the scene on the
// director's manual clock.
#include "games/common/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameCatalog.h"
#include "app/GameRoom.h"
#include "app/Notices.h"
#include "app/lib/GameCatalogRows.h"
#include "app/lib/LobbyRoot.h"
#include "games/common/GameHostLinks.h"
#include "games/common/Options.h"
#include "games/common/StandInGameSink.h"
#include "games/common/StandInTableView.h"
#include "kernel/GamePlaza.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "kernel/RoomMessages.h"
#include "lobby/LobbyScene.h"
#include "lobby/StorePackage.h"
#include "lobby/StoredLayer.h"
#include "net/TimerEngine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/Texture.h"
#include "tests/games/TableSeat.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ManualTickSource.h"
#include "tests/support/RecordingGamePlazaSink.h"
#include "tests/support/RoomFixture.h"
#include "tests/support/ScopedJavaHost.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/Wait.h"
#include "tools/platform-sim/PlazaRole.h"
#include "tools/platform-sim/RoomRole.h"
#include "ui/DialogRegistry.h"
#include "ui/OnLineAwardLayer.h"
#include "ui/PopupLayer.h"

namespace {

using namespace std::chrono_literals;
constexpr auto kWait = 10s;
constexpr DWORD kUserID = 10001;

// The box the scene opened last (the standard message box on the running scene).
PopupLayer* OpenBox() {
  engine::Scene* scene = engine::Director::instance().runningScene();
  if (!scene) return nullptr;
  PopupLayer* found = nullptr;
  for (engine::Node* child : scene->children())
    if (auto* box = dynamic_cast<PopupLayer*>(child)) found = box;
  return found;
}
std::string BoxText() {
  PopupLayer* box = OpenBox();
  return box && box->getLabelContentText() ? box->getLabelContentText()->text() : std::string("(no box)");
}

// A table view that records what the scene asks of it, with an options bar whose store
// the test opens.
class RecordingView : public LayerChat, public IGameHostView {
 public:
  bool init() override {
    if (!LayerChat::init()) return false;
    bar = Options::create();
    if (!bar) return false;
    addChild(bar);
    return true;
  }
  void updateFace(DWORD dwUserID) override { faces.push_back(dwUserID); }
  Options* getOptions() override { return bar; }
  IStoreDialog* getm_gameStore() override { return store; }
  void onUpdateView() override { ++updates; }
  // A new store from the bar's recharge button, after closing the one before.
  StoredLayer* OpenFreshStore() {
    bar->closeSubLayer();
    bar->onBtnCallback(bar->rechargeButton(), engine::ui::TouchEvent::Ended);
    return dynamic_cast<StoredLayer*>(bar->getStoredLayer());
  }
  std::vector<DWORD> faces;
  int updates = 0;
  IStoreDialog* store = nullptr;
  Options* bar = nullptr;
};

class GameSceneTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    drainQueue();
    plaza = testsupport::CreateLoggedOnPlaza(kUserID);
    ASSERT_NE(plaza, nullptr);
    GameCatalog::instance().Clear();
    FillGameCatalog(GameCatalog::instance());
    FillGameHostLinks();
    OnLineAwardLayer::award_leave_time = -1;
    g_DataThread.resetStarts();
  }
  void TearDown() override {
    gamestest::EndVisit(room, plaza);
    GameCatalog::instance().Clear();
    StandInGameSink::setViewMaker(nullptr);
    gameHostLinks().reset();
    AppFixture::TearDown();
  }

  void LogOnPlaza() {
    zg::sim::InstallPlazaRole(plazaSim, zg::sim::DefaultPlazaScript());
    ASSERT_TRUE(CMissionPlaza::m_pMissionPlaza->SetGamePlazaSink(&plazaSink));
    ASSERT_TRUE(CMissionPlaza::m_pMissionPlaza->Connect("127.0.0.1", plazaSim.port()));
    ASSERT_TRUE(plazaSink.waitFor("OnGamePlazaSuccess", kWait));
  }

  // Enters a room of the kind, sits down and waits until the engine has its kernel, as
  // the lobby does before it makes the game scene.
  void SitAtTable(WORD kind) { gamestest::SitAtTable(roomSim, roomScript, kind, server, room, clock); }
  CGameScene* ShowScene() {
    engine::Scene* outer = CGameScene::createScene();
    runScene(outer);
    clock.frame();
    return CGameScene::m_pGameScene;
  }
  // The scene of a table of a stand-in kind (402) with a recording view.
  CGameScene* TableWithRecordingView() {
    StandInGameSink::setViewMaker([this](StandInGameSink&) -> void* {
      view = engine::createAndInit<RecordingView>();
      return static_cast<engine::Node*>(view);
    });
    SitAtTable(402);
    return ShowScene();
  }
  // A logged-on player at a table of the kind whose scene shows the chest.
  void PlayWithChest(CGameScene*& scene, OnLineAwardLayer*& chest, WORD kind = 208) {
    LogOnPlaza();
    SitAtTable(kind);
    scene = ShowScene();
    ASSERT_NE(scene, nullptr);
    chest = OnLineAwardLayer::GetInstance();
    scene->addChild(chest, 1);
  }
  // Posts a notice and lets the drain hand it out.
  void Post(const char* name, int type, long long value, const void* data = nullptr, unsigned size = 0) {
    notice::post(name, type, value, data, size);
    clock.frame();
  }
  bool Sent(zg::sim::SimServer& sim, uint16_t main, uint16_t sub) { return sim.expect(main, sub, kWait).has_value(); }
  bool Received(zg::sim::SimServer& sim, uint16_t main, uint16_t sub) {
    return sim.expect(main, sub, std::chrono::milliseconds(200)).has_value();
  }

  testsupport::ScopedJavaHost java;
  IGamePlaza* plaza = nullptr;
  testsupport::RecordingGamePlazaSink plazaSink;
  zg::sim::SimServer plazaSim{zg::sim::Role::kPlaza};
  zg::sim::SimServer roomSim{zg::sim::Role::kRoom};
  zg::sim::RoomScript roomScript = zg::sim::DefaultRoomScript();
  tagGameServer server{};
  GameRoom* room = nullptr;
  RecordingView* view = nullptr;
};

CGameScene* SceneOf(engine::Node* view) { return view ? dynamic_cast<CGameScene*>(view->parent()) : nullptr; }

TEST_F(GameSceneTest, TheStandInViewIsAddedAtZTenAndTheClientStartsAndItsBackKeyLeavesTheTable) {
  LogOnPlaza();
  SitAtTable(304);
  CGameScene* scene = ShowScene();
  ASSERT_NE(scene, nullptr);
  auto* standIn = static_cast<engine::Node*>(room->GetGameSink()->GetGameView());
  ASSERT_NE(dynamic_cast<StandInTableView*>(standIn), nullptr);
  EXPECT_EQ(SceneOf(standIn), scene);
  EXPECT_EQ(standIn->zOrder(), CGameScene::kViewZ);
  EXPECT_TRUE(Sent(roomSim, MDM_GF_FRAME, SUB_GF_GAME_OPTION)) << "the client's start (100/1)";
  // The table as a player sees it with its chest counting and the wait sign up.
  OnLineAwardLayer::award_leave_time = 1801;
  OnLineAwardLayer* chest = OnLineAwardLayer::GetInstance();
  scene->addChild(chest, 1);
  chest->updateAward(std::max(OnLineAwardLayer::award_leave_time - 1, 0));
  Post(notice::kGameSinkUpdate, 17, 1);
  EXPECT_EQ(chest->countdownText(), "30 : 00");
  EXPECT_TRUE(engine::screen::picture("/tmp/i22b-game-scene.png"));

  // The back key leaves the table: the kernel closes, and the scene flips to the lobby.
  testsupport::pressBack();
  clock.frame();
  EXPECT_TRUE(scene->closing());
  clock.advance(0.6);
  ASSERT_NE(LobbyScene::m_pLobbyScene.load(), nullptr);
  EXPECT_TRUE(Sent(plazaSim, 3, 509)) << "the mail is asked for again";
}

TEST_F(GameSceneTest, AClosingSystemMessageReturnsToTheLobbyAfterTheFlipAndHandsTheTextOn) {
  CGameScene* scene = nullptr;
  OnLineAwardLayer* chest = nullptr;
  ASSERT_NO_FATAL_FAILURE(PlayWithChest(scene, chest));

  ASSERT_TRUE(roomSim.send(1000, 1, zg::sim::BuildSystemMessage(SMT_CLOSE_ROOM | 1, u"服务器维护")));
  ASSERT_TRUE(testsupport::waitUntil([&] { return scene->closing(); }, [&] { clock.frame(); }));
  // The table's chest went with it; the lobby that replaces the table makes its own.
  OnLineAwardLayer* left = OnLineAwardLayer::m_pMenuLayer;
  EXPECT_TRUE(left == nullptr || dynamic_cast<LobbyScene*>(left->parent()) != nullptr) << "the chest goes with the table";
  EXPECT_NE(CGameScene::m_pGameScene, nullptr) << "not before the flip has run";
  EXPECT_NE(room->GetGameServerItem()->GetServiceStatus(), ServiceStatus_ServiceIng);
  EXPECT_TRUE(roomSim.waitForClientClose(kWait)) << "the room is closed";
  EXPECT_TRUE(Sent(plazaSim, 3, 509));

  // Until the scene is gone it hears the room's notices and hands them to the lobby.
  ASSERT_TRUE(testsupport::waitUntil([&] { return LobbyScene::m_pLobbyScene.load() != nullptr; },
                                     [&] { clock.frame(); }));
  clock.advance(0.6);
  EXPECT_EQ(CGameScene::m_pGameScene, nullptr);
  LobbyScene* lobby = LobbyScene::m_pLobbyScene.load();
  ASSERT_NE(lobby, nullptr);
  // The lobby shows the text it was handed; the table showed no box of its own.
  EXPECT_EQ(OpenBox(), nullptr) << "the table shows no box for it";
  PopupLayer* shown = PopupLayer::popLayer;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(dynamic_cast<LobbyScene*>(shown->parent()), lobby);
  ASSERT_NE(shown->getLabelContentText(), nullptr);
  EXPECT_EQ(shown->getLabelContentText()->text(), "服务器维护");
}

TEST_F(GameSceneTest, TheFlipToTheLobbyTakesHalfASecond) {
  SitAtTable(208);
  ASSERT_NE(ShowScene(), nullptr);
  Post(notice::kGameSinkUpdate, 4, 0);
  clock.advance(0.4);
  EXPECT_NE(CGameScene::m_pGameScene, nullptr);
  clock.advance(0.2);
  clock.frame();
  EXPECT_EQ(CGameScene::m_pGameScene, nullptr);
  EXPECT_NE(LobbyScene::m_pLobbyScene.load(), nullptr);
}

TEST_F(GameSceneTest, TheFishingTableShowsItsViewAtTheSeventhPictureSet) {
  SitAtTable(709);
  engine::Scene* outer = CGameScene::createScene();
  runScene(outer);
  CGameScene* scene = CGameScene::m_pGameScene;
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(g_DataThread.starts(), 1);
  EXPECT_NE(scene->childByTag(CGameScene::kLoadingTag), nullptr);
  EXPECT_EQ(scene->totalPictureSets(), 7);
  EXPECT_EQ(room->GetGameSink()->GetGameView(), nullptr);
  EXPECT_TRUE(engine::screen::picture("/tmp/i22b-fishing-loading.png"));
  EXPECT_FALSE(Received(roomSim, MDM_GF_FRAME, SUB_GF_GAME_OPTION)) << "not started while loading";

  engine::TextureCache::instance().waitForLoads();
  clock.frame();
  EXPECT_EQ(scene->loadedPictureSets(), 7);
  EXPECT_EQ(scene->childByTag(CGameScene::kLoadingTag), nullptr);
  auto* fishingView = static_cast<engine::Node*>(room->GetGameSink()->GetGameView());
  ASSERT_NE(fishingView, nullptr);
  EXPECT_EQ(SceneOf(fishingView), scene);
  EXPECT_TRUE(Sent(roomSim, MDM_GF_FRAME, SUB_GF_GAME_OPTION));
  // The sets are not in the assets: no frames come from their placeholders.
  EXPECT_FALSE(engine::SpriteFrameCache::instance().hasLoaded("fish/fish_image1.plist"));
}

// The header of a PNG of w x h: all the engine reads of a picture.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
  png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
  return png;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(GameSceneTest, OnlyPictureSetsThatLoadedGetTheirFramesAndAMissingOneStillCounts) {
  // Sets 1 to 6 are in the resource folder; set 7 has its frame list but not its picture.
  const std::string folder = data.path() + "/res/";
  for (int i = 1; i <= 7; ++i) {
    const std::string stem = folder + "709/fish/fish_image" + std::to_string(i);
    if (i < 7) WriteFile(stem + ".tobruimg", PngHeader(64, 64));
    WriteFile(stem + ".plist",
              "<plist><dict><key>frames</key><dict><key>fish_" + std::to_string(i) +
                  ".png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string></dict></dict></dict></plist>");
  }
  engine::FileUtils::instance()->insertSearchPathFirst(folder);
  SitAtTable(709);
  runScene(CGameScene::createScene());
  CGameScene* scene = CGameScene::m_pGameScene;
  ASSERT_NE(scene, nullptr);
  engine::TextureCache::instance().waitForLoads();
  clock.frame();
  EXPECT_EQ(scene->loadedPictureSets(), 7);
  for (int i = 1; i <= 6; ++i) EXPECT_NE(engine::SpriteFrameCache::instance().find("fish_" + std::to_string(i) + ".png"), nullptr) << i;
  EXPECT_EQ(engine::SpriteFrameCache::instance().find("fish_7.png"), nullptr);
  EXPECT_NE(room->GetGameSink()->GetGameView(), nullptr);
}

TEST_F(GameSceneTest, PictureSetsThatArriveAfterTheScenesEndAreIgnored) {
  SitAtTable(709);
  // The sets arrive only once the scene has been replaced, whatever the worker's speed.
  engine::TextureCache::instance().holdLoads(true);
  runScene(CGameScene::createScene());
  ASSERT_NE(CGameScene::m_pGameScene, nullptr);
  runScene(engine::Scene::create());
  clock.frame();  // the replaced scene waits for the frame's end to go
  engine::TextureCache::instance().holdLoads(false);
  engine::TextureCache::instance().waitForLoads();
  clock.advance(0.1);
  ASSERT_EQ(CGameScene::m_pGameScene, nullptr);
  clock.frames(3);
  EXPECT_EQ(room->GetGameSink()->GetGameView(), nullptr);
  EXPECT_FALSE(Received(roomSim, MDM_GF_FRAME, SUB_GF_GAME_OPTION));
}

TEST_F(GameSceneTest, PictureSetsThatArriveDuringTheFlipBackToTheLobbyStartNothing) {
  SitAtTable(709);
  engine::TextureCache::instance().holdLoads(true);
  runScene(CGameScene::createScene());
  CGameScene* scene = CGameScene::m_pGameScene;
  ASSERT_NE(scene, nullptr);
  const std::size_t children = scene->childCount();
  Post(notice::kGameSinkUpdate, 4, 0);  // the kernel closed: the flip to the lobby starts
  ASSERT_TRUE(scene->closing());
  engine::TextureCache::instance().holdLoads(false);
  engine::TextureCache::instance().waitForLoads();
  clock.frames(3);  // well inside the flip: the old scene is still alive
  EXPECT_EQ(scene->childCount(), children) << "no table view on a scene that is leaving";
  EXPECT_FALSE(Received(roomSim, MDM_GF_FRAME, SUB_GF_GAME_OPTION));
  clock.advance(1);
}

TEST_F(GameSceneTest, AnOlderScenesEndLeavesTheNewerOneCurrent) {
  SitAtTable(208);
  CGameScene* older = CGameScene::create();
  older->retain();
  CGameScene* newer = CGameScene::create();
  newer->retain();
  EXPECT_EQ(CGameScene::m_pGameScene, newer);
  older->release();
  clock.frame();
  EXPECT_EQ(CGameScene::m_pGameScene, newer);
  newer->release();
  EXPECT_EQ(CGameScene::m_pGameScene, nullptr);
}

TEST_F(GameSceneTest, ALotteryRoomDestroysTheChestAndStaysAtTheTable) {
  SitAtTable(111);
  CGameScene* scene = ShowScene();
  ASSERT_NE(scene, nullptr);
  scene->addChild(OnLineAwardLayer::GetInstance(), 1);
  Post(notice::kGameSinkUpdate, 4, 0);
  clock.advance(1);
  EXPECT_EQ(OnLineAwardLayer::m_pMenuLayer, nullptr);
  EXPECT_EQ(CGameScene::m_pGameScene, scene);
  EXPECT_FALSE(scene->closing());
}

TEST_F(GameSceneTest, TheKernelsCloseIsActedOnOnce) {
  SitAtTable(208);
  ASSERT_NE(ShowScene(), nullptr);
  int lobbies = 0;
  auto makeLobby = gameHostLinks().lobbyScene;
  gameHostLinks().lobbyScene = [&](WORD kind) {
    ++lobbies;
    return makeLobby(kind);
  };
  notice::post(notice::kGameSinkUpdate, 4);
  notice::post(notice::kGameSinkUpdate, 4);
  clock.frame();
  Post(notice::kGameSinkUpdate, 4, 0);
  EXPECT_EQ(lobbies, 1);
}

TEST_F(GameSceneTest, AtTheTableASystemTextShowsInTheMessageBoxAndOtherRoomNoticesAreDropped) {
  SitAtTable(208);
  ASSERT_NE(ShowScene(), nullptr);
  const char shut[] = "";
  Post(notice::kGameRoom, static_cast<int>(notice::GameRoom::kSocketShut), 2, shut, 0);
  EXPECT_EQ(OpenBox(), nullptr);
  const char text[] = "本桌即将解散";
  Post(notice::kGameRoom, static_cast<int>(notice::GameRoom::kSystemMessage), 1, text, sizeof text);
  EXPECT_EQ(BoxText(), text);
}

// ---- "ongamesinkupdate" with a recording view ----

TEST_F(GameSceneTest, ShortFaceStoreAndRateItemsAreIgnored) {
  ui::DialogRegistry::add(ui::dialogs::kStore, [] { return StoredLayer::create(1.0f); });
  CGameScene* scene = TableWithRecordingView();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(view, nullptr);

  struct Case {
    int type;
    unsigned size;
    std::vector<std::string> calls;  // the store's, after the item
    std::vector<DWORD> faces;
  };
  const Case cases[] = {
      {18, 3, {}, {}},
      {18, 4, {}, {kUserID}},
      {20, 27, {}, {}},
      {20, 28, {"setStoreAddition", "updateView"}, {}},
      {21, 3, {}, {}},
      {21, 4, {"setGoldRate"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.size << " bytes");
    StoredLayer* store = view->OpenFreshStore();
    ASSERT_NE(store, nullptr);
    StoredLayer& fresh = *store;
    view->faces.clear();
    std::vector<uint8_t> payload(c.size, 0);
    if (c.type == 18 && c.size >= 4) std::memcpy(payload.data(), &kUserID, 4);
    if (c.type == 20)
      for (unsigned i = 0; i + 4 <= c.size; i += 4) payload[i] = static_cast<uint8_t>(10 + i / 4);
    if (c.type == 21 && c.size >= 4) payload[0] = 42;
    Post(notice::kGameSinkUpdate, c.type, 0, payload.data(), c.size);
    // What the item reached: the bonus table or the rate.
    const bool changed = !c.calls.empty();
    if (c.type == 20) {
      EXPECT_EQ(fresh.bonus(0), changed ? 10 : 0);
    }
    if (c.type == 21) {
      EXPECT_EQ(fresh.goldRate(), changed ? 42 : store::kCoinsPerPriceUnit);
    }
    EXPECT_EQ(view->faces, c.faces);
    if (c.type == 20 && c.size == 28) {
      for (int i = 0; i < 6; ++i) EXPECT_EQ(fresh.bonus(i), 10 + i);
      EXPECT_EQ(fresh.bonus(6), -1) << "the last entry has no package";
    }
    if (c.type == 21 && c.size == 4) {
      EXPECT_EQ(fresh.goldRate(), 42);
    }
  }
}

TEST_F(GameSceneTest, AFaceOfSomeoneNotAtTheTableChangesNothing) {
  ASSERT_NE(TableWithRecordingView(), nullptr);
  const DWORD stranger = 777777;
  Post(notice::kGameSinkUpdate, 18, 0, &stranger, 4);
  EXPECT_TRUE(view->faces.empty());
}

TEST_F(GameSceneTest, TheBankResultShowsItsTextAndRefreshesTheView) {
  ASSERT_NE(TableWithRecordingView(), nullptr);
  char block[notice::kTextBlockSize] = {};
  std::strcpy(block, "存款成功");
  Post(notice::kGameSinkUpdate, static_cast<int>(notice::GameSinkUpdate::kInsureResult), 1, block, sizeof block);
  EXPECT_EQ(BoxText(), "存款成功");
  EXPECT_EQ(view->updates, 1);
}

TEST_F(GameSceneTest, TheWaitSpriteIsMadeHiddenByAFirstZero) {
  CGameScene* scene = TableWithRecordingView();
  ASSERT_NE(scene, nullptr);
  Post(notice::kGameSinkUpdate, 17, 0);
  ASSERT_NE(scene->waitDistribute(), nullptr);
  EXPECT_FALSE(scene->waitDistribute()->isVisible());
  EXPECT_EQ(scene->waitDistribute()->zOrder(), CGameScene::kWaitDistributeZ);
  Post(notice::kGameSinkUpdate, 17, 1);
  EXPECT_TRUE(scene->waitDistribute()->isVisible());
}

}  // namespace

// ---- the bonus chest's claim over loopback ----

namespace {

TEST_F(GameSceneTest, AtATableTheChestClaimsFromTheGameServerAndCountsAnHourAgain) {
  CGameScene* scene = nullptr;
  OnLineAwardLayer* chest = nullptr;
  // A stand-in kind's view (show-hand): the chest is the scene's own.
  ASSERT_NO_FATAL_FAILURE(PlayWithChest(scene, chest, 304));
  chest->updateAward(0);
  ASSERT_TRUE(chest->enabled());
  testsupport::tap(chest->getMenuAward());
  EXPECT_TRUE(Sent(roomSim, 5, 11));
  EXPECT_FALSE(Received(plazaSim, 3, 505));
  EXPECT_EQ(OnLineAwardLayer::award_leave_time, 3600);
  EXPECT_FALSE(chest->enabled());
  // The room's answer reaches the table as the award box.
  ASSERT_TRUE(testsupport::waitUntil([&] { return OpenBox() != nullptr; }, [&] { clock.frame(); }));
}

TEST_F(GameSceneTest, InTheLobbyTheChestClaimsFromThePlaza) {
  LogOnPlaza();
  engine::Scene* lobby = LobbyScene::createScene(208, false);
  runScene(lobby);
  clock.frame();
  ASSERT_NE(LobbyScene::m_pLobbyScene.load(), nullptr);
  appLinks().lobbyShown = [] { return LobbyScene::m_pLobbyScene.load() != nullptr; };
  // The lobby holds the chest, hidden until its views place it.
  OnLineAwardLayer* chest = OnLineAwardLayer::GetInstance();
  if (!chest->parent()) lobby->addChild(chest, 1);
  chest->setVisible(true);
  chest->updateAward(0);
  testsupport::tap(chest->getMenuAward());
  EXPECT_TRUE(Sent(plazaSim, 3, 505));
  EXPECT_EQ(OnLineAwardLayer::award_leave_time, 3600);
}

}  // namespace
