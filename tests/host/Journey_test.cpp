// The demo's journey through the host's own session, in this process: the stand-in
// servers on loopback, frames on the session's manual clock. A new player plays now, the
// packs are checked, the client moves to the lobby,
// the Niuniu desk's quick start enters the cheapest Niuniu room and seats the player, who
// bets at the table; the back key (and its box, with a bet down) returns to the desk.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/GameLobby.h"
#include "app/GameRoom.h"
#include "games/common/GameScene.h"
#include "games/niuniu/NiuniuClientView.h"
#include "host/DemoServers.h"
#include "host/HostSession.h"
#include "platform/engine/Director.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ScreenProbe.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedJavaHost.h"
#include "tools/platform-sim/SimServer.h"

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Frames until `done` or the real-time deadline; network answers arrive on their own
// threads between frames.
template <class Done>
bool runUntil(host::HostSession& session, Done done, std::chrono::seconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!session.step(session.frameMicros())) return done();
    std::this_thread::yield();
  }
  return true;
}

TEST(HostJourney, ANewPlayerPlaysNowReachesTheLobbyAndQuickStartSeatsThemAtANiuniuTable) {
  testsupport::LogCapture log;
  // Kernel threads attach to a VM; the recording host plays the device's Java side.
  testsupport::ScopedJavaHost java;
  java.host().answer("org/zelmgame/android/ZelmGameSDK", "getVersionName", platform::jni::JavaValue::string("1.0.0"));
  testsupport::ScratchFolder data;
  host::DemoServers servers;
  std::vector<std::string> args = {"--data", data.path(), "--size", "1080x1920"};
  for (const std::string& o : servers.clientOptions()) args.push_back(o);

  host::HostSession session;
  ASSERT_TRUE(session.start(args, nullptr));
  ASSERT_FALSE(session.sceneNames().empty());
  EXPECT_EQ(session.sceneNames().front(), "LogonScene");
  // The first snapshot waits for the log-on scene to settle.
  ASSERT_TRUE(runUntil(session, [&] { return !session.snapshots().empty(); }, std::chrono::seconds(30)));
  EXPECT_NE(session.snapshots().front().find("Slider_loading"), std::string::npos);

  // The player's taps, each once its button shows (the servers answer in real time while
  // the frames run on the session's own clock).
  for (const char* button : {"btn_mian_login", "btn_resgister"}) {
    ASSERT_TRUE(runUntil(session, [&] { return engine::screen::isShown(engine::screen::find(button)); },
                         std::chrono::seconds(30)))
        << button << " never showed; last snapshot:\n"
        << engine::screen::dump();
    ASSERT_TRUE(engine::screen::tapPath(button));
  }
  // Quick play filled the registration page with a generated account.
  ASSERT_TRUE(runUntil(session, [&] { return contains(session.sceneNames(), "LobbyScene"); },
                       std::chrono::seconds(60)))
      << "the lobby never came; log:\n"
      << [&] {
           std::string all;
           for (const auto& line : log.lines())
             if (line.text.find("image missing") == std::string::npos) all += line.tag + ": " + line.text + "\n";
           return all;
         }();

  // The plaza takes over from the log-on server.
  EXPECT_TRUE(runUntil(session, [&] { return log.contains("plaza logon userid success"); }, std::chrono::seconds(30)));
  EXPECT_TRUE(log.contains("scene 2: LobbyScene"));
  EXPECT_TRUE(engine::UserDefault::instance()->getBoolForKey("isRegistered"));
  // A portrait frame was turned to landscape before the design size was set.
  EXPECT_EQ(engine::Director::instance().frameSize(), engine::Size(1920, 1080));

  // The Niuniu icon: its pack is checked, the desk shows, quick start enters the cheapest
  // Niuniu room of the room server and the player is seated at a table.
  engine::Node* icon = nullptr;
  ASSERT_TRUE(runUntil(session, [&] {
    icon = engine::ui::findWidgetByTag(engine::Director::instance().runningScene(), 208);
    return icon && engine::screen::isShown(icon);
  }, std::chrono::seconds(30))) << engine::screen::dump();
  ASSERT_TRUE(engine::screen::tap(icon));
  ASSERT_TRUE(runUntil(session, [&] { return engine::screen::isShown(engine::screen::find("DeskTopLayer")); },
                       std::chrono::seconds(30)))
      << engine::screen::dump();
  engine::Node* quickStart = engine::screen::find("DeskTopLayer/btn_quick_start");
  ASSERT_NE(quickStart, nullptr);
  ASSERT_TRUE(runUntil(session, [&] { return engine::screen::isShown(quickStart); }, std::chrono::seconds(10)));
  ASSERT_TRUE(engine::screen::tap(quickStart));
  ASSERT_TRUE(runUntil(session, [&] { return CGameScene::m_pGameScene != nullptr; }, std::chrono::seconds(30)))
      << engine::screen::dump();
  ASSERT_NE(GameRoom::m_pGameRoom->GetGameServer(), nullptr);
  EXPECT_EQ(GameRoom::m_pGameRoom->GetGameServer()->wServerID, host::DemoServers::kCheapestNiuniuRoom);
  EXPECT_EQ(GameRoom::m_pGameRoom->getMinBetValue(), 100) << "Niuniu's first tier of the configuration sample";
  ASSERT_TRUE(runUntil(session, [&] { return engine::screen::isShown(engine::screen::find("NiuniuClientView")); },
                       std::chrono::seconds(10)))
      << engine::screen::dump();
  // The Niuniu pack came from the content server the first time the icon was tapped.
  std::ifstream pack(data.path() + "/rizavaRes/208/pack.txt");
  std::string packText;
  std::getline(pack, packText);
  EXPECT_EQ(packText, "Niuniu 1.0.0");
  // What the room server was asked, in order: the log-on, the sit-down, the game options.
  zg::sim::SimServer& room = servers.room();
  EXPECT_TRUE(room.expect(1, 2, std::chrono::seconds(5))) << "room log-on";
  EXPECT_TRUE(room.expect(3, 3, std::chrono::seconds(5))) << "sit-down";
  EXPECT_TRUE(room.expect(100, 1, std::chrono::seconds(5))) << "game options";

  // The table's banker opens the betting; the player puts 1000 on the second area and
  // the room confirms it.
  auto* table = dynamic_cast<NiuniuClientView*>(engine::screen::find("NiuniuClientView"));
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(runUntil(session, [&] { return table->clockStatus() == GAME_STATUS_BET; }, std::chrono::seconds(10)));
  ASSERT_TRUE(runUntil(session, [] { return !engine::Director::instance().inTransition(); }, std::chrono::seconds(10)));
  ASSERT_TRUE(engine::screen::tapPath("btn_jetton_1"));
  ASSERT_TRUE(engine::screen::tapPath("btn_jetarea_1"));
  const auto bet = room.expect(200, 1, std::chrono::seconds(5));
  ASSERT_TRUE(bet) << "the bet";
  EXPECT_EQ(bet->body, (zg::sim::Bytes{1, 0xE8, 0x03, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(runUntil(session, [&] { return table->bets().MyBet(1) == 1000; }, std::chrono::seconds(10)))
      << "the room's confirmation";
  EXPECT_EQ(engine::screen::text(table->totalLabel(1)), "1000");

  // With a bet on the table the back key asks first; its OK leaves the table for the
  // lobby, which shows the Niuniu desk again.
  engine::screen::pressBack();
  engine::Node* leave = nullptr;
  ASSERT_TRUE(runUntil(session, [&] {
    leave = engine::ui::findWidgetByTag(table, NiuniuClientView::TAG_LEAVE_OK);
    return leave && engine::screen::isShown(leave);
  }, std::chrono::seconds(10))) << engine::screen::dump();
  ASSERT_TRUE(engine::screen::tap(leave));
  ASSERT_TRUE(runUntil(session, [&] { return engine::screen::isShown(engine::screen::find("DeskTopLayer")); },
                       std::chrono::seconds(30)))
      << engine::screen::dump();
  session.stop();
}

}  // namespace
