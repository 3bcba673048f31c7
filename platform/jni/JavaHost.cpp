#include "platform/jni/JavaHost.h"

#include <atomic>

namespace platform::jni {
namespace {
std::atomic<JavaHost*> g_host{nullptr};
}

JavaHost* javaHost() { return g_host.load(std::memory_order_acquire); }

JavaHost* setJavaHost(JavaHost* host) { return g_host.exchange(host, std::memory_order_acq_rel); }

}  // namespace platform::jni
