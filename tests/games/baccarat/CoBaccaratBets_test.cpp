// The bets of a baccarat hand as the table view keeps them: sums held at the bounds of a
// 64-bit score, my withdrawal against another chair's, the hand's list across a game free,
// and who may place a chip or repeat the last hand.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "games/baccarat/CoBaccaratBets.h"

namespace {

using namespace NS_CoBaccarat;
constexpr SCORE kMost = std::numeric_limits<SCORE>::max();
constexpr SCORE kLeast = std::numeric_limits<SCORE>::min();
constexpr WORD kMe = 2;

// The system banks in the bets returned here: no banker chair, and the bank flag at 1. Tests that
// need another banker call SetBanker themselves.
CoBaccaratBets Betting(SCORE allowance, SCORE bankerScore, SCORE areaLimit) {
  CoBaccaratBets bets;
  bets.SetAllowance(allowance);
  bets.SetAreaLimit(areaLimit);
  bets.SetBanker({INVALID_CHAIR, bankerScore, 1});
  return bets;
}

TEST(CoBaccaratBets, SumsOfWireAmountsStopAtTheBoundsOfAScore) {
  // Each row gives both results for one pair. The last three subtract kLeast, which has no
  // positive counterpart: -5 - kLeast is still in range at kMost - 4, but 0 - kLeast is one past
  // kMost and is held there. Negating b first would overflow on these rows.
  struct Case {
    SCORE a, b, sum, difference;
  } cases[] = {
      {1000, 2000, 3000, -1000},
      {kMost, 1, kMost, kMost - 1},
      {kMost, kMost, kMost, 0},
      {kLeast, -1, kLeast, kLeast + 1},
      {kLeast, kMost, -1, kLeast},
      {-5, kLeast, kLeast, kMost - 4},
      {1, kLeast, kLeast + 1, kMost},
      {0, kLeast, kLeast, kMost},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CoBaccaratBets::Add(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(CoBaccaratBets::Sub(c.a, c.b), c.difference) << c.a << " - " << c.b;
  }

  // Bet messages of the largest amounts leave the totals and my allowance in range.
  CoBaccaratBets bets = Betting(kLeast + 10, 0, 0);
  // The allowance starts at kLeast + 10, so the first bet already pushes it to the lower bound;
  // the second would carry the banker totals past the upper one.
  bets.PlaceBet(true, AREA_BANKER, kMost);
  bets.PlaceBet(true, AREA_BANKER, kMost);
  bets.PlaceBet(false, AREA_TIE, kLeast);
  bets.PlaceBet(false, AREA_TIE, kLeast);
  EXPECT_EQ(bets.AllBet()[AREA_BANKER], kMost);
  EXPECT_EQ(bets.MeBet()[AREA_BANKER], kMost);
  EXPECT_EQ(bets.AllBet()[AREA_TIE], kLeast);
  EXPECT_EQ(bets.Allowance(), kLeast);
  // The areas are given back one after another: kLeast + kMost is -1, the second makes kMost - 1,
  // and the third reaches the bound. Summing the eight first would stop at kMost and leave the
  // allowance at -1.
  bets.CancelMine({kMost, kMost, kMost, kMost, kMost, kMost, kMost, kMost});
  EXPECT_EQ(bets.Allowance(), kMost) << "the allowance takes all eight areas back, held at the top";
  EXPECT_EQ(bets.AllBet()[AREA_BANKER], 0);
  EXPECT_EQ(bets.AllBet()[AREA_TIE], kLeast);
  EXPECT_EQ(bets.AllBet()[AREA_PLAYER], kLeast + 1);
  // The areas run player, tie, banker from index 0. Player: kLeast + 1 - kLeast = 1. Banker: 0 -
  // kLeast is held at kMost.
  bets.CancelOther({kLeast, 0, kLeast, 0, 0, 0, 0, 0});
  EXPECT_EQ(bets.AllBet()[AREA_PLAYER], 1);
  EXPECT_EQ(bets.AllBet()[AREA_BANKER], kMost);
}

TEST(CoBaccaratBets, MyWithdrawalTakesOnlyMyBetsAndAnotherChairsKeepsMine) {
  CoBaccaratBets bets = Betting(100000, 1000000, 1000000);
  bets.PlaceBet(false, AREA_TIE, 2000);     // chair 4
  bets.PlaceBet(true, AREA_PLAYER, 10000);  // me
  bets.PlaceBet(false, AREA_BANKER, 1000);  // chair 5
  bets.PlaceBet(true, AREA_TIE, 100);       // me
  // Only my two bets cost me: 100000 - 10000 - 100 = 89900.
  EXPECT_EQ(bets.Allowance(), 89900);
  ASSERT_EQ(bets.ThisHand().size(), 4u);

  // Chair 4 withdraws its tie bet: mine stay.
  bets.CancelOther({0, 2000, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(bets.AllBet()[AREA_TIE], 100);
  EXPECT_EQ(bets.MeBet()[AREA_PLAYER], 10000);
  EXPECT_EQ(bets.MeBet()[AREA_TIE], 100);
  EXPECT_EQ(bets.ThisHand().size(), 4u) << "its entries stay as its chips do";

  // I withdraw mine: chair 5's banker bet stays, and so do the others' entries.
  const std::vector<size_t> gone = bets.CancelMine({10000, 100, 0, 0, 0, 0, 0, 0});
  // The returned numbers are places in the list as it stood before the withdrawal: my bets were
  // the second and fourth of four.
  EXPECT_EQ(gone, (std::vector<size_t>{1, 3}));
  EXPECT_EQ(bets.Allowance(), 100000);
  EXPECT_EQ(bets.AllBet(), (CoBaccaratBets::Areas{0, 0, 1000, 0, 0, 0, 0, 0}));
  EXPECT_EQ(bets.MeBet(), CoBaccaratBets::Areas{});
  ASSERT_EQ(bets.ThisHand().size(), 2u);
  EXPECT_FALSE(bets.ThisHand()[0].bMine);
  EXPECT_EQ(bets.ThisHand()[1].lAmount, 1000);
  EXPECT_TRUE(bets.HasBetOn(AREA_BANKER));
  EXPECT_FALSE(bets.HasBetOn(AREA_PLAYER));
}

TEST(CoBaccaratBets, AGameFreeMakesThisHandsBetsTheLastHandsOnlyWhenThereWereAny) {
  CoBaccaratBets bets = Betting(100000, 1000000, 1000000);
  bets.PlaceBet(true, AREA_PLAYER, 1000);
  bets.PlaceBet(false, AREA_BANKER_PAIR, 100);
  bets.GameFree();
  bets.ClearHand();  // the view's resetCard
  // Both chairs' bets go into the last hand, not mine alone.
  ASSERT_EQ(bets.LastHand().size(), 2u);
  EXPECT_EQ(bets.LastHand()[1].cbArea, AREA_BANKER_PAIR);
  EXPECT_EQ(bets.AllBet(), CoBaccaratBets::Areas{});
  EXPECT_EQ(bets.MeBet(), CoBaccaratBets::Areas{});
  EXPECT_TRUE(bets.ThisHand().empty());

  // A hand without bets keeps the last one's for the repeat.
  bets.GameFree();
  bets.ClearHand();
  EXPECT_EQ(bets.LastHand().size(), 2u);
  bets.ForgetLastHand();
  EXPECT_TRUE(bets.LastHand().empty());
}

TEST(CoBaccaratBets, AChipGoesOnlyWithinTheAllowanceAndTheBankersScoreAndAddsNoOwnAmount) {
  // Chip 1 is worth 1000, so 1000 passes and 999 does not, for the allowance and the banker's
  // score alike. The rows with chip 0 have ample scores, so their refusal rests on the banker or
  // the betting flag.
  struct Case {
    const char* what;
    WORD banker;
    BYTE systemBanks;
    bool betting;
    SCORE allowance, bankerScore;
    int chip;
    bool allowed;
  } cases[] = {
      {"the system banks", INVALID_CHAIR, 1, true, 1000, 1000, 1, true},
      {"over my allowance", INVALID_CHAIR, 1, true, 999, 100000, 1, false},
      {"over the banker's score", 7, 0, true, 100000, 999, 1, false},
      {"a player banks", 7, 0, true, 1000, 1000, 1, true},
      {"I bank", kMe, 1, true, 100000, 100000, 0, false},
      {"nobody banks", INVALID_CHAIR, 0, true, 100000, 100000, 0, false},
      {"not betting", INVALID_CHAIR, 1, false, 100000, 100000, 0, false},
      {"no such chip", INVALID_CHAIR, 1, true, 100000, 100000, 6, false},
  };
  for (const Case& c : cases) {
    CoBaccaratBets bets;
    bets.SetAllowance(c.allowance);
    bets.SetBanker({c.banker, c.bankerScore, c.systemBanks});
    EXPECT_EQ(bets.IsJeeton(c.chip, c.betting, kMe), c.allowed) << c.what;
  }

  // My own bet under the chip's index does not count against the chip.
  CoBaccaratBets bets = Betting(1000, 1000, 1000000);
  // Index 1 is an area here and a chip in the next call. Were the 900 counted, 900 + 1000 would
  // exceed both limits of 1000.
  bets.SetPlayBet(1, 900);
  EXPECT_TRUE(bets.IsJeeton(1, true, kMe));
}

TEST(CoBaccaratBets, TheRepeatHoldsTheLastHandToTheAreaLimitTheAllowanceAndTheBankersScore) {
  // The repeat weighs the other chair's entry too: 2000 on the banker and 2500 in all. Limits are
  // inclusive. With 100 of mine already down, the area comes to 2100 against 2000, and the total
  // to 2600 against 2599.
  struct Case {
    const char* what;
    SCORE allowance, bankerScore, areaLimit, myBankerBet;
    bool again;
  } cases[] = {
      // The last hand: 1000 + 1000 on the banker, 500 on the tie.
      {"all within", 2500, 2500, 2000, 0, true},
      {"an area over its limit", 100000, 100000, 1999, 0, false},
      {"my bet there counts toward the limit", 100000, 100000, 2000, 100, false},
      {"the total over my allowance", 2499, 100000, 100000, 0, false},
      {"the total over the banker's score", 100000, 2499, 100000, 0, false},
      {"my bet counts toward the total", 2599, 100000, 100000, 100, false},
  };
  for (const Case& c : cases) {
    // Ample limits carry the bets into the last hand; the row's own values are set afterwards,
    // because PlaceBet lowers the allowance by my bets.
    CoBaccaratBets bets = Betting(1000000, 1000000, 1000000);
    bets.PlaceBet(true, AREA_BANKER, 1000);
    bets.PlaceBet(false, AREA_BANKER, 1000);
    bets.PlaceBet(true, AREA_TIE, 500);
    bets.GameFree();
    bets.ClearHand();
    bets.SetAllowance(c.allowance);
    bets.SetBanker({INVALID_CHAIR, c.bankerScore, 1});
    bets.SetAreaLimit(c.areaLimit);
    bets.SetPlayBet(AREA_BANKER, c.myBankerBet);
    EXPECT_EQ(bets.IsAgainJeeton(true, kMe), c.again) << c.what;
    EXPECT_FALSE(bets.IsAgainJeeton(false, kMe)) << c.what << ": only while betting";
  }
  CoBaccaratBets none = Betting(100000, 100000, 100000);
  EXPECT_FALSE(none.IsAgainJeeton(true, kMe)) << "no last hand";
}

TEST(CoBaccaratBets, AnAmountIsAChipOnlyAtAChipsExactValue) {
  // Matched by place with the list below. 2000 is two chips, not one, and so gives -1 like zero, a
  // negative amount and a near miss.
  const SCORE amounts[] = {100, 1000, 10000, 50000, 100000, 1000000, 2000, 0, -100, 999};
  const int chips[] = {0, 1, 2, 3, 4, 5, -1, -1, -1, -1};
  for (size_t i = 0; i < std::size(amounts); ++i) EXPECT_EQ(CoBaccaratBets::ChipOf(amounts[i]), chips[i]) << amounts[i];
}

}  // namespace
