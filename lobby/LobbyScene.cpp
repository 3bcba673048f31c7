/*
 * Builds the lobby's main layer and keeps its widgets in step with the user block and the plaza's
 * answers. init loads the layout, dressLayout looks up the widgets by name, and the later steps
 * fill them, start the queries and set the timers. Room and mission notices come in through
 * routers whose handlers the constructor binds. A widget the layout lacks leaves a null pointer,
 * and the update methods pass over it. m_pLobbyScene refers to the current layer from construction
 * until leaveLobby or the destructor clears it, and logout runs leaveLobby before it closes the
 * room and changes the scene.
 */
#include "lobby/LobbyScene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/AppLinks.h"
#include "app/CustomFaceManage.h"
#include "app/GameLobby.h"
#include "app/GameRoom.h"
#include "app/ZelmGameSDK.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "lobby/AppProgressBar.h"
#include "lobby/DeskTopLayer.h"
#include "lobby/LobbyChat.h"
#include "lobby/LogonScene.h"
#include "lobby/MarqueeLayout.h"
#include "lobby/RolMenu.h"
#include "net/LvLog.h"
#include "net/TextConvert.h"
#include "platform/community/CommunitySdk.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/engine/ui/Armature.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OnLineAwardLayer.h"
#include "ui/OrvexUtility.h"
#include "ui/Sound.h"

using engine::ui::TouchEvent;

namespace {

// Serves both as the wait before a repeated query and as the delay before the first VIP query.
constexpr float kRetrySeconds = 1.0f;
constexpr float kMailSeconds = 60.0f;
constexpr float kScorePollSeconds = 1.0f;
constexpr char kLobbyMusic[] = "sounds/bgm/LobbyBGMusic.mp3";
// This picture's opaque area is the shape that faces are cut to, in the head icon and in the rank
// badge.
constexpr char kFaceStencil[] = "Common/face/lobby_face_0.jpg";
constexpr int kFaceTag = 1;
// Equal to kFaceTag without a clash, because the two are looked up under different parents: this
// one under the mail button, the other under the badge entries and their clips.
constexpr int kUnreadTag = 1;

// The function buttons: widget, tag, normal and pressed texture keys.
struct FunctionButton {
  const char* name;
  int tag;
  const char* normal;
  const char* pressed;
};
// Btn_Buy and Btn_RechargeA share tag 4, so a handler that goes by the tag treats them alike. An
// entry whose widget is not in the layout is skipped by dressLayout.
constexpr FunctionButton kFunctionButtons[] = {
    {"Btn_Service", 2, "btn_service_normal", "btn_service_hover"},
    {"Btn_System", 6, "btn_setting_normal", "btn_setting_hover"},
    {"Btn_Buy", 4, "btn_plus_normal", "btn_plus_hover"},
    {"Btn_RechargeA", 4, "btn_recharged_normal", "btn_recharged_hover"},
    {"Btn_Give", 32, "btn_safebox_normal", "btn_safebox_hover"},
    {"Btn_Forum", 14, "btn_chat_normal", "btn_chat_hover"},
    {"Btn_Help", 30, "btn_help_normal", "btn_help_hover"},
    {"Btn_Activity", 0, "btn_event_normal", "btn_event_hover"},
    {"Btn_SignIn", 16, "btn_sign_normal", "btn_sign_hover"},
    {"Btn_Friend", 33, "btn_friends_normal", "btn_friends_hover"},
    {"Btn_Email", 35, "btn_mail_normal", "btn_mail_hover"},
    {"Btn_Mission", 37, "btn_mission_normal", "btn_mission_hover"},
};
// The index is the place in treasureOrderList, so "first" shows its element 0.
constexpr const char* kBadgeEntries[] = {"first", "second", "third"};


// The origin is added because the visible area need not start at (0, 0): an origin of (0, 60) with
// a size of 1920 by 960 gives (960, 540).
engine::Point VisibleCentre() {
  const engine::Director& director = engine::Director::instance();
  const engine::Point origin = director.visibleOrigin();
  const engine::Size size = director.visibleSize();
  return engine::Point(origin.x + size.width / 2, origin.y + size.height / 2);
}

int Edition() { return OrvexUtility::getInstance()->type; }

}  // namespace

CMissionPlaza* LobbyScene::Plaza() { return CMissionPlaza::m_pMissionPlaza; }

// Returns a copy, so a caller sees one moment's values and must ask again for newer ones. Without
// a user block all fields are zero, which reads as user id 0, level 0 and an empty name.
tagGlobalUserData LobbyScene::UserData() {
  if (const CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) return user->GetGlobalUserData();
  return tagGlobalUserData{};
}

// Layouts may use either kind of text widget, so both are tried. A null pointer or another kind of
// widget fails both casts and nothing happens.
void LobbyScene::SetText(engine::ui::Widget* widget, const std::string& text) {
  if (auto* plain = dynamic_cast<engine::ui::Text*>(widget)) plain->setText(text);
  if (auto* bitmap = dynamic_cast<engine::ui::BitmapText*>(widget)) bitmap->setText(text);
}

// ---- creation and teardown ----

engine::Scene* LobbyScene::createScene(WORD wKindID, bool bStartScorePoll) {
  LvLog("log: lobby scene (kind %u, score poll %d)", static_cast<unsigned>(wKindID), bStartScorePoll ? 1 : 0);
  engine::Scene* scene = engine::Scene::create();
  scene->setName("lobby_scene");
  // When the layer cannot be made the scene is still returned, without it.
  if (LobbyScene* layer = create(wKindID, bStartScorePoll)) scene->addChild(layer);
  return scene;
}

LobbyScene* LobbyScene::create(WORD wKindID, bool bStartScorePoll) {
  return engine::createAndInit<LobbyScene>(wKindID, bStartScorePoll);
}

// Runs before init, so no widget exists yet when the handlers are bound. They capture this, and
// leaveLobby stops the routers before the layer is replaced.
LobbyScene::LobbyScene() {
  // The routers registered as members, in the order the lobby's observers go.
  m_GameRoom.otherwise([this](const CUINotificationHold& note) { onRoomEvent(note); });
  m_Mission.otherwise([this](const CUINotificationHold& note) { updateLobbyMission(note); });
  bindChatService();
  // Set before init has run, so code that goes through this pointer can meet a layer whose layout
  // is not loaded yet.
  m_pLobbyScene = this;
  if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->CreateRoomData();
}

LobbyScene::~LobbyScene() {
  LobbyScene* self = this;
  // Clears the pointer only if it still refers to this layer. If a newer lobby has been built
  // before this one is destroyed, the newer one's pointer stays.
  m_pLobbyScene.compare_exchange_strong(self, nullptr);
  if (CGameLobby* lobby = CGameLobby::m_pGameLobby) lobby->GetGameDownload().StopDownload();
}

bool LobbyScene::init(WORD wKindID, bool bStartScorePoll) {
  if (!LayerExit::init()) return false;
  setName("LobbyScene");
  getGameTableInfo();

  OnLineAwardLayer* chest = OnLineAwardLayer::GetInstance();
  // The chest is a shared instance and a node can have one parent only, so it is added just when
  // it has none.
  if (chest && !chest->parent()) {
    addChild(chest, 1);
    chest->setVisible(false);
    chest->updateAward(OnLineAwardLayer::award_leave_time);
  }

  engine::UserDefault* defaults = engine::UserDefault::instance();
  if (defaults->getBoolForKey("Music", true)) {
    Sound* sound = Sound::getInstance();
    sound->playMusicByPath(kLobbyMusic);
    sound->setBgMusicVolume(sound->getBgMusicVolume());
  }
  // With a default of true this writes the key when it is absent and leaves a stored false alone.
  // The two keys after these are set to true at each init, whatever was stored.
  if (defaults->getBoolForKey("Music", true)) defaults->setBoolForKey("Music", true);
  if (defaults->getBoolForKey("Sound", true)) defaults->setBoolForKey("Sound", true);
  defaults->setBoolForKey("ShakeScreen", true);
  defaults->setBoolForKey("Cartoon", true);

  // If the layout cannot be read the pointer stays null and the steps that need it return early.
  m_pMainLayout = engine::ui::LayoutReader::readFile(LobbyRes::getInstance()["LobbyLayer_json"]);
  if (m_pMainLayout) addChild(m_pMainLayout, 0);
  m_ViewStack = {kViewLogon, kViewLogon};
  ShowNewView(kViewGameList);

  // Must come before the steps below: it finds the face button, the rank badge, the name and coin
  // labels and the VIP bar that they use.
  dressLayout();
  buildHeadIcon();
  buildRankBadge();
  createCarousel();
  SetText(m_pNickName, nickName());
  updateCoin();
  createMarquee();
  if (bStartScorePoll) schedule(&LobbyScene::ScoreUpdate, kScorePollSeconds);
  updateVipProgress();
  updateRankList(0);
  m_wKindID = wKindID;

  // A fresh logon stays on the game list and asks for the charts, with one more try a second later
  // if there is no plaza or the query is refused. Any other kind goes on to the desk view, and the
  // unread mark is brought up to date.
  if (wKindID == kFreshLogon) {
    if (!(Plaza() && Plaza()->QueryCharts(0, 20))) scheduleOnce(&LobbyScene::QueryChartsAgain, kRetrySeconds);
  } else {
    ShowNewView(kViewDesk);
    showUnreadIcon();
  }
  scheduleOnce(&LobbyScene::QueryVIPInfo, kRetrySeconds);
  schedule(&LobbyScene::getMailInfo, kMailSeconds);
  if (Plaza()) Plaza()->QueryTaskInfo(0);

  // Sixteen bytes hold any 32-bit number: at most ten digits, a sign and the terminator.
  char userId[16];
  std::snprintf(userId, sizeof userId, "%d", static_cast<int>(UserData().dwUserID));
  // Comes after buildHeadIcon, which sets the g_facePath that the callback may send.
  KTAccountManagerC::loginWithGameUser(userId, &LobbyScene::loginWithGameUserCallback);
  createChatBoard();
  // Comes last, when the widgets, the badge, the carousel and the chat are all in place.
  applyEditionSkin();
  return true;
}

// Refreshes the coins on each entry, since they may have changed after init filled the label.
void LobbyScene::onEnter() {
  LayerExit::onEnter();
  updateCoin();
  const int edition = Edition();
  // The Brisca edition's VIP bar shows the player's experience.
  if (edition == OrvexUtility::kBrisca) getExp();
  // init may already have started the lobby music, so this edition stops it here instead of just
  // not playing it.
  if (edition == OrvexUtility::kCendral) {
    Sound::getInstance()->stopMusic();
  } else if (engine::UserDefault::instance()->getBoolForKey("Music", true)) {
    Sound::getInstance()->playMusicByPath(kLobbyMusic);
  }
}

// ---- init's parts ----

void LobbyScene::dressLayout() {
  engine::ui::Widget* root = m_pMainLayout;
  if (!root) return;
  ui::ResMap& res = LobbyRes::getInstance();
  ui::ResMap& common = CommonRes::getInstance();
  // Both helpers return null for a name that the layout lacks or that belongs to another kind of
  // widget, so results are tested before use.
  auto image = [&](const char* name, const std::string& texture) {
    auto* view = engine::ui::findWidgetAs<engine::ui::ImageView>(root, name);
    if (view) view->loadTexture(texture);
    return view;
  };
  auto button = [&](const char* name, int tag, const std::string& normal, const std::string& pressed) {
    auto* b = engine::ui::findWidgetAs<engine::ui::Button>(root, name);
    if (!b) return b;
    b->setTag(tag);
    b->loadTextures(normal, pressed, "");
    b->setTouchHandler(this, &LobbyScene::OnBtnCallBack);
    return b;
  };

  if (engine::ui::Widget* back = image("Main_BackGround", res["backgroudImg"])) back->setVisible(true);
  m_pFaceButton = button("Btn_Face", 8, res["Btn_face"], res["Btn_face"]);
  if (engine::ui::Widget* notice = image("Image_Notice", res["Image_Notice"])) notice->setSize(engine::Size(1450, 80));
  if (auto* badge = engine::ui::findWidgetAs<engine::ui::Button>(root, "top")) {
    badge->setTag(10);
    badge->loadTextures(res["rank_bg"], res["rank_bg"], "");
    badge->setTouchHandler(this, &LobbyScene::OnBtnCallBack);
    // Kept as the layout has always placed it: both coordinates from its horizontal one.
    const float x = badge->position().x;
    // A horizontal position of 200 gives (200, 340).
    badge->setPosition(engine::Point(x, x + 140));
    m_pRankBadge = badge;
  }
  for (const FunctionButton& b : kFunctionButtons) button(b.name, b.tag, res[b.normal], res[b.pressed]);
  m_pNickName = engine::ui::findWidget(root, "Label_Name");
  m_pCoin = engine::ui::findWidget(root, "Label_Coin");
  image("Image_34", res["border_bg_exp"]);
  m_pVipBar = image("lobby_vipbar", res["border_bg_up"]);
  if (m_pVipBar) {
    // A width of 60 is the empty bar: updateVipProgress adds the filled part to the same 60.
    m_pVipBar->setSize(engine::Size(60, 64));
    if (Edition() == OrvexUtility::kCendral) m_pVipBar->setVisible(false);
  }
  m_pVipNum = engine::ui::findWidget(root, "Label_VipNum");
  SetText(m_pVipNum, std::to_string(UserData().wDescribe24));
  m_pVipText = engine::ui::findWidget(root, "txt_vipbar");
  // The text for level 0 with nothing charged. It stays when updateVipProgress returns early, for
  // example while the limit is 0.
  SetText(m_pVipText, "0/99");
  image("board_chips", common["board_chips"]);
}

// The size is counted in characters, not bytes. The extra zeroed element ends the text even when
// the field is full and has no terminator of its own.
std::string LobbyScene::FieldText(const void* field, size_t units) {
  // Copied out: the field may sit unaligned in a packed record.
  std::vector<TCHAR> copy(units + 1, 0);
  std::memcpy(copy.data(), field, units * sizeof(TCHAR));
  char out[96] = {};
  TChar2Utf8(copy.data(), out, static_cast<int>(sizeof out));
  // Caps the result at 95 bytes and ends it whatever the conversion wrote.
  out[sizeof out - 1] = '\0';
  return out;
}

std::string LobbyScene::nickName() {
  const tagGlobalUserData user = UserData();
  return FieldText(user.szNickName, 32);
}

std::string LobbyScene::builtInFace(WORD faceId) {
  char path[64];
  // The remainder keeps any id within the built-in pictures: an id equal to kBuiltInFaces gives
  // face 0 again.
  std::snprintf(path, sizeof path, "Common/face/lobby_face_%d.jpg", faceId % kBuiltInFaces);
  return path;
}

std::string LobbyScene::ownFacePath() const {
  const tagGlobalUserData user = UserData();
  CustomFaceManage* faces = CustomFaceManage::m_pCustomFaceManage;
  // The player's own picture is used only with logon type 1 and when its file is already there;
  // otherwise the built-in face stands in.
  const bool social = appLinks().loggedOnIdentity().cbLogonType == 1;
  if (social && faces && faces->isCustomFaceExist(user.dwUserID)) return faces->FacePath(user.dwUserID);
  // The built-in face, through its copy in the cache; the packed file when no copy is made.
  const std::string builtIn = builtInFace(user.wFaceID);
  const std::string cached = CZelmGameSDK::saveFileFromAssetsToCache(builtIn.c_str());
  return cached.empty() ? builtIn : cached;
}

// Changes the shown picture only; g_facePath keeps the path that buildHeadIcon stored.
void LobbyScene::setFace(const std::string& path) {
  if (m_pFaceImage) m_pFaceImage->setTexture(path);
}

void LobbyScene::buildHeadIcon() {
  if (!m_pFaceButton) return;
  engine::Sprite* stencil = engine::Sprite::create(kFaceStencil);
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  if (!clip) return;
  clip->setAlphaThreshold(0.05f);
  const engine::Size button = m_pFaceButton->contentSize();
  // Without a stencil the size is zero, and the test below then skips the scaling and its
  // division.
  const engine::Size face = stencil ? stencil->contentSize() : engine::Size();
  clip->setPosition(engine::Point(button.width / 2, button.height / 2));
  // Each axis is scaled on its own so that the picture fills the button: a button 150 wide and a
  // face 100 wide give 1.5.
  if (face.width > 0 && face.height > 0) clip->setScale(button.width / face.width, button.height / face.height);
  const std::string path = ownFacePath();
  m_pFaceImage = engine::Sprite::create(path);
  if (m_pFaceImage) clip->addChild(m_pFaceImage, 0, kFaceTag);
  m_pFaceButton->addChild(clip);
  // Kept for loginWithGameUserCallback, which is static and has no layer to ask.
  g_facePath = path;
}

void LobbyScene::buildRankBadge() {
  if (!m_pRankBadge || !m_pMainLayout) return;
  ui::ResMap& res = LobbyRes::getInstance();
  engine::ui::Widget* badge = m_pRankBadge;
  // A transparent layer over the badge keeps its taps.
  engine::ui::Panel* cover = engine::ui::Panel::create();
  cover->setName("top_cover");
  cover->setSize(badge->contentSize());
  cover->setAnchor(badge->anchor());
  cover->setPosition(badge->position());
  cover->setTouchEnabled(true);
  // The panel's z is one less than the badge's, so the badge is drawn after it.
  m_pMainLayout->addChild(cover, badge->zOrder() - 1);

  engine::ClippingNode* lightClip = engine::ClippingNode::create(engine::Sprite::create(res["rank_LightBG"]));
  lightClip->setAnchor(engine::Point(0.5f, 0.5f));
  lightClip->setAlphaThreshold(0.1f);
  lightClip->setPosition(engine::Point(badge->contentSize().width / 2, 370));
  if (engine::Sprite* light = engine::Sprite::create(res["rank_Light"])) {
    light->setScale(0.4f, 1.0f);
    light->setSkewX(40);
    light->setAnchor(engine::Point(0.5f, 0.5f));
    const float width = lightClip->stencil() ? lightClip->stencil()->contentSize().width : 0;
    // One round takes 2.5 seconds: a one-second sweep to the stencil's right edge, a jump back to
    // x -100, and a wait of 1.5 seconds. The first sweep starts from the sprite's initial place,
    // later ones from -100.
    light->runAction(engine::act::forever(engine::act::sequence({engine::act::moveTo(1.0f, engine::Point(width, 0)),
                                                                 engine::act::place(engine::Point(-100, 0)),
                                                                 engine::act::delay(1.5f)})));
    lightClip->addChild(light);
    m_pRankLight = light;
  }
  badge->addChild(lightClip);

  for (const char* name : kBadgeEntries) {
    engine::ui::Widget* entry = engine::ui::findWidget(badge, name);
    if (!entry) continue;
    // Taps on an entry are left to the badge button, which carries tag 10.
    entry->setTouchEnabled(false);
    engine::ClippingNode* clip = engine::ClippingNode::create(engine::Sprite::create(kFaceStencil));
    clip->setScale(0.35f);
    clip->setAlphaThreshold(0.05f);
    clip->setPosition(engine::Point(50, 48));
    // Hidden until updateRankList has a player to show; places without one stay empty.
    if (engine::Sprite* face = engine::Sprite::create(builtInFace(0))) {
      face->setVisible(false);
      clip->addChild(face, 0, kFaceTag);
    }
    // The clip under the entry and the face under the clip carry the same tag, and updateRankList
    // goes down through both.
    entry->addChild(clip, 0, kFaceTag);
  }
}

// The game list's carousel (the carousel's code fills it).
void LobbyScene::createCarousel() {
  RolMenu* carousel = RolMenu::create();
  m_pCarousel = carousel;
  carousel->setContentSize(engine::Size(1920, 1080));
  const engine::Size win = engine::Director::instance().winSize();
  carousel->setPosition(engine::Point(win.width / 2, win.height / 2 + 10));
  addChild(carousel, 1);
}

void LobbyScene::createMarquee() {
  MarqueeLayout* marquee = MarqueeLayout::create();
  marquee->setPosition(engine::Point(220, 800));
  addChild(marquee, 2);
}

// The chat places itself by edition.
void LobbyScene::createChatStrip() { addChild(LobbyChat::create(), kChatZ); }

void LobbyScene::createChatBoard() { createChatStrip(); }


// ---- what the lobby shows ----

void LobbyScene::ShowWaitAction(bool bShow) {
  // The old animation goes first in either case, so there is at most one, and calling this twice
  // with true restarts it.
  if (m_pWaitAction) {
    m_pWaitAction->removeFromParent();
    m_pWaitAction = nullptr;
  }
  if (!bShow) return;
  // The armature is created by name from this file's data, so the file has to be added first.
  engine::ArmatureLibrary::instance().addFile(CommonRes::getInstance()["PlantfromWaitAni_ExportJson"]);
  engine::Armature* wait = engine::Armature::create("PlantfromWaitAni");
  if (!wait) return;
  wait->setName("PlantfromWaitAni");
  wait->setPosition(VisibleCentre());
  addChild(wait, kWaitZ);
  wait->play("waitAni");
  m_pWaitAction = wait;
}

void LobbyScene::MessageBox(const std::string& text, const PopupLayer::Callback& callback, int okTag) {
  MessageBox(CommonRes::getInstance()["alertView"], text, callback, okTag);
}

void LobbyScene::MessageBox(const std::string& text, const PopupLayer::Callback& callback, int okTag,
                            int cancelTag) {
  MessageBox(CommonRes::getInstance()["alertView"], text, callback, okTag, cancelTag);
}

void LobbyScene::MessageBox(const std::string& background, const std::string& text,
                            const PopupLayer::Callback& callback, int okTag) {
  // A negative cancel tag means a box with the OK button alone.
  MessageBox(background, text, callback, okTag, -1);
}

void LobbyScene::MessageBox(const std::string& background, const std::string& text,
                            const PopupLayer::Callback& callback, int okTag, int cancelTag) {
  // One lobby alert at a time: a second one is dropped.
  if (PopupLayer::popLayer) return;
  PopupLayer* box = PopupLayer::create(background.c_str());
  if (!box) return;
  const engine::Director& director = engine::Director::instance();
  const engine::Point origin = director.visibleOrigin();
  // The box is placed at the upper left corner of the visible area, not at its centre.
  box->setPosition(origin.x, origin.y + director.visibleSize().height);
  box->setTitle("", 25);
  box->setContentText(text.c_str(), 48, 50, 150);
  box->setCallBackFunc(callback);
  ui::ResMap& common = CommonRes::getInstance();
  box->addButton(common["okNormal"].c_str(), common["okPress"].c_str(), okTag);
  // Zero counts as a real tag here and still gives a cancel button.
  if (cancelTag >= 0) box->addButton(common["cancelNormal"].c_str(), common["cancelPress"].c_str(), cancelTag);
  addChild(box, kPopupZ);
}

void LobbyScene::alert(const std::string& text) { MessageBox(text, PopupLayer::Callback(), 0); }

void LobbyScene::updateCoin() {
  const tagGlobalUserData user = UserData();
  char digits[32];
  std::snprintf(digits, sizeof digits, "%lli", static_cast<long long>(user.lUserScore));
  SetText(m_pCoin, IntTransferThree(digits));
  if (m_pSecondCoin) {
    // The division drops the remainder: a score of 12345 shows as 123.
    std::snprintf(digits, sizeof digits, "%lli", static_cast<long long>(user.lUserScore / 100));
    SetText(m_pSecondCoin, IntTransferThree(digits));
  }
}

// Puts a comma before each group of three, working from the right so that the positions still to
// come are not shifted by an insertion.
std::string LobbyScene::IntTransferThree(std::string digits) {
  // A sign stays in front of the groups.
  const size_t first = (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) ? 1 : 0;
  // "1234567" becomes "1234,567" at position 4 and then "1,234,567" at position 1, where the loop
  // ends. For "-123" the bound is 4 and so is the length, so no comma follows the sign.
  for (size_t at = digits.size(); at > first + 3;) {
    at -= 3;
    digits.insert(at, ",");
  }
  return digits;
}

// Sizes the VIP bar from the amount charged and the threshold of the current level, and writes
// both as text.
void LobbyScene::updateVipProgress() {
  const int limit = appLinks().limitMoney();
  const int charge = appLinks().chargeTotal();
  if (limit == 0 || Edition() == OrvexUtility::kBrisca || !m_pVipBar) return;
  const WORD level = UserData().wDescribe24;
  char text[32];
  // Level 3 has no entry in the table below, so it gets a fixed width and its own text.
  if (level == 3) {
    m_pVipBar->setSize(engine::Size(364, 64));
    std::snprintf(text, sizeof text, "%d/1999", charge);
    SetText(m_pVipText, text);
    return;
  }
  // Together with the level 3 case this keeps the index below 3. Higher levels leave the bar and
  // its text as they were.
  if (level >= 4) return;
  static constexpr int kThresholds[] = {99, 999, 1999};
  const int threshold = kThresholds[level];
  m_pVipBar->setVisible(!(Edition() == OrvexUtility::kCendral && level == 0));
  const float ratio = std::min(static_cast<float>(charge) / static_cast<float>(threshold), 1.0f);
  // At level 1 a charge of 333 against 999 gives a third, so the width is about 111 + 60 = 171.
  // The ratio is capped at 1, which limits the width to 394 however much was charged.
  m_pVipBar->setSize(engine::Size(ratio * 334 + 60, 64));
  std::snprintf(text, sizeof text, "%d/%d", charge, threshold);
  SetText(m_pVipText, text);
}

// Fills the badge with the first three players of the chart. Other modes do nothing.
void LobbyScene::updateRankList(BYTE mode) {
  if (mode != 0) return;
  const GameTaskInfo* store = Plaza() ? Plaza()->GetGameTaskInfo() : nullptr;
  const std::vector<tagGPOrderList> orders = store ? store->GetOrderList() : std::vector<tagGPOrderList>();
  // An empty answer keeps the players shown before instead of clearing the badge.
  if (!orders.empty()) {
    treasureOrderList.assign(orders.begin(), orders.begin() + std::min<size_t>(orders.size(), 3));
  }
  if (!m_pRankBadge) return;
  CustomFaceManage* faces = CustomFaceManage::m_pCustomFaceManage;
  for (size_t i = 0; i < treasureOrderList.size() && i < 3; ++i) {
    const tagGPOrderList& order = treasureOrderList[i];
    engine::ui::Widget* entry = engine::ui::findWidget(m_pRankBadge, kBadgeEntries[i]);
    if (!entry) continue;
    SetText(engine::ui::findWidget(entry, "nickname"), FieldText(order.szNickName, 32));
    engine::Node* clip = entry->childByTag(kFaceTag);
    auto* face = clip ? clip->childByTagAs<engine::Sprite>(kFaceTag) : nullptr;
    if (!face) continue;
    // A custom face is used when its file is present; otherwise it is requested and this pass
    // leaves the texture alone.
    if (order.wCustomFace != 0) {
      if (faces && faces->isCustomFaceExist(order.dwUserID)) {
        face->setTexture(faces->FacePath(order.dwUserID));
      } else if (faces) {
        // The face-ready notice refreshes the badge.
        faces->loadUserCustomFace(order.dwUserID, std::u16string());
      }
    } else {
      face->setTexture(builtInFace(order.wFaceID));
    }
    // A face still being fetched shows the picture the sprite already has, which is built-in face
    // 0 at first.
    face->setVisible(true);
  }
}

// Shows or hides the mark on the mail button. The mark is made when first needed and then reused,
// found again by its tag.
void LobbyScene::showUnreadIcon() {
  bool unread = false;
  if (const CGameLobby* lobby = CGameLobby::m_pGameLobby) {
    for (const Mail_Info& mail : lobby->GetLists().mails()) {
      // Bytes 598, 599 and 600 of the record: award, award taken, read.
      const BYTE hasAward = mail.cbMailData[594];
      const BYTE awardTaken = mail.cbMailData[595];
      const BYTE read = mail.cbMailData[596];
      // A mail that was read still counts while its award waits: read 1, award 1 and taken 0 set
      // the mark, and taken 1 clears that mail's claim.
      if (read == 0 || (hasAward != 0 && awardTaken == 0)) unread = true;
    }
  }
  engine::ui::Widget* button = m_pMainLayout ? engine::ui::findWidget(m_pMainLayout, "Btn_Email") : nullptr;
  if (!button) return;
  if (engine::Node* icon = button->childByTag(kUnreadTag)) {
    icon->setVisible(unread);
    return;
  }
  if (!unread) return;
  engine::Sprite* icon = engine::Sprite::create(CommonRes::getInstance()["iconLobby"]);
  if (!icon) return;
  const engine::Size size = button->contentSize();
  // The upper left corner of the button by default; two editions move it in from the upper right
  // corner.
  icon->setPosition(engine::Point(0, size.height));
  if (Edition() == OrvexUtility::kTalvor) icon->setPosition(engine::Point(size.width - 20, size.height - 25));
  if (Edition() == OrvexUtility::kCendral) icon->setPosition(engine::Point(size.width - 50, size.height - 50));
  button->addChild(icon, 0, kUnreadTag);
}

void LobbyScene::ProgressBar(float percent) {
  // The bar is made on the first call and kept, so later calls only move it.
  if (!m_pApkProgress) m_pApkProgress = AddAppProgressBar(this, kProgressZ, &m_pApkProgressBack);
  if (m_pApkProgress) m_pApkProgress->setPercentage(percent);
}

// Both answers arrive at OnBtnCallBack, told apart by their tags. While another alert is open,
// MessageBox drops this one and nothing is asked.
void LobbyScene::askLogout() {
  MessageBox(ui::LanguageText("LogoutPrompt"),
             [this](engine::Object* sender, TouchEvent event) { OnBtnCallBack(sender, event); }, TAG_LOGOUT_OK,
             TAG_LOGOUT_CANCEL);
}

// Cuts the lobby off from the outside while the layer still exists: first the shared pointer, then
// the routers, so no more notices reach a layer about to be replaced. The destructor clears the
// pointer again, which does nothing the second time.
void LobbyScene::leaveLobby() {
  LobbyScene* self = this;
  m_pLobbyScene.compare_exchange_strong(self, nullptr);
  for (notice::Router* router : {&m_ChatService, &m_Mission, &m_Safety, &m_GameRoom, &m_CustomAssets, &m_SlotExit})
    router->stop();
  OnLineAwardLayer::destoryInstance();
}

// The lobby stops listening before the room is closed, so notices caused by the closing are not
// handled by it.
void LobbyScene::logout() {
  leaveLobby();
  CloseGameRoom();
  KTAccountManagerC::logout();
  engine::Director::instance().replaceScene(LogonScene::createScene(true, m_bclearFb),
                                            engine::Transition::FlipHorizontal, kFlipSeconds);
}

void LobbyScene::onGameRoom(engine::Object* item) { m_GameRoom.deliver(item); }

// ---- the community SDK's answers ----

void LobbyScene::loginWithGameUserCallback(bool ok, const std::string&, const community::User* user,
                                           const community::Error* error) {
  // The error may be null, so it is tested before its code and text are logged.
  if (!ok) {
    LvLog("ktplay login failed code:%d info:%s", error ? error->code : 0, error ? error->description.c_str() : "");
    return;
  }
  LvLog("ktplay login success");
  const std::string nick = nickName();
  // The profile is sent only when the community's name differs from the game's. The face path goes
  // along with it, but a changed face alone does not cause an update.
  if (user && user->nickname != nick) {
    LvLog("g_facePath:%s", g_facePath.c_str());
    KTAccountManagerC::updateProfile(nick.c_str(), g_facePath.c_str(), 0, &LobbyScene::ktUpdateProfileCallback);
  }
}

void LobbyScene::ktUpdateProfileCallback(bool ok, const community::User*, const community::Error* error) {
  if (ok) {
    LvLog("ktplay udpate profile success");
  } else {
    LvLog("ktplay udpate profile failed code:%d info:%s", error ? error->code : 0,
          error ? error->description.c_str() : "");
  }
}

// ---- timers ----

void LobbyScene::QueryChartsAgain(float) {
  if (Plaza()) Plaza()->QueryCharts(0, 20);
}

void LobbyScene::QueryVIPInfo(float) {
  // The first try comes a second after init. If it is refused, or there is no plaza, one more
  // follows a second later and then no other.
  if (!(Plaza() && Plaza()->QueryVIPInformation(0))) scheduleOnce(&LobbyScene::QueryVIPInfoAgain, kRetrySeconds);
}

void LobbyScene::QueryVIPInfoAgain(float) {
  if (Plaza()) Plaza()->QueryVIPInformation(0);
}

void LobbyScene::getMailInfo(float) {
  // Without a plaza this round is skipped, and the repeating timer tries again a minute later.
  if (Plaza()) Plaza()->OnGetMail(static_cast<LONG>(UserData().dwUserID));
}

