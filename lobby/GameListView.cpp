#include "lobby/GameListView.h"

#include "platform/engine/ui/Button.h"

bool GameListView::init() {
  if (!engine::Layer::init()) return false;
  setName("GameListView");
  setContentSize(engine::Size(1920, 700));
  return true;
}

void GameListView::createNewListView() {
  record("createNewListView");
  if (m_bIconsMade) return;
  m_bIconsMade = true;
  constexpr float kWidth = 160;
  constexpr float kGap = 15;
  const float left = (contentSize().width - (kIcons * kWidth + (kIcons - 1) * kGap)) / 2 + kWidth / 2;
  for (int i = 0; i < kIcons; ++i) {
    engine::ui::Button* icon = engine::ui::Button::create();
    icon->setName(kIconNames[i]);
    icon->setTag(kIconTags[i]);
    icon->setTitleText(kIconNames[i]);
    icon->setTitleFontSize(44);
    icon->setSize(engine::Size(kWidth, 200));
    icon->setPosition(engine::Point(left + i * (kWidth + kGap), contentSize().height / 2));
    icon->setTouchHandler([this](engine::Object* sender, engine::ui::TouchEvent event) {
      if (m_IconHandler) m_IconHandler(sender, event);
    });
    addChild(icon);
  }
}

void GameListView::loadGameView(ItemCallback callback) {
  m_CarouselCallback = std::move(callback);
  record("loadGameView");
}
