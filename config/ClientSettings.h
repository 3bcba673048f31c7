#pragma once
// Values that used to be built into the client: chosen once here and read by every layer
// that needs them (cipher constants, scramble masks, keys). Peers built from this tree
// (tools/platform-sim) read the same values.
#include <cstdint>

namespace zg::settings {
}  // namespace zg::settings
