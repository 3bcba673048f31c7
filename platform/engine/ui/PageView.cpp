/*
 * Lays pages out in a row and turns between them. Each page is held twice, in pages_ for its order
 * and as a child node, so adding and removing must keep both in step. Positions depend on current_
 * and the view's width, so layoutPages has to follow a change to either.
 */
#include "platform/engine/ui/PageView.h"

#include "platform/engine/SceneDump.h"

namespace engine::ui {

PageView* PageView::create() { return createAndInit<PageView>(); }

bool PageView::init() {
  if (!Panel::init()) return false;
  setClippingEnabled(true);
  setTouchEnabled(true);
  return true;
}

void PageView::setContentSize(const Size& s) {
  Panel::setContentSize(s);
  layoutPages();
}

void PageView::addPage(Widget* page) { insertPage(page, pages_.size()); }

void PageView::insertPage(Widget* page, std::size_t index) {
  // Null pages and pages already present are ignored; an index past the end appends.
  if (!page || pages_.contains(page)) return;
  if (index > pages_.size()) index = pages_.size();
  pages_.insert(index, page);
  addChild(page);
  layoutPages();
}

void PageView::removePage(Widget* page) {
  const long i = pages_.indexOf(page);
  if (i >= 0) removePageAt(static_cast<std::size_t>(i));
}

void PageView::removePageAt(std::size_t index) {
  Widget* w = pages_.at(index);
  if (!w) return;
  // Leaving both pages_ and the parent could drop the last reference while w is still in use.
  Retained<Widget> keep(w);
  pages_.eraseAt(index);
  w->removeFromParent(true);
  // Keeps current_ in range: with three pages and the last one showing, removing it moves current_
  // from 2 to 1. The handler is not called.
  if (current_ >= pages_.size() && current_ > 0) current_ = pages_.empty() ? 0 : pages_.size() - 1;
  layoutPages();
}

void PageView::removeAllPages() {
  for (Widget* w : pages_) w->removeFromParent(true);
  pages_.clear();
  current_ = 0;
}

void PageView::layoutPages() {
  const float w = contentSize().width;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    Widget* p = pages_[i];
    const Size s = p->contentSize();
    // The subtraction is done in floats because the unsigned indexes would wrap for pages before
    // the current one. With width 300 and current_ 1, pages 0, 1 and 2 start at -300, 0 and 300.
    const float offset = (static_cast<float>(i) - static_cast<float>(current_)) * w;
    p->setPosition({offset + p->anchor().x * s.width, p->anchor().y * s.height});
  }
}

void PageView::scrollToPage(std::size_t index, float) {
  if (index >= pages_.size()) return;
  current_ = index;
  layoutPages();
  if (handler_) {
    // The handler may replace itself or remove this view, so a copy is called and the view is
    // retained.
    Handler h = handler_;
    Retained<PageView> keep(this);
    h(this, PageEvent::Turned);
  }
}

void PageView::onPressReleased(Touch& touch, bool) {
  const float dx = touch.location.x - touch.startLocation.x;
  const float quarter = contentSize().width / 4;
  // In a view 400 wide, a drag of -101 turns forward, while exactly -100 stays put. At the first
  // or last page, a drag outwards does nothing and the handler is not called.
  if (dx < -quarter && current_ + 1 < pages_.size())
    scrollToPage(current_ + 1);
  else if (dx > quarter && current_ > 0)
    scrollToPage(current_ - 1);
}

void PageView::copyPropertiesTo(Widget* to) const {
  Panel::copyPropertiesTo(to);
  auto* p = static_cast<PageView*>(to);
  p->handler_ = handler_;
}

void PageView::cloneChildrenInto(Widget* to) const {
  auto* p = static_cast<PageView*>(to);
  // Goes through addPage so that the copies land in pages_ as well as among the children.
  for (Widget* w : pages_)
    if (Widget* cw = w->clone()) p->addPage(cw);
  // Set directly rather than through scrollToPage, so cloning does not fire the copied handler.
  p->current_ = current_ < p->pages_.size() ? current_ : 0;
  p->layoutPages();
}

void PageView::describe(DumpLine& line) const {
  Panel::describe(line);
  line.integer("page", static_cast<long long>(current_));
  line.integer("pages", static_cast<long long>(pages_.size()));
}

}  // namespace engine::ui
