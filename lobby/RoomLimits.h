#pragma once
// The bet limits of a game kind's rooms: the remote configuration's tier entries under
// the kind's name ("Game" -> name -> "BetMin" / "BetMax"), else the kind's defaults.
#include <string>

#include "net/KernelTypes.h"

struct BetLimits {
  SCORE min = 0;
  SCORE max = -1;  // -1: no upper limit
};

// The kind's name in the remote configuration ("Niuniu", ...), or null for a kind that
// has none.
const char* KindConfigName(WORD kind);
// The kind's limits when the configuration gives none (0 and no maximum for a kind
// without a name).
BetLimits KindDefaultLimits(WORD kind);
// Tier `tier` of the kind in the configuration text; the defaults where the text does
// not parse or lacks the kind, the arrays or the tier, or an entry is not an integer.
BetLimits KindTierLimits(WORD kind, const std::string& config, unsigned tier = 0);
