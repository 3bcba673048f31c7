// The round's end as the table plans it before anything moves: the path the clock
// leaves time for, the start hand as a true modulo, every area judged against the banker
// once (a tie and a repeated card included), where my chips go, the banner with its
// panel delay, the result lines; and the ten-round history the board shows.
#include "games/niuniu/NiuniuRoundPlan.h"

#include <gtest/gtest.h>

#include <climits>

#include "games/common/ComResult.h"
#include "games/niuniu/NiuniuHistory.h"
#include "tests/games/niuniu/NiuniuDeals.h"
#include "tools/platform-sim/NiuniuRounds.h"

namespace {

using namespace niuniutest;
using niuniu::ChipFlight;
using niuniu::OpenPath;

TEST(NiuniuRoundPlan, TheClockChoosesThePathAtTheGameEndAndInTheOpeningScene) {
  struct Case {
    int timeLeave;
    // The five added seconds mean that one timeLeave can give a longer path here than in the
    // opening scene.
    OpenPath gameEnd;  // the clock shows timeLeave + 5
    OpenPath scene;    // the clock shows timeLeave
  };
  // The rows sit on the borders. At the game end, 10 shows 15 and still gets the full path, 9
  // shows 14 and gets the quick one, 2 shows 7 and is the last quick one, and 1 shows 6 and gets
  // none. The scene asks for more before it plays in full: 22 does, 21 does not.
  const Case kCases[] = {
      {30, OpenPath::kFull, OpenPath::kFull},  {22, OpenPath::kFull, OpenPath::kFull},
      {21, OpenPath::kFull, OpenPath::kQuick}, {10, OpenPath::kFull, OpenPath::kQuick},
      {9, OpenPath::kQuick, OpenPath::kQuick}, {7, OpenPath::kQuick, OpenPath::kQuick},
      {2, OpenPath::kQuick, OpenPath::kNone},  {1, OpenPath::kNone, OpenPath::kNone},
      {0, OpenPath::kNone, OpenPath::kNone},   {255, OpenPath::kFull, OpenPath::kFull},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(niuniu::PathAfterGameEnd(c.timeLeave), c.gameEnd) << c.timeLeave;
    EXPECT_EQ(niuniu::PathOfScene(c.timeLeave), c.scene) << c.timeLeave;
  }
}

TEST(NiuniuRoundPlan, TheStartHandIsATrueModuloOfTheTwoStartBytesLessOne) {
  struct Case {
    BYTE b25, b26, start;
  };
  // The rule is (b25 + b26 - 1) modulo 5. For 0 and 0 that is -1, which the % operator would leave
  // at -1, while the hand must be 4. The sum also has to be wider than a byte: 255 + 255 - 1 = 509
  // gives 4, whereas a sum wrapped to 254 would give 3.
  const Case kCases[] = {{0, 0, 4}, {0, 1, 0}, {1, 1, 1}, {3, 4, 1}, {2, 3, 4}, {255, 255, 4}, {255, 0, 4}, {6, 0, 0}};
  // The bytes are cast to int for the message, as a stream would print them as characters.
  for (const Case& c : kCases) EXPECT_EQ(niuniu::StartHand(c.b25, c.b26), c.start) << int(c.b25) << "+" << int(c.b26);
}

TEST(NiuniuRoundPlan, EachAreaIsJudgedOnceAndTheBannerFollowsHowManyTheBankerBeat) {
  struct Case {
    const char* what;
    Deal deal;
    // Bit n is set when area n wins against the banker, so 0x04 means that area 2 alone won.
    BYTE mask;
    int banner;
    float panelDelay;
    // Index 0 is the banker and 1 to 4 are the areas, so area n is found at n + 1.
    std::array<BYTE, 5> types;
    std::array<BYTE, 5> display;
  };
  // The display number folds the finer types together: 11 shows as 10, 14 as 11 and 15 as 12,
  // while the low ones stay as they are. In the last row area 2 holds 15 against the banker's 11,
  // which sets bit 2, and a mixed result has neither a banner nor a panel delay.
  const Case kCases[] = {
      {"sweep", SweepDeal(), 0x00, COM_RESULT_PASS_KILL, 2.5f, {15, 0, 2, 5, 11}, {12, 0, 2, 5, 10}},
      {"all paid", AllPaidDeal(), 0x0F, COM_RESULT_PASS_LOST, 3.1f, {0, 2, 5, 7, 14}, {0, 2, 5, 7, 11}},
      {"three beaten", ThreeBeatenDeal(), 0x04, niuniu::kNoBanner, 0.0f, {11, 0, 2, 15, 7}, {10, 0, 2, 12, 7}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const niuniu::RoundVerdict verdict = niuniu::JudgeRound(c.deal.data());
    ASSERT_TRUE(verdict.valid);
    EXPECT_EQ(verdict.winMask, c.mask);
    for (int area = 0; area < 4; ++area) {
      EXPECT_EQ(verdict.areaWins[area], ((c.mask >> area) & 1) != 0) << area;
      // The two answers are opposites for a valid verdict. For an invalid one both are false, as a
      // later test checks.
      EXPECT_EQ(verdict.bankerBeats(area), !verdict.areaWins[area]) << area;
    }
    EXPECT_EQ(verdict.banner, c.banner);
    EXPECT_FLOAT_EQ(verdict.panelDelay, c.panelDelay);
    EXPECT_EQ(verdict.types, c.types);
    EXPECT_EQ(verdict.display, c.display);
  }
}

TEST(NiuniuRoundPlan, TheShownOrderPutsTheTenMakingThreeFirstAndTheNiuPairLast) {
  // Area 0: 9 + 5 + 6 make twenty, 8 + 2 ten: a natural niu-niu.
  const Deal deal = DealOf(kNiu7, {C(3, 8), C(3, 2), C(3, 9), C(3, 5), C(3, 6)}, kNiu2, kNiu5, kNiuNiu);
  // The cards arrive as 8, 2, 9, 5, 6, whose first three make 19, so the order has to change
  // before they can be shown as a three and a pair.
  const niuniu::RoundVerdict verdict = niuniu::JudgeRound(deal.data());
  ASSERT_TRUE(verdict.valid);
  EXPECT_EQ(verdict.types[1], 11);
  EXPECT_EQ(verdict.display[1], 10);
  const auto& shown = verdict.shown[1];
  // The low four bits of a card byte hold its points. Sums are compared rather than single cards,
  // which leaves the order within the three and within the pair free.
  const int three = (shown[0] & 0x0F) + (shown[1] & 0x0F) + (shown[2] & 0x0F);
  EXPECT_EQ(three, 20);
  EXPECT_EQ((shown[3] & 0x0F) + (shown[4] & 0x0F), 10);
}

TEST(NiuniuRoundPlan, ADealThatRepeatsACardOrHoldsAForeignByteIsJudgedNothing) {
  Deal repeated = SweepDeal();
  // Hands lie five bytes apart with the banker first, so index 7 is the third card of area 0.
  repeated[7] = repeated[0];  // area 0 holds the banker's first king too
  Deal foreign = AllPaidDeal();
  foreign[12] = 0x3E;  // no such card
  Deal backs = AllPaidDeal();
  // Just the 25 hand bytes are overwritten. What follows them in the deal stays as it was.
  for (int i = 0; i < 25; ++i) backs[i] = 0xFF;
  for (const Deal* deal : {&repeated, &foreign, &backs}) {
    const niuniu::RoundVerdict verdict = niuniu::JudgeRound(deal->data());
    EXPECT_FALSE(verdict.valid);
    EXPECT_EQ(verdict.winMask, 0);
    EXPECT_FALSE(verdict.bannerShown());
    EXPECT_FLOAT_EQ(verdict.panelDelay, 0);
    for (int area = 0; area < 4; ++area) {
      EXPECT_FALSE(verdict.areaWins[area]);
      // Code that took "the area did not win" for "the banker beat it" would send chips flying
      // here, so both questions need their own answer.
      EXPECT_FALSE(verdict.bankerBeats(area)) << "no chip flies to the banker either";
    }
    EXPECT_EQ(verdict.types, (std::array<BYTE, 5>{}));
    // The shown hands must equal the input byte for byte, because without a valid judgement there
    // is no three and pair to sort by.
    for (int h = 0; h < 5; ++h)
      for (int j = 0; j < 5; ++j) EXPECT_EQ(verdict.shown[h][j], (*deal)[h * 5 + j]) << "kept as it came";
  }
}

TEST(NiuniuRoundPlan, MyChipsGoToMeFromAWinningAreaAndToTheBankerFromABeatenOne) {
  const niuniu::RoundVerdict mixed = niuniu::JudgeRound(ThreeBeatenDeal().data());  // area 2 won
  // Built in a lambda called on the spot, so the verdict can be const and the altered deal stays
  // local. Copying one card over its neighbour in the banker's hand is enough to make it invalid.
  const niuniu::RoundVerdict invalid = [] {
    Deal deal = ThreeBeatenDeal();
    deal[1] = deal[0];
    return niuniu::JudgeRound(deal.data());
  }();
  constexpr WORD kMe = 7, kOther = 3, kNone = 0xFFFF;
  struct Case {
    const niuniu::RoundVerdict* verdict;
    int area;
    WORD banker;
    ChipFlight flight;
  };
  const Case kCases[] = {
      {&mixed, 2, kOther, ChipFlight::kToMe},     {&mixed, 0, kOther, ChipFlight::kToBanker},
      {&mixed, 3, kOther, ChipFlight::kToBanker}, {&mixed, 2, kMe, ChipFlight::kStay},
      {&mixed, 1, kMe, ChipFlight::kToBanker},    {&mixed, 2, kNone, ChipFlight::kStay},
      {&mixed, 0, kNone, ChipFlight::kStay},      {&invalid, 0, kOther, ChipFlight::kStay},
      {&invalid, 2, kOther, ChipFlight::kStay},   {&mixed, 4, kOther, ChipFlight::kStay},
      {&mixed, -1, kOther, ChipFlight::kStay},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(niuniu::FlightOf(*c.verdict, c.area, c.banker, kMe), c.flight) << c.area << " banker " << c.banker;
}

TEST(NiuniuRoundPlan, VoicesFramesAndResultLines) {
  // These take the display number, not the type. From 10 to 12 the voice belongs to this game,
  // while 0 to 9 use the shared point sounds.
  EXPECT_EQ(niuniu::NiuVoice(10), "sounds/niuniu/tw_niuniu.mp3");
  EXPECT_EQ(niuniu::NiuVoice(11), "sounds/niuniu/tw_wugong.mp3");
  EXPECT_EQ(niuniu::NiuVoice(12), "sounds/niuniu/tw_tiezi.mp3");
  EXPECT_EQ(niuniu::NiuVoice(0), "sounds/public/tw_point_0.mp3");
  EXPECT_EQ(niuniu::NiuVoice(9), "sounds/public/tw_point_9.mp3");
  EXPECT_EQ(niuniu::NiuFrame(12), "ox_niu_12.png");
  // Areas count from 0 but the picture names count from 1.
  EXPECT_EQ(niuniu::AreaLightFrame(0), "light_player_1.png");
  EXPECT_EQ(niuniu::AreaLightFrame(3), "light_player_4.png");

  struct Case {
    SCORE score;
    bool win;
    const char* text;
  };
  // Zero counts as not won. The text has no sign, so the win flag alone tells 350 from -350.
  const Case kCases[] = {
      {1200, true, "1200"}, {1, true, "1"}, {0, false, "0"}, {-350, false, "350"},
      {LLONG_MAX, true, "9223372036854775807"}, {LLONG_MIN, false, "9223372036854775808"},
  };
  for (const Case& c : kCases) {
    const niuniu::ScoreLine line = niuniu::ScoreLineOf(c.score);
    EXPECT_EQ(line.win, c.win) << c.score;
    EXPECT_EQ(line.text, c.text) << c.score;
  }
}

TEST(NiuniuRoundPlan, TheFullPathsTimesAddUp) {
  // Float comparison with a small tolerance, since a total summed from steps may differ in its
  // last bits. Changing the length of one step moves a total and fails here.
  EXPECT_FLOAT_EQ(niuniu::times::kTurningStarts, 2.5f);
  EXPECT_FLOAT_EQ(niuniu::times::kHandTurn, 1.5f);
  EXPECT_FLOAT_EQ(niuniu::times::kSettlement, 10.0f);
}

TEST(NiuniuRoundPlan, TheStandInTablesDealsAreValidAndPayByTheVerdictTheClientSees) {
  namespace sim = zg::sim::niuniu;
  ASSERT_GE(sim::DemoDealCount(), 4u);
  bool sweep = false, allPaid = false, mixed = false;
  for (size_t round = 0; round < sim::DemoDealCount(); ++round) {
    const sim::DemoDeal& deal = sim::DemoDealOf(round);
    SCOPED_TRACE(deal.what);
    const niuniu::RoundVerdict verdict = niuniu::JudgeRound(deal.cards.data());
    EXPECT_TRUE(verdict.valid);
    EXPECT_EQ(verdict.winMask, deal.winMask);
    // Each flag gathers over all rounds, so the check after the loop needs every ending once, in
    // any order.
    sweep = sweep || verdict.banner == COM_RESULT_PASS_KILL;
    allPaid = allPaid || verdict.banner == COM_RESULT_PASS_LOST;
    mixed = mixed || !verdict.bannerShown();
  }
  EXPECT_TRUE(sweep && allPaid && mixed) << "every kind of ending comes round";
  // Comparing addresses shows that the round number wraps: an index equal to the count yields the
  // first deal itself, not a similar one.
  EXPECT_EQ(&sim::DemoDealOf(sim::DemoDealCount()), &sim::DemoDealOf(0));
  // 0x0A sets bits 1 and 3, so areas 1 and 3 pay and the others lose: -100 + 200 - 300 + 400 =
  // 200. The banker's result is the exact opposite, -200.
  EXPECT_EQ(sim::PlayerRoundScore({100, 200, 300, 400}, 0x0A), -100 + 200 - 300 + 400);
  EXPECT_EQ(sim::BankerRoundScore({100, 200, 300, 400}, 0x0A), 100 - 200 + 300 - 400);
  EXPECT_EQ(sim::PlayerRoundScore({0, 0, 0, 0}, 0x0F), 0);
}

// ---- the history ----

TEST(NiuniuHistory, KeepsTheLastTenRoundsWithTheirMasksAndTypesInStep) {
  niuniu::NiuniuHistory history;
  // Twelve rounds overflow the ten places by two. Each value is derived from the round number, so
  // a mask and its types can be matched up afterwards.
  for (int round = 0; round < 12; ++round)
    history.Append(static_cast<BYTE>(round), {round, round + 1, round + 2, round + 3, round % 16});
  // These sizes are asserted because the loop below indexes up to 9 in each list.
  ASSERT_EQ(history.Size(), 10u);
  ASSERT_EQ(history.WinMasks().size(), 10u);
  for (int hand = 0; hand < 5; ++hand) ASSERT_EQ(history.Types(hand).size(), 10u) << hand;
  for (size_t at = 0; at < 10; ++at) {
    const int round = static_cast<int>(at) + 2;  // rounds 0 and 1 went first
    EXPECT_EQ(history.WinMasks()[at], round);
    EXPECT_EQ(history.Types(0)[at], round);
    EXPECT_EQ(history.Types(3)[at], round + 3);
  }
  // A hand outside 0 to 4 gets an empty list instead of an invalid access.
  EXPECT_TRUE(history.Types(5).empty());
  EXPECT_TRUE(history.Types(-1).empty());
  history.Clear();
  EXPECT_EQ(history.Size(), 0u);
  // Clearing has to empty the type lists together with the masks, or the two would be out of step
  // from the next round on.
  EXPECT_TRUE(history.Types(0).empty());
}

}  // namespace
