// The lobby root over a real plaza connection on loopback, against the stand-in plaza
// role: a bank save reaches the UI as "update_lobbymission" type 4 with its flag and
// text, a lost connection arms the reconnect and the timer's connect logs on again, and
// a mail list holding a duplicate keeps the connection.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "tests/app/GameLobbyFixture.h"
#include "tools/platform-sim/PlazaRole.h"

namespace {

using namespace std::chrono_literals;
using lobbytest::Block;
using lobbytest::Item;
using Timer = lobbytest::RecordingLobbyLinks::Timer;

constexpr auto kWait = 10s;
constexpr DWORD kUserID = 10001;

class LobbyPlazaTest : public lobbytest::GameLobbyTest {
 protected:
  void SetUp() override {
    lobbytest::GameLobbyTest::SetUp();
    zg::sim::InstallPlazaRole(sim, script, bank);
    MakeLobby();
    CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
    user->SetMachineID(u"MACHINE-1");
    user->ModifyUserInfo([](tagGlobalUserInfo& info) {
      info.UserData.dwUserID = kUserID;
      info.UserData.lUserScore = 100000;
      info.UserData.lUserInsure = 5000;
      std::memcpy(info.UserData.szAccounts, u"player", sizeof(u"player"));
      std::memcpy(info.UserData.szPassword, u"0123456789ABCDEF0123456789ABCDEF", 66);
    });
    user->SetLogonServer("127.0.0.1", sim.port());
  }

  CMissionPlaza& plaza() { return *CMissionPlaza::m_pMissionPlaza; }

  // The reconnect timer fires: the root connects the stored server, which logs it on.
  void Logon(size_t logons = 1) {
    ASSERT_TRUE(lobby->OnTimer(CGameLobby::kReconnectTimer, 0));
    ASSERT_TRUE(record.waitUntil(
        [&] { return sim.sessionCount() == logons && plaza().GetMissionStatus() == PLAZA_STATUS_LOGON; }));
  }
  // Waits until the plaza's worker has read everything the server sent so far: the echo
  // of a keep-alive probe sent behind it proves it got past.
  void Drained() {
    ASSERT_TRUE(sim.sendKeepAlive({7, 7}));
    ASSERT_TRUE(sim.expectKeepAliveEcho({7, 7}, kWait));
  }

  // Waits until the plaza's worker has posted n more notifications than when asked.
  // (The stand-in answers a request on its own thread, so a probe sent from here could
  // overtake the answer.)
  bool Posted(size_t n) {
    return record.waitUntil([n] { return CUINotificationCenter::getInstance()->pendingCount() >= n; });
  }

  zg::sim::SimServer sim{zg::sim::Role::kPlaza};
  zg::sim::PlazaScript script = zg::sim::DefaultPlazaScript();
  std::shared_ptr<zg::sim::PlazaBank> bank = std::make_shared<zg::sim::PlazaBank>();
};

TEST_F(LobbyPlazaTest, BankSaveReachesTheLobbyAsType4WithFlagAndText) {
  Logon();
  tagGlobalUserData atDelivery{};
  observer->then = [&](const Item&) { atDelivery = CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData(); };

  ASSERT_TRUE(plaza().UserSaveScore(300));
  ASSERT_TRUE(Posted(1));
  std::vector<Item> items = TakeItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], (Item{notice::kLobbyMission, 4, 1, Block("saved")}));
  // The lobby refreshes from the user block: it holds the new amounts by then.
  EXPECT_EQ(atDelivery.lUserScore, 100000 - 300);
  EXPECT_EQ(atDelivery.lUserInsure, 5000 + 300);

  ASSERT_TRUE(plaza().UserSaveScore(1000000));
  ASSERT_TRUE(Posted(1));
  items = TakeItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], (Item{notice::kLobbyMission, 4, 0, Block("not enough coins")}));
}

TEST_F(LobbyPlazaTest, ALostConnectionIsHealedByTheReconnectTimer) {
  Logon();
  EXPECT_TRUE(record.timers().empty());
  sim.closeClient();
  ASSERT_TRUE(record.waitUntil([&] { return !record.timers().empty(); }));
  EXPECT_EQ(record.timers(), (std::vector<Timer>{{13, 5000, 1, 0}}));
  ASSERT_EQ(plaza().GetMissionStatus(), PLAZA_STATUS_SHUT);

  // When it fires, the same server takes a second log-on by user id.
  Logon(2);
  EXPECT_EQ(sim.sessionCount(), 2u);
  ASSERT_TRUE(plaza().QueryInsureInfo());
  ASSERT_TRUE(sim.expect(3, 404, kWait));
}

TEST_F(LobbyPlazaTest, ADuplicateMailIsRefusedAndTheConnectionStays) {
  Logon();
  zg::sim::Bytes mails;
  for (int index : {0, 0, 1}) {
    const zg::sim::Bytes mail = zg::sim::BuildMail(index);
    mails.insert(mails.end(), mail.begin(), mail.end());
  }
  ASSERT_TRUE(sim.send(3, 510, mails));
  Drained();
  std::vector<Item> items = TakeItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].type, 41) << "the new-mail notice still follows the list";
  ASSERT_EQ(lobby->GetLists().mails().size(), 2u);
  EXPECT_EQ(DWORD{lobby->GetLists().mails()[0].dwMailID}, 1u);
  EXPECT_EQ(DWORD{lobby->GetLists().mails()[1].dwMailID}, 2u);

  // The connection is still up: a request gets its answer.
  EXPECT_EQ(plaza().GetMissionStatus(), PLAZA_STATUS_LOGON);
  EXPECT_TRUE(record.timers().empty());
  ASSERT_TRUE(plaza().QueryInsureInfo());
  ASSERT_TRUE(Posted(1));
  items = TakeItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].type, 0);
  EXPECT_EQ(items[0].value, 1);
}

TEST_F(LobbyPlazaTest, TrumpetsAndSystemMessagesFromTheServer) {
  Logon();
  std::vector<std::string> marquee;
  director().events().addCustom(CGameLobby::kMarqueeEvent, [&](engine::CustomEvent& event) {
    marquee.push_back(*static_cast<const std::string*>(event.userData));
  });
  ASSERT_TRUE(sim.send(7, 100, zg::sim::BuildTrumpet(0, u"Ann", u"hi")));
  ASSERT_TRUE(sim.send(6, 100, zg::sim::BuildSystemMessage(0, 2, u"Server restarts at noon")));
  Drained();
  const std::vector<Item> items = TakeItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], (Item{notice::kLobbyMission, 14, 0, lobbytest::Text("[Ann] 超级大喇叭说:hi")}));
  EXPECT_EQ(marquee, (std::vector<std::string>{"Server restarts at noon"}));
}

}  // namespace
