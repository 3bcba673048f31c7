#include "net/KernelRandom.h"

#include <stdlib.h>
#include <sys/time.h>

#include <mutex>

namespace zg {
namespace {
std::mutex g_randMutex;
bool g_seeded = false;
}  // namespace

long Rand48() {
  std::lock_guard<std::mutex> lock(g_randMutex);
  if (!g_seeded) {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    srand48(static_cast<long>(tv.tv_sec) ^ static_cast<long>(tv.tv_usec));
    g_seeded = true;
  }
  return lrand48();
}

}  // namespace zg
