#pragma once
// Values that used to be built into the client: chosen once here and read by every layer
// that needs them (cipher constants, scramble masks, keys). Peers built from this tree
// (tools/platform-sim) read the same values.
#include <cstdint>

namespace zg::settings {

// ---- Packet cipher (shared with the servers) ----

// ---- end of packet cipher ----


// ---- Password scramble and password cipher ----
// Remembered passwords in local storage: one mask over the key bytes, one over the data
// bytes; unscrambling applies their XOR, so both are needed to read an old file.
inline constexpr uint8_t kScrambleKeyMask = 0x3C;
inline constexpr uint8_t kScrambleDataMask = 0xA7;
inline constexpr uint8_t kUnscrambleMask = 0x9B;
static_assert(kUnscrambleMask == (kScrambleKeyMask ^ kScrambleDataMask),
              "the unscramble mask must be the XOR of the key-byte and data-byte masks");

// Password cipher: the CBC vector is laid out from these words (little-endian) when used,
// and the tail table serves the bytes behind the last whole block.
inline constexpr uint32_t kPswdVectorWords[4] = {0xFCD22A02u, 0x4DF67157u, 0x6C0DB191u,
                                                 0x993C68CEu};
inline constexpr uint8_t kPswdTailTable[32] = {
    0x94, 0x33, 0x27, 0xDE, 0x20, 0x21, 0x8B, 0x55, 0x09, 0xBA, 0xD8, 0xCD, 0x3E, 0x3F, 0xAA, 0xB8,
    0x17, 0xAD, 0x27, 0x36, 0xB2, 0x1B, 0x3B, 0x21, 0xA0, 0xCB, 0xBF, 0x14, 0x2A, 0x0C, 0x2E, 0x35};

// ---- end of password scramble ----


// ---- Network time-outs ----

// ---- end of network time-outs ----

}  // namespace zg::settings
