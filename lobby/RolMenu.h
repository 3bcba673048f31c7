#pragma once
// The game carousel: a horizontal row of menu items in which the item at the current
// position stands in the middle at full size and brightness, and the others spread to
// both sides, smaller, greyed and further back. A drag moves it, a release snaps it to
// an item, a tap activates one (its menu-item callback runs).
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Menu.h"
#include "platform/engine/ui/Panel.h"

class RolMenu : public engine::ui::Panel {
 public:
  static constexpr float kAnimationSeconds = 0.3f;
  // A release that moved less than this share of the selected item's width is a tap.
  static constexpr float kTapShare = 0.0625f;

  static RolMenu* create() { return engine::createAndInit<RolMenu>(); }
  ~RolMenu() override;
  bool init() override;
  void onEnter() override;

  void addMenuItem(engine::MenuItem* item);
  void RemoveAllItem();
  // The item at the integer part of the index, or null.
  engine::MenuItem* getCurrentItem() const;
  // The tag of the item highlighted after the last animated layout; 0 when none is.
  int getItemTag() const;
  engine::MenuItem* selectedItem() const { return m_pSelectItem; }
  void reset();
  void setIndex(int index);
  float getIndex() const { return m_fIndex; }
  float lastIndex() const { return m_fLastIndex; }
  std::size_t itemCount() const { return m_Items.size(); }
  engine::MenuItem* item(std::size_t i) const { return m_Items.at(i); }

  // Snaps the index to an item; toRight: the drag went to the right.
  void rectify(bool toRight);
  // Lays the items out at once (while dragging).
  void updatePosition(bool toRight);
  // Lays the items out in kAnimationSeconds and highlights the current item after.
  void updatePositionWithAnimation();
  void actionEndCallBack(float);

  // a * b / (|a| + 1): how much of its size an item loses at distance a.
  static float calcFunction(float a, float b);
  // a * b / 1.43: an item's distance from the middle at distance a (b: half the width).
  static float getItemPosX(float a, float b);

  const char* kindName() const override { return "RolMenu"; }

 private:
  bool onBegan(engine::Touch& touch);
  void onMoved(engine::Touch& touch);
  void onEnded(engine::Touch& touch);
  // The index clamped to the items, plus 0.4 (toRight) or 0.6, truncated.
  int snapped(bool toRight) const;
  engine::Point placeOf(float d) const;
  float scaleOf(float d) const;
  static int zOf(float d);
  void activateCurrent(float);

  float m_fIndex = 0;
  float m_fLastIndex = 0;
  engine::ObjectArray<engine::MenuItem> m_Items;
  engine::MenuItem* m_pSelectItem = nullptr;
  engine::Retained<engine::TouchListener> m_Listener;
};
