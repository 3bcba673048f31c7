#pragma once
// A tick source whose ticks a test releases one by one, and which tells the test when
// the timer thread has finished with them.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "net/TimerTickSource.h"

namespace testsupport {

class ManualTickSource : public TimerTickSource {
 public:
  bool WaitTick(const std::atomic<bool>& stop) override;
  void Wake() override;

  // Lets n more ticks through.
  void Release(int n = 1);
  // Waits until the thread has taken every released tick and come back for the next
  // one (or the deadline passes; then false).
  bool WaitProcessed(std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // Number of the tick the thread is working on or has last finished (1 = first).
  int TicksTaken() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int released_ = 0;
  int taken_ = 0;
  int processed_ = 0;
};

}  // namespace testsupport
