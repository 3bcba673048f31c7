/*
 * Runs the UI frame by frame: a tick runs queued work, advances time-driven objects and moves
 * scene changes along. A change goes from pending_ to beginChange, which edits stack_ and fires
 * hooks; a timed one then rests in changing_ until stepScenes has counted its length and calls
 * finishChange. Queued entries are moved into locals before their callbacks run, so a callback can
 * queue more without disturbing the loop. Only posted_ is guarded by a mutex; the other state
 * relies on a single thread using it.
 */
#include "platform/engine/Director.h"

#include <algorithm>

#include "platform/engine/ActionRunner.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FrameAnimation.h"
#include "platform/engine/Node.h"
#include "platform/engine/UiThread.h"
#include "platform/log/AndroidLog.h"

namespace engine {

Director& Director::instance() {
  // Never destroyed: nodes released at exit still reach it.
  static Director* director = new Director();
  return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionRunner>()),
      events_(std::make_unique<EventDispatcher>()) {}

// Defined here because the header only forward-declares ActionRunner and EventDispatcher, and
// unique_ptr needs complete types to delete them.
Director::~Director() = default;

// --- posting

void Director::post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(postMutex_);
  posted_.push_back(std::move(fn));
}

std::size_t Director::pendingPosts() const {
  std::lock_guard<std::mutex> lock(postMutex_);
  return posted_.size();
}

void Director::runPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    // Swapping lets the tasks run without the lock; a task that called post under this
    // non-recursive mutex would deadlock.
    batch.swap(posted_);
  }
  // What these tasks post waits for the next tick.
  for (auto& fn : batch) fn();
}

// --- frames

void Director::tick(float seconds) { tickMicros(toMicros(seconds)); }

void Director::tickMicros(Micros dt) {
  ENGINE_UI_THREAD_ONLY();
  if (ticking_) {
    // A frame asked for from inside a frame would run callbacks inside their own calls.
    platform::log::write(platform::log::kWarn, "engine", "tick: already inside a frame");
    return;
  }
  ticking_ = true;
  if (dt < 0) dt = 0;
  runPosted();
  scheduler_->update(dt);
  actions_->update(dt);
  stepScenes(dt);
  runRemovals();
  // Moved after the callbacks, so within a frame clock() still reads the total before it: 0
  // throughout the first tick.
  clock_ += dt;
  ++frames_;
  AutoreleasePool::shared().drain();
  ticking_ = false;
}

void Director::removeAtFrameEnd(Node* node) {
  ENGINE_UI_THREAD_ONLY();
  if (!node) return;
  // A node asked for twice is queued once; the Retained entry holds it until runRemovals.
  for (const Retained<Node>& queued : removals_)
    if (queued.get() == node) return;
  removals_.emplace_back(node);
}

void Director::runRemovals() {
  // Removals asked for by the clean-ups run here wait for the next frame.
  std::vector<Retained<Node>> due;
  due.swap(removals_);
  for (Retained<Node>& node : due) node->removeFromParent(true);
}

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) animationInterval_ = seconds;
}

// --- view

void Director::openView(const std::string& name, Size frame) {
  ENGINE_UI_THREAD_ONLY();
  hasView_ = true;
  viewName_ = name;
  setFrameSize(frame);
}

void Director::setFrameSize(Size frame) {
  frame_ = frame;
  recomputeView();
}

void Director::setDesignSize(Size design, FitPolicy policy) {
  if (design.width <= 0 || design.height <= 0) return;
  design_ = design;
  policy_ = policy;
  recomputeView();
}

// Each policy starts from the whole design area with no offsets and overrides what it changes. The
// cases below are traced for a 1920x1080 design on a 2400x1080 frame: sx 1.25, sy 1.
void Director::recomputeView() {
  const float sx = design_.width > 0 ? frame_.width / design_.width : 1;
  const float sy = design_.height > 0 ? frame_.height / design_.height : 1;
  win_ = design_;
  visibleSize_ = design_;
  visibleOrigin_ = Point();
  viewportOrigin_ = Point();
  switch (policy_) {
    case FitPolicy::ExactFit:
      scaleX_ = sx;
      scaleY_ = sy;
      break;
    // Scale 1.25 makes the design 1350 pixels high, so 864 of its 1080 units show, from y 108 up,
    // and the viewport origin is y -135.
    case FitPolicy::NoBorder: {
      const float s = std::max(sx, sy);
      scaleX_ = scaleY_ = s;
      visibleSize_ = Size(frame_.width / s, frame_.height / s);
      visibleOrigin_ = Point((design_.width - visibleSize_.width) / 2,
                             (design_.height - visibleSize_.height) / 2);
      viewportOrigin_ = Point((frame_.width - design_.width * s) / 2,
                              (frame_.height - design_.height * s) / 2);
      break;
    }
    // Scale 1 leaves 480 pixels of width over, so the design area starts 240 pixels from the left.
    case FitPolicy::ShowAll: {
      const float s = std::min(sx, sy);
      scaleX_ = scaleY_ = s;
      viewportOrigin_ = Point((frame_.width - design_.width * s) / 2,
                              (frame_.height - design_.height * s) / 2);
      break;
    }
    // The window itself is resized to fill the frame, so no offset is needed: 2400x1080 here,
    // 1920x864 under FixedWidth.
    case FitPolicy::FixedHeight:
      scaleX_ = scaleY_ = sy;
      win_ = visibleSize_ = Size(sy > 0 ? frame_.width / sy : design_.width, design_.height);
      break;
    case FitPolicy::FixedWidth:
      scaleX_ = scaleY_ = sx;
      win_ = visibleSize_ = Size(design_.width, sx > 0 ? frame_.height / sx : design_.height);
      break;
  }
}

// Flips y, takes off the viewport offset, then divides by the scale, unless that is zero. With the
// 240-pixel ShowAll border, pixel (240, 0) becomes world (0, 1080); pixels in the left border give
// a negative x.
Point Director::framePointToWorld(Point pixel) const {
  const float fromBottom = frame_.height - pixel.y;
  return Point(scaleX_ != 0 ? (pixel.x - viewportOrigin_.x) / scaleX_ : pixel.x,
               scaleY_ != 0 ? (fromBottom - viewportOrigin_.y) / scaleY_ : fromBottom);
}

// --- scenes

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::runScene(Scene* scene) {
  ENGINE_UI_THREAD_ONLY();
  if (!scene) return;
  // With a scene already up this becomes a queued replace. replaceScene calls back only when the
  // stack is empty and no change is active, so the two cannot loop.
  if (!stack_.empty() || changing_.active) {
    replaceScene(scene);
    return;
  }
  ended_ = false;
  stack_.emplace_back(scene);
  scene->onEnter();
  scene->onEnterTransitionFinished();
}

void Director::replaceScene(Scene* scene, Transition transition, float seconds) {
  ENGINE_UI_THREAD_ONLY();
  if (!scene) return;
  // The queue counts too: with an empty stack and a pop still waiting, showing the scene at once
  // would overtake it.
  if (stack_.empty() && !changing_.active && pending_.empty()) {
    runScene(scene);
    return;
  }
  pending_.push_back({ChangeKind::Replace, Retained<Scene>(scene), transition, toMicros(seconds)});
}

void Director::pushScene(Scene* scene, Transition transition, float seconds) {
  ENGINE_UI_THREAD_ONLY();
  if (!scene) return;
  if (stack_.empty() && !changing_.active && pending_.empty()) {
    runScene(scene);
    return;
  }
  pending_.push_back({ChangeKind::Push, Retained<Scene>(scene), transition, toMicros(seconds)});
}

void Director::popScene(Transition transition, float seconds) {
  ENGINE_UI_THREAD_ONLY();
  pending_.push_back({ChangeKind::Pop, Retained<Scene>(), transition, toMicros(seconds)});
}

void Director::stepScenes(Micros dt) {
  if (changing_.active) {
    changing_.elapsed += dt;
    if (changing_.elapsed < changing_.length) return;
    finishChange();
    dt = 0;  // the frame's time went to the change that just ended
  }
  // A cut never sets active, so several can complete in one frame; a timed change ends the loop
  // unless this frame covers its length. With dt 16667 and length 500000, elapsed starts at 16667,
  // but at 0 if another change came first in the frame.
  while (!pending_.empty() && !changing_.active) {
    // Taken off the queue before its hooks run, since a hook may append to pending_ and move its
    // storage.
    PendingChange next = std::move(pending_.front());
    pending_.erase(pending_.begin());
    beginChange(std::move(next));
    if (changing_.active) {
      // A change asked for before this frame has been under way for the whole frame.
      changing_.elapsed = dt;
      if (changing_.elapsed >= changing_.length) finishChange();
    }
    dt = 0;
  }
}

void Director::beginChange(PendingChange change) {
  Retained<Scene> outgoing;
  Retained<Scene> incoming;
  switch (change.kind) {
    case ChangeKind::Replace:
      if (stack_.empty()) {
        runScene(change.scene.get());
        return;
      }
      if (stack_.back().get() == change.scene.get()) return;  // already showing
      outgoing = stack_.back();
      incoming = change.scene;
      stack_.back() = incoming;
      break;
    case ChangeKind::Push:
      if (stack_.empty()) {
        runScene(change.scene.get());
        return;
      }
      if (std::any_of(stack_.begin(), stack_.end(),
                      [&](const Retained<Scene>& s) { return s.get() == change.scene.get(); }))
        return;  // a scene stands on the stack once
      outgoing = stack_.back();
      incoming = change.scene;
      stack_.push_back(incoming);
      break;
    case ChangeKind::Pop:
      if (stack_.empty()) return;
      outgoing = stack_.back();
      stack_.pop_back();
      if (stack_.empty()) {
        // The last scene goes: the director has nothing left to show.
        outgoing->onExitTransitionStarted();
        outgoing->onExit();
        outgoing->cleanup();
        ended_ = true;
        return;
      }
      incoming = stack_.back();
      break;
  }

  // stack_ already holds the outcome, so in the hooks below runningScene() is the incoming scene.
  // active is still false, so inTransition() stays false until a timed change has entered its
  // scene.
  changing_.kind = change.kind;
  changing_.outgoing = outgoing;
  changing_.incoming = incoming;
  changing_.transition = change.transition;
  changing_.length = change.transition == Transition::Cut ? 0 : change.length;
  changing_.elapsed = 0;

  outgoing->onExitTransitionStarted();
  if (changing_.length <= 0) {
    // A cut: the old scene leaves before the new one enters.
    outgoing->onExit();
    // A scene covered by a push stays on the stack and can be entered again after a pop, so it
    // keeps its state.
    if (change.kind != ChangeKind::Push) outgoing->cleanup();
    incoming->onEnter();
    incoming->onEnterTransitionFinished();
    changing_ = ActiveChange();
    return;
  }
  incoming->onEnter();
  changing_.active = true;
}

void Director::finishChange() {
  // Hooks first; only then does the old scene lose the director's count.
  Retained<Scene> outgoing = changing_.outgoing;
  Retained<Scene> incoming = changing_.incoming;
  const ChangeKind kind = changing_.kind;
  // Cleared before the hooks, which then see no transition under way; the locals keep both scenes
  // alive.
  changing_ = ActiveChange();
  outgoing->onExit();
  if (kind != ChangeKind::Push) outgoing->cleanup();
  incoming->onEnterTransitionFinished();
}

void Director::reset() {
  ENGINE_UI_THREAD_ONLY();
  ticking_ = false;
  pending_.clear();
  removals_.clear();
  // After a replace or pop the outgoing scene is no longer on the stack, so the loop below would
  // miss it.
  if (changing_.active) {
    Retained<Scene> outgoing = changing_.outgoing;
    changing_ = ActiveChange();
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->cleanup();
  }
  while (!stack_.empty()) {
    Retained<Scene> s = stack_.back();
    stack_.pop_back();
    // A scene covered by a finished push has already had its onExit; clean-up still follows for
    // it.
    if (s->isRunning()) {
      s->onExitTransitionStarted();
      s->onExit();
    }
    s->cleanup();
  }
  // These are emptied now but replaced only after the pool drains, so objects released in between
  // still find a scheduler, runner and dispatcher to call.
  actions_->clear();
  events_->clear();
  scheduler_->stopEverything();
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    dropped.swap(posted_);
  }
  dropped.clear();  // outside the lock: what a task held may post again
  FrameAnimationCache::shared().clear();
  AutoreleasePool::shared().drain();
  // Fresh clocks for the next user.
  scheduler_ = std::make_unique<Scheduler>();
  actions_ = std::make_unique<ActionRunner>();
  events_ = std::make_unique<EventDispatcher>();
  clock_ = 0;
  frames_ = 0;
  animationInterval_ = 1.0 / 60;
  animating_ = true;
  frame_ = Size(1920, 1080);
  hasView_ = false;
  viewName_.clear();
  design_ = Size(1920, 1080);
  policy_ = FitPolicy::ExactFit;
  // Must follow the frame, design and policy defaults, from which it derives window, scales and
  // offsets.
  recomputeView();
  ended_ = false;
}

}  // namespace engine
