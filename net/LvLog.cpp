#include "net/LvLog.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "platform/log/AndroidLog.h"

namespace {
constexpr int kBufferSize = 10240;
constexpr int kMaxChars = 10237;
}  // namespace

extern "C" void LvLog(const char* format, ...) {
  char buffer[kBufferSize] = {};
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, kMaxChars + 1, format, args);
  va_end(args);
  if (n < 0) n = 0;
  if (n > kMaxChars) n = kMaxChars;
  buffer[n] = '\n';
  buffer[n + 1] = '\0';
  platform::log::write(platform::log::kDebug, "game debug info", buffer);
}

uint32_t zg::TickCountAt(uint64_t seconds, uint32_t microseconds) {
  return static_cast<uint32_t>(seconds) * 1000u + microseconds / 1000u;
}

extern "C" uint32_t GetTickCount() {
  // Monotonic, so a wall-clock jump cannot fire timers or time-outs early.
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return zg::TickCountAt(static_cast<uint64_t>(ts.tv_sec), static_cast<uint32_t>(ts.tv_nsec / 1000));
}
