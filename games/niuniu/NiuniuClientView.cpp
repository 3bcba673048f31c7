// The Niuniu table: construction, layout and the members nothing else calls. Messages
// and the clock are in NiuniuClientViewMessages.cpp, betting and the buttons in
// NiuniuClientViewBets.cpp, the round in NiuniuClientViewRound.cpp.
#include "games/niuniu/NiuniuClientView.h"

#include <algorithm>
#include <cstdio>

#include "app/CustomFaceManage.h"
#include "app/ZelmGameSDK.h"
#include "games/common/ComResult.h"
#include "games/common/NewChatGame.h"
#include "games/common/Options.h"
#include "games/common/UICard.h"
#include "games/niuniu/NiuniuClientEngine.h"
#include "games/niuniu/NiuniuNotices.h"
#include "games/niuniu/NiuniuTableKernel.h"
#include "kernel/GlobalUserInfo.h"
#include "net/TextConvert.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Director.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/Texture.h"
#include "ui/CommonRes.h"
#include "ui/GameRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OnLineAwardLayer.h"
#include "ui/OrvexUtility.h"
#include "ui/Sound.h"

namespace {

constexpr char kTableMusic[] = "sounds/bgm/Niuniu28gan.mp3";
constexpr char kDefaultFace[] = "Common/face/lobby_face_0.jpg";
constexpr char kFaceStencil[] = "Common/face/lobby_face_5.jpg";
constexpr float kFaceScale = 0.7f;
constexpr float kFaceAlphaThreshold = 0.05f;
constexpr float kCardScale = 0.75f;
constexpr int kCardZ = 6;
// One above kCardZ, for the hand's picture to lie over its cards.
constexpr int kNiuZ = 7;
constexpr float kBankerCardTilt = -20;
const engine::Point kChestAt{1810, 775};
const engine::Point kWaitLabelAt{1500, 900};
const engine::Point kWaitCountAt{1642, 900};
constexpr float kWaitFontSize = 30;
const engine::Point kNiuOffset{120, -120};
const engine::Point kBrushOffset{-60, -30};

// The skew of each card of each hand: the banker's flat, the areas leaning outwards.
constexpr float kCardSkew[NS_Niuniu::HAND_COUNT][CNiuniuLogic::kHandCards] = {
    {0, 0, 0, 0, 0},
    {20, 18, 16, 14, 12},
    {10, 8, 6, 4, 2},
    {-2, -4, -6, -8, -10},
    {-12, -14, -16, -18, -20},
};

struct ChipButtonRow {
  const char *normal, *pressed, *disabled;
};
// The row number is the chip index: row 3 dresses btn_jetton_3, which gets tag 113.
constexpr ChipButtonRow kChipTextures[niuniu::kChipButtons] = {
    {"100_normal", "100_hover", "100_disable"},    {"1k_normal", "1k_hover", "1k_disable"},
    {"10k_normal", "10k_hover", "10k_disable"},    {"50k_normal", "50k_hover", "50k_disable"},
    {"100k_normal", "100k_hover", "100k_disable"}, {"1m_normal", "1m_hover", "1m_disable"},
};

// My bets (white) and the area totals (yellow).
const engine::Point kMyBetAt[niuniu::kAreas] = {{365, 781}, {771, 781}, {1164, 781}, {1565, 781}};
const engine::Point kTotalAt[niuniu::kAreas] = {{304, 501}, {753, 501}, {1187, 501}, {1636, 501}};
constexpr float kNumeralWidth = 50, kNumeralHeight = 101;
constexpr float kMyBetScale = 0.6f, kTotalScale = 0.7f;

// The resource map is held as a function, so its singleton is asked for when a button is bound and
// not while this table is being initialised. A null key means that the state has no picture.
struct ButtonRow {
  const char* widget;
  int tag;
  ui::ResMap& (*table)();
  const char *normal, *pressed, *disabled;
};
ui::ResMap& Game() { return GameRes::getInstance(); }
ui::ResMap& Common() { return CommonRes::getInstance(); }
ui::ResMap& Lobby() { return LobbyRes::getInstance(); }

// The tag is what the shared listener gets to tell these buttons apart, so each row needs its own.
const ButtonRow kButtons[] = {
    {"btn_banker", NiuniuClientView::TAG_BANKER, Game, "Niu_btn_banker", nullptr, nullptr},
    {"btn_cjet", NiuniuClientView::TAG_REPEAT, Game, "Niu_reBet_normal", "Niu_reBet_hover", "Niu_reBet_disable"},
    {"btn_clear", NiuniuClientView::TAG_CLEAR, Common, "clear_normal", "clear_hover", nullptr},
    {"btn_banker_list", NiuniuClientView::TAG_BANKER_LIST, Game, "Niu_DList_normal", "Niu_DList_hover",
     "Niu_DList_disable"},
    {"btn_chat", NiuniuClientView::TAG_CHAT, Lobby, "new_chat_normal", "new_chat_hover", nullptr},
    {"btn_record", NiuniuClientView::TAG_RECORD, Game, "Niu_recored_normal", "Niu_recored_hover",
     "Niu_recored_disable"},
    {"btn_recharged", NiuniuClientView::TAG_STORE, Game, "Niu_recharged_normal", "Niu_recharged_hover",
     "Niu_recharged_disable"},
};

// Stops a null key before the map lookup and turns it into an empty path.
std::string Key(ui::ResMap& (*table)(), const char* key) { return key ? table()[key] : std::string(); }

// Gives null when the layout has no fitting widget, so callers check the result before use.
template <class T>
T* Find(engine::Node* root, const char* name) {
  return engine::ui::findWidgetAs<T>(root, name);
}

}  // namespace

// Where the first card of each hand lies: the banker's at index 0, area a's at index a + 1. Cards,
// hand pictures and brushes are all placed from here, so moving a hand means changing one entry.
const engine::Point NiuniuClientView::posX[NS_Niuniu::HAND_COUNT] = {
    {830, 930}, {165, 360}, {625, 360}, {1078, 360}, {1540, 360}};

NiuniuClientView* NiuniuClientView::create() { return engine::createAndInit<NiuniuClientView>(); }

// The routers are wired before init runs, and each takes one kind of notice. The bool that three
// of the handlers return is dropped here: a refused record simply ends there.
NiuniuClientView::NiuniuClientView() {
  hear(m_GameRouter, [this](const CUINotificationHold& note) { onGameMessage(note); });
  hear(m_SceneRouter, [this](const CUINotificationHold& note) { onGameSceneMessage(note); });
  hear(m_SystemRouter, [this](const CUINotificationHold& note) { onGameSystemMessage(note); });
  hear(m_ChatRouter, [this](const CUINotificationHold& note) { onGameUserChat(note); });
}

void NiuniuClientView::hear(notice::Router& router, std::function<void(const CUINotificationHold&)> handler) {
  router.otherwise([this, handler = std::move(handler)](const CUINotificationHold& note) {
    // Counted before the handler runs, so a notice whose record is refused counts too.
    ++m_nNoticesHeard;
    handler(note);
  });
}

NiuniuClientView::~NiuniuClientView() {
  // The routers stop with the node; the frames this view loaded go with it.
  removeAni();
  // This empties the whole shared cache, not just this table's pictures. It comes after removeAni,
  // which drops the frames that refer to those textures.
  engine::TextureCache::instance().removeAll();
}

// Mirrors the four sheets of loadFrames: a sheet added there needs its line here, or its frames
// stay in the shared cache after the table closes.
void NiuniuClientView::removeAni() {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  frames.removeFramesOf(Game()["Niu_Count_plist"]);
  frames.removeFramesOf(Game()["Niu_light_plist"]);
  frames.removeFramesOf(Game()["limit_playerbet_plist"]);
  frames.removeFramesOf(Common()["chip_plist"]);
}

// The order of the steps matters. loadLayout must come before everything that searches or fills
// m_pRoot, and bindBetButtons before buildDealSprites, which places the area lights by the images
// found there. A false result means that the table can't be used.
bool NiuniuClientView::init() {
  if (!LayerChat::init()) return false;
  setName("NiuniuClientView");
  loadFrames();
  // Without a global user the bet table keeps its own starting score.
  if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) m_Bets.SetMyScore(user->GetUserScore());
  // The table's music only replaces music that is already playing; a silent lobby leads to a
  // silent table.
  if (engine::AudioEngine::instance()->isBackgroundMusicPlaying()) {
    Sound::getInstance()->stopMusic();
    Sound::getInstance()->playMusicByPath(kTableMusic);
  }
  // The frames are already loaded at this point; the destructor removes them if the layout fails.
  if (!loadLayout()) return false;
  addMenuAndChat();
  bindBetButtons();
  buildCards();
  buildBetLabels();
  bindButtons();
  buildBankerFace();
  buildClock();
  buildDealSprites();
  m_pGameRecord = Find<engine::ui::Widget>(m_pRoot, "gameRecord");
  m_pBankName = Find<engine::ui::Text>(m_pRoot, "txt_bankname");
  if (m_pBankName) m_pBankName->setText("");
  // Found once: a busy round puts thousands of chips on the root.
  m_pMeID = Find<engine::ui::Text>(m_pRoot, "nn_txtuid");
  m_pMeScore = Find<engine::ui::Text>(m_pRoot, "me_score");
  createRecordBoard();
  buildWaitCount();
  // One call a second, the step in which the clock counts.
  schedule(&NiuniuClientView::onTime, 1.0f);
  setTouchEnabled(true);
  // The layer covers the table but lets touches go on to what lies below it.
  setSwallowsTouches(false);
  return true;
}

void NiuniuClientView::loadFrames() {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  frames.addFrames(Game()["Niu_Count_plist"], Game()["Niu_Count_png"]);
  frames.addFrames(Game()["Niu_light_plist"], Game()["Niu_light_png"]);
  frames.addFrames(Game()["limit_playerbet_plist"], Game()["limit_playerbet_png"]);
  frames.addFrames(Common()["chip_plist"], Common()["chip_png"]);
  // The result pictures are loaded ahead, so the first settlement needn't wait for them.
  ComResult::preCacheBa28GangBankerWinImages();
  ComResult::preCacheBa28GangPlayerWinImages();
}

// The later build steps add children to m_pRoot without a check, so init must stop when this
// returns false.
bool NiuniuClientView::loadLayout() {
  m_pRoot = engine::ui::LayoutReader::readFile(Game()["NewUi_1_json"]);
  if (!m_pRoot) return false;
  addChild(m_pRoot);
  return true;
}

// Adds the three panels that don't come from the table's layout. The menu and the chat are each
// skipped if they can't be made, so their pointers may stay null.
void NiuniuClientView::addMenuAndChat() {
  m_pOptions = Options::create();
  if (m_pOptions) {
    m_pOptions->onCallback(this, &NiuniuClientView::onBtnEventListener);
    engine::Node* panel = engine::ui::findWidget(m_pOptions, "Panel_10");
    // The panel is tested first, as the search needs a root. The exit button belongs to the
    // options panel, yet it reports to the same listener as the table's own buttons.
    if (auto* exit = panel ? Find<engine::ui::Button>(panel, "btn_exit") : nullptr) {
      exit->loadTextures(Common()["leave_normal"], Common()["leave_hover"], Common()["leave_disable"]);
      exit->setTouchHandler(this, &NiuniuClientView::onBtnEventListener);
    }
    addChild(m_pOptions, kMenuZ);
  }
  m_pChat = NewChatGame::create();
  if (m_pChat) {
    m_pChat->setPosition(0, 0);
    m_pChat->setVisible(false);
    // The callback holds a bare pointer to this view, which is also the parent of the chat panel.
    m_pChat->setEmotionCallback([this](unsigned int userId, engine::Node* face) { setBrow(userId, face); });
    addChild(m_pChat, kPanelZ);
  }
  OnLineAwardLayer* chest = OnLineAwardLayer::GetInstance();
  // The chest is one shared object, and a node can have just one parent: while it still hangs
  // elsewhere it is left alone.
  if (chest && !chest->parent()) {
    chest->setVisible(false);
    addChild(chest, kChestZ);
    chest->setMenuAwardPos(kChestAt);
    // Takes one second off the remaining time and stops at zero: 60 gives 59, while 1 and 0 both
    // give 0.
    chest->updateAward(std::max(0, OnLineAwardLayer::award_leave_time - 1));
  }
}

// Finds chips and areas by numbered widget names and stores each index in the tag, so a handler
// gets it back by subtraction: tag 112 is chip 2, tag 103 is area 3. A missing widget leaves its
// slot null.
void NiuniuClientView::bindBetButtons() {
  char name[32];
  for (int i = 0; i < niuniu::kChipButtons; ++i) {
    std::snprintf(name, sizeof name, "btn_jetton_%d", i);
    engine::ui::Button* chip = Find<engine::ui::Button>(m_pRoot, name);
    m_pJettonBtn[i] = chip;
    if (!chip) continue;
    chip->setTag(TAG_CHIP + i);
    chip->loadTextures(Lobby()[kChipTextures[i].normal], Lobby()[kChipTextures[i].pressed],
                       Lobby()[kChipTextures[i].disabled]);
    chip->setTouchHandler(this, &NiuniuClientView::onSelectJetton);
    // Chips start dead: setEnabled stops the touches, setBright selects the disabled picture. One
    // without the other would leave look and behaviour out of step.
    chip->setEnabled(false);
    chip->setBright(false);
  }
  for (int i = 0; i < niuniu::kAreas; ++i) {
    std::snprintf(name, sizeof name, "btn_jetarea_%d", i);
    engine::ui::Button* area = Find<engine::ui::Button>(m_pRoot, name);
    m_pAreaBtn[i] = area;
    if (area) {
      area->setTag(TAG_AREA + i);
      area->loadTextures(Game()["playerbet1_4"], Game()["playerbet1_4"], "");
      // onJettonScore has two overloads; the lambda picks the one for touches rather than the one
      // that takes an area number.
      area->setTouchHandler([this](engine::Object* sender, engine::ui::TouchEvent event) {
        onJettonScore(sender, event);
      });
    }
    std::snprintf(name, sizeof name, "img_jetarea_%d", i);
    m_pAreaLimit[i] = Find<engine::ui::ImageView>(m_pRoot, name);
  }
  m_pSelJetton = Find<engine::ui::ImageView>(m_pRoot, "img_seljetton");
  if (m_pSelJetton) {
    m_pSelJetton->loadTexture(Common()["score_selected"]);
    // Hidden to match m_cbSelectJetton, which starts as kNoChip.
    m_pSelJetton->setVisible(false);
  }
}

// Makes all 25 cards once, hidden and without a value, so that a round only has to change and show
// them. A card that can't be made leaves a null in m_pCards.
void NiuniuClientView::buildCards() {
  char name[16];
  for (int hand = 0; hand < NS_Niuniu::HAND_COUNT; ++hand) {
    for (int j = 0; j < CNiuniuLogic::kHandCards; ++j) {
      UICard* card = UICard::create(UICard::kNoCard);
      if (!card) continue;
      card->setVisible(false);
      card->setAnchor({0.5f, 0.5f});
      card->setScale(kCardScale);
      // Cards overlap at steps of kCardGap: hand 1 starts at x 165, so its last card lies at 165 +
      // 4 * 60 = 405.
      card->setPosition(posX[hand] + engine::Point(j * kCardGap, 0));
      card->setSkewX(kCardSkew[hand][j]);
      // Just the banker's hand leans back in depth; the area hands get their slant from the skew
      // alone.
      if (hand == 0) card->setRotation3D(kBankerCardTilt, 0, 0);
      m_pRoot->addChild(card, kCardZ);
      m_pCards[hand][j] = card;
    }
    std::snprintf(name, sizeof name, "niu_%d", hand);
    m_pNiuImage[hand] = Find<engine::ui::ImageView>(m_pRoot, name);
    if (m_pNiuImage[hand]) {
      // Measured from the first card: the banker's picture lands at (830 + 120, 930 - 120), which
      // is (950, 810).
      m_pNiuImage[hand]->setPosition(posX[hand] + kNiuOffset);
      m_pNiuImage[hand]->setVisible(false);
      m_pNiuImage[hand]->setZOrder(kNiuZ);
    }
  }
}

// Each area gets two numbers, my bet and everyone's total. Both start as empty text, so nothing
// shows before the first bet.
void NiuniuClientView::buildBetLabels() {
  for (int i = 0; i < niuniu::kAreas; ++i) {
    m_pMyBetLabel[i] =
        engine::ui::TextAtlas::create("", Common()["white_numeral"], kNumeralWidth, kNumeralHeight, "+");
    m_pMyBetLabel[i]->setScale(kMyBetScale);
    m_pMyBetLabel[i]->setPosition(kMyBetAt[i]);
    m_pRoot->addChild(m_pMyBetLabel[i], kLabelZ);
    m_pTotalLabel[i] =
        engine::ui::TextAtlas::create("", Common()["yellow_numeral"], kNumeralWidth, kNumeralHeight, "+");
    m_pTotalLabel[i]->setScale(kTotalScale);
    m_pTotalLabel[i]->setPosition(kTotalAt[i]);
    m_pRoot->addChild(m_pTotalLabel[i], kLabelZ);
  }
}

// Dresses the buttons listed in kButtons, then keeps pointers to the three whose state changes
// during play. Those pointers are null when the layout lacks the widget.
void NiuniuClientView::bindButtons() {
  for (const ButtonRow& row : kButtons) {
    engine::ui::Button* button = Find<engine::ui::Button>(m_pRoot, row.widget);
    if (!button) continue;
    button->setTag(row.tag);
    button->loadTextures(Key(row.table, row.normal), Key(row.table, row.pressed), Key(row.table, row.disabled));
    button->setTouchHandler(this, &NiuniuClientView::onBtnEventListener);
  }
  m_pBankerBtn = Find<engine::ui::Button>(m_pRoot, "btn_banker");
  m_pRepeatBtn = Find<engine::ui::Button>(m_pRoot, "btn_cjet");
  m_pClearBtn = Find<engine::ui::Button>(m_pRoot, "btn_clear");
  if (m_pRepeatBtn) {
    m_pRepeatBtn->setBright(false);
    m_pRepeatBtn->setEnabled(false);
  }
  // The clear button has no disabled picture in kButtons, so it is only switched off and not
  // darkened like the repeat button.
  if (m_pClearBtn) m_pClearBtn->setEnabled(false);
  // Bound like the others but hidden; it keeps its tag and handler for when it is shown.
  if (auto* recharge = Find<engine::ui::Button>(m_pRoot, "btn_recharged")) recharge->setVisible(false);
}

void NiuniuClientView::buildBankerFace() {
  m_pBankerFaceFrame = Find<engine::ui::ImageView>(m_pRoot, "face_id");
  // m_pBankerFace then stays null, which loadBankerFace checks for.
  if (!m_pBankerFaceFrame) return;
  m_pBankerFaceFrame->loadTexture(Game()["Niu_face_id"]);
  // The player card of the banker opens from the face.
  m_pBankerFaceFrame->setTag(TAG_BANKER_CARD);
  m_pBankerFaceFrame->setTouchEnabled(true);
  m_pBankerFaceFrame->setTouchHandler(this, &NiuniuClientView::onBtnEventListener);
  // The stencil cuts the face to shape. The picture is a child of its own, so a change of banker
  // swaps one texture and leaves the clip as it is.
  engine::ClippingNode* clip = engine::ClippingNode::create(engine::Sprite::create(kFaceStencil));
  clip->setAlphaThreshold(kFaceAlphaThreshold);
  // Read after loadTexture, since the frame's size may follow its picture. Half of it centres the
  // clip, as a child's position counts from the lower left corner.
  const engine::Size frame = m_pBankerFaceFrame->contentSize();
  clip->setPosition(frame.width / 2, frame.height / 2);
  m_pBankerFace = engine::ui::ImageView::create(kDefaultFace);
  m_pBankerFace->setScale(kFaceScale);
  clip->addChild(m_pBankerFace);
  m_pBankerFaceFrame->addChild(clip);
}

void NiuniuClientView::buildClock() {
  m_pTimeTip = Find<engine::ui::Widget>(m_pRoot, "time_tip");
  if (m_pTimeTip) m_pTimeTip->setVisible(false);
  m_pTimeBg = Find<engine::ui::ImageView>(m_pRoot, "img_time_bg");
  if (m_pTimeBg) {
    m_pTimeBg->loadTexture(Game()["Niu_timeBg"]);
    m_pTimeBg->setVisible(false);
    // The dark radial cover is a child of the background, so hiding the background hides both.
    m_pTimeProgress = engine::ProgressTimer::create(engine::Sprite::create(Game()["Niu_timeBgBlack"]));
    m_pTimeProgress->setType(engine::ProgressTimer::Type::Radial);
    const engine::Size size = m_pTimeBg->contentSize();
    m_pTimeProgress->setPosition(size.width / 2, size.height / 2);
    m_pTimeBg->addChild(m_pTimeProgress);
  }
  m_pTimeText = Find<engine::ui::TextAtlas>(m_pRoot, "txt_time");
  if (m_pTimeText) {
    // This strip holds digits only and starts at '0': with glyphs 42 wide, the 7 begins at 7 * 42
    // = 294 pixels.
    m_pTimeText->setProperties("", Game()["Niu_timeTxt"], 42, 62, "0");
    m_pTimeText->setVisible(false);
  }
}

// Makes the sprites that the deal moves: a back for each card, a brush for each hand and a light
// for each area. They lie at kDealZ, one below the cards, so a shown face covers its back.
void NiuniuClientView::buildDealSprites() {
  const engine::Director& director = engine::Director::instance();
  // The visible area needn't start at (0, 0), hence the origin: 1920 by 1080 from (0, 0) gives
  // (960, 540).
  const engine::Point centre = director.visibleOrigin() + engine::Point(director.visibleSize().width / 2,
                                                                         director.visibleSize().height / 2);
  for (int hand = 0; hand < NS_Niuniu::HAND_COUNT; ++hand) {
    for (int j = 0; j < CNiuniuLogic::kHandCards; ++j) {
      engine::Sprite* back = engine::Sprite::create(Lobby()["cbg_png"]);
      back->setVisible(false);
      back->setScale(0.2f);
      back->setAnchor({0.5f, 0.5f});
      back->setPosition(centre);
      m_pRoot->addChild(back, kDealZ);
      m_pCardBacks[hand][j] = back;
    }
    engine::Sprite* brush = engine::Sprite::create(Lobby()["card_brush_png"]);
    brush->setVisible(false);
    brush->setRotation(135);
    brush->setScale(1.2f);
    // Set from the hand's first card: for hand 1 that is (165 - 60, 360 - 30), or (105, 330).
    brush->setPosition(posX[hand] + kBrushOffset);
    m_pRoot->addChild(brush, kDealZ);
    m_pBrush[hand] = brush;
  }
  for (int i = 0; i < niuniu::kAreas; ++i) {
    // Made without a picture. If the layout lacks the area's image, the light keeps its default
    // position.
    engine::Sprite* light = engine::Sprite::create();
    light->setVisible(false);
    if (m_pAreaLimit[i]) light->setPosition(m_pAreaLimit[i]->position());
    m_pRoot->addChild(light, kDealZ);
    m_pAreaLight[i] = light;
  }
}

void NiuniuClientView::buildWaitCount() {
  m_pWaitLabel = engine::Label::createWithSystemFont(ui::LanguageText("Niuniu_Wait_Banker_Count"), "", kWaitFontSize);
  // Anchored at the left edge, so a longer text or number grows to the right and its start stays
  // put.
  m_pWaitLabel->setAnchor({0, 0.5f});
  m_pWaitLabel->setPosition(kWaitLabelAt);
  addChild(m_pWaitLabel);
  m_pWaitCount = engine::Label::createWithSystemFont("0", "", kWaitFontSize);
  m_pWaitCount->setAnchor({0, 0.5f});
  m_pWaitCount->setPosition(kWaitCountAt);
  addChild(m_pWaitCount);
  // The fixed places leave 1642 - 1500 = 142 units for the label. In these two editions the label
  // moves to 1480 and the count follows its measured width: a label 200 wide puts the count at
  // 1680.
  const int edition = OrvexUtility::getInstance()->type;
  if (edition == OrvexUtility::kVietnam || edition == OrvexUtility::kEnglish) {
    m_pWaitLabel->setPositionX(kWaitLabelAt.x - 20);
    m_pWaitCount->setPositionX(m_pWaitLabel->position().x + m_pWaitLabel->contentSize().width);
  }
}

bool NiuniuClientView::onTouchBegan(engine::Touch&) {
  CZelmGameSDK::DebugLog("NiuniuClientView::onTouchBegan");
  // Claims the touch, so the layer also gets the events that follow it; since it doesn't swallow,
  // the nodes below still see them.
  return true;
}

void NiuniuClientView::onUpdateView() { updateUserInfo(); }

void NiuniuClientView::updateFace(DWORD dwUserID) {
  const std::optional<niuniu::table::Seat> banker = niuniu::table::UserAt(m_Bets.BankerChair());
  // Reloads only when the changed face is the current banker's; with no banker seated nothing
  // happens.
  if (banker && banker->dwUserID == dwUserID) loadBankerFace();
}

void NiuniuClientView::loadBankerFace() {
  if (!m_pBankerFace) return;
  const std::optional<niuniu::table::Seat> banker = niuniu::table::UserAt(m_Bets.BankerChair());
  CustomFaceManage* faces = CustomFaceManage::getInstance();
  // The order of the tests matters: the seat must be known before its fields are read, and the
  // face manager before it is asked. A custom picture needs a seated banker with login type 1 and
  // an existing face; anything else shows the default, so the last banker's face can't linger.
  if (!banker || banker->wLoginType != 1 || !faces || !faces->isCustomFaceExist(banker->dwUserID)) {
    m_pBankerFace->loadTexture(kDefaultFace);
    return;
  }
  m_pBankerFace->loadTexture(faces->FacePath(banker->dwUserID));
}

// ---- members nothing in the system calls ----

std::vector<engine::Rect> NiuniuClientView::getJettonRect() const {
  std::vector<engine::Rect> rects;
  // Missing areas are left out, so a place in the list need not be the area number: without area
  // 1, area 2's rectangle comes second.
  for (engine::ui::Button* area : m_pAreaBtn)
    if (area) rects.push_back(area->worldBoundingBox());
  return rects;
}

engine::Rect NiuniuClientView::getSelRect() const {
  // An empty rectangle stands for a layout without the marker.
  return m_pSelJetton ? m_pSelJetton->worldBoundingBox() : engine::Rect();
}

void NiuniuClientView::jeetonTip(const char* pszGbkText) {
  if (!pszGbkText) return;
  // The text goes from GBK to wide characters and then to UTF-8, which the label takes. The first
  // size counts characters, the second bytes: 512 hold 170 three-byte characters and the end mark.
  TCHAR wide[256] = {};
  Char2TChar(pszGbkText, wide, 256);
  char text[512] = {};
  TChar2Utf8(wide, text, sizeof text);
  engine::Label* tip = engine::Label::createWithTtf(text, "Impact", 24);
  tip->setPosition(466, 434);
  addChild(tip, kMenuZ);
  // The label removes itself after two seconds, so no pointer to it is kept.
  tip->runAction(engine::act::sequence({engine::act::delay(2.0f), engine::act::removeSelf()}));
}

// Sends one bet per area, the sum of that area's list: 100, 100 and 1000 go out as a single 1200.
// Empty lists send nothing.
void NiuniuClientView::doubleXiaZhu() {
  NiuniuClientEngine* engine = niuniu::table::Engine();
  if (!engine) return;
  for (int area = 0; area < niuniu::kAreas; ++area) {
    SCORE sum = 0;
    bool overflow = false;
    // Once a sum has overflowed, the || skips all further additions, and the wrapped value is
    // dropped by the check below.
    for (SCORE amount : m_PreRange[area]) overflow = overflow || __builtin_add_overflow(sum, amount, &sum);
    if (!overflow && sum > 0) engine->doulbeJetton(area, sum);
  }
}

void NiuniuClientView::copyRange() {
  // Replaces the old copy whole. The lists are independent afterwards, so resetPreRange leaves the
  // copy intact.
  for (int area = 0; area < niuniu::kAreas; ++area) m_CopyRange[area] = m_PreRange[area];
}

void NiuniuClientView::resetPreRange() {
  for (std::vector<SCORE>& range : m_PreRange) range.clear();
}

void NiuniuClientView::onBack() {
  // Leaving goes through the engine, which forgets this view before it leaves the table; without
  // an engine nothing happens.
  if (NiuniuClientEngine* engine = niuniu::table::Engine()) engine->CloseGameView();
}

void NiuniuClientView::SetPlayBet(BYTE cbArea, SCORE lScore) {
  // The area is unsigned, so this one test covers the range; a number past the last area is
  // ignored.
  if (cbArea < niuniu::kAreas) m_lPlayBet[cbArea] = lScore;
}

void* NiuniuClientView::mymemove(void* pDest, const void*, size_t) {
  CZelmGameSDK::DebugLog("NiuniuClientView::mymemove");
  return pDest;
}

void* NiuniuClientView::mymemcpy(void* pDest, const void*, size_t) {
  CZelmGameSDK::DebugLog("NiuniuClientView::mymemcpy");
  return pDest;
}

void NiuniuClientView::updateRanking() { CZelmGameSDK::DebugLog("NiuniuClientView::updateRanking"); }

void NiuniuClientView::RemoverChatLayer() { CZelmGameSDK::DebugLog("NiuniuClientView::RemoverChatLayer"); }
