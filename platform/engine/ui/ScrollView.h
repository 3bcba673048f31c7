#pragma once
// Scrolling containers.
//
// ScrollView: a clipping panel showing a window on its inner container, whose size is
// at least the view's. The inner container's position is the scroll: (0, 0) shows its
// lower-left corner, (0, view height - inner height) its top. Jumps are immediate;
// timed scrolls move linearly over the given seconds on the frame clock. A drag on the
// view (a touch that no child claimed) scrolls along the allowed direction, clamped to
// the edges; bounce is kept but not played. The scroll callback hears every change of
// the inner container's position (drags, jumps, timed scrolls, resizes), after it.
//
// ListView: a scroll view whose inner container holds items laid out in a column
// (vertical) or a row (horizontal), item margin apart, the first at the top (or left);
// across the other axis each sits by the gravity. Rows can be cloned from an item model.
#include <functional>

#include "platform/engine/ui/Panel.h"

namespace engine::ui {

enum class ScrollDirection { None, Vertical, Horizontal, Both };

class ScrollView : public Panel {
 public:
  static ScrollView* create();
  bool init() override;

  // Told after the inner container has moved; empty by default.
  using ScrollCallback = std::function<void(ScrollView& view)>;
  void setScrollCallback(ScrollCallback callback) { onScroll_ = std::move(callback); }

  void setDirection(ScrollDirection d) { direction_ = d; }
  ScrollDirection direction() const { return direction_; }
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }

  Panel* innerContainer() const { return inner_; }
  void setInnerContainerSize(const Size& size);
  Size innerContainerSize() const;
  Point innerContainerPosition() const;
  void setInnerContainerPosition(const Point& p);
  // Children meant to scroll go here (addChild on the view itself does not scroll).
  void addScrolledChild(Node* child, int z = 0);

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // 0 is the top (or left), 100 the bottom (or right).
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void scrollToTop(float seconds);
  void scrollToBottom(float seconds);
  void scrollToLeft(float seconds);
  void scrollToRight(float seconds);
  void scrollToPercentVertical(float percent, float seconds);
  bool isScrolling() const { return scrolling_; }

  void setContentSize(const Size& s) override;
  void update(float dt) override;

  const char* kindName() const override { return "ScrollView"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override { return ScrollView::create(); }
  void copyPropertiesTo(Widget* to) const override;
  void cloneChildrenInto(Widget* to) const override;
  bool onPressBegan(Touch& touch) override;
  void onPressMoved(Touch& touch) override;
  Point clamped(const Point& p) const;
  void scrollTo(const Point& target, float seconds);
  // Every move of the inner container goes here, so the callback hears it.
  void moveInner(const Point& p);

 private:
  ScrollCallback onScroll_;
  Panel* inner_ = nullptr;  // a child: owned by the tree
  ScrollDirection direction_ = ScrollDirection::Vertical;
  bool bounce_ = false;
  bool scrolling_ = false;
  Point from_, to_;
  Micros scrollLength_ = 0, scrollElapsed_ = 0;
};

enum class ListGravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

class ListView : public ScrollView {
 public:
  static ListView* create();
  bool init() override;

  void setItemModel(Widget* model);
  Widget* itemModel() const { return model_.get(); }
  // Clones of the model; nothing happens without one.
  void pushBackDefaultItem();
  void insertDefaultItem(std::size_t index);
  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, std::size_t index);
  void removeItem(std::size_t index);
  void removeLastItem();
  void removeAllItems();
  Widget* item(std::size_t index) const { return items_.at(index); }
  const ObjectArray<Widget>& items() const { return items_; }
  std::size_t itemCount() const { return items_.size(); }
  long indexOf(const Widget* item) const { return items_.indexOf(item); }

  void setItemMargin(float margin);
  float itemMargin() const { return margin_; }
  void setGravity(ListGravity g);
  ListGravity gravity() const { return gravity_; }
  // Lays the items out again (done after every change; call after resizing an item).
  void refreshView();

  const char* kindName() const override { return "ListView"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override { return ListView::create(); }
  void copyPropertiesTo(Widget* to) const override;
  void cloneChildrenInto(Widget* to) const override;

 private:
  ObjectArray<Widget> items_;
  Retained<Widget> model_;
  float margin_ = 0;
  ListGravity gravity_ = ListGravity::CenterHorizontal;
};

}  // namespace engine::ui
