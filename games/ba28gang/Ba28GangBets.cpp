#include "games/ba28gang/Ba28GangBets.h"

#include <limits>

namespace ba28gang::bets {

namespace {
constexpr SCORE kMax = std::numeric_limits<SCORE>::max();
constexpr SCORE kMin = std::numeric_limits<SCORE>::min();
}  // namespace

SCORE Add(SCORE a, SCORE b) {
  SCORE sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMax : kMin;
  return sum;
}

SCORE Sub(SCORE a, SCORE b) {
  SCORE difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? kMax : kMin;
  return difference;
}

int ChipIndex(int index) { return index >= 0 && index < kChipCount ? index : 0; }

int ChipOfValue(SCORE value) {
  for (int chip = 0; chip < kChipCount; ++chip)
    if (kChipValues[chip] == value) return chip;
  return -1;
}

std::vector<int> SplitChips(SCORE amount) {
  std::vector<int> chips;
  for (int chip = kChipCount - 1; chip >= 0 && amount > 0; --chip) {
    for (SCORE n = amount / kChipValues[chip]; n > 0; --n) chips.push_back(chip);
    amount %= kChipValues[chip];
  }
  return chips;
}

SCORE TotalOnTable(const Table& table) {
  SCORE total = 0;
  for (SCORE area : table.areaTotals) total = Add(total, area);
  return total;
}

bool IsJeeton(const Table& table, int chip) {
  if (chip < 0 || chip >= kChipCount) return false;
  if (table.iAmBanker || !table.hasBanker || table.status != GAME_STATUS_PLACE_JETTON) return false;
  const SCORE after = Add(table.myRound, kChipValues[chip]);
  return after <= table.myScore && after <= table.allowance && after <= table.bankerScore / 2 &&
         after <= table.areaLimit;
}

bool ChipEnabled(const Table& table, int chip, SCORE roomMin, SCORE roomMax) {
  if (chip < 0 || chip >= kChipCount) return false;
  const SCORE value = kChipValues[chip];
  if (value < roomMin) return false;
  if (roomMax > 0 && value > roomMax) return false;
  return IsJeeton(table, chip);
}

Enough CheckEnough(const Table& table) {
  Enough enough;
  enough.myAreasClosed = table.myRound >= table.myScore || table.myRound >= table.allowance;
  const SCORE total = TotalOnTable(table);
  enough.tableClosed = total >= table.bankerScore / 2 || total >= table.areaLimit;
  return enough;
}

TouchBet CheckTouchBet(SCORE myRound, int chip, SCORE roomMin, SCORE roomMax) {
  const SCORE after = Add(myRound, kChipValues[ChipIndex(chip)]);
  if (after < roomMin) return TouchBet::kBelowMin;
  if (roomMax == -1 || after <= roomMax) return TouchBet::kSend;
  return TouchBet::kAboveMax;
}

std::optional<std::vector<RepeatBet>> PlanRepeat(const Table& table, const OwnBets& previous) {
  if (previous.empty() || table.iAmBanker || !table.hasBanker || table.status != GAME_STATUS_PLACE_JETTON)
    return std::nullopt;
  std::array<SCORE, kAreaCount> byArea = {};
  SCORE sum = 0;
  for (size_t i = 0; i < previous.areas.size() && i < previous.amounts.size(); ++i) {
    const BYTE area = previous.areas[i];
    if (area < 1 || area > kAreaCount) continue;
    byArea[area - 1] = Add(byArea[area - 1], previous.amounts[i]);
    sum = Add(sum, previous.amounts[i]);
  }
  const SCORE onTable = TotalOnTable(table);
  if (Add(sum, onTable) > table.bankerScore) return std::nullopt;
  if (Add(table.myRound, sum) > table.allowance) return std::nullopt;
  std::vector<RepeatBet> plan;
  for (int area = 1; area <= kAreaCount; ++area) {
    const SCORE amount = byArea[area - 1];
    // The totals are not updated between areas: each area is checked against the table
    // as it stood.
    if (amount > 0 && Add(onTable, amount) < table.areaLimit) plan.push_back({static_cast<BYTE>(area), amount});
  }
  return plan;
}

}  // namespace ba28gang::bets
