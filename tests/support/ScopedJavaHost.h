#pragma once
// Installs a recording Java host as the stored VM for the life of a test, so kernel
// threads find a "VM" and Java calls are recorded.
#include "platform/jni/JavaHost.h"
#include "tests/support/RecordingJavaHost.h"

namespace testsupport {

// The name earlier tests used for the attach-counting host.
using CountingJavaHost = RecordingJavaHost;

class ScopedJavaHost {
 public:
  ScopedJavaHost() : previous_(platform::jni::setJavaHost(&host_)) {}
  ~ScopedJavaHost() { platform::jni::setJavaHost(previous_); }
  ScopedJavaHost(const ScopedJavaHost&) = delete;
  ScopedJavaHost& operator=(const ScopedJavaHost&) = delete;
  RecordingJavaHost& host() { return host_; }

 private:
  RecordingJavaHost host_;
  platform::jni::JavaHost* previous_;
};

}  // namespace testsupport
