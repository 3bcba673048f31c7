#include "net/TimerTickSource.h"

#include <chrono>

bool SleepingTickSource::WaitTick(const std::atomic<bool>& stop) {
  std::unique_lock<std::mutex> lock(m_Mutex);
  const bool stopped = m_Wake.wait_for(lock, std::chrono::milliseconds(m_dwTickMilliseconds),
                                       [&] { return stop.load(); });
  return !stopped;
}

void SleepingTickSource::Wake() {
  // Taking the lock orders the wake after a waiter's check of the flag.
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Wake.notify_all();
}
