// The local player's side of the BlackJack table: composing a bet with the chips against
// the table limits, confirming, repeating and clearing it, every chair's chips on the
// table, and the operation buttons of the player's turn with the requests they send.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameRoom.h"
#include "games/blackjack/BlackJackBetModel.h"
#include "games/blackjack/BlackJackClientEngine.h"
#include "games/blackjack/BlackJackView.h"
#include "games/common/TableUsers.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/GameRes.h"
#include "ui/LanguageText.h"
#include "ui/LobbyRes.h"
#include "ui/OrvexUtility.h"
#include "ui/Sound.h"

using engine::Point;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::TouchEvent;

namespace {

constexpr float kChipScale = 0.8f;
constexpr float kChipSeconds = 0.2f;
constexpr int kChipSpread = 30;  // a chip lands 0..29 right of and above the anchor
const Point kOkAt[BlackJackView::kChairs] = {{11, 35}, {22, 36}, {21, 60}, {28, 37}, {55, 30}};

// Gives -1 for a null sender or one that is not a node, so a caller can compare the result without
// testing the sender first.
int TagOf(engine::Object* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->tag() : -1;
}

// Bright and touchable, or dim and not.
void Enable(Button* button, bool on) {
  // The view's button pointers may be null, and this test lets callers pass them on without
  // checking.
  if (!button) return;
  button->setEnabled(on);
  button->setBright(on);
}

// Reads a record from the raw bytes. A false result makes the handlers return false before they
// touch the table.
template <class Record>
bool Decode(const void* pData, WORD wDataSize, Record& out) {
  zg::WireReader in(pData, wDataSize);
  return NS_BlackJack::Read(in, out);
}

// The 50000 chip is an image of its own from the lobby resources. Other kinds are frames named by
// their number, so kind 3 would load "sa_3.png".
ImageView* ChipSprite(blackjack::ChipKind kind) {
  ImageView* chip = kind == blackjack::kChip50000
                        ? ImageView::create(LobbyRes::getInstance()["50k_flat"])
                        : ImageView::create("sa_" + std::to_string(static_cast<int>(kind)) + ".png",
                                            engine::ImageKind::Frame);
  chip->setScale(kChipScale);
  chip->setTag(kind);
  return chip;
}

}  // namespace

// ---- game start and the chips ----

bool BlackJackView::OnSubGameStart(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_GameStart start;
  if (!m_bInitDone || !Decode(pData, wDataSize, start)) return false;
  // The count moves on at the start of a round and goes back to 0 in OnSubAddGold once a positive
  // bet of the local chair is confirmed.
  m_lIdleRounds = blackjack::NextIdleRounds(m_lIdleRounds);
  callGameStart(start);
  return true;
}

void BlackJackView::callGameStart(NS_BlackJack::CMD_S_GameStart start) {
  // The clear-up of the previous round may still be waiting on this node (see OnSubGameEnd). Left
  // to run, it would take the new round's chips and cards off the table.
  if (m_pActionNode) m_pActionNode->stopAllActions();
  m_wMeChairID = KernelMeChair();
  resetView();
  if (m_wMeChairID < kChairs) {
    // The button is made now but stays hidden, because there is nothing to confirm yet.
    // moveChipToArea shows it with the first chips.
    createOK_Btn(m_wMeChairID);
    if (engine::Node* ok = m_pSeatAnchor[m_wMeChairID]->childByTag(TAG_OK)) ok->setVisible(false);
  }
  if (m_pBtnBet) {
    ui::ResMap& game = GameRes::getInstance();
    m_pBtnBet->loadTextures(game["bj_doubleBet_normal"], game["bj_doubleBet_hover"], game["bj_doubleBet_disable"]);
    Enable(m_pBtnBet, true);
  }
  // Countdown and status are set before the clock restarts, the same order as in OnSubGameEnd.
  m_nCountdown = start.cbBetTime;
  m_wGameStatus = NS_BlackJack::GS_TK_BET;
  restartMainClock();
  // The ceiling and the table minimum have to be in place before setChipState below, which judges
  // the chips and the repeat button by them.
  if (m_wMeChairID < kChairs) m_lMyCeiling = start.lMaxGold[m_wMeChairID];
  m_lTableMin = start.lCellScore;
  // A looker-on gets the cleared table and the clock, but no chips to bet with.
  if (IsLookon()) return;
  if (m_pChipPanel) m_pChipPanel->setVisible(true);
  setChipState();
  playBettingStarted();
}

// A chip was pressed. Its index is the distance of its tag from TAG_CHIP_FIRST, so TAG_CHIP_FIRST
// + 2 adds kChipValues[2]. The bet exists on this side alone until onAddGold sends it.
void BlackJackView::onCheckBoxEvent(engine::Object* pSender, TouchEvent type) {
  if (type != TouchEvent::Ended || m_wMeChairID >= kChairs) return;
  const int index = TagOf(pSender) - TAG_CHIP_FIRST;
  // A tag outside the chip range counts as 0: moveChipToArea ignores that amount and the total
  // stays as it was.
  const SCORE value = index >= 0 && index < static_cast<int>(blackjack::kChipCount) ? blackjack::kChipValues[index] : 0;
  moveChipToArea(m_wMeChairID, value, false);
  m_lRoundTotal = blackjack::SaturatingAdd(m_lRoundTotal, value);
  setUserBetMoney(m_wMeChairID, m_lRoundTotal);
  // Just the shown money drops by the bet being composed. The score itself is not changed here.
  setUserMoney(m_wMeChairID, blackjack::ShownMoney(MyScore(), m_lRoundTotal));
  setChipState();
}

// Has to run again after each change of the composed total, since a chip that fitted before may
// now go over a limit. Without a seat, or with an empty one, the buttons keep their state.
void BlackJackView::setChipState() {
  if (m_wMeChairID >= kChairs || !ChairOccupied(m_wMeChairID)) return;
  Enable(m_pBtnBet, blackjack::RepeatEnabled(m_lLastBet, m_lMyCeiling));
  GameRoom* room = GameRoom::m_pGameRoom;
  blackjack::BetLimits limits;
  limits.score = MyScore();
  limits.ceiling = m_lMyCeiling;
  limits.tableMin = m_lTableMin;
  // Without a room the limits fall back to 0 and -1, the same values onAddGold uses, so chips and
  // confirmation are judged alike.
  limits.roomMin = room ? room->getMinBetValue() : 0;
  limits.roomMax = room ? room->getMaxBetValue() : -1;
  for (size_t k = 0; k < blackjack::kChipCount; ++k)
    Enable(m_pChip[k], blackjack::ChipEnabled(m_lRoundTotal, blackjack::kChipValues[k], limits));
}

// Confirms the composed bet. When the total breaks a room limit, the message names that limit and
// nothing is sent; chips and total stay, so the player can correct the bet.
void BlackJackView::onAddGold() {
  GameRoom* room = GameRoom::m_pGameRoom;
  const int roomMin = room ? room->getMinBetValue() : 0;
  const int roomMax = room ? room->getMaxBetValue() : -1;
  const blackjack::Confirm check = blackjack::CheckConfirm(m_lRoundTotal, roomMin, roomMax);
  if (check != blackjack::Confirm::kSend) {
    const bool low = check == blackjack::Confirm::kBelowMinimum;
    char text[256];
    std::snprintf(text, sizeof text, "%s %d", ui::LanguageText(low ? "BetMin" : "BetMax").c_str(),
                  low ? roomMin : roomMax);
    OrvexUtility::getInstance()->MessageBox(CommonRes::getInstance()["alertView"].c_str(), text, nullptr, 0);
    return;
  }
  // Panel and OK button go away without waiting for the answer, which keeps the same bet from
  // being confirmed twice. OnSubAddGold hides them again when the bet comes back.
  if (m_pChipPanel) m_pChipPanel->setVisible(false);
  const SCORE total = m_lRoundTotal;
  const WORD chair = m_wMeChairID;
  table_users::WithRoomKernel([&](IClientKernel&) {
    if (BlackJackClientEngine* engine = Engine()) engine->SendAddGold(chair, total);
    return true;
  });
  if (chair < kChairs)
    if (engine::Node* ok = m_pSeatAnchor[chair]->childByTag(TAG_OK)) ok->setVisible(false);
}

// Replaces the composed bet with the last one and does not add to it: with 300 on the table and a
// last bet of 1000, the total becomes 1000, not 1300. A last bet above this round's ceiling is
// refused.
void BlackJackView::onRepeatBet() {
  if (m_lLastBet == 0 || m_lLastBet > m_lMyCeiling || m_wMeChairID >= kChairs) return;
  m_pSeatAnchor[m_wMeChairID]->removeAllChildren();
  // The list holds plain pointers to the sprites just removed from the anchor, so both are emptied
  // together. The OK button went with them, and moveChipToArea makes a new one.
  m_vecSeatChips[m_wMeChairID].clear();
  m_lRoundTotal = m_lLastBet;
  setUserMoney(m_wMeChairID, blackjack::ShownMoney(MyScore(), m_lLastBet));
  setUserBetMoney(m_wMeChairID, m_lLastBet);
  moveChipToArea(m_wMeChairID, m_lLastBet, false);
  setChipState();
  // Must follow setChipState, which would light the button again because the last bet still fits
  // the ceiling.
  Enable(m_pBtnBet, false);
}

// The total is cleared even without a seat. m_lLastBet is left alone, so the last bet can still be
// repeated after clearing.
void BlackJackView::onClearBet() {
  m_lRoundTotal = 0;
  if (m_wMeChairID >= kChairs) return;
  m_pSeatAnchor[m_wMeChairID]->removeAllChildren();
  m_vecSeatChips[m_wMeChairID].clear();
  setUserMoney(m_wMeChairID, MyScore());
  setUserBetMoney(m_wMeChairID, 0);
  setChipState();
}

// The server's word on a chair's bet. The amount is the whole bet and not an addition, so the
// shown values are set to it.
bool BlackJackView::OnSubAddGold(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_AddGold add;
  if (!Decode(pData, wDataSize, add)) return false;
  const WORD chair = add.wChairID;
  const SCORE amount = add.lGold;
  if (chair == m_wMeChairID) {
    if (engine::Node* ok = m_pSeatAnchor[chair]->childByTag(TAG_OK)) ok->setVisible(false);
    if (m_pChipPanel) m_pChipPanel->setVisible(false);
    // A bet of 0, such as the one OnSubAddGoldFail sends, neither replaces the bet to repeat nor
    // ends the count of idle rounds.
    if (amount > 0) {
      m_lLastBet = amount;
      m_lIdleRounds = 0;
    }
  } else {
    // The local player's chips already lie there from composing the bet, so just other chairs get
    // theirs here.
    moveChipToArea(chair, amount, false);
  }
  if (ChairOccupied(chair)) {
    setUserMoney(chair, blackjack::ShownMoney(SeatScore(chair), amount));
    setUserBetMoney(chair, amount);
    // Doubling, insurance and the end of the round all start from this value.
    m_lSeatBet[chair] = amount;
  }
  return true;
}

// A refused bet is answered with a bet of 0 for the local chair. The record has to be readable,
// but its content is not used.
bool BlackJackView::OnSubAddGoldFail(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_AddGoldFail fail;
  if (!Decode(pData, wDataSize, fail)) return false;
  const WORD chair = m_wMeChairID;
  table_users::WithRoomKernel([&](IClientKernel&) {
    if (BlackJackClientEngine* engine = Engine()) engine->SendAddGold(chair, 0);
    return true;
  });
  return true;
}

// Splits the amount into chips and lets them fly to the chair's anchor. With bKeepOk the OK button
// is left as it is, which OnSubDouble needs because a doubled bet is not confirmed again.
void BlackJackView::moveChipToArea(WORD wChairID, SCORE lAmount, bool bKeepOk) {
  if (lAmount <= 0 || wChairID >= kChairs) return;
  engine::Node* anchor = m_pSeatAnchor[wChairID];
  const std::vector<blackjack::ChipKind> chips = blackjack::SplitIntoChips(lAmount);
  // Chips fly in from the chair's head.
  Point from;
  // The chips are children of the anchor, so the head's world position is turned into the anchor's
  // space. Without a head they start from the default point.
  if (engine::ui::Widget* head = m_pSeatPanel[wChairID] ? engine::ui::findWidget(m_pSeatPanel[wChairID], "head_0") : nullptr)
    from = anchor->toLocal(head->worldCenter());
  const bool several = chips.size() > 1;
  for (blackjack::ChipKind kind : chips) {
    ImageView* chip = ChipSprite(kind);
    chip->setPosition(from);
    anchor->addChild(chip);
    const Point to(static_cast<float>(std::rand() % kChipSpread), static_cast<float>(std::rand() % kChipSpread));
    // The sound belongs to the landing, so it plays once per chip; an amount of several chips uses
    // the other sound.
    chip->runAction(engine::act::sequence(
        {engine::act::ease(engine::act::moveTo(kChipSeconds, to), engine::Ease::Out, 2),
         engine::act::call([several] { Sound::getInstance()->playEffect(several ? BJ_ADD_LIANXU_CHIP : BJ_ADD_SIGLE_CHIP); })}));
    m_vecSeatChips[wChairID].push_back(chip);
  }
  if (wChairID == m_wMeChairID && !bKeepOk) {
    if (!anchor->childByTag(TAG_OK)) createOK_Btn(wChairID);
    if (engine::Node* ok = anchor->childByTag(TAG_OK)) ok->setVisible(true);
  }
}

// Calling it twice is harmless, since an anchor keeps one OK button. The pictures count chairs
// from 1: chair 0 loads "btn_ok_1_normal.png".
void BlackJackView::createOK_Btn(int nChairID) {
  if (nChairID < 0 || nChairID >= kChairs) return;
  engine::Node* anchor = m_pSeatAnchor[nChairID];
  if (anchor->childByTag(TAG_OK)) return;
  char normal[32], hover[32], disable[32];
  std::snprintf(normal, sizeof normal, "btn_ok_%d_normal.png", nChairID + 1);
  std::snprintf(hover, sizeof hover, "btn_ok_%d_hover.png", nChairID + 1);
  std::snprintf(disable, sizeof disable, "btn_ok_%d_disable.png", nChairID + 1);
  Button* ok = Button::create();
  ok->loadTextures(normal, hover, disable, engine::ImageKind::Frame);
  ok->setName("ok");
  ok->setTag(TAG_OK);
  ok->setPosition(kOkAt[nChairID]);
  ok->setTouchHandler(this, &BlackJackView::OnButtonClickEvent);
  // One level up, so that chips added later do not cover the button.
  anchor->addChild(ok, 1);
}

// ---- the operation panel ----

void BlackJackView::setOperatorState() {
  // The flags go into a plain record and OperatorState decides. Whoever changes a flag has to call
  // this afterwards, or the buttons keep showing the old state.
  blackjack::Operations state;
  state.acted = m_bActed;
  state.canSurrender = m_bCanSurrender;
  state.canInsure = m_bCanInsure;
  state.canSplit = m_bCanSplit;
  state.canDouble = m_bCanDouble;
  const blackjack::OperationButtons buttons = blackjack::OperatorState(state);
  Enable(m_pBtnSurrender, buttons.surrender);
  // In this case the insurance button keeps the state it had, while split and double go dim.
  if (!buttons.insuranceChanges) {
    Enable(m_pBtnSplit, false);
    Enable(m_pBtnDouble, false);
  } else {
    Enable(m_pBtnInsurance, buttons.insurance);
    Enable(m_pBtnSplit, buttons.split);
    Enable(m_pBtnDouble, buttons.dbl);
  }
  Enable(m_pBtnHit, buttons.hit);
  Enable(m_pBtnStand, buttons.stand);
}

// Stores the flags and leaves the buttons alone; OnScenePlay calls setOperatorState itself when
// the turn is the local player's.
void BlackJackView::setOperationFlags(const OperationFlags& flags) {
  m_bActed = flags.acted;
  m_bCanSurrender = flags.canSurrender;
  m_bCanInsure = flags.canInsure;
  m_bCanSplit = flags.canSplit;
  m_bCanAsk = flags.canAsk;
  m_bCanDouble = flags.canDouble;
}

void BlackJackView::OnButtonClickEvent2(engine::Object* pSender, TouchEvent type) {
  const int tag = TagOf(pSender);
  if (type == TouchEvent::Began) {
    // While one button is held the others just look dim; they are not disabled. A cancelled touch
    // brings them back through setOperatorState.
    for (Button* button : {m_pBtnHit, m_pBtnDouble, m_pBtnStand, m_pBtnSplit, m_pBtnSurrender})
      if (button && button != pSender) button->setBright(false);
    return;
  }
  if (type == TouchEvent::Cancelled) {
    setOperatorState();
    return;
  }
  if (type != TouchEvent::Ended) return;
  Sound::getInstance()->playEffect(BJ_CLICK);
  switch (tag) {
    case TAG_HIT:
      // The flags change before setOperatorState reads them, so the buttons already show the new
      // state when the request goes out.
      m_bActed = true;
      m_bCanSurrender = false;
      setOperatorState();
      onGetCard();
      if (m_pBtnStand) m_pBtnStand->setBright(false);
      if (m_pBtnSurrender) m_pBtnSurrender->setBright(false);
      break;
    case TAG_DOUBLE:
      m_bActed = true;
      m_bCanSurrender = false;
      setOperatorState();
      onDoubleCard();
      break;
    case TAG_STAND:
      onStopCard(m_wMeChairID);
      setOperatorState();
      break;
    case TAG_SPLIT:
      // A split is offered once and ends the chance to surrender. The cards do not move until
      // OnSubCutCard brings the answer.
      m_bCanSplit = false;
      m_bCanSurrender = false;
      onCutCard();
      setOperatorState();
      break;
    case TAG_ASK:
      // No refresh is needed here, because setOperatorState does not look at this flag.
      m_bCanAsk = false;
      onAsk();
      break;
    case TAG_SURRENDER:
      onSurrender();
      break;
    case TAG_INSURANCE:
      m_bCanInsure = false;
      m_bCanSurrender = false;
      onInsurance();
      setOperatorState();
      break;
    default:
      break;
  }
}

// ---- requests ----

void BlackJackView::onGetCard() {
  // Stopping the clock also drops its timeout. Otherwise it could run out while the answer is on
  // its way and send a stand after the request for a card.
  stopTimer(m_wMeChairID);
  sendOperate(NS_BlackJack::SUB_C_GET_CARD, KernelMeChair());
}

void BlackJackView::onDoubleCard() {
  stopTimer(m_wMeChairID);
  sendOperate(NS_BlackJack::SUB_C_DOUBLE, KernelMeChair());
}

// Serves the stand button, a clock that ran out and the hands that stand by themselves. For
// another chair it just stops the clock and closes the insurance question; the request is sent for
// the local chair alone.
void BlackJackView::onStopCard(WORD wChairID) {
  if (wChairID >= kChairs) return;
  stopTimer(wChairID);
  removeChildIf(kInsuranceDialogTag);
  if (wChairID != m_wMeChairID) return;
  if (m_pOperationPanel) m_pOperationPanel->setVisible(false);
  sendOperate(NS_BlackJack::SUB_C_STOP_CARD, m_wMeChairID);
}

// The clock runs on until the answer, when OnSubCutCard calls onGetCard and that stops it.
void BlackJackView::onCutCard() { sendOperate(NS_BlackJack::SUB_C_CUT_CARD, KernelMeChair()); }

void BlackJackView::onSurrender() {
  stopTimer(m_wMeChairID);
  if (m_pOperationPanel) m_pOperationPanel->setVisible(false);
  sendOperate(NS_BlackJack::SUB_C_SURRENDER, KernelMeChair());
}

// Insurance does not end the turn, so neither the clock nor the panel is touched.
void BlackJackView::onInsurance() { sendOperate(NS_BlackJack::SUB_C_INSURANCE, KernelMeChair()); }

void BlackJackView::onAsk() { sendOperate(NS_BlackJack::SUB_C_ASK, m_wMeChairID); }
