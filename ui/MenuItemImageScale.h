#pragma once
// A menu item with two pictures that grows a little while it is held: 10 points wider
// at its own scale, and back when released.
#include <string>

#include "platform/engine/ui/Menu.h"

class MenuItemImageScale : public engine::MenuItemImage {
 public:
  // Autoreleased; no disabled picture. Null when the engine cannot build it.
  static MenuItemImageScale* createScaleItem(const std::string& normal,
                                             const std::string& selected,
                                             const Callback& callback);

  void selected() override;
  void unselected() override;

  const char* kindName() const override { return "MenuItemImageScale"; }

 private:
  // The scale before the first press; 0 until then.
  float m_fScale = 0;
};
