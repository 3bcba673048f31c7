/*
 * Wires a node's listeners to virtual handlers. Switching touches or keys on creates a listener
 * whose closures call back into the layer; switching off removes and drops it. The wanted state
 * lives in the flags, so onEnter can rebuild a listener that Node::cleanup took away.
 */
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"

namespace engine {

Layer* Layer::create() { return createAndInit<Layer>(); }

bool Layer::init() {
  if (!Node::init()) return false;
  // Position names the lower-left corner, while scaling and rotation still work about the centre.
  setIgnoresAnchorForPosition(true);
  setAnchor({0.5f, 0.5f});
  setContentSize(Director::instance().winSize());
  return true;
}

void Layer::onEnter() {
  Node::onEnter();
  // A clean-up (removal, then adding again) takes the listeners; bring them back.
  if (touchEnabled_ && (!touch_ || !touch_->isRegistered())) attachTouch();
  if (keysEnabled_ && (!keys_ || !keys_->isRegistered())) attachKeys();
}

void Layer::attachTouch() {
  EventDispatcher& events = Director::instance().events();
  // The old listener goes first; otherwise both could answer the same touch.
  if (touch_) events.remove(touch_.get());
  touch_ = TouchListener::create();
  touch_->setSwallows(swallows_);
  // The closures hold a bare this. ~Node takes the listener out of the dispatcher before the
  // layer's memory goes.
  touch_->onBegan = [this](Touch& t) { return onTouchBegan(t); };
  touch_->onMoved = [this](Touch& t) { onTouchMoved(t); };
  touch_->onEnded = [this](Touch& t) { onTouchEnded(t); };
  touch_->onCancelled = [this](Touch& t) { onTouchCancelled(t); };
  events.addForNode(touch_.get(), this);
}

void Layer::attachKeys() {
  EventDispatcher& events = Director::instance().events();
  if (keys_) events.remove(keys_.get());
  keys_ = KeyListener::create();
  keys_->onPressed = [this](int key) { onKeyPressed(key); };
  keys_->onReleased = [this](int key) { onKeyReleased(key); };
  keys_->takes = [this](int key) { return takesKey(key); };
  events.addForNode(keys_.get(), this);
}

void Layer::setTouchEnabled(bool on) {
  if (on == touchEnabled_) return;
  touchEnabled_ = on;
  if (on) {
    attachTouch();
  } else if (touch_) {
    Director::instance().events().remove(touch_.get());
    touch_.reset();
  }
}

void Layer::setSwallowsTouches(bool on) {
  // Kept in swallows_ as well, for the next attachTouch().
  swallows_ = on;
  if (touch_) touch_->setSwallows(on);
}

// Claims nothing until a subclass overrides it, so moves and ends do not arrive either.
bool Layer::onTouchBegan(Touch&) { return false; }
void Layer::onTouchMoved(Touch&) {}
void Layer::onTouchEnded(Touch&) {}
void Layer::onTouchCancelled(Touch&) {}

void Layer::setKeyboardEnabled(bool on) {
  if (on == keysEnabled_) return;
  keysEnabled_ = on;
  if (on) {
    attachKeys();
  } else if (keys_) {
    Director::instance().events().remove(keys_.get());
    keys_.reset();
  }
}

void Layer::onKeyPressed(int) {}
void Layer::onKeyReleased(int) {}
bool Layer::takesKey(int) { return false; }

}  // namespace engine
