#pragma once
// The card rules the BlackJack table shows: the table that turns a wire card index into a
// card face, a card's value, a hand's total, the bust and blackjack tests and a comparison
// of two hands. The server decides every outcome; these are for display and hints.
//
// A wire card index is 1..52: rank index % 13 (1 ace, 2..10, 11 jack, 12 queen, 0 king),
// suit (index - 1) / 13. 0 is no card. Any other index has no face: it shows as a card
// back and counts 0.
//
//   BlackJackLogic* logic = BlackJackLogic::getInstance();
//   UICard::create(logic->GetCardFace(index));
//   if (logic->IsBlackJack(cards, 2)) ...
#include <cstddef>
#include <cstdint>

#include "net/KernelTypes.h"

class BlackJackLogic {
 public:
  static constexpr BYTE kCardCount = 52;
  static constexpr BYTE kNoCard = 0;
  static constexpr BYTE kCardBack = 255;  // the face-down card of the shared card byte form
  // The 52 faces in the shared card byte form (colour << 4 | value), in wire index order.
  static const BYTE m_bCardArray[kCardCount];

  // UI thread. The process-wide instance, made on first use; destoryInstance deletes it.
  static BlackJackLogic* getInstance();
  static void destoryInstance();

  // The face of a wire index: its table entry for 1..52, kNoCard for 0, else the back.
  BYTE GetCardFace(BYTE card) const;
  // Ace 11, 2..10 their number, jack, queen and king 10; 0 for an index without a face.
  BYTE GetCardValue(BYTE card) const;
  // The best total not over 21: every ace 1, then aces as 11 one by one while the total
  // stays within 21. A bust hand gives its total with every ace 1 (255 at most).
  BYTE GetCardSum(const BYTE* cards, BYTE count) const;
  // Over 21 even with every ace 1.
  bool IsBurst(const BYTE* cards, BYTE count) const;
  // Two cards totalling 21: an ace and a ten-valued card.
  bool IsBlackJack(const BYTE* cards, BYTE count) const;
  // Two cards of one rank (a ten and a king are not a pair); false for a card without a face.
  bool CanCutCard(BYTE a, BYTE b) const;
  // Whether a is worth more than b.
  bool CompareOnlyOne(BYTE a, BYTE b) const;
  // 0 both blackjacks or neither wins, 1 the first wins, 2 the second: a blackjack beats
  // any other hand; else the higher total wins, and a hand over 21 never wins.
  BYTE DeduceWiner(const BYTE* first, BYTE firstCount, const BYTE* second, BYTE secondCount) const;
  // Deals count different faces of a fresh copy of the card table into out; false, and
  // nothing dealt, for more than 52.
  bool RandCard(BYTE* out, BYTE count);
  // Highest value first; cards of one value keep their order.
  void SortCard(BYTE* cards, BYTE count) const;

 private:
  BlackJackLogic() = default;
  ~BlackJackLogic() = default;
  static BlackJackLogic* s_instance;
  uint32_t m_dwRandCalls = 0;
};
