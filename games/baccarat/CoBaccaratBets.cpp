/*
 * Keeps the running sums of a hand: a bet raises its area's total and joins the list, a withdrawal
 * takes the amounts off again, and GameFree hands the list over for IsAgainJeeton to measure. Both
 * kinds of change go through Add and Sub, which clamp instead of wrapping. The betting checks only
 * answer and change nothing, and PlaceBet does not call them, so asking first is up to the caller.
 */
#include "games/baccarat/CoBaccaratBets.h"

#include <limits>

namespace {

constexpr SCORE kMost = std::numeric_limits<SCORE>::max();
constexpr SCORE kLeast = std::numeric_limits<SCORE>::min();

}  // namespace

int CoBaccaratBets::ChipOf(SCORE amount) {
  for (int i = 0; i < CHIP_COUNT; ++i)
    if (kChipValues[i] == amount) return i;
  return -1;
}

SCORE CoBaccaratBets::Add(SCORE a, SCORE b) {
  SCORE sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both operands have the same sign, so b alone tells which bound was
  // passed: kMost + 1 gives kMost.
  return b > 0 ? kMost : kLeast;
}

SCORE CoBaccaratBets::Sub(SCORE a, SCORE b) {
  SCORE difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  // Here the sign is reversed, as taking away a negative number moves upward: 0 - kLeast gives
  // kMost.
  return b < 0 ? kMost : kLeast;
}

void CoBaccaratBets::PlaceBet(bool bMine, BYTE cbArea, SCORE lAmount) {
  if (cbArea >= NS_CoBaccarat::AREA_COUNT) return;
  if (bMine) {
    m_lUserMaxScore = Sub(m_lUserMaxScore, lAmount);
    m_lMeBet[cbArea] = Add(m_lMeBet[cbArea], lAmount);
  }
  m_lAllBet[cbArea] = Add(m_lAllBet[cbArea], lAmount);
  m_ThisHand.push_back({cbArea, lAmount, bMine});
}

std::vector<size_t> CoBaccaratBets::CancelMine(const Areas& withdrawn) {
  // What comes back is the withdrawn amounts given, not m_lMeBet.
  for (BYTE area = 0; area < NS_CoBaccarat::AREA_COUNT; ++area) {
    m_lUserMaxScore = Add(m_lUserMaxScore, withdrawn[area]);
    m_lAllBet[area] = Sub(m_lAllBet[area], withdrawn[area]);
    m_lMeBet[area] = 0;
    m_lMeAreaResult[area] = 0;
  }
  std::vector<size_t> gone;
  std::vector<Entry> kept;
  // The indices are positions in the list before removal: mine, other, mine returns 0 and 2.
  for (size_t i = 0; i < m_ThisHand.size(); ++i) {
    if (m_ThisHand[i].bMine)
      gone.push_back(i);
    else
      kept.push_back(m_ThisHand[i]);
  }
  m_ThisHand.swap(kept);
  return gone;
}

void CoBaccaratBets::CancelOther(const Areas& withdrawn) {
  for (BYTE area = 0; area < NS_CoBaccarat::AREA_COUNT; ++area)
    m_lAllBet[area] = Sub(m_lAllBet[area], withdrawn[area]);
}

void CoBaccaratBets::GameFree() {
  ZeroAreas();
  // A hand without bets leaves the earlier list in place, so it can still be repeated.
  if (!m_ThisHand.empty()) m_ThisHand.swap(m_LastHand);
}

void CoBaccaratBets::ZeroAreas() {
  m_lAllBet.fill(0);
  m_lMeBet.fill(0);
  m_lMeAreaResult.fill(0);
}

bool CoBaccaratBets::MayBet(bool bBetting, WORD wMeChair) const {
  // Without the second test, a missing chair would match a missing banker and count as being the
  // banker.
  if (m_Banker.wBankerUser == wMeChair && wMeChair != INVALID_CHAIR) return false;
  if (m_Banker.wBankerUser == INVALID_CHAIR && m_Banker.bEnableSysBanker == 0) return false;
  return bBetting;
}

bool CoBaccaratBets::IsJeeton(int nChipIndex, bool bBetting, WORD wMeChair) const {
  if (nChipIndex < 0 || nChipIndex >= CHIP_COUNT || !MayBet(bBetting, wMeChair)) return false;
  const SCORE chip = kChipValues[nChipIndex];
  return chip <= m_lUserMaxScore && chip <= m_Banker.lBankerScore;
}

bool CoBaccaratBets::IsAgainJeeton(bool bBetting, WORD wMeChair) const {
  if (!MayBet(bBetting, wMeChair) || m_LastHand.empty()) return false;
  Areas repeat{};
  for (const Entry& entry : m_LastHand) repeat[entry.cbArea] = Add(repeat[entry.cbArea], entry.lAmount);
  SCORE total = 0;
  for (BYTE area = 0; area < NS_CoBaccarat::AREA_COUNT; ++area) {
    // With 10000 to repeat on an area and 1000 already there, 11000 is held against the limit.
    const SCORE after = Add(repeat[area], m_lMeBet[area]);
    if (after > m_lAreaLimitScore) return false;
    total = Add(total, after);
  }
  return total <= m_lUserMaxScore && total <= m_Banker.lBankerScore;
}

void CoBaccaratBets::SetAllBet(BYTE cbArea, SCORE lScore) {
  if (cbArea < NS_CoBaccarat::AREA_COUNT) m_lAllBet[cbArea] = lScore;
}

void CoBaccaratBets::SetPlayBet(BYTE cbArea, SCORE lScore) {
  if (cbArea < NS_CoBaccarat::AREA_COUNT) m_lMeBet[cbArea] = lScore;
}

bool CoBaccaratBets::HasBetOn(BYTE cbArea) const {
  for (const Entry& entry : m_ThisHand)
    if (entry.cbArea == cbArea) return true;
  return false;
}
