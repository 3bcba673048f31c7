#include "lobby/GameItem.h"

#include <cstdio>

bool GameItem::init(short kind) {
  if (!engine::ui::Panel::init()) return false;
  setSize(engine::Size(260, 370));
  updateItem(kind);
  return true;
}

void GameItem::updateItem(short kind) {
  if (!m_pIconButton) {
    char icon[32];
    std::snprintf(icon, sizeof icon, "gameIcon/%d.png", kind);
    m_pIconButton = engine::ui::Button::create(icon);
    m_pIconButton->setAnchor(engine::Point(0.5f, 0));
    m_pIconButton->setPosition(engine::Point(150, 0));
    m_pIconButton->setTag(kind);
    addChild(m_pIconButton);
  }
  setTag(kind);
}

void GameItem::setBtnCallback(engine::ui::TouchHandler handler) {
  if (m_pIconButton) m_pIconButton->setTouchHandler(std::move(handler));
}
