#include "lobby/GameListView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "kernel/GameListData.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Menu.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

const char* const gameListName[8] = {"Slot", "709", "312", "218", "122", "402", "208", "111"};
const int gameListTag[8] = {228, 709, 312, 218, 122, 402, 208, 111};
const int g_kindID[8] = {218, 208, 304, 402, 312, 709, 122, 228};

namespace {

constexpr float kColumnHeight = 600;
constexpr float kBottomRowY = 30;

bool Shown(int kind) { return std::find(std::begin(g_kindID), std::end(g_kindID), kind) != std::end(g_kindID); }

std::string Res(const std::string& key) { return LobbyRes::getInstance()[key]; }

}  // namespace

bool GameListView::init() {
  if (!engine::Layer::init()) return false;
  setName("GameListView");
  setContentSize(engine::Size(1920, 700));
  m_pRoomList = engine::ui::ListView::create();
  m_pRoomList->setName("RoomList");
  m_pRoomList->setDirection(engine::ui::ScrollDirection::Horizontal);
  m_pRoomList->setGravity(engine::ui::ListGravity::CenterVertical);
  m_pRoomList->setBounceEnabled(true);
  m_pRoomList->setAnchor(engine::Point(0.5f, 0.5f));
  addChild(m_pRoomList);
  return true;
}

void GameListView::createNewListView() {
  const bool brisca = OrvexUtility::getInstance()->type == OrvexUtility::kBrisca;
  m_pIconList = engine::ui::ListView::create();
  m_pIconList->setName("GameIconList");
  m_pIconList->setAnchor(engine::Point(0, 0));
  m_pIconList->setPosition(brisca ? engine::Point(-810, -350) : engine::Point(-510, -350));
  m_pIconList->setSize(engine::Size(brisca ? 1680 : 1400, kColumnHeight));
  m_pIconList->setBounceEnabled(true);
  m_pIconList->setDirection(engine::ui::ScrollDirection::Horizontal);
  m_pIconList->setClippingEnabled(true);
  addChild(m_pIconList);
  addNewListViewItem();
  startAction();
}

void GameListView::addNewListViewItem() {
  engine::ui::Panel* column = nullptr;
  for (int i = 0; i < kIcons; ++i) {
    const std::string name = gameListName[i];
    const int tag = gameListTag[i];
    const std::string normal = Res("gameIcon" + name + "_Normal");
    engine::Sprite* icon = engine::Sprite::create(normal);
    icon->setName("gameIcon" + name);
    const engine::Size size = icon->contentSize();

    // An invisible hit area over the icon.
    engine::ui::Button* button = engine::ui::Button::create(normal, Res("gameIcon" + name + "_Press"));
    button->setSize(size);
    button->setTag(tag);
    button->setTouchHandler(m_IconHandler);
    button->setPosition(engine::Point(0, 0));
    button->setAnchor(engine::Point(0, 0));
    button->setOpacity(0);

    engine::ui::Panel* clip = engine::ui::Panel::create();
    clip->setTouchEnabled(true);
    clip->setClippingEnabled(true);
    clip->setSize(engine::Size(size.width * 0.95f, size.height * 0.9f));
    clip->setAnchor(engine::Point(0.5f, 0.5f));
    clip->setPosition(engine::Point(size.width / 2, size.height / 2));
    clip->setBackgroundOpacity(0);
    clip->setTouchHandler(m_IconHandler);
    clip->setTag(tag);
    icon->addChild(clip);
    engine::Sprite* light = engine::Sprite::create(Res("gameIconLight"));
    light->setPosition(engine::Point(kLightStartX, 100));
    light->setAnchor(engine::Point(0.5f, 0.5f));
    clip->addChild(light);
    m_pLights[static_cast<size_t>(i)] = light;
    m_pClips[static_cast<size_t>(i)] = clip;

    if (i % 2 == 0) {
      column = engine::ui::Panel::create();
      column->setSize(engine::Size(size.width, kColumnHeight));
      m_pIconList->pushBackCustomItem(column);
      icon->setPosition(engine::Point(0, kColumnHeight));
      icon->setAnchor(engine::Point(0, 1));
      button->setPosition(engine::Point(0, kColumnHeight));
      button->setAnchor(engine::Point(0, 1));
    } else {
      icon->setPosition(engine::Point(0, kBottomRowY));
      icon->setAnchor(engine::Point(0, 0));
      button->setPosition(engine::Point(0, kBottomRowY));
      button->setAnchor(engine::Point(0, 0));
    }
    column->addChild(icon);
    column->addChild(button);
  }
}

void GameListView::startAction() {
  runAction(engine::act::forever(
      engine::act::sequence({engine::act::call([this] { sweep(); }), engine::act::delay(kSweepPause)})));
}

void GameListView::sweep() {
  if (m_nLightIndex > kLastSwept) m_nLightIndex = 0;
  const size_t at = static_cast<size_t>(m_nLightIndex);
  m_pCurLight = m_pLights[at];
  engine::ui::Panel* clip = m_pClips[at];
  if (m_pCurLight && clip) {
    const float y = m_pCurLight->position().y;
    m_pCurLight->runAction(
        engine::act::sequence({engine::act::moveTo(kSweepSeconds, engine::Point(clip->contentSize().width, y)),
                               engine::act::place(engine::Point(kLightStartX, y))}));
  }
  ++m_nLightIndex;
}

void GameListView::loadGameView(ItemCallback callback) {
  m_pRoomList->setVisible(false);
  if (m_pRolMenu) {
    m_pRolMenu->setVisible(true);
    return;
  }
  m_pRolMenu = RolMenu::create();
  m_pRolMenu->setName("GameCarousel");
  const bool talvor = OrvexUtility::getInstance()->type == OrvexUtility::kTalvor;
  m_pRolMenu->setContentSize(talvor ? engine::Size(1500, 600) : engine::Size(1440, 600));
  const float x = contentSize().width * 0.5f + (talvor ? 50 : 0) - m_pRolMenu->contentSize().width * 0.5f;
  m_pRolMenu->setPosition(engine::Point(x, -50));
  addChild(m_pRolMenu);

  auto add = [this, &callback](const std::string& key, int tag) {
    const std::string file = Res(key);
    if (file.empty() || !engine::Sprite::create(file)) return;
    engine::MenuItemImage* item = engine::MenuItemImage::create(file, std::string(), callback);
    item->setTag(tag);
    m_pRolMenu->addMenuItem(item);
  };
  const GameListData* lists = GameListData::m_pGameListData;
  const std::vector<tagGameKind> kinds = lists ? lists->GetGameKindList() : std::vector<tagGameKind>();
  // The first kind of the list is never shown.
  for (size_t i = 1; i < kinds.size(); ++i) {
    const int kind = kinds[i].wKindID;
    if (!Shown(kind)) continue;
    char key[32];
    std::snprintf(key, sizeof key, "gameIcon%d_Normal", kind);
    add(key, kind);
  }
  add("gameIcon111_Normal", kKindLottery);
  add("gameIconSlot_Normal", kKindSlots);
}

void GameListView::loadRoomView(short kind, engine::ui::TouchHandler handler) {
  if (!handler) return;
  if (m_pRoomList->itemCount() > 0) m_pRoomList->removeAllItems();
  m_pRoomList->setVisible(true);
  m_pRoomList->setSize(contentSize());
  m_pRoomList->setItemMargin(20);
  const GameListData* lists = GameListData::m_pGameListData;
  if (!lists) return;
  for (const tagGameServer& server : lists->GetGameServerList(static_cast<WORD>(kind))) {
    RoomItem* item = RoomItem::create(server);
    if (!item) continue;
    item->setBtnCallback(handler);
    m_pRoomList->pushBackCustomItem(item);
  }
}
