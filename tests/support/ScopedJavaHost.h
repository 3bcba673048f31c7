#pragma once
// Installs a stand-in Java host for the life of a test, so kernel threads find a "VM".
#include <atomic>

#include "platform/jni/JavaHost.h"

namespace testsupport {

class CountingJavaHost : public platform::jni::JavaHost {
 public:
  bool attachCurrentThread() override {
    ++attaches;
    return true;
  }
  void detachCurrentThread() override { ++detaches; }
  std::atomic<int> attaches{0};
  std::atomic<int> detaches{0};
};

class ScopedJavaHost {
 public:
  ScopedJavaHost() : previous_(platform::jni::setJavaHost(&host_)) {}
  ~ScopedJavaHost() { platform::jni::setJavaHost(previous_); }
  ScopedJavaHost(const ScopedJavaHost&) = delete;
  ScopedJavaHost& operator=(const ScopedJavaHost&) = delete;
  CountingJavaHost& host() { return host_; }

 private:
  CountingJavaHost host_;
  platform::jni::JavaHost* previous_;
};

}  // namespace testsupport
