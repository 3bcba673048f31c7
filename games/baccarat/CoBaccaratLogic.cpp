/*
 * Counts points from the low four bits of a card byte and draws cards by a partial shuffle. The
 * shuffle works on a local copy, so the shared card list stays unchanged and every call starts
 * from a full shoe.
 */
#include "games/baccarat/CoBaccaratLogic.h"

#include <algorithm>
#include <array>
#include <iterator>

const BYTE CoBaccaratLogic::m_cbCardListData[FULL_COUNT] = {
#define ZG_DECK                                                                                                      \
  0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16,    \
      0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, \
      0x2D, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D
    ZG_DECK, ZG_DECK, ZG_DECK, ZG_DECK, ZG_DECK, ZG_DECK, ZG_DECK, ZG_DECK,
#undef ZG_DECK
};

BYTE CoBaccaratLogic::GetCardPip(BYTE cbCardData) {
  const BYTE value = cbCardData & 0x0F;
  return value > 9 ? 0 : value;
}

BYTE CoBaccaratLogic::GetCardListPip(const BYTE cbCardData[], BYTE cbCardCount) {
  BYTE points = 0;
  // Reducing at each step keeps the sum within a byte and gives the same last digit: 7 and 8 make
  // 15, so 5.
  for (BYTE i = 0; i < cbCardCount; ++i) points = static_cast<BYTE>((points + GetCardPip(cbCardData[i])) % 10);
  return points;
}

bool CoBaccaratLogic::RandCardList(BYTE cbCardBuffer[], size_t count, std::mt19937& random) {
  if (count > FULL_COUNT) return false;
  std::array<BYTE, FULL_COUNT> work;
  std::copy(std::begin(m_cbCardListData), std::end(m_cbCardListData), work.begin());
  for (size_t i = 0; i < count; ++i) {
    // The index spans every card still in the work array, past 255 too.
    const size_t last = FULL_COUNT - 1 - i;
    const size_t index = std::uniform_int_distribution<size_t>(0, last)(random);
    cbCardBuffer[i] = work[index];
    // The last remaining card fills the gap, so no slot is drawn twice: after index 10 of 0..415,
    // the next draw spans 0..414.
    work[index] = work[last];
  }
  return true;
}

bool CoBaccaratLogic::RandCardList(BYTE cbCardBuffer[], size_t count) {
  // Each thread seeds its own generator once, so calls need no lock.
  thread_local std::mt19937 random{std::random_device{}()};
  return RandCardList(cbCardBuffer, count, random);
}
