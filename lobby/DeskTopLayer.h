#pragma once
// The desk of one game kind: its title, the coin board with the recharge store, quick
// start (the cheapest room of the kind, entered at once) and the way to the room tiers.
// It keeps no network state: it picks a server from the lists and the lobby enters it.
#include <string>
#include <utility>

#include "kernel/GameListData.h"
#include "net/KernelTypes.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/Widget.h"

class StoredLayer;

class DeskTopLayer : public engine::Layer {
 public:
  // The desk's child that is the store, when one is open on it.
  static constexpr int kStoreTag = 9999;
  enum Tag { kRechargeTag = 0, kQuickStartTag = 1, kEnterGameTag = 2, kStoreCloseTag = 5, kBackTag = 39 };

  static DeskTopLayer* create(float scale) { return engine::createAndInit<DeskTopLayer>(scale); }
  ~DeskTopLayer() override;
  virtual bool init(float scale);

  void setRoomNumber(WORD kind);
  WORD roomNumber() const { return m_wKind; }
  void setJsonString(std::string json) { m_strJson = std::move(json); }
  const std::string& jsonString() const { return m_strJson; }
  // The lobby's handler of the back button (tag 39).
  template <class T>
  void SetBtnCallBack(T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    if (m_pBackBtn) m_pBackBtn->setTouchHandler(target, member);
  }
  // The back key: closes the desk's own store when one is open (true), else false.
  bool closeSubLayer();
  void chTalvorSkin();
  void btnEvt(engine::Object* sender, engine::ui::TouchEvent event);

  bool hasButtonHandler() const { return m_pBackBtn && m_pBackBtn->hasTouchHandler(); }
  // The open store (found by its tag, so it is never a stale pointer), or null.
  StoredLayer* store() const;
  engine::ui::Text* title() const { return m_pTitle; }
  engine::ui::Button* quickStartButton() const { return m_pQuickStartBtn; }
  engine::ui::Button* enterGameButton() const { return m_pEnterGameBtn; }
  engine::Sprite* quickStartPanel() const { return m_pQuickStart; }
  engine::Sprite* gamePanel() const { return m_pGamePanel; }
  const char* kindName() const override { return "DeskTopLayer"; }

  // The server of the kind with the smallest entry lower bound (the first of equals);
  // false when the lists hold none of the kind.
  static bool CheapestServer(WORD kind, tagGameServer& out);

 private:
  using engine::Layer::init;
  void quickStart();
  void openStore();
  void closeStore();

  engine::ui::Button* m_pBackBtn = nullptr;
  engine::ui::Text* m_pTitle = nullptr;
  engine::ui::BitmapText* m_pCoin = nullptr;
  std::string m_strJson;
  WORD m_wKind = 0;
  engine::ui::ImageView* m_pBackground = nullptr;
  engine::Sprite* m_pQuickStart = nullptr;
  engine::Sprite* m_pGamePanel = nullptr;
  engine::Sprite* m_pHot = nullptr;
  engine::ui::Button* m_pQuickStartBtn = nullptr;
  engine::ui::Button* m_pEnterGameBtn = nullptr;
};
