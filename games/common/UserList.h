#pragma once
// The players at the player's table, opened from the options bar's player-list button.
// Rows of up to three player buttons; each button carries its player's chair id as tag
// and a "score_text" label. The list does not handle its close button (tag 70): the
// hosting view's handler does, usually by removing the list.
//
//   UserList* list = UserList::create();
//   list->onCallback(this, &NiuniuView::onButton);
//   list->addItem(myTableId);
//   addChild(list, 30);
#include "games/common/TablePanel.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class Button;
class ListView;
}  // namespace engine::ui

class UserList : public engine::Layer {
 public:
  static constexpr int kCloseTag = 70;
  static constexpr int kPerRow = 3;
  static constexpr float kRowWidth = 550;
  static constexpr float kRowHeight = 230;

  static UserList* create();
  bool init() override;

  template <class T>
  void onCallback(T* target, void (T::*handler)(engine::Object*, engine::ui::TouchEvent)) {
    onCallback(table_panel::ViewHandler(target, handler));
  }
  void onCallback(engine::ui::TouchHandler handler);

  // A button for every occupied chair of the table, in chair order; 0 when the room has
  // no such table, or no game with a kernel (nothing is added then), else 1.
  int addItem(int tableId);
  // Every button of that chair shows the score.
  void setUserScore(unsigned short chairId, long long score);
  void removeAllItem();

  engine::ui::ListView* list() const { return m_pListView; }
  engine::ui::Button* closeButton() const { return m_pClose; }
  const char* kindName() const override { return "UserList"; }

 private:
  engine::ui::ListView* m_pListView = nullptr;
  engine::ui::Button* m_pClose = nullptr;
};
