// The Niuniu table's betting, banker queue, buttons, texts and boxes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "games/common/BankerList.h"
#include "games/common/FastDrawMoney.h"
#include "games/common/GameStore.h"
#include "games/common/GameUserMessage.h"
#include "games/common/NewChatGame.h"
#include "games/common/Options.h"
#include "games/common/ReliefOffer.h"
#include "games/common/UserList.h"
#include "games/niuniu/NiuniuClientEngine.h"
#include "games/niuniu/NiuniuClientView.h"
#include "games/niuniu/NiuniuTableKernel.h"
#include "app/GameRoom.h"
#include "kernel/GlobalUserInfo.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/DialogRegistry.h"
#include "ui/GameRes.h"
#include "ui/LanguageText.h"
#include "ui/MessageBox.h"
#include "ui/ModalStack.h"
#include "ui/OwnerClosed.h"
#include "ui/Sound.h"

namespace {

// Both onJettonScore overloads ignore a tap once m_nTimeLeave is below this: with 2 on the counter
// a bet still goes out, with 1 or 0 it does not.
constexpr int kLeastSecondsToBet = 2;
// Among this view's direct children a message box lies above the change-of-banker banner at 55,
// which lies above the draw-money and settings panels at 51.
constexpr int kBoxZ = 99;
constexpr int kSideZ = 51;
constexpr int kBannerZ = 55;
constexpr float kBannerSeconds = 2.0f;
const engine::Point kBannerAt{1573, 840};
constexpr int kBoxFontSize = 48;
const engine::Point kBrowAt{960, 250};

// With no room open the limits read 0 and -1, so code that takes this pair must expect a maximum
// lower than the minimum.
int RoomMin() { return GameRoom::m_pGameRoom ? GameRoom::m_pGameRoom->getMinBetValue() : 0; }
int RoomMax() { return GameRoom::m_pGameRoom ? GameRoom::m_pGameRoom->getMaxBetValue() : -1; }

void PlayBetMax() {
  // rand() % 2 + 1 gives 1 or 2, so a sound file must exist for each of these two numbers.
  char path[64];
  std::snprintf(path, sizeof path, "sounds/public/BetMax_%d.mp3", std::rand() % 2 + 1);
  Sound::getInstance()->playEffectByPath(path);
}

// Sets the bright state along with the enabled state so that the widget's look follows whether it
// takes taps. A null widget is skipped, which lets callers pass layout pointers unchecked.
void Enable(engine::ui::Widget* widget, bool on) {
  if (!widget) return;
  widget->setEnabled(on);
  widget->setBright(on);
}

}  // namespace

// ---- chips and areas ----

void NiuniuClientView::onSelectJetton(engine::Object* sender, engine::ui::TouchEvent event) {
  auto* chip = dynamic_cast<engine::ui::Widget*>(sender);
  if (event != engine::ui::TouchEvent::Ended || !chip) return;
  // A chip's tag is TAG_CHIP plus its index, so the chip tagged TAG_CHIP + 3 selects index 3. The
  // range check is left to setSeljetton.
  setSeljetton(chip->tag() - TAG_CHIP);
}

void NiuniuClientView::setSeljetton(int nIndex) {
  // Only the six chips have buttons: any other index falls back to the first chip, with
  // the marker on it but not shown.
  const bool known = nIndex >= 0 && nIndex < niuniu::kChipButtons;
  m_cbSelectJetton = static_cast<BYTE>(known ? nIndex : 0);
  engine::ui::Button* button = m_pJettonBtn[m_cbSelectJetton];
  if (!m_pSelJetton || !button) return;
  engine::Node* parent = m_pSelJetton->parent();
  const engine::Point world = button->worldPosition();
  // The marker and the chip button may sit under different parents, so the button's world position
  // is converted into the marker's parent space. Without a parent the world position is used as it
  // is.
  m_pSelJetton->setPosition(parent ? parent->toLocal(world) : world);
  m_pSelJetton->setVisible(known);
}

// The touch path for a bet. The area index comes from the widget's tag, m_Bets judges the bet
// against the area and room limits, and only a bet that is not full, too low or too high goes to
// the engine. The stake totals are not changed here: OnSubPlaceJetton books the bet in m_Bets when
// its message arrives.
void NiuniuClientView::onJettonScore(engine::Object* sender, engine::ui::TouchEvent event) {
  auto* area = dynamic_cast<engine::ui::Widget*>(sender);
  if (event != engine::ui::TouchEvent::Ended || !area || m_nTimeLeave < kLeastSecondsToBet) return;
  const int index = area->tag() - TAG_AREA;
  if (index < 0 || index >= niuniu::kAreas) return;
  // The area is remembered before the chip is checked, so a tap with no valid chip selected still
  // moves m_cbSelectArea.
  m_cbSelectArea = static_cast<BYTE>(index);
  if (m_cbSelectJetton >= niuniu::kChipButtons) return;
  const SCORE chip = niuniu::kChipValues[m_cbSelectJetton];
  const niuniu::AreaBet verdict = m_Bets.CheckAreaBet(index, chip, RoomMin(), RoomMax());
  // A full area answers with a sound and its limit marker, and its button stays off until
  // resetEnough or setBtn(true) turns it on again. This path returns before DropRepeatBets, so
  // tapping a full area keeps the bets held for repeating.
  if (verdict == niuniu::AreaBet::kAreaFull) {
    PlayBetMax();
    if (m_pAreaLimit[index]) m_pAreaLimit[index]->setVisible(true);
    if (m_pAreaBtn[index]) m_pAreaBtn[index]->setEnabled(false);
    return;
  }
  // Reached by each verdict except a full area, so a chip refused for the room's minimum or
  // maximum also drops the repeat bets.
  m_Bets.DropRepeatBets();
  char text[160];
  switch (verdict) {
    case niuniu::AreaBet::kBelowMin:
      std::snprintf(text, sizeof text, "%s %d", ui::LanguageText("BetMin").c_str(), RoomMin());
      MessageBox(text, 0);
      break;
    case niuniu::AreaBet::kAboveMax:
      std::snprintf(text, sizeof text, "%s %d", ui::LanguageText("BetMax").c_str(), RoomMax());
      MessageBox(text, 0);
      break;
    default:
      if (NiuniuClientEngine* engine = niuniu::table::Engine())
        engine->PlaceJetton(static_cast<BYTE>(index), chip);
      break;
  }
}

// The same bet for a caller that already knows the area. It checks only the clock, the indexes and
// the area limit: the room's minimum and maximum are not consulted, no sound is played and
// m_cbSelectArea stays as it was.
void NiuniuClientView::onJettonScore(unsigned char cbArea) {
  if (m_nTimeLeave < kLeastSecondsToBet || m_cbSelectJetton >= niuniu::kChipButtons || cbArea >= niuniu::kAreas)
    return;
  const SCORE chip = niuniu::kChipValues[m_cbSelectJetton];
  if (m_Bets.BelowAreaLimit(cbArea, chip)) {
    m_Bets.DropRepeatBets();
    if (NiuniuClientEngine* engine = niuniu::table::Engine()) engine->PlaceJetton(cbArea, chip);
    return;
  }
  if (m_pAreaLimit[cbArea]) m_pAreaLimit[cbArea]->setVisible(true);
  if (m_pAreaBtn[cbArea]) m_pAreaBtn[cbArea]->setEnabled(false);
}

bool NiuniuClientView::IsJeeton(SCORE lChip) const { return m_Bets.IsJeeton(lChip); }

// Switches chips and areas together. Turning on asks m_Bets about each chip separately, so it has
// to run again whenever a stake or the score changes; onPlaceJetton does this after a bet. Turning
// off hides the selection marker, and turning on does not bring it back: setSeljetton does that at
// the next choice of chip.
void NiuniuClientView::setBtn(bool bEnable) {
  if (!bEnable) {
    for (engine::ui::Button* chip : m_pJettonBtn) Enable(chip, false);
    // Areas get only setEnabled, not Enable, so their brightness is left alone when they are
    // switched.
    for (engine::ui::Button* area : m_pAreaBtn)
      if (area) area->setEnabled(false);
    if (m_pSelJetton) m_pSelJetton->setVisible(false);
    return;
  }
  for (int i = 0; i < niuniu::kChipButtons; ++i) Enable(m_pJettonBtn[i], m_Bets.ChipEnabled(i, RoomMin(), RoomMax()));
  for (engine::ui::Button* area : m_pAreaBtn)
    if (area) area->setEnabled(true);
  // When m_Bets reports that nothing is affordable, the limit marker appears on all areas,
  // including those whose own limit is not reached.
  if (m_Bets.NothingAffordable())
    for (engine::ui::ImageView* limit : m_pAreaLimit)
      if (limit) limit->setVisible(true);
}

// A true argument is only a request: the button stays off while the banker's chair has no seated
// user. The banker must therefore be set in m_Bets before this call, as OnSubGameStart does.
// setClearBtn follows the same rule.
void NiuniuClientView::setDoubleBtn(bool bOn) {
  Enable(m_pRepeatBtn, bOn && niuniu::table::UserAt(m_Bets.BankerChair()).has_value());
}

void NiuniuClientView::setClearBtn(bool bOn) {
  Enable(m_pClearBtn, bOn && niuniu::table::UserAt(m_Bets.BankerChair()).has_value());
}

// Takes back what a full area left behind, the marker and the disabled button, for all areas at
// once.
void NiuniuClientView::resetEnough() {
  for (engine::ui::ImageView* limit : m_pAreaLimit)
    if (limit) limit->setVisible(false);
  for (engine::ui::Button* area : m_pAreaBtn)
    if (area) area->setEnabled(true);
}

// Sends the plan as ordinary single bets, one PlaceJetton for each entry, in the plan's order.
// Without a plan nothing happens and the button keeps its state.
void NiuniuClientView::repeatBets() {
  const std::optional<std::vector<niuniu::BetTable::Bet>> plan = m_Bets.RepeatPlan();
  if (!plan) return;
  if (NiuniuClientEngine* engine = niuniu::table::Engine())
    for (const niuniu::BetTable::Bet& bet : *plan) engine->PlaceJetton(bet.area, bet.amount);
  // Turned off after one use so that a second tap cannot send the same bets again.
  // setDoubleBtn(true) turns it back on, at the start of a betting round or after a cancelled bet.
  Enable(m_pRepeatBtn, false);
}

// Shared by a placed and a cancelled bet, after m_Bets has taken the change. The buttons are
// worked out again only in the betting state, so a bet message that comes late cannot switch them
// back on.
void NiuniuClientView::onPlaceJetton() {
  showGameScore(true);
  updateUserInfo();
  if (m_Bets.GameStatus() == NS_Niuniu::GS_PLACE_JETTON) setBtn(true);
}

// ---- texts ----

void NiuniuClientView::updateUserInfo() {
  const std::optional<niuniu::table::Seat> banker = niuniu::table::UserAt(m_Bets.BankerChair());
  if (m_pBankName) m_pBankName->setText(banker ? niuniu::table::NickName(*banker) : ui::LanguageText("Null"));
  if (m_pMeID) {
    // Before the user object exists the ID is shown as 0.
    const CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
    m_pMeID->setText(std::to_string(user ? user->GetGameID() : 0));
  }
  if (m_pMeScore) m_pMeScore->setText(std::to_string(m_Bets.MyScore()));
}

// With true, an amount of zero leaves its label untouched instead of clearing it. A stake that
// falls from 500 to 0 would go on showing 500, so after a reduction call this with false first and
// then with true, as applyCancelPlaceBet does.
void NiuniuClientView::showGameScore(bool bShow) {
  for (int i = 0; i < niuniu::kAreas; ++i) {
    if (!bShow) {
      if (m_pMyBetLabel[i]) m_pMyBetLabel[i]->setText("");
      if (m_pTotalLabel[i]) m_pTotalLabel[i]->setText("");
      continue;
    }
    if (m_pMyBetLabel[i] && m_Bets.MyBet(i) != 0) m_pMyBetLabel[i]->setText(std::to_string(m_Bets.MyBet(i)));
    if (m_pTotalLabel[i] && m_Bets.AreaTotal(i) != 0) m_pTotalLabel[i]->setText(std::to_string(m_Bets.AreaTotal(i)));
  }
}

// ---- the banker ----

void NiuniuClientView::onBankerButton() {
  const std::optional<niuniu::table::Seat> me = niuniu::table::Me();
  const SCORE score = me ? me->lScore : 0;
  const SCORE least = static_cast<SCORE>(m_lApplyBankerCondition);
  if (score > least) {
    if (!m_Bets.m_bInQueue) {
      if (NiuniuClientEngine* engine = niuniu::table::Engine())
        engine->SendData(NS_Niuniu::SUB_C_APPLY_BANKER, nullptr, 0);
      if (m_pBankerBtn) m_pBankerBtn->loadTextures(GameRes::getInstance()["Niu_cancelD_normal"], "", "");
      updateBankerList();
    } else if (!m_Bets.m_bCancelPending) {
      // Stepping down is only noted here. OnSubGameFree sends the cancel request when the next
      // free phase begins and then clears the flag, and until then further presses do nothing.
      m_Bets.m_bCancelPending = true;
      MessageBox(ui::LanguageText("downBank"), 0);
    }
    return;
  }
  SCORE shortfall = 0;
  // With a minimum of 5000 and a score of 3000 the text names 2000. A far negative score could
  // push the difference past 64 bits, and then the largest value is shown instead of a wrapped
  // one.
  if (__builtin_sub_overflow(least, score, &shortfall)) shortfall = INT64_MAX;
  const std::string text = ui::LanguageText("ApplyBanker1") + std::to_string(shortfall) + ui::LanguageText("ApplyBanker2");
  MessageBox(text, 0);
}

// Refills the open list from m_Bets, so call it after each change to the queue. The waiting count
// is updated even while the list is closed.
void NiuniuClientView::updateBankerList() {
  if (m_pBankerList) {
    m_pBankerList->removeAllItem();
    for (DWORD userId : m_Bets.BankerQueue()) m_pBankerList->addItem(userId);
  }
  if (m_pWaitCount) m_pWaitCount->setText(std::to_string(m_Bets.BankerQueue().size()));
}

void NiuniuClientView::ShowChangeBanker(WORD wBankerUser) {
  // Removes a banner still on show, so two changes within two seconds do not stack their banners.
  removeChildByTag(kChangeBankerTag);
  // NO_BANKER is tested before the own chair, so a table without a banker is never announced as
  // the user's own turn, even if MeChair() holds that same value.
  const char* key = wBankerUser == NS_Niuniu::NO_BANKER                  ? "Niu_NO_BANKER"
                    : wBankerUser == niuniu::table::MeChair()              ? "Niu_ME_BANKER"
                                                                           : "Niu_CHANGE_BANKER";
  engine::Sprite* banner = engine::Sprite::create(GameRes::getInstance()[key]);
  banner->setPosition(kBannerAt);
  addChild(banner, kBannerZ, kChangeBankerTag);
  banner->runAction(engine::act::sequence({engine::act::delay(kBannerSeconds), engine::act::removeSelf()}));
}

// ---- buttons ----

void NiuniuClientView::onBtnEventListener(engine::Object* sender, engine::ui::TouchEvent event) {
  auto* button = dynamic_cast<engine::ui::Widget*>(sender);
  if (event != engine::ui::TouchEvent::Ended || !button) return;
  Sound::getInstance()->playEffect(NN_CLICK);
  switch (button->tag()) {
    case TAG_EXIT:
      onLayerExit();
      break;
    case TAG_CLOSE_SETTINGS:
      removeChildByTag(TAG_SETTINGS);
      break;
    case TAG_DRAW_MONEY:
      if (FastDrawMoney* panel = FastDrawMoney::create()) addChild(panel, kSideZ);
      break;
    case TAG_LEAVE:
      leaveTable();
      break;
    case TAG_LEAVE_OK:
      onBack();
      break;
    case TAG_REPEAT:
      repeatBets();
      break;
    case TAG_RECORD:
      showRecordBoard();
      break;
    case TAG_CLEAR:
      if (NiuniuClientEngine* engine = niuniu::table::Engine()) engine->SendData(NS_Niuniu::SUB_C_CANCEL_BET, nullptr, 0);
      break;
    case TAG_BANKER_CARD:
      // The card opens only for a seated banker and only while no other card exists, and it is
      // added only if it has no parent yet.
      if (niuniu::table::UserAt(m_Bets.BankerChair()) && !GameUserMessage::m_gameUserMsg)
        if (GameUserMessage* card = GameUserMessage::getInstance(m_Bets.BankerChair()))
          if (!card->parent()) addChild(card, kPanelZ);
      break;
    case TAG_CLOSE_BANKER_LIST:
      if (m_pBankerList) m_pBankerList->removeFromParent();
      // The pointer doubles as the open flag, so it must be cleared with the removal; otherwise
      // the list could not be opened again. The user list and the store work the same way.
      m_pBankerList = nullptr;
      break;
    case TAG_USER_LIST:
      // If create() fails the pointer stays null and a later press tries again.
      if (!m_pUserList && (m_pUserList = UserList::create())) {
        m_pUserList->onCallback(this, &NiuniuClientView::onBtnEventListener);
        const std::optional<niuniu::table::Seat> me = niuniu::table::Me();
        m_pUserList->addItem(me ? me->wTableID : 0);
        addChild(m_pUserList, kPanelZ);
      }
      break;
    case TAG_CLOSE_USER_LIST:
      if (m_pUserList) m_pUserList->removeFromParent();
      m_pUserList = nullptr;
      break;
    case TAG_CLOSE_STORE:
      if (m_pGameStore) m_pGameStore->removeFromParent();
      m_pGameStore = nullptr;
      break;
    case TAG_BANKER:
      onBankerButton();
      break;
    case TAG_BANKER_LIST:
      if (!m_pBankerList && (m_pBankerList = BankerList::create())) {
        m_pBankerList->onCallback(this, &NiuniuClientView::onBtnEventListener);
        addChild(m_pBankerList, kPanelZ);
      }
      // Runs also when the list is already open, so a press refreshes it.
      updateBankerList();
      break;
    case TAG_CHAT:
      if (m_pChat) m_pChat->setVisible(true);
      break;
    case TAG_SETTINGS:
      // The settings panel has no member pointer. It is found by its tag, which is the same as its
      // button's, and TAG_CLOSE_SETTINGS removes it by that tag.
      if (!childByTag(TAG_SETTINGS))
        if (engine::Node* settings = ui::DialogRegistry::create(ui::dialogs::kSettings)) {
          if (auto* closed = dynamic_cast<ui::OwnerClosed*>(settings))
            closed->setCloseHandler(this, &NiuniuClientView::onBtnEventListener);
          addChild(settings, kSideZ, TAG_SETTINGS);
        }
      break;
    case TAG_STORE:
      if (!m_pGameStore && (m_pGameStore = GameStore::create())) {
        m_pGameStore->onCallback(this, &NiuniuClientView::onBtnEventListener);
        addChild(m_pGameStore, kPanelZ);
      }
      break;
    default:
      break;
  }
}

void NiuniuClientView::leaveTable() {
  // With no bets of one's own the table closes at once. Otherwise a box asks first, and its OK
  // button carries TAG_LEAVE_OK, which onMessageBox turns into onBack.
  if (!m_Bets.HasMyBets()) {
    onBack();
    return;
  }
  MessageBox(ui::LanguageText("QiangTui"), TAG_LEAVE_OK, TAG_LEAVE_CANCEL);
}

// Each press closes at most one thing, in a fixed order: record board, chat, options sub-layer,
// user list. An open modal uses up the press without being closed here. Only with none of these
// open does the press go on to leaving the table.
void NiuniuClientView::onLayerExit() {
  if (hideRecordBoard()) return;
  if (m_pChat && m_pChat->isVisible()) {
    m_pChat->setVisible(false);
    return;
  }
  if (m_pOptions && m_pOptions->closeSubLayer()) return;
  if (m_pUserList) {
    m_pUserList->removeFromParent();
    m_pUserList = nullptr;
    return;
  }
  if (ui::ModalStack::top()) return;
  leaveTable();
}

// ---- relief ----

void NiuniuClientView::showCharityLayer() { tablegame::ShowReliefOffer(this, m_Bets.MyScore()); }

// ---- boxes and emotions ----

PopupLayer* NiuniuClientView::openBox(const std::string& text, int nOkTag) {
  return ui::buildMessageBox(CommonRes::getInstance()["alertView"].c_str(), "", text.c_str(), kBoxFontSize,
                             [this](engine::Object* b, engine::ui::TouchEvent e) { onMessageBox(b, e); }, nOkTag);
}

void NiuniuClientView::MessageBox(const std::string& text, int nOkTag) {
  if (PopupLayer* box = openBox(text, nOkTag)) addChild(box, kBoxZ);
}

void NiuniuClientView::MessageBox(const std::string& text, int nOkTag, int nCancelTag) {
  PopupLayer* box = openBox(text, nOkTag);
  if (!box) return;
  // The cancel button is added before the box joins the view. Its tag is passed through like the
  // OK tag.
  ui::addCancelButton(box, nCancelTag);
  addChild(box, kBoxZ);
}

void NiuniuClientView::onMessageBox(engine::Object* sender, engine::ui::TouchEvent event) {
  auto* button = dynamic_cast<engine::ui::Widget*>(sender);
  if (event != engine::ui::TouchEvent::Ended || !button) return;
  // Only TAG_LEAVE_OK has an effect. The plain notices pass 0 as their tag, so their OK button
  // triggers nothing further here.
  if (button->tag() == TAG_LEAVE_OK) onBack();
}

void NiuniuClientView::setBrow(unsigned int dwUserID, engine::Node* pFace) {
  const CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  // Only the user's own emotion is shown. For any other user ID the face is neither added nor
  // released, so it stays the caller's concern.
  if (!pFace || !m_pRoot || !user || dwUserID != user->GetUserID()) return;
  pFace->setPosition(kBrowAt);
  m_pRoot->addChild(pFace, kLabelZ);
}
