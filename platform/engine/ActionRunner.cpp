/*
 * Steps the actions of every unpaused node by the frame time and lets go of those that end. An
 * added action is started and filed under its target's entry, then stepped until it reports done
 * or a remove call kills it. Killing marks the slot dead and stops the action, but references are
 * dropped later, in sweep, which waits until no update is in progress. Indexes into slots and
 * entries therefore hold while update walks them, and a callback may add or remove actions in
 * mid-frame.
 */
#include "platform/engine/ActionRunner.h"

#include <algorithm>

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"
#include "platform/engine/UiThread.h"
#include "platform/log/AndroidLog.h"

namespace engine {

ActionRunner::~ActionRunner() { clear(); }

// Uses the target only as a key and never dereferences it. A dead entry counts as absent even
// while it awaits its sweep, so callers get either a live entry or null.
ActionRunner::Entry* ActionRunner::find(const Node* target) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end() || it->second->dead) return nullptr;
  return it->second;
}

void ActionRunner::add(Action* action, Node* target, bool paused) {
  ENGINE_UI_THREAD_ONLY();
  if (!action || !target) return;
  if (action->target()) {
    // Already running somewhere: one action drives one node at a time (clone it).
    platform::log::write(platform::log::kWarn, "engine", "runAction: the action is already running");
    return;
  }
  Entry* e = find(target);
  if (!e) {
    auto fresh = std::make_unique<Entry>();
    fresh->target = target;
    // The paused argument matters only for a new entry. An action added to a node that already has
    // a live entry follows that entry's pause state.
    fresh->paused = paused;
    target->retain();
    e = fresh.get();
    // May overwrite the mapping of a dead entry for the same node that is not swept yet, which is
    // why sweep checks the mapping before erasing it.
    byTarget_[target] = e;
    entries_.push_back(std::move(fresh));
  }
  action->retain();
  e->slots.push_back({action, false});
  action->start(target);
}

void ActionRunner::markDirty(Entry* e) {
  if (e->dirty) return;
  e->dirty = true;
  dirty_.push_back(e);
}

void ActionRunner::kill(Entry* e, std::size_t index) {
  Slot& s = e->slots[index];
  if (s.dead) return;
  // Set before stop is called, so a removal made from inside stop finds the slot dead and does
  // nothing more.
  s.dead = true;
  markDirty(e);
  // A removed action still gets its stop, so it can put its target back in order.
  if (s.action->target()) s.action->stop();
}

void ActionRunner::remove(Action* action) {
  ENGINE_UI_THREAD_ONLY();
  if (!action) return;
  for (auto& e : entries_) {
    if (e->dead) continue;
    for (std::size_t i = 0; i < e->slots.size(); ++i) {
      if (!e->slots[i].dead && e->slots[i].action == action) {
        kill(e.get(), i);
        // The sweep may erase from entries_, which would break the loop's iterator, so the method
        // returns right after it.
        if (updating_ == 0) sweep();
        return;
      }
    }
  }
}

void ActionRunner::removeAll(const Node* target) {
  ENGINE_UI_THREAD_ONLY();
  Entry* e = find(target);
  if (!e) return;
  for (std::size_t i = 0; i < e->slots.size(); ++i) kill(e, i);
  e->dead = true;
  markDirty(e);
  if (updating_ == 0) sweep();
}

void ActionRunner::removeByTag(const Node* target, int tag) {
  ENGINE_UI_THREAD_ONLY();
  Entry* e = find(target);
  if (!e) return;
  for (std::size_t i = 0; i < e->slots.size(); ++i) {
    if (!e->slots[i].dead && e->slots[i].action->tag() == tag) {
      kill(e, i);
      break;
    }
  }
  if (updating_ == 0) sweep();
}

void ActionRunner::removeAllByTag(const Node* target, int tag) {
  ENGINE_UI_THREAD_ONLY();
  Entry* e = find(target);
  if (!e) return;
  for (std::size_t i = 0; i < e->slots.size(); ++i)
    if (!e->slots[i].dead && e->slots[i].action->tag() == tag) kill(e, i);
  if (updating_ == 0) sweep();
}

Action* ActionRunner::byTag(const Node* target, int tag) const {
  Entry* e = find(target);
  if (!e) return nullptr;
  for (const Slot& s : e->slots)
    if (!s.dead && s.action->tag() == tag) return s.action;
  return nullptr;
}

std::size_t ActionRunner::countFor(const Node* target) const {
  Entry* e = find(target);
  if (!e) return 0;
  return static_cast<std::size_t>(
      std::count_if(e->slots.begin(), e->slots.end(), [](const Slot& s) { return !s.dead; }));
}

bool ActionRunner::isRunning(const Action* action) const {
  for (const auto& e : entries_) {
    if (e->dead) continue;
    for (const Slot& s : e->slots)
      if (!s.dead && s.action == action) return true;
  }
  return false;
}

std::size_t ActionRunner::totalCount() const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (!e->dead) n += countFor(e->target);
  return n;
}

void ActionRunner::pause(const Node* target) {
  if (Entry* e = find(target)) e->paused = true;
}

void ActionRunner::resume(const Node* target) {
  if (Entry* e = find(target)) e->paused = false;
}

void ActionRunner::update(Micros dt) {
  ENGINE_UI_THREAD_ONLY();
  ++updating_;
  // What is added while stepping starts with the next frame.
  const std::size_t entryCount = entries_.size();
  for (std::size_t i = 0; i < entryCount; ++i) {
    Entry* e = entries_[i].get();
    if (e->dead || e->paused) continue;
    const std::size_t slotCount = e->slots.size();
    for (std::size_t j = 0; j < slotCount; ++j) {
      // Checked again for each slot, because the previous step may have paused the node or removed
      // all its actions.
      if (e->dead || e->paused) break;
      if (e->slots[j].dead) continue;
      Action* a = e->slots[j].action;
      a->step(dt);
      // The step may have removed its own action. The pointer is still valid, since releases wait
      // for the sweep, but a dead slot has had its stop already.
      if (!e->slots[j].dead && a->isDone()) kill(e, j);
    }
  }
  if (--updating_ == 0) sweep();
}

void ActionRunner::sweep() {
  if (updating_ > 0) return;
  while (!dirty_.empty()) {
    // Releases may run destructors that stop more actions: collect first, release after,
    // and sweep again what those releases stopped.
    std::vector<Entry*> batch;
    batch.swap(dirty_);
    std::vector<Action*> actions;
    std::vector<Node*> targets;
    for (Entry* e : batch) {
      e->dirty = false;
      // clear also marks entries that were swept earlier; skipping them here keeps their targets
      // from being released twice.
      if (e->gone) continue;
      auto& slots = e->slots;
      for (const Slot& s : slots)
        if (s.dead) actions.push_back(s.action);
      slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return s.dead; }),
                  slots.end());
      if (slots.empty()) e->dead = true;
      if (!e->dead) continue;
      auto found = byTarget_.find(e->target);
      // If the node got a new entry after this one died, the mapping belongs to the new one and
      // must stay.
      if (found != byTarget_.end() && found->second == e) byTarget_.erase(found);
      targets.push_back(e->target);
      e->gone = true;
      ++gone_;
    }
    ++updating_;  // keeps re-entrant removals from sweeping underneath us
    for (Action* a : actions) a->release();
    for (Node* n : targets) n->release();
    --updating_;
  }
  // Swept entries leave entries_ once they are half of it, in one pass.
  if (gone_ * 2 > entries_.size()) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->gone; }),
                   entries_.end());
    gone_ = 0;
  }
}

void ActionRunner::clear() {
  ENGINE_UI_THREAD_ONLY();
  for (auto& e : entries_) {
    for (std::size_t i = 0; i < e->slots.size(); ++i) kill(e.get(), i);
    e->dead = true;
    markDirty(e.get());
  }
  // When called from within an update, the entries are only marked, and the outermost update
  // sweeps them as it ends.
  if (updating_ == 0) sweep();
}

}  // namespace engine
