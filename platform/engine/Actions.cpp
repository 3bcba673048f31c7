/*
 * Turns a fraction of an action's duration into a value set on the node. start samples the node's
 * current state, and update works from that sample and the fraction rather than from the previous
 * frame, so skipped frames leave no error behind. Most absolute actions write the goal itself at
 * the end, because the interpolated sum can miss it by a rounding error. clone builds a new action
 * from the settings and leaves out what start sampled, so a copy samples afresh when it runs.
 * reverse returns null where the way back depends on a starting state that is not known in
 * advance, so callers must check it.
 */
#include "platform/engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace engine {
namespace {

// Does not limit t: from 10 to 30, a t of 0.25 gives 15 and a t of 1.1 gives 32.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The limits come before the cast because a plain conversion to a byte would wrap, turning 260
// into 4. Values in range are rounded, not cut: 191.5 becomes 192.
std::uint8_t clampByte(float v) {
  if (v <= 0) return 0;
  if (v >= 255) return 255;
  return static_cast<std::uint8_t>(std::lround(v));
}

}  // namespace

// --- move

MoveAction::MoveAction(float seconds, Point value, bool relative)
    : TimedAction(seconds), value_(value), relative_(relative) {}

Action* MoveAction::clone() const { return autoreleased(new MoveAction(duration(), value_, relative_)); }

// The way back from an absolute move is the place where the node stood, which is unknown until
// start, so only the relative form can be reversed.
Action* MoveAction::reverse() const {
  return relative_ ? autoreleased(new MoveAction(duration(), -value_, true)) : nullptr;
}

void MoveAction::start(Node* target) {
  TimedAction::start(target);
  start_ = target->position();
  // Both forms are reduced to an offset: a move to x = 100 from x = 30 gets a delta of 70, while a
  // move by 100 keeps 100.
  delta_ = relative_ ? value_ : value_ - start_;
}

void MoveAction::update(float t) {
  if (!target_) return;
  // Relative moves skip this branch, as their end is start_ + delta_ by definition.
  if (t >= 1 && !relative_) {
    target_->setPosition(value_);
    return;
  }
  target_->setPosition(start_ + delta_ * t);
}

// --- scale

ScaleAction::ScaleAction(float seconds, float sx, float sy, bool relative)
    : TimedAction(seconds), sx_(sx), sy_(sy), relative_(relative) {}

Action* ScaleAction::clone() const {
  return autoreleased(new ScaleAction(duration(), sx_, sy_, relative_));
}

// Relative scaling multiplies, so its opposite is the reciprocal: a factor of 2 is undone by 0.5.
// A factor of 0 has no reciprocal and gives null.
Action* ScaleAction::reverse() const {
  if (!relative_ || sx_ == 0 || sy_ == 0) return nullptr;
  return autoreleased(new ScaleAction(duration(), 1 / sx_, 1 / sy_, true));
}

void ScaleAction::start(Node* target) {
  TimedAction::start(target);
  startX_ = target->scaleX();
  startY_ = target->scaleY();
  // A relative value is a factor, not an addend: a node at scale 1.5 scaled by 2 ends at 3.
  endX_ = relative_ ? startX_ * sx_ : sx_;
  endY_ = relative_ ? startY_ * sy_ : sy_;
}

void ScaleAction::update(float t) {
  if (!target_) return;
  if (t >= 1) {
    target_->setScale(endX_, endY_);
    return;
  }
  target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

// --- rotate

RotateAction::RotateAction(float seconds, float degrees, bool relative)
    : TimedAction(seconds), value_(degrees), relative_(relative) {}

Action* RotateAction::clone() const {
  return autoreleased(new RotateAction(duration(), value_, relative_));
}

Action* RotateAction::reverse() const {
  return relative_ ? autoreleased(new RotateAction(duration(), -value_, true)) : nullptr;
}

void RotateAction::start(Node* target) {
  TimedAction::start(target);
  start_ = target->rotation();
  // A relative turn is taken in full, so 720 degrees makes two whole turns instead of being
  // shortened to none.
  if (relative_) {
    delta_ = value_;
    return;
  }
  // The short way round.
  delta_ = std::fmod(value_ - start_, 360.0f);
  // fmod leaves the difference between -360 and 360 with its sign kept, and one correction brings
  // it within half a turn. From 10 to 350 the difference of 340 becomes -20; from 350 to 10, -340
  // becomes 20. Exactly 180 either way is left alone.
  if (delta_ > 180) delta_ -= 360;
  if (delta_ < -180) delta_ += 360;
}

void RotateAction::update(float t) {
  if (!target_) return;
  // The short way can end a whole turn away from the number asked for: from 10 to 350 it ends at
  // -10. The goal is written only where it agrees with the sum; elsewhere the sum stays, so that
  // the last frame shows no jump in the value.
  if (t >= 1 && !relative_ && std::fabs((start_ + delta_) - value_) < 1e-3f) {
    target_->setRotation(value_);
    return;
  }
  target_->setRotation(start_ + delta_ * t);
}

// --- fade

FadeAction::FadeAction(float seconds, Mode mode, std::uint8_t to)
    : TimedAction(seconds), mode_(mode), to_(to) {}

Action* FadeAction::clone() const { return autoreleased(new FadeAction(duration(), mode_, to_)); }

Action* FadeAction::reverse() const {
  switch (mode_) {
    case Mode::In: return autoreleased(new FadeAction(duration(), Mode::Out, 0));
    case Mode::Out: return autoreleased(new FadeAction(duration(), Mode::In, 255));
    // The opacity to return to is whatever the node had at start, so there is nothing to build a
    // reverse from.
    case Mode::To: return nullptr;
  }
  return nullptr;
}

const char* FadeAction::kindName() const {
  return mode_ == Mode::In ? "FadeIn" : mode_ == Mode::Out ? "FadeOut" : "FadeTo";
}

void FadeAction::start(Node* target) {
  TimedAction::start(target);
  // Sampled for fade-ins and fade-outs too, so a fade-in of a node at opacity 128 runs from 128 to
  // 255 and does not begin at 0.
  from_ = target->opacity();
}

void FadeAction::update(float t) {
  if (!target_) return;
  // Half way from 128 to 255 the value is 191.5, which is written as 192.
  target_->setOpacity(t >= 1 ? to_ : clampByte(lerp(from_, to_, t)));
}

// --- tint

TintAction::TintAction(float seconds, int r, int g, int b, bool relative)
    : TimedAction(seconds), r_(r), g_(g), b_(b), relative_(relative) {}

Action* TintAction::clone() const { return autoreleased(new TintAction(duration(), r_, g_, b_, relative_)); }

Action* TintAction::reverse() const {
  // Undoes the change only if no channel was clamped on the way: 200 plus 100 shows as 255, and
  // the reverse then ends at 155.
  return relative_ ? autoreleased(new TintAction(duration(), -r_, -g_, -b_, true)) : nullptr;
}

void TintAction::start(Node* target) {
  TimedAction::start(target);
  from_ = target->color();
}

void TintAction::update(float t) {
  if (!target_) return;
  // The goal is left unclamped, and only the interpolated value is limited. Adding 100 to a
  // channel at 200 aims at 300, so it reads 250 half way and stays at 255 from a little later on.
  // Capping t at 1 keeps an overshooting fraction from passing the goal.
  auto channel = [&](std::uint8_t from, int value) {
    const float to = relative_ ? from + value : value;
    return clampByte(lerp(from, to, std::min(t, 1.0f)));
  };
  target_->setColor(Color3(channel(from_.r, r_), channel(from_.g, g_), channel(from_.b, b_)));
}

// --- blink

BlinkAction::BlinkAction(float seconds, unsigned times) : TimedAction(seconds), times_(times) {}

Action* BlinkAction::clone() const { return autoreleased(new BlinkAction(duration(), times_)); }

// The node ends as visible as it began, so blinking backwards is the same blink.
Action* BlinkAction::reverse() const { return clone(); }

void BlinkAction::start(Node* target) {
  TimedAction::start(target);
  wasVisible_ = target->isVisible();
}

void BlinkAction::stop() {
  // Covers an action removed in a hidden phase, which would otherwise leave the node hidden. It
  // comes before the base stop, while target_ is still at hand.
  if (target_) target_->setVisible(wasVisible_);
  TimedAction::stop();
}

void BlinkAction::update(float t) {
  // With zero blinks there is no slice length to divide by, and the node's visibility is left as
  // it is.
  if (!target_ || times_ == 0) return;
  if (t >= 1) {
    target_->setVisible(wasVisible_);
    return;
  }
  // One slice is one blink, hidden in its first half and visible in its second. With 2 blinks a
  // slice is 0.5, so the node is hidden up to 0.25, visible until 0.5, then hidden again. The node
  // is shown in the second half even if it was hidden before; its old state returns at the end.
  const float slice = 1.0f / static_cast<float>(times_);
  const float m = std::fmod(t, slice);
  target_->setVisible(m > slice / 2);
}

// --- jump

JumpAction::JumpAction(float seconds, Point value, float height, unsigned jumps, bool relative)
    : TimedAction(seconds), value_(value), height_(height), jumps_(jumps), relative_(relative) {}

Action* JumpAction::clone() const {
  return autoreleased(new JumpAction(duration(), value_, height_, jumps_, relative_));
}

// Only the travel is negated. The height keeps its sign, so the hops still rise the same way on
// the way back.
Action* JumpAction::reverse() const {
  return relative_ ? autoreleased(new JumpAction(duration(), -value_, height_, jumps_, true)) : nullptr;
}

void JumpAction::start(Node* target) {
  TimedAction::start(target);
  start_ = target->position();
  delta_ = relative_ ? value_ : value_ - start_;
}

void JumpAction::update(float t) {
  if (!target_) return;
  if (t >= 1) {
    target_->setPosition(relative_ ? start_ + delta_ : value_);
    return;
  }
  // How far the current hop has got, from 0 up to 1. With 0 jumps it stays 0 and the node slides
  // in a straight line.
  const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  // The parabola 4 * f * (1 - f) is 0 at both ends of a hop and 1 in its middle, so each hop peaks
  // at height_ above the line of travel. With 2 jumps of height 50, t = 0.25 gives a frac of 0.5
  // and adds the full 50 to a quarter of delta_.y.
  const float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
  target_->setPosition(start_ + Point(delta_.x * t, y));
}

// --- bezier

BezierAction::BezierAction(float seconds, Point control1, Point control2, Point end, bool relative)
    : TimedAction(seconds), c1_(control1), c2_(control2), end_(end), relative_(relative) {}

Action* BezierAction::clone() const {
  return autoreleased(new BezierAction(duration(), c1_, c2_, end_, relative_));
}

// The control points swap places because the last one met going forward is the first one met going
// back. Controls (0, 50) and (100, 50) with end (100, 0) become (0, 50) and (-100, 50) with end
// (-100, 0).
Action* BezierAction::reverse() const {
  if (!relative_) return nullptr;
  // The same curve walked backwards, relative to its own end.
  return autoreleased(new BezierAction(duration(), c2_ - end_, c1_ - end_, -end_, true));
}

void BezierAction::start(Node* target) {
  TimedAction::start(target);
  start_ = target->position();
  // Both forms become offsets from the start, so update needs a single formula and absolute points
  // stay untouched for the next run.
  if (relative_) {
    rc1_ = c1_;
    rc2_ = c2_;
    rend_ = end_;
  } else {
    rc1_ = c1_ - start_;
    rc2_ = c2_ - start_;
    rend_ = end_ - start_;
  }
}

void BezierAction::update(float t) {
  if (!target_) return;
  if (t >= 1) {
    target_->setPosition(relative_ ? start_ + rend_ : end_);
    return;
  }
  const float u = 1 - t;
  // The cubic Bezier weights for the two controls and the end. The start's own weight, u cubed, is
  // left out because the start is the zero offset here. At t = 0.5 they are 0.375, 0.375 and
  // 0.125.
  const float b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  target_->setPosition(start_ + rc1_ * b1 + rc2_ * b2 + rend_ * b3);
}

// --- skew

SkewAction::SkewAction(float seconds, float sx, float sy, bool relative)
    : TimedAction(seconds), sx_(sx), sy_(sy), relative_(relative) {}

Action* SkewAction::clone() const { return autoreleased(new SkewAction(duration(), sx_, sy_, relative_)); }

Action* SkewAction::reverse() const {
  return relative_ ? autoreleased(new SkewAction(duration(), -sx_, -sy_, true)) : nullptr;
}

void SkewAction::start(Node* target) {
  TimedAction::start(target);
  startX_ = target->skewX();
  startY_ = target->skewY();
  dx_ = relative_ ? sx_ : sx_ - startX_;
  dy_ = relative_ ? sy_ : sy_ - startY_;
}

void SkewAction::update(float t) {
  if (!target_) return;
  // The relative form has no goal of its own to land on and goes through the general formula at
  // the end as well.
  if (t >= 1 && !relative_) {
    target_->setSkewX(sx_);
    target_->setSkewY(sy_);
    return;
  }
  target_->setSkewX(startX_ + dx_ * t);
  target_->setSkewY(startY_ + dy_ * t);
}

// --- delay and instants

Action* DelayAction::clone() const { return autoreleased(new DelayAction(duration())); }
// Waiting takes the same time in either direction, so a copy serves as the reverse.
Action* DelayAction::reverse() const { return clone(); }

CallAction::CallAction(std::function<void()> fn) : plain_(std::move(fn)) {}
CallAction::CallAction(std::function<void(Node*)> fn) : withNode_(std::move(fn)) {}

// Passes on whichever function is set. Copying a std::function copies the callable in it, so
// values captured by copy are separate in the clone, while captured references and pointers still
// lead to the same objects.
Action* CallAction::clone() const {
  return plain_ ? autoreleased(new CallAction(plain_)) : autoreleased(new CallAction(withNode_));
}

// A call cannot be undone; the reverse makes the same call again.
Action* CallAction::reverse() const { return clone(); }

void CallAction::update(float) {
  if (plain_) {
    auto fn = plain_;  // the call may stop this action
    fn();
  } else if (withNode_) {
    // Copied for the same reason as above: the local keeps the callable alive even if the call
    // ends in this action's destruction.
    auto fn = withNode_;
    fn(target_);
  }
}

Action* VisibilityAction::clone() const { return autoreleased(new VisibilityAction(mode_)); }

Action* VisibilityAction::reverse() const {
  switch (mode_) {
    case Mode::Show: return autoreleased(new VisibilityAction(Mode::Hide));
    case Mode::Hide: return autoreleased(new VisibilityAction(Mode::Show));
    // Toggling twice restores the state, so a toggle is its own reverse.
    case Mode::Toggle: return clone();
  }
  return nullptr;
}

const char* VisibilityAction::kindName() const {
  return mode_ == Mode::Show ? "Show" : mode_ == Mode::Hide ? "Hide" : "ToggleVisibility";
}

void VisibilityAction::update(float) {
  if (!target_) return;
  switch (mode_) {
    case Mode::Show: target_->setVisible(true); break;
    case Mode::Hide: target_->setVisible(false); break;
    // Reads the visibility at the moment it runs, so the result depends on what earlier actions
    // left behind.
    case Mode::Toggle: target_->setVisible(!target_->isVisible()); break;
  }
}

Action* RemoveSelfAction::clone() const { return autoreleased(new RemoveSelfAction(cleanup_)); }
// There is no parent on record to put the node back under, so the reverse is another removal.
Action* RemoveSelfAction::reverse() const { return clone(); }

void RemoveSelfAction::update(float) {
  // Kept as the last thing done here, since taking the node off its parent may stop this very
  // action.
  if (target_) target_->removeFromParent(cleanup_);
}

Action* PlaceAction::clone() const { return autoreleased(new PlaceAction(at_)); }

void PlaceAction::update(float) {
  if (target_) target_->setPosition(at_);
}
// --- frame animation

FrameAnimationAction::FrameAnimationAction(FrameAnimation* animation) : animation_(animation) {
  retainIf(animation_);
  // Read once, here. A null animation gives a zero duration, and a change made to the animation
  // later does not alter the timing of this action.
  duration_ = animation_ ? toMicros(animation_->duration()) : 0;
}

FrameAnimationAction::~FrameAnimationAction() { releaseIf(animation_); }

// The copy shares the same FrameAnimation object and holds its own reference to it.
Action* FrameAnimationAction::clone() const {
  return autoreleased(new FrameAnimationAction(animation_));
}

Action* FrameAnimationAction::reverse() const {
  if (!animation_) return nullptr;
  // The frames are copied into a new list because the animation may be shared with clones, which
  // must go on playing forwards.
  std::vector<Object*> frames(animation_->frames().begin(), animation_->frames().end());
  std::reverse(frames.begin(), frames.end());
  FrameAnimation* back =
      FrameAnimation::create(frames, animation_->delayPerFrame(), animation_->loops());
  // create is not given this setting, so it has to be carried over separately.
  back->setRestoresOriginalFrame(animation_->restoresOriginalFrame());
  return autoreleased(new FrameAnimationAction(back));
}

void FrameAnimationAction::start(Node* target) {
  TimedAction::start(target);
  // No frame index is negative, so the first update after each start shows its frame, even index
  // 0.
  shown_ = -1;
  auto* frames = dynamic_cast<FrameTarget*>(target);
  // Held by a retaining pointer, so the frame lives until stop can show it again. On a node that
  // is not a FrameTarget it is null, and the action just takes up its time.
  original_ = frames ? frames->shownFrame() : nullptr;
}

void FrameAnimationAction::stop() {
  if (animation_ && animation_->restoresOriginalFrame() && original_)
    if (auto* frames = dynamic_cast<FrameTarget*>(target_)) frames->showFrame(original_.get());
  // Comes after the restore, which needs the frame, and gives up the reference so that a stopped
  // action does not keep the frame alive.
  original_.reset();
  TimedAction::stop();
}

void FrameAnimationAction::update(float t) {
  auto* frames = dynamic_cast<FrameTarget*>(target_);
  if (!frames || !animation_ || animation_->frames().empty()) return;
  const long count = static_cast<long>(animation_->frames().size());
  // Counts frames over all loops, with 0 loops treated as 1. With 4 frames and 2 loops the total
  // is 8: t = 0.6 gives index 4, which is frame 0 of the second loop.
  const long total = count * static_cast<long>(std::max(1u, animation_->loops()));
  long index = static_cast<long>(std::floor(static_cast<double>(t) * static_cast<double>(total)));
  // At t = 1 the index would equal total, one past the end. Limiting it to total - 1 leaves the
  // last frame showing instead of wrapping round to the first.
  index = std::min(std::max(index, 0L), total - 1);
  // Many updates fall within one frame's time, and the node is touched only when the index moves
  // on.
  if (index == shown_) return;
  shown_ = index;
  frames->showFrame(animation_->frames()[static_cast<std::size_t>(index % count)]);
}

// --- progress

ProgressAction::ProgressAction(float seconds, float from, float to)
    : TimedAction(seconds), from_(from), to_(to) {}

Action* ProgressAction::clone() const { return autoreleased(new ProgressAction(duration(), from_, to_)); }

Action* ProgressAction::reverse() const {
  // A negative from_ stands for the percentage found at start, which is not known yet, so there is
  // no goal to go back to.
  return from_ >= 0 ? autoreleased(new ProgressAction(duration(), to_, from_)) : nullptr;
}

void ProgressAction::start(Node* target) {
  TimedAction::start(target);
  auto* p = dynamic_cast<ProgressTarget*>(target);
  // A node that is not a ProgressTarget starts from 0 here, but update then returns before using
  // it.
  startAt_ = from_ >= 0 ? from_ : (p ? p->percentage() : 0);
}

void ProgressAction::update(float t) {
  auto* p = dynamic_cast<ProgressTarget*>(target_);
  if (!p) return;
  p->setPercentage(t >= 1 ? to_ : lerp(startAt_, to_, t));
}

// --- orbit

OrbitAction::OrbitAction(float seconds, float r, float dr, float z, float dz, float x, float dx)
    : TimedAction(seconds), radius(r), deltaRadius(dr), angleZ(z), deltaAngleZ(dz), angleX(x),
      deltaAngleX(dx) {}

Action* OrbitAction::clone() const {
  return autoreleased(
      new OrbitAction(duration(), radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX));
}

// Starts where the forward orbit ends and takes back each change: radius 10 with delta 5 becomes
// radius 15 with delta -5.
Action* OrbitAction::reverse() const {
  return autoreleased(new OrbitAction(duration(), radius + deltaRadius, -deltaRadius,
                                      angleZ + deltaAngleZ, -deltaAngleZ, angleX + deltaAngleX,
                                      -deltaAngleX));
}

// --- factories

namespace act {
TimedAction* moveTo(float s, Point to) { return autoreleased(new MoveAction(s, to, false)); }
TimedAction* moveBy(float s, Point d) { return autoreleased(new MoveAction(s, d, true)); }
TimedAction* scaleTo(float s, float k) { return autoreleased(new ScaleAction(s, k, k, false)); }
TimedAction* scaleTo(float s, float x, float y) { return autoreleased(new ScaleAction(s, x, y, false)); }
TimedAction* scaleBy(float s, float k) { return autoreleased(new ScaleAction(s, k, k, true)); }
TimedAction* scaleBy(float s, float x, float y) { return autoreleased(new ScaleAction(s, x, y, true)); }
TimedAction* rotateTo(float s, float d) { return autoreleased(new RotateAction(s, d, false)); }
TimedAction* rotateBy(float s, float d) { return autoreleased(new RotateAction(s, d, true)); }
// The opacity passed along must match the mode, since update reads only the opacity and not the
// mode.
TimedAction* fadeIn(float s) { return autoreleased(new FadeAction(s, FadeAction::Mode::In, 255)); }
TimedAction* fadeOut(float s) { return autoreleased(new FadeAction(s, FadeAction::Mode::Out, 0)); }
TimedAction* fadeTo(float s, std::uint8_t o) {
  return autoreleased(new FadeAction(s, FadeAction::Mode::To, o));
}
TimedAction* tintTo(float s, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return autoreleased(new TintAction(s, r, g, b, false));
}
TimedAction* tintBy(float s, int r, int g, int b) { return autoreleased(new TintAction(s, r, g, b, true)); }
TimedAction* blink(float s, unsigned times) { return autoreleased(new BlinkAction(s, times)); }
TimedAction* jumpTo(float s, Point to, float h, unsigned n) {
  return autoreleased(new JumpAction(s, to, h, n, false));
}
TimedAction* jumpBy(float s, Point d, float h, unsigned n) {
  return autoreleased(new JumpAction(s, d, h, n, true));
}
TimedAction* bezierTo(float s, Point c1, Point c2, Point e) {
  return autoreleased(new BezierAction(s, c1, c2, e, false));
}
TimedAction* bezierBy(float s, Point c1, Point c2, Point e) {
  return autoreleased(new BezierAction(s, c1, c2, e, true));
}
TimedAction* skewTo(float s, float x, float y) { return autoreleased(new SkewAction(s, x, y, false)); }
TimedAction* skewBy(float s, float x, float y) { return autoreleased(new SkewAction(s, x, y, true)); }
TimedAction* delay(float s) { return autoreleased(new DelayAction(s)); }
TimedAction* call(std::function<void()> fn) { return autoreleased(new CallAction(std::move(fn))); }
// The type of fn picks the CallAction constructor that keeps the node version.
TimedAction* callWithNode(std::function<void(Node*)> fn) {
  return autoreleased(new CallAction(std::move(fn)));
}
TimedAction* show() { return autoreleased(new VisibilityAction(VisibilityAction::Mode::Show)); }
TimedAction* hide() { return autoreleased(new VisibilityAction(VisibilityAction::Mode::Hide)); }
TimedAction* toggleVisibility() {
  return autoreleased(new VisibilityAction(VisibilityAction::Mode::Toggle));
}
TimedAction* removeSelf(bool cleanup) { return autoreleased(new RemoveSelfAction(cleanup)); }
TimedAction* place(Point at) { return autoreleased(new PlaceAction(at)); }
TimedAction* animate(FrameAnimation* a) { return autoreleased(new FrameAnimationAction(a)); }
// The -1 asks ProgressAction to start from the node's current percentage.
TimedAction* progressTo(float s, float to) { return autoreleased(new ProgressAction(s, -1, to)); }
TimedAction* progressFromTo(float s, float from, float to) {
  // A negative start is raised to 0, because the action would otherwise read it as a request for
  // the current percentage.
  return autoreleased(new ProgressAction(s, from < 0 ? 0 : from, to));
}
TimedAction* orbit(float s, float r, float dr, float z, float dz, float x, float dx) {
  return autoreleased(new OrbitAction(s, r, dr, z, dz, x, dx));
}
}  // namespace act

}  // namespace engine
