/*
 * Keeps the bets, limits and banker queue of a round and answers which bets are still allowed.
 * PlaceJetton and CancelBets compute new totals in locals and store them only when none overflows.
 * Start hands this round's own bets over to the repeat lists, from which RepeatPlan later builds
 * one bet per area. The affordability checks rest on CanBet and TwiceSumWithin, so banker, own
 * chair, scores and status must be set before they can allow anything.
 */
#include "games/niuniu/NiuniuBetTable.h"

#include <algorithm>

namespace niuniu {

namespace {

constexpr WORD kNoChair = 0xFFFF;
constexpr BYTE kStatusBetting = 100;

// The builtin returns true on overflow and stores the wrapped result even then, so out may be used
// only when this returns true.
bool Add(SCORE a, SCORE b, SCORE& out) { return !__builtin_add_overflow(a, b, &out); }
bool Sub(SCORE a, SCORE b, SCORE& out) { return !__builtin_sub_overflow(a, b, &out); }

// The greedy order of the split: largest chip first (indices into the chip table).
constexpr int kSplitOrder[kChipButtons] = {5, 4, 3, 2, 1, 0};

}  // namespace

// 161,300 gives one chip each of 100,000, 50,000, 10,000 and 1,000 and three of 100.
ChipCounts SplitChips(SCORE amount) {
  ChipCounts counts{};
  if (amount <= 0) return counts;
  const int exact = ChipIndexOf(amount);
  // The last two table values have no slot in the counts and go on to the split: 5,000,000 becomes
  // five chips of 1,000,000.
  if (exact >= 0 && exact < kChipButtons) {
    counts[exact] = 1;
    return counts;
  }
  for (int index : kSplitOrder) {
    counts[index] = amount / kChipValues[index];
    amount %= kChipValues[index];
  }
  return counts;
}

int ChipIndexOf(SCORE value) {
  for (int i = 0; i < kChipTableSize; ++i)
    if (kChipValues[i] == value) return i;
  return -1;
}

void BetTable::Start() {
  m_lAllJettonScore.fill(0);
  m_lUserJettonScore.fill(0);
  m_lUserAllScore = 0;
  // The old repeat is dropped before the swap, so a round without own bets leaves nothing to
  // repeat. Areas and amounts move together because they are pairs by index.
  m_RepeatAreas.clear();
  m_RepeatAmounts.clear();
  if (!m_CurrentAreas.empty()) {
    m_RepeatAreas.swap(m_CurrentAreas);
    m_RepeatAmounts.swap(m_CurrentAmounts);
    m_CurrentAreas.clear();
    m_CurrentAmounts.clear();
  }
}

bool BetTable::PlaceJetton(bool bMine, BYTE cbArea, SCORE lAmount) {
  if (!InArea(cbArea)) return false;
  SCORE total = 0, mine = 0, myTotal = 0;
  if (!Add(m_lAllJettonScore[cbArea], lAmount, total)) return false;
  if (bMine && (!Add(m_lUserJettonScore[cbArea], lAmount, mine) || !Add(m_lUserAllScore, lAmount, myTotal)))
    return false;
  m_lAllJettonScore[cbArea] = total;
  if (bMine) {
    m_lUserJettonScore[cbArea] = mine;
    m_lUserAllScore = myTotal;
    m_CurrentAreas.push_back(cbArea);
    m_CurrentAmounts.push_back(lAmount);
  }
  return true;
}

bool BetTable::CancelBets(bool bMine, const std::array<SCORE, kAreas>& amounts) {
  std::array<SCORE, kAreas> totals{};
  for (int i = 0; i < kAreas; ++i)
    if (!Sub(m_lAllJettonScore[i], amounts[i], totals[i])) return false;
  m_lAllJettonScore = totals;
  if (bMine) {
    m_lUserAllScore = 0;
    m_lUserJettonScore.fill(0);
    m_CurrentAreas.clear();
    m_CurrentAmounts.clear();
  }
  return true;
}

void BetTable::SetTotals(const std::array<SCORE, kAreas>& all, const std::array<SCORE, kAreas>& mine) {
  m_lAllJettonScore = all;
  m_lUserJettonScore = mine;
}

// SetTotals fills the bets per area but not the own total, so either one counts as a bet.
bool BetTable::HasMyBets() const {
  return m_lUserAllScore != 0 ||
         std::any_of(m_lUserJettonScore.begin(), m_lUserJettonScore.end(), [](SCORE s) { return s != 0; });
}

void BetTable::DropRepeatBets() {
  m_RepeatAreas.clear();
  m_RepeatAmounts.clear();
}

bool BetTable::HasOtherBanker() const { return m_wBankerUser != kNoChair && m_wBankerUser != m_wMeChair; }

bool BetTable::CanBet() const { return HasOtherBanker() && m_cbGameStatus == kStatusBetting; }

// A sum equal to the limit passes: 30,000 and 10,000 need a limit of at least 80,000.
bool BetTable::TwiceSumWithin(SCORE a, SCORE b, SCORE limit) {
  SCORE sum = 0, twice = 0;
  if (!Add(a, b, sum) || __builtin_mul_overflow(sum, SCORE{2}, &twice)) return false;
  return twice <= limit;
}

// On overflow the result is pinned to the end of the range that the sign of the last addend points
// to.
SCORE BetTable::TableTotal() const {
  SCORE sum = 0;
  for (SCORE s : m_lAllJettonScore)
    if (!Add(sum, s, sum)) return s < 0 ? INT64_MIN : INT64_MAX;
  return sum;
}

// With 400,000 on the table, a chip of 50,000 needs a banker score of 900,000; with 100,000 of my
// own down, it needs 300,000 of mine.
bool BetTable::IsJeeton(SCORE lChip) const {
  if (!CanBet()) return false;
  const SCORE table = TableTotal();
  if (table == INT64_MAX) return false;  // the totals themselves overflow
  return TwiceSumWithin(table, lChip, m_lBankerScore) && TwiceSumWithin(m_lUserAllScore, lChip, m_lMeScore);
}

bool BetTable::ChipEnabled(int nIndex, int nRoomMin, int nRoomMax) const {
  if (nIndex < 0 || nIndex >= kChipButtons) return false;
  const SCORE chip = kChipValues[nIndex];
  if (!IsJeeton(chip)) return false;
  if (chip < nRoomMin) return false;
  if (nRoomMax > 0 && chip > nRoomMax) return false;
  return true;
}

bool BetTable::NothingAffordable() const {
  if (!CanBet()) return false;
  for (int i = 0; i < kChipButtons; ++i)
    if (IsJeeton(kChipValues[i])) return false;
  return true;
}

// The limit itself is out of reach: 90,000 plus 10,000 is refused at a limit of 100,000. An
// overflowing sum is refused too.
bool BetTable::BelowAreaLimit(int area, SCORE lChip) const {
  if (!InArea(area)) return false;
  SCORE sum = 0;
  return Add(m_lAllJettonScore[area], lChip, sum) && sum < m_lAreaLimitScore;
}

// The area limit comes first, so a chip that breaks several rules reports kAreaFull, as does an
// area out of range. Whether betting is open and the chip affordable is not tested here; IsJeeton
// answers that.
AreaBet BetTable::CheckAreaBet(int area, SCORE lChip, int nRoomMin, int nRoomMax) const {
  if (!BelowAreaLimit(area, lChip)) return AreaBet::kAreaFull;
  if (lChip < nRoomMin) return AreaBet::kBelowMin;
  if (nRoomMax != -1 && lChip > nRoomMax) return AreaBet::kAboveMax;
  return AreaBet::kSend;
}

// Bets of 1,000 on area 0, 100 on area 2 and 1,000 on area 0 merge into 2,000 and 100. On an empty
// table the sum of 2,100 needs 4,200 from both the banker's score and mine.
std::optional<std::vector<BetTable::Bet>> BetTable::RepeatPlan() const {
  if (m_RepeatAreas.empty() || !CanBet()) return std::nullopt;
  std::array<SCORE, kAreas> perArea{};
  SCORE sum = 0;
  const size_t pairs = std::min(m_RepeatAreas.size(), m_RepeatAmounts.size());
  for (size_t i = 0; i < pairs; ++i) {
    const BYTE area = m_RepeatAreas[i];
    if (!InArea(area)) continue;
    if (!Add(perArea[area], m_RepeatAmounts[i], perArea[area]) || !Add(sum, m_RepeatAmounts[i], sum))
      return std::nullopt;
  }
  const SCORE table = TableTotal();
  if (table == INT64_MAX || !TwiceSumWithin(table, sum, m_lBankerScore) ||
      !TwiceSumWithin(m_lUserAllScore, sum, m_lMeScore))
    return std::nullopt;
  std::vector<Bet> plan;
  // Affordability was judged on the whole sum; here single areas drop out at their limit. The plan
  // can therefore be empty, which differs from nullopt.
  for (int area = 0; area < kAreas; ++area)
    if (perArea[area] > 0 && BelowAreaLimit(area, perArea[area])) plan.push_back({static_cast<BYTE>(area), perArea[area]});
  return plan;
}

void BetTable::QueueBanker(DWORD dwUserID) { m_BankerQueue.push_back(dwUserID); }

void BetTable::UnqueueBanker(DWORD dwUserID) {
  // Removes every entry of this id, since QueueBanker does not check for duplicates; an absent id
  // changes nothing.
  m_BankerQueue.erase(std::remove(m_BankerQueue.begin(), m_BankerQueue.end(), dwUserID), m_BankerQueue.end());
}

}  // namespace niuniu
