// The two-eight bar tile rules without a screen: the deck, points, pairs, the verdict of
// every pair of hands, what a hand is shown and spoken with, a round's outcome and the
// ten-round history.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "games/ba28gang/Ba28GangLogic.h"
#include "games/ba28gang/Ba28GangRound.h"
#include "ui/Sound.h"

namespace {

constexpr BYTE W = 10;  // the white dragon

struct Hand {
  BYTE tiles[2];
};

TEST(Ba28GangLogic, TheDeckIsNineDotsFourTimesThenFourWhiteDragons) {
  std::vector<BYTE> deck(std::begin(Ba28GangLogic::m_cbCardListData), std::end(Ba28GangLogic::m_cbCardListData));
  ASSERT_EQ(deck.size(), 40u);
  for (int i = 0; i < 36; ++i) EXPECT_EQ(deck[i], i % 9 + 1) << i;
  for (int i = 36; i < 40; ++i) EXPECT_EQ(deck[i], W) << i;
}

// Draws are without replacement: no code more often than the deck holds it, and a full
// draw is the deck in some order; a count above 40 still draws 40 and writes no further.
TEST(Ba28GangLogic, RandCardListDrawsWithoutReplacement) {
  Ba28GangLogic logic;
  std::multiset<BYTE> deck(std::begin(Ba28GangLogic::m_cbCardListData), std::end(Ba28GangLogic::m_cbCardListData));
  for (int round = 0; round < 50; ++round) {
    BYTE out[41];
    std::fill(std::begin(out), std::end(out), 0xEE);
    logic.RandCardList(out, round % 2 ? 40 : 41);
    EXPECT_EQ(std::multiset<BYTE>(out, out + 40), deck);
    EXPECT_EQ(out[40], 0xEE) << "nothing past the deck's 40";

    BYTE few[8];
    logic.RandCardList(few, 8);
    std::map<BYTE, int> seen;
    for (BYTE tile : few) {
      EXPECT_TRUE(tile >= 1 && tile <= W) << int(tile);
      EXPECT_LE(++seen[tile], 4) << int(tile);
    }
  }
}

TEST(Ba28GangLogic, PipsAndPoints) {
  struct Case {
    Hand hand;
    BYTE count;
    BYTE points;  // tenths
    bool pair;
    bool bright;
    BYTE big;
  };
  const Case cases[] = {
      {{{3, 8}}, 2, 10, false, false, 8},  // one point
      {{{9, 8}}, 2, 70, false, false, 9},
      {{{4, W}}, 2, 45, false, false, 4},  // a white dragon is half a point
      {{{W, 6}}, 2, 65, false, false, 6},
      {{{5, 5}}, 2, 0, true, false, 5},    // a pair, not zero points
      {{{W, W}}, 2, 10, true, true, 0},    // the lowest pair
      {{{1, 9}}, 2, 0, false, false, 9},
      {{{6, 0}}, 2, 60, false, false, 6},  // a 0 tile adds nothing and is never a pair
      {{{W, 0}}, 2, 5, false, true, 0},
      {{{0, 0}}, 2, 0, false, true, 0},
      {{{7, 3}}, 1, 70, false, false, 7},  // one tile counted
      {{{7, 3}}, 0, 0, false, false, 7},
      {{{7, 3}}, 9, 0, false, false, 7},   // a count past the hand reads its two tiles only
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.hand.tiles[0]) + "+" + std::to_string(c.hand.tiles[1]) + " x" +
                             std::to_string(c.count);
    EXPECT_EQ(Ba28GangLogic::GetCardListPip(c.hand.tiles, c.count), c.points) << what;
    EXPECT_EQ(Ba28GangLogic::DeduceDouble(c.hand.tiles, c.count), c.pair) << what;
    EXPECT_EQ(Ba28GangLogic::DeduceBrightBoard(c.hand.tiles, c.count), c.bright) << what;
    EXPECT_EQ(Ba28GangLogic::GetBigCardPip(c.hand.tiles, c.count), c.big) << what;
    EXPECT_FALSE(Ba28GangLogic::DeduceTwoEight(c.hand.tiles, c.count)) << what;
  }
  EXPECT_EQ(Ba28GangLogic::GetCardPip(9), 9);
  EXPECT_EQ(Ba28GangLogic::GetCardPip(W), 0);
  EXPECT_EQ(Ba28GangLogic::GetCardPip(0x13), 3) << "the low four bits";
  EXPECT_EQ(Ba28GangLogic::GetCardPip(0x1C), 0);
}

TEST(Ba28GangLogic, TheVerdictsOfTheRules) {
  struct Case {
    Hand banker;
    Hand area;
    bool bankerWins;
    const char* why;
  };
  const Case cases[] = {
      {{{5, 5}}, {{9, 8}}, true, "a pair beats points"},
      {{{9, 8}}, {{1, 1}}, false, "any pair beats points"},
      {{{W, W}}, {{1, 1}}, false, "the white pair loses to every pair"},
      {{{1, 1}}, {{W, W}}, true, "the white pair loses to every pair"},
      {{{W, W}}, {{W, W}}, true, "equal white pairs go to the banker"},
      {{{4, 4}}, {{4, 4}}, true, "equal pairs go to the banker"},
      {{{3, 3}}, {{4, 4}}, false, "the larger pair wins"},
      {{{1, 9}}, {{2, 8}}, true, "both 0: the banker"},
      {{{3, 4}}, {{2, 5}}, false, "7 against 7: the larger pip 5 wins"},
      {{{3, 4}}, {{4, 3}}, true, "7 against 7, equal pips: the banker"},
      {{{W, 6}}, {{6, 9}}, true, "6.5 beats 5"},
      {{{6, 9}}, {{W, 6}}, false, "5 loses to 6.5"},
      {{{6, 0}}, {{6, 6}}, false, "a 0 second tile is never a pair"},
      {{{6, 6}}, {{6, 0}}, true, "a 0 second tile is never a pair"},
      {{{W, 0}}, {{W, 0}}, true, "both bright at 0.5: the banker"},
      {{{W, 0}}, {{5, 0}}, false, "bright 0.5 loses to 5"},
      {{{2, 3}}, {{1, 4}}, false, "5 against 5: the larger pip 4 wins"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ba28GangLogic::GetDeduceWinner(c.banker.tiles, c.area.tiles, 2, 2), c.bankerWins) << c.why;
}

TEST(Ba28GangLogic, TheWhitePairIsTheLowestPair) {
  const BYTE white[2] = {W, W};
  for (BYTE dots = 1; dots <= 9; ++dots) {
    const BYTE pair[2] = {dots, dots};
    EXPECT_FALSE(Ba28GangLogic::GetDeduceWinner(white, pair, 2, 2)) << int(dots);
    EXPECT_TRUE(Ba28GangLogic::GetDeduceWinner(pair, white, 2, 2)) << int(dots);
  }
  for (BYTE a = 1; a <= W; ++a)
    for (BYTE b = 0; b <= W; ++b) {
      const BYTE hand[2] = {a, b};
      if (Ba28GangLogic::DeduceDouble(hand, 2)) continue;
      EXPECT_TRUE(Ba28GangLogic::GetDeduceWinner(white, hand, 2, 2)) << int(a) << "+" << int(b) << ": a pair still";
    }
}

// Every pair of two-tile hands (first tile 1..10, second 0..10): swapping the hands flips
// the verdict, except on a tie, which both ways goes to the first hand. The ties, from the
// rules: two pairs of the same larger pip; no pairs, equal points and either both 0, both
// bright, or neither bright with the same larger pip.
TEST(Ba28GangLogic, SwappingTwoHandsFlipsTheVerdictExceptOnTies) {
  std::vector<Hand> hands;
  for (BYTE a = 1; a <= W; ++a)
    for (BYTE b = 0; b <= W; ++b) hands.push_back({{a, b}});
  auto pips = [](const Hand& h) {
    auto pip = [](BYTE t) { return t == W ? 0 : t; };
    return std::pair<int, int>(pip(h.tiles[0]), pip(h.tiles[1]));
  };
  int ties = 0, flips = 0;
  for (const Hand& x : hands) {
    for (const Hand& y : hands) {
      const auto [x0, x1] = pips(x);
      const auto [y0, y1] = pips(y);
      const bool xPair = x.tiles[1] != 0 && x0 == x1;
      const bool yPair = y.tiles[1] != 0 && y0 == y1;
      auto points = [](const Hand& h) {
        int total = 0;
        for (BYTE t : h.tiles) total += t == 0 ? 0 : t == W ? 5 : 10 * t;
        return total % 100;
      };
      const bool xBright = x0 == 0 && x1 == 0;
      const bool yBright = y0 == 0 && y1 == 0;
      const int xBig = std::max(x0, x1), yBig = std::max(y0, y1);
      bool tie = false;
      if (xPair && yPair) tie = xBig == yBig;
      if (!xPair && !yPair && points(x) == points(y))
        tie = points(x) == 0 || (xBright && yBright) || (!xBright && !yBright && xBig == yBig);

      const bool forward = Ba28GangLogic::GetDeduceWinner(x.tiles, y.tiles, 2, 2);
      const bool back = Ba28GangLogic::GetDeduceWinner(y.tiles, x.tiles, 2, 2);
      const std::string what = std::to_string(x.tiles[0]) + "+" + std::to_string(x.tiles[1]) + " vs " +
                               std::to_string(y.tiles[0]) + "+" + std::to_string(y.tiles[1]);
      if (tie) {
        ++ties;
        ASSERT_TRUE(forward && back) << what << ": a tie goes to the first hand";
      } else {
        ++flips;
        ASSERT_NE(forward, back) << what;
      }
    }
  }
  EXPECT_GT(ties, 0);
  EXPECT_GT(flips, 0);
}

TEST(Ba28GangLogic, DisplayCodesPointImagesAndVoices) {
  for (BYTE tile = 0; tile <= 9; ++tile) EXPECT_EQ(ba28gang::TileDisplayCode(tile), tile + 32);
  EXPECT_EQ(ba28gang::TileDisplayCode(W), 55);
  EXPECT_EQ(ba28gang::TileDisplayCode(11), -1);
  EXPECT_EQ(ba28gang::TileDisplayCode(0x3A), -1);

  const BYTE fives[2] = {5, 5};
  EXPECT_EQ(ba28gang::ShownPoints(fives, 2), 100);
  EXPECT_EQ(ba28gang::PointImage(ba28gang::ShownPoints(fives, 2)), "Te_100.png");
  const BYTE fourWhite[2] = {4, W};
  EXPECT_EQ(ba28gang::PointImage(ba28gang::ShownPoints(fourWhite, 2)), "Te_45.png");

  EXPECT_EQ(ba28gang::PointSound(0), 10);
  EXPECT_EQ(ba28gang::PointSound(10), 11);
  for (int points = 15, effect = 12; points <= 95; points += 5, ++effect)
    EXPECT_EQ(ba28gang::PointSound(points), effect) << points;
  EXPECT_EQ(ba28gang::PointSound(100), 29);
  for (int other : {-5, 5, 12, 96, 99, 105}) EXPECT_EQ(ba28gang::PointSound(other), -1) << other;

  // The spoken points are the twenty point files, 0 for no point and 19 for a pair.
  const std::string zero = Sound::getInstance()->getEffect(static_cast<EFFECT_Ba28Gang>(ba28gang::PointSound(0)));
  const std::string pair = Sound::getInstance()->getEffect(static_cast<EFFECT_Ba28Gang>(ba28gang::PointSound(100)));
  EXPECT_EQ(zero, "sounds/Ba28Gang/Point/0.mp3");
  EXPECT_EQ(pair, "sounds/Ba28Gang/Point/19.mp3");
}

// ---- the round ----

struct Round {
  BYTE counts[4] = {2, 2, 2, 2};
  BYTE tiles[4][2];
};

TEST(Ba28GangRound, AreaResultsAndSweeps) {
  struct Case {
    Round round;
    BYTE results[3];
    int sweep;
  };
  const Case cases[] = {
      {{{2, 2, 2, 2}, {{9, 9}, {1, 2}, {3, 4}, {W, W}}}, {4, 4, 4}, ba28gang::kBankerTookAll},
      {{{2, 2, 2, 2}, {{1, 9}, {1, 2}, {3, 4}, {W, W}}}, {1, 2, 3}, ba28gang::kBankerPaidAll},
      {{{2, 2, 2, 2}, {{3, 4}, {2, 5}, {4, 3}, {1, 1}}}, {1, 4, 3}, ba28gang::kNoSweep},
  };
  for (const Case& c : cases) {
    const ba28gang::RoundOutcome outcome = ba28gang::DeduceWinner(c.round.counts, c.round.tiles);
    EXPECT_EQ(std::vector<BYTE>(outcome.cbAreaResult, outcome.cbAreaResult + 3),
              std::vector<BYTE>(c.results, c.results + 3));
    EXPECT_EQ(outcome.nSweepKind, c.sweep);
  }
}

TEST(Ba28GangRound, ARecordHoldsTheBoardsPointsAndFlags) {
  const Round round{{2, 2, 2, 2}, {{4, W}, {3, 7}, {5, 5}, {3, 4}}};
  const ba28gang::RoundRecord record = ba28gang::RecordOf(round.counts, round.tiles);
  EXPECT_FLOAT_EQ(record.fPoints[0], 4.5f);
  EXPECT_FLOAT_EQ(record.fPoints[1], 0.0f);
  EXPECT_FLOAT_EQ(record.fPoints[2], ba28gang::kPairBoardPoints);
  EXPECT_FLOAT_EQ(record.fPoints[3], 7.0f);
  EXPECT_FALSE(record.bFlags[0]) << "no sweep";
  EXPECT_FALSE(record.bFlags[1]) << "0 loses to 4.5";
  EXPECT_TRUE(record.bFlags[2]) << "the pair wins";
  EXPECT_TRUE(record.bFlags[3]) << "7 beats 4.5";
}

ba28gang::RoundRecord Numbered(int n) {
  ba28gang::RoundRecord record;
  record.fPoints[0] = static_cast<float>(n);
  record.bFlags[n % 4] = true;
  return record;
}

TEST(Ba28GangRound, TheHistoryKeepsTheLastTenRoundsNewestFirst) {
  ba28gang::RoundHistory history;
  for (int n = 1; n <= 12; ++n) {
    history.OpenRound();
    EXPECT_TRUE(history.Record(Numbered(n)));
  }
  ASSERT_EQ(history.Rows().size(), 10u);
  for (size_t column = 0; column < 10; ++column)
    EXPECT_EQ(history.Rows()[column], Numbered(12 - static_cast<int>(column))) << column;
}

// A round goes in once, whole, when its outcome is known: a free phase that cuts the end
// animations short (no result panel, no board update) loses nothing, a second outcome of
// the same round (the end scene after the game end) adds nothing, and every later row
// still holds one round's points with that round's flags.
TEST(Ba28GangRound, ARoundCutShortLeavesLaterRowsInStep) {
  ba28gang::RoundHistory history;
  const Round rounds[] = {
      {{2, 2, 2, 2}, {{9, 9}, {1, 2}, {3, 4}, {W, W}}},
      {{2, 2, 2, 2}, {{1, 9}, {1, 2}, {3, 4}, {W, W}}},
      {{2, 2, 2, 2}, {{3, 4}, {2, 5}, {4, 3}, {1, 1}}},
  };
  // Round 1 plays out; round 2's free phase comes before its result panel; round 3 is
  // reported twice (the game end, then an end-phase scene on re-entering).
  history.OpenRound();
  ASSERT_TRUE(history.Record(ba28gang::RecordOf(rounds[0].counts, rounds[0].tiles)));
  history.OpenRound();
  ASSERT_TRUE(history.Record(ba28gang::RecordOf(rounds[1].counts, rounds[1].tiles)));
  history.OpenRound();  // the free phase: the animations stop
  history.OpenRound();  // betting
  ASSERT_TRUE(history.Record(ba28gang::RecordOf(rounds[2].counts, rounds[2].tiles)));
  EXPECT_FALSE(history.Record(ba28gang::RecordOf(rounds[2].counts, rounds[2].tiles)));

  ASSERT_EQ(history.Rows().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const ba28gang::RoundRecord expected = ba28gang::RecordOf(rounds[2 - i].counts, rounds[2 - i].tiles);
    EXPECT_EQ(history.Rows()[i], expected) << "column " << i;
  }
  EXPECT_TRUE(history.Rows()[2].bFlags[0]) << "round 1: the banker swept";
  EXPECT_TRUE(history.Rows()[1].bFlags[1] && history.Rows()[1].bFlags[2] && history.Rows()[1].bFlags[3]);
  EXPECT_FLOAT_EQ(history.Rows()[0].fPoints[3], ba28gang::kPairBoardPoints);
}

}  // namespace
