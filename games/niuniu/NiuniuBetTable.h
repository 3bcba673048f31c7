#pragma once
// The betting side of a Niuniu round as plain data: what everyone and I put on the four
// areas, my confirmed bets of this round and of the last one (for the repeat button), the
// banker queue, and the rules that decide which chip I may still put down. The table
// view keeps one and calls it from its message handlers and buttons; tests drive it
// without a screen.
//
// Amounts come from the wire as any 64-bit value: every sum is checked, a bet or a
// withdrawal that would overflow a total is refused (nothing changes), and a chip whose
// sums would overflow is not affordable.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "net/KernelTypes.h"

namespace niuniu {

constexpr int kAreas = 4;
// The chip table; the six chip buttons use the first six.
constexpr int kChipTableSize = 8;
constexpr int kChipButtons = 6;
constexpr SCORE kChipValues[kChipTableSize] = {100, 1000, 10000, 50000, 100000, 1000000, 10000000, 5000000};
constexpr BYTE kNoChip = 255;
// How many chips of each of the six button values draw one amount (index as the chip
// table). An amount that is one chip value draws that chip; any other is split largest
// first, and a remainder below 100 draws nothing.
using ChipCounts = std::array<SCORE, kChipButtons>;
ChipCounts SplitChips(SCORE amount);
// The chip table index of a value, or -1.
int ChipIndexOf(SCORE value);
// The most chips one bet draws on the table (display only; the totals stay exact). 1,000
// bets of 41 chips in one frame are 41,000 sprites; at this cap they fit a 60 Hz frame.
constexpr int kMostChipsDrawnPerBet = 5;

// Whether a press of an area with a chip goes out as a bet.
enum class AreaBet {
  kSend,        // within every limit
  kAreaFull,    // the area total plus the chip reaches the area limit
  kBelowMin,    // the chip is below the room's minimum single bet
  kAboveMax,    // above the room's maximum (unless that is -1)
};

class BetTable {
 public:
  struct Bet {
    BYTE area;
    SCORE amount;
  };

  // ---- the round ----
  // A new round (free message): totals, my bets and my total cleared; when this round
  // had bets of mine they become the repeat bets, else the old repeat bets are dropped.
  void Start();
  // A confirmed bet (101) of me or of another player: false, and nothing changes, for an
  // area outside 0..3 or when a total would overflow.
  bool PlaceJetton(bool bMine, BYTE cbArea, SCORE lAmount);
  // A withdrawal (112): the amounts leave the area totals; mine also clear my bets and
  // this round's list. false, and nothing changes, when a total would overflow.
  bool CancelBets(bool bMine, const std::array<SCORE, kAreas>& amounts);
  // The play scene's totals.
  void SetTotals(const std::array<SCORE, kAreas>& all, const std::array<SCORE, kAreas>& mine);

  SCORE AreaTotal(int area) const { return InArea(area) ? m_lAllJettonScore[area] : 0; }
  SCORE MyBet(int area) const { return InArea(area) ? m_lUserJettonScore[area] : 0; }
  SCORE MyTotal() const { return m_lUserAllScore; }
  bool HasMyBets() const;
  const std::vector<BYTE>& CurrentAreas() const { return m_CurrentAreas; }
  const std::vector<SCORE>& CurrentAmounts() const { return m_CurrentAmounts; }
  const std::vector<BYTE>& RepeatAreas() const { return m_RepeatAreas; }
  const std::vector<SCORE>& RepeatAmounts() const { return m_RepeatAmounts; }
  bool HasRepeatBets() const { return !m_RepeatAreas.empty(); }
  // A manual bet of this round replaces the repeat.
  void DropRepeatBets();

  // ---- who may bet how much ----
  void SetBanker(WORD wChair, SCORE lScore) {
    m_wBankerUser = wChair;
    m_lBankerScore = lScore;
  }
  void SetBankerChair(WORD wChair) { m_wBankerUser = wChair; }
  void SetMyChair(WORD wChair) { m_wMeChair = wChair; }
  void SetMyScore(SCORE lScore) { m_lMeScore = lScore; }
  void SetGameStatus(BYTE cbStatus) { m_cbGameStatus = cbStatus; }
  void SetAreaLimit(SCORE lLimit) { m_lAreaLimitScore = lLimit; }
  WORD BankerChair() const { return m_wBankerUser; }
  SCORE BankerScore() const { return m_lBankerScore; }
  SCORE MyScore() const { return m_lMeScore; }
  BYTE GameStatus() const { return m_cbGameStatus; }
  SCORE AreaLimit() const { return m_lAreaLimitScore; }
  // There is a banker and it is not me.
  bool HasOtherBanker() const;
  // Betting is open to me: another banker and the kernel status is betting.
  bool CanBet() const;

  // Whether I can afford a chip: betting is open, twice everything on the table plus the
  // chip stays within the banker's score, and twice my bets plus the chip within mine.
  bool IsJeeton(SCORE lChip) const;
  // Whether the chip button stays enabled: affordable and inside the room's limits.
  bool ChipEnabled(int nIndex, int nRoomMin, int nRoomMax) const;
  // No chip button is affordable while betting is open (the areas show their limit).
  bool NothingAffordable() const;
  // A press of an area with a chip (the table's manual bet).
  AreaBet CheckAreaBet(int area, SCORE lChip, int nRoomMin, int nRoomMax) const;
  // The area limit alone (the tutorial's bet): the total plus the chip stays below it.
  bool BelowAreaLimit(int area, SCORE lChip) const;

  // The repeat: per area the sum of last round's bets, when the table can take them all
  // (twice the totals plus the repeat within the banker's score, twice mine plus the
  // repeat within my score): the areas whose total stays below the area limit with their
  // repeat; nothing when betting is closed, there is nothing to repeat or the table
  // cannot take it.
  std::optional<std::vector<Bet>> RepeatPlan() const;

  // ---- the banker queue (user ids in arrival order) ----
  void QueueBanker(DWORD dwUserID);
  void UnqueueBanker(DWORD dwUserID);
  const std::vector<DWORD>& BankerQueue() const { return m_BankerQueue; }
  bool m_bInQueue = false;          // I applied (or am the banker)
  bool m_bCancelPending = false;    // my cancel goes out at the next free message

 private:
  static bool InArea(int area) { return area >= 0 && area < kAreas; }
  // 2 * (a + b) <= limit without overflow; false when it overflows.
  static bool TwiceSumWithin(SCORE a, SCORE b, SCORE limit);
  SCORE TableTotal() const;

  std::array<SCORE, kAreas> m_lAllJettonScore{};
  std::array<SCORE, kAreas> m_lUserJettonScore{};
  SCORE m_lUserAllScore = 0;
  std::vector<BYTE> m_CurrentAreas;
  std::vector<SCORE> m_CurrentAmounts;
  std::vector<BYTE> m_RepeatAreas;
  std::vector<SCORE> m_RepeatAmounts;
  WORD m_wBankerUser = 0xFFFF;
  SCORE m_lBankerScore = 0;
  WORD m_wMeChair = 0xFFFF;
  SCORE m_lMeScore = 0;
  BYTE m_cbGameStatus = 0;
  SCORE m_lAreaLimitScore = 0;
  std::vector<DWORD> m_BankerQueue;
};

}  // namespace niuniu
