/*
 * Groups that run other actions in order, together, repeatedly, at another rate or along a curve.
 * Sequence, parallel and repeat pass their children a position through updateElapsed, not step, so
 * they track completion themselves instead of asking a child's isDone; forever and speed do step
 * their child. A child's update may run code that stops the group, which clears target_, so the
 * loops look at target_ again after a child has run. Groups retain their children and release them
 * on destruction.
 */
#include "platform/engine/ActionGroups.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace engine {
namespace {

TimedAction* cloneOf(const TimedAction* a) { return a ? a->cloneTimed() : nullptr; }

// Null both when the action has no opposite and when its opposite is not a timed action, so a
// group gives up on reversing in either case.
TimedAction* reverseOf(const TimedAction* a) {
  return a ? dynamic_cast<TimedAction*>(a->reverse()) : nullptr;
}

Micros scaled(float t, Micros duration) {
  return static_cast<Micros>(std::llround(static_cast<double>(t) * static_cast<double>(duration)));
}

}  // namespace

// --- sequence

SequenceAction::SequenceAction(const std::vector<TimedAction*>& steps) {
  Micros total = 0;
  for (TimedAction* s : steps) {
    if (!s) continue;
    s->retain();
    steps_.push_back(s);
    // Each step's start is the sum of the lengths before it: steps of 100, 50 and 200 get offsets
    // 0, 100 and 150, and a total of 350.
    offsets_.push_back(total);
    total += s->durationMicros();
  }
  duration_ = total;
}

SequenceAction::~SequenceAction() {
  for (TimedAction* s : steps_) s->release();
}

// Steps are cloned, not shared, because an action holds one target and one progress at a time.
Action* SequenceAction::clone() const {
  std::vector<TimedAction*> copies;
  for (TimedAction* s : steps_) copies.push_back(cloneOf(s));
  return autoreleased(new SequenceAction(copies));
}

Action* SequenceAction::reverse() const {
  std::vector<TimedAction*> back;
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
    TimedAction* r = reverseOf(*it);
    // One step without an opposite makes the whole sequence irreversible; the steps reversed so
    // far are autoreleased, so nothing needs freeing here.
    if (!r) return nullptr;
    back.push_back(r);
  }
  return autoreleased(new SequenceAction(back));
}

void SequenceAction::start(Node* target) {
  TimedAction::start(target);
  current_ = 0;
  currentStarted_ = false;
}

void SequenceAction::stop() {
  // Only the current step can still be running: earlier ones were stopped as they finished and
  // later ones have not started.
  if (current_ < steps_.size() && currentStarted_ && steps_[current_]->target())
    steps_[current_]->stop();
  currentStarted_ = false;
  TimedAction::stop();
}

void SequenceAction::update(float t) {
  // An easing wrapper drives its inner action by fraction. Converting it back to microseconds
  // keeps the step boundaries in updateElapsed alone.
  updateElapsed(scaled(t, duration_));
}

void SequenceAction::updateElapsed(Micros elapsed) {
  // Every step that ends by `elapsed` is finished, in order, before the next one starts;
  // a step may stop the whole sequence (by removing the node), so check after each.
  while (target_ && current_ < steps_.size()) {
    TimedAction* s = steps_[current_];
    if (!currentStarted_) {
      // Set before start(), so that if the step's start ends the sequence, stop() sees the step as
      // started and stops it too.
      currentStarted_ = true;
      s->start(target_);
      if (!target_) return;
    }
    const Micros begin = offsets_[current_];
    const Micros length = s->durationMicros();
    // With steps of 100 and 50, elapsed 120 brings the first to its full 100 and stops it, then
    // gives the second 20. A step of length 0 passes this test as soon as it is reached, so
    // instant actions run once and the loop moves on.
    if (elapsed >= begin + length) {
      s->updateElapsed(length);
      if (!target_) return;
      // The step may already have been stopped during its own update; the check avoids a second
      // stop().
      if (s->target()) s->stop();
      ++current_;
      currentStarted_ = false;
      continue;
    }
    s->updateElapsed(std::max<Micros>(0, elapsed - begin));
    return;
  }
}

// --- parallel

ParallelAction::ParallelAction(const std::vector<TimedAction*>& parts) {
  Micros longest = 0;
  for (TimedAction* p : parts) {
    if (!p) continue;
    p->retain();
    parts_.push_back(p);
    longest = std::max(longest, p->durationMicros());
  }
  duration_ = longest;
  // One flag per kept part, sized after nulls are dropped so that the indexes match parts_.
  done_.assign(parts_.size(), false);
}

ParallelAction::~ParallelAction() {
  for (TimedAction* p : parts_) p->release();
}

Action* ParallelAction::clone() const {
  std::vector<TimedAction*> copies;
  for (TimedAction* p : parts_) copies.push_back(cloneOf(p));
  return autoreleased(new ParallelAction(copies));
}

Action* ParallelAction::reverse() const {
  std::vector<TimedAction*> back;
  for (TimedAction* p : parts_) {
    TimedAction* r = reverseOf(p);
    if (!r) return nullptr;
    back.push_back(r);
  }
  return autoreleased(new ParallelAction(back));
}

void ParallelAction::start(Node* target) {
  TimedAction::start(target);
  // Cleared on each start so the same group can run again.
  done_.assign(parts_.size(), false);
  for (TimedAction* p : parts_) {
    p->start(target);
    if (!target_) return;
  }
}

void ParallelAction::stop() {
  // Finished parts were stopped when they reached their end, so only the others are stopped here.
  for (std::size_t i = 0; i < parts_.size(); ++i)
    if (!done_[i] && parts_[i]->target()) parts_[i]->stop();
  TimedAction::stop();
}

void ParallelAction::update(float t) {
  updateElapsed(scaled(t, duration_));
}

void ParallelAction::updateElapsed(Micros elapsed) {
  for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
    if (done_[i]) continue;
    TimedAction* p = parts_[i];
    const Micros length = p->durationMicros();
    // Capped per part: with parts of 100 and 300 at elapsed 150, the first gets 100 and is
    // stopped, the second gets 150 and goes on.
    p->updateElapsed(std::min(std::max<Micros>(0, elapsed), length));
    if (!target_) return;
    if (elapsed >= length) {
      done_[i] = true;
      if (p->target()) p->stop();
    }
  }
}

// --- repeat

RepeatAction::RepeatAction(TimedAction* inner, unsigned times) : inner_(inner), times_(times) {
  if (inner_) inner_->retain();
  // Zero times gives duration 0, and the inner action is then neither started nor updated.
  duration_ = inner_ ? inner_->durationMicros() * static_cast<Micros>(times_) : 0;
}

RepeatAction::~RepeatAction() { releaseIf(inner_); }

Action* RepeatAction::clone() const { return autoreleased(new RepeatAction(cloneOf(inner_), times_)); }

Action* RepeatAction::reverse() const {
  TimedAction* r = reverseOf(inner_);
  return r ? autoreleased(new RepeatAction(r, times_)) : nullptr;
}

void RepeatAction::start(Node* target) {
  TimedAction::start(target);
  loopsDone_ = 0;
  if (inner_ && times_ > 0) inner_->start(target);
}

void RepeatAction::stop() {
  if (inner_ && inner_->target()) inner_->stop();
  TimedAction::stop();
}

void RepeatAction::update(float t) {
  updateElapsed(scaled(t, duration_));
}

// Finishes each round that ends by `elapsed`, restarting the inner action between rounds, then
// places the current round. With length 30, 3 times and elapsed 70, two rounds end and the third
// gets 70 - 60 = 10. An inner action of length 0 runs all its rounds in a single call.
void RepeatAction::updateElapsed(Micros elapsed) {
  if (!inner_) return;
  const Micros length = inner_->durationMicros();
  while (target_ && loopsDone_ < times_ &&
         (length == 0 || elapsed >= static_cast<Micros>(loopsDone_ + 1) * length)) {
    inner_->updateElapsed(length);
    if (!target_) return;
    if (inner_->target()) inner_->stop();
    ++loopsDone_;
    // No restart after the last round, so the inner action stays stopped once the repeat is done.
    if (loopsDone_ < times_) inner_->start(target_);
  }
  if (target_ && loopsDone_ < times_)
    inner_->updateElapsed(elapsed - static_cast<Micros>(loopsDone_) * length);
}

// --- forever

ForeverAction::ForeverAction(TimedAction* inner) : inner_(inner) { retainIf(inner_); }

ForeverAction::~ForeverAction() { releaseIf(inner_); }

Action* ForeverAction::clone() const { return autoreleased(new ForeverAction(cloneOf(inner_))); }

Action* ForeverAction::reverse() const {
  TimedAction* r = reverseOf(inner_);
  return r ? autoreleased(new ForeverAction(r)) : nullptr;
}

void ForeverAction::start(Node* target) {
  Action::start(target);
  if (inner_) inner_->start(target);
}

void ForeverAction::stop() {
  if (inner_ && inner_->target()) inner_->stop();
  Action::stop();
}

void ForeverAction::step(Micros dt) {
  if (!inner_ || !target_) return;
  inner_->step(dt);
  // A long frame runs as many rounds as fit; a round of no length runs once a frame.
  for (int rounds = 0; target_ && inner_->isDone() && rounds < 10000; ++rounds) {
    // Must be read before the restart, since start() sets the elapsed time back to 0. With a
    // length of 100 and a step of 250, the surplus is 150, then 50, which leaves the third round
    // halfway.
    const Micros over = inner_->overrun();
    if (inner_->target()) inner_->stop();
    if (!target_) return;
    inner_->start(target_);
    if (inner_->durationMicros() == 0 || over <= 0) return;
    inner_->step(over);
  }
}

// --- speed

SpeedAction::SpeedAction(Action* inner, float rate) : inner_(inner), rate_(rate) { retainIf(inner_); }

SpeedAction::~SpeedAction() { releaseIf(inner_); }

Action* SpeedAction::clone() const {
  return autoreleased(new SpeedAction(inner_ ? inner_->clone() : nullptr, rate_));
}

Action* SpeedAction::reverse() const {
  Action* r = inner_ ? inner_->reverse() : nullptr;
  return r ? autoreleased(new SpeedAction(r, rate_)) : nullptr;
}

void SpeedAction::start(Node* target) {
  Action::start(target);
  if (inner_) inner_->start(target);
}

void SpeedAction::stop() {
  if (inner_ && inner_->target()) inner_->stop();
  Action::stop();
}

void SpeedAction::step(Micros dt) {
  if (!inner_ || !target_) return;
  // Scales the frame time, not the duration: at rate 2, a step of 16000 microseconds moves the
  // inner action by 32000.
  inner_->step(static_cast<Micros>(std::llround(static_cast<double>(dt) * rate_)));
}

// With no inner action it counts as done at once.
bool SpeedAction::isDone() const { return !inner_ || inner_->isDone(); }

// --- ease

EaseAction::EaseAction(TimedAction* inner, Ease ease, float parameter)
    : inner_(inner), ease_(ease), parameter_(parameter) {
  retainIf(inner_);
  duration_ = inner_ ? inner_->durationMicros() : 0;
}

EaseAction::~EaseAction() { releaseIf(inner_); }

Action* EaseAction::clone() const {
  return autoreleased(new EaseAction(cloneOf(inner_), ease_, parameter_));
}

Action* EaseAction::reverse() const {
  TimedAction* r = reverseOf(inner_);
  // Running a motion backwards along curve f needs the curve 1 - f(1 - t), so the curve goes
  // through mirrored() along with the reversed action.
  return r ? autoreleased(new EaseAction(r, mirrored(ease_), parameter_)) : nullptr;
}

void EaseAction::start(Node* target) {
  TimedAction::start(target);
  if (inner_) inner_->start(target);
}

void EaseAction::stop() {
  if (inner_ && inner_->target()) inner_->stop();
  TimedAction::stop();
}

void EaseAction::update(float t) {
  // Bends only the fraction; the duration stays the inner action's own.
  if (inner_) inner_->update(easeValue(ease_, t, parameter_));
}

void EaseAction::updateElapsed(Micros elapsed) {
  if (!inner_) return;
  if (elapsed >= duration_) {
    // Skips the curve at the end, so the inner action reaches its full length even if the curve's
    // last value is slightly off 1.
    inner_->updateElapsed(inner_->durationMicros());  // the end stays exact
    return;
  }
  TimedAction::updateElapsed(elapsed);
}

// --- factories

namespace act {
// The factories return autoreleased objects: whoever keeps one must retain it, as the groups do
// with their children.
TimedAction* sequence(const std::vector<TimedAction*>& steps) {
  return autoreleased(new SequenceAction(steps));
}
TimedAction* parallel(const std::vector<TimedAction*>& parts) {
  return autoreleased(new ParallelAction(parts));
}
TimedAction* repeat(TimedAction* inner, unsigned times) {
  return autoreleased(new RepeatAction(inner, times));
}
Action* forever(TimedAction* inner) { return autoreleased(new ForeverAction(inner)); }
Action* speed(Action* inner, float rate) { return autoreleased(new SpeedAction(inner, rate)); }
TimedAction* ease(TimedAction* inner, Ease e, float p) { return autoreleased(new EaseAction(inner, e, p)); }
}  // namespace act

}  // namespace engine
