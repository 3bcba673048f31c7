#pragma once
// What the timer thread waits on between two ticks. The engine sleeps on the real one;
// tests hand it a source whose ticks they release one by one.
#include <atomic>
#include <condition_variable>
#include <mutex>

class TimerTickSource {
 public:
  virtual ~TimerTickSource() = default;
  // Blocks until one tick has passed (true) or stop is set (false). A stop set before
  // the call returns false at once.
  virtual bool WaitTick(const std::atomic<bool>& stop) = 0;
  // Wakes every waiter so that it sees a stop flag set just before.
  virtual void Wake() = 0;
};

// One tick is a fixed sleep; a stop cuts it short so a conclusion does not wait it out.
class SleepingTickSource : public TimerTickSource {
 public:
  explicit SleepingTickSource(unsigned tickMilliseconds) : m_dwTickMilliseconds(tickMilliseconds) {}
  bool WaitTick(const std::atomic<bool>& stop) override;
  void Wake() override;

 private:
  const unsigned m_dwTickMilliseconds;
  std::mutex m_Mutex;
  std::condition_variable m_Wake;
};
