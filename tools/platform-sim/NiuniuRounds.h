#pragma once
// The deals the stand-in Niuniu table plays, round after round, and what each pays: five
// hands of distinct cards of the 54 (the banker's, then areas 0-3) chosen so that their
// verdicts are known, and the scores of a round's bets by that verdict. The stand-in
// settles at even money (a bet wins or loses its amount); a real server pays by the
// hands' multiples, which the client never recomputes.
//
//   const niuniu::DemoDeal& deal = niuniu::DemoDealOf(round);
//   end.cbTableCardArray = deal.cards;
//   end.lUserScore = niuniu::PlayerRoundScore(myBets, deal.winMask);
#include <array>
#include <cstddef>
#include <cstdint>

#include "tools/platform-sim/NiuniuRecords.h"

namespace zg::sim::niuniu {

using Hand = std::array<uint8_t, 5>;

// Hands without a card in common, by their niu type: the deals are made of them.
namespace hands {
// Colour 0..3 (high nibble) and value 1..13.
constexpr uint8_t C(uint8_t colour, uint8_t value) { return static_cast<uint8_t>(colour << 4 | value); }
constexpr Hand kBomb = {C(0, 13), C(1, 13), C(2, 13), C(3, 13), C(3, 1)};      // four kings: 15
constexpr Hand kFiveFaces = {C(0, 11), C(0, 12), C(1, 11), C(1, 12), C(2, 11)};  // 14
constexpr Hand kNiuNiu = {C(0, 10), C(1, 10), C(2, 12), C(3, 12), C(3, 11)};     // tens and faces: 11
constexpr Hand kNiu7 = {C(0, 2), C(0, 3), C(0, 5), C(0, 8), C(0, 9)};            // 2+3+5, 8+9: 7
constexpr Hand kNiu5 = {C(1, 2), C(1, 3), C(1, 5), C(1, 6), C(1, 9)};            // 2+3+5, 6+9: 5
constexpr Hand kNiu2 = {C(2, 2), C(2, 3), C(2, 5), C(2, 4), C(2, 8)};            // 2+3+5, 4+8: 2
constexpr Hand kNone = {C(0, 1), C(1, 1), C(3, 2), C(3, 3), C(3, 4)};            // no ten: 0
}  // namespace hands

// The 30 bytes of a game end from five hands (the banker's first) and the two start values.
Cards DealOf(const Hand& banker, const Hand& a0, const Hand& a1, const Hand& a2, const Hand& a3, uint8_t b25 = 0,
             uint8_t b26 = 1);

struct DemoDeal {
  const char* what;
  Cards cards{};          // bytes 25 and 26 are the deal's start values, 27-29 zero
  uint8_t winMask = 0;    // bit i: area i beats the banker
};

// The deals in the order the table plays them; round n plays deal n mod the count.
size_t DemoDealCount();
const DemoDeal& DemoDealOf(size_t round);

// What a player's bets (per area) win at a deal: + the bet on every area that beat the
// banker, - the bet on every other.
int64_t PlayerRoundScore(const AreaScores& bets, uint8_t winMask);
// The banker's side of all players' bets: the opposite.
int64_t BankerRoundScore(const AreaScores& allBets, uint8_t winMask);

}  // namespace zg::sim::niuniu
