/*
 * Moves a counter of microseconds and passes each step to the director while it is animating.
 */
#include "tests/support/ManualClock.h"

#include <algorithm>

#include "platform/engine/Director.h"

namespace testsupport {

void ManualClock::tick(std::int64_t micros) {
  now_ += micros;
  engine::Director& d = engine::Director::instance();
  if (d.isAnimating()) d.tickMicros(micros);
}

void ManualClock::advance(double seconds) { advanceMicros(engine::toMicros(seconds)); }

void ManualClock::advanceMicros(std::int64_t micros) {
  // At least 1, because a zero step would never reduce micros. With a step of 16000, a request for
  // 40000 ticks 16000, 16000 and 8000.
  const std::int64_t step = std::max<std::int64_t>(1, engine::Director::instance().frameMicros());
  while (micros > 0) {
    const std::int64_t dt = std::min(step, micros);
    tick(dt);
    micros -= dt;
  }
}

void ManualClock::frame() { tick(std::max<std::int64_t>(1, engine::Director::instance().frameMicros())); }

void ManualClock::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void ManualClock::longFrame(double seconds) { tick(engine::toMicros(seconds)); }

bool ManualClock::settle(double maxSeconds) {
  engine::Director& d = engine::Director::instance();
  // The limit is in clock time, which moves even while animation is stopped, so the loop ends
  // regardless.
  const std::int64_t until = now_ + engine::toMicros(maxSeconds);
  while ((d.inTransition() || d.hasPendingSceneChange()) && now_ < until) frame();
  return !d.inTransition() && !d.hasPendingSceneChange();
}

}  // namespace testsupport
