// The lobby root's life: what construction binds and destruction lets go, the language
// texts of its edition, the reconnect timer after a plaza failure (and none while the
// root is going), the connect it makes when the timer fires, the log-on sink's hand-over,
// and the game folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "kernel/GamePlaza.h"
#include "net/TimerEngine.h"
#include "platform/engine/services/FileUtils.h"
#include "tests/app/GameLobbyFixture.h"
#include "tests/support/ManualTickSource.h"
#include "tools/platform-sim/PlazaRole.h"

namespace {

using namespace std::chrono_literals;
using Timer = lobbytest::RecordingLobbyLinks::Timer;

// Field order is id, elapse in ms, repeat count, parameter: timer 13 fires a single time after
// 5000 ms with parameter 0. The tests compare whole records, so a change to any of the four fails
// them.
const Timer kReconnect{13, 5000, 1, 0};

// Builds a property list with a single key. Both strings go in unescaped, so a test text must not
// contain characters such as & or <.
std::string Plist(const std::string& key, const std::string& value) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>" + key +
         "</key>\n\t<string>" + value + "</string>\n</dict>\n</plist>\n";
}

// Keeps the permission bits and masks off the file type. A path that cannot be read gives 0, which
// can never equal the 0755 the folder tests expect, so a missing folder fails them too.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// A port on loopback nobody listens on.
WORD ClosedPort() {
  // The server lives just long enough to be given a port. The return value is read before the
  // destructor runs, so the caller gets a number whose listener has already gone.
  zg::sim::SimServer gone{zg::sim::Role::kPlaza};
  return gone.port();
}

class LobbyLifeTest : public lobbytest::GameLobbyTest {
 protected:
  // The address goes into the global user info, not into the root. A test can therefore store it
  // after MakeLobby, and the root finds it when its timer fires.
  void StoreServer(const char* host, WORD port) { CGlobalUserInfo::m_pGlobalUserInfo->SetLogonServer(host, port); }
};

TEST_F(LobbyLifeTest, ConstructionBindsThePlazaAndDestructionLetsItGo) {
  CGameLobby& lobby = MakeLobby();
  EXPECT_EQ(CGameLobby::m_pGameLobby, &lobby);
  ASSERT_NE(lobby.GetGamePlaza(), nullptr);
  ASSERT_NE(CMissionPlaza::m_pMissionPlaza, nullptr);
  ASSERT_NE(CMissionLogon::m_pMissionLogon, nullptr);
  ASSERT_NE(CGamePlaza::m_pITimerEngine, nullptr) << "the plaza's timers run";
  EXPECT_NE(CustomFaceManage::m_pCustomFaceManage, nullptr) << "the head-icon store is made";
  EXPECT_EQ(record.roomsMade(), 0);

  EXPECT_EQ(lobby.QueryInterface(IID_IGamePlazaSink, VER_KERNEL_INTERFACE), static_cast<IGamePlazaSink*>(&lobby));
  EXPECT_NE(lobby.QueryInterface(IID_IUnknownEx, VER_KERNEL_INTERFACE), nullptr);
  EXPECT_EQ(lobby.QueryInterface(IID_IGamePlazaSink, 0x07010200), nullptr) << "a newer interface than ours";
  EXPECT_EQ(lobby.QueryInterface(IID_IGamePlaza, VER_KERNEL_INTERFACE), nullptr);

  // The first call finds no room and makes one, and the recorder then reports that a room exists.
  // The second call still answers true but must not make another, so the count stays at 1.
  EXPECT_TRUE(lobby.CreateRoomData());
  EXPECT_TRUE(lobby.CreateRoomData());
  EXPECT_EQ(record.roomsMade(), 1) << "made only while there is none";
  EXPECT_EQ(lobby.StartUpApk(42), 42u);

  // The local reference hides the fixture's member of the same name, hence this->. From here on
  // the reference dangles, so the checks below go through statics and the recorder.
  this->lobby.reset();
  EXPECT_EQ(CGameLobby::m_pGameLobby, nullptr);
  EXPECT_EQ(CMissionPlaza::m_pMissionPlaza, nullptr);
  // The pointer must be null again, because the recorder installs a new timer engine for the next
  // root only when it finds none.
  EXPECT_EQ(CGamePlaza::m_pITimerEngine, nullptr);
  EXPECT_EQ(record.roomsReleased(), 1);
}

TEST_F(LobbyLifeTest, TextsOfTheEditionsLanguageFiles) {
  // mkdir makes one level at a time, so each parent is listed before its children.
  for (const char* dir : {"pack", "pack/LanguageManager", "pack/LanguageManager/tw", "pack/LanguageManager/English"})
    ::mkdir((folder / dir).c_str(), 0755);
  engine::FileUtils::instance()->setAssetRoot(folder / "pack/");
  ASSERT_TRUE(folder.write("pack/LanguageManager/tw/string.xml", Plist("LogoutPrompt", "登出?")));
  ASSERT_TRUE(folder.write("pack/LanguageManager/tw/slotgame_string.xml", Plist("slot_1", "Lucky %d")));
  ASSERT_TRUE(folder.write("pack/LanguageManager/English/string.xml", Plist("LogoutPrompt", "Log out?")));
  ASSERT_TRUE(folder.write("pack/robotid_string.xml", Plist("robot", "R2")));

  {
    CGameLobby& lobby = MakeLobby();
    EXPECT_STREQ(lobby.readLanguageString("LogoutPrompt")->c_str(), "登出?");
    // Keys match by exact case. A key that is not found gives an empty string object rather than
    // null, so callers may dereference the result.
    EXPECT_STREQ(lobby.readLanguageString("logoutprompt")->c_str(), "");
    EXPECT_STREQ(lobby.readLanguageString("missing")->c_str(), "");
    EXPECT_STREQ(lobby.readSotGameListLanguageString("slot_1")->c_str(), "Lucky %d");
    EXPECT_STREQ(lobby.robotIDLanguageString("robot")->c_str(), "R2");
  }
  // MakeLobby destroys the previous root before it makes this one. The block above ends first, so
  // its reference cannot be used afterwards.
  CGameLobby& english = MakeLobby([](zg::AppContext& c) { c.edition = [] { return 4; }; });
  EXPECT_STREQ(english.readLanguageString("LogoutPrompt")->c_str(), "Log out?");
  EXPECT_STREQ(english.robotIDLanguageString("robot")->c_str(), "") << "edition 4 reads its own robot file";
}

TEST_F(LobbyLifeTest, TheUpdaterFollowsTheRootsEdition) {
  const struct {
    int edition;
    const char* folder;
  } cases[] = {{1, "/tw/"}, {3, "/vietnam/"}, {4, "/EN/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    const int edition = c.edition;
    // The lambda's parameter hides the loop's c, so the edition is copied out first. The inner
    // lambda holds it by value because the app context keeps that function beyond this statement.
    CGameLobby& lobby = MakeLobby([edition](zg::AppContext& c) { c.edition = [edition] { return edition; }; });
    const std::string base = lobby.GetGameDownload().GetCdnBase();
    // Stops the test before the subtraction below could wrap: with a base shorter than the suffix,
    // substr would get a huge offset and throw.
    ASSERT_GE(base.size(), std::strlen(c.folder));
    EXPECT_EQ(base.substr(base.size() - std::strlen(c.folder)), c.folder);
  }
}

TEST_F(LobbyLifeTest, PlazaFailuresArmTheReconnectTimerOnce) {
  CGameLobby& lobby = MakeLobby();
  EXPECT_TRUE(lobby.OnEventGamePlazaLink(0));
  EXPECT_TRUE(record.timers().empty()) << "a link that holds needs no retry";

  const struct {
    const char* label;
    std::function<bool()> event;
  } cases[] = {
      {"link refused", [&] { return lobby.OnEventGamePlazaLink(111); }},
      {"closed by us", [&] { return lobby.OnEventGamePlazaShut(SHUT_REASON_NORMAL); }},
      {"closed by the server", [&] { return lobby.OnEventGamePlazaShut(SHUT_REASON_REMOTE); }},
      {"bad packet", [&] { return lobby.OnEventGamePlazaShut(SHUT_REASON_EXCEPTION); }},
  };
  // Counts the timers expected so far. It goes up by one per case, so the third event must leave
  // exactly three records; an event that arms none or two breaks the match.
  size_t armed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(c.event());
    const std::vector<Timer> timers = record.timers();
    ASSERT_EQ(timers.size(), ++armed);
    EXPECT_EQ(timers.back(), kReconnect);
  }
}

TEST_F(LobbyLifeTest, NoReconnectIsArmedOnceDestructionHasBegun) {
  CGameLobby& lobby = MakeLobby();
  record.room = true;
  // The room sink goes first; the plaza still reports while the root is going.
  bool called = false;
  // The hook uses the local reference on purpose: unique_ptr::reset clears the member before it
  // deletes the root, so this->lobby is already null in here. The handlers must still answer true
  // while arming no timer.
  record.duringRelease = [&] {
    called = true;
    EXPECT_TRUE(lobby.IsShuttingDown());
    EXPECT_TRUE(lobby.OnEventGamePlazaLink(111));
    EXPECT_TRUE(lobby.OnEventGamePlazaShut(SHUT_REASON_REMOTE));
    EXPECT_TRUE(lobby.OnTimer(CGameLobby::kReconnectTimer, 0));
  };
  this->lobby.reset();
  // Without this check the test would pass even if the hook had never run.
  EXPECT_TRUE(called);
  EXPECT_TRUE(record.timers().empty());
}

TEST_F(LobbyLifeTest, TheTimerConnectsTheStoredServerAndOnlyIt) {
  zg::sim::SimServer plaza{zg::sim::Role::kPlaza};
  CGameLobby& lobby = MakeLobby();
  StoreServer("127.0.0.1", plaza.port());
  // 12 and 14 are the neighbours of the reconnect timer's id, 13. Both are accepted with true, yet
  // the plaza mission must stay idle.
  EXPECT_TRUE(lobby.OnTimer(12, 0));
  EXPECT_TRUE(lobby.OnTimer(14, 0));
  EXPECT_EQ(CMissionPlaza::m_pMissionPlaza->GetMissionStatus(), PLAZA_STATUS_IDLE)
      << "other plaza timers connect nothing";

  EXPECT_TRUE(lobby.OnTimer(CGameLobby::kReconnectTimer, 0));
  ASSERT_TRUE(plaza.waitForClient(10s));
  EXPECT_TRUE(plaza.expect(100, 4, 10s)) << "the plaza logs on by user id";
  EXPECT_TRUE(record.timers().empty());
}

TEST_F(LobbyLifeTest, EachFailedAttemptArmsTheNextOne) {
  CGameLobby& lobby = MakeLobby();
  StoreServer("127.0.0.1", ClosedPort());
  for (size_t attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_TRUE(lobby.OnTimer(CGameLobby::kReconnectTimer, 0));
    // The failure may be reported after OnTimer has returned, so the test waits for the record. No
    // ticks are released here, so the armed timer does not fire by itself and the loop plays each
    // expiry.
    ASSERT_TRUE(record.waitUntil([&] { return record.timers().size() == attempt; }));
    EXPECT_EQ(record.timers().back(), kReconnect);
  }
}

TEST_F(LobbyLifeTest, DestroyingALinkedRootArmsNothing) {
  zg::sim::SimServer plaza{zg::sim::Role::kPlaza};
  CGameLobby& lobby = MakeLobby();
  StoreServer("127.0.0.1", plaza.port());
  ASSERT_TRUE(lobby.OnTimer(CGameLobby::kReconnectTimer, 0));
  // Waiting for the logon makes sure the link is up before the root goes; otherwise this could end
  // up testing the destruction of a half-made connection.
  ASSERT_TRUE(plaza.expect(100, 4, 10s));
  this->lobby.reset();
  EXPECT_TRUE(plaza.waitForClientClose(10s));
  EXPECT_TRUE(record.timers().empty());
}

// The whole road on the plaza's own timer engine, its ticks released by the test: the
// stored server is connected once 5 s of ticks have passed, not before.
TEST_F(LobbyLifeTest, ALinkFailureConnectsAgainAfterFiveSecondsOfPlazaTimerTicks) {
  CGameLobby& lobby = MakeLobby();
  std::shared_ptr<testsupport::ManualTickSource> ticks = record.ticks;

  zg::sim::SimServer plaza{zg::sim::Role::kPlaza};
  StoreServer("127.0.0.1", plaza.port());
  ASSERT_TRUE(lobby.OnEventGamePlazaLink(111));
  int released = 0;
  // The cap of 400 ticks ends the loop if no connect ever starts.
  while (CMissionPlaza::m_pMissionPlaza->GetMissionStatus() == PLAZA_STATUS_IDLE && released < 400) {
    ticks->Release(1);
    // Each tick is fully processed before the status is read again, so the count names the exact
    // tick that started the connect.
    ASSERT_TRUE(ticks->WaitProcessed());
    ++released;
  }
  // The two checks bracket the delay: the released ticks reach it and one fewer does not. If a
  // tick were 30 ms, 5000 ms would need 167 ticks, as 167 x 30 = 5010 and 166 x 30 = 4980.
  EXPECT_GE(released * CTimerEngine::kTickMilliseconds, CGameLobby::kReconnectDelay);
  EXPECT_LT((released - 1) * CTimerEngine::kTickMilliseconds, CGameLobby::kReconnectDelay);
  ASSERT_TRUE(plaza.expect(100, 4, 10s));
}

TEST_F(LobbyLifeTest, LogonHandsTheSessionToThePlazaOneTickLater) {
  CGameLobby& lobby = MakeLobby();
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) {
    info.UserData.dwUserID = 1234;
    std::memcpy(info.UserData.szAccounts, u"player", sizeof(u"player"));
    // 66 bytes are 32 UTF-16 characters of two bytes each plus the two-byte terminator.
    std::memcpy(info.UserData.szPassword, u"0123456789ABCDEF0123456789ABCDEF", 66);
  });
  EXPECT_TRUE(lobby.GetGameLogonSink()->OnGameLogonSuccess(0, ""));
  // Same id and single shot as a reconnect, but after 5 ms instead of 5000, so the hand-over runs
  // through the same timer handler. Comparing the whole list also proves that just one timer was
  // set.
  EXPECT_EQ(record.timers(), (std::vector<Timer>{{13, 5, 1, 0}}));
}

TEST_F(LobbyLifeTest, PlazaLogonOfAnAccountUserLoadsNoSocialFace) {
  CGameLobby& lobby = MakeLobby();
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) { info.UserData.dwUserID = 555; });
  EXPECT_TRUE(lobby.OnGamePlazaSuccess(0, "plaza logon userid success."));
  EXPECT_EQ(CustomFaceManage::m_pCustomFaceManage->worker().HandledCount(), 0u);
  // TakeItems runs a frame first, so a notification posted by the logon would have been delivered
  // by now.
  EXPECT_EQ(TakeItems(), std::vector<lobbytest::Item>{});
}

// ---- the game folder ----

TEST_F(LobbyLifeTest, GamePathMakesTheFolderAndItsListOnce) {
  CGameLobby& lobby = MakeLobby();
  const std::string external = record.externalFolder;
  EXPECT_EQ(lobby.getGamePath(), external + "/");
  EXPECT_EQ(ModeOf(external), 0755u);
  EXPECT_TRUE(folder.exists("zelm_gameplaza/game.list"));
  // Found once and kept.
  ::remove((external + "/game.list").c_str());
  // The second call answers from the kept path: the list removed above is not made again.
  EXPECT_EQ(lobby.getGamePath(), external + "/");
  EXPECT_FALSE(folder.exists("zelm_gameplaza/game.list"));
}

TEST_F(LobbyLifeTest, GamePathOfAnExistingFolderFixesItsMode) {
  ::mkdir(record.externalFolder.c_str(), 0700);
  // The content serves as a marker: opening the list in a mode that truncates would lose it.
  ASSERT_TRUE(folder.write("zelm_gameplaza/game.list", "kept"));
  CGameLobby& lobby = MakeLobby();
  EXPECT_EQ(lobby.getGamePath(), record.externalFolder + "/");
  EXPECT_EQ(ModeOf(record.externalFolder), 0755u);
  EXPECT_EQ(folder.read("zelm_gameplaza/game.list"), "kept") << "opened for appending only";
}

TEST_F(LobbyLifeTest, GamePathFallsBackToTheWritableFolder) {
  const std::string writable = engine::FileUtils::instance()->writablePath();
  const struct {
    const char* label;
    std::function<void()> prepare;
    std::string external;
  } cases[] = {
      {"folder cannot be made", [] {}, folder / "no/such/parent"},
      {"list cannot be opened",
       [&] {
         ::mkdir((folder / "listless").c_str(), 0755);
         ::mkdir((folder / "listless/game.list").c_str(), 0755);
       },
       folder / "listless"},
  };
  // The folder is prepared and its path set before MakeLobby, which copies the path into the app
  // context. Each case needs a new root, since a root keeps the path it found. The first case
  // fails because the parents are missing, the second because game.list is a directory.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    c.prepare();
    record.externalFolder = c.external;
    CGameLobby& lobby = MakeLobby();
    // The writable path comes back as it is, whereas the external folder gets a slash appended.
    EXPECT_EQ(lobby.getGamePath(), writable);
  }
}

}  // namespace
