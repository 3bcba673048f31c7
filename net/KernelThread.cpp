#include "net/KernelThread.h"

#include "net/LvLog.h"
#include "platform/jni/JavaHost.h"

bool RunAttachedKernelThread(const std::function<void()>& body) {
  platform::jni::JavaHost* host = platform::jni::javaHost();
  if (!host || !host->attachCurrentThread()) {
    LvLog("log: not init android env");
    return false;
  }
  struct Detach {
    platform::jni::JavaHost* h;
    ~Detach() { h->detachCurrentThread(); }
  } detach{host};
  body();
  return true;
}
