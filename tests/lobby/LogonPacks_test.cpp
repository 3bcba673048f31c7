// The log-on scene and the lobby packs' run over loopback: the real updater fetches the
// index and the packs from the stand-in content server after a real log-on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "app/GameDownload.h"
#include "app/GameLobby.h"
#include "app/GameLogonSink.h"
#include "app/UINotificationCenter.h"
#include "config/AppContext.h"
#include "lobby/LobbyScene.h"
#include "lobby/LogonScene.h"
#include "platform/engine/ui/Button.h"
#include "tests/lobby/LogonFixture.h"
#include "tests/support/Screen.h"
#include "tools/platform-sim/ContentServer.h"
#include "tools/platform-sim/LogonRole.h"
#include "tools/platform-sim/PlatformSim.h"
#include "ui/LanguageText.h"

namespace {

constexpr char kVersionFile[] = "<?xml version=\"1.0\"?><resource><lobby/><game/></resource>";
const std::string kPacks = "orvexgame-cdn/tw/";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<no file>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Report {
  std::string name;
  int type;
  long long value;
  uint32_t data;
};

class LogonPacksTest : public lobbytest::LogonFixture {
 protected:
  void SetUp() override {
    LogonFixture::SetUp();
    LogonScene::m_LoginType = 0;
    ASSERT_TRUE(content.start());
    content.put("orvexgame-cdn/new/tw_resource.xml", kVersionFile);
    endpoints().contentBase = content.url("");
    zg::sim::LogonScript script = zg::sim::DefaultLogonScript(sim.room().port());
    script.user.redirectHost = "127.0.0.1";
    script.user.redirectPort = sim.plaza().port();
    zg::sim::InstallLogonRole(sim.logon(), script);
    endpoints().logonPort = sim.logon().port();
  }
  void TearDown() override {
    content.release();
    LogonFixture::TearDown();
    content.stop();
  }

  // The lobby root's updater (its packs in the edition's folder of the content server),
  // its reports seen on their way to the notification centre.
  CGameDownload& updater() {
    CGameDownload& download = CGameLobby::m_pGameLobby->GetGameDownload();
    EXPECT_EQ(download.GetCdnBase(), content.url(kPacks));
    zg::appContext().postNotice = [this](const std::string& name, engine::Object* object) {
      if (auto* buffer = dynamic_cast<CUINotificationBuffer*>(object)) {
        uint32_t data = 0;
        if (buffer->data && buffer->size == sizeof data) std::memcpy(&data, buffer->data, sizeof data);
        std::lock_guard<std::mutex> guard(mutex);
        reports.push_back(Report{name, buffer->type, buffer->value, data});
      }
      CUINotificationCenter::getInstance()->postNotification(name, object);
    };
    return download;
  }
  bool reported(const std::string& name, int type, uint32_t data) {
    std::lock_guard<std::mutex> guard(mutex);
    for (const Report& r : reports)
      if (r.name == name && r.type == type && r.data == data) return true;
    return false;
  }

  zg::sim::PlatformSim sim;
  zg::sim::ContentServer content;
  std::mutex mutex;
  std::vector<Report> reports;
};

TEST_F(LogonPacksTest, AFailedPackLetsTheOthersFinishAndTheLobbyOpensWithTheFailureShown) {
  // "broken" is not on the server; the two others wait there until released.
  content.put(kPacks + "tw_resource.xml",
              zg::sim::ResourceIndexXml({{"first_held", "1"}, {"broken", "1"}, {"last_held", "1"}}));
  content.put(kPacks + "first_held.zip", zg::sim::PackBytes({{"first/a.txt", "first"}}));
  content.put(kPacks + "last_held.zip", zg::sim::PackBytes({{"last/c.txt", "last"}}));
  content.hold("_held.zip");

  startLobby();
  CGameDownload& download = updater();
  sink()->StoreLogonUser(10001, "player", "0123456789ABCDEF0123456789ABCDEF");
  runScene(LogonScene::createScene(false, false));

  // The failure has been handed to the scene while the two other packs still download.
  ASSERT_TRUE(until([&] {
    return content.heldNow() == 2 && reported("onsafety", 33, 0xFFFFFFFFu) &&
           CUINotificationCenter::getInstance()->pendingCount() == 0;
  })) << testsupport::dumpScreen();
  clock.advance(1.0);
  EXPECT_FALSE(lobbyRunning());
  EXPECT_TRUE(download.IsBusy()) << "the failed pack stopped the updater";
  EXPECT_EQ(PopupLayer::popLayer, nullptr);

  content.release();
  const std::string failure = ui::LanguageText("update_resource_fail");
  ASSERT_FALSE(failure.empty());
  ASSERT_TRUE(until([&] { return screenShows(failure); })) << testsupport::dumpScreen();
  EXPECT_FALSE(download.IsBusy());
  const std::string res = data.path() + "rizavaRes/";
  EXPECT_EQ(readFile(res + "first/a.txt"), "first");
  EXPECT_EQ(readFile(res + "last/c.txt"), "last");
  EXPECT_FALSE(lobbyRunning()) << "the player reads the failure first";

  // Dismissing the box opens the lobby.
  clock.advance(1.0);
  ASSERT_NE(PopupLayer::popLayer, nullptr);
  ASSERT_EQ(PopupLayer::popLayer->getMenuButton()->childCount(), 1u);
  engine::Node* ok = PopupLayer::popLayer->getMenuButton()->children()[0];
  EXPECT_EQ(ok->tag(), LogonScene::TAG_PACKS_FAILED);
  testsupport::tap(ok);
  ASSERT_TRUE(until([&] { return lobbyRunning(); })) << testsupport::dumpScreen();
}

}  // namespace
