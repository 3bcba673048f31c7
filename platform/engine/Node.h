#pragma once
// The node tree.
//
// A node keeps its children ordered by z-order, then by the order they were added; a
// parent retains its children. Nodes on the running scene are "running": onEnter has
// been called, their scheduled callbacks, actions and listeners are live. Leaving the
// stage (onExit) pauses them; removal with clean-up stops them for good, and a node that
// is destroyed stops whatever was left.
//
// Geometry: position is where the anchor point sits in the parent; the anchor is a
// fraction of the content size. Rotation is clockwise in degrees. Colour and opacity
// reach the children only when cascading is switched on.
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scheduler.h"

namespace engine {

class Action;
class Scene;
class DumpLine;

class Node : public Object {
 public:
  static constexpr int kNoTag = -1;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init();

  // --- the tree
  void addChild(Node* child);
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  void addChild(Node* child, int z, const std::string& name);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  // The same, with clean-up, at the end of this frame (Director::removeAtFrameEnd): safe
  // from inside a handler of this node or of one of its children, which may still be
  // running when the node would otherwise be freed. The node stays where it is until then.
  void removeFromParentLater();
  void reorderChild(Node* child, int z);

  Node* parent() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  // First direct child with the tag / name, else null.
  Node* childByTag(int tag) const;
  Node* childByName(const std::string& name) const;
  // Depth-first search of the whole subtree (this node excluded).
  Node* findByName(const std::string& name) const;
  Node* findByTag(int tag) const;
  template <class T>
  T* childByTagAs(int tag) const {
    return dynamic_cast<T*>(childByTag(tag));
  }
  template <class T>
  T* childByNameAs(const std::string& name) const {
    return dynamic_cast<T*>(childByName(name));
  }
  // The nearest scene above (or this node when it is one).
  Scene* scene() const;
  bool isAncestorOf(const Node* other) const;

  int zOrder() const { return z_; }
  void setZOrder(int z);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }

  // --- geometry
  const Point& position() const { return position_; }
  virtual void setPosition(const Point& p) { position_ = p; }
  void setPosition(float x, float y) { setPosition(Point(x, y)); }
  void setPositionX(float x) { setPosition(Point(x, position_.y)); }
  void setPositionY(float y) { setPosition(Point(position_.x, y)); }
  const Point& anchor() const { return anchor_; }
  virtual void setAnchor(const Point& a) { anchor_ = a; }
  Point anchorInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  const Size& contentSize() const { return contentSize_; }
  virtual void setContentSize(const Size& s) { contentSize_ = s; }
  // Scenes and layers sit with their lower-left corner on the position.
  bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
  void setIgnoresAnchorForPosition(bool on) { ignoreAnchor_ = on; }

  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  // The x scale; callers that set one scale read it back here.
  float scale() const { return scaleX_; }
  virtual void setScale(float s) { setScale(s, s); }
  virtual void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  void setScaleX(float sx) { setScale(sx, scaleY_); }
  void setScaleY(float sy) { setScale(scaleX_, sy); }

  float rotation() const { return rotationX_; }
  virtual void setRotation(float degrees) { rotationX_ = rotationY_ = degrees; }
  // Separate rotations of the x and y axes ("rotation skew").
  float rotationX() const { return rotationX_; }
  float rotationY() const { return rotationY_; }
  void setRotationX(float degrees) { rotationX_ = degrees; }
  void setRotationY(float degrees) { rotationY_ = degrees; }
  float skewX() const { return skewX_; }
  float skewY() const { return skewY_; }
  void setSkewX(float degrees) { skewX_ = degrees; }
  void setSkewY(float degrees) { skewY_ = degrees; }
  // Kept for what asks for it; the headless engine draws nothing in depth.
  struct Rotation3D {
    float x = 0, y = 0, z = 0;
  };
  const Rotation3D& rotation3D() const { return rotation3D_; }
  void setRotation3D(float x, float y, float z) { rotation3D_ = {x, y, z}; }

  bool isVisible() const { return visible_; }
  virtual void setVisible(bool visible) { visible_ = visible; }
  // This node and every ancestor visible.
  bool isShownOnScreen() const;

  std::uint8_t opacity() const { return opacity_; }
  std::uint8_t displayedOpacity() const { return displayedOpacity_; }
  virtual void setOpacity(std::uint8_t opacity);
  bool cascadesOpacity() const { return cascadeOpacity_; }
  void setCascadeOpacity(bool on);
  const Color3& color() const { return color_; }
  const Color3& displayedColor() const { return displayedColor_; }
  virtual void setColor(const Color3& color);
  bool cascadesColor() const { return cascadeColor_; }
  void setCascadeColor(bool on);

  // Local space (origin at the lower-left of the content) to the parent's space.
  Affine toParentTransform() const;
  Affine toWorldTransform() const;
  Point toWorld(const Point& local) const { return toWorldTransform().apply(local); }
  Point toLocal(const Point& world) const { return toWorldTransform().inverse().apply(world); }
  // The same, measured from the anchor point instead of the lower-left corner.
  Point toWorldFromAnchor(const Point& local) const { return toWorld(local + anchorInPoints()); }
  Point toAnchorSpace(const Point& world) const { return toLocal(world) - anchorInPoints(); }
  // Where the node's position lies in world space.
  Point worldPosition() const { return parent_ ? parent_->toWorld(position_) : position_; }
  // The content rectangle in the parent's space, and in world space.
  Rect boundingBox() const;
  Rect worldBoundingBox() const;
  Point worldCenter() const { return toWorld({contentSize_.width / 2, contentSize_.height / 2}); }
  // Whether a world point falls on the content rectangle.
  bool hitTest(const Point& world) const;

  // --- stage hooks (overrides call the base first)
  virtual void onEnter();
  virtual void onEnterTransitionFinished();
  virtual void onExitTransitionStarted();
  virtual void onExit();
  // Stops actions, scheduled callbacks and listeners of the node and its subtree, and
  // runs the node's clean-up hooks.
  virtual void cleanup();
  // Something that must end with this node (a subscription, a registration elsewhere):
  // the hook runs once, at the node's clean-up or, failing that, at its destruction.
  // The id takes the hook back before it has run.
  using CleanupHook = std::function<void()>;
  std::uint64_t addCleanupHook(CleanupHook hook);
  void removeCleanupHook(std::uint64_t id);
  bool isRunning() const { return running_; }

  // --- actions
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* actionByTag(int tag) const;
  std::size_t runningActionCount() const;
  bool isRunningAction(const Action* action) const;

  // --- scheduling (paused while the node is off the stage)
  template <class T>
  void schedule(void (T::*method)(float), float interval = 0,
                unsigned calls = Scheduler::kForever, float delay = 0) {
    T* self = static_cast<T*>(this);
    scheduleKeyed(Scheduler::keyOf(method), [self, method](float dt) { (self->*method)(dt); },
                  interval, calls, delay);
  }
  template <class T>
  void scheduleOnce(void (T::*method)(float), float delay) {
    schedule(method, delay, 1, delay);
  }
  template <class T>
  void unschedule(void (T::*method)(float)) {
    unscheduleKeyed(Scheduler::keyOf(method));
  }
  template <class T>
  bool isScheduled(void (T::*method)(float)) const {
    return isScheduledKeyed(Scheduler::keyOf(method));
  }
  void scheduleKeyed(const std::string& key, Scheduler::Callback fn, float interval = 0,
                     unsigned calls = Scheduler::kForever, float delay = 0);
  void scheduleOnceKeyed(const std::string& key, Scheduler::Callback fn, float delay) {
    scheduleKeyed(key, std::move(fn), delay, 1, delay);
  }
  void unscheduleKeyed(const std::string& key);
  bool isScheduledKeyed(const std::string& key) const;
  // Calls update(dt) every frame.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  void unscheduleAll();
  virtual void update(float dt);

  // Pauses / resumes this node's callbacks, actions and listeners (not the subtree's).
  void pause();
  void resume();

  // --- free slots for the owner
  void* userData() const { return userData_; }
  void setUserData(void* data) { userData_ = data; }
  Object* userObject() const { return userObject_.get(); }
  void setUserObject(Object* object) { userObject_ = object; }

  // --- dumps: a kind name and the fields that follow it on its line
  virtual const char* kindName() const { return "Node"; }
  virtual void describe(DumpLine& line) const;

 private:
  void insertChild(Node* child, int z);
  void updateDisplayedOpacity(std::uint8_t parentOpacity);
  void updateDisplayedColor(const Color3& parentColor);
  std::vector<Retained<Node>> snapshotChildren() const;

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  int z_ = 0;
  std::uint64_t arrival_ = 0;
  int tag_ = kNoTag;
  std::string name_;

  Point position_;
  Point anchor_;
  Size contentSize_;
  bool ignoreAnchor_ = false;
  float scaleX_ = 1, scaleY_ = 1;
  float rotationX_ = 0, rotationY_ = 0;
  float skewX_ = 0, skewY_ = 0;
  Rotation3D rotation3D_;
  bool visible_ = true;
  std::uint8_t opacity_ = 255, displayedOpacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3 color_, displayedColor_;
  bool cascadeColor_ = false;

  bool running_ = false;
  bool transitionFinished_ = false;

  void* userData_ = nullptr;
  Retained<Object> userObject_;

  void runCleanupHooks();
  std::vector<std::pair<std::uint64_t, CleanupHook>> cleanupHooks_;
  std::uint64_t nextHookId_ = 0;
};

// The root of what the director shows.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  const char* kindName() const override { return "Scene"; }
};

}  // namespace engine
