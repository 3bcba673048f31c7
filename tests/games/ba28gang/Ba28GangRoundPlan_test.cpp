// The end phase of a two-eight bar round as numbers: the deal order from the dice, the
// dice images, the wall's sixteen stacks, the chips' images, and the settlement plan
// (which areas win, pair doubling, banners, the result panel's delay). Then the chain
// runner on the manual clock: every pending step is named and one stop ends them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/ba28gang/Ba28GangRoundChain.h"
#include "games/ba28gang/Ba28GangRoundPlan.h"
#include "games/common/ComResult.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"
#include "tests/support/EngineFixture.h"
#include "ui/Sound.h"

namespace {

using namespace ba28gang;
using engine::Point;
using engine::Size;

constexpr BYTE W = 10;  // the white dragon

TEST(Ba28GangRoundPlan, TheDiceSumSetsWhoIsDealtFirst) {
  const struct {
    unsigned sum;
    DealOrder order;
  } cases[] = {
      {3 + 5, {3, 0, 1, 2}},  // a multiple of four: area 3 first
      {2 + 3, {0, 1, 2, 3}},  // the banker first
      {1 + 1, {1, 2, 3, 0}},
      {6 + 1, {2, 3, 0, 1}},
      {6 + 6, {3, 0, 1, 2}},
      // Dice the server should not send still deal by the sum.
      {0 + 0, {3, 0, 1, 2}},
      {0 + 7, {2, 3, 0, 1}},
      {65535u + 65535u, {1, 2, 3, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DealOrderOf(c.sum), c.order) << c.sum;
    EXPECT_EQ(FirstHandOf(c.sum), c.order[0]) << c.sum;
  }
}

TEST(Ba28GangRoundPlan, ADieOutsideOneToSixShowsNoImage) {
  EXPECT_EQ(DiceRollFrame(0), "K-dice0.png");
  EXPECT_EQ(DiceRollFrame(4), "K-dice4.png");
  for (int value = 1; value <= 6; ++value)
    EXPECT_EQ(DieImage("Ba28Gang/Dice/", value), "Ba28Gang/Dice/dice" + std::to_string(value) + ".png");
  for (int value : {0, 7, 255, 65535, -1}) EXPECT_FALSE(DieImage("Dice/", value)) << value;
}

// Two rows of eight: the first eight stacks the upper (back) row, the last eight the lower
// row in front; each upper tile 0.2 tile heights above its lower one.
TEST(Ba28GangRoundPlan, TheWallIsSixteenStacksInTwoRowsTheLowerInFront) {
  const Size tile(100, 150);
  const Point base = WallBase(Point(200, 100), Point(20, 0));
  EXPECT_TRUE(base.near(Point(1052, 732)));
  const float dx = 100 * 0.4f - 3, dy = 150 * 0.4f * 1.2f - 3;
  for (int i = 0; i < kWallStacks; ++i) {
    const WallStack stack = WallStackAt(i, base, tile);
    const bool front = i >= 8;
    EXPECT_TRUE(stack.lower.near(base + Point((i % 8) * dx, front ? 0 : dy))) << i;
    EXPECT_TRUE(stack.upper.near(stack.lower + Point(0, 30))) << i;
    EXPECT_EQ(stack.z, front ? kWallFrontZ : kWallBackZ) << i;
  }
  EXPECT_GT(kWallFrontZ, kWallBackZ);
}

TEST(Ba28GangRoundPlan, DealAndRevealGeometry) {
  EXPECT_TRUE(DealTarget(0, Point(330, 220)).near(Point(370, 220)));
  EXPECT_TRUE(DealTarget(2, Point(330, 0)).near(Point(372.5f, 0)));
  EXPECT_FLOAT_EQ(DealScale(0), 0.8f);
  EXPECT_FLOAT_EQ(DealScale(3), 0.85f);
  EXPECT_TRUE(RevealSlide(0).near(Point(100, -40)));
  EXPECT_TRUE(RevealSlide(1).near(Point(105, -40)));
  EXPECT_EQ(FlipFrame(3), "Card-3.png");
}

TEST(Ba28GangRoundPlan, ChipImagesAndNames) {
  const struct {
    int chip;
    ChipOwner owner;
    const char* name;
    bool lobbyKey;
  } cases[] = {
      {0, ChipOwner::Mine, "sa_0.png", false},   {2, ChipOwner::Crowd, "sa_2.png", false},
      {3, ChipOwner::Mine, "50k_flat", true},    {3, ChipOwner::Seated, "50k_flat", true},
      {3, ChipOwner::Crowd, "50k_front", true},  {4, ChipOwner::Mine, "sa_3.png", false},
      {5, ChipOwner::Seated, "sa_4.png", false},
  };
  for (const auto& c : cases) {
    const ChipImage image = ChipImageOf(c.chip, c.owner);
    EXPECT_EQ(image.name, c.name) << c.chip;
    EXPECT_EQ(image.lobbyKey, c.lobbyKey) << c.chip;
  }
  EXPECT_EQ(ChipNodeName(1), "men_0");
  EXPECT_EQ(ChipNodeName(3), "men_2");
  const Point low = ChipLanding(Point(100, 50), Size(200, 80), Size(30, 20), 0, 0);
  const Point high = ChipLanding(Point(100, 50), Size(200, 80), Size(30, 20), 1, 1);
  EXPECT_TRUE(low.near(Point(70, 30)));
  EXPECT_TRUE(high.near(Point(170, 70)));
}

struct Round {
  BYTE counts[kHandCount] = {2, 2, 2, 2};
  BYTE tiles[kHandCount][kHandTiles];
};

// Who wins each area, what moves (twice the area's total when the winner holds a pair),
// the banner and the delay of the result panel.
TEST(Ba28GangRoundPlan, TheSettlementPlan) {
  const SCORE totals[kAreaCount] = {1000, 20000, 300};
  const SCORE mine[kAreaCount] = {100, 10000, 0};
  const struct {
    const char* what;
    Round round;
    bool won[3];
    SCORE amount[3];
    int sweep;
    int banner;
    float delay;
  } cases[] = {
      {"a pair in area 2 beats the banker", {{2, 2, 2, 2}, {{3, 4}, {1, 2}, {5, 5}, {9, 9}}},
       {false, true, true}, {1000, 40000, 600}, kNoSweep, -1, 2.5f},
      {"the banker's pair doubles what it takes", {{2, 2, 2, 2}, {{8, 8}, {1, 2}, {5, 6}, {9, 1}}},
       {false, false, false}, {2000, 40000, 600}, kBankerTookAll, COM_RESULT_PASS_KILL, 2.5f},
      {"the banker pays all", {{2, 2, 2, 2}, {{1, 9}, {1, 2}, {5, 6}, {W, 3}}},
       {true, true, true}, {1000, 20000, 300}, kBankerPaidAll, COM_RESULT_PASS_LOST, 3.1f},
  };
  for (const auto& c : cases) {
    const Settlement plan = PlanSettlement(totals, mine, c.round.counts, c.round.tiles);
    for (int i = 0; i < kAreaCount; ++i) {
      const AreaSettlement& area = plan.areas[i];
      EXPECT_EQ(area.area, i + 1) << c.what;
      EXPECT_EQ(area.won, c.won[i]) << c.what << " area " << i + 1;
      EXPECT_EQ(area.amount, c.amount[i]) << c.what << " area " << i + 1;
      EXPECT_EQ(area.myBet, mine[i]);
      EXPECT_EQ(area.resultImage, c.won[i] ? "player" + std::to_string(i + 1) + ".png" : "") << c.what;
    }
    EXPECT_EQ(plan.sweepKind, c.sweep) << c.what;
    EXPECT_EQ(plan.banner.comResult, c.banner) << c.what;
    EXPECT_FLOAT_EQ(plan.resultDelay, c.delay) << c.what;
  }
}

TEST(Ba28GangRoundPlan, SweepBannersAndTheirSounds) {
  EXPECT_EQ(BannerOf(kNoSweep).comResult, -1);
  EXPECT_EQ(BannerOf(kNoSweep).blackJackSound, -1);
  EXPECT_EQ(BannerOf(kNoSweep).endEffect, -1);
  const SweepBanner took = BannerOf(kBankerTookAll);
  EXPECT_EQ(took.comResult, COM_RESULT_PASS_KILL);
  EXPECT_EQ(took.endEffect, BA28_END_LOST);
  EXPECT_STREQ(Sound::getInstance()->getEffect(static_cast<EFFECT_BLACK_JACK_TYPE>(took.blackJackSound)),
               "sounds/BJ/all_win.mp3");
  const SweepBanner paid = BannerOf(kBankerPaidAll);
  EXPECT_EQ(paid.comResult, COM_RESULT_PASS_LOST);
  EXPECT_EQ(paid.endEffect, -1);
  EXPECT_STREQ(Sound::getInstance()->getEffect(static_cast<EFFECT_BLACK_JACK_TYPE>(paid.blackJackSound)),
               "sounds/BJ/all_lost.mp3");
  EXPECT_EQ(ResultText(-2500), "$ -2500");
  EXPECT_EQ(ResultText(9000000000LL), "$ 9000000000");
}

// ---- the chain runner ----

class Ba28GangRoundChain : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
    view = engine::Node::create();
    tile = engine::Node::create();
    scene->addChild(view);
    view->addChild(tile);
    clock.frame();
  }
  engine::Scene* scene = nullptr;
  engine::Node* view = nullptr;
  engine::Node* tile = nullptr;
  std::vector<std::string> fired;
};

TEST_F(Ba28GangRoundChain, StepsRunInTimeAndNamePendingOnes) {
  RoundChain chain(view);
  chain.run(tile,
            engine::act::sequence({engine::act::moveTo(0.5f, Point(10, 10)),
                                   engine::act::call([this] { fired.push_back("dealt"); })}),
            "deal 0");
  chain.after("result panel", 1.0f, [this] { fired.push_back("panel"); });
  chain.after("result panel", 1.5f, [this] { fired.push_back("panel again"); });
  EXPECT_EQ(chain.pending(), (std::vector<std::string>{"deal 0", "result panel", "result panel"}));

  clock.advance(0.5);
  EXPECT_EQ(fired, (std::vector<std::string>{"dealt"}));
  EXPECT_EQ(chain.pending(), (std::vector<std::string>{"result panel", "result panel"}));
  clock.advance(1.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"dealt", "panel", "panel again"}));
  EXPECT_TRUE(chain.idle());
}

// Stopped at any point, nothing of the chain fires afterwards, the nodes keep no action,
// and the chain can start again.
TEST_F(Ba28GangRoundChain, OneStopEndsEveryPendingStep) {
  for (float stopAt : {0.0f, 0.25f, 0.75f, 1.25f}) {
    fired.clear();
    RoundChain chain(view);
    chain.run(tile,
              engine::act::sequence({engine::act::delay(0.5f), engine::act::call([this] { fired.push_back("a"); }),
                                     engine::act::delay(1.0f), engine::act::call([this] { fired.push_back("b"); })}),
              "reveal");
    chain.run(view, engine::act::sequence({engine::act::delay(1.0f), engine::act::call([this, &chain] {
                                             fired.push_back("c");
                                             chain.after("late", 1.0f, [this] { fired.push_back("late"); });
                                           })}),
              "dice");
    clock.advance(stopAt);
    const std::vector<std::string> before = fired;
    chain.stop();
    EXPECT_TRUE(chain.idle()) << stopAt;
    EXPECT_EQ(view->runningActionCount(), 0u) << stopAt;
    EXPECT_EQ(tile->runningActionCount(), 0u) << stopAt;
    clock.advance(5.0);
    EXPECT_EQ(fired, before) << stopAt;

    chain.after("next round", 0.5f, [this] { fired.push_back("next"); });
    clock.advance(0.5);
    EXPECT_EQ(fired.back(), "next") << stopAt;
  }
}

// A held node (one whose own clock drives it) is pending while it is in the tree; a stop
// takes it out.
TEST_F(Ba28GangRoundChain, AHeldNodeIsPendingUntilItLeavesAndAStopTakesItOut) {
  RoundChain chain(view);
  engine::Node* armature = engine::Node::create();
  view->addChild(armature);
  chain.hold(armature, "dice armature");
  EXPECT_EQ(chain.pending(), (std::vector<std::string>{"dice armature"}));
  armature->removeFromParent();
  EXPECT_TRUE(chain.idle());

  engine::Node* again = engine::Node::create();
  view->addChild(again);
  chain.hold(again, "dice armature");
  chain.stop();
  EXPECT_EQ(again->parent(), nullptr);
  EXPECT_TRUE(chain.idle());
}

// A step whose node leaves with clean-up is no longer pending; stopping it later is safe.
TEST_F(Ba28GangRoundChain, AStepOnARemovedNodeIsNoLongerPending) {
  RoundChain chain(view);
  chain.run(tile, engine::act::moveBy(2.0f, Point(5, 5)), "chip");
  EXPECT_EQ(chain.pending(), (std::vector<std::string>{"chip"}));
  tile->removeFromParent();
  EXPECT_TRUE(chain.idle());
  chain.stop();
  clock.advance(3.0);
  EXPECT_TRUE(chain.idle());
}

}  // namespace
