#pragma once
// Values that used to be built into the client: chosen once here and read by every layer
// that needs them (cipher constants, scramble masks, keys). Peers built from this tree
// (tools/platform-sim) read the same values.
#include <cstdint>

namespace zg::settings {

// ---- Packet cipher (shared with the servers) ----

// ---- end of packet cipher ----


// ---- Password scramble and password cipher ----

// ---- end of password scramble ----


// ---- Network time-outs ----

// ---- end of network time-outs ----

}  // namespace zg::settings
