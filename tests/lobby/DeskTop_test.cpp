// The game desk (quick start, the recharge store) and the room-tier picker, entering
// rooms of the stand-in room server on loopback.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/GameCatalog.h"
#include "app/GameRoom.h"
#include "kernel/GameListData.h"
#include "lobby/DeskTopLayer.h"
#include "lobby/RoomLayer.h"
#include "lobby/StoredLayer.h"
#include "net/TextConvert.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/RoomFixture.h"
#include "tests/support/Screen.h"
#include "tools/platform-sim/RoomRole.h"
#include "ui/OnLineAwardLayer.h"
#include "ui/LanguageText.h"

namespace {

using engine::ui::TouchEvent;
using namespace std::chrono_literals;

// Drives the game desk and the room-tier picker inside the lobby scene and checks which room is
// entered and with which bet limits. Room records go into the shared GameListData list and point
// at a simulated room server; a button event then runs from the desk or picker to the lobby. The
// chosen room is read back from the lobby, the limits from the GameRoom singleton and the log-on
// from the simulated server. The picker tests build on the desk fixture and also clear the tiers
// kept in UserDefault, because those outlive a picker. Rooms and configuration must be in place
// before the event that uses them.
engine::ui::Button* ButtonTagged(int tag) {
  engine::ui::Button* button = engine::ui::Button::create();
  button->setTag(tag);
  return button;
}

class DeskTopTest : public lobbytest::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    GameCatalog::instance().Clear();
    // A static, so a value left by an earlier test would still be there when the lobby is shown on
    // the next line.
    OnLineAwardLayer::award_leave_time = -1;
    lobby = show(LobbyScene::kFreshLogon);
    // A fatal failure here leaves SetUp before the room role is installed; gtest then skips the
    // test body but still runs TearDown.
    ASSERT_NE(lobby, nullptr);
    zg::sim::InstallRoomRole(roomSim, roomScript);
  }
  void TearDown() override {
    // Either pointer may be null when a test ended before any room was set up. The client is
    // closed first, before the director is reset.
    if (GameRoom* room = GameRoom::m_pGameRoom)
      if (IGameServerItem* client = room->GetGameServerItem()) client->CloseGameRoom();
    director().reset();
    GameCatalog::instance().Clear();
    LobbyFixture::TearDown();
  }

  static GameRoom* room() { return GameRoom::m_pGameRoom; }

  // Builds a record whose address is the simulated server's port, so that entering it ends up at
  // roomSim. lowerBound becomes lMinEnterScore, the value quick start compares between rooms of a
  // kind.
  tagGameServer addRoom(WORD serverId, WORD kind, LONG lowerBound = 0, const char16_t* name = u"Room",
                        BYTE flags = 0) {
    tagGameServer server = testsupport::RoomServerRecord(serverId, roomSim.port(), kind);
    server.lMinEnterScore = lowerBound;
    server.cbServerFlags = flags;
    // The record is packed: the field is written unit by unit, never through a reference.
    constexpr size_t kUnits = sizeof server.szServerName / sizeof(TCHAR);
    // The whole field is cleared first, so nothing of the record's earlier name stays behind a
    // shorter one. The copy below stops one unit before the end, which keeps the last unit as the
    // terminator.
    for (size_t i = 0; i < kUnits; ++i) server.szServerName[i] = 0;
    for (size_t i = 0; name[i] && i + 1 < kUnits; ++i) server.szServerName[i] = name[i];
    GameListData::m_pGameListData->InsertGameServer(&server);
    return server;
  }
  // The desk as the lobby shows it.
  DeskTopLayer* desk(WORD kind, const std::string& config = std::string()) {
    DeskTopLayer* made = DeskTopLayer::create(1.0f);
    made->setRoomNumber(kind);
    lobby->addChild(made, 98);
    made->SetBtnCallBack(lobby, &LobbyScene::OnBtnCallBack);
    // Desk and lobby each hold a configuration string, so both get the same one; a test that set
    // only one would have them working from different tiers.
    made->setJsonString(config);
    lobby->setJsonString(config);
    clock.frame();
    return made;
  }
  // The server id of the room log-on (1/2) the client sent, or 0 when none came.
  WORD loggedOnTo(std::chrono::milliseconds wait = 5s) {
    std::optional<zg::sim::Packet> got;
    const auto start = std::chrono::steady_clock::now();
    // The condition also turns true once the wait has run out, so the loop ends either way;
    // whether a packet came is told by got alone.
    until([&] {
      got = roomSim.expect(1, 2, 5ms);
      return got.has_value() || std::chrono::steady_clock::now() - start > wait;
    });
    if (!got) return 0;
    // The packet only proves that a log-on arrived. The id itself is read from the lobby's chosen
    // room, so this ties the log-on to what the lobby believes it is entering.
    return room()->GetGameServerItem() ? lobby->chosenRoom()->wServerID : 0;
  }

  LobbyScene* lobby = nullptr;
  zg::sim::SimServer roomSim{zg::sim::Role::kRoom};
  zg::sim::RoomScript roomScript = zg::sim::DefaultRoomScript();
};

TEST_F(DeskTopTest, QuickStartEntersTheRoomWithTheLowestSignedLowerBoundTheFirstOfEquals) {
  struct Case {
    const char* what;
    LONG first, second;
    WORD entered;
  };
  const Case cases[] = {
      {"500 and 100", 500, 100, 22},
      {"a tie goes to the first", 100, 100, 21},
      {"-50 beats 0", 0, -50, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases reuse ids 21 and 22, so the records of the previous case have to go before new
    // bounds are inserted. On the first pass there is nothing to delete.
    GameListData::m_pGameListData->DeleteGameServer(21);
    GameListData::m_pGameListData->DeleteGameServer(22);
    // Room 21 is inserted before room 22; the tie case, 100 against 100, rests on that order and
    // expects 21.
    const tagGameServer a = addRoom(21, 208, c.first);
    const tagGameServer b = addRoom(22, 208, c.second);
    tagGameServer chosen{};
    ASSERT_TRUE(DeskTopLayer::CheapestServer(208, chosen));
    EXPECT_EQ(chosen.wServerID, c.entered);
    (void)a;
    (void)b;
  }
  // The rooms of the last case, with bounds 0 and -50, are still in the list, so the quick start
  // below has to enter 22.
  DeskTopLayer* table = desk(208);
  EXPECT_EQ(table->title()->text(), ui::LanguageText("GameName_nn"));
  EXPECT_TRUE(engine::screen::picture(picturePath("i26-desk.png")));
  table->btnEvt(table->quickStartButton(), TouchEvent::Began);
  EXPECT_FALSE(roomSim.expect(1, 2, 200ms)) << "only a released touch";
  ASSERT_TRUE(testsupport::tap(table->quickStartButton()));
  EXPECT_EQ(loggedOnTo(), 22);
  EXPECT_EQ(room()->getMinBetValue(), 0) << "the kind's defaults without a configuration";
  EXPECT_EQ(room()->getMaxBetValue(), 10000);
  table->btnEvt(table->quickStartButton(), TouchEvent::Ended);
  EXPECT_FALSE(roomSim.expect(1, 2, 200ms)) << "a tap while the lobby waits is ignored";
}

TEST_F(DeskTopTest, QuickStartWithoutARoomOfTheKindAlertsOnlyWhenTheListsHoldOthers) {
  DeskTopLayer* table = desk(208);
  table->btnEvt(table->quickStartButton(), TouchEvent::Ended);
  EXPECT_FALSE(lobbytest::LobbyFixture::alertOpen()) << "empty lists: nothing";
  // The list is no longer empty, yet holds nothing of kind 208: this is the state that brings up
  // the alert.
  addRoom(31, 122);
  table->btnEvt(table->quickStartButton(), TouchEvent::Ended);
  EXPECT_EQ(alertText(), ui::LanguageText("GameIsOutServer"));
  EXPECT_FALSE(roomSim.expect(1, 2, 200ms));
}

TEST_F(DeskTopTest, TheFishTiersSetTheLimitsBeforeTheOneRoomLogOn) {
  // The room's own lower bound is 0, so the limits of 200 and 5000 checked below can only come
  // from the configuration's tier 0, not from the room record.
  addRoom(41, 709, 0);
  DeskTopLayer* table =
      desk(709, R"({"Game":{"Fish":{"GameName":["a","b"],"BetMin":[200,1000],"BetMax":[5000,20000]}}})");
  // The kind is no server id: a room whose id is 709 must not be entered.
  addRoom(709, 208, -100);
  table->btnEvt(table->quickStartButton(), TouchEvent::Ended);
  // Read straight after the event, before anything waits for the server: the limits are already
  // set by the time the log-on is looked for.
  EXPECT_EQ(room()->getMinBetValue(), 200);
  EXPECT_EQ(room()->getMaxBetValue(), 5000);
  EXPECT_EQ(loggedOnTo(), 41);
  EXPECT_FALSE(roomSim.expect(1, 2, 200ms)) << "one log-on";
}

TEST_F(DeskTopTest, APasswordRoomChosenByQuickStartIsTheOneThePasswordBoxEnters) {
  addRoom(51, 208, 0, u"Room", SERVER_FLAG_PASSWORD);
  DeskTopLayer* table = desk(208, R"({"Game":{"Niuniu":{"GameName":["a"],"BetMin":[300],"BetMax":[3000]}}})");
  table->btnEvt(table->quickStartButton(), TouchEvent::Ended);
  // The press stops at the password view, but the chosen room and its limits are already held, so
  // the later log-on has both to work from.
  EXPECT_EQ(lobby->currentView(), LobbyScene::kViewRoomPassword);
  ASSERT_NE(lobby->chosenRoom(), nullptr);
  EXPECT_EQ(lobby->chosenRoom()->wServerID, 51);
  EXPECT_EQ(room()->getMinBetValue(), 300);
  EXPECT_EQ(room()->getMaxBetValue(), 3000);
  EXPECT_FALSE(roomSim.expect(1, 2, 200ms)) << "not before the password";
}

TEST_F(DeskTopTest, TheStoreOpensOnceAndTheBackKeyClosesOnlyTheStore) {
  DeskTopLayer* table = desk(208);
  // This button has no parent and does not outlive the frame, so it serves only until the clock is
  // advanced; after that the test makes new ones.
  engine::ui::Button* plus = ButtonTagged(DeskTopLayer::kRechargeTag);
  table->btnEvt(plus, TouchEvent::Ended);
  StoredLayer* first = table->store();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tag(), DeskTopLayer::kStoreTag);
  table->btnEvt(plus, TouchEvent::Ended);
  EXPECT_EQ(table->store(), first) << "no second store";
  // The same pointer from store() would not reveal a second store added beside the first, so the
  // desk's children are counted too.
  int stores = 0;
  for (engine::Node* child : table->children()) stores += dynamic_cast<StoredLayer*>(child) != nullptr;
  EXPECT_EQ(stores, 1);
  clock.advance(0.5);  // the store's opening animation (the tapped stand-in buttons go with the frame)
  EXPECT_TRUE(engine::screen::picture(picturePath("i26-desk-store.png")));
  EXPECT_TRUE(table->closeSubLayer());
  EXPECT_EQ(table->store(), nullptr);
  EXPECT_FALSE(table->closeSubLayer()) << "nothing more to close: the lobby may leave the desk";
  // The store's close button (tag 5) closes it too.
  table->btnEvt(ButtonTagged(DeskTopLayer::kRechargeTag), TouchEvent::Ended);
  ASSERT_NE(table->store(), nullptr);
  table->btnEvt(ButtonTagged(DeskTopLayer::kStoreCloseTag), TouchEvent::Ended);
  EXPECT_EQ(table->store(), nullptr);
}

// The picker is looked up as a child of the desk that was pressed, so the first desk, which stays
// in the lobby, cannot affect the second check.
TEST_F(DeskTopTest, EnterGameOpensThePickerExceptOnKind304) {
  DeskTopLayer* poker = desk(304);
  poker->btnEvt(poker->enterGameButton(), TouchEvent::Ended);
  EXPECT_EQ(poker->childByName("RoomLayer"), nullptr);
  DeskTopLayer* niuniu = desk(208);
  niuniu->btnEvt(niuniu->enterGameButton(), TouchEvent::Ended);
  EXPECT_NE(niuniu->childByName("RoomLayer"), nullptr);
}

// Adds the picker to the desk fixture. Tiers persist under keys such as Niuniu_Min_1, so all three
// slots of each prefix are removed before a test; otherwise the tiers of an earlier test would
// show up where the built-in ones are expected.
class RoomLayerTest : public DeskTopTest {
 protected:
  void SetUp() override {
    DeskTopTest::SetUp();
    // Tiers an earlier picker stored.
    for (const char* prefix : {"Niuniu", "Landlords", "Fish"})
      for (const char* field : {"Name", "Min", "Max"})
        for (int i = 0; i < 3; ++i)
          engine::UserDefault::instance()->removeKey(std::string(prefix) + "_" + field + "_" + std::to_string(i));
  }
  RoomLayer* picker(int kind, const std::string& config = std::string()) {
    // The picker takes no configuration of its own: it has to be with the lobby before CreateList
    // fills the tiers.
    lobby->setJsonString(config);
    RoomLayer* made = RoomLayer::create();
    made->CreateList(kind);
    lobby->addChild(made, 99);
    clock.frame();
    return made;
  }
  static std::string label(engine::Node* card, const char* name) {
    auto* text = card ? dynamic_cast<engine::ui::Text*>(card->childByName(name)) : nullptr;
    return text ? text->text() : std::string("<none>");
  }
};

TEST_F(RoomLayerTest, NiuniuWithoutConfigurationShowsTheBuiltInTiersAndATapEntersWithThem) {
  addRoom(61, 208, 0, u"Niuniu");
  // Both rooms have the same kind and bound and differ only in name, so the name is what puts this
  // one in the 5000 to 500000 tier.
  addRoom(62, 208, 0, u"Niuniu Master");
  RoomLayer* rooms = picker(208);
  EXPECT_TRUE(engine::screen::picture(picturePath("i26-room-tiers.png")));
  engine::ui::Button* master = rooms->card(62);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(label(master, "BetMin"), ui::LanguageText("BetMin") + "5000");
  EXPECT_EQ(label(master, "BetMax"), ui::LanguageText("BetMax") + "500000");
  // The card's node name carries the limits as "min/max"; after the tap the same two numbers are
  // expected in the room.
  EXPECT_EQ(master->name(), "5000/500000");
  EXPECT_FLOAT_EQ(master->position().x - rooms->card(61)->position().x, 590);
  rooms->OnGameStart(master, TouchEvent::Ended);
  EXPECT_EQ(room()->getMinBetValue(), 5000);
  EXPECT_EQ(room()->getMaxBetValue(), 500000);
  EXPECT_EQ(loggedOnTo(), 62);
}

TEST_F(RoomLayerTest, LandlordsHasNoMaximumAndAnUnmatchedRoomGetsABareCardThatEntersWithTheDeskDefaults) {
  addRoom(71, 402, 0, u"Landlords");
  addRoom(72, 402, 0, u"Somewhere else");
  RoomLayer* rooms = picker(402);
  engine::ui::Button* novice = rooms->card(71);
  ASSERT_NE(novice, nullptr);
  // The label prints 0 although the limit itself is -1, the value for no maximum, as the card's
  // name shows.
  EXPECT_EQ(label(novice, "BetMax"), ui::LanguageText("BetMax") + "0");
  EXPECT_EQ(novice->name(), "50/-1");
  engine::ui::Button* bare = rooms->card(72);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(label(bare, "BetMin"), "<none>");
  EXPECT_EQ(bare->name(), "");
  rooms->OnGameStart(bare, TouchEvent::Ended);
  // With an empty name the card has no limits to give, so the kind's own defaults of 3000 and -1
  // apply, not the novice tier's 50.
  EXPECT_EQ(room()->getMinBetValue(), 3000);
  EXPECT_EQ(room()->getMaxBetValue(), -1);
  EXPECT_EQ(loggedOnTo(), 72);
}

TEST_F(RoomLayerTest, NoviceLimitsReachTheRoomUnchangedIncludingNoMaximum) {
  addRoom(73, 402, 0, u"Landlords");
  RoomLayer* rooms = picker(402);
  rooms->OnGameStart(rooms->card(73), TouchEvent::Ended);
  EXPECT_EQ(room()->getMinBetValue(), 50);
  // The minus sign has to survive the way through the card's text "50/-1".
  EXPECT_EQ(room()->getMaxBetValue(), -1);
}

TEST_F(RoomLayerTest, ATwoEntryConfigurationFillsAndStoresTiersZeroAndOneOnly) {
  RoomLayer* rooms =
      picker(208, R"({"Game":{"Niuniu":{"GameName":["A","B"],"BetMin":[1,2],"BetMax":[10,20]}}})");
  EXPECT_EQ(rooms->tierName(0), "A");
  EXPECT_EQ(rooms->tierMin(1), 2);
  EXPECT_EQ(rooms->tierMax(1), 20);
  // A configuration that is present but shorter leaves slot 2 empty; the built-in name is not
  // filled in.
  EXPECT_EQ(rooms->tierName(2), "");
  engine::UserDefault* store = engine::UserDefault::instance();
  EXPECT_EQ(store->getStringForKey("Niuniu_Name_1", ""), "B");
  // The fallback of -2 differs from the expected value, so a key that was never written cannot
  // pass for a stored one.
  EXPECT_EQ(store->getIntegerForKey("Niuniu_Min_1", -2), 2);
  EXPECT_EQ(store->getStringForKey("Niuniu_Name_2", "none"), "none");
  // Without a configuration the stored tiers come back.
  RoomLayer* later = picker(208);
  EXPECT_EQ(later->tierName(1), "B");
  EXPECT_EQ(later->tierMax(0), 10);
  // Slot 2 was never stored, so the built-in name appears here beside the two stored tiers.
  EXPECT_EQ(later->tierName(2), ui::LanguageText("GameName_Niuniu_God"));
}

TEST_F(RoomLayerTest, MalformedConfigurationsFallBackWithoutACrash) {
  // Two outcomes are told apart. Without a usable Fish section the built-in tiers apply, with 100
  // and -1 in tier 0; with a Fish section whose arrays are short or of the wrong type, tier 0
  // stays empty with 0 and 0.
  struct Case {
    const char* what;
    std::string config;
    std::string name0;
    int min0, max0;
  };
  std::string many = R"({"Game":{"Fish":{"GameName":[)";
  std::string mins, maxs;
  // Entry i is named t followed by i, with minimum i + 7 and maximum i + 70, so tier 0 must read
  // t0, 7 and 70.
  for (int i = 0; i < 101; ++i) {
    many += std::string(i ? "," : "") + "\"t" + std::to_string(i) + "\"";
    mins += std::string(i ? "," : "") + std::to_string(i + 7);
    maxs += std::string(i ? "," : "") + std::to_string(i + 70);
  }
  many += "],\"BetMin\":[" + mins + "],\"BetMax\":[" + maxs + "]}}}";
  const std::string fishNovice = ui::LanguageText("GameName_Fish");
  const Case cases[] = {
      {"not JSON", "{", fishNovice, 100, -1},
      {"no \"Game\"", R"({"Other":{}})", fishNovice, 100, -1},
      {"no prefix", R"({"Game":{"Niuniu":{}}})", fishNovice, 100, -1},
      {"a JSON array", "[1,2]", fishNovice, 100, -1},
      {"short arrays", R"({"Game":{"Fish":{"GameName":["a"],"BetMin":[],"BetMax":[1]}}})", "", 0, 0},
      {"strings in BetMin", R"({"Game":{"Fish":{"GameName":["a"],"BetMin":["5"],"BetMax":[1]}}})", "", 0, 0},
      {"GameName not an array", R"({"Game":{"Fish":{"GameName":"a"}}})", "", 0, 0},
      {"101 entries", many, "t0", 7, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case may have stored its tiers, and the next one would read them back instead of the
    // built-in values.
    for (int i = 0; i < 3; ++i)
      for (const char* field : {"Name", "Min", "Max"})
        engine::UserDefault::instance()->removeKey("Fish_" + std::string(field) + "_" + std::to_string(i));
    RoomLayer* rooms = picker(709, c.config);
    EXPECT_EQ(rooms->tierName(0), c.name0);
    EXPECT_EQ(rooms->tierMin(0), c.min0);
    EXPECT_EQ(rooms->tierMax(0), c.max0);
    // Index 99 is the hundredth of the 101 entries; in the other cases it lies far beyond the
    // tiers and must read as empty.
    EXPECT_EQ(rooms->tierName(99), c.config == many ? "t99" : "");
    rooms->removeFromParent();
  }
  // The desk takes the kind's defaults wherever its tier 0 is missing.
  addRoom(81, 709);
  // Unlike the picker, which shows 0 and 0 for such arrays, the desk falls back to the limits 100
  // and -1.
  DeskTopLayer* table = desk(709, R"({"Game":{"Fish":{"BetMin":[],"BetMax":"x"}}})");
  table->btnEvt(table->quickStartButton(), TouchEvent::Ended);
  EXPECT_EQ(room()->getMinBetValue(), 100);
  EXPECT_EQ(room()->getMaxBetValue(), -1);
}

// There is one piece more than there are separators: "a//b" has two and gives three pieces, the
// middle one empty. An empty string gives a single empty piece, not an empty vector.
TEST(RoomLayerSplit, SplitsAtEverySeparatorKeepingEmptyPieces) {
  EXPECT_EQ(RoomLayer::gameSplit("100/5000", "/"), (std::vector<std::string>{"100", "5000"}));
  EXPECT_EQ(RoomLayer::gameSplit("", "/"), (std::vector<std::string>{""}));
  EXPECT_EQ(RoomLayer::gameSplit("a//b", "/"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(RoomLayer::gameSplit("50/-1", "/"), (std::vector<std::string>{"50", "-1"}));
}

}  // namespace
