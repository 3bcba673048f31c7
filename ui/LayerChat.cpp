/*
 * Builds the chat strip inside a clipping node, so that lines outside the stencil's rectangle are
 * cut off. The strip comes from one maker shared by all views, which init reads once per view; a
 * maker set later does not change views already built.
 */
#include "ui/LayerChat.h"

#include <utility>

#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/ColorLayer.h"

namespace {

constexpr float kStencilWidth = 470;
constexpr float kStencilHeight = 200;
constexpr float kStencilY = 328;

LayerChat::NewestMsgMaker& maker() {
  static LayerChat::NewestMsgMaker m;
  return m;
}

}  // namespace

void LayerChat::setNewestMsgMaker(NewestMsgMaker m) { maker() = std::move(m); }

bool LayerChat::init() {
  if (!LayerExit::init()) return false;

  // An unset maker and a maker that returns null both end in an empty node, so the pointer can be
  // used unchecked.
  m_pNewestMsg = maker() ? maker()() : nullptr;
  if (!m_pNewestMsg) m_pNewestMsg = engine::Node::create();
  m_pNewestMsg->setAnchor({0, 0});
  m_pNewestMsg->setPosition(0, 0);

  m_pStencil = engine::ColorLayer::create(engine::Color4(0, 0, 0, 0), kStencilWidth,
                                          kStencilHeight);
  m_pClip = engine::ClippingNode::create();
  if (!m_pStencil || !m_pClip) return false;
  m_pStencil->setAnchor({0, 0});
  m_pStencil->setPosition(0, kStencilY);

  m_pClip->setAnchor({0, 0});
  m_pClip->setPosition(0, 0);
  m_pClip->addChild(m_pNewestMsg);
  m_pClip->setStencil(m_pStencil);
  addChild(m_pClip, kChatZ);
  return true;
}

void LayerChat::onEnterTransitionFinished() { LayerExit::onEnterTransitionFinished(); }

void LayerChat::onExitTransitionStarted() { LayerExit::onExitTransitionStarted(); }

// Cancels the view's own scale: with sy = 2 the stencil's y goes from 328 to 164, which the view
// draws at 328 again. The position is divided from its current value, so a second call divides it
// again.
void LayerChat::adjustNewestMsg(float sx, float sy) {
  m_pNewestMsg->setScale(1 / sx, 1 / sy);
  const engine::Point at = m_pStencil->position();
  m_pStencil->setPosition(at.x / sx, at.y / sy);
  m_pStencil->setScale(1 / sx, 1 / sy);
}
