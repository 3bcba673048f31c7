/*
 * Draws the BlackJack table and turns the room's notices into what it shows. init builds the
 * widgets and sets m_bInitDone last; until then the notice handlers return at once. Notices come
 * through three routers: a known scene sets the status and countdown, a game record goes to its
 * handler by sub id, and a seat notice redraws the chairs. Kernel state is read through the room's
 * lock and copied out before any drawing. A one-second tick counts the phase down and, near the
 * end of betting, may confirm the bet or leave the table.
 */
#include "games/blackjack/BlackJackView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CustomFaceManage.h"
#include "app/GameRoom.h"
#include "games/blackjack/BlackJackBetModel.h"
#include "games/blackjack/BlackJackClientEngine.h"
#include "games/blackjack/BlackJackLogic.h"
#include "games/blackjack/BlackJackRecordBoard.h"
#include "games/common/ComResult.h"
#include "games/common/GameUserMessage.h"
#include "games/common/NewChatGame.h"
#include "games/common/Options.h"
#include "games/common/ReliefOffer.h"
#include "games/common/Result.h"
#include "games/common/TableUsers.h"
#include "games/common/UICard.h"
#include "games/common/UserList.h"
#include "kernel/MissionPlaza.h"
#include "net/TextConvert.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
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
#include "ui/PopupLayer.h"
#include "ui/Sound.h"

using engine::Point;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::TouchEvent;
using engine::ui::Widget;

// One chair as ReadSeats copied it. While present is false, user holds only its defaults and must
// not be shown.
struct BlackJackView::SeatUser {
  bool present = false;
  GameUserSnapshot user;
};

namespace {

// How far each position's panel (and a chair's sit button) moves from the layout.
const Point kPanelShift[BlackJackView::kPositions] = {{0, -85}, {20, -65}, {0, -30},
                                                          {-50, -65}, {-10, -80}, {0, 0}};
// Where each chair's chips gather on the table.
const Point kAnchorAt[BlackJackView::kChairs] = {{1627, 589}, {1321, 517}, {937, 473}, {568, 512}, {251, 589}};
const Point kAwardChestAt{1810, 775};
constexpr float kHeadClipScale = 0.6438f;
constexpr char kHeadStencil[] = "Common/face/lobby_face_5.jpg";
constexpr char kDefaultFace[] = "Common/face/lobby_face_0.jpg";
constexpr char kTableMusic[] = "sounds/bgm/BlackJackBGMusic.mp3";
constexpr int kFaceTag = 1;
constexpr int kNameBytes = 96;  // the nickname's UTF-8, terminator included
constexpr float kPointFontSize = 30;
// Tags of the layout images whose border texture onTime loads again on each tick.
constexpr int kBorderTags[] = {586, 655, 665, 675, 685};

struct ChipTexture {
  const char* normal;
  const char* hover;
  const char* disable;
};
constexpr ChipTexture kChipTextures[blackjack::kChipCount] = {
    {"100_normal", "100_hover", "100_disable"},    {"1k_normal", "1k_hover", "1k_disable"},
    {"10k_normal", "10k_hover", "10k_disable"},    {"50k_normal", "50k_hover", "50k_disable"},
    {"100k_normal", "100k_hover", "100k_disable"}, {"1m_normal", "1m_hover", "1m_disable"},
};

struct OperationRow {
  const char* widget;
  const char* normal;
  const char* hover;
  const char* disable;
  bool listens;  // insurance is offered by a dialog, not this button
};
// Row i fills members[i] in layoutOperation, so both lists must keep the same order: "get" is the
// hit button, "stop" the stand button and "cut" the split button.
constexpr OperationRow kOperationRows[] = {
    {"get", "bj_hit_normal", "bj_hit_hover", "bj_hit_disable", true},
    {"double", "bj_double_normal", "bj_double_hover", "bj_double_disable", true},
    {"stop", "bj_stop_normal", "bj_stop_hover", "bj_stop_disable", true},
    {"cut", "bj_splitl_normal", "bj_splitl_hover", "bj_splitl_disable", true},
    {"surrender", "bj_surrender_normal", "bj_surrender_hover", "bj_surrender_disable", true},
    {"insurance", "bj_insurance_normal", "bj_insurance_hover", "bj_insurance_disable", false},
};

// A null root gives null, so a lookup inside a panel the layout lacks needs no test of its own.
Widget* Find(const engine::Node* root, const std::string& name) {
  return root ? engine::ui::findWidget(root, name) : nullptr;
}
// Null for a missing widget and also for one of another type, so a name that turns from a Button
// into an ImageView in the layout is skipped instead of being miscast.
template <class T>
T* FindAs(const engine::Node* root, const std::string& name) {
  return dynamic_cast<T*>(Find(root, name));
}

// A sender that is not a node gives -1, which the chair handlers refuse in their range test.
int TagOf(engine::Object* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->tag() : -1;
}

void ShowText(engine::ui::Text* text, const std::string& value) {
  if (text) text->setText(value);
}

std::string Amount(SCORE value) { return std::to_string(static_cast<long long>(value)); }

// False when the body has the wrong size or holds values out of range. The record then means
// nothing, so callers return before they change any state.
template <class Record>
bool Decode(const void* pData, WORD wDataSize, Record& out) {
  zg::WireReader in(pData, wDataSize);
  return NS_BlackJack::Read(in, out);
}

// A centred child of parent.
void Centre(engine::Node* parent, engine::Node* child, int z = 0) {
  // The centre is worked out once from the parent's size at this moment: a parent of 100 by 60
  // puts the child at (50, 30). The parent must have its texture or size set before the call, as a
  // later change does not move the child.
  const engine::Size size = parent->contentSize();
  child->setPosition(size.width / 2, size.height / 2);
  parent->addChild(child, z);
}

}  // namespace

// ---- creation ----

BlackJackView* BlackJackView::create() { return engine::createAndInit<BlackJackView>(); }

BlackJackView::BlackJackView()
    : m_GameRouter(this, NS_BlackJack::kGameMessage),
      m_SceneRouter(this, NS_BlackJack::kSceneMessage),
      m_TableRouter(this, NS_BlackJack::kUpdateTable) {
  // Each view starts from its own copy of the positions; layoutSeats reads cardPos when it places
  // the effect sprites, so the copy has to exist before init runs.
  std::copy(std::begin(temp), std::end(temp), std::begin(cardPos));
  // The handlers capture this view by plain pointer. The destructor therefore stops all three
  // routers, so that no notice is handed to a view that is gone.
  m_GameRouter.otherwise([this](const CUINotificationHold& note) { OnGameMessage(note); });
  m_SceneRouter.otherwise([this](const CUINotificationHold& note) { OnSceneMessage(note); });
  m_TableRouter.otherwise([this](const CUINotificationHold&) { OnUpdateUserInfo(); });
}

BlackJackView::~BlackJackView() {
  BlackJackLogic::destoryInstance();
  m_GameRouter.stop();
  m_SceneRouter.stop();
  m_TableRouter.stop();
  removePlistBJImg();
  GameUserMessage::destoryInstance();
  engine::TextureCache::instance().removeAll();
}

bool BlackJackView::init() {
  if (!m_bInitDone && !LayerChat::init()) return false;
  ui::ResMap& game = GameRes::getInstance();
  ui::ResMap& lobby = LobbyRes::getInstance();
  // This sheet is loaded here, apart from the table and chip sheets, which wait for the scheduled
  // loadPlistBJImg.
  engine::SpriteFrameCache::instance().addFrames(lobby["bkJack_btn_ok_plist"], lobby["bkJack_btn_ok_PlistPng"]);

  m_pRootWidget = engine::ui::LayoutReader::readFile(game["BlackJack_json"]);
  if (!m_pRootWidget) return false;
  const engine::Size size = m_pRootWidget->contentSize();
  // Stretches the layout to the design size, each axis on its own. The test keeps an empty layout
  // size from being a divisor.
  if (size.width > 0 && size.height > 0) m_pRootWidget->setScale(kDesignWidth / size.width, kDesignHeight / size.height);
  if (auto* panel = dynamic_cast<engine::ui::Panel*>(m_pRootWidget)) panel->setBackgroundImage(lobby["bkJackBg"]);
  addChild(m_pRootWidget);

  layoutMenu();
  layoutChips();
  if (auto* ui = FindAs<engine::ui::Panel>(m_pRootWidget, "bj_ui")) ui->setBackgroundImage(lobby["bkJackBg"]);
  if (auto* nick = FindAs<ImageView>(m_pRootWidget, "nick_bg")) nick->loadTexture(game["bj_nickNameBg"]);
  if (auto* ask = FindAs<Button>(m_pRootWidget, "ask"))
    ask->loadTextures(game["bj_register_normal"], game["bj_register_hover"], game["bj_register_disable"]);
  layoutOperation();

  // The award chest is one shared node that outlives this view's layout, so it is moved here
  // rather than created. The Retained handle keeps it alive between leaving its old parent and
  // joining this one, when no parent holds it.
  if (OnLineAwardLayer* chest = OnLineAwardLayer::m_pMenuLayer) {
    engine::Retained<OnLineAwardLayer> keep(chest);
    chest->removeFromParent(false);
    chest->setVisible(false);
    addChild(chest, kAwardZ);
    chest->setMenuAwardPos(kAwardChestAt);
    // Takes one second off the shared remaining time and stops at 0, so a time of 0 stays 0 and
    // never becomes -1.
    chest->updateAward(std::max(0, OnLineAwardLayer::award_leave_time - 1));
  }

  m_pOptions = Options::create();
  if (m_pOptions) {
    // The options menu, the user list and the table's own buttons share one handler, which tells
    // them apart by tag alone. A tag used twice would run the wrong action.
    m_pOptions->onCallback(this, &BlackJackView::OnButtonClickEvent);
    if (Button* exit = m_pOptions->fanButton(0)) {
      ui::ResMap& common = CommonRes::getInstance();
      exit->loadTextures(common["leave_normal"], common["leave_hover"], common["leave_disable"]);
      exit->setTouchHandler(this, &BlackJackView::OnButtonClickEvent);
    }
    addChild(m_pOptions, kOptionsZ);
  }
  m_pChatPanel = NewChatGame::create();
  if (m_pChatPanel) {
    m_pChatPanel->setPosition(0, 0);
    m_pChatPanel->setEmotionCallback([this](unsigned int userId, engine::Node* face) { setBrow(userId, face); });
    m_pChatPanel->setVisible(false);
    addChild(m_pChatPanel, kPopupZ);
  }
  m_pRecordBoard = BlackJackRecordBoard::create();
  if (m_pRecordBoard) {
    m_pRecordBoard->setPosition(0, 0);
    m_pRecordBoard->setVisible(false);
    addChild(m_pRecordBoard, kRecordBoardZ);
  }

  layoutUserPanel();
  layoutSeats();

  engine::AudioEngine* audio = engine::AudioEngine::instance();
  // The table's track replaces music that is already playing. When none is playing, nothing is
  // started.
  if (audio && audio->isBackgroundMusicPlaying()) {
    Sound::getInstance()->stopMusic();
    Sound::getInstance()->playMusicByPath(kTableMusic);
  }
  m_pActionNode = engine::Node::create();
  addChild(m_pActionNode);
  m_pAniNode = engine::Node::create();
  addChild(m_pAniNode);
  schedule(&BlackJackView::onTime, 1.0f);
  // The sheets are loaded from a scheduled call, not within init. A scene may come in before or
  // after it, so the scene handlers call loadPlistChipImg themselves before they place chips.
  scheduleOnce(&BlackJackView::loadPlistBJImg, 0);
  // Set only once every widget pointer above has been filled or left null on purpose. Notices that
  // come earlier are ignored, not queued.
  m_bInitDone = true;
  return true;
}

void BlackJackView::layoutMenu() {
  Widget* menu = Find(m_pRootWidget, "menu");
  if (!menu) return;
  ui::ResMap& lobby = LobbyRes::getInstance();
  if (Widget* old = Find(menu, "expression")) {
    Button* chat = Button::create(lobby["new_chat_normal"], lobby["new_chat_hover"]);
    chat->setName("expression");
    chat->setAnchor(old->anchor());
    chat->setPosition(old->position());
    chat->setTag(old->tag());
    chat->setTouchHandler(this, &BlackJackView::OnButtonClickEvent);
    // The parent and z order are read before the old widget is removed, since removal clears its
    // parent and may free it. Its name, anchor, position and tag go to the new button, so lookups
    // and the tag switch work as before.
    engine::Node* parent = old->parent();
    const int z = old->zOrder();
    old->removeFromParent();
    parent->addChild(chat, z);
  }
  if (auto* win = FindAs<Button>(menu, "win")) {
    ui::ResMap& game = GameRes::getInstance();
    win->loadTextures(game["bj_win_normal"], game["bj_win_press"]);
    win->setTouchHandler(this, &BlackJackView::OnButtonClickEvent);
  }
}

void BlackJackView::layoutChips() {
  m_pChipPanel = Find(m_pRootWidget, "chip");
  if (!m_pChipPanel) return;
  ui::ResMap& common = CommonRes::getInstance();
  ui::ResMap& lobby = LobbyRes::getInstance();
  if (auto* clear = FindAs<Button>(m_pChipPanel, "clear")) {
    clear->loadTextures(common["clear_normal"], common["clear_hover"], common["clear_disable"]);
    clear->setTag(TAG_CLEAR);
    clear->setTouchHandler(this, &BlackJackView::OnButtonClickEvent);
  }
  m_pBtnBet = FindAs<Button>(m_pChipPanel, "bet");
  if (m_pBtnBet) {
    m_pBtnBet->loadTextures(common["doubleBet_normal"], common["doubleBet_hover"], common["doubleBet_disable"]);
    m_pBtnBet->setTouchHandler(this, &BlackJackView::OnButtonClickEvent);
  }
  GameRoom* room = GameRoom::m_pGameRoom;
  const int roomMin = room ? room->getMinBetValue() : 0;
  const int roomMax = room ? room->getMaxBetValue() : -1;
  for (size_t k = 0; k < blackjack::kChipCount; ++k) {
    // The layout counts its chips from 1 while the arrays count from 0: k = 0 is "CheckBox_1". A
    // chip missing from the layout leaves a null entry, and the loop goes on with the others.
    auto* chip = FindAs<Button>(m_pChipPanel, "CheckBox_" + std::to_string(k + 1));
    m_pChip[k] = chip;
    if (!chip) continue;
    chip->setPressedZoomEnabled(true);
    chip->setTouchHandler(this, &BlackJackView::onCheckBoxEvent);
    chip->loadTextures(lobby[kChipTextures[k].normal], lobby[kChipTextures[k].hover], lobby[kChipTextures[k].disable]);
    // A chip whose value the room's limits exclude cannot be pressed from the start. Enabled and
    // bright are set together, because one governs touch and the other the look.
    if (blackjack::ChipOutsideRoom(blackjack::kChipValues[k], roomMin, roomMax)) {
      chip->setEnabled(false);
      chip->setBright(false);
    }
  }
}

void BlackJackView::layoutOperation() {
  m_pOperationPanel = Find(m_pRootWidget, "operation");
  if (!m_pOperationPanel) return;
  ui::ResMap& game = GameRes::getInstance();
  Button** members[] = {&m_pBtnHit, &m_pBtnDouble, &m_pBtnStand, &m_pBtnSplit, &m_pBtnSurrender, &m_pBtnInsurance};
  for (size_t i = 0; i < std::size(kOperationRows); ++i) {
    const OperationRow& row = kOperationRows[i];
    Button* button = FindAs<Button>(m_pOperationPanel, row.widget);
    *members[i] = button;
    if (!button) continue;
    button->loadTextures(game[row.normal], game[row.hover], game[row.disable]);
    // The insurance button gets its textures but no handler; the player accepts insurance through
    // the dialog, whose button arrives as TAG_INSURE_OK.
    if (row.listens) button->setTouchHandler(this, &BlackJackView::OnButtonClickEvent2);
  }
}

void BlackJackView::layoutUserPanel() {
  Widget* user = Find(m_pRootWidget, "user");
  if (!user) return;
  ui::ResMap& game = GameRes::getInstance();
  // The radial clock is a child of this image, so hiding the image in onTime hides the clock too.
  // Without the image, m_pMainClock stays null and restartMainClock does nothing.
  m_pTimerImage = FindAs<ImageView>(user, "Image_84");
  if (m_pTimerImage) {
    m_pTimerImage->loadTexture(game["bj_shi_timer"]);
    m_pMainClock = engine::ProgressTimer::create(engine::Sprite::create(game["bj_shizhong"]));
    m_pMainClock->setType(engine::ProgressTimer::Type::Radial);
    m_pMainClock->setMidpoint(Point(0.5f, 0.5f));
    m_pMainClock->setVisible(false);
    Centre(m_pTimerImage, m_pMainClock);
  }
  m_pTimerDigits = FindAs<engine::ui::TextAtlas>(user, "AtlasLabel_85");
  if (m_pTimerDigits) m_pTimerDigits->setProperties("", game["bj_timeTxt"], 42, 62, "0");
  m_pTimeTips = FindAs<engine::ui::Text>(user, "time_tips");
}

void BlackJackView::layoutSeats() {
  ui::ResMap& game = GameRes::getInstance();
  for (WORD i = 0; i < kPositions; ++i) {
    Widget* panel = Find(m_pRootWidget, "info_" + std::to_string(i));
    m_pSeatPanel[i] = panel;
    if (panel) panel->setPosition(panel->position() + kPanelShift[i]);
    // Every position, the banker's included, gets two point labels: one for the first hand and one
    // for the split hand. Both stay hidden until there are points to show.
    ImageView** labels[] = {&m_pPointLabel[i], &m_pSplitPointLabel[i]};
    for (ImageView** label : labels) {
      ImageView* image = ImageView::create(game["bj_icon_3"]);
      engine::ui::Text* text = engine::ui::Text::create("", "", kPointFontSize);
      text->setName(kPointTextName);
      Centre(image, text);
      image->setVisible(false);
      m_pRootWidget->addChild(image, kPointLabelZ);
      *label = image;
    }
    m_pEffectSprite[i] = engine::Sprite::create();
    m_pEffectSprite[i]->setPosition(cardPos[i] + Point(0, 107));
    m_pRootWidget->addChild(m_pEffectSprite[i], kEffectZ);
  }
  // Runs after the loop because layoutChair reads m_pSeatPanel. The banker, position 5, has a
  // panel and labels but no sit button, chip anchor or seat clock.
  for (WORD chair = 0; chair < kChairs; ++chair) layoutChair(chair);
}

// Builds what only a player's chair has. The anchor and the sit button are made even when the
// panel or its head image is missing; the seat clock and the clipped face are children of the
// head, so they are left out and their pointers keep their earlier value.
void BlackJackView::layoutChair(WORD chair) {
  ui::ResMap& game = GameRes::getInstance();
  ui::ResMap& common = CommonRes::getInstance();
  Widget* panel = m_pSeatPanel[chair];
  if (panel) {
    m_pVipIcon[chair] = FindAs<ImageView>(panel, "Image_89");
    if (m_pVipIcon[chair]) m_pVipIcon[chair]->loadTexture(common["vipGUI_img"]);
    m_pInsuranceMark[chair] = FindAs<ImageView>(panel, "Image_79");
    if (m_pInsuranceMark[chair]) m_pInsuranceMark[chair]->loadTexture(game["bj_Smart_Object"]);
  }
  auto* head = panel ? FindAs<ImageView>(panel, "head_0") : nullptr;
  if (head) {
    head->loadTexture(game["bj_user_default_img"]);
    // The tag carries the chair number to onHeadIconEvent, as the sit button's tag does for
    // onHeadEvent.
    head->setTag(chair);
    head->setTouchEnabled(true);
    head->setTouchHandler(this, &BlackJackView::onHeadIconEvent);
  }
  m_pSeatAnchor[chair] = engine::Node::create();
  m_pSeatAnchor[chair]->setPosition(kAnchorAt[chair]);
  m_pRootWidget->addChild(m_pSeatAnchor[chair], kAnchorZ);

  Button* sit = FindAs<Button>(m_pRootWidget, "di_" + std::to_string(chair));
  m_pSitButton[chair] = sit;
  if (sit) {
    sit->setPosition(sit->position() + kPanelShift[chair]);
    sit->loadTextures(game["bj_Btn_add_normal"], game["bj_Btn_add_hover"]);
    sit->setTag(chair);
    sit->setTouchHandler(this, &BlackJackView::onHeadEvent);
  }
  if (!head) return;
  ImageView* frame = ImageView::create(game["bj_shi_timer"]);
  // The frame takes the sit button's size before the clock is centred in it, because Centre uses
  // the size of that moment.
  if (sit) frame->setSize(sit->contentSize());
  frame->setVisible(false);
  engine::ProgressTimer* clock = engine::ProgressTimer::create(engine::Sprite::create(game["bj_shizhong"]));
  clock->setType(engine::ProgressTimer::Type::Radial);
  clock->setMidpoint(Point(0.5f, 0.5f));
  clock->setVisible(false);
  Centre(frame, clock);
  // Layers on the head image: the face clip at 0, this clock frame at 1, and an emotion from
  // setBrow at 2, on top of both.
  Centre(head, frame, 1);
  m_pSeatClockFrame[chair] = frame;
  m_pSeatClock[chair] = clock;

  engine::ClippingNode* clip = engine::ClippingNode::create(engine::Sprite::create(kHeadStencil));
  clip->setScale(kHeadClipScale);
  clip->setAlphaThreshold(0.05f);
  ImageView* face = ImageView::create();
  // OnUpdateUserInfo and updateFace find the picture again by this tag, so only its texture
  // changes when another player sits down and the clip stays in place.
  face->setTag(kFaceTag);
  clip->addChild(face, 0, kFaceTag);
  Centre(head, clip);
  m_pHeadClip[chair] = clip;
}

void BlackJackView::loadPlistBJImg(float) {
  ui::ResMap& game = GameRes::getInstance();
  engine::SpriteFrameCache::instance().addFrames(game["backJack_plist"], game["backJack_png"]);
  loadPlistChipImg();
}

void BlackJackView::loadPlistChipImg() {
  ui::ResMap& common = CommonRes::getInstance();
  engine::SpriteFrameCache::instance().addFrames(common["chip_plist"], common["chip_png"]);
}

// Takes out the two sheets that loadPlistBJImg and loadPlistChipImg add; a sheet added there needs
// its line here as well.
void BlackJackView::removePlistBJImg() {
  engine::SpriteFrameCache::instance().removeFramesOf(GameRes::getInstance()["backJack_plist"]);
  engine::SpriteFrameCache::instance().removeFramesOf(CommonRes::getInstance()["chip_plist"]);
}

// ---- accessors ----

Widget* BlackJackView::seatPanel(WORD p) const { return p < kPositions ? m_pSeatPanel[p] : nullptr; }
Button* BlackJackView::sitButton(WORD c) const { return c < kChairs ? m_pSitButton[c] : nullptr; }
engine::Node* BlackJackView::seatAnchor(WORD c) const { return c < kChairs ? m_pSeatAnchor[c] : nullptr; }
// An out-of-range chair gets a reference to a static empty vector, since a reference to a local
// one would dangle once the call returns.
const std::vector<ImageView*>& BlackJackView::seatChips(WORD c) const {
  static const std::vector<ImageView*> kNone;
  return c < kChairs ? m_vecSeatChips[c] : kNone;
}
Button* BlackJackView::chipButton(int k) const {
  return k >= 0 && k < static_cast<int>(blackjack::kChipCount) ? m_pChip[k] : nullptr;
}
Button* BlackJackView::operationButton(int tag) const {
  switch (tag) {
    case TAG_HIT: return m_pBtnHit;
    case TAG_DOUBLE: return m_pBtnDouble;
    case TAG_STAND: return m_pBtnStand;
    case TAG_SPLIT: return m_pBtnSplit;
    case TAG_SURRENDER: return m_pBtnSurrender;
    case TAG_INSURANCE: return m_pBtnInsurance;
    default: return nullptr;
  }
}

// ---- the kernel, through the room's lock ----

BlackJackClientEngine* BlackJackView::Engine() {
  // Null both without a room and when the room's sink is not a BlackJack engine, so every caller
  // tests the result.
  GameRoom* room = GameRoom::m_pGameRoom;
  return room ? dynamic_cast<BlackJackClientEngine*>(room->GetGameSink()) : nullptr;
}

// The chair stays INVALID_CHAIR when there is no kernel to ask. Callers compare it with kChairs
// before they use it as an index.
WORD BlackJackView::KernelMeChair() const {
  WORD chair = INVALID_CHAIR;
  table_users::WithRoomKernel([&](IClientKernel& kernel) {
    chair = kernel.GetMeChairID();
    return true;
  });
  return chair;
}

bool BlackJackView::IsLookon() const {
  bool lookon = false;
  table_users::WithRoomKernel([&](IClientKernel& kernel) {
    lookon = kernel.IsLookonMode();
    return true;
  });
  return lookon;
}

// Copies the table out of the kernel in one visit, so that no kernel pointer is held once the call
// returns. The vector has kChairs entries even on failure, which lets callers index it without
// looking at the result: a failed read looks like an empty table. wMeTable is the local user's
// table, or INVALID_TABLE when it is not known.
bool BlackJackView::ReadSeats(std::vector<SeatUser>& seats, WORD& wMeTable) const {
  seats.assign(kChairs, SeatUser());
  wMeTable = INVALID_TABLE;
  return table_users::WithRoomKernel([&](IClientKernel& kernel) {
    for (WORD chair = 0; chair < kChairs; ++chair) {
      IClientUserItem* item = kernel.GetTableUserItem(chair);
      // A user item without its info counts as an empty chair here, while ChairOccupied asks only
      // for the item.
      if (!item || !item->GetUserInfo()) continue;
      seats[chair].present = true;
      seats[chair].user = GameUserSnapshot::Of(*item->GetUserInfo(), chair, false);
    }
    if (IClientUserItem* me = kernel.GetMeUserItem())
      if (me->GetUserInfo()) wMeTable = me->GetUserInfo()->wTableID;
    return true;
  });
}

// An empty chair, a chair out of range and a missing kernel all give 0, so the result alone does
// not tell an empty seat from a player with no money.
SCORE BlackJackView::SeatScore(WORD wChairID) const {
  SCORE score = 0;
  table_users::WithRoomKernel([&](IClientKernel& kernel) {
    IClientUserItem* item = wChairID < kChairs ? kernel.GetTableUserItem(wChairID) : nullptr;
    if (item && item->GetUserInfo()) score = item->GetUserInfo()->lScore;
    return true;
  });
  return score;
}

SCORE BlackJackView::MyScore() const {
  SCORE score = 0;
  table_users::WithRoomKernel([&](IClientKernel& kernel) {
    IClientUserItem* me = kernel.GetMeUserItem();
    if (me && me->GetUserInfo()) score = me->GetUserInfo()->lScore;
    return true;
  });
  return score;
}

bool BlackJackView::ChairOccupied(WORD wChairID) const {
  bool present = false;
  table_users::WithRoomKernel([&](IClientKernel& kernel) {
    present = wChairID < kChairs && kernel.GetTableUserItem(wChairID) != nullptr;
    return true;
  });
  return present;
}

// True only when the engine took the operation: SendOperate reports success as 0. A missing kernel
// or engine gives false.
bool BlackJackView::sendOperate(WORD wSubCmdID, WORD wChairID) {
  bool sent = false;
  table_users::WithRoomKernel([&](IClientKernel&) {
    if (BlackJackClientEngine* engine = Engine()) sent = engine->SendOperate(wSubCmdID, wChairID) == 0;
    return true;
  });
  return sent;
}

// ---- notices ----

void BlackJackView::OnGameMessage(const CUINotificationHold& note) {
  // The notice's type is the sub id and its buffer the record's body. A handler that returns false
  // has refused the record, which is then logged and dropped.
  const CUINotificationBuffer* buffer = note.buffer();
  if (!buffer || !m_bInitDone) return;
  using Handler = bool (BlackJackView::*)(const void*, WORD);
  struct Row {
    WORD sub;
    Handler handler;
  };
  static const Row kRows[] = {
      {NS_BlackJack::SUB_S_GAME_START, &BlackJackView::OnSubGameStart},
      {NS_BlackJack::SUB_S_ADD_GOLD_FAIL, &BlackJackView::OnSubAddGoldFail},
      {NS_BlackJack::SUB_S_ADD_GOLD, &BlackJackView::OnSubAddGold},
      {NS_BlackJack::SUB_S_INIT_CARD, &BlackJackView::OnSubInitCard},
      {NS_BlackJack::SUB_S_SURRENDER, &BlackJackView::OnSubSurrender},
      {NS_BlackJack::SUB_S_DOUBLE, &BlackJackView::OnSubDouble},
      {NS_BlackJack::SUB_S_SEND_CARD, &BlackJackView::OnSubSendCard},
      {NS_BlackJack::SUB_S_STOP_CARD, &BlackJackView::OnSubStopCard},
      {NS_BlackJack::SUB_S_CUT_CARD, &BlackJackView::OnSubCutCard},
      {NS_BlackJack::SUB_S_INSURANCE, &BlackJackView::OnSubInsurance},
      {NS_BlackJack::SUB_S_REGISTER, &BlackJackView::OnSubRegister},
      {NS_BlackJack::SUB_S_GAME_END, &BlackJackView::OnSubGameEnd},
      {NS_BlackJack::SUB_S_SYS_BANKER, &BlackJackView::OnSubSysBanker},
  };
  const WORD sub = static_cast<WORD>(buffer->type);
  // Handlers take a WORD size. A plain cast would turn 65,537 bytes into 1; the clamp gives
  // 65,535, and the test in the loop refuses the oversized body before any handler sees it.
  const WORD size = static_cast<WORD>(std::min<size_t>(buffer->size, 0xFFFF));
  for (const Row& row : kRows) {
    if (row.sub == sub) {
      if (buffer->size > 0xFFFF || !(this->*row.handler)(buffer->data, size))
        engine::log("BlackJackView: record %u of %zu bytes dropped", unsigned(sub), static_cast<size_t>(buffer->size));
      return;
    }
  }
  // Kept out of the table because its handler takes no body: it reads the scores from the kernel
  // instead.
  if (sub == NS_BlackJack::SUB_S_UPDATE_USER_SCORE) {
    OnSubUpdateUserScore();
    return;
  }
  // The banker-queue and marker subs carry nothing the table shows.
  if (NS_BlackJack::AcceptsBodyOf(sub, buffer->size)) engine::log("BlackJackView: sub %u", unsigned(sub));
}

void BlackJackView::OnSceneMessage(const CUINotificationHold& note) {
  const CUINotificationBuffer* buffer = note.buffer();
  if (!buffer || !m_bInitDone) return;
  // An oversized body arrives as 65,535 bytes. That matches none of the scene sizes (107, 171 and
  // 361), so the decoder refuses it.
  const WORD size = static_cast<WORD>(std::min<size_t>(buffer->size, 0xFFFF));
  switch (buffer->type) {
    case NS_BlackJack::GS_TK_FREE:
      onSceneFree(buffer->data, size);
      break;
    case NS_BlackJack::GS_TK_BET:
      onSceneBet(buffer->data, size);
      break;
    case NS_BlackJack::GS_TK_PLAYING:
      OnScenePlay(buffer->data, size);
      break;
    default:
      loadPlistChipImg();
      break;
  }
}

void BlackJackView::onSceneFree(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_StatusFree scene;
  if (!Decode(pData, wDataSize, scene)) return;
  loadPlistChipImg();
  m_wGameStatus = NS_BlackJack::GS_TK_FREE;
  // Set before restartMainClock, which takes its running time from m_nCountdown.
  m_nCountdown = scene.cbTimeLeave;
  restartMainClock();
  // Only a seated player takes a chair, a betting ceiling and the relief offer from the scene.
  // Someone looking on keeps the earlier values.
  if (!IsLookon()) {
    m_wMeChairID = KernelMeChair();
    if (m_wMeChairID < kChairs) m_lMyCeiling = scene.lMaxGold[m_wMeChairID];
    m_lTableMin = scene.lCellScore;
    showCharityLayer();
  }
}

void BlackJackView::onSceneBet(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_StatusBet scene;
  if (!Decode(pData, wDataSize, scene)) return;
  loadPlistChipImg();
  // Comes before the bets are laid out, because it zeroes m_lSeatBet, empties the chip anchors and
  // hides the chip panel. Called later, it would wipe the very scene being shown.
  resetView();
  for (WORD chair = 0; chair < kChairs; ++chair) {
    if (!ChairOccupied(chair)) continue;
    const SCORE bet = scene.lTableGold[chair];
    moveChipToArea(chair, bet, false);
    // A bet already on the table lies there at once: a stopped move would leave its
    // chips over the player's head.
    for (ImageView* chip : m_vecSeatChips[chair]) {
      chip->stopAllActions();
      // Each axis gets an offset from 0 to 29, so the chips lie scattered instead of exactly on
      // top of each other.
      chip->setPosition(static_cast<float>(std::rand() % 30), static_cast<float>(std::rand() % 30));
    }
    setUserBetMoney(chair, bet);
    // Kept for later: OnUpdateUserInfo works out the shown money and bet from this value whenever
    // the seats change, and onLayerExit uses it to decide whether to ask before leaving.
    m_lSeatBet[chair] = bet;
    setUserMoney(chair, blackjack::ShownMoney(SeatScore(chair), bet));
  }
  if (!IsLookon()) {
    m_wMeChairID = KernelMeChair();
    if (m_wMeChairID < kChairs) m_lMyCeiling = scene.lMaxGold[m_wMeChairID];
    m_lTableMin = scene.lCellScore;
  }
  m_nCountdown = scene.cbTimeLeave;
  // The range test must stay first: INVALID_CHAIR would index past both arrays. The chips appear
  // only for a chair that may bet and has not confirmed yet, so someone rejoining after confirming
  // does not get them again.
  if (m_wMeChairID < kChairs && scene.cbCanBet[m_wMeChairID] && !scene.cbBetConfirmed[m_wMeChairID]) {
    if (m_pChipPanel) m_pChipPanel->setVisible(true);
    setChipState();
    playBettingStarted();
  }
  m_wGameStatus = NS_BlackJack::GS_TK_BET;
  restartMainClock();
}

void BlackJackView::playBettingStarted() {
  // The path picks one of two recordings, numbered 1 and 2.
  char path[64];
  std::snprintf(path, sizeof path, "sounds/public/BettingStarted_%d.mp3", 1 + std::rand() % 2);
  Sound::getInstance()->playEffectByPath(path);
}

// Fills the dial from 0 to 100 percent over m_nCountdown seconds; 15 gives a 15-second sweep. The
// running action is stopped first, or two sweeps would drive the same dial. A negative countdown
// counts as 0. The digits are set at once so that they do not wait for the next tick.
void BlackJackView::restartMainClock() {
  if (!m_pMainClock) return;
  m_pMainClock->stopAllActions();
  m_pMainClock->setPercentage(0);
  m_pMainClock->setVisible(true);
  m_pMainClock->runAction(engine::act::progressTo(static_cast<float>(std::max(0, m_nCountdown)), 100));
  if (m_pTimerDigits) m_pTimerDigits->setText(std::to_string(std::max(0, m_nCountdown)));
}

// ---- seats ----

void BlackJackView::OnUpdateUserInfo() {
  if (!m_bInitDone) return;
  std::vector<SeatUser> seats;
  WORD table = INVALID_TABLE;
  // The result may be ignored: after a failed read every seat is absent, so all player panels are
  // hidden and the sit buttons shown.
  ReadSeats(seats, table);
  ui::ResMap& common = CommonRes::getInstance();
  for (WORD chair = 0; chair < kChairs; ++chair) {
    Widget* panel = m_pSeatPanel[chair];
    const SeatUser& seat = seats[chair];
    // Panel and sit button take turns at a chair: exactly one of them is meant to be visible, here
    // the button and at the end of the loop the panel.
    if (!seat.present) {
      if (panel) panel->setVisible(false);
      if (m_pVipIcon[chair]) m_pVipIcon[chair]->setVisible(false);
      if (m_pSitButton[chair]) m_pSitButton[chair]->setVisible(true);
      continue;
    }
    const GameUserSnapshot& user = seat.user;
    CustomFaceManage* faces = CustomFaceManage::getInstance();
    // The default picture is loaded even when nothing custom exists, so the face of whoever sat
    // here before does not stay on the chair.
    std::string face = kDefaultFace;
    if (user.wLoginType == 1 && faces && faces->isCustomFaceExist(user.dwUserID))
      face = faces->getCustomFacePath() + std::to_string(user.dwUserID) + ".jpg";
    if (m_pHeadClip[chair])
      if (auto* picture = dynamic_cast<ImageView*>(m_pHeadClip[chair]->childByTag(kFaceTag))) picture->loadTexture(face);
    char name[kNameBytes] = {};
    TChar2Utf8(user.szNickName.c_str(), name, sizeof name);
    if (panel) ShowText(FindAs<engine::ui::Text>(panel, "name"), name);
    if (ImageView* vip = m_pVipIcon[chair]) {
      static const char* const kVip[] = {"icon_VIP1-S", "icon_VIP2-S", "icon_VIP3-S"};
      vip->setVisible(user.wVIPLevel != 0);
      // Level 1 takes index 0 and anything from 3 up takes index 2, so level 5 shows the third
      // icon. Level 0 would give index -1, which is why the test stands in front.
      if (user.wVIPLevel != 0) vip->loadTexture(common[kVip[std::min<WORD>(user.wVIPLevel, 3) - 1]]);
    }
    // Passing the stored bet lets a refresh in the middle of a round show the money with that bet
    // taken into account, rather than the kernel's score alone.
    setUserMoney(chair, blackjack::ShownMoney(user.lScore, m_lSeatBet[chair]));
    setUserBetMoney(chair, m_lSeatBet[chair]);
    if (panel) panel->setVisible(true);
    if (m_pSitButton[chair]) m_pSitButton[chair]->setVisible(false);
  }
}

// Reloads the picture of one user, found by id among the seated players. An id that sits at no
// chair changes nothing.
void BlackJackView::updateFace(DWORD dwUserID) {
  std::vector<SeatUser> seats;
  WORD table = INVALID_TABLE;
  ReadSeats(seats, table);
  CustomFaceManage* faces = CustomFaceManage::getInstance();
  for (WORD chair = 0; chair < kChairs; ++chair) {
    if (!seats[chair].present || seats[chair].user.dwUserID != dwUserID || !m_pSeatPanel[chair]) continue;
    if (!m_pHeadClip[chair] || !faces) continue;
    if (auto* picture = dynamic_cast<ImageView*>(m_pHeadClip[chair]->childByTag(kFaceTag)))
      picture->loadTexture(faces->getCustomFacePath() + std::to_string(dwUserID) + ".jpg");
  }
}

// Shows an emotion over the head of the user who sent it. The node is given a parent only if that
// user sits at this table; otherwise it is left as it came.
void BlackJackView::setBrow(DWORD dwUserID, engine::Node* pEmotion) {
  if (!pEmotion) return;
  std::vector<SeatUser> seats;
  WORD table = INVALID_TABLE;
  ReadSeats(seats, table);
  for (WORD chair = 0; chair < kChairs; ++chair) {
    if (!seats[chair].present || seats[chair].user.dwUserID != dwUserID) continue;
    auto* head = m_pSeatPanel[chair] ? FindAs<ImageView>(m_pSeatPanel[chair], "head_0") : nullptr;
    if (!head) return;
    head->loadTexture(GameRes::getInstance()["bj_user_default_img"]);
    const engine::Size headSize = head->contentSize();
    const engine::Size faceSize = pEmotion->contentSize();
    // Scales the emotion to cover the head: a head 120 wide over an emotion 60 wide gives 2. An
    // emotion with no size keeps its own scale, which avoids a division by zero.
    if (faceSize.width > 0 && faceSize.height > 0)
      pEmotion->setScale(headSize.width / faceSize.width, headSize.height / faceSize.height);
    Centre(head, pEmotion, 2);
    return;
  }
}

// Accepts the banker's position 5 as well as the chairs. A negative amount is shown as 0.
void BlackJackView::setUserMoney(WORD wChairID, SCORE lMoney) {
  if (wChairID >= kPositions || !m_pSeatPanel[wChairID]) return;
  ShowText(FindAs<engine::ui::Text>(m_pSeatPanel[wChairID], "money"), Amount(lMoney < 0 ? 0 : lMoney));
}

void BlackJackView::setUserBetMoney(WORD wChairID, SCORE lBet) {
  if (wChairID >= kPositions || !m_pSeatPanel[wChairID]) return;
  // No bet empties the text instead of showing a 0.
  ShowText(FindAs<engine::ui::Text>(m_pSeatPanel[wChairID], "betMoney"), lBet > 0 ? Amount(lBet) : std::string());
}

void BlackJackView::onHeadEvent(engine::Object* pSender, TouchEvent type) {
  // Moving to another chair is allowed only while the table is free, so nobody changes seat with a
  // bet down or cards dealt.
  if (type != TouchEvent::Ended || m_wGameStatus != NS_BlackJack::GS_TK_FREE) return;
  const int chair = TagOf(pSender);
  if (chair < 0 || chair >= kChairs || chair == m_wMeChairID) return;
  GameRoom* room = GameRoom::m_pGameRoom;
  // A user without a chair cannot sit down from here; the button only moves someone already
  // seated. The sit-down request uses that user's own table, read just below.
  if (!room || m_wMeChairID == INVALID_CHAIR) return;
  std::vector<SeatUser> seats;
  WORD table = INVALID_TABLE;
  if (!ReadSeats(seats, table) || table == INVALID_TABLE) return;
  room->PerformSitDownAction(table, static_cast<WORD>(chair), "");
}

void BlackJackView::onHeadIconEvent(engine::Object* pSender, TouchEvent type) {
  // The static pointer marks a user card that is already open, so a second tap on any head does
  // nothing until it is gone.
  if (type != TouchEvent::Ended || GameUserMessage::m_gameUserMsg) return;
  const int chair = TagOf(pSender);
  if (chair < 0 || chair >= kChairs) return;
  if (GameUserMessage* card = GameUserMessage::getInstance(static_cast<WORD>(chair))) {
    // A node can have only one parent, so a card that already hangs somewhere is not added again.
    if (!card->parent()) addChild(card, kPopupZ);
  }
}

// ---- buttons, leaving ----

void BlackJackView::OnButtonClickEvent(engine::Object* pSender, TouchEvent type) {
  // Acts on release alone; the press and move events of the same touch are passed over.
  if (type != TouchEvent::Ended) return;
  switch (TagOf(pSender)) {
    case TAG_LEAVE:
      onLayerExit();
      break;
    case TAG_OK:
      onAddGold();
      break;
    case TAG_USER_LIST:
      // A non-null pointer means the list is open, so both places that remove it, the close button
      // here and onLayerExit, must set it to null or it could not be opened again.
      if (!m_pUserList) {
        m_pUserList = UserList::create();
        if (!m_pUserList) break;
        m_pUserList->onCallback(this, &BlackJackView::OnButtonClickEvent);
        addChild(m_pUserList, kPopupZ);
        std::vector<SeatUser> seats;
        WORD table = INVALID_TABLE;
        ReadSeats(seats, table);
        // Without a known table the list is given -1.
        m_pUserList->addItem(table == INVALID_TABLE ? -1 : table);
      }
      break;
    case TAG_USER_LIST_CLOSE:
      if (m_pUserList) {
        m_pUserList->removeFromParent();
        m_pUserList = nullptr;
      }
      break;
    case TAG_RESULT_OK:
    case TAG_RESULT_BACK:
      if (m_pResultPopup) {
        m_pResultPopup->removeFromParent();
        m_pResultPopup = nullptr;
      }
      break;
    case TAG_CLEAR:
      onClearBet();
      break;
    case TAG_LEAVE_CONFIRM:
      leaveTable();
      break;
    case TAG_REPEAT:
      onRepeatBet();
      break;
    case TAG_CHAT:
      if (m_pChatPanel) m_pChatPanel->setVisible(true);
      break;
    case TAG_RECORD:
      if (m_pRecordBoard) m_pRecordBoard->setVisible(true);
      break;
    case TAG_INSURE_OK:
      // Cleared before the two calls, so that both run with the offer already used up.
      m_bCanInsure = false;
      onInsurance();
      setOperatorState();
      break;
    default:
      break;
  }
}

void BlackJackView::leaveTable() {
  // Once: the clock's last second, the box and the back key may all ask for it.
  if (m_bLeft) return;
  BlackJackClientEngine* engine = Engine();
  // Returns before m_bLeft is set, so a try without an engine does not block a later one.
  if (!engine) return;
  // Set before CloseGameView, so a second request that comes in during the call returns at the
  // top.
  m_bLeft = true;
  engine->CloseGameView();
}

void BlackJackView::onLayerExit() {
  // Each press closes one thing: the chat, then an open part of the options menu, then the user
  // list. Only with none of them open does it reach the table itself.
  if (m_pChatPanel && m_pChatPanel->isVisible()) {
    m_pChatPanel->setVisible(false);
    return;
  }
  if (m_pOptions && m_pOptions->closeSubLayer()) return;
  if (m_pUserList) {
    m_pUserList->removeFromParent();
    m_pUserList = nullptr;
    return;
  }
  // Leaving asks first only when the local chair has a bet in a hand being played. The box's OK
  // comes back as TAG_LEAVE_CONFIRM and goes straight to leaveTable, without passing this test
  // again.
  if (m_wGameStatus == NS_BlackJack::GS_TK_PLAYING && m_wMeChairID < kChairs && m_lSeatBet[m_wMeChairID] > 0) {
    showLeaveBox();
    return;
  }
  leaveTable();
}

void BlackJackView::showLeaveBox() {
  // The tag shows whether the box is already up, so repeated presses do not stack boxes.
  if (childByTag(kLeaveBoxTag)) return;
  ui::ResMap& common = CommonRes::getInstance();
  PopupLayer* box = PopupLayer::create(common["alertView"].c_str());
  if (!box) return;
  const Point origin = engine::Director::instance().visibleOrigin();
  box->setPosition(origin);
  box->setTitle("", 25);
  box->setContentText(ui::LanguageText("QiangTui").c_str(), 40, 50, 150);
  box->setCallBackFunc([this](engine::Object* sender, TouchEvent type) { OnButtonClickEvent(sender, type); });
  box->addButton(common["okNormal"].c_str(), common["okPress"].c_str(), TAG_LEAVE_CONFIRM);
  box->addButton(common["cancelNormal"].c_str(), common["cancelPress"].c_str(), 0);
  addChild(box, kBoxZ, kLeaveBoxTag);
}

void BlackJackView::removeChildIf(int nTag) {
  if (engine::Node* child = childByTag(nTag)) child->removeFromParent();
}

// ---- the phase clock ----

void BlackJackView::onTime(float) {
  // Counts down before anything is shown or tested: a phase of 10 seconds shows 9 after the first
  // tick. It stops at 0 and waits there for the server's next record to change the status.
  if (m_nCountdown > 0) --m_nCountdown;
  if (m_pTimerDigits) m_pTimerDigits->setText(std::to_string(m_nCountdown));
  bool left = false;
  switch (m_wGameStatus) {
    case NS_BlackJack::GS_TK_FREE:
      if (m_pTimerImage) m_pTimerImage->setVisible(false);
      // Runs on every tick of the free phase, not just the first, so whatever the last round left
      // in the bet texts is gone within a second.
      for (Widget* panel : m_pSeatPanel) {
        if (!panel) continue;
        if (Widget* bg = Find(panel, "Image_71")) bg->setVisible(false);
        ShowText(FindAs<engine::ui::Text>(panel, "betMoney"), "");
      }
      break;
    case NS_BlackJack::GS_TK_BET:
      for (Widget* panel : m_pSeatPanel)
        if (Widget* bg = panel ? Find(panel, "Image_71") : nullptr) bg->setVisible(true);
      // Sounds on each tick from 5 down, and goes on at 0 until the betting status ends.
      if (m_nCountdown <= 5) Sound::getInstance()->playEffect(BA28_TIME_WARIMG);
      // True at 1 and again at 0, so the step below can run on more than one tick. leaveTable
      // allows for this with m_bLeft.
      if (m_nCountdown <= 1) {
        // The confirm button hangs on the local chair's chip anchor. No chair, no button or a
        // hidden one all count as not shown.
        const bool okShown = [&] {
          engine::Node* anchor = m_wMeChairID < kChairs ? m_pSeatAnchor[m_wMeChairID] : nullptr;
          engine::Node* ok = anchor ? anchor->childByTag(TAG_OK) : nullptr;
          return ok && ok->isVisible();
        }();
        switch (blackjack::BettingClockStep(m_lRoundTotal, m_lIdleRounds, okShown)) {
          case blackjack::ClockStep::kLeave:
            // From here the tick touches no more of the view: the break skips the rest of the
            // betting case and the return after the switch skips the border images.
            left = true;
            leaveTable();
            break;
          case blackjack::ClockStep::kConfirm:
            onAddGold();
            break;
          case blackjack::ClockStep::kNothing:
            break;
        }
      }
      if (left) break;
      ShowText(m_pTimeTips, ui::LanguageText("TimeBet"));
      if (m_pTimerImage) m_pTimerImage->setVisible(true);
      break;
    default:
      if (m_pTimerImage) m_pTimerImage->setVisible(false);
      break;
  }
  if (left) return;
  const std::string border = GameRes::getInstance()["bj_chipBorder"];
  for (int tag : kBorderTags)
    if (auto* image = dynamic_cast<ImageView*>(engine::ui::findWidgetByTag(m_pRootWidget, tag))) image->loadTexture(border);
}

// ---- reset, score refresh, relief ----

void BlackJackView::resetView() {
  // Puts the table back to its state before a bet. m_lLastBet, m_lMyCeiling and m_lTableMin are
  // not touched, as they outlast the round.
  if (!m_bInitDone) return;
  removeChildIf(kResultBannerTag);
  // The banner is removed by its tag; the pointer is nulled with it, whether or not one was found,
  // so that no stale pointer stays behind.
  m_pComResultPopup = nullptr;
  for (WORD chair = 0; chair < kChairs; ++chair) {
    stopTimer(chair);
    m_lSeatBet[chair] = 0;
    if (m_pInsuranceMark[chair]) m_pInsuranceMark[chair]->setVisible(false);
    if (engine::Node* anchor = m_pSeatAnchor[chair]) {
      anchor->removeAllChildren();
      // Brings the anchor back to its usual layer, whatever it was raised to during the round.
      anchor->setZOrder(kAnchorZ);
    }
  }
  resetHands();
  m_bActed = false;
  m_lRoundTotal = 0;
  if (m_pOperationPanel) m_pOperationPanel->setVisible(false);
  if (m_pChipPanel) m_pChipPanel->setVisible(false);
  if (m_pResultPopup) {
    m_pResultPopup->removeFromParent();
    m_pResultPopup = nullptr;
  }
  if (m_pBtnBet) {
    ui::ResMap& game = GameRes::getInstance();
    m_pBtnBet->loadTextures(game["bj_doubleBet_normal"], game["bj_doubleBet_hover"], game["bj_doubleBet_disable"]);
    // Repeating needs an earlier bet, so the button stays off until m_lLastBet is set.
    m_pBtnBet->setEnabled(m_lLastBet != 0);
    m_pBtnBet->setBright(m_lLastBet != 0);
  }
  // These vectors hold plain pointers to chips. They are emptied in the same call that removes the
  // anchors' children, so no entry is left pointing at a removed chip.
  for (auto& chips : m_vecSeatChips) chips.clear();
}

bool BlackJackView::OnSubUpdateUserScore() {
  std::vector<SeatUser> seats;
  WORD table = INVALID_TABLE;
  ReadSeats(seats, table);
  for (WORD chair = 0; chair < kChairs; ++chair)
    if (seats[chair].present) setUserMoney(chair, seats[chair].user.lScore);
  // Runs after the money texts are refreshed, so the chips are judged again after every score
  // change, such as granted alms.
  setChipState();
  return true;
}

bool BlackJackView::OnSubRegister(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_Register reg;
  if (!Decode(pData, wDataSize, reg)) return false;
  // Only the local chair's own accepted registration ends its right to ask. A record for another
  // chair, or one with cbDone 0, is still valid and returns true.
  if (reg.cbDone && reg.wChairID == m_wMeChairID) m_bCanAsk = false;
  return true;
}

// Hands over the local user's score as the kernel has it now; MyScore gives 0 when that cannot be
// read.
void BlackJackView::showCharityLayer() { tablegame::ShowReliefOffer(this, MyScore()); }
