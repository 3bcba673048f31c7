/*
 * Holds a stencil apart from the children and passes enter and exit on to it by hand, with
 * isRunning checks that keep either call from being made twice in a row.
 */
#include "platform/engine/ui/ClippingNode.h"

#include "platform/engine/SceneDump.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createAndInit<ClippingNode>(); }
ClippingNode* ClippingNode::create(Node* stencil) { return createAndInit<ClippingNode>(stencil); }

ClippingNode::~ClippingNode() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

bool ClippingNode::init() { return Node::init(); }

bool ClippingNode::init(Node* stencil) {
  if (!init()) return false;
  setStencil(stencil);
  return true;
}

void ClippingNode::setStencil(Node* stencil) {
  // The old stencil must leave the stage before the assignment, which may drop its last reference.
  // Passing null just removes the stencil.
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  stencil_ = stencil;
  if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::describe(DumpLine& line) const {
  Node::describe(line);
  if (stencil_) line.text("stencil", stencil_->kindName());
  if (inverted_) line.flag("inverted");
}

}  // namespace engine
