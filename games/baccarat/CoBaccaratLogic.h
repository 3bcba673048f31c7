#pragma once
// The baccarat card rules the client computes itself: a card's points, a hand's points and
// the eight-deck shoe. The server deals and settles; these only show and announce.
//
// A card byte is colour << 4 | value (value 1 ace .. 13 king), as the table cards draw it.
#include <cstddef>
#include <random>

#include "net/KernelTypes.h"

class CoBaccaratLogic {
 public:
  static constexpr size_t FULL_COUNT = 416;  // eight decks of 52
  // The 52 cards 0x01..0x0D, 0x11..0x1D, 0x21..0x2D, 0x31..0x3D, eight times over.
  static const BYTE m_cbCardListData[FULL_COUNT];

  CoBaccaratLogic() = default;
  virtual ~CoBaccaratLogic() = default;

  // Ace 1 .. nine 9; ten and the faces 0.
  static BYTE GetCardPip(BYTE cbCardData);
  // The points of the first cbCardCount cards, 0..9.
  static BYTE GetCardListPip(const BYTE cbCardData[], BYTE cbCardCount);
  // Draws count cards without replacement from a shuffled copy of the eight decks into
  // out; false, and nothing written, for more than 416.
  static bool RandCardList(BYTE cbCardBuffer[], size_t count, std::mt19937& random);
  static bool RandCardList(BYTE cbCardBuffer[], size_t count);
};
