/*
 * Turns one log call into a single "tag: line" and gives it to the installed sink, or to stderr
 * when none is installed.
 */
#include "platform/log/AndroidLog.h"

#include <cstdio>
#include <mutex>

namespace platform::log {
namespace {
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
Sink& currentSink() {
  static Sink s;
  return s;
}
}  // namespace

void write(int priority, const char* tag, const char* text) {
  std::string line = text ? text : "";
  if (!line.empty() && line.back() == '\n') line.pop_back();
  std::string t = tag ? tag : "";
  // Held through the sink call, so a sink must not call write or setSink itself.
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (currentSink()) {
    currentSink()(priority, t, line);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", t.c_str(), line.c_str());
}

void setSink(Sink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  currentSink() = std::move(sink);
}

}  // namespace platform::log
