#pragma once
// Every engine object belongs to one thread: the one that ticks the director. The host
// (or a test) declares it; until then the first thread that asks claims it. Debug builds
// stop with a log line when engine state is touched from another thread; Director::post
// is the one way in from elsewhere.
#include <thread>

namespace engine {

// The calling thread becomes the UI thread.
void declareUiThread();
// Forgets the declaration, so the next thread that asks claims the role (tests).
void forgetUiThread();
// True on the UI thread. Claims the role when nobody holds it yet.
bool onUiThread();

namespace detail {
[[noreturn]] void uiThreadViolation(const char* where);
}

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_UI_THREAD_ONLY() ((void)0)
#else
#define ENGINE_UI_THREAD_ONLY() \
  (::engine::onUiThread() ? (void)0 : ::engine::detail::uiThreadViolation(__func__))
#endif
