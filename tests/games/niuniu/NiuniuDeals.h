#pragma once
// Deals of the Niuniu tests: five hands of distinct cards whose verdicts are known by
// the rules (banker first, then areas 0-3), in the 30-byte layout of the game end.
#include <array>
#include <initializer_list>

#include "net/KernelTypes.h"

namespace niuniutest {

using Deal = std::array<BYTE, 30>;
using Hand = std::array<BYTE, 5>;

// Colour 0..3 (high nibble) and value 1..13.
constexpr BYTE C(BYTE colour, BYTE value) { return static_cast<BYTE>(colour << 4 | value); }

// Hands that share no card, by their niu type.
constexpr Hand kBomb = {C(0, 13), C(1, 13), C(2, 13), C(3, 13), C(3, 1)};      // four kings: 15
constexpr Hand kFiveFaces = {C(0, 11), C(0, 12), C(1, 11), C(1, 12), C(2, 11)};  // 14
constexpr Hand kNiuNiu = {C(0, 10), C(1, 10), C(2, 12), C(3, 12), C(3, 11)};     // tens and faces: 11
constexpr Hand kNiu7 = {C(0, 2), C(0, 3), C(0, 5), C(0, 8), C(0, 9)};            // 2+3+5, 8+9: 7
constexpr Hand kNiu5 = {C(1, 2), C(1, 3), C(1, 5), C(1, 6), C(1, 9)};            // 2+3+5, 6+9: 5
constexpr Hand kNiu2 = {C(2, 2), C(2, 3), C(2, 5), C(2, 4), C(2, 8)};            // 2+3+5, 4+8: 2
constexpr Hand kNone = {C(0, 1), C(1, 1), C(3, 2), C(3, 3), C(3, 4)};            // no ten: 0

// The deal of five hands; bytes 25 and 26 are the start values, 27-29 left 0.
inline Deal DealOf(const Hand& banker, const Hand& a0, const Hand& a1, const Hand& a2, const Hand& a3, BYTE b25 = 0,
                   BYTE b26 = 1) {
  Deal deal{};
  const Hand* hands[] = {&banker, &a0, &a1, &a2, &a3};
  for (int h = 0; h < 5; ++h)
    for (int j = 0; j < 5; ++j) deal[h * 5 + j] = (*hands[h])[j];
  deal[25] = b25;
  deal[26] = b26;
  return deal;
}

// The banker beats every area / loses to every one / beats three and loses to area 2.
inline Deal SweepDeal() { return DealOf(kBomb, kNone, kNiu2, kNiu5, kNiuNiu); }
inline Deal AllPaidDeal() { return DealOf(kNone, kNiu2, kNiu5, kNiu7, kFiveFaces); }
inline Deal ThreeBeatenDeal() { return DealOf(kNiuNiu, kNone, kNiu2, kBomb, kNiu7); }

}  // namespace niuniutest
