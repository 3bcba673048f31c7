/*
 * Keeps the id of the one UI thread in a single atomic, where a default-constructed id means that
 * nobody holds the role.
 */
#include "platform/engine/UiThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log/AndroidLog.h"

namespace engine {
namespace {
std::atomic<std::thread::id>& uiThread() {
  static std::atomic<std::thread::id> id{std::thread::id()};
  return id;
}
}  // namespace

void declareUiThread() { uiThread().store(std::this_thread::get_id()); }

void forgetUiThread() { uiThread().store(std::thread::id()); }

bool onUiThread() {
  const std::thread::id self = std::this_thread::get_id();
  std::thread::id holder = uiThread().load();
  if (holder == std::thread::id()) {
    // Nobody declared it: the first asker claims the role.
    if (uiThread().compare_exchange_strong(holder, self)) return true;
  }
  // If another thread claimed the role between the load and the exchange, the failed exchange has
  // put that thread's id into holder, so the loser gets false here.
  return holder == self;
}

namespace detail {
void uiThreadViolation(const char* where) {
  std::string line = std::string("engine object used off the UI thread in ") + (where ? where : "?");
  platform::log::write(platform::log::kError, "engine", line.c_str());
  std::abort();
}
}  // namespace detail

}  // namespace engine
