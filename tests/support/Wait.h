#pragma once
// Waiting on what another thread (a socket worker, a download, the timer engine) makes
// true: the condition is checked again and again until it holds or the deadline passes.
// A test that waits must never depend on how long the wait takes, only on the outcome:
//
//   ASSERT_TRUE(testsupport::waitUntil([&] { return sink.GetLinkState() == 5; }));
#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

inline constexpr std::chrono::milliseconds kWaitDeadline = std::chrono::seconds(20);

// True once done() holds; false when it still does not at the deadline.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds within = kWaitDeadline) {
  const auto end = std::chrono::steady_clock::now() + within;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The same, running `step` (a frame of the director, say) before each check.
inline bool waitUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::milliseconds within = kWaitDeadline) {
  return waitUntil(
      [&] {
        step();
        return done();
      },
      within);
}

}  // namespace testsupport
