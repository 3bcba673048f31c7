#pragma once
// The Niuniu card rules the client works out itself: a hand's niu type (jokers
// included), which of two hands wins, the display order of a hand and its payout
// multiple. The server settles; the views use these to show types, light winning areas
// and build the win history.
//
// A card is one byte: colour 0..3 in the high nibble, value 1..13 in the low nibble; 0x4E
// the small joker, 0x4F the big one. Every operation takes any bytes (cards come from the
// wire) and stays inside the count it is given.
#include <cstddef>

#include "net/KernelTypes.h"

// Niu types; numeric order is strength order.
enum NiuniuCardType : BYTE {
  NIU_NONE = 0,           // 1..9: niu 1 to niu 9
  NIU_JOKER_WILD = 10,    // niu-niu with a joker as a wild card
  NIU_NIU = 11,           // natural niu-niu
  NIU_JOKERS_SMALL = 12,  // niu-niu with the jokers as ten, the small one first
  NIU_JOKERS_BIG = 13,    // the same, the big one first
  NIU_FIVE_FACES = 14,
  NIU_BOMB = 15,
};

class CNiuniuLogic {
 public:
  static constexpr BYTE kSmallJoker = 0x4E;
  static constexpr BYTE kBigJoker = 0x4F;
  static constexpr BYTE kHandCards = 5;
  static constexpr BYTE kHands = 5;  // the banker's, then areas 0-3
  static constexpr BYTE kFullCount = 54;
  static const BYTE m_cbCardListData[kFullCount];

  CNiuniuLogic() = default;
  virtual ~CNiuniuLogic() = default;

  static BYTE GetCardValue(BYTE card) { return card & 0x0F; }
  static BYTE GetCardColor(BYTE card) { return card >> 4; }
  static bool IsJoker(BYTE card) { return card == kSmallJoker || card == kBigJoker; }
  // Faces and jokers count ten.
  static BYTE GetCardLogicValue(BYTE card);
  static BYTE GetCardPip(BYTE card);

  // 0..15 for a hand of five; 0 for anything else.
  BYTE GetCardType(const BYTE cards[], BYTE count) const;
  // Whether first beats next (two hands of five).
  bool CompareCard(const BYTE first[], const BYTE next[], BYTE count) const;
  // The three cards making ten first, the niu pair last; false (hand unchanged) when a
  // joker-free hand has no niu.
  bool GetOxCard(BYTE cards[], BYTE count) const;
  // The payout multiple; 0 unless count is 5.
  BYTE GetTimes(const BYTE cards[], BYTE count) const;
  bool GetBoom(const BYTE cards[], BYTE count) const;
  bool GetFiveMale(const BYTE cards[], BYTE count) const;
  BYTE GetJokerCard(const BYTE cards[], BYTE count) const;
  bool IsIntValue(const BYTE cards[], BYTE count) const;
  // Descending by value (jokers above the king), equal values by the whole byte.
  void SortCardList(BYTE cards[], BYTE count) const;
  BYTE GetCardListPip(const BYTE cards[], BYTE count) const;
  // false when the card is in the list.
  bool CheckCanUse(BYTE card, const BYTE list[], BYTE count) const;
  // count cards drawn from the 54; false (nothing drawn) above 54.
  bool RandCardList(BYTE out[], BYTE count) const;
  BYTE GetMaxCardPos() const { return 1; }
  // Moves the jokers to the last places; 0 without a joker, else count - jokers.
  BYTE SortByWang(BYTE cards[], BYTE count) const;
  // The values the jokers of a five-card hand stand for (out holds 2 bytes); jokerCount
  // must be 1 or 2, else the out bytes it names (at most 2) become 0xFF and 0 is returned.
  int JokerCardReplaceValue(const BYTE cards[], BYTE count, BYTE out[2], int jokerCount) const;

  // Whether 25 bytes are five hands of distinct cards of the 54.
  bool IsValidDeal(const BYTE cards[], size_t count) const;
  // Whether an area's hand wins against the banker's; a tie (only a repeated card makes
  // one) goes to the banker.
  bool AreaBeatsBanker(const BYTE area[kHandCards], const BYTE banker[kHandCards]) const;
};

// The type a view shows ("ox_niu_%d.png" and its voice): bomb as 12, five faces as 11,
// every niu-niu as 10.
BYTE NiuniuDisplayType(BYTE type);
