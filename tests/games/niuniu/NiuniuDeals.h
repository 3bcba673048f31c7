#pragma once
// Deals of the Niuniu tests: five hands of distinct cards whose verdicts are known by
// the rules (banker first, then areas 0-3), in the 30-byte layout of the game end; the
// same hands the stand-in table deals.
#include "net/KernelTypes.h"
#include "tools/platform-sim/NiuniuRounds.h"

namespace niuniutest {

using Deal = zg::sim::niuniu::Cards;
using Hand = zg::sim::niuniu::Hand;
using zg::sim::niuniu::DealOf;
using zg::sim::niuniu::hands::C;
using zg::sim::niuniu::hands::kBomb;
using zg::sim::niuniu::hands::kFiveFaces;
using zg::sim::niuniu::hands::kNiu2;
using zg::sim::niuniu::hands::kNiu5;
using zg::sim::niuniu::hands::kNiu7;
using zg::sim::niuniu::hands::kNiuNiu;
using zg::sim::niuniu::hands::kNone;

// The banker beats every area / loses to every one / beats three and loses to area 2.
inline Deal SweepDeal() { return DealOf(kBomb, kNone, kNiu2, kNiu5, kNiuNiu); }
inline Deal AllPaidDeal() { return DealOf(kNone, kNiu2, kNiu5, kNiu7, kFiveFaces); }
inline Deal ThreeBeatenDeal() { return DealOf(kNiuNiu, kNone, kNiu2, kBomb, kNiu7); }

}  // namespace niuniutest
