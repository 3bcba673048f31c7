#pragma once
// Runs every node's actions once per frame. Reached through Director::actions(); nodes
// use it through runAction / stopAllActions and friends. A node with actions is retained
// until they end or are stopped.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Scheduler.h"

namespace engine {

class Action;
class Node;

class ActionRunner {
 public:
  ActionRunner() = default;
  ~ActionRunner();
  ActionRunner(const ActionRunner&) = delete;
  ActionRunner& operator=(const ActionRunner&) = delete;

  void add(Action* action, Node* target, bool paused);
  void remove(Action* action);
  void removeAll(const Node* target);
  // The first action with the tag / every action with it.
  void removeByTag(const Node* target, int tag);
  void removeAllByTag(const Node* target, int tag);
  Action* byTag(const Node* target, int tag) const;
  std::size_t countFor(const Node* target) const;
  bool isRunning(const Action* action) const;
  std::size_t totalCount() const;

  void pause(const Node* target);
  void resume(const Node* target);

  void update(Micros dt);
  // Stops and forgets everything.
  void clear();

 private:
  struct Slot {
    Action* action;
    bool dead;
  };
  struct Entry {
    Node* target;
    std::vector<Slot> slots;
    bool paused = false;
    bool dead = false;
    bool dirty = false;  // listed in dirty_: has dead slots or is dead
    bool gone = false;   // swept: its actions and target released, only its slot in entries_ left
  };
  Entry* find(const Node* target) const;
  void kill(Entry* e, std::size_t index);
  void markDirty(Entry* e);
  void sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<const Node*, Entry*> byTarget_;
  // A sweep looks only at these, so stopping one node's actions costs that node's
  // actions, not every running one (a table clearing thousands of chips).
  std::vector<Entry*> dirty_;
  std::size_t gone_ = 0;  // swept entries still in entries_
  int updating_ = 0;
};

}  // namespace engine
