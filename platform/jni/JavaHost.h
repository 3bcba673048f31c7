#pragma once
// The one way native code reaches Java. The real host wraps the process's JavaVM; tests
// install a recording host in its place.

namespace platform::jni {

class JavaHost {
 public:
  virtual ~JavaHost() = default;

  // Attaches the calling thread to the VM (a no-op when it is attached already).
  virtual bool attachCurrentThread() = 0;
  // Detaches a thread that attachCurrentThread attached.
  virtual void detachCurrentThread() = 0;
};

// The stored host: null until start-up stores the VM (or a test installs one).
JavaHost* javaHost();

// Stores host as the process's host and returns the one it replaces. The caller keeps
// ownership. Start-up stores the VM once; tests swap hosts in and out.
JavaHost* setJavaHost(JavaHost* host);

}  // namespace platform::jni
