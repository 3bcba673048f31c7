// The bets of a Niuniu round without a screen: the chip split of a bet, which chips I can
// afford at the banker's and my own score bounds, the room and area limits, the repeat of
// last round's bets and the checked sums of wire amounts.
#include "games/niuniu/NiuniuBetTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using niuniu::AreaBet;
using niuniu::BetTable;
using niuniu::ChipCounts;

constexpr SCORE kMax = std::numeric_limits<SCORE>::max();
constexpr SCORE kMin = std::numeric_limits<SCORE>::min();
constexpr WORD kMe = 2;
constexpr WORD kBanker = 7;

// Adds up how many chips there are, not what they are worth: 9999900 splits into 9 + 9 + 4 + 1 + 9
// + 9 = 41 chips.
SCORE ChipsIn(const ChipCounts& counts) {
  SCORE n = 0;
  for (SCORE c : counts) n += c;
  return n;
}

// A betting round with a banker at chair 7 and me at chair 2.
BetTable Betting(SCORE bankerScore = 1000000000, SCORE myScore = 100000000, SCORE areaLimit = 500000000) {
  // The default scores and area limit are so large that only the bound a test lowers on purpose
  // can refuse a bet. Status 100 opens the betting phase; a table at status 101 refuses every chip
  // the tests ask about.
  BetTable table;
  table.SetMyChair(kMe);
  table.SetBanker(kBanker, bankerScore);
  table.SetMyScore(myScore);
  table.SetGameStatus(100);
  table.SetAreaLimit(areaLimit);
  return table;
}

TEST(NiuniuChips, AnAmountIsOneChipOfItsValueOrSplitLargestFirst) {
  struct Case {
    SCORE amount;
    ChipCounts counts;  // 100, 1k, 10k, 50k, 100k, 1m
  } const cases[] = {
      {100, {1, 0, 0, 0, 0, 0}},
      {50000, {0, 0, 0, 1, 0, 0}},
      {1000000, {0, 0, 0, 0, 0, 1}},
      {250, {2, 0, 0, 0, 0, 0}},  // the 50 left over draws nothing
      {1200000, {0, 0, 0, 0, 2, 1}},
      {9999900, {9, 9, 4, 1, 9, 9}},
      {160000, {0, 0, 1, 1, 1, 0}},
      {5000000, {0, 0, 0, 0, 0, 5}},   // in the chip table, but no button of its own
      {10000000, {0, 0, 0, 0, 0, 10}},
      {99, {0, 0, 0, 0, 0, 0}},
      {0, {0, 0, 0, 0, 0, 0}},
      {-1000, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(niuniu::SplitChips(c.amount), c.counts) << c.amount;
  // Largest first, 9999900 takes nine of 1m (999900 left), nine of 100k (99900), one of 50k
  // (49900), four of 10k (9900), nine of 1k (900) and nine of 100.
  EXPECT_EQ(ChipsIn(niuniu::SplitChips(9999900)), 41);
  // Any wire amount splits without running away: the counts, not the chips, are built.
  const ChipCounts huge = niuniu::SplitChips(kMax);
  // The count of the largest chip has to hold kMax / 1000000, so a count narrower than SCORE could
  // cut it short.
  EXPECT_EQ(huge[5], kMax / 1000000);
  EXPECT_EQ(niuniu::ChipIndexOf(5000000), 7);
  EXPECT_EQ(niuniu::ChipIndexOf(250), -1);
}

TEST(NiuniuChips, AChipIsAffordableUpToTheBankersAndMyScoreBounds) {
  // Twice everything on the table plus the chip within the banker's score.
  BetTable table = Betting(/*banker*/ 2 * (3000 + 1000), /*mine*/ 1000000);
  // Bets of other players (false) count against the banker's score too. With 3000 down, a chip of
  // 1000 needs 2 x 4000 = 8000, exactly the score given; 1100 needs 8200 and is refused.
  ASSERT_TRUE(table.PlaceJetton(false, 0, 2000));
  ASSERT_TRUE(table.PlaceJetton(false, 3, 1000));
  EXPECT_TRUE(table.IsJeeton(1000)) << "exactly at the banker's bound";
  EXPECT_FALSE(table.IsJeeton(1100));
  // Setting the banker again mid-round leaves the bets on the table, so the same chip now fails by
  // a single coin.
  table.SetBanker(kBanker, 2 * 4000 - 1);
  EXPECT_FALSE(table.IsJeeton(1000)) << "one below it";

  // Twice my bets plus the chip within my score.
  BetTable mine = Betting(/*banker*/ 1000000000, /*mine*/ 2 * (500 + 100));
  // Only bets placed with true count towards my own bound: 2 x (500 + 100) = 1200 passes, and a
  // score of 1199 does not.
  ASSERT_TRUE(mine.PlaceJetton(true, 1, 500));
  EXPECT_TRUE(mine.IsJeeton(100));
  mine.SetMyScore(2 * 600 - 1);
  EXPECT_FALSE(mine.IsJeeton(100));
}

TEST(NiuniuChips, NoChipIsAffordableWithoutAnotherBankerOrOutsideBetting) {
  BetTable table = Betting();
  EXPECT_TRUE(table.IsJeeton(100));
  table.SetBankerChair(0xFFFF);
  EXPECT_FALSE(table.IsJeeton(100)) << "no banker";
  table.SetBankerChair(kMe);
  EXPECT_FALSE(table.IsJeeton(100)) << "I am the banker";
  table.SetBankerChair(kBanker);
  table.SetGameStatus(101);
  EXPECT_FALSE(table.IsJeeton(100)) << "opening";
  // Being unable to afford a chip is not enough: the status has already moved to 101, so this
  // stays false although IsJeeton(100) is false as well.
  EXPECT_FALSE(table.NothingAffordable()) << "the limit images are for an open betting phase";
}

TEST(NiuniuChips, SumsThatWouldOverflowAreNeitherTakenNorAffordable) {
  BetTable table = Betting(kMax, kMax, kMax);
  // One area filled to ten below the maximum still holds a valid total. Eleven more would wrap a
  // signed sum, which is undefined behaviour, so the bet has to be refused before the addition,
  // with the total left as it was.
  ASSERT_TRUE(table.PlaceJetton(false, 0, kMax - 10));
  EXPECT_FALSE(table.PlaceJetton(false, 0, 11)) << "the area total would overflow";
  EXPECT_EQ(table.AreaTotal(0), kMax - 10);
  EXPECT_FALSE(table.IsJeeton(100)) << "twice the table overflows";
  // Each area total is valid by itself here; only adding the two areas together overflows, which
  // is a different sum from the doubling checked above.
  ASSERT_TRUE(table.PlaceJetton(false, 1, kMax - 10));
  EXPECT_FALSE(table.IsJeeton(100)) << "the totals themselves overflow";
  EXPECT_TRUE(table.NothingAffordable());

  BetTable low = Betting();
  // A negative amount is taken as long as the sum holds. Withdrawing 6 from kMin + 5 would land
  // one below the minimum, so the whole withdrawal is refused and the total stays.
  ASSERT_TRUE(low.PlaceJetton(false, 2, kMin + 5));
  EXPECT_FALSE(low.CancelBets(false, {0, 0, 6, 0})) << "the withdrawal would overflow";
  EXPECT_EQ(low.AreaTotal(2), kMin + 5);
  EXPECT_FALSE(low.PlaceJetton(true, 4, 100)) << "no fifth area";
  EXPECT_FALSE(low.PlaceJetton(true, 255, 100));
  EXPECT_FALSE(low.BelowAreaLimit(3, kMax)) << "an overflowing sum reaches any limit";
}

// Takes a button index, not an amount: index 0 is the chip of 100 and index 5 the chip of 1m, so a
// minimum of 101 switches off the first and a maximum of 999999 the last.
TEST(NiuniuChips, AChipButtonStaysOffBelowTheRoomMinimumOrAboveAPositiveMaximum) {
  BetTable table = Betting();
  struct Case {
    int index, roomMin, roomMax;
    bool enabled;
  } const cases[] = {
      {0, 100, -1, true},  {0, 101, -1, false}, {5, 100, 1000000, true},
      {5, 100, 999999, false}, {5, 100, 0, true},  // 0 is no positive maximum
      {6, 0, -1, false},  // no button
  };
  for (const Case& c : cases)
    EXPECT_EQ(table.ChipEnabled(c.index, c.roomMin, c.roomMax), c.enabled) << c.index << " " << c.roomMin << " " << c.roomMax;
}

// An area is full as soon as the sum reaches its limit, not only when it passes it: 9000 + 1000 =
// 10000 is refused and 9000 + 999 is not. A maximum of 0 refuses every chip here, while
// ChipEnabled reads 0 as no maximum.
TEST(NiuniuChips, AnAreaPressChecksTheAreaLimitThenTheRoomsLimits) {
  BetTable table = Betting(1000000000, 100000000, /*area limit*/ 10000);
  ASSERT_TRUE(table.PlaceJetton(false, 1, 9000));
  struct Case {
    int area;
    SCORE chip;
    int roomMin, roomMax;
    AreaBet verdict;
  } const cases[] = {
      {1, 1000, 100, -1, AreaBet::kAreaFull},  // reaches the limit exactly
      {1, 100, 1000, -1, AreaBet::kBelowMin},
      {0, 1000, 100, -1, AreaBet::kSend},
      {0, 1000, 100000, -1, AreaBet::kBelowMin},
      {0, 1000, 100, 999, AreaBet::kAboveMax},
      {0, 1000, 100, 0, AreaBet::kAboveMax},  // only -1 means no maximum here
      {0, 10000, 100, -1, AreaBet::kAreaFull},
  };
  for (const Case& c : cases)
    EXPECT_EQ(table.CheckAreaBet(c.area, c.chip, c.roomMin, c.roomMax), c.verdict) << c.area << " " << c.chip;
  EXPECT_TRUE(table.BelowAreaLimit(1, 999));
  EXPECT_FALSE(table.BelowAreaLimit(1, 1000));
}

TEST(NiuniuRound, MyConfirmedBetsOfARoundBecomeTheRepeatOfTheNext) {
  BetTable table = Betting();
  ASSERT_TRUE(table.PlaceJetton(true, 2, 1000));
  ASSERT_TRUE(table.PlaceJetton(false, 2, 50000));
  ASSERT_TRUE(table.PlaceJetton(true, 0, 100));
  ASSERT_TRUE(table.PlaceJetton(true, 2, 10000));
  EXPECT_EQ(table.MyTotal(), 11100);
  EXPECT_EQ(table.MyBet(2), 11000);
  EXPECT_EQ(table.AreaTotal(2), 61000);
  EXPECT_TRUE(table.HasMyBets());

  // Start moves my bets of the finished round into the repeat and clears the table. The repeat
  // lists keep one entry per bet in the order placed, while RepeatPlan merges them by area in
  // ascending order: 1000 + 10000 on area 2 become one entry of 11000.
  table.Start();
  EXPECT_EQ(table.AreaTotal(2), 0);
  EXPECT_EQ(table.MyTotal(), 0);
  EXPECT_FALSE(table.HasMyBets());
  EXPECT_TRUE(table.CurrentAreas().empty());
  EXPECT_EQ(table.RepeatAreas(), (std::vector<BYTE>{2, 0, 2}));
  EXPECT_EQ(table.RepeatAmounts(), (std::vector<SCORE>{1000, 100, 10000}));
  const auto plan = table.RepeatPlan();
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->size(), 2u);
  EXPECT_EQ((*plan)[0].area, 0);
  EXPECT_EQ((*plan)[0].amount, 100);
  EXPECT_EQ((*plan)[1].area, 2);
  EXPECT_EQ((*plan)[1].amount, 11000);

  // The repeat is replaced at each start, not added to, so an idle round empties it.
  table.Start();
  EXPECT_FALSE(table.HasRepeatBets()) << "a round without bets of mine leaves nothing to repeat";
}

TEST(NiuniuRound, WithdrawnBetsLeaveOnlyTheNewOnesToRepeatCorrectlyPaired) {
  BetTable table = Betting();
  ASSERT_TRUE(table.PlaceJetton(true, 1, 1000));
  ASSERT_TRUE(table.PlaceJetton(true, 3, 50000));
  ASSERT_TRUE(table.PlaceJetton(false, 3, 100));
  // The amounts are listed per area. My withdrawal also clears my recorded bets, so the areas and
  // amounts of the next bet start again as a matching pair; the 100 of another player stays on
  // area 3.
  ASSERT_TRUE(table.CancelBets(true, {0, 1000, 0, 50000}));
  EXPECT_EQ(table.AreaTotal(3), 100);
  EXPECT_EQ(table.MyTotal(), 0);
  EXPECT_FALSE(table.HasMyBets());
  ASSERT_TRUE(table.PlaceJetton(true, 0, 10000));
  table.Start();
  EXPECT_EQ(table.RepeatAreas(), (std::vector<BYTE>{0}));
  EXPECT_EQ(table.RepeatAmounts(), (std::vector<SCORE>{10000}));

  // Another player's withdrawal only lowers the totals.
  ASSERT_TRUE(table.PlaceJetton(true, 1, 100));
  ASSERT_TRUE(table.PlaceJetton(false, 1, 1000));
  ASSERT_TRUE(table.CancelBets(false, {0, 1000, 0, 0}));
  EXPECT_EQ(table.AreaTotal(1), 100);
  EXPECT_EQ(table.MyBet(1), 100);
  EXPECT_EQ(table.CurrentAreas().size(), 1u);
}

TEST(NiuniuRound, TheRepeatGoesOnlyWhenTheTableCanTakeItAll) {
  BetTable table = Betting(/*banker*/ 2 * 60000, /*mine*/ 1000000, /*area limit*/ 30000);
  // PlaceJetton takes 50000 although the area limit is 30000: the limit is checked by the calls
  // made before sending, not when a confirmed bet is recorded.
  ASSERT_TRUE(table.PlaceJetton(true, 0, 50000));
  ASSERT_TRUE(table.PlaceJetton(true, 1, 10000));
  table.Start();
  auto plan = table.RepeatPlan();
  ASSERT_TRUE(plan) << "2 x 60000 is the banker's score";
  ASSERT_EQ(plan->size(), 1u) << "area 0 would pass its limit";
  EXPECT_EQ((*plan)[0].area, 1);

  // The banker check counts the whole remembered 60000, even the part dropped for area 0. With one
  // coin more it needs 2 x 60001 = 120002 against 120000; the 10000 still in the plan would have
  // fitted easily.
  ASSERT_TRUE(table.PlaceJetton(false, 3, 1));
  EXPECT_FALSE(table.RepeatPlan()) << "one more coin on the table and the banker cannot cover it";

  BetTable poor = Betting(1000000000, /*mine*/ 2 * 1000 - 1);
  ASSERT_TRUE(poor.PlaceJetton(true, 2, 1000));
  poor.Start();
  EXPECT_FALSE(poor.RepeatPlan()) << "my score cannot cover it";
  // The repeat survives a refusal, so a higher score is enough to bring the plan back.
  poor.SetMyScore(2000);
  EXPECT_TRUE(poor.RepeatPlan());
  poor.DropRepeatBets();
  EXPECT_FALSE(poor.RepeatPlan()) << "a manual bet replaced the repeat";
}

TEST(NiuniuRound, TheBankerQueueKeepsArrivalOrder) {
  BetTable table;
  table.QueueBanker(30);
  table.QueueBanker(10);
  table.QueueBanker(20);
  table.UnqueueBanker(10);
  // Removing an id that is not queued changes nothing.
  table.UnqueueBanker(99);
  EXPECT_EQ(table.BankerQueue(), (std::vector<DWORD>{30, 20}));
}

}  // namespace
