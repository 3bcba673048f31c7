/*
 * Drives the table screen from server notices. Four routers pass scene, game, user and system
 * notices to handlers, which decode the payload, drop it when decoding fails, store the round's
 * numbers in members and then redraw from them. Taps go the other way: a button's tag selects the
 * action, and a bet is only sent, since the amounts on the table change when the server's echo
 * arrives. Betting rules are answered by the bets functions on a snapshot from BetTable(). A
 * message that ends or restarts a phase has to stop the running round before the table is reset.
 */
#include "games/ba28gang/Ba28GangView.h"

#include <cstdio>
#include <mutex>
#include <random>
#include <string>

#include "app/CustomFaceManage.h"
#include "app/GameRoom.h"
#include "app/Utf8Text.h"
#include "games/ba28gang/Ba28GangClientEngine.h"
#include "games/ba28gang/Ba28GangRecordBoard.h"
#include "games/ba28gang/Ba28GangRoundPlan.h"
#include "games/common/BankerList.h"
#include "games/common/ComResult.h"
#include "games/common/GameStore.h"
#include "games/common/GameUserMessage.h"
#include "games/common/MahjongTiles.h"
#include "games/common/NewChatGame.h"
#include "games/common/NewGuideManger.h"
#include "games/common/Options.h"
#include "games/common/Result.h"
#include "games/common/TableEngineSteps.h"
#include "games/common/TablePanel.h"
#include "games/common/TableUsers.h"
#include "games/common/UserList.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "games/common/ReliefOffer.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameAnimation.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/ui/AnimationFrames.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/Texture.h"
#include "ui/CommonRes.h"
#include "ui/DialogRegistry.h"
#include "ui/GameRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OnLineAwardLayer.h"
#include "ui/OrvexUtility.h"
#include "ui/OwnerClosed.h"
#include "ui/PopupLayer.h"
#include "ui/Sound.h"

using namespace ba28gang;
namespace bets = ba28gang::bets;

namespace {

constexpr char kMusic[] = "sounds/bgm/Niuniu28gan.mp3";
constexpr char kDefaultFace[] = "Common/face/lobby_face_0.jpg";
constexpr float kEmptyFaceScale = 1.7857143f;
constexpr float kClockSeconds = 1.0f;
// The warning sounds on each tick that leaves this many seconds or fewer.
constexpr int kClockWarning = 3;
// These three are added to the server's remaining time, so the clock shown runs longer than the
// time received: an end message with 15 seconds left shows 20.
constexpr int kEndExtraSeconds = 5;
constexpr int kEndSceneExtraSeconds = 20;
constexpr int kPlaySceneExtraSeconds = 10;
constexpr int kGuideStepBet = 1;
constexpr int kGuideStepArea = 2;
// For this edition StartGuide shows no guide, and OnTime therefore has no guide layers to remove.
constexpr int kNoGuideEdition = OrvexUtility::kBrisca;
// The comparison is strict: a score of 999 gets no guide, 1000 does.
constexpr SCORE kGuideScoreAbove = 999;
const engine::Point kMyEmotionAt{960, 270};
constexpr float kAlmsScale = 2.0f;
constexpr float kAlmsSeconds = 2.0f;
constexpr float kPointStepSeconds = 0.3f;
constexpr int kHandTileZ = 7;
constexpr int kChatZ = 100;
constexpr int kOptionsZ = 80;
constexpr int kEmotionZ = 5;
const engine::Point kAwardAt{300, 990};
// A cell of the area numerals' atlases.
const engine::Size kNumeralCell{30, 42};

// One sprite sheet. The resource table is kept as a function, so it is fetched when the sheet is
// loaded or removed and not while the statics are built.
struct Sheet {
  ui::ResMap& (*table)();
  const char* plist;
  const char* png;
};
// loadAni and removeAni both walk this list, so a sheet added here is loaded and released without
// further code.
const Sheet kSheets[] = {
    {LobbyRes::getInstance, "mj_tiles_plist", "mj_tiles_png"},
    {GameRes::getInstance, "Ba28Gang_fire_plist", "Ba28Gang_fire_png"},
    {GameRes::getInstance, "player_bet_plist", "player_bet_png"},
    {GameRes::getInstance, "TTZ_count_plist", "TTZ_count_png"},
    {GameRes::getInstance, "limit_player_plist", "limit_player_png"},
    {CommonRes::getInstance, "chip_plist", "chip_png"},
};

// Hand tiles: first tile in table panel coordinates, spacing, scale.
struct HandPlace {
  // Further tiles of the hand stand to the right of this one, each one spacing on.
  engine::Point first;
  float spacing;
  float scale;
};
// Indexed by hand: 0 is the banker, 1 to 3 are the areas.
const HandPlace kHands[kHandCount] = {
    {{330, 220}, 100, 0.8f},
    {{-200, 0}, 105, 0.85f},
    {{330, 0}, 105, 0.85f},
    {{870, 0}, 105, 0.85f},
};

// Chip buttons: textures of chips 0..5 (LobbyRes).
const char* const kChipTextures[bets::kChipCount] = {"100", "1k", "10k", "50k", "100k", "1m"};

std::string Format(const char* format, long long value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}
std::string ScoreText(SCORE score) { return Format("%lli", score); }
// Zero becomes an empty text, so an area without bets shows no numeral at all instead of a 0.
std::string ScoreOrEmpty(SCORE score) { return score == 0 ? std::string() : ScoreText(score); }

std::string FrameName(const char* format, int n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// Yields -1 for a null sender or one that is not a node, because the cast then gives null.
int TagOf(engine::Object* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->tag() : -1;
}

std::mt19937& Random() {
  // Seeded once, on first use, and shared by all later draws.
  static std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

Ba28GangView* Ba28GangView::create() { return engine::createAndInit<Ba28GangView>(); }

Ba28GangView::Ba28GangView() {
  // The start of the end phase is held in a member, and OnSubGameEnd calls whatever is in it; by
  // default that is drawing the dice from m_wDice, which must be filled by then.
  m_StartRound = [this] { DrawSice(m_wDice[0], m_wDice[1]); };
  m_SceneRouter.otherwise([this](const CUINotificationHold& note) { OnSceneMessage(note); });
  m_GameRouter.otherwise([this](const CUINotificationHold& note) { OnGameMessage(note); });
  m_TableRouter.otherwise([this](const CUINotificationHold& note) { OnUpdateUserInfo(note); });
  m_SystemRouter.otherwise([this](const CUINotificationHold& note) { onGameSystemMessage(note); });
}

Ba28GangView::~Ba28GangView() {
  // The routers hold callbacks that capture this view, so they are stopped before anything those
  // callbacks use is taken down.
  m_SceneRouter.stop();
  m_GameRouter.stop();
  m_TableRouter.stop();
  m_SystemRouter.stop();
  removeAni();
  GameUserMessage::destoryInstance();
  engine::TextureCache::instance().removeAll();
}

bool Ba28GangView::init() {
  // Each failure returns false before the clock is scheduled, so OnTime never runs on a view whose
  // widgets were not all found.
  if (!LayerChat::init()) return false;
  setName("Ba28GangView");
  ComResult::preCacheBa28GangBankerWinImages();
  ComResult::preCacheBa28GangPlayerWinImages();
  m_pSound = Sound::getInstance();
  // The sheets and frame lists are loaded ahead of LoadImg, which already creates the hand tiles.
  loadAni();
  if (!LoadImg()) return false;
  m_cbClockStatus = 1;
  schedule(&Ba28GangView::OnTime, kClockSeconds);
  // The table's music only replaces music that is already playing; if none is playing, none is
  // started.
  if (engine::AudioEngine::instance()->isBackgroundMusicPlaying()) {
    m_pSound->stopMusic();
    m_pSound->playMusicByPath(kMusic);
  }
  return true;
}

void Ba28GangView::loadAni() {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  for (const Sheet& sheet : kSheets) {
    ui::ResMap& res = sheet.table();
    frames.addFrames(res[sheet.plist], res[sheet.png]);
  }
  // The frame lists of the tile flip and the dice roll (Ba28GangRoundPlan.h).
  engine::FrameAnimationCache::shared().add(kTileFlipAnimation, engine::animationOfFrames(FlipFrames(), kFlipFrameSeconds));
  engine::FrameAnimationCache::shared().add(kDiceAnimation, engine::animationOfFrames(DiceRollFrames(), kDiceFrameSeconds));
}

void Ba28GangView::removeAni() {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  for (const Sheet& sheet : kSheets) frames.removeFramesOf(sheet.table()[sheet.plist]);
  engine::FrameAnimationCache::shared().remove(kTileFlipAnimation);
  engine::FrameAnimationCache::shared().remove(kDiceAnimation);
}

// Binds the layout's widgets to members and gives the buttons their pictures, tags and handlers.
// Most widgets are required: when one is missing the method returns false and init() fails with
// it, which is why later code uses those members without a null check. The banker's VIP icon, the
// options and the chat may be missing and are checked where they are used.
bool Ba28GangView::LoadImg() {
  ui::ResMap& game = GameRes::getInstance();
  ui::ResMap& common = CommonRes::getInstance();
  ui::ResMap& lobby = LobbyRes::getInstance();
  m_pRoot = engine::ui::LayoutReader::readFile(game["Ba28Gang_json"]);
  if (!m_pRoot) return false;
  addChild(m_pRoot);
  using engine::ui::findWidget;
  using engine::ui::findWidgetAs;
  m_pTablePanel = findWidget(m_pRoot, "m_panjetton");
  m_pChipLayer = findWidget(m_pRoot, "m_ImgPanel");
  m_pComeOn = findWidgetAs<engine::ui::ImageView>(m_pRoot, "m_ComeOn");
  m_pClockText = findWidgetAs<engine::ui::Text>(m_pRoot, "m_ClockText");
  m_pClockNum = findWidgetAs<engine::ui::TextAtlas>(m_pRoot, "m_ClockNum");
  m_pClockImg = findWidgetAs<engine::ui::ImageView>(m_pRoot, "m_ClockImg");
  if (!m_pTablePanel || !m_pChipLayer || !m_pComeOn || !m_pClockText || !m_pClockNum || !m_pClockImg) return false;
  m_pComeOn->loadTexture(game["Comeon_png"]);
  m_pComeOn->setVisible(false);
  m_pClockText->setFontName("Impact");
  m_pClockNum->setProperties("0", game["Time_text"], 42, 62, "0");
  m_pClockImg->loadTexture(game["ClockImg"]);
  m_pClockRing = engine::ProgressTimer::create(engine::Sprite::create(game["ClockBg"]));
  m_pClockRing->setPosition(m_pClockImg->contentSize().width / 2, m_pClockImg->contentSize().height / 2);
  m_pClockImg->addChild(m_pClockRing, 1);
  table_panel::ShowText(m_pRoot, "Label_155", ui::LanguageText("userWaiting"));

  // One row per plain button. A null res leaves the layout's own pictures in place, and a null
  // disabled name loads an empty one.
  struct Bound {
    const char* name;
    int tag;
    ui::ResMap* res;
    const char* normal;
    const char* pressed;
    const char* disabled;
    engine::ui::Button** out;
  };
  engine::ui::Button* faceChat = nullptr;
  engine::ui::Button* store = nullptr;
  engine::ui::Button* leave = nullptr;
  engine::ui::Button* bankFace = nullptr;
  const Bound buttons[] = {
      {"m_btnWin", TAG_RECORD, &game, "recored_normal", "recored_hover", "recored_disable", &m_pBtnRecord},
      {"m_btnAgain", TAG_REPEAT, &game, "btn_again", "btn_again", nullptr, &m_pBtnAgain},
      {"m_btnLogo", TAG_STORE, &game, "TTZ_recharged_normal", "TTZ_recharged_hover", "TTZ_recharged_disable", &store},
      {"m_btnFaceChat", TAG_CHAT, &lobby, "new_chat_normal", "new_chat_hover", nullptr, &faceChat},
      {"btn_banker", TAG_APPLY, &game, "applyD_normal", "applyD_hover", nullptr, &m_pBtnApply},
      {"btn_bankList", TAG_BANK_LIST, &game, "DList_normal", "DList_hover", "DList_disable", &m_pBtnBankList},
      {"btn_bankcel", TAG_GIVE_UP, &game, "cancelD_normal", "cancelD_hover", "cancelD_disable", &m_pBtnGiveUp},
      {"m_btnClean", TAG_CLEAR, &game, "clean_png", "clean_png", nullptr, &m_pBtnClean},
      {"btn_exit", TAG_LEAVE, &common, "leave_normal", "leave_hover", "leave_disable", &leave},
      {"m_bankface", TAG_BANKER_FACE, nullptr, nullptr, nullptr, nullptr, &bankFace},
  };
  engine::ui::Button* userList = nullptr;
  for (const Bound& b : buttons) {
    auto* button = findWidgetAs<engine::ui::Button>(m_pRoot, b.name);
    if (!button) return false;
    if (b.res && b.normal)
      button->loadTextures((*b.res)[b.normal], (*b.res)[b.pressed], b.disabled ? (*b.res)[b.disabled] : std::string());
    button->setTag(b.tag);
    // All of these share one handler, which tells them apart by the tag set just above.
    button->setTouchHandler(this, &Ba28GangView::OnButtonClickEvent);
    *b.out = button;
  }
  if (auto* open = findWidgetAs<engine::ui::Button>(m_pRoot, "m_btnOpen")) {
    open->loadTextures(game["list_normal"], game["list_hover"], game["list_disable"]);
    open->setTag(TAG_USER_LIST);
    open->setTouchHandler(this, &Ba28GangView::OnButtonClickEvent);
    userList = open;
  }
  if (!userList) return false;
  m_pBankFace = findWidget(m_pRoot, "m_BankFace");
  m_pBankVip = findWidgetAs<engine::ui::ImageView>(m_pRoot, "m_BankVip");
  m_pMyId = findWidgetAs<engine::ui::Text>(m_pRoot, "m_MyId");
  m_pMyScore = findWidgetAs<engine::ui::Text>(m_pRoot, "m_MyScore");
  if (!m_pBankFace || !m_pMyId || !m_pMyScore) return false;
  if (auto* image = dynamic_cast<engine::ui::ImageView*>(m_pBankFace)) image->loadTexture(kDefaultFace);

  for (int seat = 0; seat < kSeatCount; ++seat) {
    m_pSeat[seat] = findWidget(m_pRoot, FrameName("userinfo_%d", seat));
    if (!m_pSeat[seat]) return false;
    auto* face = findWidgetAs<engine::ui::Button>(m_pSeat[seat], "btn_faceid");
    if (!face) return false;
    // The chair is read from the tag at the moment of the tap, not captured, because RefreshSeats
    // hands the seats to other chairs over time. An empty seat carries INVALID_CHAIR, which
    // ShowUserCard ignores.
    face->setTouchHandler([this, seat](engine::Object*, engine::ui::TouchEvent event) {
      if (event == engine::ui::TouchEvent::Ended) ShowUserCard(static_cast<WORD>(m_pSeat[seat]->tag()));
    });
    m_pSeat[seat]->setTag(INVALID_CHAIR);
  }
  for (int chip = 0; chip < bets::kChipCount; ++chip) {
    auto* button = findWidgetAs<engine::ui::Button>(m_pRoot, FrameName("m_btnlast%d", chip));
    if (!button) return false;
    const std::string texture = kChipTextures[chip];
    button->loadTextures(lobby[texture + "_normal"], lobby[texture + "_hover"], lobby[texture + "_disable"]);
    // onSelectJetton subtracts TAG_CHIP_FIRST again to get the chip's index, so the chip tags must
    // stay consecutive.
    button->setTag(TAG_CHIP_FIRST + chip);
    button->setTouchHandler(this, &Ba28GangView::onSelectJetton);
    m_pJettonBtn[chip] = button;
  }
  for (int area = 1; area <= kAreaCount; ++area) {
    auto* button = findWidgetAs<engine::ui::Button>(m_pRoot, FrameName("m_btnJettonScore%d", area));
    m_pAreaLight[area - 1] = findWidget(m_pRoot, FrameName("bet_viw%d", area));
    m_pAreaLimit[area - 1] = findWidget(m_pRoot, FrameName("img_jetarea_%d", area));
    m_pAreaTotal[area - 1] = findWidgetAs<engine::ui::TextAtlas>(m_pRoot, FrameName("m_txtScore0_%d", area));
    m_pAreaMine[area - 1] = findWidgetAs<engine::ui::TextAtlas>(m_pRoot, FrameName("m_txtScore1_%d", area));
    if (!button || !m_pAreaLight[area - 1] || !m_pAreaLimit[area - 1] || !m_pAreaTotal[area - 1] ||
        !m_pAreaMine[area - 1])
      return false;
    const std::string texture = game[area == 2 ? "btn_player2" : "btn_player1_player3"];
    button->loadTextures(texture, texture, texture);
    // onJettonScore subtracts TAG_AREA_FIRST - 1 to get back to the area: area 2 has the tag
    // TAG_AREA_FIRST + 1, which gives 2 again.
    button->setTag(TAG_AREA_FIRST + area - 1);
    // The method has two overloads, one for touches and one for an area number; the cast selects
    // the touch one.
    button->setTouchHandler(this, static_cast<void (Ba28GangView::*)(engine::Object*, engine::ui::TouchEvent)>(
                                      &Ba28GangView::onJettonScore));
    m_pAreaBtn[area - 1] = button;
    m_pAreaTotal[area - 1]->setProperties("", common["yellow_numeral"], kNumeralCell.width, kNumeralCell.height, "0");
    m_pAreaMine[area - 1]->setProperties("", common["white_numeral"], kNumeralCell.width, kNumeralCell.height, "0");
    m_pAreaLight[area - 1]->setVisible(false);
    m_pAreaLimit[area - 1]->setVisible(false);
  }
  m_pChangeBanner = findWidget(m_pRoot, "m_Change");
  m_pNoBanker = findWidget(m_pRoot, "m_nobank");
  m_pUserBank = findWidget(m_pRoot, "m_userbank");
  if (!m_pChangeBanner || !m_pNoBanker || !m_pUserBank) return false;
  for (engine::ui::Widget* banner : {m_pChangeBanner, m_pNoBanker, m_pUserBank}) banner->setVisible(false);

  // Needs m_pTablePanel, which becomes the parent of the tiles.
  CreateHandTiles();

  m_pRecordBoard = Ba28GangRecordBoard::create();
  m_pRecordBoard->setVisible(false);
  addChild(m_pRecordBoard, kBoardZ);

  m_pOptions = Options::create();
  if (m_pOptions) {
    m_pOptions->onCallback(this, &Ba28GangView::OnButtonClickEvent);
    addChild(m_pOptions, kOptionsZ);
  }
  if (OnLineAwardLayer* chest = OnLineAwardLayer::GetInstance()) {
    // The chest comes from a shared instance and may already hang in a tree, so it is added only
    // while it has no parent.
    if (!chest->parent()) addChild(chest, 1);
    chest->setMenuAwardPos(kAwardAt);
    chest->updateAward(OnLineAwardLayer::award_leave_time);
  }
  m_pChat = NewChatGame::create();
  if (m_pChat) {
    m_pChat->setVisible(false);
    // An emotion chosen in the chat comes back with its sender's user id, and setBrow finds the
    // place on the table for it.
    m_pChat->setEmotionCallback([this](unsigned int userId, engine::Node* face) { setBrow(userId, face); });
    addChild(m_pChat, kChatZ);
  }

  // Betting stays off until a message opens it. These calls touch the chip, area, repeat and clear
  // buttons, so they have to come after the binding above.
  setBtn(false);
  setDoubleBtn(false);
  setClearBtn(false);
  return true;
}

// Creates every hand tile once, face down and hidden. The x position grows by the hand's spacing:
// the second tile of hand 1 stands at -200 + 105 = -95.
void Ba28GangView::CreateHandTiles() {
  for (int hand = 0; hand < kHandCount; ++hand)
    for (int tile = 0; tile < kHandTiles; ++tile) {
      MahjongTiles* widget = MahjongTiles::createWithTilesType(kTileBackMode, kTileBackType, kHands[hand].scale);
      if (!widget) continue;
      widget->setPosition(kHands[hand].first.x + kHands[hand].spacing * tile, kHands[hand].first.y);
      widget->setVisible(false);
      m_pTablePanel->addChild(widget, kHandTileZ);
      m_pHandTiles[hand][tile] = widget;
    }
}

// ---- kernel access ----

WORD Ba28GangView::GetMeChairID() const {
  tagUserInfo me{};
  // Stays INVALID_CHAIR unless MyInfo fills it in, so callers can compare the result with a real
  // chair without a separate check.
  WORD chair = INVALID_CHAIR;
  table_users::MyInfo(me, chair);
  return chair;
}

bool Ba28GangView::GetMeUserItem(tagUserInfo& out) const {
  WORD chair = INVALID_CHAIR;
  return table_users::MyInfo(out, chair);
}

bool Ba28GangView::GetTableUserItem(WORD wChairID, tagUserInfo& out) const {
  // INVALID_CHAIR is the mark for "nobody", for example a table without a banker, so it is
  // answered here without a lookup.
  if (wChairID == INVALID_CHAIR) return false;
  return table_users::InfoAt(wChairID, out);
}

SCORE Ba28GangView::MyScore() const {
  // Reads the account's global data, not the table's entry for me that ShowOwnLine displays;
  // without that data the score counts as 0.
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  return user ? user->GetGlobalUserData().lUserScore : 0;
}

bool Ba28GangView::HasBanker() const {
  // Stricter than a valid chair number: somebody must really be listed at the banker's chair.
  tagUserInfo banker{};
  return GetTableUserItem(m_wBankerUser, banker);
}

bool Ba28GangView::IAmBanker() const {
  // Without the first test, a table with no banker and a player with no chair would both hold
  // INVALID_CHAIR and compare equal.
  return m_wBankerUser != INVALID_CHAIR && m_wBankerUser == GetMeChairID();
}

void Ba28GangView::SetKernelStatus(BYTE cbStatus) {
  // The view's own copy is set first and holds even when there is no room or kernel to tell;
  // BetTable and the button handlers read this copy.
  m_cbGameStatus = cbStatus;
  GameRoom* room = GameRoom::m_pGameRoom;
  auto* client = room ? dynamic_cast<GameServerItem*>(room->GetGameServerItem()) : nullptr;
  if (!client) return;
  // Held to the end of the function, so the kernel is both looked up and changed under the service
  // lock.
  std::lock_guard<std::recursive_mutex> guard(client->GetServiceLock());
  auto* sink = dynamic_cast<CGameSink*>(room->GetGameSink());
  if (IClientKernel* kernel = sink ? sink->GetClientKernel() : nullptr) kernel->SetGameStatus(cbStatus);
}

Ba28GangClientEngine* Ba28GangView::Engine() const {
  GameRoom* room = GameRoom::m_pGameRoom;
  // Null when there is no room or when its sink is of another type; each caller tests for it and
  // then sends nothing.
  return room ? dynamic_cast<Ba28GangClientEngine*>(room->GetGameSink()) : nullptr;
}

// Covers only the requests that carry no data of their own. Any other code is ignored, so a new
// one needs its own case.
void Ba28GangView::SendRequest(WORD wSub) {
  Ba28GangClientEngine* engine = Engine();
  if (!engine) return;
  switch (wSub) {
    case SUB_C_APPLY_BANKER:
      engine->SendApplyBanker();
      break;
    case SUB_C_CANCEL_BANKER:
      engine->SendCancelBanker();
      break;
    case SUB_C_CLEAR_JETTON:
      engine->SendClearJetton();
      break;
    default:
      break;
  }
}

// ---- notices ----

namespace {
const void* DataOf(const CUINotificationHold& note) {
  // A notice without a buffer gives a null pointer here and size 0 below; the pair goes to a
  // decoder, whose refusal makes the handler return.
  const CUINotificationBuffer* buffer = note.buffer();
  return buffer ? buffer->data : nullptr;
}
size_t SizeOf(const CUINotificationHold& note) {
  const CUINotificationBuffer* buffer = note.buffer();
  return buffer ? buffer->size : 0;
}
}  // namespace

// Each code has its own handler, and codes not listed are dropped without effect.
void Ba28GangView::OnGameMessage(const CUINotificationHold& note) {
  switch (note.type()) {
    case SUB_S_GAME_FREE:
      OnSubGameFree(note);
      break;
    case SUB_S_GAME_START:
      OnSubGameStart(note);
      break;
    case SUB_S_PLACE_JETTON:
      OnSubPlaceJetton(note);
      break;
    case SUB_S_GAME_END:
      OnSubGameEnd(note);
      break;
    case SUB_S_APPLY_BANKER:
      OnSubUserApplyBanker(note);
      break;
    case SUB_S_CHANGE_BANKER:
      OnSubChangeBanker(note);
      break;
    case SUB_S_SEND_RECORD:
      OnSubGameRecord(note);
      break;
    case SUB_S_PLACE_JETTON_FAIL:
      OnSubPlaceJettonFail(note);
      break;
    case SUB_S_CANCEL_BANKER:
      OnSubUserCancelBanker(note);
      break;
    case SUB_S_CANCEL_PLACE_BET:
      OnSubCancelPlaceBet(note);
      break;
    case SUB_S_DOUBLE_SUCCESS:
      OnSubDoubleSuccess(note);
      break;
    case SUB_S_DOUBLE_FAIL:
      OnSubDoubleFail(note);
      break;
    case SUB_S_ALMS_GRANTED:
      OnSubAlmsGranted();
      break;
    default:
      break;
  }
}

void Ba28GangView::OnSceneMessage(const CUINotificationHold& note) {
  // Entering a table gives one scene notice. Betting and end phase share a handler, which
  // separates them by the decoded status.
  if (note.type() == GAME_STATUS_FREE)
    OnFreeScene(note);
  else if (note.type() == GAME_STATUS_PLACE_JETTON || note.type() == GAME_STATUS_GAME_END)
    OnPlayScene(note);
}

// The notice's content is not looked at: whoever changed, the seats, the banker's line and my own
// line are rebuilt from the table's current users.
void Ba28GangView::OnUpdateUserInfo(const CUINotificationHold&) { RefreshSeats(); }

void Ba28GangView::onGameSystemMessage(const CUINotificationHold& note) {
  if (note.type() != ba28gang::notice::kSystemMessageType) return;
  if (note.value() == kSystemLeave) {
    LeaveTable();
  } else if (note.value() == kSystemBox) {
    const CUINotificationBuffer* buffer = note.buffer();
    std::string text;
    // The length is bounded by the buffer's size, so the text may come without a terminating zero;
    // anything after a zero is dropped.
    if (buffer && buffer->data && buffer->size > 0) text.assign(buffer->data, strnlen(buffer->data, buffer->size));
    ShowBox(text);
  }
}

// ---- game messages ----

void Ba28GangView::OnSubGameFree(const CUINotificationHold& note) {
  // The decoded value is not needed, but a message that does not decode must leave the table as it
  // is.
  if (!DecodeGameFree(DataOf(note), SizeOf(note))) return;
  SetKernelStatus(GAME_STATUS_FREE);
  m_cbClockStatus = GAME_STATUS_FREE;
  m_pSound->playEffect(BA28_GAME_FREE);
  for (SCORE& mine : m_lUserJettonScore) mine = 0;
  setDoubleBtn(false);
  setClearBtn(false);
  setBtn(false);
  // What the end phase still has pending goes first: the table is reset under it.
  stopRound();
  resetCard();
  resetData();
  CreateMaJong();
  m_History.OpenRound();
  showCharityLayer();
  if (m_bDeferCancelBanker) {
    SendRequest(SUB_C_CANCEL_BANKER);
    m_pBtnApply->setBright(true);
    m_pBtnApply->setTouchEnabled(true);
    RefreshBankerList();
    m_bDeferCancelBanker = false;
  }
}

void Ba28GangView::OnSubGameStart(const CUINotificationHold& note) {
  const auto start = DecodeGameStart(DataOf(note), SizeOf(note));
  if (!start) return;
  SetKernelStatus(GAME_STATUS_PLACE_JETTON);
  // The time is set twice: setTime feeds the number that OnTime counts down, setTimer the ring
  // that fills over the same span.
  setTime(GAME_STATUS_PLACE_JETTON, start->cbTimeLeave);
  setTimer(start->cbTimeLeave);
  m_wBankerUser = start->wBankerUser;
  m_lBankerScore = start->lBankerScore;
  m_lUserMaxScore = start->lUserMaxScore;
  m_lAreaLimitScore = start->lAreaLimitScore;
  m_wBankerTimeLimit = start->wBankerTimeLimit;
  m_History.OpenRound();
  // These three read the status, the banker and the limits through HasBanker() and BetTable(), so
  // they must follow the assignments above; called earlier, they would judge by the previous
  // round.
  setDoubleBtn(true);
  setClearBtn(true);
  setBtn(true);
  m_pSound->playEffect(BA28_GAME_START);
  StartGuide();
  // The round just ended becomes the one the repeat button replays, if I bet in it.
  m_LastOwnBets.clear();
  if (!m_OwnBets.empty()) {
    m_LastOwnBets = m_OwnBets;
    m_OwnBets.clear();
  }
}

void Ba28GangView::OnSubPlaceJetton(const CUINotificationHold& note) {
  const auto bet = DecodePlaceJetton(DataOf(note), SizeOf(note));
  if (!bet) return;
  const BYTE area = bet->cbJettonArea;
  const SCORE amount = bet->lJettonScore;
  const int index = area - 1;
  // A bet takes one of three paths. Mine raises my own amounts and is split into chips; one from a
  // player with a seat widget starts its chips at that seat; one from anybody else at the table
  // counts as the crowd's.
  if (bet->wChairID == GetMeChairID()) {
    m_lUserJettonScore[index] = bets::Add(m_lUserJettonScore[index], amount);
    m_lMeRoundJetton = bets::Add(m_lMeRoundJetton, amount);
    m_OwnBets.add(area, amount);
    const std::vector<int> chips = bets::SplitChips(amount);
    // Smallest first, so the largest lands on top.
    for (auto chip = chips.rbegin(); chip != chips.rend(); ++chip) onPlaceJetton(area, bets::kChipValues[*chip]);
    m_pAreaMine[index]->setText(ScoreOrEmpty(m_lUserJettonScore[index]));
    m_pAreaLight[index]->setVisible(true);
  } else {
    engine::ui::Widget* seat = nullptr;
    // Seats are matched by the chair in their tag, because RefreshSeats fills them without gaps
    // and a seat's index is not a chair number.
    for (engine::ui::Widget* s : m_pSeat)
      if (s->tag() == bet->wChairID) seat = s;
    if (seat) {
      m_SeatedBets.add(area, amount);
      // A seat at (600, 500) gives an origin of (150, 300).
      m_SeatChipOrigin = seat->position() - kSeatChipOffset;
      onPlaceJetton2(area, amount);
    } else {
      m_OtherBets.add(area, amount);
      onPlaceJetton1(area, amount);
    }
  }
  PlaceUserJetton(area, amount);
  m_pAreaLight[index]->setVisible(true);
  m_pSound->playEffect(BA28_ADD_GOLD);
  // The order matters: setBtn(true) enables every area again, and resetEnough() then closes those
  // that must stay shut. The other way round, a full table would be open for bets. Both run after
  // the totals were raised, since they judge by them.
  setBtn(true);
  resetEnough();
  updateUserScore(bet->wChairID);
}

void Ba28GangView::PlaceUserJetton(BYTE cbArea, SCORE lScore) {
  // The area is 1-based while the arrays start at 0; an area outside 1..3 is ignored.
  if (cbArea < 1 || cbArea > kAreaCount) return;
  m_lAllJettonScore[cbArea - 1] = bets::Add(m_lAllJettonScore[cbArea - 1], lScore);
  m_lLastJetton = lScore;
  m_pAreaTotal[cbArea - 1]->setText(ScoreOrEmpty(m_lAllJettonScore[cbArea - 1]));
}

void Ba28GangView::OnSubGameEnd(const CUINotificationHold& note) {
  const auto end = DecodeGameEnd(DataOf(note), SizeOf(note));
  if (!end) return;
  SetKernelStatus(GAME_STATUS_GAME_END);
  setTime(GAME_STATUS_GAME_END, end->cbTimeLeave + kEndExtraSeconds);
  // Dice, hands and scores are all stored before m_StartRound runs at the end, because the end
  // phase it starts draws from these members.
  m_wDice[0] = end->wDice[0];
  m_wDice[1] = end->wDice[1];
  StoreHands(end->cbCardCount, end->cbTableCardArray);
  m_lBankerWinScore = end->lBankerTotallScore;
  m_wBankerTime = end->wBankerTime;
  m_lMeGameScore = end->lUserScore;
  m_lBankerGameScore = end->lBankerScore;
  m_pComeOn->setVisible(false);
  // Betting is shut off before the dice roll, so no bet can be tapped during the end phase.
  setDoubleBtn(false);
  setClearBtn(false);
  setBtn(false);
  // An empty function is allowed: the results are then stored but no animation starts.
  if (m_StartRound) m_StartRound();
}

void Ba28GangView::OnSubUserApplyBanker(const CUINotificationHold& note) {
  tagUserInfo applicant{};
  // The lookup does two jobs: it says whether somebody sits on the chair, and it fills applicant,
  // whose user id is queued below.
  const auto apply = DecodeApplyBanker(DataOf(note), SizeOf(note), [&](WORD chair) {
    return GetTableUserItem(chair, applicant);
  });
  if (!apply) return;
  // The queue holds user ids and not chairs, and the banker list is rebuilt from it in this order.
  m_BankerApplyList.push_back(applicant.dwUserID);
  if (apply->wApplyUser == GetMeChairID()) m_bMeInBanker = true;
  RefreshBankerList();
}

void Ba28GangView::OnSubChangeBanker(const CUINotificationHold& note) {
  const auto change = DecodeChangeBanker(DataOf(note), SizeOf(note));
  if (!change) return;
  const WORD me = GetMeChairID();
  const bool wasMe = m_wBankerUser != INVALID_CHAIR && m_wBankerUser == me;
  const bool isMe = change->wBankerUser != INVALID_CHAIR && change->wBankerUser == me;
  m_bMeInBanker = (!wasMe || isMe) ? isMe : false;
  tagUserInfo old{};
  // The outgoing banker has to be looked up before m_wBankerUser is overwritten; afterwards the
  // chair would name the new one, and the wrong player would leave the queue.
  if (GetTableUserItem(m_wBankerUser, old)) RemoveFromQueue(old.dwUserID);
  m_wBankerUser = change->wBankerUser;
  m_lBankerScore = change->lBankerScore;
  // The new banker starts with no rounds and no winnings. Both are cleared before RefreshSeats,
  // which writes them to the record board.
  m_wBankerTime = 0;
  m_lBankerWinScore = 0;
  ShowChangeBanker();
  RefreshBankerList();
  RefreshSeats();
}

void Ba28GangView::OnSubGameRecord(const CUINotificationHold& note) {
  const auto records = DecodeGameRecords(DataOf(note), SizeOf(note));
  if (!records) return;
  for (int i = 0; i < 4; ++i) m_cbLastRecord[i] = records->cbResult[i];
}

void Ba28GangView::OnSubPlaceJettonFail(const CUINotificationHold& note) {
  const auto fail = DecodePlaceJettonFail(DataOf(note), SizeOf(note));
  if (!fail) return;
  // Only my bet on the area: the totals follow the server's echoes.
  m_lUserJettonScore[fail->cbJettonArea - 1] = 0;
  m_pAreaMine[fail->cbJettonArea - 1]->setText(std::string());
}

void Ba28GangView::OnSubUserCancelBanker(const CUINotificationHold& note) {
  // Filled by the lookup below, as when a player applies, and then used to find the queue entry.
  tagUserInfo user{};
  const auto cancel = DecodeCancelBanker(DataOf(note), SizeOf(note), [&](WORD chair) {
    return GetTableUserItem(chair, user);
  });
  if (!cancel) return;
  RemoveFromQueue(user.dwUserID);
  if (cancel->wCancelUser == GetMeChairID()) m_bMeInBanker = false;
  RefreshBankerList();
}

void Ba28GangView::OnSubCancelPlaceBet(const CUINotificationHold& note) {
  const auto cancel = DecodeCancelPlaceBet(DataOf(note), SizeOf(note));
  if (!cancel) return;
  // The withdrawn bets leave the area totals whoever made them; the texts follow at the end, once
  // both branches are done.
  for (int area = 0; area < kAreaCount; ++area)
    m_lAllJettonScore[area] = bets::Sub(m_lAllJettonScore[area], cancel->lAreaScore[area]);
  if (cancel->wChairID == GetMeChairID()) {
    for (SCORE back : cancel->lAreaScore) m_lUserMaxScore = bets::Add(m_lUserMaxScore, back);
    for (SCORE& mine : m_lUserJettonScore) mine = 0;
    m_lMeRoundJetton = 0;
    m_lMeGameScore = 0;
    m_lLastJetton = 0;
    m_OwnBets.clear();
    // Takes my chips off the table and empties their list, so nothing points at the removed nodes.
    RemoveChips(m_OwnChips);
    m_pComeOn->setVisible(false);
    setBtn(true);
    for (int area = 0; area < kAreaCount; ++area) {
      m_pAreaLight[area]->setVisible(true);
      m_pAreaMine[area]->setText(ScoreOrEmpty(m_lUserJettonScore[area]));
    }
  } else {
    RemoveChips(m_SeatedChips);
    RemoveChips(m_OtherChips);
  }
  for (int area = 0; area < kAreaCount; ++area) m_pAreaTotal[area]->setText(ScoreOrEmpty(m_lAllJettonScore[area]));
  setDoubleBtn(true);
}

void Ba28GangView::OnSubAlmsGranted() {
  tagUserInfo me{};
  // The table's entry for me is preferred; the global score is used only when there is none.
  m_pMyScore->setText(ScoreText(GetMeUserItem(me) ? me.lScore : MyScore()));
  for (WORD chair = 0; chair < kSeatCount; ++chair) updateUserScore(chair);
  // A second grant during the animation starts it afresh: the old action is stopped first, or both
  // would drive the scale. The text jumps to double size and eases back to 1 within two seconds.
  m_pMyScore->stopAllActions();
  m_pMyScore->setScale(kAlmsScale);
  m_pMyScore->runAction(engine::act::ease(engine::act::scaleTo(kAlmsSeconds, 1.0f), engine::Ease::SineOut));
}

void Ba28GangView::RemoveFromQueue(DWORD dwUserID) {
  // Removes the first match only and returns at once, since the erase makes the iterator unusable.
  // An id that is not queued changes nothing.
  for (auto it = m_BankerApplyList.begin(); it != m_BankerApplyList.end(); ++it)
    if (*it == dwUserID) {
      m_BankerApplyList.erase(it);
      return;
    }
}

void Ba28GangView::RemoveChips(std::vector<engine::Node*>& chips) {
  for (engine::Node* chip : chips) chip->removeFromParent();
  // The list holds plain pointers, which must not be used once their nodes have left the table.
  chips.clear();
}

// ---- scenes ----

void Ba28GangView::OnFreeScene(const CUINotificationHold& note) {
  const auto free = DecodeStatusFree(DataOf(note), SizeOf(note));
  if (!free) return;
  SetKernelStatus(GAME_STATUS_FREE);
  setTime(GAME_STATUS_FREE, free->cbTimeLeave);
  m_lUserMaxScore = free->lUserMaxScore;
  // Must be set before RefreshSeats, which leaves the banker's chair out of the seats and draws
  // the banker's line.
  m_wBankerUser = free->wBankerUser;
  m_wBankerTime = free->wBankerTime;
  m_lBankerWinScore = free->lBankerWinScore;
  m_lBankerScore = free->lBankerScore;
  m_lApplyBankerCondition = free->lApplyBankerCondition;
  m_lAreaLimitScore = free->lAreaLimitScore;
  m_History.OpenRound();
  RefreshSeats();
  // Pending steps of an earlier round are stopped first, or they would go on acting on a table
  // that is being reset.
  stopRound();
  resetData();
  resetCard();
  setBtn(false);
  CreateMaJong();
}

void Ba28GangView::OnPlayScene(const CUINotificationHold& note) {
  const auto play = DecodeStatusPlay(DataOf(note), SizeOf(note));
  if (!play) return;
  SetKernelStatus(play->cbGameStatus);
  for (int area = 0; area < kAreaCount; ++area) {
    m_lAllJettonScore[area] = play->lAllJettonScore[area];
    m_lUserJettonScore[area] = play->lUserJettonScore[area];
    // Somebody entering in mid-round has not seen the single bets, so the sums are shown straight
    // from the message.
    m_pAreaTotal[area]->setText(ScoreOrEmpty(m_lAllJettonScore[area]));
    m_pAreaMine[area]->setText(ScoreOrEmpty(m_lUserJettonScore[area]));
  }
  m_lUserMaxScore = play->lUserMaxScore;
  m_lApplyBankerCondition = play->lApplyBankerCondition;
  m_lAreaLimitScore = play->lAreaLimitScore;
  m_wBankerUser = play->wBankerUser;
  m_wBankerTime = play->wBankerTime;
  m_lBankerWinScore = play->lBankerWinScore;
  m_lBankerScore = play->lBankerScore;
  // In the end phase the result is already known and is shown at once, without dice or deal.
  // During betting there are no hands yet, so the stored ones are zeroed.
  if (play->IsEndPhase()) {
    setTime(GAME_STATUS_GAME_END, play->cbTimeLeave + kEndSceneExtraSeconds);
    // The hands must be stored first: ShowHandsAtOnce and UpReselt both work from the members
    // filled here.
    StoreHands(play->cbCardCount, play->cbTableCardArray);
    ShowHandsAtOnce();
    m_lMeGameScore = play->lEndUserScore;
    m_lBankerGameScore = play->lEndBankerScore;
    UpReselt();
  } else {
    setTime(GAME_STATUS_PLACE_JETTON, play->cbTimeLeave + kPlaySceneExtraSeconds);
    for (int hand = 0; hand < kHandCount; ++hand) {
      m_cbCardCount[hand] = 0;
      for (BYTE& tile : m_cbTableCardArray[hand]) tile = 0;
    }
    m_History.OpenRound();
  }
  setBtn(false);
  // Comes after the banker's chair, round count and winnings are in place, because all of them are
  // drawn here.
  RefreshSeats();
}

// The round's hands (from the game end or the end scene) and what they decide.
void Ba28GangView::StoreHands(const BYTE counts[kHandCount], const BYTE tiles[kHandCount][kHandTiles]) {
  for (int hand = 0; hand < kHandCount; ++hand) {
    m_cbCardCount[hand] = counts[hand];
    for (int tile = 0; tile < kHandTiles; ++tile) m_cbTableCardArray[hand][tile] = tiles[hand][tile];
  }
  // Decided from the members just copied, so the area results and the sweep kind cannot differ
  // from the hands on the table.
  const RoundOutcome outcome = DeduceWinner(m_cbCardCount, m_cbTableCardArray);
  for (int area = 0; area < kAreaCount; ++area) m_cbAreaResult[area] = outcome.cbAreaResult[area];
  m_nSweepKind = outcome.nSweepKind;
}

// Entering during the end phase: the hands face up at once, each with its points.
void Ba28GangView::ShowHandsAtOnce() {
  for (int hand = 0; hand < kHandCount; ++hand) {
    for (int tile = 0; tile < kHandTiles; ++tile) ShowTileFace(static_cast<BYTE>(hand), tile);
    // The point image grows to 2.5 and settles at 1.3, 0.3 seconds each way, so 0.6 in all; no
    // timed step has to come before it.
    AddPointImage(static_cast<BYTE>(hand))->runAction(PointPop(kPointStepSeconds));
  }
}

// ---- bets ----

bets::Table Ba28GangView::BetTable() const {
  // A snapshot of what the betting rules need. It is built anew for each question, so the answer
  // reflects the last message handled, and the rules themselves never reach into the view.
  bets::Table table;
  table.myScore = MyScore();
  table.allowance = m_lUserMaxScore;
  table.bankerScore = m_lBankerScore;
  table.areaLimit = m_lAreaLimitScore;
  table.myRound = m_lMeRoundJetton;
  for (int area = 0; area < kAreaCount; ++area) table.areaTotals[area] = m_lAllJettonScore[area];
  // Here a valid chair number is enough; HasBanker() also wants somebody listed at it.
  table.hasBanker = m_wBankerUser != INVALID_CHAIR;
  table.iAmBanker = IAmBanker();
  table.status = m_cbGameStatus;
  return table;
}

namespace {
// Without a room the limits fall back to 0 for the minimum and -1 for the maximum.
SCORE RoomMinBet() { return GameRoom::m_pGameRoom ? GameRoom::m_pGameRoom->getMinBetValue() : 0; }
SCORE RoomMaxBet() { return GameRoom::m_pGameRoom ? GameRoom::m_pGameRoom->getMaxBetValue() : -1; }
}  // namespace

// With bEnable true each chip is still judged on its own against the table and the room's limits,
// while the areas simply follow bEnable. Callers that must keep a full area shut call
// resetEnough() afterwards.
void Ba28GangView::setBtn(bool bEnable) {
  const bets::Table table = BetTable();
  for (int chip = 0; chip < bets::kChipCount; ++chip) {
    const bool on = bEnable && bets::ChipEnabled(table, chip, RoomMinBet(), RoomMaxBet());
    m_pJettonBtn[chip]->setEnabled(on);
    m_pJettonBtn[chip]->setBright(on);
  }
  for (engine::ui::Button* area : m_pAreaBtn) area->setEnabled(bEnable);
}

bool Ba28GangView::IsJeeton(int nChip) const { return bets::IsJeeton(BetTable(), nChip); }

void Ba28GangView::resetEnough() {
  // Only ever closes areas and never opens one. The first case silently shuts the buttons for me;
  // the second also shows the limit marks and plays one of two voice lines at random.
  const bets::Enough enough = bets::CheckEnough(BetTable());
  if (enough.myAreasClosed)
    for (engine::ui::Button* area : m_pAreaBtn) area->setEnabled(false);
  if (enough.tableClosed) {
    for (int area = 0; area < kAreaCount; ++area) {
      m_pAreaLimit[area]->setVisible(true);
      m_pAreaBtn[area]->setEnabled(false);
    }
    const std::string sound = FrameName("sounds/public/BetMax_%d.mp3", std::uniform_int_distribution<int>(1, 2)(Random()));
    m_pSound->playEffectByPath(sound.c_str());
  }
}

void Ba28GangView::onJettonScore(engine::Object* sender, engine::ui::TouchEvent event) {
  // Only the release of the finger counts, and only while the clock still runs.
  if (event != engine::ui::TouchEvent::Ended || m_cbTimeLeave <= 0) return;
  const int area = TagOf(sender) - (TAG_AREA_FIRST - 1);
  if (area < 1 || area > kAreaCount || m_cbSelJetton == kNoChip) return;
  // A bet made by hand gives up the repeat for this round. This happens before the limits are
  // checked, so a bet that is then refused gives it up too.
  m_LastOwnBets.clear();
  const SCORE roomMin = RoomMinBet();
  const SCORE roomMax = RoomMaxBet();
  switch (bets::CheckTouchBet(m_lMeRoundJetton, m_cbSelJetton, roomMin, roomMax)) {
    case bets::TouchBet::kBelowMin:
      ShowBox(ui::LanguageText("BetMin") + " " + std::to_string(roomMin));
      break;
    case bets::TouchBet::kSend:
      // Nothing is added to the sums here; OnSubPlaceJetton does that when the server reports the
      // bet, so a refused bet never shows.
      if (Ba28GangClientEngine* engine = Engine())
        engine->PlaceJetton(static_cast<BYTE>(area), bets::kChipValues[bets::ChipIndex(m_cbSelJetton)]);
      break;
    case bets::TouchBet::kAboveMax:
      ShowBox(ui::LanguageText("BetMax") + " " + std::to_string(roomMax));
      break;
  }
}

void Ba28GangView::onJettonScore(BYTE cbArea) {
  // The area comes in directly, so there is no tag to convert, but the clock, the range and the
  // chip are tested as for a touch.
  if (m_cbTimeLeave <= 0 || cbArea < 1 || cbArea > kAreaCount || m_cbSelJetton == kNoChip) return;
  m_LastOwnBets.clear();
  if (Ba28GangClientEngine* engine = Engine())
    engine->PlaceJetton(cbArea, bets::kChipValues[bets::ChipIndex(m_cbSelJetton)]);
}

void Ba28GangView::onSelectJetton(engine::Object* sender, engine::ui::TouchEvent event) {
  if (event != engine::ui::TouchEvent::Ended) return;
  setSeljetton(TagOf(sender) - TAG_CHIP_FIRST);
}

void Ba28GangView::setSeljetton(int nIndex) {
  // The index is passed through ChipIndex before it is used on the button array, and the result is
  // what later bets are made with.
  m_cbSelJetton = bets::ChipIndex(nIndex);
  engine::ui::Button* chip = m_pJettonBtn[m_cbSelJetton];
  // The marker and the chip button may have different parents, so the position goes through world
  // coordinates into the marker's own parent.
  if (engine::Node* parent = m_pComeOn->parent()) m_pComeOn->setPosition(parent->toLocal(chip->worldPosition()));
  m_pComeOn->setVisible(true);
}

void Ba28GangView::onRepeatJetton() {
  // No plan means the stored bets cannot be repeated as the table stands; nothing is sent and the
  // buttons stay as they are.
  const auto plan = bets::PlanRepeat(BetTable(), m_LastOwnBets);
  if (!plan) return;
  if (Ba28GangClientEngine* engine = Engine())
    for (const bets::RepeatBet& bet : *plan) engine->PlaceJetton(bet.area, bet.amount);
  m_pSound->playEffect(BA28_ADD_GOLD_EX);
  // Switched off once the bets are sent, so a second tap does not send the same plan again before
  // the echoes arrive.
  setDoubleBtn(false);
  setClearBtn(true);
}

namespace {
void SwitchButton(engine::ui::Button* button, bool on) {
  button->setEnabled(on);
  button->setBright(on);
  // A button that is off is also tinted to about half brightness.
  button->setColor(on ? engine::Color3{255, 255, 255} : engine::Color3{128, 128, 128});
}
}  // namespace

// The repeat and clear buttons stay off without a banker, whatever the caller asks for.
void Ba28GangView::setDoubleBtn(bool bEnable) { SwitchButton(m_pBtnAgain, bEnable && HasBanker()); }
void Ba28GangView::setClearBtn(bool bEnable) { SwitchButton(m_pBtnClean, bEnable && HasBanker()); }

void Ba28GangView::showGameScore(BYTE cbArea) {
  if (cbArea < 1 || cbArea > kAreaCount) return;
  m_pAreaMine[cbArea - 1]->setText(ScoreOrEmpty(m_lLastJetton));
  m_pAreaTotal[cbArea - 1]->setText(ScoreOrEmpty(m_lLastJetton));
  m_pAreaLight[cbArea - 1]->setVisible(true);
}

void Ba28GangView::SetGameRecord(const Ba28GangtagClientGameRecord& record) {
  // Two sliding windows over the same records, the last 100 and the last 10; the oldest falls out
  // when one more arrives.
  m_GameRecords.push_back(record);
  if (m_GameRecords.size() > 100) m_GameRecords.pop_front();
  m_GameRecordsTen.push_back(record);
  if (m_GameRecordsTen.size() > 10) m_GameRecordsTen.pop_front();
}

void Ba28GangView::ApplyBanker() {
  const SCORE score = MyScore();
  // Three cases: too little score shows the missing amount, a player not yet in line applies, and
  // one already in line or banking asks to step down. The last is only noted here, and
  // OnSubGameFree sends it.
  if (score < m_lApplyBankerCondition) {
    ShowBox(ui::LanguageText("ApplyBanker1") + ScoreText(bets::Sub(m_lApplyBankerCondition, score)) +
            ui::LanguageText("ApplyBanker2"));
  } else if (!m_bMeInBanker) {
    SendRequest(SUB_C_APPLY_BANKER);
    m_pBtnApply->setBright(false);
    OpenBankerList();
  } else {
    m_bDeferCancelBanker = true;
    ShowBox(ui::LanguageText("downBank"));
  }
}

void Ba28GangView::GiveUpBanker() {
  // Stepping down works only for the banker, between rounds, and once at least one round has been
  // counted.
  if (!IAmBanker() || m_cbGameStatus != GAME_STATUS_FREE || m_wBankerTime == 0) return;
  if (m_wBankerTime < m_wBankerTimeLimit) {
    m_bMeInBanker = false;
    SendRequest(SUB_C_CANCEL_BANKER);
  }
  m_pBtnApply->setBright(true);
  m_pBtnApply->setTouchEnabled(true);
}

void Ba28GangView::StartGuide() {
  if (m_wBankerUser == INVALID_CHAIR || IAmBanker()) return;
  if (MyScore() <= kGuideScoreAbove || OrvexUtility::getInstance()->type == kNoGuideEdition) return;
  if (!NewGuideManger::getInstance()->showGuideLayer(kKindID)) return;
  // Reached only when a guide was really shown; panels that could cover it are then closed.
  ClosePanel(m_pBankerList);
  ClosePanel(m_pUserList);
  if (m_pChat) m_pChat->setVisible(false);
  GameUserMessage::destoryInstance();
  m_pRecordBoard->setVisible(false);
}

// ---- buttons ----

void Ba28GangView::OnButtonClickEvent(engine::Object* sender, engine::ui::TouchEvent event) {
  // Taps from the table, the options, the store, the lists and the quit box all arrive here and
  // are told apart by tag. Press and move events are ignored, so an action runs once per tap.
  if (event != engine::ui::TouchEvent::Ended) return;
  switch (TagOf(sender)) {
    case TAG_LEAVE:
      onLayerExit();
      break;
    case TAG_CLEAR:
      // The button can still be tapped as the phase changes, so the status is tested again before
      // the request.
      if (m_cbGameStatus == GAME_STATUS_PLACE_JETTON) SendRequest(SUB_C_CLEAR_JETTON);
      break;
    case TAG_APPLY:
      ApplyBanker();
      break;
    case TAG_BANK_LIST:
      OpenBankerList();
      break;
    case TAG_GIVE_UP:
      GiveUpBanker();
      break;
    case TAG_CLOSE_SETTINGS:
      ClosePanel(m_pSettings);
      break;
    case TAG_CHAT:
      if (m_pChat) m_pChat->setVisible(true);
      break;
    case TAG_STORE:
      // A panel's pointer doubles as its "open" flag: while it is set a second tap does nothing,
      // and ClosePanel clears it.
      if (!m_pStore) {
        GameStore* store = GameStore::create();
        if (store) {
          store->onCallback(this, &Ba28GangView::OnButtonClickEvent);
          addChild(store, kPanelZ);
          m_pStore = store;
        }
      }
      break;
    case TAG_REPEAT:
      onRepeatJetton();
      break;
    case TAG_QUIT_LEAVE:
      LeaveTable();
      break;
    case TAG_BANKER_FACE:
      ShowUserCard(m_wBankerUser);
      break;
    case TAG_RECORD:
      m_pRecordBoard->setVisible(true);
      break;
    case TAG_CLOSE_BANK_LIST:
      ClosePanel(m_pBankerList);
      break;
    case TAG_USER_LIST:
      OpenUserList();
      break;
    case TAG_SETTINGS:
      if (!m_pSettings) {
        m_pSettings = ui::DialogRegistry::open(ui::dialogs::kSettings, this, kPanelZ);
        if (m_pSettings) {
          const engine::Size size = m_pSettings->contentSize();
          // Centres the dialog on a 1920 by 1080 design: one of 1200 by 800 goes to (360, 140).
          m_pSettings->setPosition((1920 - size.width) / 2, (1080 - size.height) / 2);
          if (auto* owned = dynamic_cast<ui::OwnerClosed*>(m_pSettings))
            owned->setCloseHandler(this, &Ba28GangView::OnButtonClickEvent);
        }
      }
      break;
    case TAG_CLOSE_USER_LIST:
      ClosePanel(m_pUserList);
      break;
    case TAG_CLOSE_STORE:
      ClosePanel(m_pStore);
      break;
    case TAG_RESULT_BACK:
    case TAG_RESULT_OK: {
      // ClosePanel clears only this local copy, so the member is set to null by hand.
      engine::Node* result = m_pResult;
      ClosePanel(result);
      m_pResult = nullptr;
      break;
    }
    default:
      break;
  }
}

void Ba28GangView::ClosePanel(engine::Node*& panel) {
  if (!panel) return;
  // The tap that closes a panel can come from a button inside it, so the node goes later and not
  // under its running handler. The pointer is cleared at once, so the panel already counts as
  // closed.
  panel->removeFromParentLater();
  panel = nullptr;
}

void Ba28GangView::ShowBox(const std::string& text) {
  OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(), text.c_str(), {}, 0);
}

void Ba28GangView::OpenBankerList() {
  // An open list is kept and only refilled, so there is never a second one on the screen.
  if (!m_pBankerList) {
    BankerList* list = BankerList::create();
    if (!list) return;
    list->setName("BankerList");
    list->onCallback(this, &Ba28GangView::OnButtonClickEvent);
    addChild(list, kPanelZ);
    m_pBankerList = list;
  }
  RefreshBankerList();
}

void Ba28GangView::RefreshBankerList() {
  // A closed list is null, and the cast of null stays null, so messages may call this at any time.
  // An open one is emptied and refilled in queue order.
  auto* list = dynamic_cast<BankerList*>(m_pBankerList);
  if (!list) return;
  list->removeAllItem();
  for (DWORD user : m_BankerApplyList) list->addItem(user);
}

void Ba28GangView::OpenUserList() {
  if (m_pUserList) return;
  UserList* list = UserList::create();
  if (!list) return;
  list->onCallback(this, &Ba28GangView::OnButtonClickEvent);
  tagUserInfo me{};
  if (GetMeUserItem(me)) list->addItem(me.wTableID);
  addChild(list, kPanelZ);
  m_pUserList = list;
}

void Ba28GangView::ShowUserCard(WORD wChairID) {
  // This covers the tap on an empty seat and on the banker's picture when nobody is banker.
  if (wChairID == INVALID_CHAIR) return;
  GameUserMessage* card = GameUserMessage::getInstance(wChairID);
  // The card is a shared instance, so one that already hangs in a tree is not added again.
  if (card && !card->parent()) addChild(card, kPanelZ);
}

void Ba28GangView::LeaveTable() {
  // The engine closes the view; this one does not remove itself.
  if (Ba28GangClientEngine* engine = Engine()) engine->CloseGameView();
}

void Ba28GangView::onLayerExit() {
  // Each call undoes one thing: record board, chat, an options layer, then the user list. Only
  // when none of them is open does it come to leaving the table.
  if (m_pRecordBoard->isVisible()) {
    m_pRecordBoard->setVisible(false);
    return;
  }
  if (m_pChat && m_pChat->isVisible()) {
    m_pChat->setVisible(false);
    return;
  }
  if (m_pOptions && m_pOptions->closeSubLayer()) return;
  if (m_pUserList) {
    ClosePanel(m_pUserList);
    return;
  }
  // While a popup is up the exit is ignored.
  if (PopupLayer::popLayer) return;
  // Either sign of a bet is enough, the round's sum or an amount on a single area.
  bool betting = m_lMeRoundJetton != 0;
  for (SCORE mine : m_lUserJettonScore) betting = betting || mine != 0;
  if (!betting) {
    LeaveTable();
    return;
  }
  OrvexUtility::getInstance()->MessageBox(
      CommonRes::getInstance()["alertView"].c_str(), ui::LanguageText("QiangTui").c_str(),
      [this](engine::Object* button, engine::ui::TouchEvent event) { OnButtonClickEvent(button, event); },
      TAG_QUIT_LEAVE, TAG_QUIT_STAY);
}

// ---- relief ----

void Ba28GangView::showCharityLayer() { tablegame::ShowReliefOffer(this, MyScore()); }

// ---- clock ----

void Ba28GangView::OnTime(float) {
  // Remembers whether this tick counted down. Going from 4 to 3 sounds the warning, and so do the
  // ticks to 2, 1 and 0; once the clock rests at 0 it stays silent.
  const bool ticked = m_cbTimeLeave > 0;
  if (ticked) --m_cbTimeLeave;
  m_pClockNum->setText(std::to_string(m_cbTimeLeave));
  switch (m_cbClockStatus) {
    case GAME_STATUS_PLACE_JETTON:
      // A result panel left open from the last round is closed as soon as betting runs.
      if (m_pResult) {
        engine::Node* result = m_pResult;
        ClosePanel(result);
        m_pResult = nullptr;
      }
      m_pClockText->setText(ui::LanguageText("TimeBet"));
      if (ticked && m_cbTimeLeave <= kClockWarning) m_pSound->playEffect(BA28_TIME_WARIMG);
      break;
    case GAME_STATUS_GAME_END:
      m_pClockText->setText(ui::LanguageText("TimeOpen"));
      // Bets are over, so guide layers still pointing at chips or areas are taken away.
      if (OrvexUtility::getInstance()->type != kNoGuideEdition) {
        NewGuideManger::getInstance()->removeGuideLayer(kKindID, kGuideStepBet);
        NewGuideManger::getInstance()->removeGuideLayer(kKindID, kGuideStepArea);
      }
      break;
    case GAME_STATUS_FREE:
      m_pClockText->setText(ui::LanguageText("TimeOpen"));
      break;
    default:
      break;
  }
}

void Ba28GangView::setTime(BYTE cbStatus, int nSeconds) {
  m_cbClockStatus = cbStatus;
  m_cbTimeLeave = nSeconds;
  // Shown at once; otherwise the old number would stand until the next tick.
  m_pClockNum->setText(std::to_string(m_cbTimeLeave));
}

void Ba28GangView::setTimer(int nSeconds) {
  // The ring of the previous phase may still be filling; without the stop both actions would set
  // the percentage.
  m_pClockRing->stopAllActions();
  m_pClockRing->setPercentage(0);
  m_pClockRing->runAction(engine::act::progressTo(static_cast<float>(nSeconds), 100));
}

// ---- seats ----

namespace {
std::string NickName(const tagUserInfo& user) { return zg::Utf8Of(user.szNickName); }

std::string FaceOf(const tagUserInfo& user) {
  CustomFaceManage* faces = CustomFaceManage::getInstance();
  // The player's own picture is used only for login type 1 and when it exists; everybody else gets
  // the default face.
  if (user.wLoginType == 1 && faces && faces->isCustomFaceExist(user.dwUserID)) return faces->FacePath(user.dwUserID);
  return kDefaultFace;
}

void LoadFace(engine::ui::Widget* face, const std::string& picture, float scale) {
  // The seats show the face on a button, while the banker's widget may be an image, so both kinds
  // are handled. A null face falls through all three tests.
  if (auto* button = dynamic_cast<engine::ui::Button*>(face))
    button->loadTextures(picture, picture, std::string());
  else if (auto* image = dynamic_cast<engine::ui::ImageView*>(face))
    image->loadTexture(picture);
  if (face) face->setScale(scale);
}

const char* VipIcon(WORD level) {
  if (level == 1) return "icon_VIP1-S";
  if (level == 2) return "icon_VIP2-S";
  // Every level other than 1 and 2 ends here, so 3 and above share an icon. Level 0 would too, but
  // ShowVip hides the icon before asking.
  return "icon_VIP3-S";
}
}  // namespace

// A null user means an empty seat: the blank picture is loaded and drawn at emptyScale, while a
// real face is drawn at scale 1.
void Ba28GangView::ShowFace(engine::ui::Widget* face, const tagUserInfo* user, float emptyScale) {
  if (!face) return;
  if (user)
    LoadFace(face, FaceOf(*user), 1.0f);
  else
    LoadFace(face, GameRes::getInstance()["bgface"], emptyScale);
}

void Ba28GangView::ShowVip(engine::ui::Widget* icon, const tagUserInfo* user) {
  auto* image = dynamic_cast<engine::ui::ImageView*>(icon);
  if (!image) return;
  if (!user || user->wVIPLevel == 0) {
    image->setVisible(false);
    return;
  }
  image->loadTexture(CommonRes::getInstance()[VipIcon(user->wVIPLevel)]);
  image->setVisible(true);
}

void Ba28GangView::RefreshSeats() {
  using engine::ui::findWidget;
  int seat = 0;
  const WORD chairs = table_users::ChairCount();
  for (WORD chair = 0; chair < chairs && seat < kSeatCount; ++chair) {
    // Seats are filled without gaps, leaving out the banker. With the banker on chair 1 and
    // players on 0 and 2, seat 0 gets tag 0 and seat 1 gets tag 2. Players beyond the last seat
    // get none, and their bets are then shown as the crowd's.
    if (chair == m_wBankerUser) continue;
    tagUserInfo user{};
    if (!GetTableUserItem(chair, user)) continue;
    engine::ui::Widget* widget = m_pSeat[seat];
    widget->setTag(chair);
    m_SeatUserID[seat] = user.dwUserID;
    auto* name = dynamic_cast<engine::ui::Text*>(findWidget(widget, "n_nickname"));
    auto* score = dynamic_cast<engine::ui::Text*>(findWidget(widget, "n_userscore"));
    if (name) name->setText(NickName(user));
    if (score) {
      score->setText(ScoreText(user.lScore));
      if (name) score->setPositionX(name->contentSize().width / 2);
    }
    if (engine::ui::Widget* back = findWidget(widget, "nick_bg")) back->setVisible(true);
    ShowFace(findWidget(widget, "btn_faceid"), &user, kEmptyFaceScale);
    ShowVip(findWidget(widget, "vipIcon"), &user);
    ++seat;
  }
  // Seats left over are blanked. Their INVALID_CHAIR tag makes taps do nothing and keeps them out
  // of score and face updates.
  for (; seat < kSeatCount; ++seat) {
    engine::ui::Widget* widget = m_pSeat[seat];
    widget->setTag(INVALID_CHAIR);
    m_SeatUserID[seat] = 0;
    table_panel::ShowText(widget, "n_nickname", std::string());
    table_panel::ShowText(widget, "n_userscore", std::string());
    if (engine::ui::Widget* back = findWidget(widget, "nick_bg")) back->setVisible(false);
    ShowFace(findWidget(widget, "btn_faceid"), nullptr, kEmptyFaceScale);
    ShowVip(findWidget(widget, "vipIcon"), nullptr);
  }
  ShowBankerLine();
  ShowOwnLine();
}

void Ba28GangView::ShowBankerLine() {
  tagUserInfo banker{};
  // Without a banker the face and icon are hidden and the id becomes 0, so updateFace no longer
  // matches; the record board keeps its last texts.
  if (!GetTableUserItem(m_wBankerUser, banker)) {
    m_dwBankerUserID = 0;
    m_pBankFace->setVisible(false);
    if (m_pBankVip) m_pBankVip->setVisible(false);
    return;
  }
  m_dwBankerUserID = banker.dwUserID;
  m_pBankFace->setVisible(true);
  LoadFace(m_pBankFace, FaceOf(banker), 1.0f);
  ShowVip(m_pBankVip, &banker);
  m_pRecordBoard->setBankerNickName(NickName(banker));
  m_pRecordBoard->setBankerUID(std::to_string(banker.dwGameID));
  // A negative score is shown as 0.
  m_pRecordBoard->setBankerOwnJetton(ScoreText(banker.lScore < 0 ? 0 : banker.lScore));
  m_pRecordBoard->setBankerCount(std::to_string(m_wBankerTime));
  m_pRecordBoard->setBankerWinScore(m_lBankerWinScore);
}

void Ba28GangView::ShowOwnLine() {
  tagUserInfo me{};
  if (!GetMeUserItem(me)) return;
  m_pMyId->setText(Format("UID:%d", static_cast<long long>(me.dwGameID)));
  m_pMyScore->setText(ScoreText(me.lScore));
}

void Ba28GangView::updateUserScore(WORD wChairID) {
  tagUserInfo user{};
  if (!GetTableUserItem(wChairID, user)) return;
  // Changes the score text alone, which is cheaper than a full RefreshSeats after every bet. A
  // player without a seat widget changes nothing here.
  for (engine::ui::Widget* seat : m_pSeat)
    if (seat->tag() == wChairID) table_panel::ShowText(seat, "n_userscore", ScoreText(user.lScore));
  if (wChairID == GetMeChairID()) {
    m_pMyId->setText(Format("UID:%d", static_cast<long long>(user.dwGameID)));
    m_pMyScore->setText(ScoreText(user.lScore));
  }
}

void Ba28GangView::updateFace(DWORD dwUserID) {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    // The stored user id finds the seat, and the tag must still name a chair, because the player
    // is looked up again by that chair.
    if (m_SeatUserID[seat] != dwUserID || m_pSeat[seat]->tag() == INVALID_CHAIR) continue;
    tagUserInfo user{};
    if (GetTableUserItem(static_cast<WORD>(m_pSeat[seat]->tag()), user))
      ShowFace(engine::ui::findWidget(m_pSeat[seat], "btn_faceid"), &user, kEmptyFaceScale);
  }
  tagUserInfo banker{};
  if (m_dwBankerUserID == dwUserID && GetTableUserItem(m_wBankerUser, banker)) LoadFace(m_pBankFace, FaceOf(banker), 1.0f);
}

void Ba28GangView::setBrow(DWORD dwUserID, engine::Node* pEmotion) {
  if (!pEmotion) return;
  const WORD me = GetMeChairID();
  // The first matching rule decides the place: the banker's picture, then my fixed spot, then the
  // sender's seat. A sender without a seat gets no place, and the emotion is not added to the
  // table.
  for (WORD chair = 0; chair < kSeatCount; ++chair) {
    tagUserInfo user{};
    if (!GetTableUserItem(chair, user) || user.dwUserID != dwUserID) continue;
    engine::Point at;
    if (chair == m_wBankerUser) {
      at = m_pBankFace->worldPosition();
    } else if (chair == me) {
      at = kMyEmotionAt;
    } else {
      engine::ui::Widget* seat = nullptr;
      for (engine::ui::Widget* s : m_pSeat)
        if (s->tag() == chair) seat = s;
      if (!seat) continue;
      at = seat->worldPosition();
    }
    // The emotion becomes a child of the root, so the world position is converted to the root's
    // coordinates.
    pEmotion->setPosition(m_pRoot->toLocal(at));
    m_pRoot->addChild(pEmotion, kEmotionZ);
    return;
  }
}

// ---- the record board ----

void Ba28GangView::UpReselt() {
  // Needs the hands already stored by StoreHands. The new round is recorded first, and then every
  // column of the board is rewritten, hand 0 being the banker's row.
  m_History.Record(RecordOf(m_cbCardCount, m_cbTableCardArray));
  int column = 0;
  for (const RoundRecord& round : m_History.Rows()) {
    m_pRecordBoard->setB(column, round.fPoints[0], round.bFlags[0]);
    m_pRecordBoard->setP1(column, round.fPoints[1], round.bFlags[1]);
    m_pRecordBoard->setP2(column, round.fPoints[2], round.bFlags[2]);
    m_pRecordBoard->setP3(column, round.fPoints[3], round.bFlags[3]);
    ++column;
  }
  // Brings the banker's round count and winnings on the board up to date with the round just
  // recorded.
  ShowBankerLine();
}
