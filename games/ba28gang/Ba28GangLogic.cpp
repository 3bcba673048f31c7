#include "games/ba28gang/Ba28GangLogic.h"

#include <algorithm>
#include <random>

const BYTE Ba28GangLogic::m_cbCardListData[Ba28GangLogic::kDeckSize] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2,
    3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10,
};

namespace {

constexpr BYTE kHandTiles = 2;
constexpr BYTE kWhiteDragonPoints = 5;

}  // namespace

void Ba28GangLogic::RandCardList(BYTE* out, BYTE count) const {
  if (out == nullptr) return;
  static thread_local std::mt19937 random{std::random_device{}()};
  BYTE deck[kDeckSize];
  std::copy(std::begin(m_cbCardListData), std::end(m_cbCardListData), deck);
  const int draw = std::min<int>(count, kDeckSize);
  // A partial shuffle: each step takes one of the tiles still left.
  for (int i = 0; i < draw; ++i) {
    std::uniform_int_distribution<int> pick(i, kDeckSize - 1);
    std::swap(deck[i], deck[pick(random)]);
    out[i] = deck[i];
  }
}

BYTE Ba28GangLogic::GetCardPip(BYTE tile) {
  const BYTE low = tile & 0x0F;
  return low <= 9 ? low : 0;
}

BYTE Ba28GangLogic::GetCardListPip(const BYTE tiles[], BYTE count) {
  // A hand is one row of two tiles: a larger count never reads past it.
  const BYTE tilesRead = std::min(count, kHandTiles);
  BYTE total = 0;
  for (BYTE i = 0; i < tilesRead; ++i) {
    if (tiles[i] == 0) continue;  // no tile adds nothing
    const BYTE pip = GetCardPip(tiles[i]);
    total = static_cast<BYTE>(total + (pip != 0 ? pip * 10 : kWhiteDragonPoints));
  }
  return total % 100;
}

bool Ba28GangLogic::DeduceDouble(const BYTE tiles[], BYTE) {
  return tiles[1] != 0 && GetCardPip(tiles[0]) == GetCardPip(tiles[1]);
}

bool Ba28GangLogic::DeduceTwoEight(const BYTE[], BYTE) { return false; }

bool Ba28GangLogic::DeduceBrightBoard(const BYTE tiles[], BYTE) {
  return GetCardPip(tiles[0]) == 0 && GetCardPip(tiles[1]) == 0;
}

BYTE Ba28GangLogic::GetBigCardPip(const BYTE tiles[], BYTE) {
  return std::max(GetCardPip(tiles[0]), GetCardPip(tiles[1]));
}

bool Ba28GangLogic::GetDeduceWinner(const BYTE first[], const BYTE second[], BYTE firstCount, BYTE secondCount) {
  const bool firstPair = DeduceDouble(first, firstCount);
  const bool secondPair = DeduceDouble(second, secondCount);
  if (firstPair) return !secondPair || GetBigCardPip(first, firstCount) >= GetBigCardPip(second, secondCount);
  if (secondPair) return false;

  const BYTE firstPoints = GetCardListPip(first, firstCount);
  const BYTE secondPoints = GetCardListPip(second, secondCount);
  if (firstPoints != secondPoints) return firstPoints > secondPoints;
  if (firstPoints == 0) return true;
  if (DeduceBrightBoard(first, firstCount)) return true;
  if (DeduceBrightBoard(second, secondCount)) return false;
  return GetBigCardPip(first, firstCount) >= GetBigCardPip(second, secondCount);
}

namespace ba28gang {

namespace {

constexpr int kWhiteDragon = 10;
constexpr int kWhiteDragonShown = 55;
constexpr int kDotsShownFrom = 32;
// The spoken points: effect values of EFFECT_Ba28Gang (ui/Sound.h).
constexpr int kSoundZero = 10;
constexpr int kSoundOne = 11;
constexpr int kSoundOneAndHalf = 12;
constexpr int kSoundPair = 29;

}  // namespace

int TileDisplayCode(BYTE tile) {
  if (tile == kWhiteDragon) return kWhiteDragonShown;
  if (tile <= 9) return tile + kDotsShownFrom;
  return -1;
}

int ShownPoints(const BYTE tiles[], BYTE count) {
  return Ba28GangLogic::DeduceDouble(tiles, count) ? kPairPoints : Ba28GangLogic::GetCardListPip(tiles, count);
}

std::string PointImage(int shownPoints) { return "Te_" + std::to_string(shownPoints) + ".png"; }

int PointSound(int shownPoints) {
  if (shownPoints == 0) return kSoundZero;
  if (shownPoints == 10) return kSoundOne;
  if (shownPoints == kPairPoints) return kSoundPair;
  if (shownPoints >= 15 && shownPoints <= 95 && shownPoints % 5 == 0) return kSoundOneAndHalf + (shownPoints - 15) / 5;
  return -1;
}

}  // namespace ba28gang
