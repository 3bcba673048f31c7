#pragma once
// The end phase of a round is one chain of timed steps (the dice, the deal, the reveals,
// the settlement, the result panel). The view starts every step through its chain, under
// a name, so that a free message arriving at any point can stop all that is still pending
// before it resets the table, and a test can ask what is pending.
//
//   ba28gang::RoundChain chain{view};
//   chain.run(tile, engine::act::sequence({...}), "deal 3");     // an action on a node
//   chain.after("result panel", 2.5f, [view] { view->showGameEndScore(); });
//   chain.stop();                                                  // nothing fires any more
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"

namespace ba28gang {

class RoundChain {
 public:
  // The one-shot calls are scheduled on the owner (the view), so they end with it.
  explicit RoundChain(engine::Node* owner) : owner_(owner) {}
  RoundChain(const RoundChain&) = delete;
  RoundChain& operator=(const RoundChain&) = delete;

  // Runs the action on the node as a step of the chain; returns the action.
  engine::Action* run(engine::Node* node, engine::Action* action, const std::string& step);
  // A node whose own clock drives a step (an armature playing its movement): pending while
  // it is in the tree; stop() takes it out.
  void hold(engine::Node* node, const std::string& step);
  // Calls fn once, seconds from now.
  void after(const std::string& step, float seconds, std::function<void()> fn);
  // Stops every pending step: running actions where they stand, calls before they come.
  void stop();
  // The steps still pending, in the order they were started.
  std::vector<std::string> pending() const;
  bool idle() const { return pending().empty(); }

 private:
  // An action on a node, a held node (no action), or (no node) a call scheduled on the
  // owner under its key.
  struct Step {
    engine::Retained<engine::Node> node;
    engine::Retained<engine::Action> action;
    std::string key;
    std::string name;
  };
  bool isPending(const Step& s) const;
  void forgetFinished();

  engine::Node* owner_;
  std::vector<Step> steps_;
  std::uint64_t serial_ = 0;
};

}  // namespace ba28gang
