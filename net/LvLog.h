#pragma once
#include <cstdint>

extern "C" {
// The native log line: printf rules, cut to 10237 characters, a newline added,
// written at debug priority under "game debug info".
void LvLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Milliseconds in 32-bit arithmetic (wraps).
uint32_t GetTickCount();
}

namespace zg {
// The tick count at a clock reading: seconds x 1000 + microseconds / 1000, in 32-bit
// arithmetic, so it wraps every 2^32 ms; differences of two ticks stay right across it.
uint32_t TickCountAt(uint64_t seconds, uint32_t microseconds);
}  // namespace zg
