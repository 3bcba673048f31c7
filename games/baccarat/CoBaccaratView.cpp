/*
 * Runs the table's screen: it builds three layouts, turns room notices into bets, cards, clock and
 * chip images, and turns touches into requests to the engine. A scene notice replaces the state at
 * once; game notices then move it on through free, bet start, placed or cancelled bets and hand
 * end. A touched bet is only sent; amounts and chips change when the place-bet notice arrives.
 * Amounts and the list of bets live in m_Bets, and m_DrawnEntries must stay in step with that
 * list. The game status is kept in the kernel and read back by the button logic, so handlers set
 * it before they refresh buttons.
 */
#include "games/baccarat/CoBaccaratView.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <random>

#include "app/GameRoom.h"
#include "games/baccarat/CoBaccaratEngine.h"
#include "games/baccarat/CoBaccaratNotices.h"
#include "games/common/ComResult.h"
#include "games/common/GameUserMessage.h"
#include "games/common/NewChatGame.h"
#include "games/common/Options.h"
#include "games/common/ReliefOffer.h"
#include "games/common/Result.h"
#include "games/common/TableUsers.h"
#include "games/common/UserList.h"
#include "kernel/GlobalUserInfo.h"
#include "platform/engine/Actions.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/Texture.h"
#include "ui/ButtonTable.h"
#include "ui/CommonRes.h"
#include "ui/GameRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OnLineAwardLayer.h"
#include "ui/OrvexUtility.h"
#include "ui/Sound.h"

namespace cn = cobaccarat_notice;
using namespace NS_CoBaccarat;
using engine::ui::TouchEvent;

namespace {

// Z orders on the view.
constexpr int kTableZ = 0;
constexpr int kSidePanelZ = 3;
constexpr int kAwardZ = 49;
constexpr int kRoadPanelZ = 51;
constexpr int kOptionsZ = 90;
constexpr int kChatZ = 100;
constexpr int kUserListZ = 100;
// Used among the children of m_pTable, so it ranks against the table's own widgets and not against
// the panels added to the view.
constexpr int kPressedZ = 1000;

const engine::Point kPlayerCardAt{620, 530};
const engine::Point kBankerCardAt{1205, 530};
const engine::Point kAwardMenuAt{1810, 775};

constexpr float kClockTick = 1.0f;
constexpr float kChipFlySeconds = 1.0f;
// OnTime plays the warning at 5, 4, 3, 2 and 1 seconds left, and not at 0.
constexpr int kWarningSeconds = 5;

// The pressed pictures of the areas that have one (3..5 show nothing).
struct PressedArea {
  BYTE area;
  const char* frame;
  engine::Point at;
};
const PressedArea kPressedAreas[] = {
    {AREA_PLAYER, "player.png", {700, 830}},      {AREA_TIE, "tie.png", {959.5f, 492}},
    {AREA_BANKER, "banker.png", {1230, 833}},     {AREA_PLAYER_PAIR, "pp.png", {389.5f, 735}},
    {AREA_BANKER_PAIR, "bp.png", {1527, 730}},
};

// The chip buttons' textures (lobby table): normal, hover, disabled.
constexpr const char* kChipKeys[CoBaccaratBets::CHIP_COUNT] = {"100_", "1k_", "10k_", "50k_", "100k_", "1m_"};

// The area buttons' normal pictures (game table); the others keep the layout's.
const char* AreaTexture(BYTE area) {
  switch (area) {
    case AREA_PLAYER:
    case AREA_BANKER:
      return "btn_player_banker";
    case AREA_TIE:
      return "btn_tie";
    case AREA_PLAYER_PAIR:
    case AREA_BANKER_PAIR:
      return "pp_bp_png";
    default:
      return nullptr;
  }
}

// The view's buttons outside the areas and chips.
const ui::ButtonRow kButtons[] = {
    {"clear_chip_btn", CoBaccaratView::TAG_CLEAR, &CommonRes::getInstance, "clear_normal", "clear_hover",
     "clear_disable"},
    {"add_chip_btn", CoBaccaratView::TAG_REPEAT, &CommonRes::getInstance, "doubleBet_normal", "doubleBet_hover",
     "doubleBet_disable"},
    {"chat_btn", CoBaccaratView::TAG_CHAT, &LobbyRes::getInstance, "new_chat_normal", "new_chat_hover", nullptr},
    {"close", CoBaccaratView::TAG_ROAD_CLOSE, &GameRes::getInstance, "panroadClose", nullptr, nullptr},
};

// The road panel's captions: image, picture key, x.
struct Caption {
  const char* name;
  const char* key;
  float x;
};
constexpr Caption kCaptions[] = {
    {"Image_16", "road_banker", 821},          {"Image_16_0", "road_player", 821},
    {"Image_16_1", "road_no", 821},            {"Image_16_2", "road_banker_ask", 821},
    {"Image_16_2_3", "road_player_ask", 821},  {"Image_16_2_4", "road_total", 821},
    {"Image_16_3", "road_banker_pair", 1145},  {"Image_16_3_4", "road_player_pair", 1145},
};
// Each count stands 8 to the right of its caption.
struct CountLabel {
  const char* label;
  const char* caption;
};
constexpr CountLabel kCountLabels[] = {
    {"La_zhaung", "Image_16"},      {"La_xian", "Image_16_0"},       {"La_he", "Image_16_1"},
    {"La_zhaungdui", "Image_16_3"}, {"La_xiandui", "Image_16_3_4"}, {"La_zongshu", "Image_16_2_4"},
};
constexpr float kCountGap = 8;

// The format must hold one long long conversion; smaller integers such as a BYTE area widen at the
// call. Text past 63 characters is cut by snprintf.
std::string Format(const char* format, long long value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The eight amounts at an offset of a packed record, copied out: the fields are not
// aligned, so no reference or pointer of theirs is read.
template <class Record>
CoBaccaratBets::Areas AreasAt(const Record& record, size_t offset) {
  // The amounts are copied as raw bytes, so padding or another element count in Areas would shift
  // every value after it.
  static_assert(sizeof(CoBaccaratBets::Areas) == AREA_COUNT * sizeof(SCORE), "eight amounts");
  CoBaccaratBets::Areas areas{};
  std::memcpy(areas.data(), reinterpret_cast<const unsigned char*>(&record) + offset, sizeof areas);
  return areas;
}

// A null sender, or one that is no node, gives -1. The chip and area handlers subtract their base
// tag and then check the range before they index.
int TagOf(engine::Object* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->tag() : -1;
}

void LoadButton(engine::ui::Button* button, const std::string& normal, const std::string& pressed,
                const std::string& disabled) {
  if (button) button->loadTextures(normal, pressed, disabled);
}

// One generator is seeded on first use and shared by all chips, so chips drawn in quick succession
// still land on different random offsets.
std::mt19937& ChipScatter() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

// A random offset below limit (0 when the button has no size to scatter in).
float Scatter(float limit) {
  // The limit is cut to a whole number first: 40.7 gives offsets from 0 to 39. Without the zero
  // test a limit below 1 would divide by zero.
  const auto whole = static_cast<unsigned>(limit);
  return whole == 0 ? 0.0f : static_cast<float>(ChipScatter()() % whole);
}

}  // namespace

CoBaccaratView* CoBaccaratView::create() { return engine::createAndInit<CoBaccaratView>(); }

// Connects the notices to their handlers before any widget exists. The steps held in m_Round are
// function slots, and most callers test a slot before they call it, so a slot can be replaced or
// left empty without touching the message code.
CoBaccaratView::CoBaccaratView() {
  m_SceneNotes.otherwise([this](const CUINotificationHold& note) { OnSceneMessage(note); });
  m_GameNotes.otherwise([this](const CUINotificationHold& note) { OnGameMessage(note); });
  // A table notice carries the kind of change in its type and the chair in its value.
  m_TableNotes.otherwise([this](const CUINotificationHold& note) {
    if (m_Round.userInfo) m_Round.userInfo(note.type(), static_cast<WORD>(note.value()));
  });
  // Here the type holds the chair and the value holds the user ID, the other way round from the
  // table notices.
  m_ScoreNotes.otherwise([this](const CUINotificationHold& note) {
    if (m_Round.userScore) m_Round.userScore(static_cast<WORD>(note.type()), static_cast<DWORD>(note.value()));
  });
  m_SystemNotes.otherwise([this](const CUINotificationHold& note) { onGameSystemMessage(note); });

  m_Round.gameRecord = [this](const void* pData, WORD wDataSize) { OnSubGameRecord(pData, wDataSize); };
  m_Round.newShoe = [this] { OnSubRandcardList(); };
  // The card widgets are shown before the deal starts, because both ways of dealing work on them.
  m_Round.deal = [this] {
    showUICardWidget();
    sendCardAction();
  };
  m_Round.dealAtOnce = [this] {
    showUICardWidget();
    showCardsAtOnce();
  };
  m_Round.userInfo = [this](int nType, WORD wChairID) { OnUpdateUserInfo(nType, wChairID); };
  m_Round.userScore = [this](WORD wChairID, DWORD dwUserID) { OnUpdateUserScore(wChairID, dwUserID); };
}

// Undoes the frame registration of init for the same three lists, then empties the texture cache,
// which is shared by the whole program and not kept per table.
CoBaccaratView::~CoBaccaratView() {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  frames.removeFramesOf(CommonRes::getInstance()["chip_plist"]);
  frames.removeFramesOf(GameRes::getInstance()["count_plist"]);
  frames.removeFramesOf(GameRes::getInstance()["light_plist"]);
  GameUserMessage::destoryInstance();
  engine::TextureCache::instance().removeAll();
}

// Builds everything in order and fails on the first missing part. The frame lists come first,
// since pressed pictures and most chip images are looked up by frame name. A false return can
// leave some children already added.
bool CoBaccaratView::init() {
  if (!LayerChat::init()) return false;
  setName(kindName());
  ui::ResMap& common = CommonRes::getInstance();
  ui::ResMap& game = GameRes::getInstance();
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  frames.addFrames(common["chip_plist"], common["chip_png"]);
  frames.addFrames(game["count_plist"], game["count_png"]);
  frames.addFrames(game["light_plist"], game["light_png"]);
  ComResult::preCacheCoBaccaratBankerWinImages();
  ComResult::preCacheBa28GangPlayerWinImages();
  ComResult::preCacheCoBaccaratTieImages();
  m_ptCardPos[INDEX_PLAYER] = kPlayerCardAt;
  m_ptCardPos[INDEX_BANKER] = kBankerCardAt;

  if (!buildTable() || !buildSidePanel() || !buildRoadPanel()) return false;
  // The table's music replaces music that is already playing; if nothing plays, the room stays
  // silent.
  if (engine::AudioEngine::instance()->isBackgroundMusicPlaying()) {
    Sound::getInstance()->stopMusic();
    Sound::getInstance()->playMusicByPath("sounds/bgm/BaccaratBGMusic.mp3");
  }
  addPanels();
  // The exit path and the chat button use m_pChat without a null test, so the view must not open
  // without it.
  if (!m_pOptions || !m_pChat) return false;
  // The tick starts last because OnTime writes to the clock widgets without testing them.
  schedule(&CoBaccaratView::OnTime, kClockTick);
  return true;
}

// Widgets that later code uses without a test (area and chip buttons, bet labels, highlight, clear
// and repeat) are required and fail the build. Decorations and the money and ID texts are optional
// and skipped when the layout lacks them.
bool CoBaccaratView::buildTable() {
  ui::ResMap& common = CommonRes::getInstance();
  ui::ResMap& game = GameRes::getInstance();
  ui::ResMap& lobby = LobbyRes::getInstance();
  m_pTable = engine::ui::LayoutReader::readFile(game["CoBaccarat_1_json"]);
  if (!m_pTable) return false;
  addChild(m_pTable, kTableZ);

  for (BYTE area = 0; area < AREA_COUNT; ++area) {
    auto* button = engine::ui::findWidgetAs<engine::ui::Button>(m_pTable, Format("m_btnJettonScore%lld", area));
    if (!button) return false;
    // The tag carries the area index: area 3 gets TAG_AREA + 3, and onJettonScore subtracts
    // TAG_AREA to get 3 back.
    button->setTag(TAG_AREA + area);
    if (const char* key = AreaTexture(area)) button->loadNormalTexture(game[key]);
    button->setTouchHandler(this, &CoBaccaratView::onJettonScore);
    m_pAreaButtons[area] = button;

    engine::ui::Widget* bets = engine::ui::findWidget(m_pTable, Format("bet_view%lld", area));
    if (!bets) return false;
    m_pBetViews[area] = bets;
    m_pMeBetLabels[area] = engine::ui::findWidgetAs<engine::ui::TextAtlas>(bets, "m_txtScore0_6");
    m_pAllBetLabels[area] = engine::ui::findWidgetAs<engine::ui::TextAtlas>(bets, "m_txtScore1_6");
    if (!m_pMeBetLabels[area] || !m_pAllBetLabels[area]) return false;
    m_pMeBetLabels[area]->setProperties("", common["white_numeral"], 50, 101, "+");
    m_pAllBetLabels[area]->setProperties("", common["yellow_numeral"], 50, 101, "+");
  }
  if (auto* desk = engine::ui::findWidgetAs<engine::ui::Panel>(m_pTable, "Panel_14"))
    desk->setBackgroundImage(game["Co_desk"]);
  if (auto* chips = engine::ui::findWidgetAs<engine::ui::ImageView>(m_pTable, "money_img"))
    chips->loadTexture(common["gameSmallChip"]);

  m_pChipHighlight = engine::ui::findWidgetAs<engine::ui::ImageView>(m_pTable, "m_ComeOn");
  if (!m_pChipHighlight) return false;
  m_pChipHighlight->loadTexture(common["score_selected"]);
  // Hidden until a chip is chosen, in step with m_cbSelChip being NO_CHIP.
  m_pChipHighlight->setVisible(false);
  for (int chip = 0; chip < CoBaccaratBets::CHIP_COUNT; ++chip) {
    auto* button = engine::ui::findWidgetAs<engine::ui::Button>(m_pTable, Format("m_btnlast%lld", chip));
    if (!button) return false;
    button->setTag(TAG_CHIP + chip);
    const std::string stem = kChipKeys[chip];
    LoadButton(button, lobby[stem + "normal"], lobby[stem + "hover"], lobby[stem + "disable"]);
    button->setTouchHandler(this, &CoBaccaratView::onSelectJetton);
    m_pChipButtons[chip] = button;
  }

  // The same row table is passed for each of the three layouts, and all of these buttons end in
  // OnButtonClickEvent, which tells them apart by tag.
  ui::BindButtons(m_pTable, kButtons, nullptr, [this](engine::ui::Widget& button, TouchEvent event) {
    OnButtonClickEvent(&button, event);
  });
  m_pClearButton = engine::ui::findWidgetAs<engine::ui::Button>(m_pTable, "clear_chip_btn");
  m_pRepeatButton = engine::ui::findWidgetAs<engine::ui::Button>(m_pTable, "add_chip_btn");
  if (!m_pClearButton || !m_pRepeatButton) return false;
  // The repeat is not offered at this table.
  m_pRepeatButton->setVisible(false);

  // Without a logged-in user record both the ID and the money read 0.
  const CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  if (auto* uid = engine::ui::findWidgetAs<engine::ui::Text>(m_pTable, "uid_text"))
    uid->setText(Format("%lld", user ? static_cast<long long>(user->GetGameID()) : 0));
  m_pMoney = engine::ui::findWidgetAs<engine::ui::Text>(m_pTable, "money");
  if (m_pMoney) m_pMoney->setText(Format("%lli", user ? user->GetUserScore() : 0));
  return true;
}

bool CoBaccaratView::buildSidePanel() {
  ui::ResMap& game = GameRes::getInstance();
  m_pSidePanel = engine::ui::LayoutReader::readFile(game["CoBaccarat_2_json"]);
  if (!m_pSidePanel) return false;
  addChild(m_pSidePanel, kSidePanelZ);
  for (const char* image : {"banker_img", "player_img", "draw_img"})
    if (auto* view = engine::ui::findWidgetAs<engine::ui::ImageView>(m_pSidePanel, image))
      view->loadTexture(game[image]);
  if (auto* back = engine::ui::findWidgetAs<engine::ui::ImageView>(m_pSidePanel, "left_1"))
    back->loadTexture(game["black_bg"]);

  m_pClock = engine::ui::findWidget(m_pSidePanel, "clock");
  m_pClockSeconds = engine::ui::findWidgetAs<engine::ui::TextAtlas>(m_pSidePanel, "AtlasLabel_5");
  m_pClockCaption = engine::ui::findWidgetAs<engine::ui::Text>(m_pSidePanel, "time_tips");
  if (!m_pClock || !m_pClockSeconds || !m_pClockCaption) return false;
  // The clock may be any kind of widget; only an image view takes the face picture, and the rest
  // of the clock works without it.
  if (auto* face = dynamic_cast<engine::ui::ImageView*>(m_pClock)) face->loadTexture(game["BacccaratClock"]);
  m_pClockTimer = engine::ProgressTimer::create(engine::Sprite::create(game["BacccaratClockTime"]));
  m_pClockTimer->setType(engine::ProgressTimer::Type::Radial);
  m_pClockTimer->setMidpoint({0.5f, 0.5f});
  // The position is in the clock's own coordinates because the timer becomes its child; half the
  // content size centres the sweep. Order -1 sorts it below the clock's other children.
  m_pClockTimer->setPosition(m_pClock->contentSize().width / 2, m_pClock->contentSize().height / 2);
  m_pClockTimer->setVisible(false);
  m_pClock->addChild(m_pClockTimer, -1);

  m_pLoseRoad = engine::ui::findWidgetAs<engine::ui::ImageView>(m_pSidePanel, "LoseRoad");
  if (!m_pLoseRoad) return false;
  m_pLoseRoad->loadTexture(game["white_bg"]);
  m_pLoseRoad->setTag(TAG_ROAD_OPEN);
  // This is an image and not a button, so touch is switched on by hand. Its tag lets it share the
  // button handler.
  m_pLoseRoad->setTouchEnabled(true);
  m_pLoseRoad->setTouchHandler(this, &CoBaccaratView::OnButtonClickEvent);
  ui::BindButtons(m_pSidePanel, kButtons, nullptr, [this](engine::ui::Widget& button, TouchEvent event) {
    OnButtonClickEvent(&button, event);
  });
  createSeats();
  return true;
}

// Captions are placed before the counts, because each count is positioned from the final place and
// width of its caption. A missing caption or label is skipped and does not fail the panel.
bool CoBaccaratView::buildRoadPanel() {
  ui::ResMap& game = GameRes::getInstance();
  m_pRoadPanel = engine::ui::LayoutReader::readFile(game["CoBaccarat_4_json"]);
  if (!m_pRoadPanel) return false;
  m_pRoadPanel->setVisible(false);
  addChild(m_pRoadPanel, kRoadPanelZ);
  m_panroad = engine::ui::findWidgetAs<engine::ui::ImageView>(m_pRoadPanel, "m_panroad");
  if (!m_panroad) return false;
  m_panroad->loadTexture(game["m_panroad"]);
  for (const Caption& caption : kCaptions) {
    auto* image = engine::ui::findWidgetAs<engine::ui::ImageView>(m_pRoadPanel, caption.name);
    if (!image) continue;
    image->loadTexture(game[caption.key]);
    // The left-middle anchor makes x the left edge, so captions of different widths line up in one
    // column.
    image->setAnchor({0, 0.5f});
    image->setPosition(caption.x, image->position().y);
  }
  for (const CountLabel& count : kCountLabels) {
    engine::ui::Widget* label = engine::ui::findWidget(m_pRoadPanel, count.label);
    engine::ui::Widget* caption = engine::ui::findWidget(m_pRoadPanel, count.caption);
    if (!label || !caption) continue;
    label->setAnchor({0, 0.5f});
    // A caption at 821 that is 120 wide puts its count at 821 + 120 + 8 = 949. The width is that
    // of the picture just loaded, so texts of another language still leave the same gap.
    label->setPosition(caption->position().x + caption->contentSize().width + kCountGap, caption->position().y);
  }
  ui::BindButtons(m_pRoadPanel, kButtons, nullptr, [this](engine::ui::Widget& button, TouchEvent event) {
    OnButtonClickEvent(&button, event);
  });
  return true;
}

void CoBaccaratView::addPanels() {
  OnLineAwardLayer* award = OnLineAwardLayer::GetInstance();
  // The award layer is a single shared object. It is adopted only while it has no parent, since a
  // node can hang under one parent at a time.
  if (award && !award->parent()) {
    addChild(award, kAwardZ);
    award->setVisible(false);
    award->setMenuAwardPos(kAwardMenuAt);
    // One second is taken off the stored time, but never below zero: 30 gives 29, and 0 stays 0.
    award->updateAward(std::max(0, OnLineAwardLayer::award_leave_time - 1));
  }
  m_pOptions = Options::create();
  if (m_pOptions) {
    addChild(m_pOptions, kOptionsZ);
    m_pOptions->onCallback(this, &CoBaccaratView::OnButtonClickEvent);
    // The exit button comes from the options layout but is rewired to this view's handler.
    if (auto* exit = engine::ui::findWidgetAs<engine::ui::Button>(m_pOptions, "btn_exit")) {
      ui::ResMap& common = CommonRes::getInstance();
      exit->loadTextures(common["leave_normal"], common["leave_hover"], common["leave_disable"]);
      exit->setTouchHandler(this, &CoBaccaratView::OnButtonClickEvent);
    }
  }
  m_pChat = NewChatGame::create();
  if (m_pChat) {
    m_pChat->setPosition(0, 0);
    m_pChat->setVisible(false);
    // Emotions sent from the chat come back with the user ID, and setBrow shows them on the table.
    m_pChat->setEmotionCallback([this](DWORD dwUserID, engine::Node* emotion) { setBrow(dwUserID, emotion); });
    addChild(m_pChat, kChatZ);
  }
}

// ---- the kernel ----

CoBaccaratEngine* CoBaccaratView::Engine() {
  // Null when there is no room or when its sink belongs to another game. Callers test the result
  // before they send anything.
  GameRoom* room = GameRoom::m_pGameRoom;
  return room ? dynamic_cast<CoBaccaratEngine*>(room->GetGameSink()) : nullptr;
}

// INVALID_CHAIR is the answer when no kernel is there to run the callback, so callers must treat
// it as not seated.
WORD CoBaccaratView::GetMeChairID() const {
  WORD chair = INVALID_CHAIR;
  table_users::WithRoomKernel([&](IClientKernel& kernel) {
    chair = kernel.GetMeChairID();
    return true;
  });
  return chair;
}

// Without a kernel the table counts as free, which makes the checks for the betting state fail and
// keeps bets from being sent.
BYTE CoBaccaratView::GetGameStatus() const {
  BYTE status = GAME_STATUS_FREE;
  table_users::WithRoomKernel([&](IClientKernel& kernel) {
    status = kernel.GetGameStatus();
    return true;
  });
  return status;
}

void CoBaccaratView::SetGameStatus(BYTE cbStatus) const {
  table_users::WithRoomKernel([&](IClientKernel& kernel) {
    kernel.SetGameStatus(cbStatus);
    return true;
  });
}

// On false lScore is left as it was, so the caller must look at the return value before using the
// amount.
bool CoBaccaratView::GetMeUserScore(SCORE& lScore) const {
  tagUserInfo me{};
  WORD chair = INVALID_CHAIR;
  if (!table_users::MyInfo(me, chair)) return false;
  lScore = me.lScore;
  return true;
}

bool CoBaccaratView::GetTableUserInfo(WORD wChairID, tagUserInfo& out) const {
  return table_users::InfoAt(wChairID, out);
}

// ---- notices ----

void CoBaccaratView::OnSceneMessage(const CUINotificationHold& note) {
  // The notice type is the scene status and the buffer its payload. A missing buffer or a failed
  // decode changes nothing but m_wSceneStatus.
  const int status = note.type();
  m_wSceneStatus = static_cast<WORD>(status);
  const CUINotificationBuffer* buffer = note.buffer();
  // The status is checked before it is narrowed to a BYTE, as 256 would otherwise turn into 0 and
  // be decoded as a different scene.
  if (!buffer || status < 0 || status > 0xFF) return;
  Scene scene;
  if (!DecodeScene(static_cast<BYTE>(status), buffer->data, buffer->size, scene)) return;

  if (scene.kind == Scene::kFree) {
    const CMD_S_StatusFree& free = scene.free;
    // The status goes to the kernel first, because resetCard and setBtn read it back from there.
    SetGameStatus(GAME_STATUS_FREE);
    setTime(GAME_STATUS_FREE, free.cbTimeLeave);
    m_lSecondPlayerValue = free.lSecondPlayerValue;
    applyBanker(free.Banker);
    m_Bets.ZeroAreas();
    resetData();
    resetCard();
    setBtn(false);
    showGameScore(false);
    return;
  }

  const CMD_S_StatusPlay& play = scene.play;
  SetGameStatus(play.cbGameStatus);
  for (BYTE area = 0; area < AREA_COUNT; ++area) {
    SetAllBet(area, play.lAllBet[area]);
    SetPlayBet(area, play.lMeBet[area]);
  }
  const CoBaccaratBets::Areas results = AreasAt(play, offsetof(CMD_S_StatusPlay, lMeAreaScore));
  m_Bets.SetMeAreaResult(results);
  m_Bets.SetAllowance(play.lUserMaxScore);
  m_lSecondPlayerValue = play.lSecondPlayerValue;
  applyBanker(play.Banker);
  SetCardInfo(play.cbCardCount, play.cbTableCardArray);
  // A scene gives totals per area but no list of single bets, so the hand list and the list of
  // drawn entries are emptied together and start again at equal length.
  m_Bets.ClearHand();
  m_DrawnEntries.clear();

  if (play.cbGameStatus == GAME_STATUS_OPEN) {
    // The total must be stored before setRecordValue below, which takes win or loss from it.
    SetCurGameScore(results, play.lMeTotalScore);
    setTime(GAME_STATUS_OPEN, play.cbTimeLeave);
    m_pChipHighlight->setVisible(false);
    setBtn(false);
    showGameScore(false);
    // Only a hand of two or three cards a side is shown (a betting notice carries none).
    bool dealt = true;
    // One side with fewer than two cards is enough to stop both the deal and the history record.
    for (BYTE hand = 0; hand < HAND_COUNT; ++hand) dealt = dealt && cbCardCount[hand] >= 2;
    if (dealt) {
      // With less than kDealSeconds left the animation would outlast the phase, so the cards are
      // laid down at once.
      const auto& path = play.cbTimeLeave < kDealSeconds ? m_Round.dealAtOnce : m_Round.deal;
      if (path) path();
      setRecordValue();
    }
    return;
  }
  if (play.cbGameStatus == GAME_STATUS_BET) setTime(GAME_STATUS_BET, play.cbTimeLeave);
  setBtn(false);
  showGameScore(false);
}

void CoBaccaratView::OnGameMessage(const CUINotificationHold& note) {
  const CUINotificationBuffer* buffer = note.buffer();
  if (!buffer) return;
  const void* data = buffer->data;
  const WORD size = static_cast<WORD>(std::min<unsigned>(buffer->size, 0xFFFF));
  // A payload longer than a WORD can count is dropped whole, so no handler decodes a shortened
  // one.
  if (buffer->size > 0xFFFF) return;
  switch (note.type()) {
    case SUB_S_GAME_FREE:
      OnSubGameFree(data, size);
      break;
    case SUB_S_GAME_START:
      OnSubGameStart(data, size);
      break;
    case SUB_S_PLACE_JETTON:
      OnSubPlaceBet(data, size);
      break;
    case SUB_S_GAME_END:
      OnSubGameEnd(data, size);
      break;
    case SUB_S_APPLY_BANKER:
      OnSubUserApplyBanker(data, size);
      break;
    case SUB_S_CHANGE_BANKER:
      OnSubChangeBanker(data, size);
      break;
    case SUB_S_SEND_RECORD:
      // History goes through the m_Round slot, which the constructor points at OnSubGameRecord; an
      // empty slot ignores the message.
      if (m_Round.gameRecord) m_Round.gameRecord(data, size);
      break;
    case SUB_S_PLACE_JETTON_FAIL:
      OnSubPlaceBetFail(data, size);
      break;
    case SUB_S_CANCEL_BANKER:
      OnSubUserCancelBanker(data, size);
      break;
    case SUB_S_REQUEST_RESULT:
      OnSubReqResult(data, size);
      break;
    case SUB_S_CANCEL_JETTON:
      OnSubCancelPlaceBet(data, size);
      break;
    case SUB_S_NEW_SHOE:
      if (m_Round.newShoe) m_Round.newShoe();
      break;
    default:
      break;  // 105, 110 and anything else
  }
}

void CoBaccaratView::onGameSystemMessage(const CUINotificationHold& note) {
  // Both the type and the value must match; other system messages pass without effect.
  if (note.type() == cn::kSystemMessageType && note.value() == kLeaveTableMessage) leaveTable();
}

// ---- game messages ----

bool CoBaccaratView::OnSubGameFree(const void* pData, WORD wDataSize) {
  CMD_S_GameFree free;
  if (!Decode(pData, wDataSize, free)) return false;
  SetGameStatus(GAME_STATUS_FREE);
  // Only the status changes here, without setTime, so the countdown started at the end of the hand
  // runs on through the free phase.
  m_cbGameStatus = GAME_STATUS_FREE;
  // Called before resetCard, so the bets of the finished hand are still listed when m_Bets handles
  // the change of phase.
  m_Bets.GameFree();
  setBtn(false);
  showGameScore(false);
  resetCard();
  resetData();
  showCharityLayer();
  return true;
}

bool CoBaccaratView::OnSubGameStart(const void* pData, WORD wDataSize) {
  CMD_S_GameStart start;
  if (!Decode(pData, wDataSize, start)) return false;
  // Must come before setBtn(true): the chip buttons ask the kernel whether betting is open and
  // would otherwise stay disabled.
  SetGameStatus(GAME_STATUS_BET);
  setTime(GAME_STATUS_BET, start.cbTimeLeave);
  m_Bets.SetAllowance(start.lUserMaxScore);
  m_lSecondPlayerValue = start.lSecondPlayerValue;
  // The message brings only the banker's chair and score, so the current banker is read, changed
  // and written back to keep its third field.
  CoBaccaratBets::Banker banker = m_Bets.GetBanker();
  banker.wBankerUser = start.wBankerUser;
  banker.lBankerScore = start.lBankerScore;
  m_Bets.SetBanker(banker);
  m_wStartStored = start.wStoredValue;
  setBtn(true);
  showGameScore(true);
  showForecast();
  closeResultPopup();
  m_nLastResult = 0;
  return true;
}

bool CoBaccaratView::OnSubPlaceBet(const void* pData, WORD wDataSize) {
  CMD_S_PlaceBet bet;
  if (!Decode(pData, wDataSize, bet)) return false;
  const bool mine = bet.wChairID == GetMeChairID();
  if (mine) m_bMeBet = 1;
  // The entry has to be in m_Bets before onPlaceJetton, which draws whatever the list has gained
  // since the last call.
  m_Bets.PlaceBet(mine, bet.cbBetArea, bet.lBetScore);
  onPlaceJetton(bet.wChairID);
  return true;
}

bool CoBaccaratView::OnSubGameEnd(const void* pData, WORD wDataSize) {
  CMD_S_GameEnd end;
  if (!Decode(pData, wDataSize, end)) return false;
  SetGameStatus(GAME_STATUS_OPEN);
  setTime(GAME_STATUS_OPEN, end.cbTimeLeave + kEndExtraSeconds);
  // Cards and the total are stored before the deal and the record, since both the history entry
  // and the shown hand are made from these members.
  SetCardInfo(end.cbCardCount, end.cbTableCardArray);
  m_lPopupScore = end.lPopupScore;
  m_lBankerValueA = end.lBankerValueA;
  m_wBankerValueB = end.wBankerValueB;
  SetCurGameScore(AreasAt(end, offsetof(CMD_S_GameEnd, lMeAreaScore)), end.lMeTotalScore);
  m_lEndStored = end.lStoredValue;
  m_pChipHighlight->setVisible(false);
  if (m_Round.deal) m_Round.deal();
  setRecordValue();
  setBtn(false);
  return true;
}

// The payload is only checked. Nothing was drawn when the bet was sent, so a refusal leaves no
// chip or amount to take back.
bool CoBaccaratView::OnSubPlaceBetFail(const void* pData, WORD wDataSize) {
  CMD_S_PlaceBetFail fail;
  return Decode(pData, wDataSize, fail);
}

// Reports whether the payload decodes; no state of the view changes.
bool CoBaccaratView::OnSubReqResult(const void* pData, WORD wDataSize) {
  return DecodeRequestResult(pData, wDataSize);
}

bool CoBaccaratView::OnSubCancelPlaceBet(const void* pData, WORD wDataSize) {
  CMD_S_CancelPlaceBet cancel;
  if (!Decode(pData, wDataSize, cancel)) return false;
  const CoBaccaratBets::Areas withdrawn = AreasAt(cancel, offsetof(CMD_S_CancelPlaceBet, lAreaScore));
  // A withdrawal by someone else lowers the shared amounts but leaves my selected chip, my bet
  // flag and my drawn chips alone.
  if (cancel.wChairID != GetMeChairID()) {
    m_Bets.CancelOther(withdrawn);
    showGameScore(true);
    return true;
  }
  // Mine: only my amounts, chips and list entries go; the others' stay on the table.
  const std::vector<size_t> gone = m_Bets.CancelMine(withdrawn);
  m_pChipHighlight->setVisible(false);
  // All labels are blanked here and filled again below. showGameScore(true) skips areas without a
  // bet, so an area emptied by this cancel would otherwise keep its old amount.
  showGameScore(false);
  m_nLastResult = static_cast<int>(static_cast<uint32_t>(m_lMeTotalResult));
  m_lMeTotalResult = 0;
  m_bMeBet = 0;
  m_nDispatchIndex = 0;
  m_lBankerValueA = 0;
  // The indices were taken from the bet list before the cancel, which is also the order of
  // m_DrawnEntries, so this runs before any new entry is drawn.
  dropMyChips(gone);
  resetData();
  // Comes after m_bMeBet is cleared, which turns the clear button off while the chips can be used
  // again.
  setBtn(true);
  showGameScore(true);
  return true;
}

// ---- betting ----

void CoBaccaratView::onSelectJetton(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  const int chip = TagOf(sender) - TAG_CHIP;
  if (chip < 0 || chip >= CoBaccaratBets::CHIP_COUNT) return;
  m_cbSelChip = static_cast<BYTE>(chip);
  engine::ui::Button* button = m_pChipButtons[chip];
  // The highlight and the button may hang under different parents, so the position goes through
  // world coordinates instead of being copied.
  engine::Node* parent = m_pChipHighlight->parent();
  if (parent && button->parent())
    m_pChipHighlight->setPosition(parent->toLocal(button->parent()->toWorld(button->position())));
  m_pChipHighlight->setVisible(true);
}

void CoBaccaratView::onJettonScore(engine::Object* sender, TouchEvent event) {
  // Without a chosen chip the touch is ignored from the start, so no pressed picture appears
  // either.
  if (m_cbSelChip == NO_CHIP) return;
  const int area = TagOf(sender) - TAG_AREA;
  if (area < 0 || area >= AREA_COUNT) return;
  m_cbSelArea = static_cast<BYTE>(area);
  if (event == TouchEvent::Began) {
    // Starting a bet by hand gives up the remembered last hand.
    m_Bets.ForgetLastHand();
    betPressArea(m_cbSelArea);
    return;
  }
  if (event != TouchEvent::Ended && event != TouchEvent::Cancelled) return;
  // Runs for a cancelled touch as well as a finished one; otherwise the picture would stay on when
  // the finger slides off.
  betNormalArea(m_cbSelArea);
  if (m_cbSelChip >= CoBaccaratBets::CHIP_COUNT) return;
  const SCORE chip = CoBaccaratBets::kChipValues[m_cbSelChip];
  GameRoom* room = GameRoom::m_pGameRoom;
  // Without a room there is no lower limit, and -1 stands for no upper one.
  const int least = room ? room->getMinBetValue() : 0;
  const int most = room ? room->getMaxBetValue() : -1;
  // With limits of 1000 and 50000, a chip of 100 shows the BetMin alert, 50000 is sent, and 100000
  // shows BetMax.
  if (chip < least) {
    showAlert("BetMin", least);
  } else if (chip <= most || most == -1) {
    // This only asks for the bet. OnSubPlaceBet books the amount and draws the chip once the
    // notice comes.
    if (CoBaccaratEngine* engine = Engine()) engine->PlaceJetton(m_cbSelArea, chip);
  } else {
    showAlert("BetMax", most);
  }
}

void CoBaccaratView::betPressArea(BYTE cbArea) {
  for (const PressedArea& pressed : kPressedAreas) {
    if (pressed.area != cbArea) continue;
    const std::string name = Format("press_%lld", cbArea);
    // The name holds the area number, so a second touch on the same area finds the first picture
    // and does not stack another that betNormalArea would miss.
    if (m_pTable->childByName(name)) return;
    engine::Sprite* sprite = engine::Sprite::createWithFrameName(pressed.frame);
    if (!sprite) return;
    sprite->setName(name);
    sprite->setPosition(pressed.at);
    m_pTable->addChild(sprite, kPressedZ);
  }
}

void CoBaccaratView::betNormalArea(BYTE cbArea) {
  if (engine::Node* pressed = m_pTable->childByName(Format("press_%lld", cbArea))) pressed->removeFromParent();
}

// The alert is the translated text followed by the limit, so the texts themselves hold no number.
void CoBaccaratView::showAlert(const char* key, int value) {
  const std::string text = ui::LanguageText(key) + " " + Format("%lld", value);
  OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(), text.c_str(), nullptr, 0);
}

// Sets chips, areas, clear and repeat from the current state. It has to be called again after a
// change of status, bets, allowance or banker, because nothing here refreshes itself.
void CoBaccaratView::setBtn(bool bEnable) {
  GameRoom* room = GameRoom::m_pGameRoom;
  const int least = room ? room->getMinBetValue() : 0;
  const int most = room ? room->getMaxBetValue() : -1;
  for (int chip = 0; chip < CoBaccaratBets::CHIP_COUNT; ++chip) {
    engine::ui::Button* button = m_pChipButtons[chip];
    const SCORE value = CoBaccaratBets::kChipValues[chip];
    // The room limits are tested first and IsJeeton only for chips that pass. An upper limit of -1
    // fails most > 0 and so excludes no chip.
    const bool allowed = bEnable && value >= least && !(most > 0 && value > most);
    const bool on = allowed && IsJeeton(static_cast<BYTE>(chip));
    button->setEnabled(on);
    button->setBright(on);
  }
  // Hidden areas keep whatever enabled state they had.
  for (engine::ui::Button* area : m_pAreaButtons)
    if (area->isVisible()) area->setEnabled(bEnable);
  const bool clear = bEnable && m_bMeBet != 0;
  m_pClearButton->setEnabled(clear);
  m_pClearButton->setBright(clear);
  const bool repeat = bEnable && IsAgainJeeton();
  m_pRepeatButton->setEnabled(repeat);
  m_pRepeatButton->setBright(repeat);
}

// The status and my chair are looked up on each call and handed over, so the answer follows the
// kernel and not the clock's m_cbGameStatus.
bool CoBaccaratView::IsJeeton(BYTE cbChipIndex) {
  return m_Bets.IsJeeton(cbChipIndex, GetGameStatus() == GAME_STATUS_BET, GetMeChairID());
}

bool CoBaccaratView::IsAgainJeeton() {
  return m_Bets.IsAgainJeeton(GetGameStatus() == GAME_STATUS_BET, GetMeChairID());
}

// Hiding blanks all areas, while showing only adds or updates areas that have a bet. To remove an
// amount that has gone, call it with false and then with true.
void CoBaccaratView::showGameScore(bool bShow) {
  for (BYTE area = 0; area < AREA_COUNT; ++area) {
    if (!bShow) {
      m_pBetViews[area]->setVisible(false);
      m_pMeBetLabels[area]->setText("");
      m_pAllBetLabels[area]->setText("");
      continue;
    }
    if (!m_Bets.HasBetOn(area)) continue;
    m_pBetViews[area]->setVisible(true);
    // My amount and the table total are written separately; where only others have bet, my label
    // is left untouched.
    if (m_Bets.MeBet()[area] != 0) m_pMeBetLabels[area]->setText(Format("%lli", m_Bets.MeBet()[area]));
    if (m_Bets.AllBet()[area] != 0) m_pAllBetLabels[area]->setText(Format("%lli", m_Bets.AllBet()[area]));
  }
}

void CoBaccaratView::SetPlayBet(BYTE cbArea, SCORE lScore) { m_Bets.SetPlayBet(cbArea, lScore); }

void CoBaccaratView::SetAllBet(BYTE cbArea, SCORE lScore) { m_Bets.SetAllBet(cbArea, lScore); }

// The two counters are added to and not reset here: results of 500, -100 and 0 raise each counter
// by one, and the zero counts for neither.
void CoBaccaratView::SetCurGameScore(const CoBaccaratBets::Areas& lMeAreaScore, SCORE lMeTotalScore) {
  for (SCORE result : lMeAreaScore) {
    if (result > 0) ++m_nWinAreas;
    if (result < 0) ++m_nLoseAreas;
  }
  m_Bets.SetMeAreaResult(lMeAreaScore);
  m_lMeTotalResult = lMeTotalScore;
}

// Brings the drawn chips up to date with the bet list. The list must already hold the new bet; if
// nothing was added, only buttons and labels are refreshed.
void CoBaccaratView::onPlaceJetton(WORD wChairID) {
  setBtn(true);
  showGameScore(true);
  const std::vector<CoBaccaratBets::Entry>& hand = m_Bets.ThisHand();
  int tag = kFirstChipImageTag;
  // Entries already drawn are counted, not chip images: an amount that is no chip's
  // value draws nothing and still counts.
  while (m_DrawnEntries.size() < hand.size()) {
    // The length of m_DrawnEntries is the index of the next entry: with three drawn out of four,
    // index 3 is drawn and the loop ends.
    engine::ui::ImageView* chip = flyChip(wChairID, hand[m_DrawnEntries.size()], tag);
    if (chip) ++tag;
    // A null is stored as well. It keeps both lists index for index and lets the loop end for
    // amounts without a picture.
    m_DrawnEntries.push_back(chip);
  }
}

// Makes one chip image and sends it to its area. Null means that the amount matches no chip, the
// area is out of range or the picture could not be made.
engine::ui::ImageView* CoBaccaratView::flyChip(WORD wChairID, const CoBaccaratBets::Entry& entry, int nTag) {
  const int chip = CoBaccaratBets::ChipOf(entry.lAmount);
  if (chip < 0 || entry.cbArea >= AREA_COUNT) return nullptr;
  engine::ui::Button* area = m_pAreaButtons[entry.cbArea];
  engine::ui::Button* from = m_pChipButtons[chip];
  engine::Point start = from->parent() ? from->parent()->toWorld(from->position()) : from->position();
  constexpr WORD kSeats = 5;
  // Five seats are drawn, so a higher chair borrows one: chair 7 uses seat 7 % 5 = 2.
  const WORD seat = wChairID < kSeats ? wChairID : static_cast<WORD>(wChairID % kSeats);
  // My own chips from a chair above 4 start at the chip button, not at a borrowed seat, and so do
  // chips with an invalid chair.
  const bool seated = wChairID < kSeats || (wChairID != INVALID_CHAIR && !entry.bMine);
  engine::Node* seatNode = seated ? this->seatNode(seat) : nullptr;
  if (seatNode && seatNode->parent()) start = seatNode->parent()->toWorld(seatNode->position());
  // The image becomes a child of the area button, so the world position is turned into that
  // button's coordinates.
  start = area->toLocal(start);

  engine::ui::ImageView* image = nullptr;
  // Chip 3 has its own texture and no frame, so the frame numbers close the gap: chips 0 to 2 use
  // sa_0 to sa_2, chips 4 and 5 use sa_3 and sa_4.
  if (chip == 3)
    image = engine::ui::ImageView::create(LobbyRes::getInstance()["50k_flat"]);
  else
    image = engine::ui::ImageView::create(Format("sa_%lld.png", chip < 3 ? chip : chip - 1),
                                          engine::ImageKind::Frame);
  if (!image) return nullptr;
  const engine::Size size = area->contentSize();
  engine::Point target{0, 0};
  if (area->isVisible()) target = {Scatter(size.width / 2), Scatter(size.height / 2)};
  // The random part covers half the size and the share shifts it: on a width of 200, a share of
  // 0.5 lands at 100 to 199 and 0.25 at 50 to 149.
  const float share = entry.cbArea == AREA_TIE || entry.cbArea == AREA_SAME_TIE ? 0.25f : 0.5f;
  target = {target.x + size.width * share, target.y + size.height * share};
  image->setPosition(start);
  image->setTag(nTag);
  area->addChild(image);
  // This list holds only real images, for removal, while m_DrawnEntries also has a place for
  // entries without one.
  m_ChipImages.push_back(image);
  if (area->isVisible()) {
    image->runAction(engine::act::ease(engine::act::moveTo(kChipFlySeconds, target), engine::Ease::ExponentialOut));
    Sound::getInstance()->playEffectByPath("sounds/public/Bet.mp3");
  }
  return image;
}

// Takes out the given entries and their images, and leaves other players' chips in place.
void CoBaccaratView::dropMyChips(const std::vector<size_t>& entries) {
  // entries are indices into the list as it was, oldest first; walk them backwards so
  // the ones still to go keep their places.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (*it >= m_DrawnEntries.size()) continue;
    engine::ui::ImageView* chip = m_DrawnEntries[*it];
    // With indices 1 and 3, place 3 goes first and then 1; in the other order, removing 1 would
    // move the entry at 3 down to 2.
    m_DrawnEntries.erase(m_DrawnEntries.begin() + static_cast<std::ptrdiff_t>(*it));
    if (!chip) continue;
    // The pointer leaves the list before the node leaves the tree, as removal may destroy the
    // image and removeAllChips would then call a dead object.
    m_ChipImages.erase(std::remove(m_ChipImages.begin(), m_ChipImages.end(), chip), m_ChipImages.end());
    chip->removeFromParent();
  }
}

// Empties the drawn list too, so m_Bets must drop its hand as well; resetCard does both.
void CoBaccaratView::removeAllChips() {
  for (engine::ui::ImageView* chip : m_ChipImages) chip->removeFromParent();
  m_ChipImages.clear();
  m_DrawnEntries.clear();
}

void CoBaccaratView::resetCard() {
  // The total is kept as its low 32 bits: -100 stays -100, while 5000000000 becomes 705032704.
  m_nLastResult = static_cast<int>(static_cast<uint32_t>(m_lMeTotalResult));
  m_lMeTotalResult = 0;
  // While betting is open the highlight stays, since the player may still be using the chosen
  // chip.
  if (GetGameStatus() != GAME_STATUS_BET) m_pChipHighlight->setVisible(false);
  m_bMeBet = 0;
  m_Bets.ClearHand();
  m_nDispatchIndex = 0;
  m_lBankerValueA = 0;
  removeAllChips();
}

void CoBaccaratView::resetData() {
  m_cbSelArea = 0;
  // The caller hides the highlight as well, or it would mark a chip that can no longer be bet.
  m_cbSelChip = NO_CHIP;
}

// Null counts or cards become zeros, which clears the hands. A count of 7 is stored as 3, and all
// three bytes of a row are copied whatever its count.
void CoBaccaratView::SetCardInfo(const BYTE cbCount[HAND_COUNT], const BYTE cbCards[HAND_COUNT][HAND_CARDS]) {
  for (BYTE hand = 0; hand < HAND_COUNT; ++hand) {
    cbCardCount[hand] = cbCount ? std::min<BYTE>(cbCount[hand], HAND_CARDS) : 0;
    for (BYTE card = 0; card < HAND_CARDS; ++card) cbTableCardArray[hand][card] = cbCards ? cbCards[hand][card] : 0;
  }
}

void CoBaccaratView::setRecordValue() {
  // The leading :: picks the free function, as the member of the same name would hide it. Cards
  // and m_lMeTotalResult must be set beforehand.
  const tagClientGameRecord record = ::setRecordValue(cbCardCount, cbTableCardArray, m_lMeTotalResult);
  SetGameHistory(record.enResult, record.cbPlayerPoints, record.cbBankerPoints, record.cbKingCode,
                 record.bPlayerPair != 0, record.bBankerPair != 0);
}

void CoBaccaratView::applyBanker(const tagSceneBanker& banker) {
  // A scene replaces the banker entirely, unlike a game start, which updates only chair and score.
  m_Bets.SetBanker({banker.wBankerUser, banker.lBankerScore, banker.bEnableSysBanker});
  m_lBankerValueA = banker.lBankerValueA;
  m_wBankerValueB = banker.wBankerValueB;
  m_lBankerCondition = banker.lBankerCondition;
  m_Bets.SetAreaLimit(banker.lAreaLimitScore);
}

// ---- buttons ----

void CoBaccaratView::OnButtonClickEvent(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  switch (TagOf(sender)) {
    case TAG_EXIT:
      onLayerExit();
      break;
    case TAG_ROAD_OPEN:
      m_pRoadPanel->setVisible(true);
      break;
    case TAG_ROAD_CLOSE:
      m_pRoadPanel->setVisible(false);
      break;
    case TAG_CLEAR:
      // Only a request goes out, and only during betting; amounts and chips change when the cancel
      // notice comes back.
      if (GetGameStatus() == GAME_STATUS_BET)
        if (CoBaccaratEngine* engine = Engine()) engine->CancelJetton();
      break;
    case TAG_REPEAT:
      if (GetGameStatus() != GAME_STATUS_BET) break;
      // The last hand is sent again bet by bet, each as its own request, and entries without an
      // amount are skipped.
      if (CoBaccaratEngine* engine = Engine())
        for (const CoBaccaratBets::Entry& entry : m_Bets.LastHand())
          if (entry.lAmount != 0) engine->PlaceJetton(entry.cbArea, entry.lAmount);
      break;
    case TAG_CHAT:
      m_pChat->OnOpenChatGame(nullptr);
      break;
    case TAG_USERLIST: {
      // An open list is removed first, so m_pUserList never loses track of one still on the
      // screen.
      closeUserList();
      m_pUserList = UserList::create();
      if (!m_pUserList) break;
      m_pUserList->onCallback(this, &CoBaccaratView::OnButtonClickEvent);
      addChild(m_pUserList, kUserListZ);
      tagUserInfo me{};
      const WORD chair = GetMeChairID();
      // The list opens even if my seat or its data cannot be read; it is just not filled then.
      if (chair != INVALID_CHAIR && GetTableUserInfo(chair, me)) m_pUserList->addItem(me.wTableID);
      break;
    }
    case TAG_USERLIST_CLOSE:
      closeUserList();
      break;
    case TAG_RESULT_BACK:
    case TAG_RESULT_OK:
      closeResultPopup();
      break;
    default:
      break;
  }
}

// The pointer is set back to null because onLayerExit reads it as the sign that the list is open.
// A second call does nothing.
void CoBaccaratView::closeUserList() {
  if (!m_pUserList) return;
  m_pUserList->removeFromParent();
  m_pUserList = nullptr;
}

void CoBaccaratView::closeResultPopup() {
  if (!m_pResultPopup) return;
  m_pResultPopup->removeFromParent();
  m_pResultPopup = nullptr;
}

// ---- the clock ----

void CoBaccaratView::setTime(BYTE cbStatus, int nSeconds) {
  m_cbGameStatus = cbStatus;
  m_cbTimeLeave = nSeconds;
  // The running sweep is stopped first, or the old and the new action would both drive the
  // percentage.
  m_pClockTimer->stopAllActions();
  m_pClockTimer->setVisible(true);
  m_pClockTimer->setPercentage(0);
  // The sweep goes from 0 to 100 percent in exactly the given seconds. The number label is not
  // written here; it follows at the next tick.
  m_pClockTimer->runAction(engine::act::progressFromTo(static_cast<float>(nSeconds), 0, 100));
}

void CoBaccaratView::OnTime(float) {
  // The count goes down before it is shown, so after setTime with 15 the first number seen is 14.
  // It stops at 0 and waits for the next notice.
  if (m_cbTimeLeave > 0) --m_cbTimeLeave;
  m_pClockSeconds->setText(Format("%lld", m_cbTimeLeave));
  if (m_cbGameStatus == GAME_STATUS_BET) {
    m_pClockCaption->setText(ui::LanguageText("TimeBet"));
    if (m_cbTimeLeave >= 1 && m_cbTimeLeave <= kWarningSeconds)
      Sound::getInstance()->playEffectByPath("sounds/public/TIME_WARIMG.mp3");
  } else if (m_cbGameStatus == GAME_STATUS_OPEN || m_cbGameStatus == GAME_STATUS_FREE) {
    m_pClockCaption->setText(ui::LanguageText("TimeOpen"));
  }
}

// ---- leaving ----

void CoBaccaratView::onLayerExit() {
  // Each exit press closes one thing: chat first, then an options sub-layer, then the user list.
  // Only with all of them closed does it leave the table.
  if (m_pChat->isVisible()) {
    m_pChat->setVisible(false);
    return;
  }
  if (m_pOptions && m_pOptions->closeSubLayer()) return;
  if (m_pUserList) {
    closeUserList();
    return;
  }
  const WORD me = GetMeChairID();
  // The invalid chair is ruled out first, as it could equal a banker seat that nobody holds and
  // make an unseated user look like the banker.
  const bool banker = me != INVALID_CHAIR && m_Bets.GetBanker().wBankerUser == me;
  if (!m_bMeBet && !banker) {
    Sound::getInstance()->stopMusic();
    leaveTable();
    return;
  }
  // With a bet on the table, or as banker, leaving needs a confirmation; onExitMarvikGame receives
  // the answer.
  OrvexUtility::getInstance()->MessageBox(
      CommonRes::getInstance()["alertView"].c_str(), ui::LanguageText("marvik005").c_str(),
      [this](engine::Object* button, TouchEvent event) { onExitMarvikGame(button, event); }, 1, 0);
}

void CoBaccaratView::onExitMarvikGame(engine::Object* sender, TouchEvent) {
  // Only the button tagged 1 confirms; any other answer leaves the music and the table as they
  // are.
  if (TagOf(sender) != 1) return;
  Sound::getInstance()->stopMusic();
  leaveTable();
}

void CoBaccaratView::leaveTable() {
  // Closing goes through the engine, so nothing happens when no engine of this game is attached.
  if (CoBaccaratEngine* engine = Engine()) engine->CloseGameView();
}

void CoBaccaratView::showCharityLayer() {
  SCORE coins = 0;
  // The offer is made only when my score could be read; otherwise the initial 0 would look like an
  // empty purse.
  if (GetMeUserScore(coins)) tablegame::ShowReliefOffer(this, coins);
}
