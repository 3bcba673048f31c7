/*
 * Declares the wrappers that combine actions and the act functions that build them. A wrapper is
 * itself an action, so wrappers nest, and ActionRunner drives the outermost one like any single
 * action through start, step and stop. Sequence, parallel, repeat and ease are timed, while
 * forever and speed derive from Action alone. That split decides what fits inside what: the timed
 * wrappers take TimedAction pointers, so the result of forever or speed cannot be one of their
 * parts.
 */
#pragma once
// Actions made of other actions: one after another, together, repeated, for ever, at
// another speed, or eased. Timing stays exact to the microsecond through the nesting, so
// every step of a sequence is finished, in order, even when one long frame covers them all.
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Ease.h"

namespace engine {

class SequenceAction : public TimedAction {
 public:
  explicit SequenceAction(const std::vector<TimedAction*>& steps);
  ~SequenceAction() override;
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateElapsed(Micros elapsed) override;
  const char* kindName() const override { return "Sequence"; }
  std::size_t stepCount() const { return steps_.size(); }

 private:
  std::vector<TimedAction*> steps_;  // retained
  std::vector<Micros> offsets_;
  std::size_t current_ = 0;
  bool currentStarted_ = false;
};

class ParallelAction : public TimedAction {
 public:
  explicit ParallelAction(const std::vector<TimedAction*>& parts);
  ~ParallelAction() override;
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateElapsed(Micros elapsed) override;
  const char* kindName() const override { return "Parallel"; }

 private:
  std::vector<TimedAction*> parts_;  // retained
  std::vector<bool> done_;
};

class RepeatAction : public TimedAction {
 public:
  // The inner action must be timed, so a forever cannot be repeated; the compiler rejects it.
  RepeatAction(TimedAction* inner, unsigned times);
  ~RepeatAction() override;
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateElapsed(Micros elapsed) override;
  const char* kindName() const override { return "Repeat"; }

 private:
  TimedAction* inner_;
  unsigned times_;
  unsigned loopsDone_ = 0;
};

class ForeverAction : public Action {
 public:
  explicit ForeverAction(TimedAction* inner);
  ~ForeverAction() override;
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void stop() override;
  void step(Micros dt) override;
  // ActionRunner retires an action only when isDone is true, so with this constant false the
  // action lasts until it is removed or the runner is cleared.
  bool isDone() const override { return false; }
  const char* kindName() const override { return "Forever"; }

 private:
  TimedAction* inner_;
};

// Runs another action faster (rate > 1) or slower.
class SpeedAction : public Action {
 public:
  // Accepts any Action, so even a forever can be run at another speed. The result is not timed, so
  // to change the speed of a whole sequence, wrap the sequence rather than one of its steps.
  SpeedAction(Action* inner, float rate);
  ~SpeedAction() override;
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void stop() override;
  void step(Micros dt) override;
  bool isDone() const override;
  float rate() const { return rate_; }
  // Stores the value as given, with no range check here; zero and negative rates reach the field
  // unchanged.
  void setRate(float rate) { rate_ = rate; }
  const char* kindName() const override { return "Speed"; }

 private:
  Action* inner_;
  float rate_;
};

class EaseAction : public TimedAction {
 public:
  EaseAction(TimedAction* inner, Ease ease, float parameter);
  ~EaseAction() override;
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateElapsed(Micros elapsed) override;
  Ease ease() const { return ease_; }
  const char* kindName() const override { return "Ease"; }

 private:
  TimedAction* inner_;
  Ease ease_;
  float parameter_;
};

// Shows an animation's frames on a FrameTarget node.

namespace act {
// Null entries are skipped.
TimedAction* sequence(const std::vector<TimedAction*>& steps);
TimedAction* parallel(const std::vector<TimedAction*>& parts);
TimedAction* repeat(TimedAction* inner, unsigned times);
// Returns a plain Action pointer: it can be run on a node or passed to speed, but not used as a
// step.
Action* forever(TimedAction* inner);
Action* speed(Action* inner, float rate);
TimedAction* ease(TimedAction* inner, Ease ease, float parameter = 0);
}  // namespace act

}  // namespace engine
