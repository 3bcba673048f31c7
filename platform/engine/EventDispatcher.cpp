/*
 * Keeps one list of registered listeners and hands touches, keys and named events to them in turn.
 * A dispatch asks ordered() for a retained copy of the listeners of one kind, then checks each one
 * just before its call, because an earlier handler may have removed it. touchBegan records who
 * claimed a touch, and followUp carries its later phases to those claimers alone. Nodes pause,
 * resume and remove their own listeners as they leave the stage, enter it or are cleaned up.
 */
#include "platform/engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/UiThread.h"

namespace engine {

TouchListener* TouchListener::create() { return createAndInit<TouchListener>(); }

bool TouchListener::hasClaimed(int touchId) const {
  return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

KeyListener* KeyListener::create() { return createAndInit<KeyListener>(); }

CustomListener* CustomListener::create(const std::string& name,
                                       std::function<void(CustomEvent&)> fn) {
  return createAndInit<CustomListener>(name, std::move(fn));
}

bool CustomListener::init(const std::string& name, std::function<void(CustomEvent&)> fn) {
  name_ = name;
  fn_ = std::move(fn);
  return true;
}

EventDispatcher::~EventDispatcher() { clear(); }

// Callers have already refused a registered listener; a second entry would give it two calls per
// event. The rising order_ puts it behind older listeners of equal priority.
void EventDispatcher::add(Listener* listener) {
  listener->retain();
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  listeners_.push_back(listener);
}

void EventDispatcher::addForNode(Listener* listener, Node* node) {
  ENGINE_UI_THREAD_ONLY();
  if (!listener || !node || listener->registered_) return;
  listener->node_ = node;
  listener->priority_ = 0;
  // Off stage the listener starts paused; Node::onEnter wakes it through resume() and
  // pauseForNode. node_ is a plain pointer that holds no count, so the node must call
  // removeForNode before it dies, as ~Node does.
  listener->paused_ = !node->isRunning();
  add(listener);
}

void EventDispatcher::addWithPriority(Listener* listener, int priority) {
  ENGINE_UI_THREAD_ONLY();
  if (!listener || listener->registered_) return;
  listener->node_ = nullptr;
  listener->priority_ = priority;
  listener->paused_ = false;
  add(listener);
}

CustomListener* EventDispatcher::addCustom(const std::string& name,
                                           std::function<void(CustomEvent&)> fn, int priority) {
  CustomListener* l = CustomListener::create(name, std::move(fn));
  addWithPriority(l, priority);
  return l;
}

void EventDispatcher::remove(Listener* listener) {
  ENGINE_UI_THREAD_ONLY();
  // Null or an unregistered listener is not found, so a repeated remove does not release twice.
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  // A dispatch under way holds its own counts, so this release never frees a listener
  // whose handler is running.
  listener->registered_ = false;
  listener->node_ = nullptr;
  listener->release();
}

void EventDispatcher::removeForNode(const Node* node) {
  if (!node) return;
  // Collected first, because remove() erases from listeners_ and would upset a loop running over
  // it.
  std::vector<Listener*> doomed;
  for (Listener* l : listeners_)
    if (l->node_ == node) doomed.push_back(l);
  for (Listener* l : doomed) remove(l);
}

void EventDispatcher::removeCustom(const std::string& name) {
  std::vector<Listener*> doomed;
  for (Listener* l : listeners_)
    if (l->kind() == Listener::Kind::Custom && static_cast<CustomListener*>(l)->name_ == name)
      doomed.push_back(l);
  for (Listener* l : doomed) remove(l);
}

void EventDispatcher::pauseForNode(const Node* node, bool paused) {
  for (Listener* l : listeners_)
    if (l->node_ == node) l->paused_ = paused;
}

void EventDispatcher::clear() {
  std::vector<Listener*> all;
  // The list is emptied before the releases, so a destructor that calls back into the dispatcher
  // finds no half-cleared entries.
  all.swap(listeners_);
  for (Listener* l : all) {
    l->registered_ = false;
    l->node_ = nullptr;
    l->release();
  }
  touches_.clear();
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

std::size_t EventDispatcher::listenerCount(Listener::Kind kind) const {
  return static_cast<std::size_t>(std::count_if(
      listeners_.begin(), listeners_.end(), [kind](const Listener* l) { return l->kind() == kind; }));
}

bool EventDispatcher::accepting() const {
  return enabled_ && !Director::instance().inTransition();
}

// Key and custom listeners on a hidden node stay live; the visibility test is for touch only. A
// fixed-priority listener has no node and needs just the flags.
bool EventDispatcher::isLive(const Listener* l) const {
  if (!l->registered_ || !l->enabled_ || l->paused_) return false;
  if (!l->node_) return true;
  if (!l->node_->isRunning()) return false;
  if (l->kind() == Listener::Kind::Touch && !l->node_->isShownOnScreen()) return false;
  return true;
}

namespace {
// Drawing order: children below zero, the node, the other children.
void visit(const Node* node, std::vector<const Node*>& out) {
  // Relies on children being sorted by z. With children A (-1), B (0) and C (2) under N the list
  // gains A, N, B, C, so ordered(), reading it backwards, offers a touch to C, B, N, A.
  const auto& kids = node->children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) visit(kids[i], out);
  out.push_back(node);
  for (; i < kids.size(); ++i) visit(kids[i], out);
}
}  // namespace

std::vector<Retained<Listener>> EventDispatcher::ordered(Listener::Kind kind) const {
  std::vector<Listener*> below, above;
  std::unordered_map<const Node*, std::vector<Listener*>> byNode;
  for (Listener* l : listeners_) {
    if (l->kind() != kind) continue;
    // Registration order is kept within a node's group. Listeners on nodes outside the running
    // scene are gathered here but do not reach the result.
    if (l->node_)
      byNode[l->node_].push_back(l);
    else if (l->priority_ < 0)
      below.push_back(l);
    else
      above.push_back(l);
  }
  auto byPriority = [](const Listener* a, const Listener* b) {
    // std::sort does not keep equal elements in place, so order_ breaks ties. Priorities 3, -1, 1
    // and -5 come out as -5, -1, then the node listeners, then 1, 3.
    return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->order_ < b->order_;
  };
  std::sort(below.begin(), below.end(), byPriority);
  std::sort(above.begin(), above.end(), byPriority);

  std::vector<Retained<Listener>> out(below.begin(), below.end());
  if (!byNode.empty()) {
    if (const Node* root = Director::instance().runningScene()) {
      std::vector<const Node*> drawn;
      visit(root, drawn);
      for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        auto found = byNode.find(*it);
        if (found == byNode.end()) continue;
        for (Listener* l : found->second) out.emplace_back(l);
      }
    }
  }
  out.insert(out.end(), above.begin(), above.end());
  return out;
}

bool EventDispatcher::touchBegan(int id, const Point& world) {
  ENGINE_UI_THREAD_ONLY();
  if (!accepting()) return false;
  bool claimed = false;
  // Recorded before the handlers run and dropped again below if nobody claims it, so later moves
  // of an unclaimed touch end at once in followUp.
  Touch& touch = touches_[id];
  touch = Touch{id, world, world, world};
  for (auto& held : ordered(Listener::Kind::Touch)) {
    auto* l = static_cast<TouchListener*>(held.get());
    if (!isLive(l) || !l->onBegan) continue;
    Touch copy = touch;
    auto began = l->onBegan;  // a handler may replace itself
    if (began(copy)) {
      if (!l->hasClaimed(id)) l->claimed_.push_back(id);
      claimed = true;
      if (l->swallows_) break;
    }
  }
  if (!claimed) touches_.erase(id);
  return claimed;
}

// accepting() and isLive() are not asked here: a claimer that is still registered and in the
// running scene hears the end of its touch even if it was disabled, or a transition began, after
// the claim.
void EventDispatcher::followUp(int id, const Point& world, Phase phase) {
  auto found = touches_.find(id);
  if (found == touches_.end()) return;
  Touch touch = found->second;
  // For a touch begun at (10, 10) and moved to (14, 10), previousLocation becomes (10, 10) and
  // delta() gives (4, 0); startLocation stays.
  touch.previousLocation = touch.location;
  touch.location = world;
  if (phase == Phase::Moved)
    found->second = touch;
  else
    touches_.erase(found);
  for (auto& held : ordered(Listener::Kind::Touch)) {
    auto* l = static_cast<TouchListener*>(held.get());
    if (!l->registered_ || !l->hasClaimed(id)) continue;
    // The claim goes before the handler is called, so hasClaimed() already answers false inside
    // it.
    if (phase != Phase::Moved)
      l->claimed_.erase(std::remove(l->claimed_.begin(), l->claimed_.end(), id), l->claimed_.end());
    Touch copy = touch;
    auto fn = phase == Phase::Moved   ? l->onMoved
                     : phase == Phase::Ended ? l->onEnded
                                             : l->onCancelled;
    if (fn) fn(copy);
    if (l->swallows_) break;
  }
}

void EventDispatcher::touchMoved(int id, const Point& world) {
  ENGINE_UI_THREAD_ONLY();
  followUp(id, world, Phase::Moved);
}

void EventDispatcher::touchEnded(int id, const Point& world) {
  ENGINE_UI_THREAD_ONLY();
  followUp(id, world, Phase::Ended);
}

void EventDispatcher::touchCancelled(int id, const Point& world) {
  ENGINE_UI_THREAD_ONLY();
  followUp(id, world, Phase::Cancelled);
}

void EventDispatcher::keyPressed(int key) { dispatchKey(key, false); }

void EventDispatcher::keyReleased(int key) { dispatchKey(key, true); }

void EventDispatcher::dispatchKey(int key, bool released) {
  ENGINE_UI_THREAD_ONLY();
  if (!accepting()) return;
  for (auto& held : ordered(Listener::Kind::Key)) {
    auto* l = static_cast<KeyListener*>(held.get());
    if (!isLive(l)) continue;
    const bool taken = l->takes && l->takes(key);
    auto fn = released ? l->onReleased : l->onPressed;
    if (fn) fn(key);
    if (taken) break;
  }
}

void EventDispatcher::dispatchCustom(const std::string& name, void* userData) {
  ENGINE_UI_THREAD_ONLY();
  // One event object passes from handler to handler, so a change made by one is seen by the next.
  // There is no accepting() test: custom events also go out during transitions and while dispatch
  // is switched off.
  CustomEvent event{name, userData, false};
  for (auto& held : ordered(Listener::Kind::Custom)) {
    auto* l = static_cast<CustomListener*>(held.get());
    if (l->name_ != name || !isLive(l) || !l->fn_) continue;
    auto fn = l->fn_;
    fn(event);
    if (event.stopped) break;
  }
}

}  // namespace engine
