#pragma once
// A stand-in VM that lets a test wait until every attached kernel thread has detached, so
// no thread outlives the test (also ones that were detached because their owner was
// released from inside their own call). Installed as the stored VM while it lives.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/jni/JavaHost.h"
#include "tests/support/RecordingJavaHost.h"

namespace testsupport {

class WaitingJavaHost : public RecordingJavaHost {
 public:
  WaitingJavaHost() : previous_(platform::jni::setJavaHost(this)) {}
  ~WaitingJavaHost() override { platform::jni::setJavaHost(previous_); }
  WaitingJavaHost(const WaitingJavaHost&) = delete;
  WaitingJavaHost& operator=(const WaitingJavaHost&) = delete;

  bool attachCurrentThread() override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++attached_;
    return true;
  }
  void detachCurrentThread() override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++detached_;
    changed_.notify_all();
  }
  bool waitAllDetached(std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, deadline, [&] { return detached_ == attached_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int attached_ = 0;
  int detached_ = 0;
  platform::jni::JavaHost* previous_;
};

}  // namespace testsupport
