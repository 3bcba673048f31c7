#pragma once
#include <cstdint>

extern "C" {
// The native log line: printf rules, cut to 10237 characters, a newline added,
// written at debug priority under "game debug info".
void LvLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Milliseconds in 32-bit arithmetic (wraps).
uint32_t GetTickCount();
}
