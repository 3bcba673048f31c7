/*
 * Scrolls by moving one inner panel inside a clipping view, and stacks list items in that panel.
 * Drags, jumps and timed scrolls clamp their target and end in moveInner(), which sets the
 * position and then tells the callback. A timed scroll stores its end points and lets update()
 * advance it until done. ListView keeps its items both in items_ and as children of the inner
 * panel, and reruns refreshView() after changes to the items, margin or gravity.
 */
#include "platform/engine/ui/ScrollView.h"

#include <algorithm>

#include "platform/engine/SceneDump.h"

namespace engine::ui {

ScrollView* ScrollView::create() { return createAndInit<ScrollView>(); }

bool ScrollView::init() {
  if (!Panel::init()) return false;
  inner_ = Panel::create();
  inner_->setName("");
  addChild(inner_);
  setClippingEnabled(true);
  setTouchEnabled(true);
  // Taps on rows should still reach what lies beneath the list's own listener order.
  setSwallowTouches(true);
  return true;
}

void ScrollView::setContentSize(const Size& s) {
  Panel::setContentSize(s);
  // inner_ is null until init() creates it; a resize before that only sets the view's own size.
  if (!inner_) return;
  const Size in = inner_->contentSize();
  // The inner panel grows with the view but does not shrink here. The position is clamped again
  // because a larger view leaves less to scroll: with an inner height of 300, growing the view
  // from 100 to 150 turns y -200 into -150.
  inner_->setContentSize({std::max(in.width, s.width), std::max(in.height, s.height)});
  moveInner(clamped(inner_->position()));
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size view = contentSize();
  // The top edge in view coordinates, taken before the resize changes it. With a view and inner
  // height of 100 at y 0 it is 100; growing to 300 then gives y 100 - 300 = -200, so the top stays
  // in place.
  const float oldTop = inner_->position().y + inner_->contentSize().height;
  inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
  // Keep the top edge where it was, as a list growing downwards expects.
  Point p = inner_->position();
  p.y = oldTop - inner_->contentSize().height;
  // A top at or below 0, as with an empty container at y 0, is no edge worth keeping, so the new
  // top is lined up with the view's top.
  if (oldTop <= 0) p.y = view.height - inner_->contentSize().height;
  moveInner(clamped(p));
}

Size ScrollView::innerContainerSize() const { return inner_->contentSize(); }
Point ScrollView::innerContainerPosition() const { return inner_->position(); }

void ScrollView::setInnerContainerPosition(const Point& p) { moveInner(clamped(p)); }

void ScrollView::addScrolledChild(Node* child, int z) { inner_->addChild(child, z); }

void ScrollView::moveInner(const Point& p) {
  // An unchanged position ends here, so the callback hears real moves only, and a callback that
  // sets the same position again does not call itself forever.
  if (p == inner_->position()) return;
  inner_->setPosition(p);
  if (onScroll_) onScroll_(*this);
}

Point ScrollView::clamped(const Point& p) const {
  const Size view = contentSize();
  const Size in = inner_->contentSize();
  // A view of 100 over an inner height of 300 allows y from -200 (top) to 0 (bottom). The min with
  // 0 keeps the lower bound from passing the upper one, which std::clamp does not permit; an inner
  // panel no larger than the view is pinned at 0.
  const float minX = std::min(0.0f, view.width - in.width);
  const float minY = std::min(0.0f, view.height - in.height);
  return {std::clamp(p.x, minX, 0.0f), std::clamp(p.y, minY, 0.0f)};
}

void ScrollView::jumpToTop() {
  // Each jump stops a timed scroll first, otherwise the next update() would pull the content back
  // onto its old track.
  scrolling_ = false;
  setInnerContainerPosition({inner_->position().x, contentSize().height - innerContainerSize().height});
}
void ScrollView::jumpToBottom() {
  scrolling_ = false;
  setInnerContainerPosition({inner_->position().x, 0});
}
void ScrollView::jumpToLeft() {
  scrolling_ = false;
  setInnerContainerPosition({0, inner_->position().y});
}
void ScrollView::jumpToRight() {
  scrolling_ = false;
  setInnerContainerPosition({contentSize().width - innerContainerSize().width, inner_->position().y});
}

void ScrollView::jumpToPercentVertical(float percent) {
  scrolling_ = false;
  const float range = innerContainerSize().height - contentSize().height;
  const float pc = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  // The top is the most negative y, so the percentage counts up from -range. With a range of 200,
  // 0 gives -200, 25 gives -150 and 100 gives 0.
  setInnerContainerPosition({inner_->position().x, -range + range * pc});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  scrolling_ = false;
  const float range = innerContainerSize().width - contentSize().width;
  const float pc = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  // Left is x 0 and right is -range, so the sign runs the other way from the vertical case: 25
  // percent of a range of 200 gives -50.
  setInnerContainerPosition({-range * pc, inner_->position().y});
}

void ScrollView::scrollTo(const Point& target, float seconds) {
  // Clamped before the start, so the movement is timed over the distance really covered and does
  // not run into an edge halfway.
  const Point t = clamped(target);
  if (seconds <= 0) {
    scrolling_ = false;
    moveInner(t);
    return;
  }
  // A scroll started during another one begins at the current position and replaces the old target
  // and clock.
  from_ = inner_->position();
  to_ = t;
  scrollLength_ = toMicros(seconds);
  scrollElapsed_ = 0;
  scrolling_ = true;
  scheduleUpdate();
}

void ScrollView::scrollToTop(float seconds) {
  scrollTo({inner_->position().x, contentSize().height - innerContainerSize().height}, seconds);
}
void ScrollView::scrollToBottom(float seconds) { scrollTo({inner_->position().x, 0}, seconds); }
void ScrollView::scrollToLeft(float seconds) { scrollTo({0, inner_->position().y}, seconds); }
void ScrollView::scrollToRight(float seconds) {
  scrollTo({contentSize().width - innerContainerSize().width, inner_->position().y}, seconds);
}
void ScrollView::scrollToPercentVertical(float percent, float seconds) {
  const float range = innerContainerSize().height - contentSize().height;
  const float pc = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  scrollTo({inner_->position().x, -range + range * pc}, seconds);
}

void ScrollView::update(float dt) {
  if (!scrolling_) {
    unscheduleUpdate();
    return;
  }
  scrollElapsed_ += toMicros(dt);
  // Tested before the division, so a length of 0 finishes here. A late frame that overshoots lands
  // exactly on the target.
  if (scrollElapsed_ >= scrollLength_) {
    moveInner(to_);
    scrolling_ = false;
    unscheduleUpdate();
    return;
  }
  const float t = static_cast<float>(static_cast<double>(scrollElapsed_) /
                                     static_cast<double>(scrollLength_));
  // The position is worked out from the start point and total elapsed time, not added up frame by
  // frame, so rounding errors do not pile up.
  moveInner(from_ + (to_ - from_) * t);
}

bool ScrollView::onPressBegan(Touch&) {
  // A finger on the view stops a timed scroll where it is; otherwise update() would work against
  // the drag.
  scrolling_ = false;
  return true;
}

void ScrollView::onPressMoved(Touch& touch) {
  Point d = touch.delta();
  if (direction_ == ScrollDirection::None) return;
  // The blocked axis loses its share of the movement, so a slanted drag on a vertical view moves
  // it up or down only.
  if (direction_ == ScrollDirection::Vertical) d.x = 0;
  if (direction_ == ScrollDirection::Horizontal) d.y = 0;
  moveInner(clamped(inner_->position() + d));
}

void ScrollView::copyPropertiesTo(Widget* to) const {
  Panel::copyPropertiesTo(to);
  // The cast relies on createCloneInstance() making a view of the same class; a subclass has to
  // override it along with this method.
  auto* s = static_cast<ScrollView*>(to);
  s->direction_ = direction_;
  s->bounce_ = bounce_;
  // Written straight to the inner panel, so no clamping or callback runs. The scroll callback is
  // not among the properties copied here.
  s->inner_->setContentSize(inner_->contentSize());
  s->inner_->setPosition(inner_->position());
}

void ScrollView::cloneChildrenInto(Widget* to) const {
  auto* s = static_cast<ScrollView*>(to);
  for (const Node* c : children()) {
    // The copy already has an inner panel from its own init(), so this one is skipped and its
    // children are cloned separately below. Children that are not widgets are left out.
    if (c == inner_) continue;
    if (const auto* w = dynamic_cast<const Widget*>(c))
      if (Widget* cw = w->clone()) s->addChild(cw, w->zOrder());
  }
  for (const Node* c : inner_->children())
    if (const auto* w = dynamic_cast<const Widget*>(c))
      if (Widget* cw = w->clone()) s->inner_->addChild(cw, w->zOrder());
}

void ScrollView::describe(DumpLine& line) const {
  Panel::describe(line);
  line.point("inner", inner_->position());
}

// --- ListView

ListView* ListView::create() { return createAndInit<ListView>(); }

bool ListView::init() { return ScrollView::init(); }

void ListView::setItemModel(Widget* model) { model_ = model; }

void ListView::pushBackDefaultItem() {
  if (!model_) return;
  pushBackCustomItem(model_->clone());
}

void ListView::insertDefaultItem(std::size_t index) {
  if (!model_) return;
  insertCustomItem(model_->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, items_.size()); }

void ListView::insertCustomItem(Widget* item, std::size_t index) {
  // Null and items already in the list are ignored, so a widget holds one place at most. An index
  // past the end appends.
  if (!item || items_.contains(item)) return;
  if (index > items_.size()) index = items_.size();
  items_.insert(index, item);
  innerContainer()->addChild(item);
  refreshView();
}

void ListView::removeItem(std::size_t index) {
  Widget* w = items_.at(index);
  if (!w) return;
  // Leaving the list and the tree may drop the last references, so this one keeps the item alive
  // until removeFromParent() has returned.
  Retained<Widget> keep(w);
  items_.eraseAt(index);
  w->removeFromParent(true);
  refreshView();
}

void ListView::removeLastItem() {
  // On an empty list size() - 1 would wrap round to a huge index.
  if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
  for (Widget* w : items_) w->removeFromParent(true);
  items_.clear();
  refreshView();
}

void ListView::setItemMargin(float margin) {
  margin_ = margin;
  refreshView();
}

void ListView::setGravity(ListGravity g) {
  gravity_ = g;
  refreshView();
}

void ListView::refreshView() {
  // None and Both are laid out as a column too; only Horizontal makes a row.
  const bool vertical = direction() != ScrollDirection::Horizontal;
  const Size view = contentSize();
  float total = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Size s = items_[i]->contentSize();
    total += (vertical ? s.height * items_[i]->scaleY() : s.width * items_[i]->scaleX());
    // The margin goes between items, not after the last: three items of height 40 with margin 10
    // need 140.
    if (i + 1 < items_.size()) total += margin_;
  }
  if (vertical)
    setInnerContainerSize({view.width, total});
  else
    setInnerContainerSize({total, view.height});
  // Read back because the inner size is raised to at least the view's. A short column must start
  // from the real top, not from its own total.
  const Size in = innerContainerSize();
  float cursor = vertical ? in.height : 0;
  for (Widget* w : items_) {
    const Size s(w->contentSize().width * w->scaleX(), w->contentSize().height * w->scaleY());
    const Point a = w->anchor();
    Point p;
    // Items go down from the top, and the anchor turns an edge into a position. With an inner
    // height of 200, a first item of height 40 and anchor 0.5 has its bottom at 160 and its y at
    // 180; a margin of 10 puts the cursor at 150.
    if (vertical) {
      const float bottom = cursor - s.height;
      p.y = bottom + a.y * s.height;
      // Centred unless the gravity names a side of this axis, so Top or Bottom in a column also
      // centres.
      float left = (in.width - s.width) / 2;
      if (gravity_ == ListGravity::Left) left = 0;
      if (gravity_ == ListGravity::Right) left = in.width - s.width;
      p.x = left + a.x * s.width;
      cursor = bottom - margin_;
    } else {
      p.x = cursor + a.x * s.width;
      float bottom = (in.height - s.height) / 2;
      if (gravity_ == ListGravity::Bottom) bottom = 0;
      if (gravity_ == ListGravity::Top) bottom = in.height - s.height;
      p.y = bottom + a.y * s.height;
      cursor += s.width + margin_;
    }
    w->setPosition(p);
  }
}

void ListView::copyPropertiesTo(Widget* to) const {
  ScrollView::copyPropertiesTo(to);
  auto* l = static_cast<ListView*>(to);
  // The fields are set directly, not through the setters, so no layout runs here. The model is
  // cloned as well, so later changes to one list's model do not reach the other.
  l->margin_ = margin_;
  l->gravity_ = gravity_;
  if (model_) l->model_ = model_->clone();
}

void ListView::cloneChildrenInto(Widget* to) const {
  auto* l = static_cast<ListView*>(to);
  for (Widget* w : items_)
    if (Widget* cw = w->clone()) l->pushBackCustomItem(cw);
}

void ListView::describe(DumpLine& line) const {
  ScrollView::describe(line);
  line.integer("items", static_cast<long long>(items_.size()));
}

}  // namespace engine::ui
