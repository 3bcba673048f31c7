#pragma once
// The base of the UI widgets.
//
// A touch-enabled widget listens for touches on its node (scene-graph order, top-most
// first) and claims a touch that begins on its content rectangle while it is enabled,
// shown and inside every clipping ancestor. Its handler then hears
//   0 began, 1 moved, 2 ended (released on the widget), 3 cancelled (released off it,
//   or the touch was taken away),
// either as a callable (sender, event) or as a target and member function. By default a
// claiming widget swallows the touch, so nothing beneath it hears it. While a touch is
// held the widget is highlighted, and stays so only while the finger is over it.
//
// "enabled" decides whether touches are taken; "bright" only picks the dimmed look
// (buttons show their disabled image while not bright).
//
// A widget's size follows its image until something sets a size explicitly (setSize or
// a layout's "size"), which then wins. clone() copies the widget and its widget children
// (list rows are made that way from an item model).
#include <functional>
#include <string>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Node.h"

namespace engine::ui {

enum class TouchEvent : int { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

using TouchHandler = std::function<void(Object* sender, TouchEvent event)>;
class Widget;
// A handler that is given the widget itself (its tag, name, state) instead of an Object*.
using WidgetHandler = std::function<void(Widget& widget, TouchEvent event)>;

class Widget : public Node {
 public:
  static Widget* create();
  Widget();
  ~Widget() override;
  bool init() override;

  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool on);
  bool isBright() const { return bright_; }
  virtual void setBright(bool on);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool on);
  bool swallowsTouches() const { return swallow_; }
  void setSwallowTouches(bool on);

  void setTouchHandler(TouchHandler handler) { handler_ = std::move(handler); }
  template <class T>
  void setTouchHandler(T* target, void (T::*member)(Object*, TouchEvent)) {
    handler_ = [target, member](Object* sender, TouchEvent e) { (target->*member)(sender, e); };
  }
  // The widget that fired is always the one the handler is called with (clones included).
  void setWidgetHandler(WidgetHandler handler);
  template <class T>
  void setWidgetHandler(T* target, void (T::*member)(Widget&, TouchEvent)) {
    setWidgetHandler([target, member](Widget& w, TouchEvent e) { (target->*member)(w, e); });
  }
  bool hasTouchHandler() const { return static_cast<bool>(handler_); }

  // An explicit size, which the image no longer changes.
  void setSize(const Size& size);
  bool hasFixedSize() const { return fixedSize_; }
  // Lets the image decide the size again.
  void setSizeFollowsImage();

  // Where the current touch began / is now, in world units.
  const Point& touchBeganPosition() const { return began_; }
  const Point& touchMovePosition() const { return moved_; }
  const Point& touchEndPosition() const { return ended_; }

  // Point on the widget and inside every clipping ancestor.
  virtual bool hitsPoint(const Point& world) const;

  // A copy of this widget and its widget children (autoreleased).
  Widget* clone() const;

  // The name of the widget kind in layouts and dumps.
  const char* kindName() const override { return "Widget"; }
  void describe(DumpLine& line) const override;

  void onEnter() override;
  void onExit() override;

  // Fires the handler as a real touch would (used by widgets that raise their own).
  void fireTouchEvent(TouchEvent event);

 protected:
  virtual Widget* createCloneInstance() const { return Widget::create(); }
  // Copies this widget's own properties onto `to` (overrides call the base first).
  virtual void copyPropertiesTo(Widget* to) const;
  // Widgets whose children live elsewhere (scroll views) clone them themselves.
  virtual void cloneChildrenInto(Widget* to) const;
  // Sets the size an image gives, unless a size was fixed.
  void adaptSizeToImage(const Size& size);

  // Hooks for subclasses, after the base has done its part; return false from began
  // to refuse the touch.
  virtual bool onPressBegan(Touch& touch);
  virtual void onPressMoved(Touch& touch);
  virtual void onPressReleased(Touch& touch, bool inside);
  virtual void onPressCancelled(Touch& touch);

 private:
  void attachListener();
  void detachListener();

  bool touchEnabled_ = false;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool swallow_ = true;
  bool fixedSize_ = false;
  TouchHandler handler_;
  Retained<TouchListener> listener_;
  Point began_, moved_, ended_;
};

// Whether a node (and every ancestor) clips its children, and the world rectangle.
bool clipsChildren(const Node* node);

}  // namespace engine::ui
