#pragma once
// The tile rules of the two-eight bar game as the client needs them: the 40-tile deck, the
// pip of a tile, a hand's points in tenths, pairs, and the banker-against-area verdict.
// The server deals and settles; the client labels each hand and works out, for display and
// the record board, which areas beat the banker.
//
// A tile byte: 1..9 the dot tiles, 10 the white dragon, 0 no tile. Points are tenths:
// 0..95 in steps of 5 (a white dragon is half a point); a pair is shown as 100.
//
//   Ba28GangLogic logic;
//   const BYTE banker[2] = {3, 4}, area[2] = {2, 5};
//   logic.GetDeduceWinner(banker, area, 2, 2);  // false: equal points, the area's 5 is larger
#include <string>

#include "net/KernelTypes.h"

class Ba28GangLogic {
 public:
  static constexpr int kDeckSize = 40;
  // 1..9 four times in that order, then the white dragon four times.
  static const BYTE m_cbCardListData[kDeckSize];

  virtual ~Ba28GangLogic() = default;

  // out[0..count-1] drawn without replacement from the deck; count is held to 40.
  void RandCardList(BYTE* out, BYTE count) const;

  // The low four bits when they are 9 or less, else 0 (the white dragon, no tile).
  static BYTE GetCardPip(BYTE tile);
  // Points in tenths of count tiles: pip x 10 each, 5 for a tile of pip 0 (the white
  // dragon), nothing for no tile (0); modulo 100.
  static BYTE GetCardListPip(const BYTE tiles[], BYTE count);
  // The second tile is there and both tiles have the same pip (two white dragons too).
  static bool DeduceDouble(const BYTE tiles[], BYTE count);
  // The 2-8 combination has no rank of its own here.
  static bool DeduceTwoEight(const BYTE tiles[], BYTE count);
  // Both tiles have pip 0.
  static bool DeduceBrightBoard(const BYTE tiles[], BYTE count);
  // The larger pip of the two tiles.
  static BYTE GetBigCardPip(const BYTE tiles[], BYTE count);
  // True when the first hand (the banker) beats the second (an area); every full tie goes
  // to the first hand.
  static bool GetDeduceWinner(const BYTE first[], const BYTE second[], BYTE firstCount, BYTE secondCount);
};

namespace ba28gang {

constexpr int kPairPoints = 100;

// What the shared tile widget (dots suit) shows for a tile byte: 0..9 -> code + 32, the
// white dragon -> 55; -1 for a byte that is no tile code.
int TileDisplayCode(BYTE tile);
// The points a hand is shown with: 100 for a pair, else its points in tenths.
int ShownPoints(const BYTE tiles[], BYTE count);
// "Te_%d.png" of the shown points.
std::string PointImage(int shownPoints);
// The spoken point (an EFFECT_Ba28Gang value): 0 -> 10, 10 -> 11, 15, 20 ... 95 -> 12 ... 28,
// a pair (100) -> 29; -1 (nothing plays) for any other value.
int PointSound(int shownPoints);

}  // namespace ba28gang
