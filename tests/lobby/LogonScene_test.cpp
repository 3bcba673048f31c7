// The log-on scene against stand-in servers on loopback: the version file, the automatic
// log-on of the stored user, the form's buttons, the lobby packs' end, failures that
// must leave a working screen, and the back key.
#include "lobby/LogonScene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/GameLogonSink.h"
#include "app/UINotificationBuffer.h"
#include "lobby/LobbyScene.h"
#include "platform/engine/ui/Button.h"
#include "lobby/LogonLayer.h"
#include "tests/lobby/LogonServersFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Screen.h"
#include "tools/platform-sim/LogonRole.h"
#include "tools/platform-sim/PlatformSim.h"
#include "tools/platform-sim/http/HttpServer.h"
#include "ui/LanguageText.h"

namespace {

using testsupport::findPath;
using testsupport::isShownOnScreen;

// A node that reports its destruction.
class GoneMark : public engine::Node {
 public:
  explicit GoneMark(bool* gone) : gone_(gone) {}
  ~GoneMark() override { *gone_ = true; }

 private:
  bool* gone_;
};

class LogonSceneTest : public lobbytest::LogonServersFixture {
 protected:
  LogonScene* show(bool showForm) {
    startLobby();
    engine::Scene* scene = LogonScene::createScene(showForm, false);
    runScene(scene);
    return dynamic_cast<LogonScene*>(scene->childByName("LogonScene"));
  }

  bool shown(const char* name) { return isShownOnScreen(findPath(name)); }
  bool showsText(const char* key) {
    const std::string text = ui::LanguageText(key);
    return !text.empty() && screenShows(text);
  }
  // The box pops in first; its button answers once it stands.
  void tapOk() {
    clock.advance(1.0);
    ASSERT_NE(PopupLayer::popLayer, nullptr);
    ASSERT_EQ(PopupLayer::popLayer->getMenuButton()->childCount(), 1u);
    engine::Node* ok = PopupLayer::popLayer->getMenuButton()->children()[0];
    ASSERT_EQ(ok->tag(), okTag);
    testsupport::tap(ok);
    clock.frame();
  }

  int okTag = LogonScene::TAG_ERROR_BOX;
};

TEST_F(LogonSceneTest, AStoredUserOfType0LogsOnWithoutAnyButtonAndReachesTheLobby) {
  useLogonServer();
  startLobby();
  sink()->StoreLogonUser(10001, "player", "0123456789ABCDEF0123456789ABCDEF");
  testsupport::LogCapture log;
  engine::Scene* scene = LogonScene::createScene(false, false);
  runScene(scene);
  ASSERT_TRUE(until([&] { return lobbyRunning(); })) << testsupport::dumpScreen();
  EXPECT_TRUE(sim.logon().expect(100, 2, std::chrono::seconds(1)).has_value()) << "no account log-on was sent";
  for (const auto& line : log.lines())
    EXPECT_EQ(line.text.find("0123456789ABCDEF0123456789ABCDEF"), std::string::npos) << "a digest reached the log";
}

TEST_F(LogonSceneTest, ANewPlayerPlaysNowAndReachesTheLobby) {
  useLogonServer();
  show(false);
  ASSERT_TRUE(until([&] { return shown("btn_mian_login"); }));
  ASSERT_TRUE(testsupport::tapPath("btn_mian_login"));
  ASSERT_TRUE(testsupport::tapPath("btn_resgister"));
  ASSERT_TRUE(until([&] { return lobbyRunning(); })) << testsupport::dumpScreen();
  EXPECT_TRUE(engine::UserDefault::instance()->getBoolForKey("isRegistered"));
}

TEST_F(LogonSceneTest, RegisteringAgainOnThisDeviceShowsRepeatRegister) {
  engine::UserDefault::instance()->setBoolForKey("isRegistered", true);
  show(true);
  ASSERT_TRUE(until([&] { return shown("btn_mian_login"); }));
  ASSERT_TRUE(testsupport::tapPath("btn_mian_login"));
  ASSERT_TRUE(testsupport::tapPath("btn_resgister"));
  EXPECT_TRUE(showsText("RepeatRegister"));
}

TEST_F(LogonSceneTest, OnlyTheLastPackOfTheRunLeadsToTheLobby) {
  LogonScene* scene = show(true);
  ASSERT_NE(scene, nullptr);
  const uint32_t packs = 2;
  auto post = [&](long long finished) {
    notice::post(notice::kOnSafety, notice::Safety::kPacksDone, finished, &packs, sizeof packs);
  };
  post(1);
  clock.advance(1.0);
  EXPECT_FALSE(lobbyRunning());
  post(2);
  ASSERT_TRUE(until([&] { return lobbyRunning(); }));
}

TEST_F(LogonSceneTest, AnUnreachableLogOnServerShowsAMessageAndTheFormComesBack) {
  endpoints().logonPort = 1;  // nothing listens there
  LogonScene* scene = show(true);
  ASSERT_TRUE(until([&] { return shown("btn_main_logon"); }));
  ASSERT_TRUE(testsupport::tapPath("btn_mian_login"));
  ASSERT_TRUE(testsupport::tapPath("btn_resgister"));
  ASSERT_TRUE(until([&] { return showsText("ConnectFailuer"); })) << testsupport::dumpScreen();
  EXPECT_FALSE(scene->form()->isVisible());
  tapOk();
  EXPECT_TRUE(scene->form()->isVisible());
  EXPECT_EQ(scene->step(), LogonScene::STEP_IDLE);
}

TEST_F(LogonSceneTest, ALinkLostWithoutAWordStillLeavesAMessageAndTheForm) {
  // This log-on server takes the registration and hangs up without an answer.
  sim.logon().on(100, 3, [](zg::sim::Session& session, const zg::sim::Packet&) { session.close(); });
  endpoints().logonPort = sim.logon().port();
  LogonScene* scene = show(true);
  ASSERT_TRUE(until([&] { return shown("btn_mian_login"); }));
  ASSERT_TRUE(testsupport::tapPath("btn_mian_login"));
  ASSERT_TRUE(testsupport::tapPath("btn_resgister"));
  ASSERT_TRUE(until([&] { return showsText("ConnectFailuer"); })) << testsupport::dumpScreen();
  tapOk();
  EXPECT_TRUE(scene->form()->isVisible());
}

TEST_F(LogonSceneTest, TheBackKeyOnAFailedRegistrationGivesAFreshLogOnForm) {
  endpoints().logonPort = 1;
  LogonScene* scene = show(true);
  ASSERT_TRUE(until([&] { return shown("btn_mian_login"); }));
  ASSERT_TRUE(testsupport::tapPath("btn_mian_login"));
  ASSERT_TRUE(testsupport::tapPath("btn_resgister"));
  ASSERT_TRUE(until([&] { return showsText("ConnectFailuer"); }));
  tapOk();
  ASSERT_EQ(scene->mode(), LogonScene::MODE_REGISTER);
  // The old form's address may come back for the new one: tell them apart by a child
  // that only the old form carries, and that says when it goes.
  bool oldFormGone = false;
  auto* mark = engine::autoreleased(new GoneMark(&oldFormGone));
  mark->setName("old form");
  scene->form()->addChild(mark);
  testsupport::pressBack();
  ASSERT_NE(scene->form(), nullptr);
  EXPECT_EQ(scene->form()->childByName("old form"), nullptr);
  EXPECT_EQ(scene->mode(), LogonScene::MODE_LOGON);
  EXPECT_EQ(scene->form()->zOrder(), LogonScene::kFormZOrder);
  clock.advance(0.5);
  EXPECT_TRUE(oldFormGone) << "the old form is let go by the end of the frame";
  EXPECT_FALSE(showsText("ExitPrompt"));
  testsupport::pressBack();
  EXPECT_TRUE(showsText("ExitPrompt"));
}

TEST_F(LogonSceneTest, AnUnreachableVersionFileOffersToTryAgain) {
  endpoints().contentBase = "http://127.0.0.1:1/";
  show(false);
  ASSERT_TRUE(until([&] { return showsText("VersionCheckFail"); })) << testsupport::dumpScreen();
  EXPECT_FALSE(shown("btn_mian_login"));
}

TEST_F(LogonSceneTest, AFailedVersionFileIsAskedAgainAndThenTheFormComes) {
  std::atomic<int> asked{0};
  zg::sim::http::HttpServer flaky([&](const zg::sim::http::Request&) {
    return ++asked == 1 ? zg::sim::http::Answer("HTTP/1.1 503 Service Unavailable", "")
                        : zg::sim::http::Answer("HTTP/1.1 200 OK", kVersionFile);
  });
  ASSERT_TRUE(flaky.start());
  endpoints().contentBase = flaky.url("/");
  show(false);
  ASSERT_TRUE(until([&] { return showsText("VersionCheckFail"); }));
  okTag = LogonScene::TAG_VERSION_RETRY;
  tapOk();
  ASSERT_TRUE(until([&] { return shown("btn_mian_login"); })) << testsupport::dumpScreen();
  EXPECT_EQ(asked.load(), 2);
  flaky.stop();
}

TEST(LogonSceneSplit, PiecesBetweenSeparators) {
  EXPECT_EQ(split("1.2.3", "."), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(split("1..3", "."), (std::vector<std::string>{"1", "", "3"}));
  EXPECT_EQ(split("", "."), (std::vector<std::string>{""}));
  EXPECT_EQ(split("a::b", "::"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace

// The scene reads what the log-on sink and the updater post through the contract's
// readers: a payload that is short is not shown.
TEST_F(LogonSceneTest, SafetyNoticesShowWhatTheirPayloadsSay) {
  show(true);
  ASSERT_TRUE(until([&] { return shown("btn_mian_login"); }));
  std::string said = "code sent to 0912";
  said.resize(notice::kTextBlockSize, '\0');
  notice::post(notice::kOnSafety, notice::Safety::kSmsCode, 1, said.data(), 10);  // cut short
  clock.frame();
  EXPECT_FALSE(screenShows("code sent"));
  EXPECT_TRUE(showsText("sms_sendto")) << "a short text falls back to the standard one";

  PopupLayer::popLayer->removeFromParent();
  notice::post(notice::kOnSafety, notice::Safety::kSmsCode, 1, said.data(), notice::kTextBlockSize);
  clock.frame();
  EXPECT_TRUE(screenShows("code sent to 0912"));

  PopupLayer::popLayer->removeFromParent();
  unsigned char failed[notice::AppProgress::kSize] = {DOWNINFO_FAILED, 0xD0, 0x02, 0, 0, 0, 0};
  notice::post(notice::kOnSafety, notice::Safety::kAppProgress, 0, failed, sizeof failed);
  clock.frame();
  EXPECT_TRUE(showsText("update_resource_fail"));
}
