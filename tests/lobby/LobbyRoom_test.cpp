// The lobby's way into a room: the picks of the room list, the desk and the table list,
// the bet limits, the password box's OK, the room's events and the score poll, against
// the stand-in room server on loopback.
#include <gtest/gtest.h>

#include <string>

#include "app/GameCatalog.h"
#include "app/GameRoom.h"
#include "app/Notices.h"
#include "app/lib/GameCatalogRows.h"
#include "config/ClientSettings.h"
#include "games/common/GameScene.h"
#include "games/common/StandInGameSink.h"
#include "kernel/GameListData.h"
#include "kernel/RoomMessages.h"
#include "net/XZelm.h"
#include "lobby/RoomLimits.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/RoomFixture.h"
#include "tools/platform-sim/RoomRole.h"
#include "ui/OnLineAwardLayer.h"
#include "ui/PasswordBox.h"

namespace {

using engine::ui::TouchEvent;
using notice::GameRoom;
using namespace std::chrono_literals;

// Both ids fit in 16 bits because a pick carries the room's id in the low word of the button's
// tag. They differ so that one test can hold an open room and a locked one side by side.
constexpr WORD kRoomID = 11;
constexpr WORD kLockedRoomID = 12;
// Two tiers for one kind: tier 0 is 200 to 9000, tier 1 is 5000 to 500000. Room picks in these
// tests expect 200 and 9000, the first entry of each array.
constexpr char kConfig[] = R"({"Game":{"Niuniu":{"GameName":["a","b"],"BetMin":[200,5000],"BetMax":[9000,500000]}}})";

// Reads a little-endian 16-bit value: the bytes 02 00 give 2. A body too short for two bytes at
// that offset gives 0xFFFF, which matches no table or chair expected here, so a truncated packet
// fails the comparison instead of reading past the end.
uint16_t U16At(const zg::sim::Bytes& body, size_t at) {
  return body.size() < at + 2 ? 0xFFFF : static_cast<uint16_t>(body[at] | body[at + 1] << 8);
}

// A button standing for a tapped widget of the given tag.
engine::ui::Button* ButtonTagged(int tag) {
  // The button joins no parent and no layout. Tests hand it straight to the lobby's callbacks as
  // the sender, so the tag must be set before the call.
  engine::ui::Button* button = engine::ui::Button::create();
  button->setTag(tag);
  return button;
}

class LobbyRoomTest : public lobbytest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    // No engines unless a test plays: without one no kernel starts, and the lobby stays.
    GameCatalog::instance().Clear();
    // The award time is a static that outlives each lobby, so it is set back before the lobby is
    // created.
    OnLineAwardLayer::award_leave_time = -1;
    lobby = show(kFreshLogon);
    ASSERT_NE(lobby, nullptr);
    // The bet limits are looked up in this text when a room is picked, so it has to be in place
    // before a test picks one.
    lobby->setJsonString(kConfig);
  }
  void TearDown() override {
    // The room closes first, while the scenes that listen to it still exist; the director, the
    // catalogue and the view maker follow, and the base fixture comes last. Both pointers are
    // checked because a test may end without either of them.
    if (::GameRoom* room = ::GameRoom::m_pGameRoom)
      if (IGameServerItem* client = room->GetGameServerItem()) client->CloseGameRoom();
    director().reset();
    GameCatalog::instance().Clear();
    // The view maker is static, so one set during a test would otherwise reach into the next.
    StandInGameSink::setViewMaker(nullptr);
    LobbyFixture::TearDown();
  }

  static constexpr WORD kFreshLogon = LobbyScene::kFreshLogon;
  static ::GameRoom* room() { return ::GameRoom::m_pGameRoom; }
  // Follows two pointers without a check, so the global room and its server item must exist when
  // it is called.
  static BYTE status() { return room()->GetGameServerItem()->GetServiceStatus(); }

  // A room of the lists, served by the stand-in room server unless a port is given.
  tagGameServer addRoom(WORD serverId, WORD kind, BYTE flags = 0, WORD port = 0) {
    tagGameServer server = testsupport::RoomServerRecord(serverId, port ? port : roomSim.port(), kind);
    server.cbServerFlags = flags;
    GameListData::m_pGameListData->InsertGameServer(&server);
    return server;
  }
  // Call it after roomScript has been changed, as the tests here do: the script says how the
  // server answers the log-on and where it seats the player.
  void startRoomServer() { zg::sim::InstallRoomRole(roomSim, roomScript); }
  // A room of the kind entered with its limits, where the server has the player at that
  // seat already; returns once the room serves.
  void enterSeated(WORD kind, uint16_t table, uint16_t chair, uint8_t userStatus) {
    // Entry 1 of the script's users is the player. His seat is written before the server starts,
    // so that the room reports him as seated from the first answer.
    roomScript.users[1].table = table;
    roomScript.users[1].chair = chair;
    roomScript.users[1].status = userStatus;
    startRoomServer();
    // A failed ASSERT leaves just this helper, not the test that called it. Callers therefore wrap
    // the call in ASSERT_NO_FATAL_FAILURE to stop there as well.
    ASSERT_TRUE(lobby->EnterRoom(addRoom(kRoomID, kind)));
    ASSERT_TRUE(serving());
    clock.frame();
  }
  bool serving() {
    // The room's state changes as its answers are handled, so the status is polled instead of read
    // once; the result is false when the wait runs out.
    return until([] { return status() == ServiceStatus_ServiceIng; });
  }
  // A room notice as the room sink posts it, handed out by the next frame.
  void post(GameRoom type, long long value = 0, const std::string& text = std::string()) {
    // The size counts the terminating zero: "%d%n maintenance" has 16 characters and is posted
    // with 17 bytes. An empty text goes out as a null pointer with size 0.
    notice::post(notice::kGameRoom, type, value, text.empty() ? nullptr : text.c_str(),
                 text.empty() ? 0u : static_cast<unsigned>(text.size() + 1));
    clock.frame();
  }
  // What the client sent, while frames run (the lobby acts on the room's answers).
  std::optional<zg::sim::Packet> await(uint16_t main, uint16_t sub) {
    std::optional<zg::sim::Packet> got;
    // Each round listens for just 5 ms and then lets frames run again. One long wait would hold up
    // the lobby, and a request it sends in reply to the room, such as the one for a seat, would
    // never leave. The result of until is dropped because got already tells whether the packet
    // came.
    until([&] {
      got = roomSim.expect(main, sub, 5ms);
      return got.has_value();
    });
    return got;
  }
  // The room's log-on (1/2) as the server read it.
  std::optional<XZelm::xmessage> logonMessage() {
    // Empty in two cases: no log-on arrived in time, or its body did not decode. The packet is
    // taken from the server's record, so a later expect for 1/2 sees a second log-on and not this
    // one.
    auto logon = await(1, 2);
    if (!logon) return std::nullopt;
    XZelm::xmessage message;
    if (!message.decode(logon->body.data(), static_cast<uint32_t>(logon->body.size()))) return std::nullopt;
    return message;
  }
  static engine::ui::Widget* alertButton(int tag) {
    // Null both when no alert is open and when the open one lacks that button, so a test that
    // checks for a missing button should also know that the box is there.
    return PopupLayer::popLayer ? engine::ui::findWidgetByTag(PopupLayer::popLayer, tag) : nullptr;
  }
  // The password box the lobby opened as its sub-view (view 9).
  PasswordBox* openPasswordBox() {
    // The cast doubles as the check that the lobby's present sub-view is the password box. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    auto* box = dynamic_cast<PasswordBox*>(lobby->getGameWidget());
    EXPECT_NE(box, nullptr);
    clock.advance(0.4);
    return box;
  }

  // Not owned: the scene belongs to the director. A test that replaces the scene must set this
  // anew or clear it.
  LobbyScene* lobby = nullptr;
  zg::sim::SimServer roomSim{zg::sim::Role::kRoom};
  zg::sim::RoomScript roomScript = zg::sim::DefaultRoomScript();
};

// The fallback depends on the kind: 208 and 122 give 0 and 10000, 709 gives 100 and -1, 402 gives
// 3000 and -1, while 312 and 111 give 0 and -1. Broken text, a missing entry, empty arrays and
// values of the wrong type all lead to the kind's defaults and not to an error.
TEST(RoomLimits, TheKindsFirstTierElseItsDefaults) {
  struct Case {
    const char* what;
    WORD kind;
    std::string config;
    SCORE min, max;
  };
  const Case cases[] = {
      {"tier 0 of the kind's name", 208, kConfig, 200, 9000},
      {"fish from its own entry", 709, R"({"Game":{"Fish":{"BetMin":[200,1000],"BetMax":[5000,20000]}}})", 200, 5000},
      {"no configuration", 402, "", 3000, -1},
      {"not JSON", 208, "{Game", 0, 10000},
      {"no Game member", 709, R"({"Other":1})", 100, -1},
      {"no entry for the kind", 312, kConfig, 0, -1},
      {"empty arrays", 208, R"({"Game":{"Niuniu":{"BetMin":[],"BetMax":[]}}})", 0, 10000},
      {"not integers", 122, R"({"Game":{"Baccarat":{"BetMin":["1"],"BetMax":[2.5]}}})", 0, 10000},
      {"a kind without a name", 111, kConfig, 0, -1},
  };
  for (const Case& c : cases) {
    const BetLimits limits = KindTierLimits(c.kind, c.config);
    EXPECT_EQ(limits.min, c.min) << c.what;
    EXPECT_EQ(limits.max, c.max) << c.what;
  }
  // The third argument is the tier's index, counted from 0, so 1 reads the second entry of each
  // array; the rows above leave it out and get tier 0.
  EXPECT_EQ(KindTierLimits(208, kConfig, 1).max, 500000) << "a later tier";
}

TEST_F(LobbyRoomTest, ARoomFromTheListIsEnteredWithItsKindsLimitsThePlayerSitsAndTheTableOpensAndCloses) {
  // Undoes the clearing in SetUp: this test goes on to the table, and no kernel starts without an
  // engine in the catalogue.
  FillGameCatalog(GameCatalog::instance());
  startRoomServer();
  addRoom(kRoomID, 208);
  // 77 and 88 match neither the configuration nor the defaults of kind 208, so limits that were
  // not overwritten by the pick would show.
  room()->setMinBetValue(77);  // what the previous room left
  room()->setMaxBetValue(88);
  // The tag is 5 * 65536 + 11 = 327691. The pick has to find room 11, so the 5 in the high word
  // must not become part of the id.
  engine::ui::Button* pick = ButtonTagged(5 << 16 | kRoomID);
  lobby->RoomListCallback(pick, TouchEvent::Began);
  EXPECT_FALSE(roomSim.expect(1, 2, 200ms)) << "only a released touch picks";
  lobby->RoomListCallback(pick, TouchEvent::Ended);
  EXPECT_TRUE(lobby->isLoading()) << "the waiting animation while the room answers";
  EXPECT_EQ(room()->getMinBetValue(), 200);
  EXPECT_EQ(room()->getMaxBetValue(), 9000);
  ASSERT_NE(lobby->chosenRoom(), nullptr);
  EXPECT_EQ(lobby->chosenRoom()->wServerID, kRoomID);
  auto logon = logonMessage();
  ASSERT_TRUE(logon);
  EXPECT_EQ(logon->get("rp"), nullptr) << "no room password";

  // Logged on and not seated: the first free chair (table 0, chair 0; chair 1 is taken).
  auto sit = await(3, 3);
  ASSERT_TRUE(sit) << "the lobby seats the player";
  // The body starts with the table in bytes 0 and 1 and the chair in bytes 2 and 3.
  EXPECT_EQ(U16At(sit->body, 0), 0);
  EXPECT_EQ(U16At(sit->body, 2), 0);

  // The kernel is ready: the lobby gives way to the game scene after the flip.
  ASSERT_TRUE(until([] { return LobbyScene::m_pLobbyScene.load() == nullptr; }));
  EXPECT_EQ(OnLineAwardLayer::m_pMenuLayer, nullptr) << "the lobby's chest went";
  // The static pointer is cleared before the object goes. The flip is still running, so the
  // outgoing lobby can be read here.
  EXPECT_FALSE(lobby->listening());
  EXPECT_TRUE(engine::Director::instance().inTransition()) << "a half-second flip";
  clock.advance(0.6);
  EXPECT_FALSE(engine::Director::instance().inTransition());
  ASSERT_NE(CGameScene::m_pGameScene, nullptr);
  // The game scene is a child of the scene the director runs, hence the comparison with its
  // parent.
  EXPECT_EQ(engine::Director::instance().runningScene(), CGameScene::m_pGameScene->parent());
  // The flip is over and the old lobby has been replaced, so the fixture's pointer must not be
  // used from here on.
  lobby = nullptr;

  // Leaving the table returns to a lobby.
  testsupport::pressBack();
  clock.frame();
  // Runs past the half-second flip back, so that the new lobby is the running scene and not just
  // the incoming one.
  clock.advance(0.6);
  EXPECT_NE(LobbyScene::m_pLobbyScene.load(), nullptr);
  EXPECT_TRUE(lobbyRunning());
}

TEST_F(LobbyRoomTest, APlayerTheRoomAlreadySeatsIsNotSeatedAgainAndASeatButtonSitsAtItsTableAndChair) {
  roomScript.users[1].table = 4;
  roomScript.users[1].chair = 1;
  roomScript.users[1].status = 2;
  startRoomServer();
  const tagGameServer server = addRoom(kRoomID, 208);
  // Limits given by the caller bypass the configuration: 1 and 2 stay, although kConfig holds 200
  // and 9000 for this kind.
  ASSERT_TRUE(lobby->EnterRoom(server, 1, 2));
  EXPECT_EQ(room()->getMinBetValue(), 1) << "the caller's limits";
  EXPECT_EQ(room()->getMaxBetValue(), 2);
  ASSERT_TRUE(serving());
  // Gives the lobby a frame to act on the finished log-on. Without it the silence checked next
  // would prove little.
  clock.frame();
  EXPECT_FALSE(roomSim.expect(3, 3, 300ms)) << "seated already: nothing is sent";

  // The tag packs 3 in the high word and 2 in the low one, yet the request names table 2 and chair
  // 2, so the tag's numbers are not both sent as they stand.
  engine::ui::Button* seat = ButtonTagged(3 << 16 | 2);
  lobby->TableListCallback(seat, TouchEvent::Ended);
  auto sit = roomSim.expect(3, 3, 10s);
  ASSERT_TRUE(sit);
  EXPECT_EQ(U16At(sit->body, 0), 2);
  EXPECT_EQ(U16At(sit->body, 2), 2);
}

TEST_F(LobbyRoomTest, APasswordRoomOpensTheBoxAndOkEntersWithThePasswordAndTheLimits) {
  zg::sim::InstallRoomRole(roomSim, roomScript);
  addRoom(kLockedRoomID, 208, SERVER_FLAG_PASSWORD);
  // The stack is compared with its size before the pick, so the test does not depend on which
  // views the lobby opened at its start.
  const size_t views = lobby->viewStack().size();
  lobby->RoomListCallback(ButtonTagged(kLockedRoomID), TouchEvent::Ended);
  EXPECT_EQ(lobby->viewStack().size(), views + 1);
  EXPECT_EQ(lobby->currentView(), LobbyScene::kViewRoomPassword);
  EXPECT_FALSE(lobby->isLoading());
  EXPECT_FALSE(roomSim.expect(1, 2, 200ms)) << "not before the password";

  PasswordBox* box = openPasswordBox();
  engine::Node* input = box->input();
  ASSERT_NE(input, nullptr);
  // "1" is too short: an alert, the box stays, nothing is sent.
  ASSERT_TRUE(engine::screen::type(input, "1", true));
  ASSERT_TRUE(testsupport::tap(engine::ui::findWidget(box, "btn_ok")));
  EXPECT_EQ(alertText(), "The room password must be at least 2 characters.");
  EXPECT_EQ(lobby->getGameWidget(), box);
  EXPECT_FALSE(roomSim.expect(1, 2, 200ms));
  closeAlert();

  // The second entry replaces the refused "1": the password is "abcd" and not "1abcd".
  ASSERT_TRUE(engine::screen::type(input, "abcd", false));
  EXPECT_EQ(box->password(), "abcd") << "a new entry starts empty";
  EXPECT_EQ(box->input()->shownText(), "****") << "masked";
  EXPECT_TRUE(engine::screen::picture(picturePath("i24b-password-box.png")));
  ASSERT_TRUE(testsupport::tap(engine::ui::findWidget(box, "btn_ok")));
  auto logon = logonMessage();
  ASSERT_TRUE(logon);
  // The empty default makes a missing password a failed comparison instead of a null pointer.
  EXPECT_STREQ(logon->get_charptr("rp", ""), "abcd");
  // The limits chosen for the kind have to survive the detour through the box, since the room is
  // entered from its OK and not from the pick.
  EXPECT_EQ(room()->getMinBetValue(), 200);
  EXPECT_EQ(room()->getMaxBetValue(), 9000);
}

TEST_F(LobbyRoomTest, TheDeskPicksOnlyWhileNoRoomIsUnderWay) {
  startRoomServer();
  addRoom(kRoomID, 208);
  addRoom(kLockedRoomID, 208, SERVER_FLAG_PASSWORD);
  lobby->GameListDeskTopCallback(999);
  EXPECT_EQ(lobby->chosenRoom(), nullptr) << "an id the lists do not hold changes nothing";
  // Opening the password box does not count as a room under way, so the desk's next pick, of the
  // open room, still goes through.
  lobby->GameListDeskTopCallback(kLockedRoomID);
  EXPECT_EQ(lobby->currentView(), LobbyScene::kViewRoomPassword);
  lobby->GameListDeskTopCallback(kRoomID);
  EXPECT_FALSE(lobby->isLoading()) << "the desk shows its own waiting state";
  ASSERT_TRUE(logonMessage());
  ASSERT_TRUE(serving());
  lobby->GameListDeskTopCallback(kRoomID);
  // logonMessage has already taken the first log-on, so a packet seen here could only come from
  // the second pick.
  EXPECT_FALSE(roomSim.expect(1, 2, 200ms)) << "a room is served: the desk's pick is ignored";
}

TEST_F(LobbyRoomTest, ARefusedEntryTakesTheWaitingAnimationAway) {
  // Set by hand so that there is an animation to take away. The refusal comes back from EnterRoom
  // itself, which is why no server runs.
  lobby->ShowWaitAction(true);
  tagGameServer nowhere = testsupport::RoomServerRecord(0, 1, 208);  // server id 0 is refused
  EXPECT_FALSE(lobby->EnterRoom(nowhere));
  EXPECT_FALSE(lobby->isLoading());
}

TEST_F(LobbyRoomTest, ARefusedLogOnAlertsWithTheServersTextAndClosesTheRoom) {
  roomScript.refuseLogon = true;
  // Used as a format, this text would make %s read an argument that nobody passed, so it must
  // reach the alert character for character.
  roomScript.refuseText = u"100% full %s";
  startRoomServer();
  addRoom(kRoomID, 208);
  ASSERT_TRUE(lobby->PickRoom(kRoomID));
  ASSERT_TRUE(until([] { return alertOpen(); }));
  EXPECT_EQ(alertText(), "100% full %s") << "the text as given, never a format";
  EXPECT_FALSE(lobby->isLoading());
  // Seen from the server's side: the client has to drop the connection itself after the refusal.
  EXPECT_TRUE(roomSim.waitForClientClose(10s));
}

TEST_F(LobbyRoomTest, ARoomThatIsDownAlertsWithTheLinkTextAndItsOkClosesTheRoom) {
  // Nothing listens on this port, so the connection itself fails and the room never gets as far as
  // a log-on.
  addRoom(kRoomID, 208, 0, zg::sim::ClosedPort());
  ASSERT_TRUE(lobby->PickRoom(kRoomID));
  ASSERT_TRUE(until([] { return alertOpen(); }));
  // rfind with position 0 can match only at the very start, which makes it a starts-with test; the
  // next check then requires more text after the sentence.
  EXPECT_EQ(alertText().rfind("Could not connect to the room. Please try again.", 0), 0u) << alertText();
  EXPECT_GT(alertText().size(), std::string("Could not connect to the room. Please try again.").size())
      << "the error code follows";
  EXPECT_FALSE(lobby->isLoading());
  ASSERT_NE(alertButton(LobbyScene::TAG_ROOM_ALERT_OK), nullptr);
  EXPECT_TRUE(testsupport::tap(alertButton(LobbyScene::TAG_ROOM_ALERT_OK)));
  clock.frame();
  EXPECT_FALSE(alertOpen());
  EXPECT_EQ(status(), ServiceStatus_Unknow);
}

TEST_F(LobbyRoomTest, RoomEventsAsOneTable) {
  lobby->ShowWaitAction(true);
  // 0x100000002 is 4294967298; its low 32 bits are 2, and that is the number that ends the text.
  post(GameRoom::kSocketShut, 0x100000002LL);
  EXPECT_EQ(alertText(), "The connection to the server was lost.2") << "the reason's low 32 bits";
  EXPECT_FALSE(lobby->isLoading());
  EXPECT_NE(alertButton(LobbyScene::TAG_ROOM_ALERT_OK), nullptr);
  // Each alert is closed before the next event, because a new one is not shown while another is
  // open and the old text would be read again.
  closeAlert();

  // The value selects the form of the alert: 1 offers the update alone, 0 adds a button to put it
  // off.
  post(GameRoom::kUpdateNotify, 1);
  EXPECT_EQ(alertText(), "A new version of the game is required.\nPlease update to keep playing.");
  EXPECT_NE(alertButton(LobbyScene::TAG_UPDATE), nullptr);
  EXPECT_EQ(alertButton(LobbyScene::TAG_UPDATE_LATER), nullptr) << "one button";
  closeAlert();
  post(GameRoom::kUpdateNotify, 0);
  EXPECT_NE(alertButton(LobbyScene::TAG_UPDATE), nullptr);
  EXPECT_NE(alertButton(LobbyScene::TAG_UPDATE_LATER), nullptr) << "two buttons";
  closeAlert();

  post(GameRoom::kValidateSMS, notice::kValidateSMSValue);
  EXPECT_EQ(alertText(), "This account needs to be verified before it can log on.");
  closeAlert();

  // Only the Landlord game's rooms tell of the seats being dealt.
  room()->GetTableFrame()->SetTableStatus(true);
  clock.frame();
  post(GameRoom::kTableChanged, 0);
  EXPECT_FALSE(alertOpen()) << "no room of kind 402";

  lobby->ShowWaitAction(true);
  post(GameRoom::kSystemMessage, 1, "%d%n maintenance");
  EXPECT_FALSE(lobby->isLoading());
  // The box is searched for among the running scene's children, and it is enough that one of them
  // shows the text.
  engine::Scene* scene = engine::Director::instance().runningScene();
  bool shown = false;
  for (engine::Node* child : scene->children())
    if (auto* box = dynamic_cast<PopupLayer*>(child))
      shown = shown || (box->getLabelContentText() && box->getLabelContentText()->text() == "%d%n maintenance");
  EXPECT_TRUE(shown) << "the room's text in the standard box, as given";

  // The events are queued together and handed out in one frame; none of these types may take the
  // lobby away.
  for (int ignored : {2, 4, 9, 11, 13}) notice::post(notice::kGameRoom, ignored, 0);
  clock.frame();
  EXPECT_NE(LobbyScene::m_pLobbyScene.load(), nullptr);
}

TEST_F(LobbyRoomTest, TheUpdateAlertsUpdateClosesTheRoomAndUpdatesOnlyOnceARoomWasChosen) {
  // Without a chosen room the tap must not reach the Java side; the later check for exactly one
  // call also covers this one.
  post(GameRoom::kUpdateNotify, 1);
  ASSERT_TRUE(testsupport::tap(alertButton(LobbyScene::TAG_UPDATE)));
  clock.frame();
  EXPECT_TRUE(java.host().calls("onUpdateApk").empty()) << "no room chosen yet";

  startRoomServer();
  addRoom(kRoomID, 208);
  ASSERT_TRUE(lobby->PickRoom(kRoomID));
  ASSERT_TRUE(serving());
  post(GameRoom::kUpdateNotify, 0);
  ASSERT_TRUE(testsupport::tap(alertButton(LobbyScene::TAG_UPDATE)));
  clock.frame();
  // Any state other than serving will do: the point is that the room no longer runs once the
  // update starts.
  EXPECT_NE(status(), ServiceStatus_ServiceIng) << "the room is closed first";
  const auto calls = java.host().calls("onUpdateApk");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0].asBytesText(), zg::settings::kMakerWebAddress);
}

TEST_F(LobbyRoomTest, TheLandlordRoomsSeatDealingAlertsOnlyWhenNoBoxIsOpen) {
  // Kind 402 is needed for the alert; the test before this one shows the same event passing
  // silently without such a room.
  ASSERT_NO_FATAL_FAILURE(enterSeated(402, 4, 1, 2));
  post(GameRoom::kTableChanged, 0);
  EXPECT_FALSE(alertOpen()) << "the flag is clear";
  room()->GetTableFrame()->SetTableStatus(true);  // the frame tells of it itself
  clock.frame();
  EXPECT_EQ(alertText(), "Seats are being assigned. Please wait for the next hand.");
  closeAlert();
  // While this box is open the event is dropped and not kept for later, so the seat alert appears
  // only after another post once the box is closed.
  lobby->alert("another");
  post(GameRoom::kTableChanged, 0);
  EXPECT_EQ(alertText(), "another");
  closeAlert();
  post(GameRoom::kTableChanged, 0);
  EXPECT_EQ(alertText(), "Seats are being assigned. Please wait for the next hand.");
}

TEST_F(LobbyRoomTest, TheScorePollClosesTheRoomOnceThePlayerIsFree) {
  // Replaces the lobby made in SetUp with one that returns from a table of kind 208. The fixture's
  // pointer is read again below because the old one no longer names the shown lobby.
  runScene(LobbyScene::createScene(208, true));
  clock.frame();
  lobby = LobbyScene::m_pLobbyScene.load();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NO_FATAL_FAILURE(enterSeated(208, 1, 0, 5));
  clock.advance(1.0);
  EXPECT_EQ(status(), ServiceStatus_ServiceIng) << "still playing: the poll goes on";

  // The score is changed in the user data alone, with no notice to the lobby, so the label can
  // show 4,321 only if the lobby reads it again when the poll ends.
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) { info.UserData.lUserScore = 4321; });
  // The status turns from 5 to 1, and 0xFFFF for table and chair says that the player has no seat;
  // that is what lets the poll close the room.
  ASSERT_TRUE(roomSim.send(3, 102, zg::sim::BuildUserStatus(lobbytest::kPlayerID, 0xFFFF, 0xFFFF, 1)));
  ASSERT_TRUE(until([this] {
    // The poll runs on the test's clock, so time has to be advanced inside the wait.
    clock.advance(0.1);
    return status() != ServiceStatus_ServiceIng;
  }));
  EXPECT_EQ(textOf(lobby->mainLayout(), "Label_Coin"), "4,321");
  EXPECT_TRUE(roomSim.waitForClientClose(10s));
}

}  // namespace
