#include "lobby/LogonLayer.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/GameLobby.h"
#include "app/ZelmGameSDK.h"
#include "config/ClientSettings.h"
#include "net/DataEncrypt.h"
#include "net/TextConvert.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "ui/ButtonTable.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LoginRes.h"
#include "ui/OrvexUtility.h"

using engine::ui::Button;
using engine::ui::EditBox;
using engine::ui::TouchEvent;
using engine::ui::Widget;

namespace {

// The close pictures of the back buttons are shared ones: the common table holds them.
const ui::ButtonRow kButtons[] = {
    {"btn_mian_login", LogonLayer::TAG_PLAY_NOW, LoginRes::getInstance, "btn_playnow_normal", "btn_playnow_hover",
     nullptr},
    {"btn_main_logon", LogonLayer::TAG_OPEN_LOGON, LoginRes::getInstance, "btn_login_normal", "btn_login_hover",
     nullptr},
    {"btn_facebook_login", LogonLayer::TAG_FACEBOOK, LoginRes::getInstance, "btn_fblogin_normal",
     "btn_fblogin_hover", nullptr},
    {"btn_resgister", LogonLayer::TAG_REGISTER, LoginRes::getInstance, "btn_play_now_normal", "btn_play_now_hover",
     "btn_play_now_disable"},
    {"btn_logon", LogonLayer::TAG_LOGON, LoginRes::getInstance, "btn_log_in_normal", "btn_log_in_hover", nullptr},
    {"btn_register_back_mainlayer", LogonLayer::TAG_BACK, CommonRes::getInstance, "btn_close_normal",
     "btn_close_hover", nullptr},
    {"btn_logon_back_mainlayer", LogonLayer::TAG_BACK, CommonRes::getInstance, "btn_close_normal",
     "btn_close_hover", nullptr},
};

// Labels of both pages and their log-on resource textures.
const std::pair<const char*, const char*> kLabelImages[] = {
    {"Image_register_account", "account_txt"}, {"Image_register_password", "password_txt"},
    {"Image_logon_account", "account_txt"},    {"Image_logon_password", "password_txt"},
    {"Image_40", "tips_txt"},                  {"Image_41", "tips_txt"},
};

const engine::Color3 kBoxTextColour(84, 0, 103);
constexpr int kBoxFontSize = 40;
constexpr int kPlaceholderFontSize = 36;
constexpr int kBoxMaxLength = 16;
constexpr size_t kMinLength = 8;
constexpr size_t kMaxLength = 16;
constexpr size_t kMaxPasswordBytes = 66;

// n bytes from the system's random source; a quick-play password must not follow from
// the time of the tap.
void randomBytes(unsigned char* out, size_t n) {
  size_t got = 0;
  while (got < n) {
    ssize_t r = getrandom(out + got, n - got, 0);
    if (r > 0) {
      got += static_cast<size_t>(r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    break;
  }
  if (got == n) return;
  int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  while (fd >= 0 && got < n) {
    ssize_t r = read(fd, out + got, n - got);
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  if (fd >= 0) close(fd);
}

// A uniform pick below `range` (no modulo bias).
unsigned randomBelow(unsigned range) {
  const unsigned limit = 256 - 256 % range;
  unsigned char b = 0;
  do randomBytes(&b, 1);
  while (b >= limit);
  return b % range;
}

engine::ImageKind fileKind() { return engine::ImageKind::File; }

}  // namespace

const std::string& LogonLayer::NoPasswordCode() {
  static const std::string marker = [] {
    TCHAR wide[16] = {};
    Char2TChar(zg::settings::kNoPasswordMarker, wide, 16);
    char utf8[64] = {};
    TChar2Utf8(wide, utf8, sizeof utf8);
    return std::string(utf8);
  }();
  return marker;
}

LogonLayer* LogonLayer::create() { return engine::createAndInit<LogonLayer>(); }

LogonLayer::LogonLayer() { NoPasswordCode(); }

LogonLayer::~LogonLayer() {
  for (EditBox* box : {m_pRegisterAccount, m_pRegisterPassword, m_pLogonAccount, m_pLogonPassword, m_pInputBoard})
    if (box) box->setDelegate(nullptr);
}

EditBox* LogonLayer::makeBox(engine::Node* parent, const char* frameImage, engine::Point position,
                             const char* placeholder, engine::ui::InputMode mode, bool password) {
  EditBox* box = EditBox::create(engine::Size(500, 90), CommonRes::getInstance()["input_board"], fileKind());
  if (!box) return nullptr;
  box->setAnchor(engine::Point(0.5f, 0.5f));
  box->setPosition(position);
  box->setFontSize(kBoxFontSize);
  box->setFontColor(kBoxTextColour);
  box->setPlaceholder(ui::LanguageText(placeholder));
  box->setPlaceholderFontSize(kPlaceholderFontSize);
  box->setMaxLength(kBoxMaxLength);
  box->setInputMode(mode);
  if (password) box->setInputFlag(engine::ui::InputFlag::Password);
  box->setDelegate(this);
  if (frameImage) {
    if (auto* frame = engine::ui::findWidgetAs<engine::ui::ImageView>(m_pRoot, frameImage))
      frame->loadTexture(CommonRes::getInstance()["input_board_bg"]);
  }
  if (parent) parent->addChild(box);
  return box;
}

bool LogonLayer::init() {
  if (!engine::ColorLayer::initWithColor(engine::Color4(0, 0, 0, 0))) return false;
  m_pRoot = engine::ui::LayoutReader::readFile(CommonRes::getInstance()["gameLogon_1_json"]);
  if (!m_pRoot) return false;
  m_pRoot->setAnchor(engine::Point(0.5f, 0.5f));
  addChild(m_pRoot);

  m_pLogonPage = engine::ui::findWidget(m_pRoot, "logonLayer");
  m_pRegisterPage = engine::ui::findWidget(m_pRoot, "registerLayer");
  m_pMainPage = engine::ui::findWidget(m_pRoot, "mainLayer");

  auto& login = LoginRes::getInstance();
  ui::BindButtons(m_pRoot, kButtons, nullptr, [this](Widget& button, TouchEvent e) { onButtonEvent(&button, e); });
  Widget* registerPanel = engine::ui::findWidget(m_pRoot, "Image_register");
  Widget* logonPanel = engine::ui::findWidget(m_pRoot, "Image_logon");
  for (Widget* panel : {registerPanel, logonPanel})
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(panel))
      image->loadTexture(CommonRes::getInstance()["popUpBoxBg"]);
  for (const auto& label : kLabelImages)
    if (auto* image = engine::ui::findWidgetAs<engine::ui::ImageView>(m_pRoot, label.first))
      image->loadTexture(login[label.second]);

  using engine::ui::InputMode;
  m_pRegisterAccount = makeBox(registerPanel, "Image_7", {478, 669}, "common_input_account", InputMode::EmailAddress, false);
  m_pRegisterPassword = makeBox(registerPanel, "Image_7_0", {479, 483}, "common_input_password", InputMode::Any, false);
  m_pLogonAccount = makeBox(logonPanel, "Image_10", {478, 669}, "common_input_account", InputMode::EmailAddress, false);
  m_pLogonPassword = makeBox(logonPanel, "Image_11", {479, 483}, "common_input_password", InputMode::Any, true);
  m_pInputBoard = makeBox(m_pRoot, nullptr, {960, 540}, "common_input_account", InputMode::EmailAddress, false);
  if (m_pRegisterAccount) m_pRegisterAccount->setName("register_account");
  if (m_pRegisterPassword) m_pRegisterPassword->setName("register_password");
  if (m_pLogonAccount) m_pLogonAccount->setName("logon_account");
  if (m_pLogonPassword) m_pLogonPassword->setName("logon_password");
  if (m_pInputBoard) m_pInputBoard->setName("input_board");

  const int edition = OrvexUtility::getInstance()->type;
  if (edition == OrvexUtility::kTalvor) chTalvorSkin();
  if (edition == OrvexUtility::kCendral) setCendralInterface();

  if (auto* version = engine::Label::createWithSystemFont("V " + CZelmGameSDK::GetVersionName(), "", 40)) {
    version->setName("version");
    version->setPosition(engine::Point(84, 1027));
    m_pRoot->addChild(version);
  }

  // Nothing beneath the form hears a touch.
  setTouchEnabled(true);
  setSwallowsTouches(true);

  changeUIImage();
  return true;
}

void LogonLayer::changeUIImage() {
  // The panel itself: a downloaded layout has nothing else to show it on.
  if (auto* panel = engine::ui::findWidgetAs<engine::ui::Panel>(m_pRoot, "Panel_14"))
    panel->setBackgroundImage(LoginRes::getInstance()["backgroudImg"]);
}

void LogonLayer::chTalvorSkin() {
  // Edition 2 keeps the main page beside the others: the pages sit to its right.
  if (m_pMainPage && m_pLogonPage && m_pRegisterPage) {
    const float x = m_pMainPage->position().x + m_pMainPage->contentSize().width;
    m_pLogonPage->setPositionX(x);
    m_pRegisterPage->setPositionX(x);
  }
}

void LogonLayer::setCendralInterface() {
  // Edition 6 centres every page on the form.
  for (Widget* page : {m_pMainPage, m_pLogonPage, m_pRegisterPage}) {
    if (!page) continue;
    page->setAnchor(engine::Point(0.5f, 0.5f));
    page->setPosition(engine::Point(page->contentSize().width / 2, page->contentSize().height / 2));
  }
}

bool LogonLayer::isCharValid(const std::string& text) {
  for (unsigned char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

bool LogonLayer::isLengthValid(const std::string& text) {
  return text.size() >= kMinLength && text.size() <= kMaxLength;
}

void LogonLayer::getInputAcccount(const std::string& text) {
  m_strAccount = text;
  for (char& c : m_strAccount)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

void LogonLayer::getRandAccountString(char* buffer) {
  for (int i = 0; i < 4; ++i) buffer[i] = static_cast<char>('a' + randomBelow(26));
  for (int i = 4; i < 8; ++i) buffer[i] = static_cast<char>('0' + randomBelow(10));
  buffer[8] = '\0';
}

void LogonLayer::getRandPasswordString(char* buffer) {
  for (int i = 0; i < 8; ++i) buffer[i] = static_cast<char>('0' + randomBelow(10));
  buffer[8] = '\0';
}

std::string LogonLayer::storedDigest() {
  CGameLogonSink* sink = LobbyLogonSink();
  if (!sink) return std::string();
  DWORD user = 0;
  char account[CGameLogonSink::kCredentialSize] = {};
  char password[CGameLogonSink::kCredentialSize] = {};
  int type = 0;
  sink->GetLastLogonUserWithOutLoginType(user, account, password, type);
  std::string digest = password;
  std::memset(password, 0, sizeof password);
  return digest;
}

void LogonLayer::switchLayerStatue(int page) {
  const bool talvor = OrvexUtility::getInstance()->type == OrvexUtility::kTalvor;
  auto show = [](Widget* w, bool on) {
    if (w) w->setVisible(on);
  };
  switch (page) {
    case 2: {
      show(m_pRegisterPage, false);
      show(m_pLogonPage, true);
      show(m_pMainPage, talvor);
      DWORD user = 0;
      char account[CGameLogonSink::kCredentialSize] = {};
      char password[CGameLogonSink::kCredentialSize] = {};
      int type = 0;
      CGameLogonSink* sink = LobbyLogonSink();
      const bool stored = sink && sink->GetLastLogonUserWithOutLoginType(user, account, password, type) &&
                          account[0] && password[0];
      std::memset(password, 0, sizeof password);
      if (m_pLogonAccount) m_pLogonAccount->setText(stored ? account : "");
      if (m_pLogonPassword) m_pLogonPassword->setText(stored ? NoPasswordCode() : "");
      break;
    }
    case 3: {
      show(m_pRegisterPage, true);
      show(m_pMainPage, talvor);
      show(m_pLogonPage, false);
      char account[9], password[9];
      getRandAccountString(account);
      getRandPasswordString(password);
      if (m_pRegisterAccount) m_pRegisterAccount->setText(account);
      if (m_pRegisterPassword) m_pRegisterPassword->setText(password);
      break;
    }
    case 17:
      show(m_pRegisterPage, false);
      show(m_pLogonPage, false);
      show(m_pMainPage, true);
      break;
    default:
      break;
  }
}

void LogonLayer::messageBox(const char* key) {
  OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(),
                                          ui::LanguageText(key).c_str(), PopupLayer::Callback(), 0);
}

void LogonLayer::onButtonEvent(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  switch (node->tag()) {
    case TAG_LOGON: {
      const std::string account = m_pLogonAccount ? m_pLogonAccount->text() : std::string();
      const std::string password = m_pLogonPassword ? m_pLogonPassword->text() : std::string();
      const bool marker = password == NoPasswordCode();
      if (!isLengthValid(account) || (!marker && !isLengthValid(password))) return messageBox("account_length_tips");
      if (!isCharValid(account) || (!marker && !isCharValid(password))) return messageBox("again_input_account");
      getInputAcccount(account);
      if (marker) {
        m_strPassword = storedDigest();
      } else {
        char digest[33] = {};
        const size_t n = password.size() < kMaxPasswordBytes ? password.size() : kMaxPasswordBytes;
        md5_encryptex(reinterpret_cast<const BYTE*>(password.data()), static_cast<DWORD>(n), digest);
        m_strPassword = digest;
      }
      if (m_BtnCallback) m_BtnCallback(sender, TouchEvent::Ended);
      break;
    }
    case TAG_REGISTER: {
      const std::string account = m_pRegisterAccount ? m_pRegisterAccount->text() : std::string();
      const std::string password = m_pRegisterPassword ? m_pRegisterPassword->text() : std::string();
      if (!isLengthValid(account) || !isLengthValid(password)) return messageBox("account_length_tips");
      if (!isCharValid(account) || !isCharValid(password)) return messageBox("again_input_account");
      getInputAcccount(account);
      char digest[33] = {};
      md5_encryptex(reinterpret_cast<const BYTE*>(password.data()), static_cast<DWORD>(password.size()), digest);
      m_strPassword = digest;
      if (m_BtnCallback) m_BtnCallback(sender, TouchEvent::Ended);
      break;
    }
    case TAG_FACEBOOK:
      if (m_BtnCallback) m_BtnCallback(sender, TouchEvent::Ended);
      break;
    case TAG_PLAY_NOW:
      switchLayerStatue(3);
      break;
    case TAG_OPEN_LOGON:
      switchLayerStatue(2);
      break;
    case TAG_BACK:
      switchLayerStatue(17);
      break;
    default:
      break;
  }
}

void LogonLayer::editBoxEditingDidBegin(EditBox* box) {
  if (box && box == m_pLogonPassword) box->setText("");
}
