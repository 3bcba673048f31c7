#include "tools/platform-sim/NiuniuRounds.h"

namespace zg::sim::niuniu {

namespace {

constexpr uint8_t C(uint8_t colour, uint8_t value) { return static_cast<uint8_t>(colour << 4 | value); }

// Hands without a card in common, by their niu type.
constexpr uint8_t kBomb[5] = {C(0, 13), C(1, 13), C(2, 13), C(3, 13), C(3, 1)};      // four kings
constexpr uint8_t kFiveFaces[5] = {C(0, 11), C(0, 12), C(1, 11), C(1, 12), C(2, 11)};
constexpr uint8_t kNiuNiu[5] = {C(0, 10), C(1, 10), C(2, 12), C(3, 12), C(3, 11)};
constexpr uint8_t kNiu7[5] = {C(0, 2), C(0, 3), C(0, 5), C(0, 8), C(0, 9)};
constexpr uint8_t kNiu5[5] = {C(1, 2), C(1, 3), C(1, 5), C(1, 6), C(1, 9)};
constexpr uint8_t kNiu2[5] = {C(2, 2), C(2, 3), C(2, 5), C(2, 4), C(2, 8)};
constexpr uint8_t kNone[5] = {C(0, 1), C(1, 1), C(3, 2), C(3, 3), C(3, 4)};

DemoDeal Deal(const char* what, const uint8_t* banker, const uint8_t* a0, const uint8_t* a1, const uint8_t* a2,
              const uint8_t* a3, uint8_t b25, uint8_t b26, uint8_t winMask) {
  DemoDeal deal;
  deal.what = what;
  const uint8_t* hands[] = {banker, a0, a1, a2, a3};
  for (int h = 0; h < 5; ++h)
    for (int j = 0; j < 5; ++j) deal.cards[h * 5 + j] = hands[h][j];
  deal.cards[25] = b25;
  deal.cards[26] = b26;
  deal.winMask = winMask;
  return deal;
}

const DemoDeal kDeals[] = {
    Deal("areas 1 and 3 win", kNiu5, kNone, kNiu7, kNiu2, kNiuNiu, 3, 4, 0x0A),
    Deal("the banker takes all", kBomb, kNone, kNiu2, kNiu5, kNiuNiu, 0, 0, 0x00),
    Deal("the banker pays all", kNone, kNiu2, kNiu5, kNiu7, kFiveFaces, 1, 2, 0x0F),
    Deal("area 2 wins", kNiuNiu, kNone, kNiu2, kBomb, kNiu7, 6, 2, 0x04),
};

}  // namespace

size_t DemoDealCount() { return sizeof kDeals / sizeof kDeals[0]; }

const DemoDeal& DemoDealOf(size_t round) { return kDeals[round % DemoDealCount()]; }

int64_t PlayerRoundScore(const AreaScores& bets, uint8_t winMask) {
  int64_t score = 0;
  for (size_t area = 0; area < bets.size(); ++area) score += ((winMask >> area) & 1) ? bets[area] : -bets[area];
  return score;
}

int64_t BankerRoundScore(const AreaScores& allBets, uint8_t winMask) { return -PlayerRoundScore(allBets, winMask); }

}  // namespace zg::sim::niuniu
