#pragma once
// A player at a BlackJack table over loopback, on the manual clock: the scripted BlackJack
// table of the stand-in room server (tools/platform-sim/BlackJackTable.h), the real room
// sink entering it and sitting at table 0, chair 2, the BlackJack engine of the catalog and
// its view on a running scene. The test sends the table's records and reads the screen.
//
//   table.scene = blackjack::Build(blackjack::StatusFree{...});
//   Sit();                                      // the free scene has been handled
//   Send(blackjack::kGameStart, blackjack::Build(blackjack::GameStart{1000, 10, {...}}));
//   ASSERT_TRUE(answered([&] { return view->gameStatus() == 100; }));
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/AppContext.h"
#include "games/blackjack/BlackJackCatalog.h"
#include "games/blackjack/BlackJackClientEngine.h"
#include "games/blackjack/BlackJackView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/TableRoom.h"
#include "tools/platform-sim/BlackJackTable.h"

namespace bjtest {

namespace bj = zg::sim::blackjack;
using zg::sim::Bytes;

constexpr WORD kMyChair = 2;

class BlackJackTableFixture : public tablesupport::TableArtFixture {
 protected:
  void SetUp() override {
    TableArtFixture::SetUp();
    drainQueue();
    zg::appContext().languageText = [](const std::string& key) { return "[" + key + "]"; };
    plaza = testsupport::CreateLoggedOnPlaza(tablesupport::kOwnUserID);
    ASSERT_NE(plaza, nullptr);
    GameCatalog::instance().Clear();
    ASSERT_TRUE(GameCatalog::instance().Add(BlackJackCatalogRow()));
    zg::sim::RoomUser own;
    own.userId = tablesupport::kOwnUserID;
    own.gameId = 880001;
    own.nickname = u"Player One";
    own.score = myScore;
    table.room.users = {own, tablesupport::Seated(20002, u"Left Hand", 0, 3000),
                        tablesupport::Seated(20003, u"Short Stack", 3, 40)};
    table.scene = bj::Build(bj::StatusFree{100, 10, {100000, 100000, 100000, 100000, 100000}});
  }
  void TearDown() override {
    gamestest::EndVisit(room, plaza);
    GameCatalog::instance().Clear();
    AppFixture::TearDown();
  }

  // Enters, sits at chair 2 and shows the engine's view; returns once the room's scene
  // (the script's status) has reached the view.
  void Sit() {
    for (zg::sim::RoomUser& user : table.room.users)
      if (user.userId == tablesupport::kOwnUserID) user.score = myScore;
    zg::sim::InstallBlackJackTable(roomSim, table);
    ASSERT_NO_FATAL_FAILURE(
        gamestest::SitAtTable(roomSim, zg::sim::BlackJackRoom(table), NS_BlackJack::kKindID, server, room, clock));
    ASSERT_TRUE(roomSim.expect(3, 3, tablesupport::kWait)) << "the fixture's own sit-down";
    engine = dynamic_cast<BlackJackClientEngine*>(room->GetGameSink());
    ASSERT_NE(engine, nullptr);
    view = static_cast<BlackJackView*>(static_cast<engine::Node*>(engine->InitGameView()));
    ASSERT_NE(view, nullptr);
    scene->addChild(view, 10);
    ASSERT_TRUE(room->GetGameServerItem()->StartClientFinish());
    ASSERT_TRUE(answered([&] { return view->meChairID() == kMyChair || view->gameStatus() != 0; }))
        << "the table's scene";
    ASSERT_TRUE(answered([&] { return SeatShown(kMyChair) && SeatShown(0); })) << "the seats";
  }

  // Frames of no length until done: waiting on the server does not move the clock.
  bool answered(const std::function<bool()>& done) {
    return testsupport::waitUntil(done, [this] {
      clock.longFrame(0);
      CUINotificationCenter::getInstance()->scheduleSelector(0);
    });
  }
  bool Send(uint16_t sub, const Bytes& body) { return roomSim.send(200, sub, body); }
  // A scene as the room sends it after a game option: the status, then the record.
  bool SendScene(uint8_t status, const Bytes& body) {
    return roomSim.send(100, 100, Bytes{status, 1}) && roomSim.send(100, 101, body);
  }
  // The next request of that sub the table got.
  std::optional<bj::Request> Request(uint16_t sub) {
    auto packet = roomSim.expect(200, sub, tablesupport::kWait);
    if (!packet) return std::nullopt;
    return bj::ParseRequest(sub, packet->body);
  }
  // The next request of that sub, while the view goes on handling what the table sends.
  std::optional<bj::Request> RequestAnswered(uint16_t sub) {
    std::optional<zg::sim::Packet> packet;
    if (!answered([&] { return (packet = roomSim.expect(200, sub, std::chrono::milliseconds(0))).has_value(); }))
      return std::nullopt;
    return bj::ParseRequest(sub, packet->body);
  }
  // Sends a game start and waits until the view is betting.
  void StartRound(int64_t cellScore, uint8_t seconds, int64_t ceiling = 100000) {
    ASSERT_TRUE(Send(bj::kGameStart, bj::Build(bj::GameStart{cellScore, seconds, {ceiling, ceiling, ceiling, ceiling, ceiling}})));
    const SCORE idle = view->idleRounds();
    ASSERT_TRUE(answered([&] { return view->idleRounds() != idle; })) << "the game start";
  }

  bool SeatShown(WORD chair) const {
    engine::ui::Widget* panel = view ? view->seatPanel(chair) : nullptr;
    return panel && panel->isVisible();
  }
  std::string SeatText(WORD chair, const std::string& name) const {
    auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::findWidget(view->seatPanel(chair), name));
    return text ? text->text() : "(none)";
  }

  SCORE myScore = 5000;
  testsupport::ScopedJavaHost java;
  IGamePlaza* plaza = nullptr;
  zg::sim::SimServer roomSim{zg::sim::Role::kRoom};
  zg::sim::BlackJackTableScript table;
  tagGameServer server{};
  GameRoom* room = nullptr;
  BlackJackClientEngine* engine = nullptr;
  BlackJackView* view = nullptr;  // the scene holds it
};

}  // namespace bjtest
