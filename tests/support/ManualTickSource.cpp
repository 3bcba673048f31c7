/*
 * Hands ticks to a timer thread by three counters under one mutex: released by the test, taken by
 * the thread, processed once it returns.
 */
#include "tests/support/ManualTickSource.h"

namespace testsupport {

bool ManualTickSource::WaitTick(const std::atomic<bool>& stop) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Coming back for a tick means the previous one is done with.
  processed_ = taken_;
  changed_.notify_all();
  changed_.wait(lock, [&] { return stop.load() || released_ > taken_; });
  // Stop wins over ticks still released but not taken.
  if (stop) return false;
  ++taken_;
  return true;
}

void ManualTickSource::Wake() {
  // Taking the mutex keeps this wake-up from falling between the waiter's check of stop and its
  // sleep.
  std::lock_guard<std::mutex> lock(mutex_);
  changed_.notify_all();
}

void ManualTickSource::Release(int n) {
  std::lock_guard<std::mutex> lock(mutex_);
  released_ += n;
  changed_.notify_all();
}

bool ManualTickSource::WaitProcessed(std::chrono::milliseconds deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, deadline, [&] { return processed_ == released_; });
}

int ManualTickSource::TicksTaken() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return taken_;
}

}  // namespace testsupport
