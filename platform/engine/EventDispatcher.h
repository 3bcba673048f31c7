#pragma once
// Input and custom events.
//
// Touch listeners take one touch at a time. Their began handler answers whether they
// claim the touch; only claimers hear its moves, end or cancel. A swallowing claimer
// keeps the touch from every listener after it. Order: fixed priorities below 0
// (lowest first), then the listeners attached to nodes, top-most node first (the reverse
// of drawing order), then fixed priorities above 0. A node's listener works only while
// the node is running, shown (it and its ancestors visible) and not paused.
//
// Key listeners hear key presses and releases in the same order; a view's listener
// attached to its node therefore hears keys only while its scene is the running one. A
// listener whose `takes` answers true for a key keeps it from every listener after it
// (an open dialog takes the back key, so the view beneath does not hear it). The back key
// is key code 6.
//
// Custom events go by name to every listener of that name, lowest priority first, with
// the sender's user-data pointer.
//
// Touches and keys are ignored during a scene transition. Listeners are retained by the
// dispatcher; a node's listeners go with its clean-up or destruction. Adding or removing
// listeners from inside a handler is safe; a new listener hears the next event.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"

namespace engine {

class Node;

namespace keys {
constexpr int kBack = 6;  // the device's back key (escape on a desktop)
}  // namespace keys

struct Touch {
  int id = 0;
  Point location;          // world (design) units
  Point previousLocation;  // at the previous event of this touch
  Point startLocation;     // where it began
  Point delta() const { return location - previousLocation; }
};

struct CustomEvent {
  std::string name;
  void* userData = nullptr;
  bool stopped = false;
  // Keeps the event from the listeners after this one.
  void stop() { stopped = true; }
};

class Listener : public Object {
 public:
  enum class Kind { Touch, Key, Custom };
  explicit Listener(Kind kind) : kind_(kind) {}
  Kind kind() const { return kind_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // The node it is attached to (scene-graph order), or null for a fixed priority.
  Node* node() const { return node_; }
  int priority() const { return priority_; }
  bool isRegistered() const { return registered_; }

 private:
  friend class EventDispatcher;
  Kind kind_;
  bool enabled_ = true;
  bool registered_ = false;
  bool paused_ = false;
  Node* node_ = nullptr;
  int priority_ = 0;
  std::uint64_t order_ = 0;
};

class TouchListener : public Listener {
 public:
  static TouchListener* create();
  TouchListener() : Listener(Kind::Touch) {}
  bool init() { return true; }

  std::function<bool(Touch&)> onBegan;
  std::function<void(Touch&)> onMoved;
  std::function<void(Touch&)> onEnded;
  std::function<void(Touch&)> onCancelled;
  bool swallows() const { return swallows_; }
  void setSwallows(bool on) { swallows_ = on; }
  bool hasClaimed(int touchId) const;

 private:
  friend class EventDispatcher;
  bool swallows_ = false;
  std::vector<int> claimed_;
};

class KeyListener : public Listener {
 public:
  static KeyListener* create();
  KeyListener() : Listener(Kind::Key) {}
  bool init() { return true; }

  std::function<void(int key)> onPressed;
  std::function<void(int key)> onReleased;
  // Asked before the handler runs (the handler may remove the listener's node): true
  // keeps the key from the listeners after this one. Empty: takes nothing.
  std::function<bool(int key)> takes;
};

class CustomListener : public Listener {
 public:
  static CustomListener* create(const std::string& name, std::function<void(CustomEvent&)> fn);
  CustomListener() : Listener(Kind::Custom) {}
  bool init(const std::string& name, std::function<void(CustomEvent&)> fn);
  const std::string& eventName() const { return name_; }

 private:
  friend class EventDispatcher;
  std::string name_;
  std::function<void(CustomEvent&)> fn_;
};

class EventDispatcher {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Attached to a node: ordered by the scene graph, removed with the node.
  void addForNode(Listener* listener, Node* node);
  // Fixed priority (not 0); lives until removed.
  void addWithPriority(Listener* listener, int priority);
  CustomListener* addCustom(const std::string& name, std::function<void(CustomEvent&)> fn,
                            int priority = 1);
  void remove(Listener* listener);
  void removeForNode(const Node* node);
  void removeCustom(const std::string& name);
  void pauseForNode(const Node* node, bool paused);
  void clear();
  std::size_t listenerCount() const;
  std::size_t listenerCount(Listener::Kind kind) const;

  // Whole dispatch can be switched off (the director does it during transitions).
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

  // Touch input in world units. touchBegan answers whether some listener claimed it.
  bool touchBegan(int id, const Point& world);
  void touchMoved(int id, const Point& world);
  void touchEnded(int id, const Point& world);
  void touchCancelled(int id, const Point& world);
  void keyPressed(int key);
  void keyReleased(int key);
  void dispatchCustom(const std::string& name, void* userData = nullptr);

 private:
  enum class Phase { Moved, Ended, Cancelled };
  void add(Listener* listener);
  bool accepting() const;
  bool isLive(const Listener* l) const;
  std::vector<Retained<Listener>> ordered(Listener::Kind kind) const;
  void followUp(int id, const Point& world, Phase phase);
  void dispatchKey(int key, bool released);

  std::vector<Listener*> listeners_;  // retained
  std::map<int, Touch> touches_;
  std::uint64_t nextOrder_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
