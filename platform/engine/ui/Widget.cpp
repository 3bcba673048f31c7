/*
 * Turns dispatched touches into highlight changes, subclass hooks and handler calls, and copies
 * widget trees. A listener is attached when a touch-enabled widget enters the stage, or when touch
 * is enabled while it is running. Its callbacks record the position, call the matching onPress
 * hook and then fire the touch event. Cloning gets an empty instance from the subclass, copies
 * properties onto it and then clones the child widgets.
 */
#include "platform/engine/ui/Widget.h"

#include "platform/engine/Director.h"
#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/Panel.h"

namespace engine::ui {

Widget* Widget::create() { return createAndInit<Widget>(); }

Widget::Widget() = default;

Widget::~Widget() { detachListener(); }

bool Widget::init() {
  if (!Node::init()) return false;
  setAnchor({0.5f, 0.5f});
  return true;
}

void Widget::setTouchEnabled(bool on) {
  if (on == touchEnabled_) return;
  touchEnabled_ = on;
  // Off the stage only the flag is stored, and onEnter() attaches the listener later.
  if (on && isRunning())
    attachListener();
  else if (!on)
    detachListener();
}

void Widget::setEnabled(bool on) { enabled_ = on; }
void Widget::setBright(bool on) { bright_ = on; }
void Widget::setHighlighted(bool on) { highlighted_ = on; }

void Widget::setSwallowTouches(bool on) {
  swallow_ = on;
  if (listener_) listener_->setSwallows(on);
}

void Widget::setSize(const Size& size) {
  fixedSize_ = true;
  setContentSize(size);
}

// The current size stays until the next adaptSizeToImage() call.
void Widget::setSizeFollowsImage() { fixedSize_ = false; }

void Widget::adaptSizeToImage(const Size& size) {
  if (!fixedSize_) setContentSize(size);
}

void Widget::onEnter() {
  Node::onEnter();
  if (touchEnabled_) attachListener();
}

void Widget::onExit() {
  // A touch may still be held when the widget leaves, so the highlight is cleared here and does
  // not wait for the release.
  if (highlighted_) setHighlighted(false);
  Node::onExit();
}

void Widget::attachListener() {
  // Enabling and entering can both lead here; a registered listener is kept so the widget does not
  // hear each touch twice.
  if (listener_ && listener_->isRegistered()) return;
  listener_ = TouchListener::create();
  listener_->setSwallows(swallow_);
  listener_->onBegan = [this](Touch& t) {
    if (!touchEnabled_ || !enabled_ || !isShownOnScreen() || !hitsPoint(t.location)) return false;
    began_ = moved_ = t.location;
    // A refusal by the hook comes before the highlight and the Began event, so neither has to be
    // undone.
    if (!onPressBegan(t)) return false;
    setHighlighted(true);
    fireTouchEvent(TouchEvent::Began);
    return true;
  };
  listener_->onMoved = [this](Touch& t) {
    moved_ = t.location;
    // Only the highlight depends on the finger being over the widget; the hook and the Moved event
    // follow wherever it goes.
    setHighlighted(hitsPoint(t.location));
    onPressMoved(t);
    fireTouchEvent(TouchEvent::Moved);
  };
  listener_->onEnded = [this](Touch& t) {
    ended_ = t.location;
    // Measured before the hook and handlers run, since they may move or resize the widget.
    const bool inside = hitsPoint(t.location);
    setHighlighted(false);
    Retained<Widget> keep(this);  // a handler may remove the widget
    onPressReleased(t, inside);
    fireTouchEvent(inside ? TouchEvent::Ended : TouchEvent::Cancelled);
  };
  listener_->onCancelled = [this](Touch& t) {
    ended_ = t.location;
    setHighlighted(false);
    Retained<Widget> keep(this);
    onPressCancelled(t);
    fireTouchEvent(TouchEvent::Cancelled);
  };
  Director::instance().events().addForNode(listener_.get(), this);
}

void Widget::detachListener() {
  if (!listener_) return;
  if (listener_->isRegistered()) Director::instance().events().remove(listener_.get());
  listener_.reset();
}

void Widget::setWidgetHandler(WidgetHandler handler) {
  // Wrapping an empty handler would make hasTouchHandler() true and throw std::bad_function_call
  // on the first touch.
  if (!handler) {
    handler_ = nullptr;
    return;
  }
  // fireTouchEvent passes the firing widget as the sender.
  handler_ = [handler = std::move(handler)](Object* sender, TouchEvent e) {
    if (auto* widget = dynamic_cast<Widget*>(sender)) handler(*widget, e);
  };
}

void Widget::fireTouchEvent(TouchEvent event) {
  if (!handler_) return;
  TouchHandler h = handler_;  // the handler may replace itself
  h(this, event);
}

bool Widget::onPressBegan(Touch&) { return true; }
void Widget::onPressMoved(Touch&) {}
void Widget::onPressReleased(Touch&, bool) {}
void Widget::onPressCancelled(Touch&) {}

bool clipsChildren(const Node* node) {
  if (const auto* p = dynamic_cast<const Panel*>(node)) return p->isClippingEnabled();
  return false;
}

bool Widget::hitsPoint(const Point& world) const {
  if (!hitTest(world)) return false;
  // A button spanning x 80 to 180 in a clipping panel that ends at 100 is hit at 150 by its own
  // rectangle, but the panel refuses the point.
  for (const Node* n = parent(); n; n = n->parent())
    if (clipsChildren(n) && !n->hitTest(world)) return false;
  return true;
}

Widget* Widget::clone() const {
  Widget* copy = createCloneInstance();
  if (!copy) return nullptr;
  copyPropertiesTo(copy);
  cloneChildrenInto(copy);
  return copy;
}

void Widget::copyPropertiesTo(Widget* to) const {
  to->setName(name());
  to->setTag(tag());
  to->setAnchor(anchor());
  // setSize() would mark the copy as fixed, so the content size is set plainly and the flag copied
  // separately.
  to->setContentSize(contentSize());
  to->fixedSize_ = fixedSize_;
  to->setPosition(position());
  to->setScale(scaleX(), scaleY());
  to->setRotationX(rotationX());
  to->setRotationY(rotationY());
  to->setVisible(isVisible());
  to->setOpacity(opacity());
  to->setColor(color());
  to->setCascadeOpacity(cascadesOpacity());
  to->setCascadeColor(cascadesColor());
  to->setIgnoresAnchorForPosition(ignoresAnchorForPosition());
  to->setZOrder(zOrder());
  to->setTouchEnabled(touchEnabled_);
  // These fields are written directly, so a subclass's setEnabled() or setBright() override does
  // not run on the copy. The highlight is left out, as it belongs to a touch on the source.
  to->enabled_ = enabled_;
  to->bright_ = bright_;
  to->swallow_ = swallow_;
  to->handler_ = handler_;
}

void Widget::cloneChildrenInto(Widget* to) const {
  for (const Node* c : children()) {
    // A child that is not a widget is skipped together with everything beneath it.
    if (const auto* w = dynamic_cast<const Widget*>(c)) {
      if (Widget* cw = w->clone()) to->addChild(cw, w->zOrder());
    }
  }
}

void Widget::describe(DumpLine& line) const {
  Node::describe(line);
  if (touchEnabled_) line.flag("touch");
  if (!enabled_) line.flag("disabled");
  if (!bright_) line.flag("dim");
  if (highlighted_) line.flag("highlighted");
}

}  // namespace engine::ui
