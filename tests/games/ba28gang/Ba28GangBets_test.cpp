// The two-eight bar table's bet rules: which chips may be bet, when the areas close, what
// the repeat button sends and how an amount is drawn as chips; sums of wire amounts never
// overflow.
#include <gtest/gtest.h>

#include <limits>

#include "games/ba28gang/Ba28GangBets.h"

namespace {

using namespace ba28gang::bets;

// A plain signed sum past either end of SCORE is undefined behaviour, so the cases below start
// from these two values to show that the rules clamp first.
constexpr SCORE kMax = std::numeric_limits<SCORE>::max();
constexpr SCORE kMin = std::numeric_limits<SCORE>::min();

// Betting open, a banker, enough of everything unless a case says otherwise.
Table Open() {
  // The score and allowance equal the largest chip, 1,000,000, and half the bank is 5,000,000, so
  // all six chips pass. A case that changes one field therefore tests that field alone; lowering
  // these two amounts would break the check of chip 5 below.
  Table table;
  table.myScore = 1000000;
  table.allowance = 1000000;
  table.bankerScore = 10000000;
  table.areaLimit = 10000000;
  table.hasBanker = true;
  table.status = ba28gang::GAME_STATUS_PLACE_JETTON;
  return table;
}

TEST(Ba28GangBets, ABankOf80000KeepsTheTenThousandChipAndRefusesFiftyThousand) {
  Table table = Open();
  table.bankerScore = 80000;
  EXPECT_TRUE(IsJeeton(table, 2));
  EXPECT_FALSE(IsJeeton(table, 3)) << "half the bank is 40,000";
  // A minimum of 0 and a maximum of -1 set no room bounds, so the answer here rests on the same
  // table limits as IsJeeton.
  EXPECT_TRUE(ChipEnabled(table, 2, 0, -1));
  EXPECT_FALSE(ChipEnabled(table, 3, 0, -1));
  table.bankerScore = 80001;
  EXPECT_FALSE(IsJeeton(table, 3)) << "half rounds toward zero";
}

TEST(Ba28GangBets, EachLimitOfAChipBindsAtItsValue) {
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures; kMax can still be used inside
    // them because it is a namespace constant.
    void (*set)(Table&);
    bool allowed;
  } cases[] = {
      {"my score exactly reached", [](Table& t) { t.myScore = 10000; }, true},
      {"my score one short", [](Table& t) { t.myScore = 9999; }, false},
      {"my allowance exactly reached", [](Table& t) { t.allowance = 10000; }, true},
      {"my allowance one short", [](Table& t) { t.allowance = 9999; }, false},
      {"half the bank exactly reached", [](Table& t) { t.bankerScore = 20001; }, true},
      {"half the bank one short", [](Table& t) { t.bankerScore = 19999; }, false},
      {"the table limit exactly reached", [](Table& t) { t.areaLimit = 10000; }, true},
      {"the table limit one short", [](Table& t) { t.areaLimit = 9999; }, false},
      {"my round counts", [](Table& t) { t.myScore = 10000, t.myRound = 1; }, false},
      {"I am the banker", [](Table& t) { t.iAmBanker = true; }, false},
      {"no banker", [](Table& t) { t.hasBanker = false; }, false},
      {"free phase", [](Table& t) { t.status = ba28gang::GAME_STATUS_FREE; }, false},
      {"end phase", [](Table& t) { t.status = ba28gang::GAME_STATUS_GAME_END; }, false},
      {"a round near the top of the range", [](Table& t) { t.myRound = kMax - 1; }, false},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh table, so one case's change cannot decide the next.
    Table table = Open();
    c.set(table);
    // Chip 2 is worth 10,000. A limit equal to the amount still allows it: a bank of 20,001 halves
    // to 10,000 and passes, 19,999 halves to 9,999 and fails.
    EXPECT_EQ(IsJeeton(table, 2), c.allowed) << c.what;
  }
  // Valid chip indexes are 0 to 5; one outside them is refused even on an open table.
  EXPECT_FALSE(IsJeeton(Open(), 6));
  EXPECT_FALSE(IsJeeton(Open(), -1));
}

TEST(Ba28GangBets, TheRoomsMinimumAndMaximumTurnChipsOff) {
  const Table table = Open();
  EXPECT_FALSE(ChipEnabled(table, 0, 1000, -1)) << "100 below the minimum";
  // The minimum is inclusive: chip 1 is worth exactly 1,000.
  EXPECT_TRUE(ChipEnabled(table, 1, 1000, -1));
  EXPECT_FALSE(ChipEnabled(table, 3, 0, 10000)) << "50,000 above the maximum";
  EXPECT_TRUE(ChipEnabled(table, 5, 0, 0)) << "a maximum of 0 is none";
}

// The areas close for me at my score and my allowance, for everybody at half the bank
// and the table limit.
TEST(Ba28GangBets, TheAreasCloseAtMyScoreMyAllowanceHalfTheBankAndTheLimit) {
  struct Case {
    const char* what;
    void (*set)(Table&);
    // The two flags are independent: my own limits close the areas for me without closing the
    // table, and the reverse.
    bool mine, table;
  } cases[] = {
      {"nothing reached", [](Table&) {}, false, false},
      {"my score", [](Table& t) { t.myScore = t.myRound = 5000; }, true, false},
      {"my allowance", [](Table& t) { t.allowance = t.myRound = 7000; }, true, false},
      {"half the bank", [](Table& t) { t.bankerScore = 60000, t.areaTotals = {10000, 10000, 10000}; }, false, true},
      {"just below half the bank", [](Table& t) { t.bankerScore = 60002, t.areaTotals = {10000, 10000, 10000}; },
       false, false},
      {"the table limit", [](Table& t) { t.areaLimit = 3000, t.areaTotals = {1000, 1000, 1000}; }, false, true},
      {"totals that would overflow", [](Table& t) { t.areaTotals = {kMax, kMax, kMax}; }, false, true},
  };
  for (const Case& c : cases) {
    Table table = Open();
    c.set(table);
    // No chip is being added here, so reaching a limit already closes: 30,000 on the areas meets
    // half of 60,000, while half of 60,002 is 30,001 and leaves them open.
    const Enough enough = CheckEnough(table);
    EXPECT_EQ(enough.myAreasClosed, c.mine) << c.what;
    EXPECT_EQ(enough.tableClosed, c.table) << c.what;
  }
}

TEST(Ba28GangBets, ATouchBetIsCheckedAgainstTheRoomsMinimumAndMaximum) {
  EXPECT_EQ(CheckTouchBet(0, 0, 1000, -1), TouchBet::kBelowMin);
  EXPECT_EQ(CheckTouchBet(900, 0, 1000, -1), TouchBet::kSend) << "my round plus the chip";
  EXPECT_EQ(CheckTouchBet(0, 5, 0, -1), TouchBet::kSend) << "-1 is no maximum";
  // The maximum is inclusive and applies to my round plus the chip: 0 + 10,000 is sent, 1 + 10,000
  // is not.
  EXPECT_EQ(CheckTouchBet(0, 2, 0, 10000), TouchBet::kSend);
  EXPECT_EQ(CheckTouchBet(1, 2, 0, 10000), TouchBet::kAboveMax);
  EXPECT_EQ(CheckTouchBet(kMax, 2, 0, 10000), TouchBet::kAboveMax) << "no overflow";
}

TEST(Ba28GangBets, AnAmountIsDrawnLargestChipFirstAndTheRestBelowAHundredIsDropped) {
  // 15,150 is one 10,000, five 1,000 and one 100; the last 50 has no chip.
  EXPECT_EQ(SplitChips(15150), (std::vector<int>{2, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(SplitChips(1150000), (std::vector<int>{5, 4, 3}));
  EXPECT_TRUE(SplitChips(99).empty());
  EXPECT_TRUE(SplitChips(0).empty());
  EXPECT_TRUE(SplitChips(-5000).empty());
  EXPECT_EQ(ChipOfValue(50000), 3);
  // Only an exact chip value has an index. An amount that would need several chips gives -1,
  // unlike ChipIndex, which falls back to 0.
  EXPECT_EQ(ChipOfValue(20000), -1);
  EXPECT_EQ(ChipIndex(5), 5);
  EXPECT_EQ(ChipIndex(6), 0) << "past the six chips falls back to the first";
  EXPECT_EQ(ChipIndex(-1), 0);
}

TEST(Ba28GangBets, SumsSaturateInsteadOfOverflowing) {
  EXPECT_EQ(Add(kMax, 1), kMax);
  EXPECT_EQ(Add(kMin, -1), kMin);
  EXPECT_EQ(Add(5, -7), -2);
  EXPECT_EQ(Sub(kMin, 1), kMin);
  EXPECT_EQ(Sub(kMax, -1), kMax);
  EXPECT_EQ(Sub(5, 7), -2);
}

OwnBets Previous(std::initializer_list<std::pair<BYTE, SCORE>> bets) {
  OwnBets previous;
  // Pairs are passed on unmerged and unfiltered, so repeated areas and zero amounts are left to
  // the code under test.
  for (const auto& [area, amount] : bets) previous.add(area, amount);
  return previous;
}

TEST(Ba28GangBets, RepeatSendsOneBetPerAreaAgainstTheWholeBankAndTheLimit) {
  const OwnBets previous = Previous({{1, 1000}, {3, 500}, {1, 100}, {2, 0}});
  Table table = Open();
  auto plan = PlanRepeat(table, previous);
  // An absent plan must end the test here, because the next line dereferences it.
  ASSERT_TRUE(plan);
  // Area 1's 1,000 and 100 become one bet, and area 2's zero amount yields none.
  EXPECT_EQ(*plan, (std::vector<RepeatBet>{{1, 1100}, {3, 500}})) << "summed by area, in area order";

  // The whole bank, not half: 1,600 beside 8,400 on the table fits a bank of 10,000.
  table.bankerScore = 10000;
  table.areaTotals = {8400, 0, 0};
  EXPECT_TRUE(PlanRepeat(table, previous));
  table.bankerScore = 9999;
  EXPECT_FALSE(PlanRepeat(table, previous)) << "one past the bank";

  // Each area against the table as it stood: 8,400 + 1,100 reaches the limit, 8,400 + 500
  // stays below it.
  table = Open();
  table.areaTotals = {8400, 0, 0};
  table.areaLimit = 9500;
  plan = PlanRepeat(table, previous);
  ASSERT_TRUE(plan);
  // The limit drops only the area that reaches it, while the bank and my allowance refuse the
  // whole plan. Had area 1's 1,100 been counted before area 3, the sum would be 10,000 and area 3
  // would be dropped too.
  EXPECT_EQ(*plan, (std::vector<RepeatBet>{{3, 500}}));

  table = Open();
  // One short of the 1,600 that the bets add up to.
  table.allowance = 1599;
  EXPECT_FALSE(PlanRepeat(table, previous)) << "my allowance";
  table = Open();
  table.iAmBanker = true;
  EXPECT_FALSE(PlanRepeat(table, previous));
  table = Open();
  table.status = ba28gang::GAME_STATUS_FREE;
  EXPECT_FALSE(PlanRepeat(table, previous));
  // With no earlier bets there is no plan at all, rather than an empty one.
  EXPECT_FALSE(PlanRepeat(Open(), OwnBets()));
  EXPECT_FALSE(PlanRepeat(Open(), Previous({{1, kMax}, {2, kMax}}))) << "a sum that would overflow passes the bank";
}

}  // namespace
