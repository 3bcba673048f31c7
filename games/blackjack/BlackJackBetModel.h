#pragma once
// The BlackJack table's bet rules without a screen: which chips the player may add, when
// the repeat button works, what a confirm may send, how an amount splits into chip
// sprites, the betting clock's last second and the idle counter.
//
// Amounts come from the wire (signed 64-bit): sums saturate instead of overflowing, and
// money shown is never below 0.
//
//   blackjack::BetLimits limits{score, ceiling, tableMin, roomMin, roomMax};
//   bool on = blackjack::ChipEnabled(total, blackjack::kChipValues[k], limits);
#include <cstddef>
#include <vector>

#include "net/KernelTypes.h"

namespace blackjack {

constexpr std::size_t kChipCount = 6;
// The chip buttons' values, in the order of their tags 694..699.
constexpr SCORE kChipValues[kChipCount] = {100, 1000, 10000, 50000, 100000, 1000000};

// a + b, held at the 64-bit bounds instead of wrapping.
SCORE SaturatingAdd(SCORE a, SCORE b);
SCORE SaturatingSub(SCORE a, SCORE b);
// What a seat shows as its money: score less the bet on the table, never below 0.
SCORE ShownMoney(SCORE score, SCORE bet);

struct BetLimits {
  SCORE score = 0;     // the player's coins
  SCORE ceiling = 0;   // the chair's betting ceiling of this round
  SCORE tableMin = 0;  // the table minimum of a seat's round total
  int roomMin = 0;     // the room's smallest bet (GameRoom::getMinBetValue)
  int roomMax = -1;    // the room's largest bet; 0 or less: none
};

// Whether a chip of value may go on a bet of total: total + value within the score and
// the ceiling and at least the table minimum, and the chip itself not below the room
// minimum nor above a positive room maximum.
bool ChipEnabled(SCORE total, SCORE value, const BetLimits& limits);
// A chip the room's limits rule out, whatever the bet (the layout's first state).
bool ChipOutsideRoom(SCORE value, int roomMin, int roomMax);
// The repeat button: a last bet above 0 and within the ceiling.
bool RepeatEnabled(SCORE lastBet, SCORE ceiling);

// What a confirm does with the composed total.
enum class Confirm { kSend, kBelowMinimum, kAboveMaximum };
// A non-zero total below the room minimum, or above a maximum other than -1, is refused;
// anything else (0 included) is sent.
Confirm CheckConfirm(SCORE total, int roomMin, int roomMax);

// The betting clock at 1 second or less.
enum class ClockStep { kNothing, kConfirm, kLeave };
// Nothing composed after two idle rounds leaves the table; nothing composed, or a bet
// whose OK is still shown, is confirmed; else nothing (the bet went already).
ClockStep BettingClockStep(SCORE total, SCORE idleRounds, bool okShown);
// The idle counter at a game start: above 99,999 it starts again at 2, else it grows by 1.
SCORE NextIdleRounds(SCORE idleRounds);

// Chip sprite kinds: the sprite's tag and its picture ("sa_%d.png" for 0..4, the 50k flat
// chip for 5).
enum ChipKind { kChip100 = 0, kChip1000 = 1, kChip10000 = 2, kChip100000 = 3, kChip1000000 = 4, kChip50000 = 5 };
// An amount as chips, largest first (1,000,000, 100,000, 50,000, 10,000, 1,000, 100); what
// is left below 100 has no chip. Nothing for 0 or less. At most maxChips chips (what is
// left over is not drawn: a bet from the wire can be any size).
std::vector<ChipKind> SplitIntoChips(SCORE amount, std::size_t maxChips = 200);
SCORE ChipValue(ChipKind kind);

// The operation buttons of the player's turn.
struct Operations {
  bool acted = false;
  bool canSurrender = false;
  bool canInsure = false;
  bool canSplit = false;
  bool canDouble = false;
};
struct OperationButtons {
  bool hit = true;
  bool stand = true;
  bool surrender = false;
  bool split = false;
  bool dbl = false;
  bool insuranceChanges = false;  // whether the insurance button follows canInsure now
  bool insurance = false;
};
// Surrender follows its flag; after a hit or a double, split and double are off and
// insurance keeps what it shows; otherwise insurance, split and double follow their flags.
OperationButtons OperatorState(const Operations& state);

}  // namespace blackjack
