/*
 * Runs a horizontal carousel whose items shrink and drop back with distance from the centre.
 * m_fIndex, a fractional item index, marks the centre, and each item's place, scale and depth
 * follow from its own index minus that value. Dragging changes m_fIndex directly; release snaps it
 * to a whole item and animates the rest of the way. m_pSelectItem catches up when that animation
 * ends, so until then it can differ from the item at m_fIndex.
 */
#include "lobby/RolMenu.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/EngineLog.h"

namespace {

const engine::Color3 kBright(255, 255, 255);
const engine::Color3 kGrey(150, 150, 150);
constexpr char kActivateKey[] = "RolMenu.activate";
constexpr char kAnimationEndKey[] = "RolMenu.animationEnd";

}  // namespace

RolMenu::~RolMenu() {
  // The listener's callbacks capture this, so it must not outlive the menu.
  if (m_Listener && m_Listener->isRegistered()) engine::Director::instance().events().remove(m_Listener.get());
}

bool RolMenu::init() {
  if (!engine::ui::Panel::init()) return false;
  setClippingEnabled(true);
  m_fIndex = 0;
  m_fLastIndex = 0;
  setIgnoresAnchorForPosition(false);
  m_pSelectItem = nullptr;
  const engine::Size win = engine::Director::instance().winSize();
  setContentSize(engine::Size(win.width * 0.8f, win.height * 0.8f));
  setAnchor(engine::Point(0.5f, 0.5f));
  return true;
}

void RolMenu::onEnter() {
  engine::ui::Panel::onEnter();
  // Entering again with a live listener must not add a second one, which would handle each touch
  // twice.
  if (m_Listener && m_Listener->isRegistered()) return;
  m_Listener = engine::TouchListener::create();
  m_Listener->setSwallows(false);
  m_Listener->onBegan = [this](engine::Touch& t) { return onBegan(t); };
  m_Listener->onMoved = [this](engine::Touch& t) { onMoved(t); };
  m_Listener->onEnded = [this](engine::Touch& t) { onEnded(t); };
  engine::Director::instance().events().addForNode(m_Listener.get(), this);
}

float RolMenu::calcFunction(float a, float b) { return a * b / (std::fabs(a) + 1); }

float RolMenu::getItemPosX(float a, float b) {
  // One step from the centre is the half width over 1.43: with a half width of 715, neighbours sit
  // 500 apart.
  return static_cast<float>(static_cast<double>(a) * static_cast<double>(b) / 1.43);
}

engine::Point RolMenu::placeOf(float d) const {
  const engine::Size size = contentSize();
  return engine::Point(size.width / 2 + getItemPosX(d, size.width / 2), size.height / 2);
}

float RolMenu::scaleOf(float d) const { return 1 - std::fabs(calcFunction(d, 0.4f)) + 0.006f; }

// Nearer items draw in front: distance 0 gives 0, 0.5 gives -50, 1 gives -100.
int RolMenu::zOf(float d) { return -static_cast<int>(std::fabs(d * 100)); }

void RolMenu::addMenuItem(engine::MenuItem* item) {
  if (!item) return;
  const engine::Size size = contentSize();
  item->setPosition(engine::Point(size.width / 2, size.height / 2));
  addChild(item);
  m_Items.push(item);
  m_fIndex = 0;
  m_fLastIndex = 0;
  const int half = (static_cast<int>(m_Items.size()) - 1) / 2;
  // Adding an item recentres the menu: index 0 for one or two items, 1 for three or four, 2 from
  // five on.
  if (half > 0) m_fIndex = static_cast<float>(std::min(half, 2));
  item->setColor(kGrey);
  updatePositionWithAnimation();
}

void RolMenu::RemoveAllItem() {
  // Cleared with the items, so no later touch or callback uses a removed one.
  m_pSelectItem = nullptr;
  removeAllChildren(true);
  m_Items.clear();
}

engine::MenuItem* RolMenu::getCurrentItem() const {
  if (m_Items.empty()) return nullptr;
  const int at = static_cast<int>(m_fIndex);
  if (at < 0 || at >= static_cast<int>(m_Items.size())) return nullptr;
  return m_Items.at(static_cast<std::size_t>(at));
}

int RolMenu::getItemTag() const { return m_pSelectItem ? m_pSelectItem->tag() : 0; }

void RolMenu::reset() {
  m_fIndex = 0;
  m_fLastIndex = 0;
}

// Neither checks the range nor moves the items; callers lay them out afterwards.
void RolMenu::setIndex(int index) {
  m_fLastIndex = m_fIndex;
  m_fIndex = static_cast<float>(index);
}

int RolMenu::snapped(bool toRight) const {
  const float last = static_cast<float>(m_Items.size()) - 1;
  // An empty carousel clamps to 0 rather than to a range of 0 to -1.
  const float clamped = std::max(0.0f, std::min(m_fIndex, std::max(last, 0.0f)));
  // The direction biases the rounding, so a drag past about 0.4 of a step moves on. At 1.5, a
  // rightward drag gives 1.9, so 1, and a leftward one 2.1, so 2.
  return static_cast<int>(clamped + (toRight ? 0.4f : 0.6f));
}

void RolMenu::rectify(bool toRight) { setIndex(snapped(toRight)); }

void RolMenu::updatePosition(bool toRight) {
  // Brightens the item that a release in this direction would snap to.
  const int highlighted = snapped(toRight);
  for (std::size_t i = 0; i < m_Items.size(); ++i) {
    engine::MenuItem* item = m_Items.at(i);
    const engine::Color3 colour = static_cast<int>(i) == highlighted ? kBright : kGrey;
    if (item->color() != colour) item->setColor(colour);
    const float d = static_cast<float>(i) - m_fIndex;
    item->setPosition(placeOf(d));
    item->setZOrder(zOf(d));
    item->setScale(scaleOf(d));
  }
}

void RolMenu::updatePositionWithAnimation() {
  // Old moves are stopped first, or they would compete with the new ones for position and scale.
  for (std::size_t i = 0; i < m_Items.size(); ++i) m_Items.at(i)->stopAllActions();
  for (std::size_t i = 0; i < m_Items.size(); ++i) {
    engine::MenuItem* item = m_Items.at(i);
    const float d = static_cast<float>(i) - m_fIndex;
    item->setZOrder(zOf(d));
    item->runAction(engine::act::parallel(
        {engine::act::moveTo(kAnimationSeconds, placeOf(d)), engine::act::scaleTo(kAnimationSeconds, scaleOf(d))}));
  }
  scheduleOnceKeyed(kAnimationEndKey, [this](float dt) { actionEndCallBack(dt); }, kAnimationSeconds);
}

void RolMenu::actionEndCallBack(float) {
  // Greyed before the lookup, so an item that stays current ends bright.
  if (m_pSelectItem) m_pSelectItem->setColor(kGrey);
  m_pSelectItem = getCurrentItem();
  if (m_pSelectItem) {
    m_pSelectItem->selected();
    m_pSelectItem->setColor(kBright);
  }
}

bool RolMenu::onBegan(engine::Touch& touch) {
  // An empty carousel has no item to snap to.
  if (!isVisible() || m_Items.empty()) return false;
  for (std::size_t i = 0; i < m_Items.size(); ++i) m_Items.at(i)->stopAllActions();
  if (m_pSelectItem) m_pSelectItem->unselected();
  const engine::Point at = toLocal(touch.location);
  const engine::Size size = contentSize();
  return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
}

void RolMenu::onMoved(engine::Touch& touch) {
  const float dx = touch.location.x - touch.previousLocation.x;
  m_fLastIndex = m_fIndex;
  // A third of the width is one step: at width 1200, moving 100 right lowers the index by 0.25. It
  // may leave the item range during a drag; the snap clamps it.
  m_fIndex = static_cast<float>(static_cast<double>(m_fIndex) -
                                static_cast<double>(dx) / (static_cast<double>(contentSize().width) / 3));
  updatePosition(dx > 0);
}

void RolMenu::onEnded(engine::Touch& touch) {
  if (!isVisible()) return;
  const float dx = touch.location.x - touch.startLocation.x;
  rectify(dx > 0);
  if (!m_pSelectItem) {
    updatePositionWithAnimation();
    return;
  }
  engine::log("onTouchEnded");
  const float width = m_pSelectItem->contentSize().width;
  // A longer drag is a scroll and just settles; anything shorter counts as a tap.
  if (std::fabs(dx) >= width * kTapShare) {
    updatePositionWithAnimation();
    return;
  }
  const engine::Point p = m_pSelectItem->toLocal(touch.location);
  const engine::Size itemSize = m_pSelectItem->contentSize();
  if (p.x >= 0 && p.y >= 0 && p.x <= itemSize.width && p.y <= itemSize.height) {
    // The item's callback may release the menu, which is still needed for the animation after it.
    engine::Retained<RolMenu> keep(this);
    m_pSelectItem->activate();
    updatePositionWithAnimation();
    return;
  }
  bool hasTarget = true;
  int target = 0;
  if (p.x > 0 || m_fIndex != 0) {
    // A tap beside the selected item picks by whole item widths: index 1, width 200 and p.x 250
    // give 2.25, so item 2; p.x -50 gives 0.75, so item 0.
    target = static_cast<int>(m_fIndex + (width > 0 ? p.x / width : 0));
  } else {
    // At index 0 there is nothing further left, so only a tap close to the item's left edge still
    // counts as item 0.
    hasTarget = -p.x <= width * kTapShare;
  }
  if (hasTarget && target >= 0 && target < static_cast<int>(m_Items.size())) {
    setIndex(target);
    updatePositionWithAnimation();
    scheduleOnceKeyed(kActivateKey, [this](float dt) { activateCurrent(dt); }, 0);
    return;
  }
  updatePositionWithAnimation();
}

void RolMenu::activateCurrent(float) {
  // Looks the item up through m_fIndex, as m_pSelectItem may still be the previous one; an emptied
  // menu gives null and nothing runs.
  if (engine::MenuItem* item = getCurrentItem()) item->activate();
}
