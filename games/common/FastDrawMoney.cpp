/*
 * Runs the modal withdrawal panel: it loads the layout, binds two buttons and two text fields by
 * numbered names, and shows the bank and carried amounts. Pressing OK filters the amount, checks
 * it against the bank balance held locally, hashes the password and sends one request, through the
 * room if it is in service and otherwise through the plaza. The panel does not change the amounts
 * itself; onUpdateView rereads them from the user data when it is called. The static m_drawMoney
 * lets other code reach the open panel.
 */
#include "games/common/FastDrawMoney.h"

#include <openssl/crypto.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/CredentialSeal.h"
#include "app/GameRoom.h"
#include "app/PasswordDigest.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"

using engine::ui::TextField;
using engine::ui::TextFieldEvent;
using engine::ui::TouchEvent;

namespace {

const char kLayout[] = "FastDrawMoney/FastDrawMoney.json";
constexpr int kTextUnits = credential::kDigestUnits;  // the password and digest fields of the bank requests

// With nobody logged on this yields a value-initialised record, so callers need no null check of
// their own.
tagGlobalUserData UserData() {
  const CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  return user ? user->GetGlobalUserData() : tagGlobalUserData{};
}

// The bank password's digest as the bank requests carry it; the clear text is wiped once
// hashed.
void BankPasswordDigest(std::string& password, TCHAR (&digest)[kTextUnits]) {
  credential::PasswordDigest(password, digest);
  CredentialSeal::Wipe(password);
}

// Null covers three cases alike: no room, no connection item, or a connection that is not in
// service. OnTakeScore then turns to the plaza.
IGameServerItem* ServingRoom() {
  GameRoom* room = GameRoom::m_pGameRoom;
  IGameServerItem* client = room ? room->GetGameServerItem() : nullptr;
  return client && client->GetServiceStatus() == ServiceStatus_ServiceIng ? client : nullptr;
}

}  // namespace

FastDrawMoney* FastDrawMoney::create() { return engine::createAndInit<FastDrawMoney>(); }

FastDrawMoney::FastDrawMoney() { m_drawMoney = this; }

FastDrawMoney::~FastDrawMoney() {
  // A newer panel may have registered itself meanwhile; the check keeps an older one from clearing
  // that entry as it goes.
  if (m_drawMoney == this) m_drawMoney = nullptr;
}

bool FastDrawMoney::init() {
  if (!engine::Layer::init()) return false;
  setName("FastDrawMoney");
  m_pRoot = engine::ui::LayoutReader::readFile(kLayout);
  if (!m_pRoot) return false;
  addChild(m_pRoot);
  setContentSize(m_pRoot->contentSize());
  // The centre anchor, together with the anchor no longer being ignored, places the panel by its
  // middle, so the growth below spreads from there.
  setAnchor({0.5f, 0.5f});
  setIgnoresAnchorForPosition(false);
  m_pBankLabel = engine::ui::findWidgetAs<engine::ui::Text>(m_pRoot, "textMoney_YH");
  m_pCarriedLabel = engine::ui::findWidgetAs<engine::ui::Text>(m_pRoot, "textMoney_BB");
  onUpdateView();
  // The widget number plus one is the tag: fdm_btn0 gets 1 (TAG_CLOSE) and fdm_btn1 gets 2
  // (TAG_OK), fdm_txt0 is the amount and fdm_txt1 the password. A widget absent from the layout is
  // skipped and its pointer stays null, which the later code checks.
  for (int n = 0; n < 2; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "fdm_btn%d", n);
    if (auto* button = engine::ui::findWidgetAs<engine::ui::Button>(m_pRoot, name)) {
      button->setTag(n + 1);
      button->setTouchHandler(this, &FastDrawMoney::OnBtnCallBack);
    }
    std::snprintf(name, sizeof name, "fdm_txt%d", n);
    if (auto* field = engine::ui::findWidgetAs<TextField>(m_pRoot, name)) {
      field->setTag(n + 1);
      field->setTextHorizontalAlignment(engine::HAlign::Center);
      field->setTextVerticalAlignment(engine::VAlign::Center);
      field->setEventHandler(this, &FastDrawMoney::OnTextFieldCallBack);
      (n == 0 ? m_pAmount : m_pPassword) = field;
    }
  }
  if (m_pPassword) m_pPassword->setPasswordEnabled(true);
  // Modal: the table beneath gets no touch while the panel is open.
  setTouchEnabled(true);
  setSwallowsTouches(true);
  setScale(0);
  runAction(engine::act::scaleTo(kGrowSeconds, 1.0f));
  return true;
}

bool FastDrawMoney::onTouchBegan(engine::Touch&) { return true; }

void FastDrawMoney::onUpdateView() {
  const tagGlobalUserData user = UserData();
  if (m_pBankLabel) m_pBankLabel->setText(std::to_string(user.lUserInsure));
  if (m_pCarriedLabel) m_pCarriedLabel->setText(std::to_string(user.lUserScore));
}

void FastDrawMoney::GetNumber(const char* source, char* destination) {
  // A refused source leaves the destination untouched, which reads as an empty string because the
  // caller zeroed it.
  if (!source || !destination || source[0] == '0') return;
  if (std::strlen(source) > static_cast<size_t>(kMaxAmountChars)) return;
  // Copying stops at the first character that is no digit, so "12a3" gives "12". No terminator is
  // written: the zeroed buffer supplies it.
  for (int i = 0; source[i] >= '0' && source[i] <= '9'; ++i) destination[i] = source[i];
}

void FastDrawMoney::OnTextFieldCallBack(engine::Object* sender, TextFieldEvent event) {
  auto* field = dynamic_cast<TextField*>(sender);
  if (!field) return;
  if (event == TextFieldEvent::Attach) {
    // Entering either field clears what it held, so typing starts afresh.
    field->setText("");
  } else if (event == TextFieldEvent::Insert && field->tag() == TAG_AMOUNT) {
    char digits[kNumberBufferSize] = {};
    GetNumber(field->text().c_str(), digits);
    field->setText(digits);
  }
}

void FastDrawMoney::OnBtnCallBack(engine::Object* sender, TouchEvent event) {
  if (event != TouchEvent::Ended) return;
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  switch (button->tag()) {
    case TAG_CLOSE:
      // Leaving the parent may release the panel, so no member is touched after this call.
      removeFromParent(true);
      break;
    case TAG_OK:
      OnTakeScore();
      break;
    default:
      break;
  }
}

void FastDrawMoney::OnTakeScore() {
  // An input method can put text in without an insert event: filter the amount again.
  char digits[kNumberBufferSize] = {};
  if (m_pAmount) {
    GetNumber(m_pAmount->text().c_str(), digits);
    m_pAmount->setText(digits);
  }
  // This is a local copy of the clear text; every way out from here wipes it, the early returns
  // directly and the normal path through BankPasswordDigest.
  std::string password = m_pPassword ? m_pPassword->text() : std::string();
  if (digits[0] == 0 || password.empty()) {
    CredentialSeal::Wipe(password);
    return ShowAlert("CinError3");
  }
  // At most 11 digits get here, so the value is no more than 99999999999 and strtoll cannot
  // overflow.
  const SCORE amount = std::strtoll(digits, nullptr, 10);
  // The whole balance may be taken: with 500 in the bank, 500 passes and 501 is refused.
  if (amount > UserData().lUserInsure) {
    CredentialSeal::Wipe(password);
    return ShowAlert("CinError2");
  }
  TCHAR digest[kTextUnits] = {};
  BankPasswordDigest(password, digest);
  if (IGameServerItem* room = ServingRoom()) {
    room->InsureTakeScore(amount, digest, nullptr);
  } else if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) {
    plaza->UserTakeScore(amount, digest, nullptr);
  }
  // OPENSSL_cleanse is used because a plain memset on a local about to go out of scope may be
  // optimised away.
  OPENSSL_cleanse(digest, sizeof digest);
}

void FastDrawMoney::ShowAlert(const char* textKey) {
  OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(),
                                          ui::LanguageText(textKey).c_str(), PopupLayer::Callback(), 0);
}
