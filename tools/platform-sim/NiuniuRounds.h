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
#include <cstddef>
#include <cstdint>

#include "tools/platform-sim/NiuniuRecords.h"

namespace zg::sim::niuniu {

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
