#pragma once
// The players waiting to become banker in the hundred-player banker games. The view
// keeps the queue of user ids itself; whenever it changes the view empties the panel and
// adds one row per queued user, in queue order. The close button (tag 30) goes to the
// view's handler, which removes the panel.
//
//   list->removeAllItem();
//   for (DWORD userId : m_BankerQueue) list->addItem(userId);
#include "net/KernelTypes.h"
#include "games/common/TablePanel.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class Button;
class ListView;
}  // namespace engine::ui

class BankerList : public engine::Layer {
 public:
  static constexpr int kCloseTag = 30;
  static constexpr float kRowWidth = 600;
  static constexpr float kRowHeight = 145;

  static BankerList* create();
  bool init() override;

  template <class T>
  void onCallback(T* target, void (T::*handler)(engine::Object*, engine::ui::TouchEvent)) {
    onCallback(table_panel::ViewHandler(target, handler));
  }
  void onCallback(engine::ui::TouchHandler handler);

  void removeAllItem();
  // Appends the row of a user at the current game's table and returns it; null, and no
  // row, for a user the game does not know (gone, or no game with a kernel).
  engine::ui::Widget* addItem(DWORD userId);

  engine::ui::ListView* list() const { return m_pListView; }
  engine::ui::Button* closeButton() const { return m_pClose; }
  const char* kindName() const override { return "BankerList"; }

 private:
  engine::ui::ListView* m_pListView = nullptr;
  engine::ui::Button* m_pClose = nullptr;
};
