#pragma once
// The base of the modal box: what a pop-up is made of (its button row, a picture or
// stretched background, title and message) and the touch rule. While it is on the stage
// it claims and swallows every touch, so nothing beneath it hears one; its own buttons
// sit above it in the scene graph and still hear theirs.
#include <functional>

#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class PopupLayerFather : public engine::Layer {
 public:
  // Called with the released button and the touch event (always Ended).
  using Callback = std::function<void(engine::Object* button, engine::ui::TouchEvent event)>;

  ~PopupLayerFather() override;
  bool init() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch& touch) override;

  // The five parts; each setter retains the new one and lets the old one go.
  virtual engine::ui::Button* getMenuButton() const { return m_pMenuButton; }
  virtual void setMenuButton(engine::ui::Button* button);
  virtual engine::Sprite* getSpriteBackGround() const { return m_pSpriteBackGround; }
  virtual void setSpriteBackGround(engine::Sprite* sprite);
  virtual engine::NineSliceSprite* getSprite9BackGround() const { return m_pSprite9BackGround; }
  virtual void setSprite9BackGround(engine::NineSliceSprite* sprite);
  virtual engine::Label* getLabelTitle() const { return m_pLabelTitle; }
  virtual void setLabelTitle(engine::Label* label);
  virtual engine::ui::Text* getLabelContentText() const { return m_pLabelContentText; }
  virtual void setLabelContentText(engine::ui::Text* text);

  const char* kindName() const override { return "Popup"; }

 protected:
  // Horizontal margin of the message inside the box.
  int m_nMarginSide = 0;
  // Kept with the message; the layout does not use it.
  int m_nMarginTop = 0;
  Callback m_callback;

 private:
  engine::ui::Button* m_pMenuButton = nullptr;
  engine::Sprite* m_pSpriteBackGround = nullptr;
  engine::NineSliceSprite* m_pSprite9BackGround = nullptr;
  engine::Label* m_pLabelTitle = nullptr;
  engine::ui::Text* m_pLabelContentText = nullptr;
};
