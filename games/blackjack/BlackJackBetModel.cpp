/*
 * Plain arithmetic on amounts and limits, with no state kept between calls. The chip check and the
 * shown money go through the saturating helpers, so an extreme amount stops at a bound and the
 * comparisons after it still hold. One table of chip values, largest first, serves both the split
 * into sprites and the lookup from a sprite back to its value.
 */
#include "games/blackjack/BlackJackBetModel.h"

#include <limits>

namespace blackjack {

namespace {
constexpr SCORE kMost = std::numeric_limits<SCORE>::max();
constexpr SCORE kLeast = std::numeric_limits<SCORE>::min();
constexpr SCORE kIdleWrap = 99999;

struct ChipStep {
  SCORE value;
  ChipKind kind;
};
constexpr ChipStep kGreedy[] = {
    {1000000, kChip1000000}, {100000, kChip100000}, {50000, kChip50000},
    {10000, kChip10000},     {1000, kChip1000},     {100, kChip100},
};
}  // namespace

SCORE SaturatingAdd(SCORE a, SCORE b) {
  SCORE out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  // Overflow needs both operands on the same side of zero, so the sign of b alone tells which
  // bound was passed.
  return b > 0 ? kMost : kLeast;
}

SCORE SaturatingSub(SCORE a, SCORE b) {
  SCORE out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? kMost : kLeast;
}

SCORE ShownMoney(SCORE score, SCORE bet) {
  const SCORE left = SaturatingSub(score, bet);
  return left < 0 ? 0 : left;
}

bool ChipOutsideRoom(SCORE value, int roomMin, int roomMax) {
  return value < roomMin || (roomMax > 0 && value > roomMax);
}

bool ChipEnabled(SCORE total, SCORE value, const BetLimits& limits) {
  const SCORE after = SaturatingAdd(total, value);
  // With a tableMin of 1000 and nothing bet yet, the 100 chip stays off and the 1000 chip is on.
  const bool fits = after <= limits.score && after <= limits.ceiling && after >= limits.tableMin;
  return fits && !ChipOutsideRoom(value, limits.roomMin, limits.roomMax);
}

bool RepeatEnabled(SCORE lastBet, SCORE ceiling) { return lastBet > 0 && lastBet <= ceiling; }

Confirm CheckConfirm(SCORE total, int roomMin, int roomMax) {
  if (total != 0 && total < roomMin) return Confirm::kBelowMinimum;
  if (roomMax != -1 && total > roomMax) return Confirm::kAboveMaximum;
  return Confirm::kSend;
}

ClockStep BettingClockStep(SCORE total, SCORE idleRounds, bool okShown) {
  // Must come before the next test, which also matches a total of 0.
  if (total == 0 && idleRounds >= 2) return ClockStep::kLeave;
  if (total == 0 || okShown) return ClockStep::kConfirm;
  return ClockStep::kNothing;
}

// Restarting at 2 rather than 0 keeps the count where BettingClockStep still answers kLeave.
SCORE NextIdleRounds(SCORE idleRounds) { return idleRounds > kIdleWrap ? 2 : idleRounds + 1; }

std::vector<ChipKind> SplitIntoChips(SCORE amount, std::size_t maxChips) {
  std::vector<ChipKind> chips;
  for (const ChipStep& step : kGreedy) {
    // 250000 gives two 100000 chips and one 50000; once maxChips is reached, the smaller steps add
    // nothing either.
    while (amount >= step.value && chips.size() < maxChips) {
      chips.push_back(step.kind);
      amount -= step.value;
    }
  }
  return chips;
}

SCORE ChipValue(ChipKind kind) {
  for (const ChipStep& step : kGreedy)
    if (step.kind == kind) return step.value;
  return 0;
}

OperationButtons OperatorState(const Operations& state) {
  OperationButtons out;
  out.surrender = state.canSurrender;
  if (state.acted) return out;  // split and double off, insurance as it was
  out.insuranceChanges = true;
  out.insurance = state.canInsure;
  out.split = state.canSplit;
  out.dbl = state.canDouble;
  return out;
}

}  // namespace blackjack
