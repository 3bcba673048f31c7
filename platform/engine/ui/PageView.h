#pragma once
// Pages side by side, one shown at a time. Page i sits at x = (i - current) x width, so
// the current page fills the view. A horizontal drag released more than a quarter of the
// width away turns to the next or previous page; scrollToPage turns at once. After every
// turn (also to the page already shown) the handler hears 0 "turned" as (sender, event).
#include <functional>

#include "platform/engine/ui/Panel.h"

namespace engine::ui {

enum class PageEvent : int { Turned = 0 };

class PageView : public Panel {
 public:
  using Handler = std::function<void(Object* sender, PageEvent event)>;

  static PageView* create();
  bool init() override;

  void addPage(Widget* page);
  void insertPage(Widget* page, std::size_t index);
  void removePage(Widget* page);
  void removePageAt(std::size_t index);
  void removeAllPages();
  const ObjectArray<Widget>& pages() const { return pages_; }
  std::size_t pageCount() const { return pages_.size(); }
  Widget* page(std::size_t index) const { return pages_.at(index); }

  std::size_t currentPageIndex() const { return current_; }
  // Out-of-range indexes are ignored. The duration is accepted for callers; the turn
  // is immediate.
  void scrollToPage(std::size_t index, float seconds = 0);
  void setCurrentPageIndex(std::size_t index) { scrollToPage(index); }

  void setPageHandler(Handler h) { handler_ = std::move(h); }
  template <class T>
  void setPageHandler(T* target, void (T::*member)(Object*, PageEvent)) {
    handler_ = [target, member](Object* s, PageEvent e) { (target->*member)(s, e); };
  }

  void setContentSize(const Size& s) override;
  const char* kindName() const override { return "PageView"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override { return PageView::create(); }
  void copyPropertiesTo(Widget* to) const override;
  void cloneChildrenInto(Widget* to) const override;
  void onPressReleased(Touch& touch, bool inside) override;

 private:
  void layoutPages();
  ObjectArray<Widget> pages_;
  std::size_t current_ = 0;
  Handler handler_;
};

}  // namespace engine::ui
