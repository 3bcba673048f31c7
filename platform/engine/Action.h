#pragma once
// Actions: values that change a node over time, run by the director's action runner.
//
//   node->runAction(engine::act::sequence({engine::act::moveTo(0.3f, {100, 50}),
//                                          engine::act::call([] { ... })}));
//
// An action runs on one node at a time; to run the same motion on several nodes, give
// each its own clone(). A timed action of duration d run at time t ends at t + d: the
// runner steps it by every frame's time (whole microseconds), and a frame longer than
// the rest finishes it, so a sequence's steps all happen, in order, within one long frame.
//
// A class of one's own derives from TimedAction and overrides clone, reverse, start,
// stop and update(t), t going from 0 to 1 (see ShakeScreen of the fishing table).
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Scheduler.h"

namespace engine {

class Node;

class Action : public Object {
 public:
  static constexpr int kNoTag = -1;

  // A fresh, unstarted copy (autoreleased).
  virtual Action* clone() const = 0;
  // The opposite motion (autoreleased), or null when it has none.
  virtual Action* reverse() const { return nullptr; }
  virtual void start(Node* target) { target_ = target; }
  // Ends the action where it stands; the runner calls it when the action is done or
  // removed.
  virtual void stop() { target_ = nullptr; }
  virtual void step(Micros dt) = 0;
  virtual bool isDone() const = 0;
  virtual void update(float /*t*/) {}

  Node* target() const { return target_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // A name for dumps and logs.
  virtual const char* kindName() const { return "Action"; }

 protected:
  Node* target_ = nullptr;
  int tag_ = kNoTag;
};

// An action with a duration (possibly 0: an instant action).
class TimedAction : public Action {
 public:
  TimedAction() = default;
  explicit TimedAction(float seconds) : duration_(toMicros(seconds)) {}

  float duration() const { return toSeconds(duration_); }
  Micros durationMicros() const { return duration_; }
  void setDuration(float seconds) { duration_ = toMicros(seconds); }
  Micros elapsedMicros() const { return elapsed_; }
  float elapsed() const { return toSeconds(elapsed_); }

  void start(Node* target) override;
  void step(Micros dt) override;
  bool isDone() const override { return started_ && elapsed_ >= duration_; }
  // Brings the action to `elapsed` microseconds into its duration. Containers call this
  // so their timing stays exact; the default maps it onto update(t).
  virtual void updateElapsed(Micros elapsed);
  // Time run past the end by the last step (used by repetition).
  Micros overrun() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0; }

  TimedAction* cloneTimed() const { return static_cast<TimedAction*>(clone()); }

 protected:
  Micros duration_ = 0;
  Micros elapsed_ = 0;
  bool started_ = false;
};

}  // namespace engine
