#pragma once
// The two-eight bar table's bet rules as plain functions over the round's money, so the
// view and the tests share one reading of them: which chips may be bet, when the areas
// close, what the repeat button sends, how a bet is drawn as chips.
//
// Amounts come from the wire as signed 64-bit numbers; every sum here saturates instead
// of overflowing, so a hostile total can close an area but never wrap it open.
//
//   ba28gang::bets::Table table;           // filled from the view's members
//   table.myScore = 5000; table.allowance = 5000; ...
//   bool ok = ba28gang::bets::IsJeeton(table, 2);
#include <array>
#include <optional>
#include <vector>

#include "games/ba28gang/Ba28GangRecords.h"

namespace ba28gang::bets {

constexpr int kChipCount = 6;
// Chip values by index 0..5.
constexpr std::array<SCORE, kChipCount> kChipValues = {100, 1000, 10000, 50000, 100000, 1000000};

// a + b and a - b held to the int64 range.
SCORE Add(SCORE a, SCORE b);
SCORE Sub(SCORE a, SCORE b);

// A chip index from a button tag or the tutorial: 0..5 as given, anything else 0.
int ChipIndex(int index);
// The chip of exactly this value, or -1.
int ChipOfValue(SCORE value);
// The chips an amount is drawn with, largest value first (1,000,000 down to 100); the rest
// below 100 is dropped. 15,150 gives {2, 1, 1, 1, 1, 1, 0}.
std::vector<int> SplitChips(SCORE amount);

// What the rules read of the table.
struct Table {
  SCORE myScore = 0;      // my coins now
  SCORE allowance = 0;    // my betting allowance this round
  SCORE bankerScore = 0;  // the bank
  SCORE areaLimit = 0;    // the table's cap on the sum of the three areas
  SCORE myRound = 0;      // what I bet this round
  std::array<SCORE, kAreaCount> areaTotals = {};  // all players' bets, area 1..3
  bool hasBanker = false;
  bool iAmBanker = false;
  BYTE status = GAME_STATUS_FREE;
};

// The three area totals together (saturating).
SCORE TotalOnTable(const Table& table);

// The chip may be added to my round: I am not the banker, there is one, betting is open
// and my round plus the chip stays within my score, my allowance, half the bank
// (toward zero) and the table limit.
bool IsJeeton(const Table& table, int chip);
// The chip button is on: within the room's minimum and maximum (a maximum of 0 or less
// is none) and IsJeeton.
bool ChipEnabled(const Table& table, int chip, SCORE roomMin, SCORE roomMax);

// After a bet: my areas close when my round reached my score or my allowance; the whole
// table closes (limit markers, BetMax sound) when the areas' sum reached half the bank or
// the table limit.
struct Enough {
  bool myAreasClosed = false;
  bool tableClosed = false;
};
Enough CheckEnough(const Table& table);

// A chip laid by touch on an area: below the room minimum, within the maximum (-1 none),
// or above it.
enum class TouchBet { kBelowMin, kSend, kAboveMax };
TouchBet CheckTouchBet(SCORE myRound, int chip, SCORE roomMin, SCORE roomMax);

// My bets of one round: the area of each bet and its amount, in arrival order.
struct OwnBets {
  std::vector<BYTE> areas;
  std::vector<SCORE> amounts;

  bool empty() const { return areas.empty(); }
  void clear() {
    areas.clear();
    amounts.clear();
  }
  void add(BYTE area, SCORE amount) {
    areas.push_back(area);
    amounts.push_back(amount);
  }
};

// What the repeat button sends: one bet per area whose previous sum is positive and stays
// below the table limit beside the current totals, in area order (possibly none). Empty
// (the button does nothing) when the previous round is empty, I am the banker, there is
// none, betting is closed, the whole sum does not fit beside the totals in the bank (the
// whole bank, not half) or my round plus the sum passes my allowance.
struct RepeatBet {
  BYTE area = 0;
  SCORE amount = 0;
  bool operator==(const RepeatBet& other) const { return area == other.area && amount == other.amount; }
};
std::optional<std::vector<RepeatBet>> PlanRepeat(const Table& table, const OwnBets& previous);

}  // namespace ba28gang::bets
