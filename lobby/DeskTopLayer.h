#pragma once
// The game desk (quick start, room tiers) of one kind. Its own code has not landed: an
// empty named node that keeps what the lobby gives it.
#include <string>
#include <utility>

#include "net/KernelTypes.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widget.h"

class DeskTopLayer : public engine::Layer {
 public:
  // The desk's child that is the store, when one is open on it.
  static constexpr int kStoreTag = 9999;
  static DeskTopLayer* create(float scale) { return engine::createAndInit<DeskTopLayer>(scale); }
  bool init(float scale) {
    if (!engine::Layer::init()) return false;
    setName("DeskTopLayer");
    setScale(scale);
    return true;
  }
  void setRoomNumber(WORD kind) { m_wKind = kind; }
  WORD roomNumber() const { return m_wKind; }
  void setJsonString(std::string json) { m_strJson = std::move(json); }
  const std::string& jsonString() const { return m_strJson; }
  template <class T>
  void SetBtnCallBack(T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    m_Handler = [target, member](engine::Object* sender, engine::ui::TouchEvent event) { (target->*member)(sender, event); };
  }
  // The back key: closes the desk's own store when one is open (true), else false.
  bool closeSubLayer() {
    engine::Node* store = childByTag(kStoreTag);
    if (!store) return false;
    store->removeFromParent();
    return true;
  }
  bool hasButtonHandler() const { return static_cast<bool>(m_Handler); }
  const char* kindName() const override { return "DeskTopLayer"; }

 private:
  using engine::Layer::init;
  WORD m_wKind = 0;
  std::string m_strJson;
  engine::ui::TouchHandler m_Handler;
};
