#pragma once
// The stand-in baccarat dealer: an eight-deck shoe and one hand dealt by the third-card
// rule, so tests see every count pair (2-2, 2-3, 3-2, 3-3) a real table deals:
// - an 8 or 9 on either side's first two cards stops both hands;
// - the player draws on 0-5 and stands on 6-7;
// - a player who stood: the banker draws on 0-5;
// - a player who drew: the banker draws on 0-2, on 3 unless the player's third card is
//   an 8, on 4 against a third of 2-7, on 5 against 4-7, on 6 against 6-7, never on 7.
// Points are worked out here on their own, apart from the client's rules.
#include <cstdint>
#include <random>
#include <vector>

#include "tools/platform-sim/BaccaratRecords.h"

namespace zg::sim {

class BaccaratShoe {
 public:
  // Eight decks shuffled by seed; a shoe that runs out is filled and shuffled again.
  explicit BaccaratShoe(uint32_t seed);
  // These cards first, in order, then a shuffled shoe.
  static BaccaratShoe Stacked(std::vector<uint8_t> cards, uint32_t seed = 1);

  uint8_t draw();
  size_t left() const { return cards_.size() - next_; }

 private:
  void refill();
  std::mt19937 random_;
  std::vector<uint8_t> cards_;
  size_t next_ = 0;
};

// 0..9: tens and faces count 0.
uint8_t BaccaratPoints(const uint8_t* cards, uint8_t count);

struct BaccaratDeal {
  BaccaratHands hands;
  uint8_t playerPoints = 0;
  uint8_t bankerPoints = 0;
};

// Deals player, banker, player, banker, then the third cards by the rule.
BaccaratDeal DealBaccarat(BaccaratShoe& shoe);

// The history entry a table keeps of the deal (106's record).
BaccaratHistoryEntry HistoryEntryOf(const BaccaratDeal& deal);
// The history of hands dealt from a shoe of that seed: that many, or with 0 every hand
// until fewer than six cards are left.
std::vector<BaccaratHistoryEntry> DealHistory(uint32_t seed, size_t hands = 0);

// A game end of the deal (the other fields as given).
Bytes BuildBaccaratGameEnd(const BaccaratDeal& deal, BaccaratEnd end = {});

}  // namespace zg::sim
