#pragma once
// The coins the player carries, with a quit button, on the Niuniu, two-eight bar and
// Landlord tables. The hosting view takes the quit button and removes the panel on it.
//
//   GameStore* store = GameStore::create();
//   store->onCallback(this, &NiuniuClientView::onStoreQuit);
//   addChild(store);
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

class GameStore : public engine::Layer {
 public:
  static constexpr int kQuitTag = 80;
  static constexpr int kTreeZ = 10;

  static GameStore* create();
  bool init() override;

  // The view's handler of the quit button.
  template <class T>
  void onCallback(T* target, void (T::*handler)(engine::Object*, engine::ui::TouchEvent)) {
    if (m_pQuit) m_pQuit->setTouchHandler(target, handler);
  }

  engine::ui::Widget* quitButton() const { return m_pQuit; }
  const char* kindName() const override { return "GameStore"; }

 private:
  engine::ui::Widget* m_pQuit = nullptr;
};
