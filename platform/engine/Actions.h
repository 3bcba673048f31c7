/*
 * Declares actions that each change one aspect of a node over time or at once, and the act
 * functions that create them. The constructors only store settings; start reads the node's state
 * into the remaining fields, and update(t) applies the change for a fraction t. Where a class has
 * a relative_ flag, it tells whether the values are goals or changes, and it also picks the kind
 * name and decides whether a reverse exists. Run state lives in the action, so one object serves
 * one node at a time and a second node needs a clone.
 */
#pragma once
// The stock actions and the short factories that make them (autoreleased):
//
//   using namespace engine;
//   node->runAction(act::sequence({act::delay(1.0f), act::fadeOut(0.3f), act::removeSelf()}));
//   node->runAction(act::forever(act::sequence({act::fadeIn(0.3f), act::fadeOut(0.3f)})));
//   node->runAction(act::ease(act::scaleTo(0.5f, 1.0f), Ease::ElasticOut));
//
// "To" actions end exactly on their goal; "By" actions add to where the node stood when
// they started and have a reverse.
#include <functional>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Ease.h"
#include "platform/engine/FrameAnimation.h"
#include "platform/engine/Geometry.h"

namespace engine {

// Moves the node along a straight line. It writes a position worked out from its own start, so a
// second move running on the same node overrides it instead of adding to it.
class MoveAction : public TimedAction {
 public:
  MoveAction(float seconds, Point value, bool relative);
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return relative_ ? "MoveBy" : "MoveTo"; }

 private:
  // value_ is the goal or the offset as relative_ says. start_ and delta_ are valid only once
  // start has run, and are refreshed each time it does.
  Point value_, start_, delta_;
  bool relative_;
};

class ScaleAction : public TimedAction {
 public:
  ScaleAction(float seconds, float sx, float sy, bool relative);
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return relative_ ? "ScaleBy" : "ScaleTo"; }

 private:
  // sx_ and sy_ are final scales in the absolute form and factors in the relative one. The end
  // values are worked out in start, so update does not need to know the form.
  float sx_, sy_, startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
  bool relative_;
};

// The absolute form turns the short way to the goal, while the relative form turns by the full
// amount, whole turns included.
class RotateAction : public TimedAction {
 public:
  RotateAction(float seconds, float degrees, bool relative);
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return relative_ ? "RotateBy" : "RotateTo"; }

 private:
  // delta_ is the signed turn in degrees and can differ from value_ - start_ by a whole turn.
  float value_, start_ = 0, delta_ = 0;
  bool relative_;
};

class FadeAction : public TimedAction {
 public:
  enum class Mode { In, Out, To };
  // The action does not derive the opacity from the mode. A fade-in must be given 255 and a
  // fade-out 0, as act::fadeIn and act::fadeOut do; the mode settles only the name and the
  // reverse.
  FadeAction(float seconds, Mode mode, std::uint8_t to);
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void update(float t) override;
  const char* kindName() const override;

 private:
  Mode mode_;
  std::uint8_t to_, from_ = 255;
};

class TintAction : public TimedAction {
 public:
  TintAction(float seconds, int r, int g, int b, bool relative);
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return relative_ ? "TintBy" : "TintTo"; }

 private:
  // Wider than a byte because the relative form stores changes, which may be negative. The sums
  // are clamped to 0..255 only when the color is written.
  int r_, g_, b_;
  Color3 from_;
  bool relative_;
};

// Overrides stop as well as update, because a blink cut short may find the node in its hidden
// phase.
class BlinkAction : public TimedAction {
 public:
  BlinkAction(float seconds, unsigned times);
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void stop() override;
  void update(float t) override;
  const char* kindName() const override { return "Blink"; }

 private:
  unsigned times_;
  // The visibility seen at start, which is set again both at the end and on stop.
  bool wasVisible_ = true;
};

// Adds parabolic hops to a straight move. The hops divide the duration evenly, and the height is
// measured from the line of travel, not from the ground.
class JumpAction : public TimedAction {
 public:
  JumpAction(float seconds, Point value, float height, unsigned jumps, bool relative);
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return relative_ ? "JumpBy" : "JumpTo"; }

 private:
  Point value_, start_, delta_;
  float height_;
  unsigned jumps_;
  bool relative_;
};

// A cubic curve from where the node stands through two control points to the end.
class BezierAction : public TimedAction {
 public:
  // In the relative form the control points and the end are all offsets from the node's start, not
  // from one another.
  BezierAction(float seconds, Point control1, Point control2, Point end, bool relative);
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return relative_ ? "BezierBy" : "BezierTo"; }

 private:
  Point c1_, c2_, end_, start_;
  // Filled by start in both forms; c1_, c2_ and end_ keep the values as given, so that clone and
  // reverse do not depend on a run.
  Point rc1_, rc2_, rend_;  // relative to the start
  bool relative_;
};

class SkewAction : public TimedAction {
 public:
  SkewAction(float seconds, float sx, float sy, bool relative);
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return relative_ ? "SkewBy" : "SkewTo"; }

 private:
  // dx_ and dy_ hold the change to make, whichever form was asked for, and startX_ and startY_ the
  // skew it is added to.
  float sx_, sy_, startX_ = 0, startY_ = 0, dx_ = 0, dy_ = 0;
  bool relative_;
};

// Has no start or update of its own: it changes nothing on the node and serves only for its
// duration.
class DelayAction : public TimedAction {
 public:
  explicit DelayAction(float seconds) : TimedAction(seconds) {}
  Action* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "Delay"; }
};

// Instant: calls a function (with or without the node).
class CallAction : public TimedAction {
 public:
  // The two constructors fill one function each and leave the other empty. A call with no node
  // argument takes precedence where the action chooses between them.
  explicit CallAction(std::function<void()> fn);
  explicit CallAction(std::function<void(Node*)> fn);
  Action* clone() const override;
  Action* reverse() const override;
  void update(float t) override;
  const char* kindName() const override { return "Call"; }

 private:
  std::function<void()> plain_;
  std::function<void(Node*)> withNode_;
};

// Instant: shows, hides or toggles the node.
class VisibilityAction : public TimedAction {
 public:
  enum class Mode { Show, Hide, Toggle };
  // Passes no duration to the base class, which is what sets the instant actions apart from the
  // timed ones here.
  explicit VisibilityAction(Mode mode) : mode_(mode) {}
  Action* clone() const override;
  Action* reverse() const override;
  void update(float t) override;
  const char* kindName() const override;

 private:
  Mode mode_;
};

// Instant: takes the node off its parent.
class RemoveSelfAction : public TimedAction {
 public:
  // The flag is handed on unchanged to the node's removeFromParent.
  explicit RemoveSelfAction(bool cleanup) : cleanup_(cleanup) {}
  Action* clone() const override;
  Action* reverse() const override;
  void update(float t) override;
  const char* kindName() const override { return "RemoveSelf"; }

 private:
  bool cleanup_;
};

// Instant: puts the node at a point.
class PlaceAction : public TimedAction {
 public:
  // Has no reverse of its own, as the earlier position is not recorded; a call to reverse gets
  // whatever TimedAction provides.
  explicit PlaceAction(Point at) : at_(at) {}
  Action* clone() const override;
  void update(float t) override;
  const char* kindName() const override { return "Place"; }

 private:
  Point at_;
};
// Maps the fraction to a frame number and shows that frame, taking its duration from the animation
// instead of a parameter. If the animation asks for it, stop puts back the frame that was showing
// at start, whether the run ended or was cut short.
class FrameAnimationAction : public TimedAction {
 public:
  explicit FrameAnimationAction(FrameAnimation* animation);
  ~FrameAnimationAction() override;
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void stop() override;
  void update(float t) override;
  // Hands out the pointer without adding a reference; a caller that keeps it beyond this action's
  // life must retain it.
  FrameAnimation* animation() const { return animation_; }
  const char* kindName() const override { return "FrameAnimation"; }

 private:
  // Retained by the constructor and released by the destructor; may be null, in which case update
  // does nothing.
  FrameAnimation* animation_;
  Retained<Object> original_;
  // The index last shown, counted across all loops, or -1 before the first frame of a run.
  long shown_ = -1;
};

// Moves a ProgressTarget node's percentage.
class ProgressAction : public TimedAction {
 public:
  // from < 0: start from the node's current percentage.
  ProgressAction(float seconds, float from, float to);
  Action* clone() const override;
  Action* reverse() const override;
  void start(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return "Progress"; }

 private:
  // A negative from_ is a marker, not a percentage. startAt_ holds the real starting value once
  // start has run.
  float from_, to_, startAt_ = 0;
};

// A camera orbit: kept as asked (radius, angles), with no effect on a headless screen.
class OrbitAction : public TimedAction {
 public:
  OrbitAction(float seconds, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
              float angleX, float deltaAngleX);
  Action* clone() const override;
  Action* reverse() const override;
  const char* kindName() const override { return "Orbit"; }
  // Public and plain: clone and reverse read them as they are at that moment, so a change made
  // after construction is carried into the copy.
  float radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX;
};

namespace act {
TimedAction* moveTo(float seconds, Point to);
TimedAction* moveBy(float seconds, Point delta);
TimedAction* scaleTo(float seconds, float scale);
TimedAction* scaleTo(float seconds, float sx, float sy);
TimedAction* scaleBy(float seconds, float factor);
TimedAction* scaleBy(float seconds, float fx, float fy);
// Turns at most 180 degrees, whichever way is shorter; use rotateBy for a chosen direction or for
// several turns.
TimedAction* rotateTo(float seconds, float degrees);
TimedAction* rotateBy(float seconds, float degrees);
TimedAction* fadeIn(float seconds);
TimedAction* fadeOut(float seconds);
// Has no reverse, unlike fadeIn and fadeOut.
TimedAction* fadeTo(float seconds, std::uint8_t opacity);
TimedAction* tintTo(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// The changes may be negative, which darkens the channel.
TimedAction* tintBy(float seconds, int dr, int dg, int db);
TimedAction* blink(float seconds, unsigned times);
TimedAction* jumpTo(float seconds, Point to, float height, unsigned jumps);
TimedAction* jumpBy(float seconds, Point delta, float height, unsigned jumps);
TimedAction* bezierTo(float seconds, Point control1, Point control2, Point end);
TimedAction* bezierBy(float seconds, Point control1, Point control2, Point end);
TimedAction* skewTo(float seconds, float sx, float sy);
// The values are added to the node's skew at start, not multiplied as in scaleBy.
TimedAction* skewBy(float seconds, float dx, float dy);
TimedAction* delay(float seconds);
TimedAction* call(std::function<void()> fn);
TimedAction* callWithNode(std::function<void(Node*)> fn);
TimedAction* show();
TimedAction* hide();
TimedAction* toggleVisibility();
// Cleanup is on unless the caller turns it off.
TimedAction* removeSelf(bool cleanup = true);
TimedAction* place(Point at);
TimedAction* animate(FrameAnimation* animation);
// Starts from the percentage the node has when the action starts, so it has no reverse;
// progressFromTo has one.
TimedAction* progressTo(float seconds, float percent);
// A negative from is treated as 0.
TimedAction* progressFromTo(float seconds, float from, float to);
TimedAction* orbit(float seconds, float radius, float deltaRadius, float angleZ,
                   float deltaAngleZ, float angleX, float deltaAngleX);
}  // namespace act

}  // namespace engine
