/*
 * Turns frame times into progress: step adds up the time and passes it, capped at the duration, to
 * updateElapsed, which by default scales it to 0..1.
 */
#include "platform/engine/Action.h"

#include <algorithm>

namespace engine {

void TimedAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
  started_ = true;
}

void TimedAction::step(Micros dt) {
  if (dt < 0) dt = 0;
  // The sum stays uncapped so overrun() can report the surplus.
  elapsed_ += dt;
  updateElapsed(std::min(elapsed_, duration_));
}

void TimedAction::updateElapsed(Micros elapsed) {
  if (duration_ <= 0) {
    update(1.0f);
    return;
  }
  if (elapsed >= duration_) {
    update(1.0f);  // the end is exact, whatever the rounding on the way
    return;
  }
  update(static_cast<float>(static_cast<double>(std::max<Micros>(0, elapsed)) /
                            static_cast<double>(duration_)));
}

}  // namespace engine
