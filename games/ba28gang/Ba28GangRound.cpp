/*
 * Compares the banker's hand with each area's and condenses the result into one row for the record
 * board. RecordOf builds on DeduceWinner, and RoundHistory stores its rows, at most one each time
 * the round is opened.
 */
#include "games/ba28gang/Ba28GangRound.h"

#include "games/ba28gang/Ba28GangLogic.h"

namespace ba28gang {

RoundOutcome DeduceWinner(const BYTE counts[kHandCount], const BYTE tiles[kHandCount][kHandTiles]) {
  RoundOutcome outcome;
  int bankerWins = 0;
  for (int area = 1; area <= kAreaCount; ++area) {
    // True means the banker beat this area. Hand 0 is the banker's, so the area number is also its
    // hand index.
    const bool banker = Ba28GangLogic::GetDeduceWinner(tiles[0], tiles[area], counts[0], counts[area]);
    outcome.cbAreaResult[area - 1] = banker ? kBankerWonArea : static_cast<BYTE>(area);
    bankerWins += banker ? 1 : 0;
  }
  if (bankerWins == kAreaCount) outcome.nSweepKind = kBankerTookAll;
  if (bankerWins == 0) outcome.nSweepKind = kBankerPaidAll;
  return outcome;
}

bool RoundRecord::operator==(const RoundRecord& other) const {
  for (int i = 0; i < kHandCount; ++i)
    if (fPoints[i] != other.fPoints[i] || bFlags[i] != other.bFlags[i]) return false;
  return true;
}

RoundRecord RecordOf(const BYTE counts[kHandCount], const BYTE tiles[kHandCount][kHandTiles]) {
  const RoundOutcome outcome = DeduceWinner(counts, tiles);
  RoundRecord round;
  for (int hand = 0; hand < kHandCount; ++hand) {
    const int shown = ShownPoints(tiles[hand], counts[hand]);
    // Points come in tenths, so 75 is stored as 7.5; a pair gets its own marker instead.
    round.fPoints[hand] = shown == kPairPoints ? kPairBoardPoints : static_cast<float>(shown) / 10.0f;
  }
  // Set only for a full sweep: a banker who wins two areas of three leaves it false.
  round.bFlags[0] = outcome.nSweepKind == kBankerTookAll;
  for (int area = 1; area <= kAreaCount; ++area) round.bFlags[area] = outcome.AreaWon(area);
  return round;
}

bool RoundHistory::Record(const RoundRecord& round) {
  if (!m_bRoundOpen) return false;
  // Closed until OpenRound or Clear, so a repeated result for the same round is not added twice.
  m_bRoundOpen = false;
  if (m_Rows.size() == kMaxRounds) m_Rows.pop_back();
  m_Rows.push_front(round);
  return true;
}

void RoundHistory::Clear() {
  m_Rows.clear();
  // Reopened too, so the next Record after a clear is accepted.
  m_bRoundOpen = true;
}

}  // namespace ba28gang
