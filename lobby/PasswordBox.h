#pragma once
// The room password box until its own code lands: the landed layout with its masked
// field, Cancel (tag 23) and OK (tag 24) going to the owner's handler.
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextField.h"

class PasswordBox : public engine::Layer {
 public:
  static PasswordBox* create(short type) { return engine::createAndInit<PasswordBox>(type); }
  bool init(short type) {
    if (!engine::Layer::init()) return false;
    m_nType = type;
    setName("PasswordBox");
    m_pRoot = engine::ui::LayoutReader::readFile("PassWordBox_1/PassWordBox_1.Json");
    if (!m_pRoot) return false;
    addChild(m_pRoot);
    return true;
  }
  template <class T>
  void SetBenCallBack(T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    for (const char* name : {"btn_cancel", "btn_ok"}) {
      if (auto* button = engine::ui::findWidgetAs<engine::ui::Button>(m_pRoot, name)) button->setTouchHandler(target, member);
    }
  }
  engine::ui::TextField* input() const { return engine::ui::findWidgetAs<engine::ui::TextField>(m_pRoot, "TextField_3"); }
  short type() const { return m_nType; }
  const char* kindName() const override { return "PasswordBox"; }

 private:
  using engine::Layer::init;
  engine::ui::Widget* m_pRoot = nullptr;
  short m_nType = 0;
};
