/*
 * Fills the settings panel from its layout and acts on its buttons. init writes the texts,
 * switches and head picture, then makes the edition's adjustments, which must come after the texts
 * they move or recolour. Taps on the panel's table buttons and on the referrer box arrive in
 * OnBtnCallBack and are told apart by tag, while closing goes through onButton. Switch states live
 * in UserDefault, not in the panel. The referrer path runs from openSpreader to askSpreaderAward,
 * and updateSpreaderUI closes the box and shows the id.
 */
#include "lobby/SystemLayer.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <string>

#include "app/AppLinks.h"
#include "app/CustomFaceManage.h"
#include "app/GameDownload.h"
#include "app/GameLobby.h"
#include "app/ZelmGameSDK.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "lobby/LobbyScene.h"
#include "lobby/SpreaderLayer.h"
#include "net/TextConvert.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/services/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/ButtonTable.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"
#include "ui/Sound.h"

namespace {

using engine::ui::TouchEvent;
using engine::ui::Widget;

constexpr int kBuiltInFaces = 276;
constexpr char kFaceStencil[] = "Common/face/lobby_face_0.jpg";

// Both halves of a switch share one tag, so tapping either half toggles it. Their images are left
// null here because showSwitch picks them by state.
const ui::ButtonRow kButtons[] = {
    {"btn_MusicA", SystemLayer::TAG_MUSIC, nullptr, nullptr, nullptr, nullptr},
    {"btn_MusicB", SystemLayer::TAG_MUSIC, nullptr, nullptr, nullptr, nullptr},
    {"btn_SoundA", SystemLayer::TAG_SOUND, nullptr, nullptr, nullptr, nullptr},
    {"btn_SoundB", SystemLayer::TAG_SOUND, nullptr, nullptr, nullptr, nullptr},
    {"btn_logout", SystemLayer::TAG_LOGOUT, nullptr, "logout_normal", "logout_press", "logout_disable"},
    {"btn_Spreader", SystemLayer::TAG_SPREADER, nullptr, "recommend_normal", "recommend_press", "recommend_disable"},
};

// The editions' own colours and label shift; editions without a row keep the layout's.
struct Skin {
  int edition;
  float labelShift;
  bool recolours;
  engine::Color4 label;
  engine::Color4 value;
};
// Where recolours is false the two colours of the row are not read: Talvor only moves its labels
// 30 to the left.
const Skin kSkins[] = {
    {OrvexUtility::kTalvor, -30, false, {255, 255, 255, 255}, {255, 255, 255, 255}},
    {OrvexUtility::kBrisca, 0, true, {0, 226, 255, 255}, {0, 226, 255, 255}},
    {OrvexUtility::kCendral, 0, true, {246, 196, 72, 255}, {140, 140, 140, 255}},
};
constexpr const char* kLabels[] = {"Label_UID", "Label_Account", "Label_Version", "Label_Spreader", "Label_Sound",
                                   "Label_Music"};
constexpr const char* kValues[] = {"tex_NickName", "txt_UID", "txt_Account", "txt_Version", "IsLastVersion",
                                   "txt_Spreader"};

engine::ui::Text* TextAt(const engine::Node* root, const char* name) {
  return engine::ui::findWidgetAs<engine::ui::Text>(root, name);
}

void SetText(const engine::Node* root, const char* name, const std::string& text) {
  if (engine::ui::Text* widget = TextAt(root, name)) widget->setText(text);
}

void Show(const engine::Node* root, const char* name, bool shown) {
  if (Widget* widget = engine::ui::findWidget(root, name)) widget->setVisible(shown);
}

// The shift is relative, so a second call moves the widget again; the callers run once, from init.
void MoveX(const engine::Node* root, const char* name, float dx) {
  if (Widget* widget = engine::ui::findWidget(root, name)) widget->setPositionX(widget->position().x + dx);
}

// A 16-bit text as UTF-8, cut to what a 96-byte buffer holds.
std::string Utf8(const std::u16string& text) {
  char out[96] = {};
  TChar2Utf8(text.c_str(), out, static_cast<int>(sizeof out));
  // The last byte is forced to zero so that building the string stops inside the buffer however
  // much the conversion wrote.
  out[sizeof out - 1] = '\0';
  return out;
}

// 0 stands for no referrer as well as for no user info.
LONG ReferrerOf() {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  return user ? user->GetReferrerID() : 0;
}

bool InLobby() { return LobbyScene::m_pLobbyScene.load() != nullptr; }

// A referrer id is the game id as typed: decimal digits (leading zeros allowed) of a
// value that fits the request's 32 bits. Anything else is 0.
DWORD ReferrerId(const std::string& text) {
  if (text.empty()) return 0;
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  // Parsed in 64 bits so that a value just too large is seen rather than wrapped: 4294967296
  // parses and then fails the range check, while 0012 gives 12. A number beyond 64 bits is
  // reported by from_chars as an error.
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value <= std::numeric_limits<DWORD>::max() ? static_cast<DWORD>(value) : 0;
}

}  // namespace

SystemLayer* SystemLayer::create(float scale) { return engine::createAndInit<SystemLayer>(scale); }

SystemLayer::~SystemLayer() {
  // The volumes the switches left in the audio engine are what the next run starts with.
  engine::AudioEngine* audio = engine::AudioEngine::instance();
  Sound::getInstance()->setBgMusicVolume(audio->backgroundMusicVolume());
  Sound::getInstance()->setEffectsVolume(audio->effectsVolume());
}

bool SystemLayer::init(float scale) {
  const ui::DialogButton close[] = {
      {"btn_close", kCloseTag, CommonRes::getInstance, "btn_close_normal", "btn_close_hover", nullptr}};
  if (!initWithLayout(LobbyRes::getInstance(), "SystemLayer_json", close)) return false;
  setScale(scale);
  setBackTag(kCloseTag);
  const engine::Node* layout = root();
  ui::ResMap& res = LobbyRes::getInstance();
  if (auto* bg = engine::ui::findWidgetAs<engine::ui::ImageView>(layout, "Image_bg")) bg->loadTexture(res["Image_bg"]);

  SetText(layout, "IsLastVersion", ui::LanguageText("latestVersion"));
  SetText(layout, "Label_Account", ui::LanguageText("userAcc"));
  SetText(layout, "Label_Version", ui::LanguageText("Version"));
  SetText(layout, "Label_Spreader", ui::LanguageText("Presenter"));

  CGameDownload* updater = LobbyUpdater();
  // Without an updater the version is taken as empty, which selects the text that carries no
  // version number.
  const std::string newest = updater ? updater->getGameNewVision() : std::string();
  SetText(layout, "IsLastVersion",
          newest.empty() ? ui::LanguageText("new_vesion_1") : ui::LanguageText("new_vesion_2") + newest);

  // Without user info the layout's own texts stay in these three places.
  if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) {
    SetText(layout, "tex_NickName", Utf8(user->GetNickName()));
    SetText(layout, "txt_UID", std::to_string(static_cast<int>(user->GetGameID())));
    SetText(layout, "txt_Account", Utf8(user->GetAccounts()));
  }
  SetText(layout, "txt_Version", CZelmGameSDK::GetVersionName());

  ui::BindButtons(layout, kButtons, &res, [this](Widget& button, TouchEvent event) { OnBtnCallBack(&button, event); });
  // A key not yet stored counts as on. toggleMusic and toggleSound use the same default, and they
  // must agree or the first tap would not match the picture.
  engine::UserDefault* defaults = engine::UserDefault::instance();
  showSwitch("btn_MusicA", "btn_MusicB", defaults->getBoolForKey("Music", true));
  showSwitch("btn_SoundA", "btn_SoundB", defaults->getBoolForKey("Sound", true));

  buildHead();

  // Either the referrer's label and id or the button is chosen here, but the button is hidden
  // again at the end of init whatever the result.
  const LONG referrer = ReferrerOf();
  Show(layout, "Label_Spreader", referrer != 0);
  Show(layout, "txt_Spreader", referrer != 0);
  Show(layout, "btn_Spreader", referrer == 0);
  if (referrer != 0) SetText(layout, "txt_Spreader", std::to_string(static_cast<int>(referrer)));

  const int edition = OrvexUtility::getInstance()->type;
  if (edition == OrvexUtility::kVietnam || edition == OrvexUtility::kEnglish) {
    MoveX(layout, "txt_Account", 50);
    MoveX(layout, "txt_Version", 20);
    if (engine::ui::Text* latest = TextAt(layout, "IsLastVersion")) latest->setFontSize(22);
    Widget* label = engine::ui::findWidget(layout, "Label_Spreader");
    Widget* id = engine::ui::findWidget(layout, "txt_Spreader");
    // Places the id 10 past the label's right edge, whatever the anchors. A label at x 100, 80
    // wide with anchor 0.5, ends at 140; an id 60 wide with anchor 0.5 then goes to 180, so its
    // left edge is at 150. The widths depend on the texts, which is why those are set earlier.
    if (label && id) {
      const float right = label->position().x + (1 - label->anchor().x) * label->contentSize().width;
      id->setPositionX(right + 10 + id->anchor().x * id->contentSize().width);
    }
  }
  hideLogonOut();
  applySkin(edition);
  // The referrer entry is not offered from this panel in any edition; the path behind
  // the button works when it is shown.
  Show(layout, "btn_Spreader", false);
  return true;
}

// Puts the player's picture into the head frame, clipped to the shape of a stencil. A missing
// frame, clip or picture ends the work early and the panel goes on without it.
void SystemLayer::buildHead() {
  const engine::Node* layout = root();
  auto* frame = engine::ui::findWidgetAs<engine::ui::ImageView>(layout, "Image_face");
  if (!frame) return;
  frame->loadTexture(LobbyRes::getInstance()["img_face"]);
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  const DWORD userId = user ? user->GetUserID() : 0;
  std::string path;
  CustomFaceManage* faces = CustomFaceManage::m_pCustomFaceManage;
  // A custom picture needs both logon type 1 and a file already present for this user; anything
  // else falls back to a built-in face.
  if (appLinks().loggedOnIdentity().cbLogonType == 1 && faces && faces->isCustomFaceExist(userId)) {
    path = faces->FacePath(userId);
  } else {
    char builtIn[64];
    // The remainder keeps the number within the built-in pictures, 0 to 275: face 300 becomes 24.
    const int face = (user ? user->GetFaceID() : 0) % kBuiltInFaces;
    std::snprintf(builtIn, sizeof builtIn, "Common/face/lobby_face_%d.jpg", face);
    path = builtIn;
  }
  engine::Sprite* stencil = engine::Sprite::create(kFaceStencil);
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  engine::Sprite* face = engine::Sprite::create(path);
  if (!clip || !face) return;
  clip->setName("face_clip");
  clip->setAlphaThreshold(0.05f);
  const engine::Size box = frame->contentSize();
  const engine::Size own = face->contentSize();
  clip->setPosition(box.width / 2, box.height / 2);
  // The clip is scaled, not the picture, so stencil and face change together. A 240 wide face in a
  // 120 wide frame gives 0.5. Each axis has its own factor, so the face fills the frame even if it
  // is stretched, and the size test avoids dividing by zero.
  if (own.width > 0 && own.height > 0) clip->setScale(box.width / own.width, box.height / own.height);
  face->setName("img_face");
  clip->addChild(face);
  frame->addChild(clip);
}

// The picture names tell the state, not the switch: on uses the btn_Sound pair and off the
// btn_Music pair, for music and sound alike. One picture serves all three button states, so a
// press does not change the look.
void SystemLayer::showSwitch(const char* a, const char* b, bool on) {
  ui::ResMap& res = LobbyRes::getInstance();
  const std::string& first = res[on ? "btn_SoundA" : "btn_MusicA"];
  const std::string& second = res[on ? "btn_SoundB" : "btn_MusicB"];
  if (auto* button = engine::ui::findWidgetAs<engine::ui::Button>(root(), a)) button->loadTextures(first, first, first);
  if (auto* button = engine::ui::findWidgetAs<engine::ui::Button>(root(), b))
    button->loadTextures(second, second, second);
}

// Logging out and sending a referrer both need the lobby scene, so their buttons are hidden when
// the panel is opened elsewhere.
void SystemLayer::hideLogonOut() {
  if (InLobby()) return;
  Show(root(), "btn_logout", false);
  Show(root(), "btn_Spreader", false);
}

// The id is read from the user info, so the new referrer must be stored there before this is
// called.
void SystemLayer::updateSpreaderUI() {
  closeSpreader();
  Show(root(), "btn_Spreader", false);
  Show(root(), "Label_Spreader", true);
  Show(root(), "txt_Spreader", true);
  SetText(root(), "txt_Spreader", std::to_string(static_cast<int>(ReferrerOf())));
}

void SystemLayer::onButton(int tag) {
  if (tag == kCloseTag) closeByOwner(widget("btn_close"));
}

// The referrer box's buttons carry SpreaderLayer's tags, so TAG_SPREADER_CLOSE and TAG_SPREADER_OK
// have to equal its 4 and 5, and the other cases must differ from them.
void SystemLayer::OnBtnCallBack(engine::Object* sender, TouchEvent event) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (event != TouchEvent::Ended || !node) return;
  switch (node->tag()) {
    case TAG_MUSIC: toggleMusic(); break;
    case TAG_SOUND: toggleSound(); break;
    case TAG_LOGOUT:
      if (LobbyScene* lobby = LobbyScene::m_pLobbyScene.load()) lobby->askLogout();
      break;
    case TAG_SPREADER: openSpreader(); break;
    case TAG_SPREADER_CLOSE: closeSpreader(); break;
    case TAG_SPREADER_OK: askSpreaderAward(); break;
    default: break;
  }
}

void SystemLayer::toggleMusic() {
  engine::UserDefault* defaults = engine::UserDefault::instance();
  // The stored flag is the state, not what is currently playing, so reopening the panel shows the
  // same position.
  const bool on = !defaults->getBoolForKey("Music", true);
  // Stored first: the music only plays while it is on.
  defaults->setBoolForKey("Music", on);
  if (on) Sound::getInstance()->playBgMusic(MUSIC_LOBBY);
  else engine::AudioEngine::instance()->stopBackgroundMusic();
  showSwitch("btn_MusicA", "btn_MusicB", on);
}

// Switching off stops the running effects and also sets the volume to 0, so effects started later
// stay silent. Switching on sets 0.5 whatever the volume was before, and the destructor hands the
// resulting level on to Sound.
void SystemLayer::toggleSound() {
  engine::UserDefault* defaults = engine::UserDefault::instance();
  const bool on = !defaults->getBoolForKey("Sound", true);
  defaults->setBoolForKey("Sound", on);
  engine::AudioEngine* audio = engine::AudioEngine::instance();
  if (on) {
    audio->resumeAllEffects();
    audio->setEffectsVolume(0.5f);
  } else {
    audio->stopAllEffects();
    audio->setEffectsVolume(0.0f);
  }
  showSwitch("btn_SoundA", "btn_SoundB", on);
}

void SystemLayer::openSpreader() {
  // One box at a time: the pointer stays set until closeSpreader clears it, so a second tap does
  // nothing.
  if (m_pSpreader) return;
  m_pSpreader = SpreaderLayer::create();
  if (!m_pSpreader) return;
  m_pSpreader->SetBtnCallBack(this, &SystemLayer::OnBtnCallBack);
  addChild(m_pSpreader, 10);
}

void SystemLayer::closeSpreader() {
  if (!m_pSpreader) return;
  // Its own button may be the caller: it goes at the end of the frame.
  m_pSpreader->removeFromParentLater();
  // Cleared at once although the box is still attached until the frame ends, so later calls treat
  // it as closed and openSpreader may already create another.
  m_pSpreader = nullptr;
}

// Sends the typed id to the plaza. 0 covers empty, malformed and too large input as well as a
// typed 0, and each of these gets the same message with the box left open. A sent request leaves
// it open too; updateSpreaderUI is what closes it.
void SystemLayer::askSpreaderAward() {
  if (!m_pSpreader || !InLobby()) return;
  const DWORD id = ReferrerId(m_pSpreader->typedId());
  if (id == 0) {
    OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(),
                                            ui::LanguageText("spreader_5").c_str(), PopupLayer::Callback(), 0);
    return;
  }
  if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) plaza->GetSpreaderAward(id);
}

// An edition without a row in the table matches nothing and keeps the layout's look. Labels are
// moved by the row's shift, while the values are only recoloured, so a row that does not recolour
// skips them entirely.
void SystemLayer::applySkin(int edition) {
  for (const Skin& skin : kSkins) {
    if (skin.edition != edition) continue;
    for (const char* name : kLabels) {
      MoveX(root(), name, skin.labelShift);
      if (engine::ui::Text* text = TextAt(root(), name); text && skin.recolours) text->setTextColor(skin.label);
    }
    if (!skin.recolours) continue;
    for (const char* name : kValues)
      if (engine::ui::Text* text = TextAt(root(), name)) text->setTextColor(skin.value);
  }
}
