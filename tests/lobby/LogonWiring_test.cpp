// What the log-on hands on, through the product path over loopback: the own social head
// icon fetched on plaza log-on and announced to the shown lobby, the charge total the
// log-on scene clears, and the updater's addresses from the edition, its test-server
// switch and the host's content server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/AppLinks.h"
#include "app/GameLobby.h"
#include "app/GameRoom.h"
#include "app/Notices.h"
#include "app/UINotificationBuffer.h"
#include "app/UINotificationCenter.h"
#include "config/ClientSettings.h"
#include "lobby/LobbyScene.h"
#include "lobby/LogonScene.h"
#include "tests/lobby/LogonServersFixture.h"
#include "tools/platform-sim/ContentServer.h"
#include "ui/OrvexUtility.h"

namespace {

using namespace std::chrono_literals;
using platform::jni::JavaValue;

constexpr char kSocialId[] = "4242";
const std::string kPicture = std::string(kSocialId) + "/picture?width=260&height=260";

// The types of the notices of one name, as the UI queue delivers them.
class NoticeTypes {
 public:
  explicit NoticeTypes(const char* name) {
    CUINotificationCenter::getInstance()->addObserver(
        this,
        [this](engine::Object* object) {
          CUINotificationHold hold(object);
          if (CUINotificationBuffer* buffer = hold.buffer()) types.push_back(buffer->type);
        },
        name);
  }
  ~NoticeTypes() {
    if (CUINotificationCenter* centre = CUINotificationCenter::getInstance()) centre->removeAllObservers(this);
  }
  std::vector<int> types;
};

class LogonWiringTest : public lobbytest::LogonServersFixture {};

TEST_F(LogonWiringTest, ASocialLogOnFetchesTheOwnHeadIconOnPlazaLogOnAndTellsTheShownLobby) {
  zg::sim::ContentServer pictures;
  ASSERT_TRUE(pictures.start());
  pictures.put(kPicture, "jpeg of 10001");
  // The picture waits until the lobby stands: it is announced only while a lobby is shown.
  pictures.hold("height=260");
  endpoints().pictureBase = pictures.url("");
  java.host().answer(zg::settings::kJavaActivityClass, "getFBID", JavaValue::string(kSocialId));
  useLogonServer();
  startLobby();
  // The stored user logged on through the social network last time.
  LogonScene::m_LoginType = 1;
  sink()->StoreLogonUser(10001, "player", "0123456789ABCDEF0123456789ABCDEF");
  LogonScene::m_LoginType = 0;
  NoticeTypes lobbyMission(notice::kLobbyMission);
  NoticeTypes gameSink(notice::kGameSinkUpdate);

  runScene(LogonScene::createScene(false, false));
  ASSERT_TRUE(until([&] { return lobbyRunning(); })) << testsupport::dumpScreen();
  ASSERT_TRUE(sim.logon().expect(100, 3, 1s).has_value()) << "the social log-on registers";
  const LogonIdentity me = appLinks().loggedOnIdentity();
  EXPECT_EQ(me.cbLogonType, 1);
  EXPECT_EQ(me.szSocialID, u"4242");
  EXPECT_TRUE(appLinks().LobbyShown());
  ASSERT_TRUE(pictures.waitHeld(1, 20s)) << "the plaza log-on asks for the own picture";

  pictures.release();
  const auto faceReady = [&] { return std::count(lobbyMission.types.begin(), lobbyMission.types.end(), 13); };
  ASSERT_TRUE(until([&] { return faceReady() > 0; }));
  EXPECT_EQ(faceReady(), 1);
  EXPECT_TRUE(gameSink.types.empty()) << "the own picture is no table's business";
  EXPECT_EQ(pictures.hits(kPicture), 1);
  EXPECT_TRUE(data.exists("fbheadIcon/10001.jpg"));
  EXPECT_EQ(data.read("fbheadIcon/10001.jpg"), "jpeg of 10001");
}

TEST_F(LogonWiringTest, AnAccountLogOnFetchesNoHeadIcon) {
  zg::sim::ContentServer pictures;
  ASSERT_TRUE(pictures.start());
  endpoints().pictureBase = pictures.url("");
  useLogonServer();
  startLobby();
  sink()->StoreLogonUser(10001, "player", "0123456789ABCDEF0123456789ABCDEF");
  runScene(LogonScene::createScene(false, false));
  ASSERT_TRUE(until([&] { return lobbyRunning(); })) << testsupport::dumpScreen();
  ASSERT_TRUE(sim.plaza().expect(100, 4, 10s).has_value()) << "the plaza log-on";
  EXPECT_EQ(appLinks().loggedOnIdentity().cbLogonType, 0);
  EXPECT_EQ(CustomFaceManage::m_pCustomFaceManage->worker().HandledCount(), 0u);
  EXPECT_TRUE(pictures.http().requests().empty());
}

TEST_F(LogonWiringTest, TheLogOnScenesResetOfTheChargeTotalReachesTheAmountsTheLobbyReads) {
  startLobby();
  appLinks().setVipAmounts(5000, 12);
  runScene(LogonScene::createScene(true, false));
  ASSERT_TRUE(until([&] { return appLinks().chargeTotal() == 0; }));
  EXPECT_EQ(appLinks().limitMoney(), 12) << "only the charge total starts again";
}

TEST_F(LogonWiringTest, TheUpdaterFollowsTheUtilitysEditionAndTestServerSwitch) {
  OrvexUtility* utility = OrvexUtility::getInstance();
  const int edition = utility->type;
  const bool testServer = utility->m_bTestServer;
  endpoints().contentBase.clear();
  startLobby();
  const struct {
    int type;
    bool test;
    const char* base;
  } cases[] = {
      {1, false, "https://cdn.zelmgame.net/orvexgame-cdn/tw/"},
      {3, false, "https://cdn.zelmgame.net/orvexgame-cdn/vietnam/"},
      {1, true, "http://127.0.0.1:8080/orvexgame/TW/"},
      {4, true, "http://127.0.0.1:8080/orvexgame/EN/"},
  };
  for (const auto& c : cases) {
    utility->type = c.type;
    utility->m_bTestServer = c.test;
    EXPECT_EQ(LobbyUpdater()->GetCdnBase(), c.base) << c.type << " " << c.test;
  }
  utility->type = edition;
  utility->m_bTestServer = testServer;
}

// The host's content server is asked in the edition's folder, not a fixed one.
TEST_F(LogonWiringTest, TheHostsContentServerIsAskedInTheEditionsFolder) {
  OrvexUtility* utility = OrvexUtility::getInstance();
  const int edition = utility->type;
  startLobby();
  for (const auto& [type, folder] : {std::pair<int, std::string>{3, "vietnam"}, {4, "EN"}, {1, "tw"}}) {
    utility->type = type;
    const size_t before = content.requests().size();
    LobbyUpdater()->StartDownload(0, true);
    ASSERT_TRUE(content.waitForRequests(before + 1)) << folder;
    EXPECT_EQ(content.requests().back().target, "/orvexgame-cdn/" + folder + "/tw_resource.xml");
    ASSERT_TRUE(until([&] { return !LobbyUpdater()->IsBusy(); })) << folder;
  }
  utility->type = edition;
}

}  // namespace

namespace {

// The lobby root's room links: the one room sink, made once and released with the root.
TEST_F(LogonWiringTest, TheLobbyRootMakesTheOneRoomAndReleasesItWithTheRoot) {
  startLobby();
  runScene(engine::Scene::create());
  ASSERT_EQ(GameRoom::m_pGameRoom, nullptr);
  ASSERT_TRUE(CGameLobby::m_pGameLobby->CreateRoomData());
  GameRoom* room = GameRoom::m_pGameRoom;
  ASSERT_NE(room, nullptr);
  ASSERT_NE(room->GetGameServerItem(), nullptr) << "with its room client";
  ASSERT_TRUE(CGameLobby::m_pGameLobby->CreateRoomData());
  EXPECT_EQ(GameRoom::m_pGameRoom, room) << "made only once";
  EXPECT_EQ(room->InitGameRoom(nullptr, nullptr), 0);
  EXPECT_TRUE(screenShows("The room is not ready yet")) << "the player is told in the standard message box";
  StopLobbyRoot();
  EXPECT_EQ(GameRoom::m_pGameRoom, nullptr);
}

}  // namespace
