// Start-up and the application's life cycle: geometry, frame rate, the notification
// drain, the writable resource folder and its place in the search paths, background and
// foreground.
#include "app/lib/AppDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/GameRoom.h"
#include "app/UINotificationBuffer.h"
#include "app/UINotificationCenter.h"
#include "app/ZelmGameSDK.h"
#include "config/AppContext.h"
#include "config/ClientSettings.h"
#include "games/common/GameSink.h"
#include "lobby/StoredLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/services/UserDefault.h"
#include "ui/Sound.h"
#include "tests/support/ScopedJavaHost.h"
#include "tests/support/AppFixture.h"

using platform::jni::JavaValue;

namespace {

const std::string kSdk = zg::settings::kJavaSdkClass;

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

size_t occurrences(const std::vector<std::string>& list, const std::string& entry) {
  return static_cast<size_t>(std::count(list.begin(), list.end(), entry));
}

class AppDelegateTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The version file is asked of a closed loopback port: nothing leaves the machine.
    zg::Endpoints& endpoints = zg::appContext().endpoints;
    endpoints.contentBase = "http://127.0.0.1:1/";
    endpoints.logonHost = "127.0.0.1";
    endpoints.logonPort = 1;
    // Cleared here and again after the test, so a flag worked out in one test does not carry into
    // the next.
    CZelmGameSDK::ResetDebugFlag();
  }
  void TearDown() override {
    // The delegate goes before the base fixture is torn down; left to the member's own destructor,
    // it would outlive that.
    app.reset();
    AppFixture::TearDown();
    CZelmGameSDK::ResetDebugFlag();
  }

  // The delegate is kept in app before it is launched, so the test can drive it afterwards. A
  // failed assertion returns from this helper only, not from the test that called it.
  void launch() {
    app = std::make_unique<AppDelegate>();
    ASSERT_TRUE(app->launch());
  }

  testsupport::ScopedJavaHost java;
  std::unique_ptr<AppDelegate> app;
};

TEST_F(AppDelegateTest, APortraitFrameBecomesLandscapeWithTheFixedDesignAndFrameRate) {
  auto& director = engine::Director::instance();
  // The view is opened in portrait before the launch, so the launch has sides to swap: 1080 by
  // 1920 becomes 1920 by 1080.
  director.openView("device", engine::Size(1080, 1920));
  launch();
  EXPECT_EQ(director.frameSize(), engine::Size(1920, 1080));
  EXPECT_EQ(director.designSize(), engine::Size(1920, 1080));
  EXPECT_EQ(director.fitPolicy(), engine::FitPolicy::ExactFit);
  EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60);
  ASSERT_NE(director.runningScene(), nullptr);
  EXPECT_NE(director.runningScene()->childByName("LogonScene"), nullptr);
  const auto bits = app->surfaceAttributes();
  EXPECT_EQ(std::vector<int>({bits.red, bits.green, bits.blue, bits.alpha, bits.depth, bits.stencil}),
            std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST_F(AppDelegateTest, WithoutAViewOneIsMadeInLandscape) {
  launch();
  auto& director = engine::Director::instance();
  EXPECT_TRUE(director.hasView());
  EXPECT_EQ(director.viewName(), "My Game");
  EXPECT_EQ(director.frameSize(), engine::Size(1136, 640));
}

TEST_F(AppDelegateTest, TheDrainRunsEveryFrame) {
  launch();
  struct Watcher {
    int seen = 0;
    void on(engine::Object* o) {
      ++seen;
      if (o) o->release();
    }
  } watcher;
  CUINotificationCenter::getInstance()->addObserver(&watcher, &Watcher::on, "probe", nullptr);
  CUINotificationCenter::getInstance()->postNotification("probe", CUINotificationBuffer::create(1, 2, nullptr, 0));
  clock.frame();
  EXPECT_EQ(watcher.seen, 1);
  // The center was given a pointer to a local, so it is unregistered before watcher leaves scope.
  CUINotificationCenter::getInstance()->removeAllObservers(&watcher);
}

TEST_F(AppDelegateTest, TheStartUpFileIsMadeOnceAndThenLeftAlone) {
  launch();
  const std::string path = data.path() + "_rizava_resource.xml";
  const std::string made = readAll(path);
  EXPECT_NE(made.find("<?xml"), std::string::npos);
  // The search starts at the end of the declaration, so its own opening bracket is passed over and
  // an element after it would be found.
  EXPECT_EQ(made.find('<', made.find("?>")), std::string::npos) << "only the declaration: " << made;

  // A second start in the same process: delegate and director are dropped, while the data folder
  // and its file stay.
  app.reset();
  engine::Director::instance().reset();
  {
    std::ofstream keep(path, std::ios::trunc);
    // The kept element is something the first start did not write, so a file made afresh would
    // show in the comparison.
    keep << "<?xml version=\"1.0\"?><kept/>";
  }
  launch();
  EXPECT_EQ(readAll(path), "<?xml version=\"1.0\"?><kept/>");
}

TEST_F(AppDelegateTest, TheResourceFolderStandsOnceFirstInAReleaseBuild) {
  auto* files = engine::FileUtils::instance();
  const std::string folder = data.path() + "rizavaRes/";
  // A folder already in the lists (an earlier start) is not added twice.
  files->setSearchPaths({"assets/", folder});
  // Answered before the launch, which places the folder by this signature. The folder starts
  // second in the list and has to move to the front.
  java.host().answer(kSdk, "getAPKSign", JavaValue::string("a release signature"));
  launch();
  EXPECT_TRUE(files->isDirectoryExist(folder));
  const auto paths = files->searchPaths();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.front(), folder);
  EXPECT_EQ(occurrences(paths, folder), 1u);
  const auto order = files->resolutionOrder();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), folder);
  EXPECT_EQ(occurrences(order, folder), 1u);
}

TEST_F(AppDelegateTest, TheResourceFolderStandsOnceLastInADevelopmentBuild) {
  auto* files = engine::FileUtils::instance();
  const std::string folder = data.path() + "rizavaRes/";
  // The folder starts first, the wrong end for a development build, so the test passes only if the
  // launch moves it.
  files->setSearchPaths({folder, "assets/"});
  java.host().answer(kSdk, "getAPKSign", JavaValue::string(zg::settings::kDevelopmentCertificate));
  launch();
  const auto paths = files->searchPaths();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.back(), folder);
  EXPECT_EQ(occurrences(paths, folder), 1u);
}

TEST_F(AppDelegateTest, AnEmptySignatureIsNoDevelopmentBuild) {
  java.host().answer(kSdk, "getAPKSign", JavaValue::string(""));
  launch();
  EXPECT_EQ(engine::FileUtils::instance()->searchPaths().front(), data.path() + "rizavaRes/");
}

// Counts how often the game view is closed. It has no view to give, so both getters return null.
struct RecordingSink : CGameSink {
  int closed = 0;
  void* InitGameView() override { return nullptr; }
  void* GetGameView() override { return nullptr; }
  DWORD GetGameVersion() override { return 0; }
  void CloseGameView() override { ++closed; }
};

// Makes itself the current room for as long as it lives, with the given sink as its engine. The
// sink must outlive it, so tests declare the sink first.
struct OneRoom : GameRoom {
  explicit OneRoom(CGameSink* sink) {
    ExchangeGameSink(sink);
    m_pGameRoom = this;
  }
  ~OneRoom() override {
    ExchangeGameSink(nullptr);  // the test's own engine, not the room's to release
    m_pGameRoom = nullptr;
  }
  // Drops the engine while m_pGameRoom still points here: a current room without a game.
  void leaveTable() { ExchangeGameSink(nullptr); }
};

// The store counts as open while m_pInstance is set, so the object's scope is the time the store
// is open.
struct OpenStore : StoredLayer {
  OpenStore() { m_pInstance = this; }
  ~OpenStore() { m_pInstance = nullptr; }
};

TEST_F(AppDelegateTest, BackgroundClosesARunningGameOnlyWithoutAnOpenStore) {
  launch();
  RecordingSink sink;
  OneRoom room(&sink);
  {
    OpenStore store;
    app->enterBackground();
    EXPECT_EQ(sink.closed, 0) << "a purchase under way keeps its table";
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    app->enterForeground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
  }
  // The store went with its scope, so the same room and sink now get their close: the count goes
  // from 0 to 1.
  app->enterBackground();
  EXPECT_EQ(sink.closed, 1);
  app->enterForeground();
}

// An engine that was the table's and is no longer reachable through a room is not
// closed again: not after its room has gone, nor after the room has left its table.
TEST_F(AppDelegateTest, BackgroundWithoutARoomOrEngineClosesNothing) {
  launch();
  auto& director = engine::Director::instance();
  // Held, so that its address cannot pass to another scene.
  engine::Retained<engine::Scene> logon(director.runningScene());
  RecordingSink former;
  {
    OneRoom gone(&former);
    app->enterBackground();
    // The baseline: this sink does count a close, so a count that stays at 1 further down means no
    // further call.
    ASSERT_EQ(former.closed, 1) << "a close is seen";
    app->enterForeground();
  }
  app->enterBackground();  // no room
  EXPECT_FALSE(director.isAnimating()) << "the background was handled";
  EXPECT_EQ(former.closed, 1);
  EXPECT_EQ(GameRoom::m_pGameRoom, nullptr);
  app->enterForeground();

  OneRoom room(&former);
  // The room stays current but its sink is now null, a different case from having no room at all.
  room.leaveTable();
  app->enterBackground();  // a room without a table
  EXPECT_FALSE(director.isAnimating());
  EXPECT_EQ(former.closed, 1);
  EXPECT_EQ(GameRoom::m_pGameRoom, &room);
  EXPECT_EQ(room.GetGameSink(), nullptr);
  app->enterForeground();
  EXPECT_TRUE(director.isAnimating());
  EXPECT_EQ(director.runningScene(), logon.get()) << "the player stays on the log-on scene";
}

TEST_F(AppDelegateTest, ForegroundStartsTheLobbyMusicAndBackgroundPausesIt) {
  auto* audio = engine::AudioEngine::instance();
  // The audio engine is shared by the process, so sound left by another test is cleared before the
  // Stopped check.
  audio->reset();
  launch();
  // The launch alone plays nothing; the first return to the foreground starts the music, and a
  // later one takes it from Paused back to Playing.
  EXPECT_EQ(audio->backgroundMusicState(), engine::PlayState::Stopped);
  app->enterBackground();
  app->enterForeground();
  EXPECT_EQ(audio->backgroundMusicState(), engine::PlayState::Playing);
  EXPECT_EQ(audio->backgroundMusicFile(), Sound::getInstance()->getMusic(MUSIC_LOBBY));
  EXPECT_TRUE(audio->backgroundMusicLoops());
  app->enterBackground();
  EXPECT_EQ(audio->backgroundMusicState(), engine::PlayState::Paused);
  app->enterForeground();
  EXPECT_EQ(audio->backgroundMusicState(), engine::PlayState::Playing);
}

}  // namespace
