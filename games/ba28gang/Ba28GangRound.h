#pragma once
// A round's outcome as the table shows it, from the four hands of the game end or of the
// end-phase scene, and the ten-round history of the record board.
//
// The history keeps whole rounds: each row holds the four hands' points and the four
// flags together, and a round goes in once, when its outcome is known. So a round whose
// animations a free phase cuts short still lands whole, and later rows stay in step.
//
//   ba28gang::RoundHistory history;
//   history.OpenRound();                                  // free phase / betting starts
//   history.Record(ba28gang::RecordOf(end.cbCardCount, end.cbTableCardArray));
//   for (const ba28gang::RoundRecord& row : history.Rows()) ...  // newest first
#include <deque>

#include "games/ba28gang/Ba28GangRecords.h"

namespace ba28gang {

// A result byte of an area: the area's own number when it beat the banker, else this.
constexpr BYTE kBankerWonArea = 4;

enum SweepKind : int {
  kNoSweep = 0,
  kBankerTookAll = 1,
  kBankerPaidAll = 2,
};

struct RoundOutcome {
  BYTE cbAreaResult[kAreaCount] = {};  // per area 1..3: kBankerWonArea or the area number
  int nSweepKind = kNoSweep;

  bool AreaWon(int area) const { return area >= 1 && area <= kAreaCount && cbAreaResult[area - 1] == area; }
};

// The banker's hand (first) against each area's hand in turn.
RoundOutcome DeduceWinner(const BYTE counts[kHandCount], const BYTE tiles[kHandCount][kHandTiles]);

// One round of the record board: the banker's and the three areas' points (tenths / 10,
// -1 for a pair), and the flags: the banker swept all three areas, then area 1, 2, 3 won.
struct RoundRecord {
  float fPoints[kHandCount] = {};
  bool bFlags[kHandCount] = {};

  bool operator==(const RoundRecord& other) const;
};

constexpr float kPairBoardPoints = -1.0f;

RoundRecord RecordOf(const BYTE counts[kHandCount], const BYTE tiles[kHandCount][kHandTiles]);

class RoundHistory {
 public:
  static constexpr size_t kMaxRounds = 10;

  // A new round may be recorded (the free phase, betting, a free or betting scene).
  void OpenRound() { m_bRoundOpen = true; }
  // Appends the round's record once: false, and nothing changes, when this round is
  // already in. The oldest round goes before the eleventh comes in.
  bool Record(const RoundRecord& round);
  // Newest first (column 0 of the board).
  const std::deque<RoundRecord>& Rows() const { return m_Rows; }
  void Clear();

 private:
  std::deque<RoundRecord> m_Rows;
  bool m_bRoundOpen = true;
};

}  // namespace ba28gang
