#pragma once
// A table tile: the table's number and picture with its chairs, each chair a button
// tagged (table << 16) | chair with the sitter's face and name over it. Nothing in the
// lobby makes one at present.
#include <array>

#include "kernel/ITableFrame.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/TextWidgets.h"

class TabileItem : public engine::ui::Panel {
 public:
  static constexpr int kMaxChairs = 8;
  static TabileItem* create(int table) { return engine::createAndInit<TabileItem>(table); }
  bool init() override { return engine::ui::Panel::init(); }
  virtual bool init(int table);
  void setBtnCallback(engine::ui::TouchHandler handler);
  // Shows who sits where; the table's play flag.
  bool updateView(ITableView* view);

  // The chairs the room's table frame gives a table (more than kMaxChairs count as one).
  static int ChairCount();
  engine::ui::Button* chairButton(int chair) const { return m_pChairs[static_cast<size_t>(chair)]; }
  engine::ui::ImageView* chairFace(int chair) const { return m_pFaces[static_cast<size_t>(chair)]; }
  engine::ui::Text* nameLabel(int chair) const { return m_pNames[static_cast<size_t>(chair)]; }
  engine::ui::Text* numberLabel() const { return m_pNumber; }
  const char* kindName() const override { return "TabileItem"; }

 private:
  engine::ui::Text* m_pNumber = nullptr;
  engine::ui::ImageView* m_pTable = nullptr;
  std::array<engine::ui::Button*, kMaxChairs> m_pChairs{};
  std::array<engine::ui::ImageView*, kMaxChairs> m_pFaces{};
  std::array<engine::ui::Text*, kMaxChairs> m_pNames{};
};
