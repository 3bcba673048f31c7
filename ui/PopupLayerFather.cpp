/*
 * Owns the parts of a pop-up by reference count and makes the layer take the touches. Each setter
 * goes through swapRetained, so a part lives while its slot holds it, with or without a parent,
 * and the destructor gives those references back. init creates the button holder that PopupLayer's
 * addButton and onEnter dereference, so it must succeed before either runs.
 */
#include "ui/PopupLayerFather.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/NineSliceSprite.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"

namespace {

template <class T>
void swapRetained(T*& slot, T* object) {
  engine::retainIf(object);  // first: the same object may be set again
  engine::releaseIf(slot);
  slot = object;
}

}  // namespace

PopupLayerFather::~PopupLayerFather() {
  engine::releaseIf(m_pMenuButton);
  engine::releaseIf(m_pSpriteBackGround);
  engine::releaseIf(m_pSprite9BackGround);
  engine::releaseIf(m_pLabelTitle);
  engine::releaseIf(m_pLabelContentText);
}

bool PopupLayerFather::init() {
  if (!engine::Layer::init()) return false;
  // 0 by 0 tells PopupLayer::onEnter that no size was chosen, so the box takes its picture's size.
  setContentSize(engine::Size(0, 0));

  // A button without pictures: only the holder of the row of buttons.
  engine::ui::Button* menu = engine::ui::Button::create();
  if (!menu) return false;
  // PopupLayer places the buttons in layer coordinates, which relies on the holder staying at the
  // origin.
  menu->setPosition(0, 0);
  setMenuButton(menu);

  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void PopupLayerFather::onExit() { engine::Layer::onExit(); }

// Accepts each touch offered; together with swallowing, this keeps it from the layers beneath.
bool PopupLayerFather::onTouchBegan(engine::Touch&) { return true; }

void PopupLayerFather::setMenuButton(engine::ui::Button* button) {
  swapRetained(m_pMenuButton, button);
}

void PopupLayerFather::setSpriteBackGround(engine::Sprite* sprite) {
  swapRetained(m_pSpriteBackGround, sprite);
}

void PopupLayerFather::setSprite9BackGround(engine::NineSliceSprite* sprite) {
  swapRetained(m_pSprite9BackGround, sprite);
}

void PopupLayerFather::setLabelTitle(engine::Label* label) { swapRetained(m_pLabelTitle, label); }

void PopupLayerFather::setLabelContentText(engine::ui::Text* text) {
  swapRetained(m_pLabelContentText, text);
}
