/*
 * Turns the two card rows of a finished hand into a result and packs it for the score roads.
 * DeduceWinner compares the points of row 0 (player) and row 1 (banker), and setRecordValue runs
 * it and stores its king and pair findings beside both point totals. FrontResultOf and PairKindOf
 * then need only that record: the winner is read back from the points, not from a stored winner
 * code. No state is kept between calls.
 */
#include "games/baccarat/CoBaccaratVerdict.h"

#include <algorithm>

#include "games/baccarat/CoBaccaratLogic.h"

namespace {

constexpr BYTE kPlayer = 0;
constexpr BYTE kBanker = 1;

// A row holds three bytes, so a count of 5 is taken as 3 and the loops stay inside the row.
BYTE CountOf(const BYTE cbCardCount[2], BYTE hand) { return std::min<BYTE>(cbCardCount[hand], 3); }

BYTE PointsOf(const BYTE cbCardCount[2], const BYTE cbTableCardArray[2][3], BYTE hand) {
  return CoBaccaratLogic::GetCardListPip(cbTableCardArray[hand], CountOf(cbCardCount, hand));
}

// The low four bits are compared, so 0x1D and 0x2D both give 13 and match.
BYTE Value(BYTE card) { return card & 0x0F; }

bool IsPair(const BYTE row[3]) { return Value(row[0]) == Value(row[1]); }

}  // namespace

void DeduceWinner(const BYTE cbCardCount[2], const BYTE cbTableCardArray[2][3], BYTE& cbWinner, BYTE& cbKingWinner,
                  bool& bPlayerTwoPair, bool& bBankerTwoPair) {
  const BYTE player = PointsOf(cbCardCount, cbTableCardArray, kPlayer);
  const BYTE banker = PointsOf(cbCardCount, cbTableCardArray, kBanker);
  cbWinner = WINNER_PLAYER;
  cbKingWinner = KING_NONE;
  if (player == banker) {
    cbWinner = WINNER_TIE;
    // Cards are matched by position: 3,5 against 3,5 is a same-card tie, while 3,5 against 5,3
    // ties on points alone. Unequal counts skip the loop.
    const BYTE count = CountOf(cbCardCount, kPlayer);
    bool same = count == CountOf(cbCardCount, kBanker);
    for (BYTE i = 0; same && i < count; ++i)
      same = Value(cbTableCardArray[kPlayer][i]) == Value(cbTableCardArray[kBanker][i]);
    if (same) cbKingWinner = KING_SAME_TIE;
  } else if (player < banker) {
    cbWinner = WINNER_BANKER;
    // Only the winning side gets a natural code; an 8 to 8 tie never reaches this test.
    if (banker >= 8) cbKingWinner = KING_BANKER;
  } else if (player >= 8) {
    cbKingWinner = KING_PLAYER;
  }
  bPlayerTwoPair = IsPair(cbTableCardArray[kPlayer]);
  bBankerTwoPair = IsPair(cbTableCardArray[kBanker]);
}

tagClientGameRecord setRecordValue(const BYTE cbCardCount[2], const BYTE cbTableCardArray[2][3], SCORE lMeTotalScore) {
  BYTE winner = 0;
  BYTE king = 0;
  bool playerPair = false;
  bool bankerPair = false;
  DeduceWinner(cbCardCount, cbTableCardArray, winner, king, playerPair, bankerPair);
  tagClientGameRecord record{};
  record.enResult = lMeTotalScore > 0   ? enOperateResult_Win
                    : lMeTotalScore < 0 ? enOperateResult_Lost
                                        : enOperateResult_NULL;
  record.cbPlayerPoints = PointsOf(cbCardCount, cbTableCardArray, kPlayer);
  record.cbBankerPoints = PointsOf(cbCardCount, cbTableCardArray, kBanker);
  record.cbKingCode = king;
  record.bPlayerPair = playerPair ? 1 : 0;
  record.bBankerPair = bankerPair ? 1 : 0;
  return record;
}

enFrontResult FrontResultOf(const tagClientGameRecord& record) {
  if (record.cbBankerPoints > record.cbPlayerPoints) return enFrontResult_Banker;
  if (record.cbPlayerPoints > record.cbBankerPoints) return enFrontResult_Player;
  return enFrontResult_Tie;
}

BYTE PairKindOf(const tagClientGameRecord& record) {
  // The pair codes are separate bits, so both pairs give 1 | 2 = 3, which is PAIR_BOTH.
  return static_cast<BYTE>((record.bPlayerPair ? PAIR_PLAYER : 0) | (record.bBankerPair ? PAIR_BANKER : 0));
}
