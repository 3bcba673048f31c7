#pragma once
// A game icon tile: a button of the kind's icon, tagged with the kind. Nothing in the
// lobby makes one at present.
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Panel.h"

class GameItem : public engine::ui::Panel {
 public:
  static GameItem* create(short kind) { return engine::createAndInit<GameItem>(kind); }
  bool init() override { return engine::ui::Panel::init(); }
  virtual bool init(short kind);
  // Makes the icon button once, and tags the item and the button with the kind.
  void updateItem(short kind);
  void setBtnCallback(engine::ui::TouchHandler handler);
  engine::ui::Button* iconButton() const { return m_pIconButton; }
  const char* kindName() const override { return "GameItem"; }

 private:
  engine::ui::Button* m_pIconButton = nullptr;
};
