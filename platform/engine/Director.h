#pragma once
// The director: the one clock and scene stack of the UI.
//
//   auto& d = engine::Director::instance();
//   d.post([] { ... });          // from any thread: runs on the UI thread at the next tick
//   d.scheduler().every(...);    // see Scheduler.h
//   d.tick(1.0f / 60);           // the host (or a test's manual clock) drives frames
//
// tick(dt) runs, in this order: the tasks posted since the last tick (in posting order),
// the scheduler and then the actions (time in whole microseconds), scene changes and
// transitions, and last the autorelease pool's drain.
//
// Everything but post() belongs to the UI thread: the thread that ticks. The host and the
// tests declare it (engine::declareUiThread); Debug builds stop when another thread
// touches engine state.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scheduler.h"

namespace engine {

class Node;
class Scene;
class ActionRunner;
class EventDispatcher;

// How the design area is fitted to the frame.
enum class FitPolicy {
  ExactFit,     // stretched to the whole frame: no borders, no cropping
  NoBorder,     // one scale, the frame filled, the overflow cropped
  ShowAll,      // one scale, the whole design area shown, borders left over
  FixedHeight,  // the design height kept, the width follows the frame
  FixedWidth,   // the design width kept, the height follows the frame
};

enum class Transition {
  Cut,             // the next scene at once
  FlipHorizontal,  // the pictures turn about the vertical axis
};

class Director {
 public:
  static Director& instance();

  // Thread-safe: queues fn for the next tick on the UI thread.
  void post(std::function<void()> fn);
  std::size_t pendingPosts() const;

  void tick(float seconds);
  void tickMicros(Micros dt);
  // Total time ticked so far.
  Micros clock() const { return clock_; }
  std::uint64_t frames() const { return frames_; }

  Scheduler& scheduler() { return *scheduler_; }
  ActionRunner& actions() { return *actions_; }
  EventDispatcher& events() { return *events_; }

  // Frames.
  void setAnimationInterval(double seconds);
  double animationInterval() const { return animationInterval_; }
  Micros frameMicros() const { return toMicros(animationInterval_); }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  // The host ticks only while this is true.
  bool isAnimating() const { return animating_; }

  // View geometry. The host (or the program, when the host made none) opens the view.
  void openView(const std::string& name, Size frame);
  bool hasView() const { return hasView_; }
  const std::string& viewName() const { return viewName_; }
  void setFrameSize(Size frame);
  Size frameSize() const { return frame_; }
  void setDesignSize(Size design, FitPolicy policy);
  Size designSize() const { return design_; }
  FitPolicy fitPolicy() const { return policy_; }
  // The window in design units (the design size, widened or heightened by a fixed policy).
  Size winSize() const { return win_; }
  Size visibleSize() const { return visibleSize_; }
  Point visibleOrigin() const { return visibleOrigin_; }
  // Frame pixels per design unit.
  float viewScaleX() const { return scaleX_; }
  float viewScaleY() const { return scaleY_; }
  // A frame pixel (origin top-left, y down, as the device reports touches) in world units.
  Point framePointToWorld(Point pixel) const;

  // Scenes. runScene shows the first scene at once; the other changes happen at the
  // scene-change step of the next tick, so a scene may replace itself from a handler.
  void runScene(Scene* scene);
  void replaceScene(Scene* scene, Transition transition = Transition::Cut, float seconds = 0);
  void pushScene(Scene* scene, Transition transition = Transition::Cut, float seconds = 0);
  void popScene(Transition transition = Transition::Cut, float seconds = 0);
  // The top of the stack (during a transition: the incoming scene).
  Scene* runningScene() const;
  std::size_t sceneCount() const { return stack_.size(); }
  bool inTransition() const { return changing_.active; }
  // The scene being left during a transition, else null.
  Scene* outgoingScene() const { return changing_.active ? changing_.outgoing.get() : nullptr; }
  // A replace, push or pop asked for and not yet begun.
  bool hasPendingSceneChange() const { return !pending_.empty(); }
  // True once the last scene was popped.
  bool hasEnded() const { return ended_; }

  // Removes the node from its parent (with clean-up) at the end of this frame, after the
  // scene step and before the pool drains: a node may take itself off the stage from
  // inside its own handler and be freed once no handler of the frame is using it.
  // Node::removeFromParentLater is the usual way in.
  void removeAtFrameEnd(Node* node);
  std::size_t pendingRemovals() const { return removals_.size(); }

  // Tears everything down and restores the defaults: scenes, entries of the scheduler,
  // actions, listeners, posted tasks, sizes and the clock. For tests and host shutdown.
  void reset();

 private:
  Director();
  ~Director();

  enum class ChangeKind { Replace, Push, Pop };
  struct PendingChange {
    ChangeKind kind;
    Retained<Scene> scene;
    Transition transition;
    Micros length;
  };
  struct ActiveChange {
    bool active = false;
    ChangeKind kind = ChangeKind::Replace;
    Retained<Scene> outgoing;
    Retained<Scene> incoming;
    Transition transition = Transition::Cut;
    Micros length = 0;
    Micros elapsed = 0;
  };

  void runPosted();
  void runRemovals();
  void stepScenes(Micros dt);
  void beginChange(PendingChange change);
  void finishChange();
  void recomputeView();

  mutable std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionRunner> actions_;
  std::unique_ptr<EventDispatcher> events_;

  Micros clock_ = 0;
  std::uint64_t frames_ = 0;
  bool ticking_ = false;
  double animationInterval_ = 1.0 / 60;
  bool animating_ = true;

  Size frame_{1920, 1080};
  Size design_{1920, 1080};
  FitPolicy policy_ = FitPolicy::ExactFit;
  Size win_{1920, 1080};
  Size visibleSize_{1920, 1080};
  Point visibleOrigin_;
  float scaleX_ = 1, scaleY_ = 1;
  bool hasView_ = false;
  std::string viewName_;
  Point viewportOrigin_;  // frame pixels left of / below the design area (ShowAll borders)

  std::vector<Retained<Scene>> stack_;
  std::vector<PendingChange> pending_;
  std::vector<Retained<Node>> removals_;
  ActiveChange changing_;
  bool ended_ = false;
};

}  // namespace engine
