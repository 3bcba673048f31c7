#include "lobby/GiveLayer.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <limits>

#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "lobby/LobbyScene.h"
#include "app/PasswordDigest.h"
#include "net/TextConvert.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/ButtonTable.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"

namespace {

using engine::ui::EditBox;
using engine::ui::TouchEvent;
using engine::ui::Widget;

constexpr const char* kPanels[] = {"SaveMoneyPanel", "GetMoneyPanel", "PostMoneyPanel", "ChangeMoneyPWDPanel"};
constexpr int kTopLevelForTransfer = 40;
constexpr int kMaxBoxChars = 20;
constexpr float kBoxFontSize = 45;

struct BoxRow {
  int panel;  // index into kPanels
  float x, y;
  const char* placeholder;
  bool password;
};
// In the order of GiveLayer::Box.
constexpr BoxRow kBoxRows[] = {
    {0, 524, 389, "CinError4", false},          {1, 529, 460, "pls_inputTakeMoney", false},
    {1, 529, 289, "pls_inputTakePwd", true},    {2, 519, 479, "CinGiveError0", false},
    {2, 519, 349, "CinGiveError1", false},      {2, 519, 219, "CinGiveError2", true},
    {3, 519, 479, "pls_inputOldPwd", true},     {3, 519, 349, "pls_inputNewPwd", true},
    {3, 519, 219, "pls_inputConPwd", true},
};

const ui::ButtonRow kTabs[] = {
    {"MoneyBgButton1", GiveLayer::kTabSave, nullptr, "saving_normal", "saving_press", "saving_disable"},
    {"MoneyBgButton2", GiveLayer::kTabTake, nullptr, "taking_normal", "taking_press", "taking_disable"},
    {"MoneyBgButton3", GiveLayer::kTabTransfer, nullptr, "transfer_normal", "transfer_press", "transfer_disable"},
    {"MoneyBgButton4", GiveLayer::kTabPassword, nullptr, "changePW_normal", "changePW_press", "changePW_disable"},
};
const ui::ButtonRow kActions[] = {
    {"SaveMoneyButton", GiveLayer::kTabSave, nullptr, "savingC_normal", "savingC_press", "savingC_disable"},
    {"GetMoneyButton", GiveLayer::kTabTake, nullptr, "takingC_normal", "takingC_press", nullptr},
    {"PostMoneyButton", GiveLayer::kTabTransfer, nullptr, "transferC_normal", "transferC_press", "transferC_disable"},
    {"ChangeMoneyPwdButton", GiveLayer::kTabPassword, nullptr, "confirm_normal", "confirm_press", "confirm_disable"},
};

struct TaggedImage {
  int tag;
  bool common;
  const char* key;
};
constexpr TaggedImage kImages[] = {
    {737, true, "board_chips"},   {741, true, "board_chips"},   {781, false, "input_Frame"},
    {790, false, "input_Frame"},  {800, false, "input_Frame"},  {812, false, "input_Frame"},
    {825, false, "input_Frame"},  {816, false, "input_Frame"},  {840, false, "input_Frame"},
    {847, false, "input_Frame"},  {844, false, "input_Frame"},  {992, false, "psw_tips"},
    {19, false, "safeBoxBg"},     {743, false, "MoneyBg"},      {921, false, "userTips"},
};

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A whole decimal amount above zero; 0 for anything else (a sign, a point, letters,
// a number past 64 bits).
SCORE Amount(const std::string& text) {
  if (!AllDigits(text)) return 0;
  SCORE value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Whether a typed amount is at least the limit; a run of digits past 64 bits is.
bool AtLeast(const std::string& text, SCORE limit) {
  if (!AllDigits(text)) return false;
  SCORE value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return true;
  return error == std::errc() && value >= limit;
}

std::string Decimal(SCORE value) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64, static_cast<int64_t>(value));
  return text;
}

std::string Grouped(SCORE value) { return LobbyScene::IntTransferThree(Decimal(value)); }

void SetShown(Widget* widget, const std::string& text) {
  if (auto* bitmap = dynamic_cast<engine::ui::BitmapText*>(widget)) bitmap->setText(text);
  else if (auto* plain = dynamic_cast<engine::ui::Text*>(widget)) plain->setText(text);
}

SCORE Carried() {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  return user ? user->GetUserScore() : 0;
}
SCORE InBank() {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  return user ? user->GetUserInsure() : 0;
}

CMissionPlaza* Plaza() { return CMissionPlaza::m_pMissionPlaza; }

int Edition() { return OrvexUtility::getInstance()->type; }

}  // namespace

GiveLayer* GiveLayer::create(float scale) { return engine::createAndInit<GiveLayer>(scale); }

GiveLayer::~GiveLayer() {
  for (std::string& text : m_Texts) credential::Wipe(text);
}

bool GiveLayer::init(float) {
  const ui::DialogButton close[] = {
      {"btn_colse", kCloseTag, CommonRes::getInstance, "btn_close_normal", "btn_close_hover", nullptr}};
  if (!initWithLayout(LobbyRes::getInstance(), "GiveLayer_json", close)) return false;
  setName("GiveLayer");
  setBackTag(kCloseTag);
  engine::Node* layout = root();
  m_pMoneyText = widget("MoneyText");
  m_pMoneyBoxText = widget("MoneyBoxText");

  if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) {
    const bool phoneBound = user->IsPhoneBound();
    m_bTransfer = Edition() == OrvexUtility::kBrisca
                      ? phoneBound || OrvexUtility::getInstance()->getLvNumber() > kTopLevelForTransfer
                      : user->GetHeadFlag() != 0 && user->GetVIPLevel() != 0 && phoneBound;
  }

  buildBoxes();

  ui::ResMap& res = LobbyRes::getInstance();
  ui::BindButtons(layout, kTabs, &res, [this](Widget& tab, TouchEvent event) { MoneyOnBtnSel(&tab, event); });
  ui::BindButtons(layout, kActions, &res,
                  [this](Widget& button, TouchEvent event) { MoneyRunBtnSel(&button, event); });
  for (size_t i = 0; i < m_Tabs.size(); ++i) {
    m_Tabs[i] = engine::ui::findWidget(layout, kTabs[i].widget);
    if (m_Tabs[i]) m_Tabs[i]->setHighlighted(i != 0);
  }
  if (!m_bTransfer && m_Tabs[2]) {
    m_Tabs[2]->setVisible(false);
    if (m_Tabs[3]) m_Tabs[3]->setPosition(m_Tabs[2]->position());
  }

  ui::ResMap& common = CommonRes::getInstance();
  for (const TaggedImage& row : kImages) {
    if (auto* image = engine::ui::findWidgetByTagAs<engine::ui::ImageView>(layout, row.tag))
      image->loadTexture((row.common ? common : res)[row.key]);
  }
  m_pBalanceFrame = engine::ui::findWidgetByTag(layout, 743);
  SetShown(engine::ui::findWidgetByTag(layout, 989), ui::LanguageText("userOwnChips"));
  SetShown(engine::ui::findWidgetByTag(layout, 991), ui::LanguageText("boxOwnChips"));

  if (Edition() == OrvexUtility::kTalvor) chTalvorSkin();
  return true;
}

void GiveLayer::buildBoxes() {
  const std::string& background = LobbyRes::getInstance()["blankinput_give"];
  for (int i = 0; i < kBoxes; ++i) {
    const BoxRow& row = kBoxRows[i];
    engine::Node* panel = widget(kPanels[row.panel]);
    EditBox* box = EditBox::create(engine::Size(800, 80), background);
    if (!panel || !box) continue;
    box->setFont("American Typewriter", kBoxFontSize);
    box->setPlaceholderFontSize(kBoxFontSize);
    box->setFontColor(engine::Color3(0, 0, 0));
    box->setPlaceholder(ui::LanguageText(row.placeholder));
    box->setMaxLength(kMaxBoxChars);
    box->setReturnType(engine::ui::ReturnType::Default);
    if (row.password) {
      box->setInputMode(engine::ui::InputMode::Any);
      box->setInputFlag(engine::ui::InputFlag::Password);
    } else {
      box->setInputMode(engine::ui::InputMode::Numeric);
    }
    box->setDelegate(this);
    box->setPosition(row.x, row.y);
    panel->addChild(box);
    m_Boxes[i] = box;
  }
}

void GiveLayer::updateView() {
  SetShown(m_pMoneyText, Grouped(Carried()));
  SetShown(m_pMoneyBoxText, Grouped(InBank()));
  for (int i = 0; i < kBoxes; ++i) clear(static_cast<Box>(i));
}

void GiveLayer::clear(Box box) {
  if (m_Boxes[box]) m_Boxes[box]->setText("");
  credential::Wipe(m_Texts[box]);
}

void GiveLayer::editBoxReturn(EditBox* box) {
  for (int i = 0; i < kBoxes; ++i) {
    if (m_Boxes[i] != box) continue;
    if (i == kSaveAmount || i == kTakeAmount) {
      const SCORE limit = i == kSaveAmount ? Carried() : InBank();
      if (AtLeast(box->text(), limit)) box->setText(limit > 0 ? Decimal(limit) : std::string());
    }
    m_Texts[i] = box->text();
    return;
  }
}

void GiveLayer::onButton(int tag) {
  if (tag == kCloseTag) closeByOwner(widget("btn_colse"));
}

void GiveLayer::MoneyOnBtnSel(engine::Object* sender, TouchEvent event) {
  auto* tab = dynamic_cast<Widget*>(sender);
  if (event != TouchEvent::Ended || !tab) return;
  const int tag = tab->tag();
  if (tag < kTabSave || tag > kTabPassword) return;
  updateView();
  for (Widget* each : m_Tabs)
    if (each) each->setHighlighted(true);
  for (const char* name : kPanels)
    if (engine::Node* panel = widget(name)) panel->setVisible(false);
  tab->setHighlighted(false);
  if (engine::Node* panel = widget(kPanels[tag - 1])) panel->setVisible(true);
}

void GiveLayer::MoneyRunBtnSel(engine::Object* sender, TouchEvent event) {
  auto* button = dynamic_cast<Widget*>(sender);
  if (event != TouchEvent::Ended || !button) return;
  switch (button->tag()) {
    case kTabSave: save(); break;
    case kTabTake: take(); break;
    case kTabTransfer: transfer(); break;
    case kTabPassword: changePassword(); break;
    default: break;
  }
}

void GiveLayer::save() {
  const SCORE amount = Amount(m_Texts[kSaveAmount]);
  if (amount > 0 && Plaza()) Plaza()->UserSaveScore(amount);
}

void GiveLayer::take() {
  const SCORE amount = Amount(m_Texts[kTakeAmount]);
  if (amount <= 0 || m_Texts[kTakePassword].empty() || !Plaza()) return;
  TCHAR digest[credential::kDigestUnits];
  credential::PasswordDigest(m_Texts[kTakePassword], digest);
  Plaza()->UserTakeScore(amount, digest, nullptr);
  credential::Wipe(digest);
}

void GiveLayer::transfer() {
  const std::string& receiver = m_Texts[kReceiver];
  const std::string& typed = m_Texts[kTransferAmount];
  if (receiver.empty() || typed.empty() || m_Texts[kTransferPassword].empty() || !Plaza()) return;
  // The request carries 32 bits: a larger amount is refused here, not cut.
  if (AtLeast(typed, SCORE{std::numeric_limits<DWORD>::max()} + 1)) return alert("transfer_too_large");
  const SCORE amount = Amount(typed);
  if (amount <= 0) return;
  TCHAR digest[credential::kDigestUnits];
  credential::PasswordDigest(m_Texts[kTransferPassword], digest);
  TCHAR target[32] = {};
  Utf8_2TChar(receiver.c_str(), target, 32);
  TCHAR code[33] = {};
  // The server checks the receiver: its answer is not awaited.
  if (Plaza()->InsureTransferQueryUser(0, target))
    Plaza()->InsureTransferScore(0, target, static_cast<DWORD>(amount), digest, code);
  credential::Wipe(digest);
}

void GiveLayer::changePassword() {
  const std::string& old = m_Texts[kOldPassword];
  const std::string& fresh = m_Texts[kNewPassword];
  const std::string& confirm = m_Texts[kConfirmPassword];
  if (old.empty() || fresh.empty() || confirm.empty()) return;
  if (old == fresh) {
    clearPasswordChange();
    return alert("error_oldSameToNew");
  }
  if (fresh != confirm) {
    clearPasswordChange();
    return alert("error_newSameToCon");
  }
  if (!Plaza()) return;
  TCHAR oldDigest[credential::kDigestUnits];
  TCHAR newDigest[credential::kDigestUnits];
  credential::PasswordDigest(old, oldDigest);
  credential::PasswordDigest(fresh, newDigest);
  Plaza()->ModifyInsurePassword(oldDigest, newDigest);
  credential::Wipe(oldDigest);
  credential::Wipe(newDigest);
}

void GiveLayer::clearPasswordChange() {
  clear(kOldPassword);
  clear(kNewPassword);
  clear(kConfirmPassword);
}

void GiveLayer::alert(const char* key) {
  OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(),
                                          ui::LanguageText(key).c_str(), PopupLayer::Callback(), 0);
}

void GiveLayer::chTalvorSkin() {
  for (Widget* text : {m_pMoneyText, m_pMoneyBoxText})
    if (text) text->setPositionX(text->position().x + 20);
  if (m_pBalanceFrame) {
    m_pBalanceFrame->setPosition(m_pBalanceFrame->position().x + 25, m_pBalanceFrame->position().y + 5);
    m_pBalanceFrame->setScaleY(1.05f);
  }
  Widget* first = m_Tabs[0];
  if (!first) return;
  const float h = first->contentSize().height;
  first->setPosition(first->position().x - 15, first->position().y - 30);
  const float x = first->position().x;
  if (m_Tabs[1]) m_Tabs[1]->setPosition(x, first->position().y - (h + 12));
  if (m_Tabs[2] && m_Tabs[1]) m_Tabs[2]->setPosition(x, m_Tabs[1]->position().y - (h + 12));
  if (Widget* last = m_Tabs[3]) {
    const float down = m_Tabs[2] && !m_Tabs[2]->isVisible() ? 10.0f : 0.0f;
    last->setPosition(x, last->position().y - down + 4);
  }
}
