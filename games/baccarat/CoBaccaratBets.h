#pragma once
// The bets of one baccarat hand as the table view keeps them: the table's total and my
// own bet per area, my allowance, and the list of every bet heard this hand (the repeat
// button replays the previous hand's). Plain data the view calls and tests drive alone.
//
// Amounts come from the server as signed 64-bit numbers: every sum here is checked and
// held at the type's bounds, so no record can make it overflow.
//
//   CoBaccaratBets bets;
//   bets.SetAllowance(start.lUserMaxScore);
//   bets.PlaceBet(/*mine=*/true, NS_CoBaccarat::AREA_BANKER, 1000);
//   if (bets.IsJeeton(2, betting)) ...
#include <array>
#include <cstddef>
#include <vector>

#include "games/baccarat/CoBaccaratRecords.h"
#include "kernel/RoomMessages.h"
#include "net/KernelTypes.h"

class CoBaccaratBets {
 public:
  static constexpr int CHIP_COUNT = 6;
  static constexpr SCORE kChipValues[CHIP_COUNT] = {100, 1000, 10000, 50000, 100000, 1000000};
  // The chip whose value the amount is exactly, or -1.
  static int ChipOf(SCORE amount);

  using Areas = std::array<SCORE, NS_CoBaccarat::AREA_COUNT>;

  // One bet heard this hand, in arrival order.
  struct Entry {
    BYTE cbArea = 0;
    SCORE lAmount = 0;
    bool bMine = false;
  };

  // Who may bet: not the banker, and with no player banker only while the system banks.
  struct Banker {
    WORD wBankerUser = INVALID_CHAIR;
    SCORE lBankerScore = 0;
    BYTE bEnableSysBanker = 0;
  };

  // a + b held at the bounds of a signed 64-bit number.
  static SCORE Add(SCORE a, SCORE b);
  static SCORE Sub(SCORE a, SCORE b);

  // ---- the hand ----
  // A bet message: every bet adds to the area's total and to this hand's list; mine
  // also adds to my bet there and comes off my allowance. An area of 8 or more is ignored
  // (the decoder never passes one).
  void PlaceBet(bool bMine, BYTE cbArea, SCORE lAmount);
  // My withdrawal: the amounts come off the totals and back onto my allowance, my bets
  // are zero and my entries leave the list; the other players' bets stay. Returns the
  // indices the list lost, oldest first.
  std::vector<size_t> CancelMine(const Areas& withdrawn);
  // Another chair's withdrawal: its amounts come off the totals; my bets stay.
  void CancelOther(const Areas& withdrawn);
  // Game free: totals, my bets and my results go; this hand's list becomes the previous
  // hand's when this hand had any bet.
  void GameFree();
  // Empties this hand's list (the view's chips go with it).
  void ClearHand() { m_ThisHand.clear(); }
  // Touching an area with a chip: the repeat no longer applies.
  void ForgetLastHand() { m_LastHand.clear(); }
  // Zeroes totals, my bets and my results.
  void ZeroAreas();

  // ---- who may bet ----
  // Whether a chip may go on the table: not while I am the banker, nor while nobody
  // banks and the system does not, nor outside betting; then the chip's value must be
  // within my allowance and the banker's score. No own amount is added to it.
  bool IsJeeton(int nChipIndex, bool bBetting, WORD wMeChair) const;
  // Whether the previous hand's bets could all be placed again: the same conditions,
  // each area's sum plus my bet there within the area limit, and the total within my
  // allowance and the banker's score.
  bool IsAgainJeeton(bool bBetting, WORD wMeChair) const;

  // ---- state ----
  void SetAllowance(SCORE lScore) { m_lUserMaxScore = lScore; }
  SCORE Allowance() const { return m_lUserMaxScore; }
  void SetAreaLimit(SCORE lScore) { m_lAreaLimitScore = lScore; }
  SCORE AreaLimit() const { return m_lAreaLimitScore; }
  void SetBanker(const Banker& banker) { m_Banker = banker; }
  const Banker& GetBanker() const { return m_Banker; }
  void SetAllBet(BYTE cbArea, SCORE lScore);
  void SetPlayBet(BYTE cbArea, SCORE lScore);
  void SetMeAreaResult(const Areas& results) { m_lMeAreaResult = results; }
  const Areas& AllBet() const { return m_lAllBet; }
  const Areas& MeBet() const { return m_lMeBet; }
  const Areas& MeAreaResult() const { return m_lMeAreaResult; }
  const std::vector<Entry>& ThisHand() const { return m_ThisHand; }
  const std::vector<Entry>& LastHand() const { return m_LastHand; }
  // Whether an area appears in this hand's list.
  bool HasBetOn(BYTE cbArea) const;

 private:
  bool MayBet(bool bBetting, WORD wMeChair) const;

  SCORE m_lUserMaxScore = 0;
  SCORE m_lAreaLimitScore = 0;
  Banker m_Banker;
  Areas m_lAllBet{};
  Areas m_lMeBet{};
  Areas m_lMeAreaResult{};
  std::vector<Entry> m_ThisHand;
  std::vector<Entry> m_LastHand;
};
