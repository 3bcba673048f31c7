#pragma once
// The referrer box: the player types the game id of the player who referred them. It is
// a child of the settings panel, which handles both its buttons (close 4, confirm 5)
// and sends the request; the box only builds its widgets (no layout file) and holds the
// typed id.
#include <string>

#include "platform/engine/Layer.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class Sprite;
}

class SpreaderLayer : public engine::Layer, public engine::ui::EditBoxDelegate {
 public:
  enum { TAG_CLOSE = 4, TAG_CONFIRM = 5 };
  static constexpr int kMaxIdChars = 10;

  static SpreaderLayer* create();
  bool init() override;

  // Both buttons go to the handler.
  void SetBtnCallBack(engine::ui::TouchHandler handler);
  template <class T>
  void SetBtnCallBack(T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    SetBtnCallBack([target, member](engine::Object* sender, engine::ui::TouchEvent event) {
      (target->*member)(sender, event);
    });
  }
  void onBtnEvent(engine::Object*, engine::ui::TouchEvent) {}

  // The panel reads the box's text itself.
  void editBoxReturn(engine::ui::EditBox*) override {}
  engine::ui::EditBox* idBox() const { return m_pIdBox; }
  std::string typedId() const { return m_pIdBox ? m_pIdBox->text() : std::string(); }
  engine::Sprite* board() const { return m_pBoard; }
  const char* kindName() const override { return "SpreaderLayer"; }

 private:
  engine::Sprite* m_pBoard = nullptr;
  engine::ui::EditBox* m_pIdBox = nullptr;
  engine::ui::Widget* m_pClose = nullptr;
  engine::ui::Widget* m_pConfirm = nullptr;
};
