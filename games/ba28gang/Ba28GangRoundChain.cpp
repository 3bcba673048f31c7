/*
 * Keeps a list of started steps and asks the engine whether each is still pending, so no step has
 * to report its end. Finished entries are dropped when the next run(), hold() or after() begins,
 * and stop() empties the list before it halts what was in it.
 */
#include "games/ba28gang/Ba28GangRoundChain.h"

#include <algorithm>

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"

namespace ba28gang {

bool RoundChain::isPending(const Step& s) const {
  if (!s.node) return owner_->isScheduledKeyed(s.key);
  return s.action ? s.node->isRunningAction(s.action.get()) : s.node->parent() != nullptr;
}

void RoundChain::forgetFinished() {
  steps_.erase(std::remove_if(steps_.begin(), steps_.end(), [this](const Step& s) { return !isPending(s); }),
               steps_.end());
}

engine::Action* RoundChain::run(engine::Node* node, engine::Action* action, const std::string& step) {
  forgetFinished();
  // With either pointer null nothing runs and nothing is listed, so the step never counts as
  // pending.
  if (!node || !action) return action;
  node->runAction(action);
  steps_.push_back({node, action, std::string(), step});
  return action;
}

void RoundChain::hold(engine::Node* node, const std::string& step) {
  forgetFinished();
  if (node) steps_.push_back({node, nullptr, std::string(), step});
}

void RoundChain::after(const std::string& step, float seconds, std::function<void()> fn) {
  forgetFinished();
  // Each call its own key: two steps of one name (one per area) both stay pending.
  const std::string key = "round chain " + std::to_string(++serial_) + " " + step;
  owner_->scheduleOnceKeyed(key, [fn = std::move(fn)](float) { fn(); }, seconds);
  steps_.push_back({nullptr, nullptr, key, step});
}

void RoundChain::stop() {
  // Taken first: a step stopped here must not find itself still listed.
  std::vector<Step> steps;
  steps.swap(steps_);
  for (const Step& s : steps) {
    if (!s.node)
      owner_->unscheduleKeyed(s.key);
    else if (!s.action)
      s.node->removeFromParent();
    else if (s.node->isRunningAction(s.action.get()))
      s.node->stopAction(s.action.get());
  }
}

std::vector<std::string> RoundChain::pending() const {
  std::vector<std::string> names;
  // Entries leave the list only when another step starts or stop() is called, so it can still hold
  // finished ones; they are filtered out here.
  for (const Step& s : steps_)
    if (isPending(s)) names.push_back(s.name);
  return names;
}

}  // namespace ba28gang
