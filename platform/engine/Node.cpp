/*
 * Implements the node tree: ownership of children, their drawing order, transforms, inherited
 * opacity and colour, and life on stage. A parent retains its children and keeps them sorted by z,
 * while a child points back without a count. Timers, actions and listeners live with the director
 * under the node's address; entering the stage resumes them, leaving pauses them and cleanup()
 * drops them. Stage callbacks may change the tree, so the loops that make them go over a retained
 * snapshot.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Action.h"
#include "platform/engine/ActionRunner.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/SceneDump.h"
#include "platform/engine/UiThread.h"
#include "platform/log/AndroidLog.h"

namespace engine {
namespace {
std::uint64_t g_arrival = 0;
constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;
}  // namespace

Node* Node::create() { return createAndInit<Node>(); }

Node::Node() = default;

Node::~Node() {
  // Whatever still refers to this node by address goes first.
  runCleanupHooks();
  // The director's tables know the node by address and must forget it before the memory is reused.
  Director& d = Director::instance();
  d.scheduler().stopAll(this);
  d.actions().removeAll(this);
  d.events().removeForNode(this);
  for (Node* child : children_) {
    // A child someone else still holds lives on as a root, so it must not keep a pointer to this
    // parent.
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
}

bool Node::init() { return true; }

// --- tree

void Node::insertChild(Node* child, int z) {
  child->z_ = z;
  child->arrival_ = ++g_arrival;
  // upper_bound lands after siblings of equal z: a new 0 among -1, 0, 0, 2 goes in at index 3, so
  // later arrivals draw on top. The dispatcher's drawing-order walk depends on this sorting.
  auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                              [](int zz, const Node* n) { return zz < n->z_; });
  children_.insert(pos, child);
}

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int z) {
  ENGINE_UI_THREAD_ONLY();
  if (!child) return;
  // Refuses a second parent and also a cycle: a parentless root could otherwise be put beneath its
  // own descendant, and walks up parent_ would not end.
  if (child == this || child->parent_ || child->isAncestorOf(this)) {
    platform::log::write(platform::log::kWarn, "engine", "addChild: the node already has a parent");
    return;
  }
  child->retain();
  child->parent_ = this;
  insertChild(child, z);
  // Inherited opacity and colour are settled before onEnter, which may read them.
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
  child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3::white());
  if (running_) {
    child->onEnter();
    // onEnter may have removed the child or taken this node off stage, so both are asked again.
    if (transitionFinished_ && child->parent_ == this && running_)
      child->onEnterTransitionFinished();
  }
}

void Node::addChild(Node* child, int z, int tag) {
  if (child) child->setTag(tag);
  addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
  if (child) child->setName(name);
  addChild(child, z);
}

void Node::removeChild(Node* child, bool cleanup) {
  ENGINE_UI_THREAD_ONLY();
  if (!child || child->parent_ != this) return;
  // Keeps the child alive to the end of this function, past the callbacks and the release below.
  Retained<Node> hold(child);
  if (running_ && child->running_) {
    child->onExitTransitionStarted();
    child->onExit();
  }
  // Without clean-up the timers, actions and listeners stay, paused by onExit, and resume when the
  // child next enters the stage.
  if (cleanup) child->cleanup();
  // Looked up only now: the callbacks may have changed the list or removed the child already, and
  // its count must not be given back twice.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
  }
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = childByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* c = childByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  ENGINE_UI_THREAD_ONLY();
  while (!children_.empty()) removeChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeFromParentLater() { Director::instance().removeAtFrameEnd(this); }

std::uint64_t Node::addCleanupHook(CleanupHook hook) {
  const std::uint64_t id = ++nextHookId_;
  if (hook) cleanupHooks_.emplace_back(id, std::move(hook));
  return id;
}

void Node::removeCleanupHook(std::uint64_t id) {
  for (auto it = cleanupHooks_.begin(); it != cleanupHooks_.end(); ++it) {
    if (it->first == id) {
      cleanupHooks_.erase(it);
      return;
    }
  }
}

void Node::runCleanupHooks() {
  // A hook may add or take back hooks: run a copy, each once.
  std::vector<std::pair<std::uint64_t, CleanupHook>> hooks;
  // Hooks added meanwhile land in the emptied list and wait for the next clean-up or the
  // destructor.
  hooks.swap(cleanupHooks_);
  for (auto& hook : hooks) hook.second();
}

void Node::reorderChild(Node* child, int z) {
  ENGINE_UI_THREAD_ONLY();
  if (!child || child->parent_ != this) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Moves the child behind siblings of equal z even if z is unchanged: with A and B both at 0,
  // reordering A to 0 gives B, A. The child does not leave the stage.
  children_.erase(it);
  insertChild(child, z);
}

void Node::setZOrder(int z) {
  if (parent_)
    parent_->reorderChild(this, z);
  else
    z_ = z;
}

Node* Node::childByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::childByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// Depth first: a match deep under the first child wins over a later direct child. The node itself
// is not tested.
Node* Node::findByName(const std::string& name) const {
  for (Node* c : children_) {
    if (c->name_ == name) return c;
    if (Node* deeper = c->findByName(name)) return deeper;
  }
  return nullptr;
}

Node* Node::findByTag(int tag) const {
  for (Node* c : children_) {
    if (c->tag_ == tag) return c;
    if (Node* deeper = c->findByTag(tag)) return deeper;
  }
  return nullptr;
}

Scene* Node::scene() const {
  for (const Node* n = this; n; n = n->parent_)
    if (auto* s = dynamic_cast<const Scene*>(n)) return const_cast<Scene*>(s);
  return nullptr;
}

// Strict: a node is not its own ancestor, and null gives false.
bool Node::isAncestorOf(const Node* other) const {
  for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

std::vector<Retained<Node>> Node::snapshotChildren() const {
  return std::vector<Retained<Node>>(children_.begin(), children_.end());
}

// --- geometry

bool Node::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

void Node::setOpacity(std::uint8_t opacity) {
  opacity_ = opacity;
  updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
  // The product is worked out as int, so 128 under a parent showing 128 gives 16384 / 255 = 64 and
  // does not wrap at 8 bits.
  displayedOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
  if (!cascadeOpacity_) return;
  for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacity(bool on) {
  cascadeOpacity_ = on;
  // Switching off sends 255, which returns the children to their own opacity.
  for (Node* c : children_) c->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3& color) {
  color_ = color;
  updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_
                                                         : Color3::white());
}

void Node::updateDisplayedColor(const Color3& parent) {
  displayedColor_ = Color3(static_cast<std::uint8_t>(color_.r * parent.r / 255),
                           static_cast<std::uint8_t>(color_.g * parent.g / 255),
                           static_cast<std::uint8_t>(color_.b * parent.b / 255));
  if (!cascadeColor_) return;
  for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColor(bool on) {
  cascadeColor_ = on;
  for (Node* c : children_) c->updateDisplayedColor(on ? displayedColor_ : Color3::white());
}

Affine Node::toParentTransform() const {
  const Point ap = anchorInPoints();
  // Position names where the anchor goes; scenes and layers put their corner there.
  const Point origin = ignoreAnchor_ ? position_ + ap : position_;
  const float rx = rotationX_ * kRadiansPerDegree;
  const float ry = rotationY_ * kRadiansPerDegree;
  // Positive angles turn clockwise with y up: at 90 degrees and scale 1 the point (1, 0) goes to
  // (0, -1). rotationX_ and rotationY_ steer one axis each, so unequal values shear.
  Affine rs;
  rs.a = scaleX_ * std::cos(ry);
  rs.b = -scaleX_ * std::sin(ry);
  rs.c = scaleY_ * std::sin(rx);
  rs.d = scaleY_ * std::cos(rx);
  Affine skew;
  skew.c = std::tan(skewX_ * kRadiansPerDegree);
  skew.b = std::tan(skewY_ * kRadiansPerDegree);
  // Read from the right: the anchor is moved to zero, the content is skewed, turned and scaled
  // about it, then placed. With ignoreAnchor_, position (0, 0) and an anchor at (50, 50), the
  // corner still lands on (0, 0).
  return Affine::translation(origin.x, origin.y) * rs * skew * Affine::translation(-ap.x, -ap.y);
}

Affine Node::toWorldTransform() const {
  Affine t = toParentTransform();
  // A parent multiplies on the left, so it applies after the transforms beneath it.
  for (const Node* p = parent_; p; p = p->parent_) t = p->toParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const {
  return toParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::worldBoundingBox() const {
  return toWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::hitTest(const Point& world) const {
  // Tested in local space, so a rotated node does not answer for the empty corners of its
  // worldBoundingBox().
  const Point local = toLocal(world);
  return Rect(0, 0, contentSize_.width, contentSize_.height).contains(local);
}

// --- stage

void Node::onEnter() {
  ENGINE_UI_THREAD_ONLY();
  // Set before the children enter, so that a node added here by one of their handlers enters at
  // once through addChild; it is not in the snapshot.
  running_ = true;
  for (auto& c : snapshotChildren())
    if (c->parent_ == this && !c->running_) c->onEnter();
  resume();
}

void Node::onEnterTransitionFinished() {
  transitionFinished_ = true;
  for (auto& c : snapshotChildren())
    if (c->parent_ == this && c->running_) c->onEnterTransitionFinished();
}

void Node::onExitTransitionStarted() {
  for (auto& c : snapshotChildren())
    if (c->parent_ == this) c->onExitTransitionStarted();
}

void Node::onExit() {
  ENGINE_UI_THREAD_ONLY();
  pause();
  running_ = false;
  transitionFinished_ = false;
  for (auto& c : snapshotChildren())
    if (c->parent_ == this && c->running_) c->onExit();
}

// Works on the whole subtree but leaves it joined together. Timers and listeners do not come back
// on re-entry unless the node adds them again, as Layer::onEnter does.
void Node::cleanup() {
  ENGINE_UI_THREAD_ONLY();
  Director& d = Director::instance();
  d.actions().removeAll(this);
  d.scheduler().stopAll(this);
  d.events().removeForNode(this);
  runCleanupHooks();
  for (auto& c : snapshotChildren()) c->cleanup();
}

// Affects this node alone; onExit and onEnter reach the children by their own calls.
void Node::pause() {
  Director& d = Director::instance();
  d.scheduler().pause(this);
  d.actions().pause(this);
  d.events().pauseForNode(this, true);
}

void Node::resume() {
  Director& d = Director::instance();
  d.scheduler().resume(this);
  d.actions().resume(this);
  d.events().pauseForNode(this, false);
}

// --- actions

Action* Node::runAction(Action* action) {
  ENGINE_UI_THREAD_ONLY();
  // Off stage !running_ is true; the resume() in onEnter later reaches the action.
  Director::instance().actions().add(action, this, !running_);
  return action;
}

void Node::stopAllActions() { Director::instance().actions().removeAll(this); }

void Node::stopAction(Action* action) { Director::instance().actions().remove(action); }

void Node::stopActionByTag(int tag) { Director::instance().actions().removeByTag(this, tag); }

void Node::stopAllActionsByTag(int tag) {
  Director::instance().actions().removeAllByTag(this, tag);
}

Action* Node::actionByTag(int tag) const { return Director::instance().actions().byTag(this, tag); }

bool Node::isRunningAction(const Action* action) const {
  // An action on another node answers false even while it runs.
  return action && action->target() == this && Director::instance().actions().isRunning(action);
}

std::size_t Node::runningActionCount() const {
  return Director::instance().actions().countFor(this);
}

// --- scheduling

void Node::scheduleKeyed(const std::string& key, Scheduler::Callback fn, float interval,
                         unsigned calls, float delay) {
  Director::instance().scheduler().every(this, key, std::move(fn), interval, calls, delay,
                                         !running_);
}

void Node::unscheduleKeyed(const std::string& key) {
  Director::instance().scheduler().stop(this, key);
}

bool Node::isScheduledKeyed(const std::string& key) const {
  return Director::instance().scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate(int priority) {
  // The closure holds a bare this, so it must be stopped before the node dies; the destructor's
  // stopAll sees to that.
  Director::instance().scheduler().everyFrame(this, [this](float dt) { update(dt); }, priority,
                                              !running_);
}

void Node::unscheduleUpdate() { Director::instance().scheduler().stopEveryFrame(this); }

void Node::unscheduleAll() { Director::instance().scheduler().stopAll(this); }

void Node::update(float) {}

// --- dump

void Node::describe(DumpLine& line) const {
  // Fields at their defaults are left out, so a missing one means the default; the position is
  // written in any case.
  if (!name_.empty()) line.text("name", name_);
  if (tag_ != kNoTag) line.integer("tag", tag_);
  if (z_ != 0) line.integer("z", z_);
  line.point("pos", position_);
  if (!contentSize_.isZero()) line.size("size", contentSize_);
  if (anchor_ != Point(0, 0) && !ignoreAnchor_) line.point("anchor", anchor_);
  if (scaleX_ != 1 || scaleY_ != 1) {
    if (scaleX_ == scaleY_)
      line.number("scale", scaleX_);
    else
      line.point("scale", {scaleX_, scaleY_});
  }
  if (rotationX_ != 0 || rotationY_ != 0) {
    if (rotationX_ == rotationY_)
      line.number("rot", rotationX_);
    else
      line.point("rot", {rotationX_, rotationY_});
  }
  if (opacity_ != 255) line.integer("opacity", opacity_);
  if (!visible_) line.flag("hidden");
}

// --- scene

Scene* Scene::create() { return createAndInit<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  // As in Layer, position is the lower-left corner and turning is about the centre.
  setIgnoresAnchorForPosition(true);
  setAnchor({0.5f, 0.5f});
  setContentSize(Director::instance().winSize());
  return true;
}

}  // namespace engine
