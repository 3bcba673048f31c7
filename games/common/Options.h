#pragma once
// The in-game menu of every table view: a menu button that fans four buttons out of
// itself (leave, settings, help, player list) behind a backing strip that slides in, and
// an animated recharge button. The settings panel, the help board and the recharge store
// are the lobby's dialogs, opened by name (ui/DialogRegistry.h) as children of the bar
// and found again by their child tag, so a dialog that goes away leaves nothing behind.
//
//   Options* bar = Options::create();
//   addChild(bar, 20);
//   setOptions(bar);
//   bar->onCallback(this, &NiuniuView::onButton);      // the player-list button (tag 60)
//   ...
//   if (!getOptions()->closeSubLayer()) leaveTable();  // the back key
//
// The layout keeps "btn_exit" and "btn_userlist" under "Panel_10"; a view that gives
// either a handler of its own replaces the bar's.
#include "games/common/TablePanel.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

class IStoreDialog;

namespace engine {
class Sprite;
namespace ui {
class Button;
class ImageView;
}  // namespace ui
}  // namespace engine

class Options : public engine::Layer {
 public:
  // Button tags.
  enum {
    TAG_MENU = 0,
    TAG_LEAVE = 1,
    TAG_HELP_CLOSE = 31,
    TAG_USERLIST = 60,
    TAG_SETTINGS = 61,
    TAG_HELP = 63,
    TAG_RECHARGE = 64,
  };
  // Child tags of the open sub-layers.
  enum { kHelpTag = 31, kSettingsTag = 900, kStoreTag = 902 };
  // Close-button tags of the settings panel and the store.
  enum { kSettingsCloseTag = 7, kStoreCloseTag = 5 };
  static constexpr float kFanStep = 147;
  static constexpr float kFanSeconds = 0.3f;
  static constexpr float kTurnSeconds = 0.4f;
  static constexpr float kMenuSeconds = 0.4f;

  static Options* create();
  ~Options() override;
  bool init() override;

  // The hosting view's handler of the player-list button.
  template <class T>
  void onCallback(T* target, void (T::*handler)(engine::Object*, engine::ui::TouchEvent)) {
    onCallback(table_panel::ViewHandler(target, handler));
  }
  void onCallback(engine::ui::TouchHandler handler);

  // The bar's own buttons and the help board's close button; touch-ended only.
  void onBtnCallback(engine::Object* sender, engine::ui::TouchEvent event);
  // The settings panel's and the store's close buttons (tags 7 and 5); touch-ended only.
  void onCloseUI(engine::Object* sender, engine::ui::TouchEvent event);
  // Opens or closes the fan.
  void updateView();
  // Closes the first open, shown sub-layer of store, settings, help and returns it (alive
  // until the end of the frame); null when none is open.
  engine::Node* closeSubLayer();
  void hideRechargeBtn();
  // The store opened from this bar, or null.
  IStoreDialog* getStoredLayer() const;

  bool isOpen() const { return m_bOpen; }
  engine::ui::Button* menuButton() const { return m_pMenu; }
  // Fan button i: 0 leave, 1 settings, 2 help, 3 player list.
  engine::ui::Button* fanButton(int i) const { return m_pFan[i]; }
  engine::ui::ImageView* backingStrip() const { return m_pStrip; }
  engine::ui::Button* rechargeButton() const { return m_pRecharge; }
  // An open sub-layer by child tag (900, 31, 902), or null.
  engine::Node* subLayer(int tag) const;

  const char* kindName() const override { return "Options"; }

 private:
  void openSubLayer(int tag, const char* dialog);
  void closeChild(engine::Node* child);
  void leaveGame();

  bool m_bOpen = false;
  // leave, settings, help, player list: the order of the fan.
  engine::ui::Button* m_pFan[4] = {nullptr, nullptr, nullptr, nullptr};
  engine::Point m_FanOrigin;
  engine::ui::Button* m_pMenu = nullptr;
  engine::ui::ImageView* m_pStrip = nullptr;
  engine::ui::Button* m_pRecharge = nullptr;
  engine::Sprite* m_pRechargeShine = nullptr;
  // A table is left once: a second tap must not stand the player up again.
  bool m_bLeft = false;
};
