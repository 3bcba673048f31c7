/*
 * Sends UI warnings to the platform log, with repeats of a key dropped through a process-wide set
 * that one mutex guards.
 */
#include "platform/engine/ui/UiLog.h"

#include <mutex>
#include <set>

#include "platform/log/AndroidLog.h"

namespace engine {

namespace {
std::mutex& onceMutex() {
  static std::mutex m;
  return m;
}
std::set<std::string>& onceKeys() {
  static std::set<std::string> keys;
  return keys;
}
}  // namespace

void uiLog(const std::string& line) {
  platform::log::write(platform::log::kWarn, "engine", line.c_str());
}

void uiLogOnce(const std::string& key, const std::string& line) {
  {
    std::lock_guard<std::mutex> lock(onceMutex());
    // Inserting both tests and marks the key, so two threads with the same key cannot both log.
    if (!onceKeys().insert(key).second) return;
  }
  uiLog(line);
}

void forgetLoggedOnce() {
  std::lock_guard<std::mutex> lock(onceMutex());
  onceKeys().clear();
}

}  // namespace engine
