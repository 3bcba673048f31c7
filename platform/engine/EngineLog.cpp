#include "platform/engine/EngineLog.h"

#include <cstdarg>
#include <cstdio>

#include "platform/log/AndroidLog.h"

namespace engine {

void log(const char* format, ...) {
  char line[4096];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof(line), format, args);  // long lines are cut, never overrun
  va_end(args);
  platform::log::write(platform::log::kDebug, "engine", line);
}

}  // namespace engine
