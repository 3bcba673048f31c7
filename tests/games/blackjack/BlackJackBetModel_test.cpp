// The BlackJack bet rules without a screen: chips against the limits, confirms, the
// betting clock's last second, the idle counter, the chip split and the operation buttons;
// wire amounts near the 64-bit bounds never overflow.
#include "games/blackjack/BlackJackBetModel.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace blackjack;
// The two ends of the SCORE range let the cases below put a total, a limit or a result right where
// plain addition or subtraction would overflow.
constexpr SCORE kMost = std::numeric_limits<SCORE>::max();
constexpr SCORE kLeast = std::numeric_limits<SCORE>::min();

TEST(BlackJackBetModel, AChipFitsTheScoreTheCeilingTheMinimumAndTheRoom) {
  // The limits are, in order, the score, the ceiling, the table minimum, the room minimum and the
  // room maximum. A room maximum of -1 or 0 sets no bound.
  struct Case {
    SCORE total, value;
    BetLimits limits;
    bool enabled;
    const char* why;
  };
  // Limits are judged against the total with the chip added: 4500 + 1000 = 5500 fails a score of
  // 5000, while 4000 + 1000 just fits. In the last row the sum stops at kMost, one above the score
  // of kMost - 1; a wrapped negative sum would not be above it.
  const Case cases[] = {
      {0, 100, {5000, 100000, 1000, 0, -1}, false, "below the table minimum"},
      {0, 1000, {5000, 100000, 1000, 0, -1}, true, "at the minimum"},
      {1000, 100, {5000, 100000, 1000, 0, -1}, true, "the total reaches the minimum"},
      {4500, 1000, {5000, 100000, 0, 0, -1}, false, "above the score"},
      {4000, 1000, {5000, 100000, 0, 0, -1}, true, "exactly the score"},
      {0, 10000, {50000, 5000, 0, 0, -1}, false, "above the ceiling"},
      {0, 100, {5000, 5000, 0, 500, -1}, false, "below the room minimum"},
      {0, 10000, {50000, 50000, 0, 0, 5000}, false, "above the room maximum"},
      {0, 10000, {50000, 50000, 0, 0, 0}, true, "a room maximum of 0 is none"},
      {kMost, 1000000, {kMost, kMost, 0, 0, -1}, true, "a sum at the bound is held, not wrapped"},
      {kMost - 50, 100, {kMost - 1, kMost, 0, 0, -1}, false, "held at the bound: above the score"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChipEnabled(c.total, c.value, c.limits), c.enabled) << c.why;
}

TEST(BlackJackBetModel, SumsAndMoneyShownStayInRange) {
  EXPECT_EQ(SaturatingAdd(kMost, 1), kMost);
  EXPECT_EQ(SaturatingAdd(kLeast, -1), kLeast);
  EXPECT_EQ(SaturatingSub(kLeast, 1), kLeast);
  // Subtracting a negative number adds, so subtraction has to hold at the upper bound as well.
  EXPECT_EQ(SaturatingSub(kMost, -1), kMost);
  EXPECT_EQ(SaturatingAdd(2, 3), 5);
  EXPECT_EQ(ShownMoney(5000, 1200), 3800);
  // 40 - 1000 is -960, and the money shown stops at 0.
  EXPECT_EQ(ShownMoney(40, 1000), 0);
  EXPECT_EQ(ShownMoney(kLeast, kMost), 0);
  EXPECT_EQ(ShownMoney(kMost, kLeast), kMost);
}

TEST(BlackJackBetModel, ConfirmsAndTheRepeatButton) {
  EXPECT_EQ(CheckConfirm(0, 1000, 5000), Confirm::kSend) << "a zero bet is always sent";
  EXPECT_EQ(CheckConfirm(500, 1000, -1), Confirm::kBelowMinimum);
  EXPECT_EQ(CheckConfirm(6000, 0, 5000), Confirm::kAboveMaximum);
  // A maximum of -1 means there is none, so the 6000 refused above is sent here.
  EXPECT_EQ(CheckConfirm(6000, 0, -1), Confirm::kSend);
  EXPECT_TRUE(RepeatEnabled(2000, 2000));
  EXPECT_FALSE(RepeatEnabled(2001, 2000));
  EXPECT_FALSE(RepeatEnabled(0, 2000));
  EXPECT_FALSE(RepeatEnabled(-5, 2000));
}

TEST(BlackJackBetModel, TheBettingClocksLastSecondAndTheIdleCounter) {
  // With nothing bet, an idle count of 2 leaves the table and 1 still confirms; with 1000 bet, a
  // count of 5 does not lead to leaving.
  EXPECT_EQ(BettingClockStep(0, 2, false), ClockStep::kLeave);
  EXPECT_EQ(BettingClockStep(0, 1, false), ClockStep::kConfirm);
  EXPECT_EQ(BettingClockStep(1000, 5, true), ClockStep::kConfirm) << "a composed bet with its OK shown";
  EXPECT_EQ(BettingClockStep(1000, 5, false), ClockStep::kNothing) << "already confirmed";
  EXPECT_EQ(NextIdleRounds(0), 1);
  EXPECT_EQ(NextIdleRounds(99999), 100000);
  // The counter restarts at 2, not 0, so a long idle run stays at the count that makes the clock
  // leave.
  EXPECT_EQ(NextIdleRounds(100000), 2);
  EXPECT_EQ(NextIdleRounds(kMost), 2);
}

TEST(BlackJackBetModel, AnAmountSplitsIntoTheLargestChipsFirst) {
  using V = std::vector<ChipKind>;
  // 12345 gives one 10000, two 1000s and three 100s; the last 45 is below the smallest chip and is
  // dropped.
  EXPECT_EQ(SplitIntoChips(12345), (V{kChip10000, kChip1000, kChip1000, kChip100, kChip100, kChip100}));
  EXPECT_EQ(SplitIntoChips(1250000), (V{kChip1000000, kChip100000, kChip100000, kChip50000}));
  EXPECT_EQ(SplitIntoChips(99), V{});
  EXPECT_EQ(SplitIntoChips(0), V{});
  EXPECT_EQ(SplitIntoChips(-1000), V{});
  // The pile stops at 200 chips unless a second argument sets another cap, as the 3 does below.
  EXPECT_EQ(SplitIntoChips(kMost).size(), 200u) << "an amount from the wire draws a bounded pile";
  EXPECT_EQ(SplitIntoChips(5000000, 3).size(), 3u);
  SCORE sum = 0;
  // 1161100 takes one chip of each value from 1000000 down to 100, so the sum checks every step of
  // the split without a remainder.
  for (ChipKind kind : SplitIntoChips(1161100)) sum += ChipValue(kind);
  EXPECT_EQ(sum, 1161100);
}

TEST(BlackJackBetModel, TheOperationButtonsFollowTheirFlags) {
  const OperationButtons fresh = OperatorState({false, true, true, true, true});
  EXPECT_TRUE(fresh.hit && fresh.stand && fresh.surrender && fresh.split && fresh.dbl);
  EXPECT_TRUE(fresh.insuranceChanges && fresh.insurance);
  const OperationButtons acted = OperatorState({true, false, true, true, true});
  EXPECT_TRUE(acted.hit && acted.stand);
  EXPECT_FALSE(acted.surrender || acted.split || acted.dbl);
  // A false insuranceChanges tells the caller to leave the insurance button alone, so the
  // insurance value itself is not checked here.
  EXPECT_FALSE(acted.insuranceChanges) << "insurance keeps what it shows";
}

}  // namespace
