// The end phase of a two-eight bar round on the real table view, seated at a room of the
// stand-in servers over loopback, on the manual clock: the dice, the deal in the order the
// dice set, the reveals, the settlement's chips and banners, the result panel, the
// banker banner, and a free message at any point of the chain stopping all of it before
// the next round plays whole. Waits for the room's records run frames of no length, so
// the clock only moves when a test says so.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/UINotificationCenter.h"
#include "games/ba28gang/Ba28GangCatalog.h"
#include "games/ba28gang/Ba28GangLogic.h"
#include "games/ba28gang/Ba28GangRoundPlan.h"
#include "games/ba28gang/Ba28GangView.h"
#include "games/common/ComResult.h"
#include "games/common/MahjongTiles.h"
#include "games/common/Result.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/ui/Armature.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/BankerTableFixture.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "tools/platform-sim/Ba28GangRecords.h"
#include "tools/platform-sim/Ba28GangTable.h"
#include "ui/GameRes.h"
#include "ui/LobbyRes.h"
#include "ui/Sound.h"

namespace {

namespace sim = zg::sim;
using engine::Point;
using namespace ba28gang;

constexpr WORD kMe = 2;         // the scripted table seats me at chair 2
constexpr WORD kBanker = 1;     // and two others at chairs 0 and 1
constexpr WORD kSeated = 0;     // on a seat
constexpr WORD kCrowd = 3;      // nobody sits there: a bettor not on a seat
constexpr float kArmatureLength = 1.0f;  // "Animation3" plays half of it at speed 2
constexpr BYTE W = 10;

struct Hands {
  BYTE tiles[kHandCount][kHandTiles];
};

// A pair in area 2 and in area 3 beat the banker's 7; area 1's 3 loses.
constexpr Hands kTwoPairsWin = {{{3, 4}, {1, 2}, {5, 5}, {9, 9}}};
// The banker's 0 against 3, 1 and 3.5: every area wins.
constexpr Hands kBankerPaysAll = {{{1, 9}, {1, 2}, {5, 6}, {W, 3}}};

struct Bet {
  WORD chair;
  BYTE area;
  SCORE amount;
};

class Ba28GangRoundTest : public bankertest::BankerTableTest {
 protected:
  void SetUp() override {
    BankerTableTest::SetUp();
    GameCatalog::instance().Clear();
    ASSERT_TRUE(GameCatalog::instance().Add(Ba28GangCatalogRow()));
    engine::ArmatureLibrary::instance().add(kDiceArmature, {{kDiceMovement, kArmatureLength, false}});
    EnterTable();
    ASSERT_NE(view, nullptr);
    if (!HasFatalFailure()) {
      ASSERT_TRUE(Answered([this] { return view->WallTiles().size() == 2u * kWallStacks; })) << "the free scene";
    }
  }
  // Sits down into the free phase; the view is there on return.
  virtual void EnterTable() {
    table.free.bankerChair = kBanker;
    table.free.bankerScore = 10000000;
    table.free.userMaxScore = 1000000;
    table.free.areaLimit = 100000000;
    SitDown();
  }
  // At the scripted table of the stand-in room (tools/platform-sim/Ba28GangTable.h).
  void SitDown() {
    roomScript = table.Room();
    sim::InstallBa28GangTable(roomSim, table);
    SitAtTable(ba28gang::kKindID);
    ASSERT_NE(ShowScene(), nullptr);
    view = dynamic_cast<Ba28GangView*>(TableView());
  }
  void TearDown() override {
    engine::ArmatureLibrary::instance().clear();
    BankerTableTest::TearDown();
  }

  // Frames of no length until done: the room answers in real time, the clock stands.
  bool Answered(const std::function<bool()>& done) {
    return testsupport::waitUntil(done, [this] {
      clock.longFrame(0);
      CUINotificationCenter::getInstance()->scheduleSelector(0);
    });
  }
  void Send(WORD sub, const sim::Bytes& body) { ASSERT_TRUE(roomSim.send(200, sub, body)); }

  // Betting opens (the clock's ring runs out at once) and the bets arrive.
  void Betting(const std::vector<Bet>& bets, bool land = true) {
    sim::Ba28GangGameStart start;
    start.bankerChair = kBanker;
    start.bankerScore = 10000000;
    start.userMaxScore = 1000000;
    start.areaLimit = 100000000;
    start.timeLeave = 0;
    Send(SUB_S_GAME_START, sim::BuildBa28GangGameStart(start));
    ASSERT_TRUE(Answered([this] { return view->GameStatus() == GAME_STATUS_PLACE_JETTON; }));
    SCORE totals[kAreaCount] = {view->AreaTotal(1), view->AreaTotal(2), view->AreaTotal(3)};
    for (const Bet& bet : bets) {
      Send(SUB_S_PLACE_JETTON, sim::BuildBa28GangPlaceJetton(bet.chair, bet.area, bet.amount));
      totals[bet.area - 1] += bet.amount;
    }
    ASSERT_TRUE(Answered([&] {
      return view->AreaTotal(1) == totals[0] && view->AreaTotal(2) == totals[1] && view->AreaTotal(3) == totals[2];
    }));
    if (land) clock.advance(1.2);  // the bets' chips have landed
  }
  // The game end arrives; t0 is the moment the view took it.
  void GameEnd(WORD first, WORD second, const Hands& hands, SCORE mine = 0, SCORE banker = 0,
               std::array<uint8_t, kHandCount> counts = {2, 2, 2, 2}) {
    sim::Ba28GangGameEnd end;
    end.dice = {first, second};
    end.hands.counts = counts;
    for (int hand = 0; hand < kHandCount; ++hand)
      for (int tile = 0; tile < kHandTiles; ++tile) end.hands.tiles[hand][tile] = hands.tiles[hand][tile];
    end.userScore = mine;
    end.bankerScore = banker;
    Send(SUB_S_GAME_END, sim::BuildBa28GangGameEnd(end));
    ASSERT_TRUE(Answered([this] { return view->GameStatus() == GAME_STATUS_GAME_END; }));
    t0 = clock.now();
  }
  void Free() {
    Send(SUB_S_GAME_FREE, sim::BuildBa28GangGameFree());
    ASSERT_TRUE(Answered([this] { return view->GameStatus() == GAME_STATUS_FREE; }));
  }
  // Moves the clock to t0 + seconds.
  void At(double seconds) {
    const double left = t0 + seconds - clock.now();
    ASSERT_GE(left, 0) << "the clock only goes forward";
    clock.advance(left);
  }

  // Frames of the animation interval until t0 + seconds, noting for each probe the time
  // (from t0) of the first frame after which it holds; -1 for one that never did. An
  // action started by a timer runs in the same frame, so a step can come up to a frame
  // early or late: compare times with Near.
  using Probes = std::vector<std::pair<std::string, std::function<bool()>>>;
  std::map<std::string, double> Watch(double seconds, const Probes& probes) {
    std::map<std::string, double> seen;
    for (const auto& probe : probes) seen[probe.first] = -1;
    while (clock.now() < t0 + seconds - 1e-9) {
      clock.frame();
      for (const auto& probe : probes)
        if (seen[probe.first] < 0 && probe.second()) seen[probe.first] = clock.now() - t0;
    }
    return seen;
  }
  static constexpr double kFrames = 2.5 / 60;  // what two frames of slack allow

  // Where each of the four dealt stacks went, as hands (0 banker), -1 where none.
  std::vector<int> DealtTo() const {
    std::vector<int> hands;
    for (int stack = 0; stack < kHandCount; ++stack) {
      const Point at = view->WallTiles()[2 * stack]->position();
      int found = -1;
      for (int hand = 0; hand < kHandCount; ++hand)
        if (at.near(DealTarget(hand, view->HandTile(hand, 0)->position()), 0.01f)) found = hand;
      hands.push_back(found);
    }
    return hands;
  }
  std::vector<engine::Node*> Chips(int area) const {
    std::vector<engine::Node*> chips;
    for (engine::Node* child : view->ChipLayer()->children())
      if (child->name() == ChipNodeName(area)) chips.push_back(child);
    return chips;
  }
  static size_t RunningActions(const engine::Node* node) {
    size_t count = node->runningActionCount();
    for (const engine::Node* child : node->children()) count += RunningActions(child);
    return count;
  }
  engine::Armature* DiceArmature() const {
    engine::Node* dice = view->DiceNode();
    return dice ? dynamic_cast<engine::Armature*>(dice->childByName(kDiceArmature)) : nullptr;
  }
  std::string ResultLabel(bool mine) const {
    Result* result = view->ResultPanel();
    engine::ui::Text* label = result ? (mine ? result->m_MyLabel : result->m_BankLabel) : nullptr;
    return label ? label->text() : std::string("(no label)");
  }
  // A fresh wall and nothing of the round before on the table.
  void ExpectCleanTable(const std::string& when) {
    EXPECT_TRUE(view->RoundSteps().idle()) << when;
    EXPECT_EQ(RunningActions(view->TablePanel()), 0u) << when;
    EXPECT_EQ(RunningActions(view->ChipLayer()), 0u) << when;
    EXPECT_EQ(view->runningActionCount(), 0u) << when;
    EXPECT_EQ(view->DiceNode() ? RunningActions(view->DiceNode()) : 0u, 0u) << when;
    EXPECT_EQ(view->WallTiles().size(), 2u * kWallStacks) << when;
    size_t wallOnPanel = 0;
    for (engine::Node* child : view->TablePanel()->children())
      if (dynamic_cast<MahjongTiles*>(child) && child->isVisible()) ++wallOnPanel;
    EXPECT_EQ(wallOnPanel, 2u * kWallStacks) << when << ": the new wall, no tile of the old one, no hand shown";
    EXPECT_TRUE(view->ChipLayer()->children().empty()) << when;
    EXPECT_TRUE(view->PointImages().empty()) << when;
    EXPECT_EQ(view->childByTag(Ba28GangView::kSweepBannerTag), nullptr) << when;
    EXPECT_FALSE(view->Settling()) << when;
    for (int area = 1; area <= kAreaCount; ++area) {
      EXPECT_FALSE(view->AreaResult(area)->isVisible()) << when;
      EXPECT_EQ(view->AreaTotal(area), 0) << when;
      EXPECT_EQ(view->MyBet(area), 0) << when;
    }
    EXPECT_EQ(view->MyRound(), 0) << when;
    EXPECT_EQ(view->DealCount(), 0) << when;
    EXPECT_EQ(view->DealIndex(), 0) << when;
    EXPECT_EQ(view->SelectedChip(), Ba28GangView::kNoChip) << when;
  }

  sim::Ba28GangTable table;
  Ba28GangView* view = nullptr;
  double t0 = 0;
};

// The uninterrupted chain: five dice frames of 0.15 s, the armature (1 s long) at speed
// 2, the dice for 2 s and the deal 3 s after they showed, four deals of 0.5 s in the
// dice's order, each reveal 1.5 s after the flip before it began (a 0.2 s slide, flips of
// 0.4 s), the settlement, and the result panel 2.5 s after it.
TEST_F(Ba28GangRoundTest, TheWholeEndPhaseOnItsTimeline) {
  Betting({{kMe, 2, 10000}, {kCrowd, 1, 1000}, {kCrowd, 3, 20000}});
  ASSERT_EQ(Chips(2).size(), 1u);
  ASSERT_EQ(Chips(1).size(), 1u);
  EXPECT_TRUE(Chips(3).empty()) << "no chip is worth 20,000";
  EXPECT_EQ(view->AreaTotal(3), 20000);
  const std::vector<Point> wall = [this] {
    std::vector<Point> at;
    for (MahjongTiles* tile : view->WallTiles()) at.push_back(tile->position());
    return at;
  }();
  GameEnd(3, 5, kTwoPairsWin, 9000, -8000);
  const DealOrder order = DealOrderOf(8);
  ASSERT_EQ(order, (DealOrder{3, 0, 1, 2}));
  EXPECT_EQ(view->RoundSteps().pending(), (std::vector<std::string>{"dice roll"}));

  std::string armatureSeen;
  Probes probes = {
      {"armature",
       [&] {
         engine::Armature* dice = DiceArmature();
         if (dice && armatureSeen.empty())
           armatureSeen = dice->currentMovement() + " " + std::to_string(dice->speedScale()) + " " +
                          std::to_string(dice->position().x) + "," + std::to_string(dice->position().y);
         return dice != nullptr;
       }},
      {"dice shown", [&] { return view->DiceNode() && !DiceArmature() && !view->DiceNode()->children().empty(); }},
      {"dice gone", [&] { return view->DiceNode() == nullptr; }},
      {"settled", [&] { return view->Settling(); }},
      {"panel", [&] { return view->ResultPanel() != nullptr; }},
  };
  for (int k = 0; k < kHandCount; ++k) {
    const int hand = order[k];
    probes.push_back({"deal " + std::to_string(k), [&, k] { return view->WallTiles()[2 * k]->position() != wall[2 * k]; }});
    probes.push_back({"slide " + std::to_string(k), [&, k, hand] {
                        const Point dealt = DealTarget(hand, view->HandTile(hand, 0)->position()) + Point(0, 40);
                        return !view->WallTiles()[2 * k + 1]->position().near(dealt, 0.01f) &&
                               view->WallTiles()[2 * k]->position().near(dealt - Point(0, 40), 0.01f);
                      }});
    probes.push_back({"first face " + std::to_string(k), [&, hand] { return view->HandTile(hand, 0)->isVisible(); }});
    probes.push_back({"second face " + std::to_string(k), [&, hand] { return view->HandTile(hand, 1)->isVisible(); }});
  }
  const std::map<std::string, double> at = Watch(16.0, probes);
  for (const auto& seen : at) EXPECT_GE(seen.second, 0) << seen.first << " never came";

  EXPECT_NEAR(at.at("armature"), 5 * 0.15, kFrames);
  EXPECT_EQ(armatureSeen, "Animation3 2.000000 -214.500000,-182.000000");
  EXPECT_NEAR(at.at("dice shown") - at.at("armature"), 0.5, kFrames);
  EXPECT_NEAR(at.at("dice gone") - at.at("dice shown"), 2.0, kFrames);
  EXPECT_NEAR(at.at("deal 0") - at.at("dice shown"), 3.0, kFrames);
  for (int k = 1; k < kHandCount; ++k)
    EXPECT_NEAR(at.at("deal " + std::to_string(k)) - at.at("deal " + std::to_string(k - 1)), 0.5, kFrames) << k;
  EXPECT_NEAR(at.at("slide 0") - at.at("deal 3"), 0.5, kFrames);
  for (int k = 0; k < kHandCount; ++k) {
    const std::string n = std::to_string(k);
    EXPECT_NEAR(at.at("first face " + n) - at.at("slide " + n), 0.2 + 0.4, kFrames) << k;
    EXPECT_NEAR(at.at("second face " + n) - at.at("first face " + n), 0.4, kFrames) << k;
    const double next = k + 1 < kHandCount ? at.at("slide " + std::to_string(k + 1)) : at.at("settled");
    EXPECT_NEAR(next - (at.at("slide " + n) + 0.2), 1.5, kFrames) << "from the flip to the next reveal, " << k;
  }
  EXPECT_NEAR(at.at("panel") - at.at("settled"), 2.5, kFrames);

  // What the chain left on the table.
  const std::string folder = GameRes::getInstance()["dicePath"];
  for (int k = 0; k < kHandCount; ++k) {
    const int hand = order[k];
    for (int tile = 0; tile < kHandTiles; ++tile)
      EXPECT_EQ(view->HandTile(hand, tile)->getType(), TileDisplayCode(kTwoPairsWin.tiles[hand][tile])) << hand;
    EXPECT_EQ(testsupport::imageOf(view->PointImages()[k]), "#" + PointImage(ShownPoints(kTwoPairsWin.tiles[hand], 2)));
    EXPECT_TRUE(view->PointImages()[k]->position().near(view->HandTile(hand, 0)->position() + Point(100, 0)));
    EXPECT_FLOAT_EQ(view->PointImages()[k]->scale(), 1.3f);
  }
  EXPECT_FALSE(view->AreaResult(1)->isVisible());
  EXPECT_EQ(testsupport::imageOf(view->AreaResult(2)), "#player2.png");
  EXPECT_EQ(testsupport::imageOf(view->AreaResult(3)), "#player3.png");
  EXPECT_EQ(view->childByTag(Ba28GangView::kSweepBannerTag), nullptr) << "no sweep";
  EXPECT_EQ(Chips(2).size(), 3u) << "twice the area's 10,000 in 10k chips, from the banker";
  EXPECT_EQ(Chips(3).size(), 4u) << "twice 20,000";
  ASSERT_NE(view->ResultPanel(), nullptr);
  EXPECT_EQ(view->ResultPanel()->parent(), view);
  EXPECT_EQ(view->ResultPanel()->zOrder(), Ba28GangView::kResultZ);
  EXPECT_EQ(ResultLabel(true), "$ 9000");
  EXPECT_EQ(ResultLabel(false), "$ -8000");
  EXPECT_EQ(view->History().Rows().size(), 1u) << "the record board is brought up to date";
  EXPECT_EQ(view->RoundSteps().pending(), (std::vector<std::string>{"area blinks 2", "area blinks 3"}))
      << "only the blinking results are left until the reset";
}

// Chips when bets arrive: mine from my spot, one for a seated player from his seat less
// (450, 200) and one for the crowd from its corner, each only for an amount that is one
// chip's value; they land within half the area button up and right of its position, less
// the chip's size, and carry the area's name and the chip's index.
TEST_F(Ba28GangRoundTest, ChipsFlyOntoTheAreasAsBetsArrive) {
  Betting({{kMe, 1, 15150}, {kCrowd, 2, 50000}, {kSeated, 3, 100}, {kCrowd, 3, 20000}, {kSeated, 2, 3000}},
          false);
  const std::vector<engine::Node*> mine = Chips(1), two = Chips(2), three = Chips(3);
  ASSERT_EQ(mine.size(), 7u) << "10k, 1k x 5, 100: the 50 is dropped";
  std::vector<int> tags;
  for (engine::Node* chip : mine) {
    tags.push_back(chip->tag());
    EXPECT_TRUE(chip->position().near(kMySpot));
    EXPECT_EQ(chip->zOrder(), kChipZ);
  }
  EXPECT_EQ(tags, (std::vector<int>{0, 1, 1, 1, 1, 1, 2})) << "smallest first";
  ASSERT_EQ(two.size(), 1u) << "3,000 by a seated player is no chip's value";
  EXPECT_TRUE(two[0]->position().near(kCrowdSpot));
  EXPECT_EQ(testsupport::imageOf(two[0]), LobbyRes::getInstance()["50k_front"]);
  ASSERT_EQ(three.size(), 1u) << "20,000 draws nothing";
  EXPECT_EQ(testsupport::imageOf(three[0]), "#sa_0.png");
  engine::ui::Widget* seat = nullptr;
  for (int s = 0; s < Ba28GangView::kSeatCount; ++s)
    if (view->Seat(s)->tag() == kSeated) seat = view->Seat(s);
  ASSERT_NE(seat, nullptr);
  EXPECT_TRUE(three[0]->position().near(seat->position() - kSeatChipOffset));
  EXPECT_EQ(view->AreaTotal(3), 20100);
  EXPECT_EQ(view->AreaTotal(2), 53000);

  clock.advance(1.02);
  for (engine::Node* chip : mine) EXPECT_EQ(chip->runningActionCount(), 0u) << "mine land in 1 s";
  EXPECT_EQ(two[0]->runningActionCount(), 1u) << "the others' in 1.2 s";
  EXPECT_EQ(three[0]->runningActionCount(), 1u);
  clock.advance(0.2);
  for (int area = 1; area <= kAreaCount; ++area) {
    engine::ui::Button* button = view->AreaButton(area);
    const Point at = view->ChipLayer()->toLocal(button->worldPosition());
    for (engine::Node* chip : Chips(area)) {
      const engine::Size size = chip->contentSize();
      const Point p = chip->position();
      EXPECT_GE(p.x, at.x - size.width - 0.01f) << area;
      EXPECT_LE(p.x, at.x + button->contentSize().width / 2 - size.width + 0.01f) << area;
      EXPECT_GE(p.y, at.y - size.height - 0.01f) << area;
      EXPECT_LE(p.y, at.y + button->contentSize().height / 2 - size.height + 0.01f) << area;
      EXPECT_EQ(chip->runningActionCount(), 0u) << "landed";
    }
  }
}

// Where the chips go at the settlement: a lost area's to the banker's spot in 1 s, a won
// area's chips of my bet to my spot 2 s after the banker paid, in 1 s.
TEST_F(Ba28GangRoundTest, SettlementChipsFlyToTheBankerAndToMe) {
  Betting({{kMe, 2, 10000}, {kMe, 1, 1000}, {kMe, 1, 100}});
  ASSERT_EQ(Chips(1).size(), 2u);
  GameEnd(3, 5, kTwoPairsWin);
  auto all = [](const std::vector<engine::Node*>& chips, const std::function<bool(engine::Node*)>& holds) {
    for (engine::Node* chip : chips)
      if (!holds(chip)) return false;
    return !chips.empty();
  };
  auto count = [](const std::vector<engine::Node*>& chips, const std::function<bool(engine::Node*)>& holds) {
    int n = 0;
    for (engine::Node* chip : chips) n += holds(chip);
    return n;
  };
  const std::map<std::string, double> at = Watch(17.0, {
      {"settled", [&] { return view->Settling(); }},
      {"lost claimed", [&] { return all(Chips(1), [](engine::Node* c) { return c->tag() == kClaimedChipTag; }); }},
      {"at the banker", [&] {
         return all(Chips(1), [](engine::Node* c) { return c->position().near(kBankerSpot) && !c->isVisible(); });
       }},
      {"paid", [&] { return Chips(2).size() == 3u; }},
      {"mine claimed", [&] { return count(Chips(2), [](engine::Node* c) { return c->tag() == kClaimedChipTag; }) == 1; }},
      {"with me", [&] {
         return count(Chips(2), [](engine::Node* c) { return c->position().near(kMySpot) && !c->isVisible(); }) == 1;
       }},
  });
  for (const auto& seen : at) EXPECT_GE(seen.second, 0) << seen.first << " never came";
  EXPECT_NEAR(at.at("lost claimed"), at.at("settled"), 1e-9);
  EXPECT_NEAR(at.at("at the banker") - at.at("settled"), 1.0, kFrames);
  EXPECT_NEAR(at.at("paid"), at.at("settled"), 1e-9) << "the banker pays area 2 at once";
  EXPECT_NEAR(at.at("mine claimed") - at.at("settled"), 2.0, kFrames);
  EXPECT_NEAR(at.at("with me") - at.at("mine claimed"), 1.0, kFrames);
  EXPECT_EQ(count(Chips(2), [](engine::Node* c) { return c->tag() == kClaimedChipTag; }), 1)
      << "my 10,000 only: the banker's two stay";
}

// The dice set who is dealt first; a winning pair doubles what the banker pays onto the
// area; a bet no chip is worth draws nothing but still counts; dice no die shows still
// deal by their sum. Each round ends with a free message, and the next plays whole.
TEST_F(Ba28GangRoundTest, EdgeCasesOfTheDealAndTheSettlement) {
  const struct {
    const char* what;
    WORD dice[2];
    std::vector<Bet> bets;
    int firstDealt;
    int area;         // the area whose chips are counted after the settlement
    size_t chipsBefore, chipsAfter;
    bool dieImages;
  } cases[] = {
      {"dice 3 and 5 deal area 3 first", {3, 5}, {}, 3, 1, 0, 0, true},
      {"dice 2 and 3 start with the banker", {2, 3}, {}, 0, 1, 0, 0, true},
      {"a pair in area 2 is paid twice its total from the banker", {3, 5}, {{kMe, 2, 50000}}, 3, 2, 1, 2, true},
      {"another player's 20,000 draws no chip", {6, 6}, {{kCrowd, 1, 20000}}, 3, 1, 0, 0, true},
      {"dice 0 and 7 show no die and still deal by 7", {0, 7}, {}, 2, 1, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Betting(c.bets);
    EXPECT_EQ(Chips(c.area).size(), c.chipsBefore);
    SCORE total = 0;
    for (const Bet& bet : c.bets)
      if (bet.area == c.area) total += bet.amount;
    EXPECT_EQ(view->AreaTotal(c.area), total);
    GameEnd(c.dice[0], c.dice[1], kTwoPairsWin);
    At(1.4);
    ASSERT_NE(view->DiceNode(), nullptr);
    EXPECT_EQ(view->DiceNode()->children().size(), c.dieImages ? 2u : 0u);
    At(4.4);
    const std::vector<std::string> pending = view->RoundSteps().pending();
    ASSERT_FALSE(pending.empty());
    EXPECT_EQ(pending.front(), "deal lower " + std::to_string(c.firstDealt));
    At(6.4);
    EXPECT_EQ(DealtTo()[0], c.firstDealt);
    At(13.2);
    EXPECT_EQ(Chips(c.area).size(), c.chipsAfter);
    if (c.area == 2) {
      // Twice 50,000 is one 100k chip (index 4), and it comes from the banker's spot.
      int paid = 0;
      for (engine::Node* chip : Chips(2)) paid += chip->tag() == 4;
      EXPECT_EQ(paid, 1);
    }
    At(15.8);
    EXPECT_NE(view->ResultPanel(), nullptr);
    Free();
    ExpectCleanTable(c.what);
  }
}

TEST_F(Ba28GangRoundTest, TheBankerPayingAllShowsItsBannerAndThePanelAfter3Point1Seconds) {
  Betting({{kMe, 1, 100}});
  GameEnd(2, 3, kBankerPaysAll);
  int bannerZ = -1;
  const std::map<std::string, double> at = Watch(17.0, {
      {"settled", [&] { return view->Settling(); }},
      {"banner", [&] {
         auto* banner = dynamic_cast<ComResult*>(view->childByTag(Ba28GangView::kSweepBannerTag));
         if (banner) bannerZ = banner->zOrder();
         return banner != nullptr;
       }},
      {"all areas shown", [&] {
         return view->AreaResult(1)->isVisible() && view->AreaResult(2)->isVisible() && view->AreaResult(3)->isVisible();
       }},
      {"panel", [&] { return view->ResultPanel() != nullptr; }},
      {"banner gone", [&] { return view->Settling() && !view->childByTag(Ba28GangView::kSweepBannerTag); }},
  });
  for (const auto& seen : at) EXPECT_GE(seen.second, 0) << seen.first << " never came";
  EXPECT_NEAR(at.at("banner"), at.at("settled"), 1e-9);
  EXPECT_NEAR(at.at("all areas shown"), at.at("settled"), 1e-9);
  EXPECT_EQ(bannerZ, kSweepBannerZ);
  EXPECT_NEAR(at.at("panel") - at.at("settled"), 3.1, kFrames);
  EXPECT_NEAR(at.at("banner gone"), at.at("panel"), 1e-9) << "the panel takes the banner's place";
}

// A hand of one tile shows one face; its second widget stays face down and hidden.
TEST_F(Ba28GangRoundTest, AHandOfOneTileShowsOneFace) {
  Betting({});
  const Hands hands = {{{3, 4}, {6, 0}, {5, 5}, {9, 9}}};
  GameEnd(2, 3, hands, 0, 0, {2, 1, 2, 2});
  At(16.0);
  EXPECT_TRUE(view->HandTile(1, 0)->isVisible());
  EXPECT_EQ(view->HandTile(1, 0)->getType(), TileDisplayCode(6));
  EXPECT_FALSE(view->HandTile(1, 1)->isVisible());
  EXPECT_EQ(testsupport::imageOf(view->PointImages()[1]), "#" + PointImage(60));
  EXPECT_TRUE(view->HandTile(2, 1)->isVisible());
}

// What the end phase plays: the dice, a deal sound per hand, each hand's points as it is
// revealed, and at a sweep the end sound and the banner's voice.
TEST_F(Ba28GangRoundTest, TheEndPhasePlaysItsSounds) {
  constexpr Hands kBankerTakesAll = {{{8, 8}, {1, 2}, {5, 6}, {9, 1}}};
  Sound* sound = Sound::getInstance();
  const struct {
    const char* what;
    Hands hands;
    std::vector<std::string> sweep;
  } cases[] = {
      {"the banker takes all", kBankerTakesAll, {sound->getEffect(BA28_END_LOST), "sounds/BJ/all_win.mp3"}},
      {"the banker pays all", kBankerPaysAll, {"sounds/BJ/all_lost.mp3"}},
      {"no sweep", kTwoPairsWin, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Betting({});
    const size_t before = engine::AudioEngine::instance()->effects().size();
    GameEnd(2, 3, c.hands);
    At(14.0);
    std::vector<std::string> played;
    const auto& effects = engine::AudioEngine::instance()->effects();
    for (size_t i = before; i < effects.size(); ++i) played.push_back(effects[i].file);
    std::vector<std::string> expected = {sound->getEffect(BA28_SEZI)};
    for (int k = 0; k < kHandCount; ++k) expected.push_back(sound->getEffect(BA28_DISPATCH_CARD));
    for (int hand = 0; hand < kHandCount; ++hand)  // dice 2 and 3: the banker first
      expected.push_back(sound->getEffect(static_cast<EFFECT_Ba28Gang>(PointSound(ShownPoints(c.hands.tiles[hand], 2)))));
    for (const std::string& file : c.sweep) expected.push_back(file);
    EXPECT_EQ(played, expected);
    Free();
  }
}

// A free message during the dice, the deal or the reveal stops every pending step and
// resets the table; the next round then plays its whole timeline.
TEST_F(Ba28GangRoundTest, AFreeMessageAnywhereInTheChainStopsItAndTheNextRoundPlaysWhole) {
  const struct {
    const char* when;
    double at;
  } stops[] = {
      {"during the dice frames", 0.4},
      {"during the armature", 1.0},
      {"while the dice show", 2.0},
      {"during the deal", 5.0},
      {"during a reveal", 8.3},
      {"during the settlement", 14.0},
  };
  for (const auto& stop : stops) {
    SCOPED_TRACE(stop.when);
    Betting({{kMe, 2, 10000}, {kCrowd, 1, 1000}});
    GameEnd(3, 5, kTwoPairsWin);
    At(stop.at);
    EXPECT_FALSE(view->RoundSteps().idle());
    Free();
    ExpectCleanTable(stop.when);
    clock.advance(20);
    EXPECT_EQ(view->ResultPanel(), nullptr) << "nothing of the stopped round comes back";
    EXPECT_TRUE(view->PointImages().empty());
    EXPECT_TRUE(view->ChipLayer()->children().empty());
  }
  // The next round, whole and on time.
  Betting({{kMe, 2, 10000}});
  GameEnd(2, 3, kTwoPairsWin, 100, -100);
  const std::map<std::string, double> at = Watch(16.0, {
      {"dealt", [&] { return DealtTo() == std::vector<int>{0, 1, 2, 3}; }},
      {"four points", [&] { return view->PointImages().size() == 4u; }},
      {"settled", [&] { return view->Settling(); }},
      {"panel", [&] { return view->ResultPanel() != nullptr; }},
  });
  EXPECT_NEAR(at.at("dealt"), 4.25 + 1.5 + 0.3, 0.1) << "the last deal's move";
  EXPECT_NEAR(at.at("four points"), 6.25 + 3 * 1.7 + 1.0, 0.1);
  EXPECT_NEAR(at.at("settled"), 6.25 + 4 * 1.7, 0.1);
  EXPECT_NEAR(at.at("panel") - at.at("settled"), 2.5, kFrames);
  EXPECT_EQ(ResultLabel(true), "$ 100");
}

// A player who sits down during betting has no wall from a free phase: the game end
// builds one and the whole chain plays.
class Ba28GangRoundFromBettingTest : public Ba28GangRoundTest {
 protected:
  void EnterTable() override {
    table.playing = true;
    table.play.bankerChair = kBanker;
    table.play.bankerScore = 10000000;
    table.play.userMaxScore = 1000000;
    table.play.areaLimit = 100000000;
    table.play.status = GAME_STATUS_PLACE_JETTON;
    SitDown();
    if (view) {
      ASSERT_TRUE(Answered([this] { return view->GameStatus() == GAME_STATUS_PLACE_JETTON; }));
      EXPECT_TRUE(view->WallTiles().empty());
      // The fixture's wait for a wall: the game end brings it.
      GameEnd(3, 5, kTwoPairsWin, 50, -50);
    }
  }
};

TEST_F(Ba28GangRoundFromBettingTest, TheGameEndBuildsTheWallAndPlaysTheRound) {
  EXPECT_EQ(view->WallTiles().size(), 2u * kWallStacks);
  At(6.4);
  EXPECT_EQ(DealtTo(), (std::vector<int>{3, 0, 1, 2}));
  At(16.0);
  EXPECT_EQ(view->PointImages().size(), 4u);
  ASSERT_NE(view->ResultPanel(), nullptr);
  EXPECT_EQ(ResultLabel(true), "$ 50");
}

// The banner at a banker change: mine (and I leave the queue), nobody, another player;
// each fades in over 3 s and is hidden.
TEST_F(Ba28GangRoundTest, TheBankerBannerForMeForNobodyAndForAnother) {
  Send(SUB_S_APPLY_BANKER, sim::BuildBa28GangApplyBanker(kMe, 5000));
  ASSERT_TRUE(Answered([this] { return !view->BankerApplyList().empty(); }));
  ASSERT_EQ(view->BankerApplyList(), (std::vector<DWORD>{bankertest::kUserID}));
  const struct {
    const char* who;
    WORD chair;
    const char* shown;
  } cases[] = {
      {"me", kMe, "m_userbank"},
      {"nobody", INVALID_CHAIR, "m_nobank"},
      {"another player", kBanker, "m_Change"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    Send(SUB_S_CHANGE_BANKER, sim::BuildBa28GangChangeBanker(c.chair, 90000));
    ASSERT_TRUE(Answered([&] { return view->BankerChair() == c.chair; }));
    for (const char* name : {"m_userbank", "m_nobank", "m_Change"}) {
      engine::Node* banner = engine::ui::findWidget(view->Root(), name);
      ASSERT_NE(banner, nullptr);
      EXPECT_EQ(banner->isVisible(), std::string(name) == c.shown) << name;
    }
    engine::Node* shown = engine::ui::findWidget(view->Root(), c.shown);
    EXPECT_EQ(shown->opacity(), 0);
    clock.advance(1.5);
    EXPECT_GT(shown->opacity(), 0);
    EXPECT_LT(shown->opacity(), 255);
    clock.advance(1.52);
    EXPECT_FALSE(shown->isVisible());
  }
  EXPECT_TRUE(view->BankerApplyList().empty()) << "my id left the queue when I became banker";
}

// What the table looks like in the middle of the settlement, and with the result panel.
TEST_F(Ba28GangRoundTest, PicturesOfTheRevealAndTheSettlement) {
  Betting({{kMe, 2, 10000}, {kMe, 1, 1000}, {kCrowd, 3, 100000}, {kCrowd, 1, 50000}, {kSeated, 2, 1000000}});
  EXPECT_TRUE(engine::screen::picture("/tmp/i46-ba28gang-bets.png"));
  GameEnd(3, 5, kTwoPairsWin, 9000, -8000);
  At(1.3);
  EXPECT_TRUE(engine::screen::picture("/tmp/i46-ba28gang-dice.png"));
  At(9.9);
  EXPECT_TRUE(engine::screen::picture("/tmp/i46-ba28gang-reveal.png"));
  At(13.25);
  EXPECT_TRUE(engine::screen::picture("/tmp/i46-ba28gang-settlement.png"));
  At(15.25);
  EXPECT_TRUE(engine::screen::picture("/tmp/i46-ba28gang-chips-to-me.png"));
  At(15.7);
  EXPECT_TRUE(engine::screen::picture("/tmp/i46-ba28gang-result.png"));
}

}  // namespace
