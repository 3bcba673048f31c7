/*
 * Builds the fixed deals from the prepared hands and settles bets against a deal's win mask. The
 * mask is written by hand beside each deal, not worked out from the cards, so a change of hands
 * needs its mask changed too.
 */
#include "tools/platform-sim/NiuniuRounds.h"

namespace zg::sim::niuniu {

namespace {

using namespace hands;

DemoDeal Deal(const char* what, const Cards& cards, uint8_t winMask) {
  DemoDeal deal;
  deal.what = what;
  deal.cards = cards;
  deal.winMask = winMask;
  return deal;
}

// The second hand given to DealOf is area 0, so in the first deal kNiu7 and kNiuNiu lie on areas 1
// and 3: bits 1 and 3, 0x0A.
const DemoDeal kDeals[] = {
    Deal("areas 1 and 3 win", DealOf(kNiu5, kNone, kNiu7, kNiu2, kNiuNiu, 3, 4), 0x0A),
    Deal("the banker takes all", DealOf(kBomb, kNone, kNiu2, kNiu5, kNiuNiu, 0, 0), 0x00),
    Deal("the banker pays all", DealOf(kNone, kNiu2, kNiu5, kNiu7, kFiveFaces, 1, 2), 0x0F),
    Deal("area 2 wins", DealOf(kNiuNiu, kNone, kNiu2, kBomb, kNiu7, 6, 2), 0x04),
};

}  // namespace

Cards DealOf(const Hand& banker, const Hand& a0, const Hand& a1, const Hand& a2, const Hand& a3, uint8_t b25,
             uint8_t b26) {
  Cards cards{};
  const Hand* hands[] = {&banker, &a0, &a1, &a2, &a3};
  for (size_t h = 0; h < 5; ++h)
    for (size_t j = 0; j < 5; ++j) cards[h * 5 + j] = (*hands[h])[j];
  cards[25] = b25;
  cards[26] = b26;
  return cards;
}

size_t DemoDealCount() { return sizeof kDeals / sizeof kDeals[0]; }

const DemoDeal& DemoDealOf(size_t round) { return kDeals[round % DemoDealCount()]; }

int64_t PlayerRoundScore(const AreaScores& bets, uint8_t winMask) {
  int64_t score = 0;
  // Bets of 10, 20, 30 and 40 under mask 0x0A give -10 + 20 - 30 + 40 = 20.
  for (size_t area = 0; area < bets.size(); ++area) score += ((winMask >> area) & 1) ? bets[area] : -bets[area];
  return score;
}

int64_t BankerRoundScore(const AreaScores& allBets, uint8_t winMask) { return -PlayerRoundScore(allBets, winMask); }

}  // namespace zg::sim::niuniu
