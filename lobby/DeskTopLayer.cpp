/*
 * Shows the entry page of one game kind and leads from it to a server, the room list or the store.
 * init builds the page, and setRoomNumber then supplies the kind that the title, the quick start
 * and the room list depend on. Touches from the coin board, the two entry buttons and the store
 * arrive in btnEvt, which picks the action by tag and ignores them while the lobby is loading.
 * Quick start chooses the server with the lowest entry score and hands it to the lobby with the
 * kind's bet limits.
 */
#include "lobby/DeskTopLayer.h"

#include <cstdio>

#include "app/GameRoom.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "lobby/DeskParts.h"
#include "lobby/LobbyScene.h"
#include "lobby/RoomLayer.h"
#include "lobby/RoomLimits.h"
#include "lobby/StoredLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/ui/Armature.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

using engine::ui::TouchEvent;

namespace {

constexpr int kStoreZ = 0;

struct TitleRow {
  WORD kind;
  const char* key;
};
constexpr TitleRow kTitles[] = {
    {122, "GameName_coBa"}, {208, "GameName_nn"},  {218, "GameName_ttz"}, {304, "GameName_dzpk"},
    {312, "GameName_bj"},   {402, "GameName_ddz"}, {709, "GameName_fish"},
};

// Enter game does nothing for this kind; quick start does not test for it.
constexpr WORD kNoRoomsKind = 304;

LobbyScene* Lobby() { return LobbyScene::m_pLobbyScene.load(); }

// A sender that is not a node gives -1, which the mask in btnEvt turns into 255.
int TagOf(engine::Object* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->tag() : -1;
}

}  // namespace

DeskTopLayer::~DeskTopLayer() = default;

bool DeskTopLayer::init(float /*scale*/) {
  if (!engine::Layer::init()) return false;
  setName("DeskTopLayer");
  ui::ResMap& common = CommonRes::getInstance();
  ui::ResMap& lobby = LobbyRes::getInstance();
  engine::ArmatureLibrary::instance().addFile(common["PlantfromWaitAni_ExportJson"]);

  m_pBackground = engine::ui::ImageView::create(lobby["desktopBG"]);
  // The title, coin board and back button are children of the background, so init fails without
  // it.
  if (!m_pBackground) return false;
  m_pBackground->setSize(engine::Director::instance().visibleSize());
  m_pBackground->setAnchor(engine::Point(0, 0));
  m_pBackground->setPosition(engine::Point(0, 0));
  m_pBackground->setTouchEnabled(true);
  addChild(m_pBackground);

  m_pBackBtn = engine::ui::Button::create(common["back_normal"], common["back_press"]);
  m_pBackBtn->setPosition(engine::Point(90, 1005));
  m_pBackBtn->setTag(kBackTag);
  m_pBackground->addChild(m_pBackBtn);

  desk::AddCoinBoard(m_pBackground)->setTouchHandler(this, &DeskTopLayer::btnEvt);

  // The sheet goes into the cache first, because the sprites and the Frame buttons below find
  // their images by frame name.
  engine::SpriteFrameCache::instance().addFrames(lobby["menu_plist"], lobby["menu_png"]);
  m_pQuickStart = desk::FrameSprite("btn_start.png");
  m_pQuickStart->setAnchor(engine::Point(0, 0));
  m_pQuickStart->setPosition(engine::Point(100, 0));
  addChild(m_pQuickStart);
  m_pGamePanel = desk::FrameSprite("game.png");
  m_pGamePanel->setAnchor(engine::Point(0, 0));
  m_pGamePanel->setPosition(engine::Point(1010, 0));
  addChild(m_pGamePanel);
  const engine::Size game = m_pGamePanel->contentSize();
  m_pHot = desk::FrameSprite("hot.png");
  m_pHot->setAnchor(engine::Point(1, 1));
  m_pHot->setPosition(engine::Point(game.width - 45, game.height - 13));
  m_pGamePanel->addChild(m_pHot);

  using engine::ImageKind;
  m_pQuickStartBtn = engine::ui::Button::create("btn_enter_normal.png", "btn_enter_hover.png",
                                                "btn_enter_disable.png", ImageKind::Frame);
  m_pQuickStartBtn->setPosition(engine::Point(m_pQuickStart->contentSize().width * 0.5f, 180));
  m_pQuickStartBtn->setTag(kQuickStartTag);
  m_pQuickStartBtn->setName("btn_quick_start");
  m_pQuickStartBtn->setTouchHandler(this, &DeskTopLayer::btnEvt);
  m_pQuickStart->addChild(m_pQuickStartBtn);
  m_pEnterGameBtn = engine::ui::Button::create("btn_game_enter_normal.png", "btn_game_enter_hover.png",
                                               "btn_enter_disable.png", ImageKind::Frame);
  m_pEnterGameBtn->setPosition(engine::Point(game.width * 0.5f, 180));
  m_pEnterGameBtn->setTag(kEnterGameTag);
  m_pEnterGameBtn->setName("btn_enter_game");
  m_pEnterGameBtn->setTouchHandler(this, &DeskTopLayer::btnEvt);
  m_pGamePanel->addChild(m_pEnterGameBtn);

  m_pTitle = engine::ui::Text::create("", "", 90);
  m_pTitle->setPosition(engine::Point(960, 1010));
  m_pBackground->addChild(m_pTitle);

  // Runs last, since the skin shifts the positions set above rather than placing everything
  // afresh.
  if (OrvexUtility::getInstance()->type == OrvexUtility::kTalvor) chTalvorSkin();
  return true;
}

// A kind outside kTitles, say 500, is still stored for quick start and the room list, but the
// title keeps its earlier text. The title itself may not exist yet, hence the null test.
void DeskTopLayer::setRoomNumber(WORD kind) {
  m_wKind = kind;
  for (const TitleRow& row : kTitles) {
    if (row.kind != kind) continue;
    if (m_pTitle) m_pTitle->setText(ui::LanguageText(row.key));
    return;
  }
}

// Places the two panels on either side of the middle with a gap of 50: at width 1920 and a quick
// panel 800 wide, they start at 135 and 985. The panels rise by 30 and their buttons drop by 30
// inside them, so the buttons keep their height on screen. Several offsets are relative, so a
// second call would move things again.
void DeskTopLayer::chTalvorSkin() {
  const float width = m_pBackground->contentSize().width;
  const engine::Size quick = m_pQuickStart->contentSize();
  m_pQuickStart->setPosition(engine::Point(width * 0.5f - quick.width - 25, m_pQuickStart->position().y + 30));
  m_pGamePanel->setPosition(engine::Point(width * 0.5f + 25, m_pQuickStart->position().y));
  m_pQuickStartBtn->setPosition(m_pQuickStartBtn->position() - engine::Point(0, 30));
  m_pEnterGameBtn->setPosition(engine::Point(m_pEnterGameBtn->position().x, m_pQuickStartBtn->position().y));
  m_pHot->setPosition(m_pHot->position() + engine::Point(0, 10));
}

// Looked up by tag on each use, with no pointer kept, so a store that was removed elsewhere simply
// reads as null.
StoredLayer* DeskTopLayer::store() const { return childByTagAs<StoredLayer>(kStoreTag); }

// Returns true only when a store was open. Unlike closeStore it leaves the lobby's wait display as
// it is.
bool DeskTopLayer::closeSubLayer() {
  StoredLayer* open = store();
  if (!open) return false;
  open->removeFromParent(true);
  return true;
}

void DeskTopLayer::openStore() {
  if (store()) return;
  StoredLayer* created = StoredLayer::create(1.0f);
  if (!created) return;
  created->setTag(kStoreTag);
  // The store reports to this layer's btnEvt, where kStoreCloseTag leads to closeStore.
  created->SetBtnCallBack(this, &DeskTopLayer::btnEvt);
  addChild(created, kStoreZ);
}

void DeskTopLayer::closeStore() {
  if (StoredLayer* open = store()) open->removeFromParent(true);
  LobbyScene* lobby = Lobby();
  if (lobby && lobby->isLoading()) lobby->ShowWaitAction(false);
}

void DeskTopLayer::btnEvt(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  LobbyScene* lobby = Lobby();
  if (lobby && lobby->isLoading()) return;
  // The kind is not handed to the lobby as a server id: that could enter the server
  // whose id equals the kind, with no limits set, before quick start's own entry.
  switch (TagOf(sender) & 0xFF) {
    case kRechargeTag:
      openStore();
      break;
    case kQuickStartTag:
      quickStart();
      break;
    case kEnterGameTag:
      if (m_wKind == kNoRoomsKind) break;
      if (RoomLayer* rooms = RoomLayer::create()) {
        rooms->CreateList(m_wKind);
        addChild(rooms);
      }
      break;
    case kStoreCloseTag:
      closeStore();
      break;
    default:
      break;
  }
}

// The first server is taken unconditionally, so the old content of out does not matter; with no
// server out stays untouched. The strict comparison keeps the earlier of equals: entry scores
// 5000, 1000, 1000 give the second server. Scores compare as signed 32-bit values, so the bits
// 0xFFFFFFFF rank as -1, below 0.
bool DeskTopLayer::CheapestServer(WORD kind, tagGameServer& out) {
  const GameListData* lists = GameListData::m_pGameListData;
  if (!lists) return false;
  bool found = false;
  for (const tagGameServer& server : lists->GetGameServerList(kind)) {
    if (!found || static_cast<int32_t>(server.lMinEnterScore) < static_cast<int32_t>(out.lMinEnterScore)) {
      out = server;
      found = true;
    }
  }
  return found;
}

void DeskTopLayer::quickStart() {
  LobbyScene* lobby = Lobby();
  if (!lobby) return;
  lobby->ShowWaitAction(false);
  if (lobby->isLoading()) return;
  // A room connection still in service is closed before another server is chosen.
  if (desk::RoomStatus() == ServiceStatus_ServiceIng) lobby->CloseGameRoom();
  tagGameServer server{};
  if (!CheapestServer(m_wKind, server)) {
    const GameListData* lists = GameListData::m_pGameListData;
    // The alert appears only when servers of other kinds are listed. With no servers at all, as
    // before a list has arrived, the tap ends silently.
    if (lists && lists->ServerTotal() > 0) lobby->alert(ui::LanguageText("GameIsOutServer"));
    return;
  }
  // Worked out before the password test because both ways in need the limits: one stores them in
  // the room, the other passes them to EnterRoom.
  const BetLimits limits = KindTierLimits(m_wKind, m_strJson);
  engine::log("%u", static_cast<unsigned>(m_wKind));
  // This branch returns without turning the wait display on, since entry now depends on the
  // player's answer.
  if (server.cbServerFlags & SERVER_FLAG_PASSWORD) {
    // The password box's OK enters the lobby's chosen room: choose this one, limits first.
    if (GameRoom* room = GameRoom::m_pGameRoom) {
      room->setMinBetValue(static_cast<int>(limits.min));
      room->setMaxBetValue(static_cast<int>(limits.max));
    }
    lobby->PickRoom(server.wServerID);
    lobby->alert(ui::LanguageText("GameIsEntring1"));
    return;
  }
  lobby->ShowWaitAction(true);
  lobby->EnterRoom(server, limits.min, limits.max);
}
