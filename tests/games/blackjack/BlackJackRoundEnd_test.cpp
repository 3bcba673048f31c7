// The end of a BlackJack round as plain values: win bits, the chips' way, the banker's
// side, the result kind of the pop-up, the ten-round history and the effect table.
#include "games/blackjack/BlackJackRoundEnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/Sound.h"

namespace {

using blackjack::RoundOutcome;

// Builds a record by value-initialising it, so each field the test does not set is zero and chairs
// past the end of the vector have a result of 0. The loop has no upper bound of its own: pass no
// more scores than lGameScore has chairs.
NS_BlackJack::CMD_S_GameEnd EndWith(std::vector<SCORE> scores) {
  NS_BlackJack::CMD_S_GameEnd end{};
  for (size_t c = 0; c < scores.size(); ++c) end.lGameScore[c] = scores[c];
  return end;
}

// One call covers a win, a push, a loss, an empty chair and an occupied chair without a bet. Only
// chair 0 is above zero, which gives the bits 0x01. The banker's side is the negated sum over the
// occupied chairs: -(150 + 0 - 300 + 0) = 150. Chair 3's 999 would turn that into -849 if it were
// counted.
TEST(BlackJackRoundEnd, EachOccupiedChairsResultSetsItsWinBitTheChipsWayAndTheBankersSide) {
  const bool occupied[5] = {true, true, true, false, true};
  const SCORE bets[5] = {100, 200, 300, 0, 0};
  // Chair 3 is empty: whatever its result says, it counts for nothing.
  const RoundOutcome out = blackjack::Settle(EndWith({150, 0, -300, 999, 0}), occupied, bets, 0);
  EXPECT_EQ(out.cbWinBits, 0x01);
  EXPECT_EQ(out.lBankerRound, 150);
  struct Want {
    SCORE result;
    bool won, toPlayer;
  };
  // Chair 3's result is expected as 0, not the 999 of the record. Chair 4 has the same result of 0
  // but is occupied, so its chips go to the player even though it bet nothing: the direction
  // follows occupation and result, not the bet.
  const Want want[5] = {{150, true, true}, {0, false, true}, {-300, false, false}, {0, false, false}, {0, false, true}};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(out.seats[c].occupied, occupied[c]) << c;
    EXPECT_EQ(out.seats[c].lResult, want[c].result) << c;
    EXPECT_EQ(out.seats[c].bWon, want[c].won) << c;
    EXPECT_EQ(out.seats[c].bToPlayer, want[c].toPlayer) << "a result of 0 returns the chips, chair " << c;
  }
}

// The local chair's loss is decided first: in the first row chair 1 wins 500 and the kind is still
// 1. Otherwise the occupied chairs with a bet decide, and a lone winner counts as mixed, not as a
// sweep of wins.
TEST(BlackJackRoundEnd, TheResultKindTable) {
  struct Case {
    const char* what;
    std::vector<SCORE> results, bets;
    std::vector<bool> occupied;
    WORD local;
    int kind;
  };
  const std::vector<Case> cases = {
      {"I lost", {-100, 500, 0, 0, 0}, {100, 500, 0, 0, 0}, {true, true, false, false, false}, 0, 1},
      {"two winners", {100, 500, 0, 0, 0}, {100, 500, 0, 0, 0}, {true, true, false, false, false}, 0, 2},
      {"a winner and a loser", {100, -500, 0, 0, 0}, {100, 500, 0, 0, 0}, {true, true, false, false, false}, 0, 3},
      {"even with a bet", {100, 0, 0, 0, 0}, {100, 500, 0, 0, 0}, {true, true, false, false, false}, 0, 3},
      {"even without a bet", {100, 0, 200, 0, 0}, {100, 0, 200, 0, 0}, {true, true, true, false, false}, 0, 2},
      {"the only bet won", {100, 0, 0, 0, 0}, {100, 0, 0, 0, 0}, {true, true, false, false, false}, 0, 3},
      {"nobody bet", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {true, true, false, false, false}, 0, 0},
      {"looking on", {100, 200, 0, 0, 0}, {100, 200, 0, 0, 0}, {true, true, false, false, false}, INVALID_CHAIR, 2},
      {"an empty chair's result", {100, 200, 0, -50, 0}, {100, 200, 0, 50, 0}, {true, true, false, false, false}, 0, 2},
  };
  for (const Case& c : cases) {
    SCORE results[5], bets[5];
    bool occupied[5];
    for (int i = 0; i < 5; ++i) {
      // An empty chair's result is zeroed before the call while its bet stays. In the last row
      // chair 3 arrives as result 0 with a bet of 50; if that bet counted, the row would read as
      // even with a bet and give 3 instead of 2.
      results[i] = c.occupied[i] ? c.results[i] : 0;
      bets[i] = c.bets[i];
      occupied[i] = c.occupied[i];
    }
    EXPECT_EQ(blackjack::ResultKindOf(results, occupied, bets, c.local), c.kind) << c.what;
  }
  // The pairing runs opposite to the names: the local loss plays BJ_ALL_WIN and the wins play
  // BJ_ALL_LOST. Mixed and none share one sound.
  EXPECT_EQ(blackjack::ResultSoundOf(blackjack::kResultLocalLost), BJ_ALL_WIN);
  EXPECT_EQ(blackjack::ResultSoundOf(blackjack::kResultWins), BJ_ALL_LOST);
  EXPECT_EQ(blackjack::ResultSoundOf(blackjack::kResultMixed), BJ_BREST);
  EXPECT_EQ(blackjack::ResultSoundOf(blackjack::kResultNone), BJ_BREST);
}

// Twelve rounds go into ten places, so rounds 1 and 2 drop out and round 3 is the oldest left. The
// round number doubles as chair 0's points and as the win bits, which makes the order readable
// from the values.
TEST(BlackJackRoundEnd, TheHistoryKeepsTheNewestTenRoundsAndAChairWithoutABetRecords255) {
  blackjack::RoundHistory history;
  for (int round = 1; round <= 12; ++round) {
    // Chair 2 bets in odd rounds only. The kept rounds start at 3, so its list starts with 20 and
    // alternates with 255.
    const SCORE bets[5] = {100, 0, round % 2 ? 50 : 0, 0, 0};
    const BYTE points[6] = {static_cast<BYTE>(round), 9, 20, 0, 0, static_cast<BYTE>(16 + round % 6)};
    history.Record(bets, points, static_cast<BYTE>(round));
  }
  // A chair without a bet still gets an entry, so the six lists stay equally long and one index
  // means the same round in each of them.
  for (WORD p = 0; p < 6; ++p) EXPECT_EQ(history.Points(p).size(), 10u) << p;
  EXPECT_EQ(std::vector<BYTE>(history.Points(0).begin(), history.Points(0).end()),
            (std::vector<BYTE>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
      << "oldest first";
  EXPECT_EQ(std::vector<BYTE>(history.Points(1).begin(), history.Points(1).end()), std::vector<BYTE>(10, 255));
  EXPECT_EQ(std::vector<BYTE>(history.Points(2).begin(), history.Points(2).end()),
            (std::vector<BYTE>{20, 255, 20, 255, 20, 255, 20, 255, 20, 255}));
  // Round 12 gives 16 + 12 % 6 = 16. Index 5 has no bet to look up, as bets has five entries
  // against six points.
  EXPECT_EQ(history.Points(5).back(), 16) << "the banker always gets its points";
  EXPECT_EQ(history.WinBits().size(), 10u);
  EXPECT_EQ(history.WinBits().front(), 3);
  // Comparing addresses proves that both accessors hand out the same list and not a copy.
  EXPECT_EQ(&history.Lists()[5], &history.Points(5));
}

// The effects' state picks between two fixed delays, and the second argument of the countdown
// decides whether the three seconds are added to the record's ten.
TEST(BlackJackRoundEnd, TheClearUpWaitsLessWhenTheEffectsAreDoneAndTheClockGainsThreeSeconds) {
  EXPECT_FLOAT_EQ(blackjack::ClearUpDelay(true), 1.0f);
  EXPECT_FLOAT_EQ(blackjack::ClearUpDelay(false), 2.5f);
  EXPECT_EQ(blackjack::NextRoundCountdown(10, true), 13);
  EXPECT_EQ(blackjack::NextRoundCountdown(10, false), 10);
}

TEST(BlackJackRoundEnd, TheEffectTableAndWhereAnEffectStands) {
  struct Want {
    int effect;
    const char* frames;
    int count;
    float seconds;
    const char* sound;
    int tag;
  };
  const Want want[] = {
      {blackjack::kEffectBust, "bust/%d.png", 33, 0.05f, "sounds/BJ/tw_bust.mp3", 100},
      {blackjack::kEffectBlackJack, "BJ/%d.png", 64, 0.05f, "sounds/BJ/tw_BlackJack.mp3", 101},
      {blackjack::kEffectDouble, "DOUBLE/%d.png", 7, 0.15f, nullptr, 102},
      {blackjack::kEffectWin, "WIN/%d.png", 20, 0.1f, "sounds/public/tw_userwin_%d.mp3", 103},
      {blackjack::kEffectDragon, "dragon/%d.png", 30, 0.08f, "sounds/BJ/tw_FiveDragon.mp3", 104},
  };
  for (const Want& w : want) {
    // The table is looked up by effect constant, so a reordered row shows up here as a mismatch in
    // its frames, timing and tag together.
    const blackjack::EffectSpec& e = blackjack::EffectOf(w.effect);
    EXPECT_STREQ(e.frameFormat, w.frames);
    EXPECT_EQ(e.frames, w.count) << w.frames;
    EXPECT_FLOAT_EQ(e.frameSeconds, w.seconds) << w.frames;
    if (w.sound) {
      EXPECT_STREQ(e.sound, w.sound);
    } else {
      EXPECT_EQ(e.sound, nullptr) << w.frames;
    }
    EXPECT_EQ(e.actionTag, w.tag) << w.frames;
  }
  // x: the middle from the first card's x to the last card's right edge.
  EXPECT_EQ(blackjack::EffectPlace(blackjack::kEffectWin, 0, 1570, 1650, 690), engine::Point(1610, 724));
  // The double stands 107 above the card's y, 606 + 107 = 713, without the seat's lift that the
  // bust gets.
  EXPECT_EQ(blackjack::EffectPlace(blackjack::kEffectDouble, 2, 800, 900, 606), engine::Point(850, 713));
  // The bust adds its seat's lift: chair 3 (10, -28).
  EXPECT_EQ(blackjack::EffectPlace(blackjack::kEffectBust, 3, 500, 600, 643), engine::Point(550, 722));
  // The blackjack uses the win's smaller offset: 796 + 34 = 830, with x halfway between 856 and
  // 936.
  EXPECT_EQ(blackjack::EffectPlace(blackjack::kEffectBlackJack, 5, 856, 936, 796), engine::Point(896, 830));
}

}  // namespace
