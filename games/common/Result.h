#pragma once
// The end-of-round score pop-up of the two-eight bar, BlackJack and Baccarat views. The
// view writes the round's scores into the two labels itself and handles the buttons
// (back 90, hidden; OK 91) in its own handler, usually by removing the pop-up.
//
//   Result* result = Result::create();
//   result->onCallback(this, &BlackJackView::onButton);
//   result->m_MyLabel->setText("$ 1200");
#include "games/common/TablePanel.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class Result : public engine::Layer {
 public:
  static constexpr int kBackTag = 90;
  static constexpr int kOkTag = 91;

  static Result* create();
  bool init() override;

  template <class T>
  void onCallback(T* target, void (T::*handler)(engine::Object*, engine::ui::TouchEvent)) {
    onCallback(table_panel::ViewHandler(target, handler));
  }
  void onCallback(engine::ui::TouchHandler handler);

  // Neither shows anything: the view writes the labels and handles the buttons.
  void updateView() {}
  void onBtnFace(engine::Object*, engine::ui::TouchEvent) {}

  engine::ui::Button* backButton() const { return m_pBack; }
  engine::ui::Button* okButton() const { return m_pOk; }
  const char* kindName() const override { return "Result"; }

  // The local player's score and the banker's, for the view to fill.
  engine::ui::Text* m_MyLabel = nullptr;
  engine::ui::Text* m_BankLabel = nullptr;

 private:
  engine::ui::Button* m_pBack = nullptr;
  engine::ui::Button* m_pOk = nullptr;
};
