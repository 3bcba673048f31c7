// The hands of the BlackJack table from the first deal to the end of the round: the deal,
// the turn clocks, every card that arrives, the rebuild from the playing scene, the end of
// the round and its effects. Which hand a card joins, where it lands and when the local
// player stands by itself are plain rules (BlackJackHands.h, BlackJackRoundEnd.h); this
// file moves the sprites.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "games/blackjack/BlackJackBetModel.h"
#include "games/blackjack/BlackJackLogic.h"
#include "games/blackjack/BlackJackRecordBoard.h"
#include "games/blackjack/BlackJackView.h"
#include "games/common/ComResult.h"
#include "games/common/Result.h"
#include "games/common/UICard.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/AnimationFrames.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/CommonRes.h"
#include "ui/GameRes.h"
#include "ui/LanguageText.h"
#include "ui/PopupLayer.h"
#include "ui/Sound.h"

using blackjack::CardGeometry;
using engine::Point;
using engine::ui::ImageView;

namespace act = engine::act;

namespace {

// The second hand lies one level above the first, so its cards cover those of the first where the
// two overlap.
constexpr int kFirstHandZ = 2;
constexpr int kSecondHandZ = 3;
constexpr int kChipsHomeZ = 5;
// With the delay below, the chips start half a second after the round's result and are home after
// one second.
constexpr float kChipHomeSeconds = 0.5f;
constexpr float kChipHomeDelay = 0.5f;
constexpr int kChipSpread = 30;  // chips lie up to this far from their anchor
constexpr float kEaseRate = 2;
constexpr float kInsuranceMarkStart = 0.1f;
constexpr char kPointTextName[] = "point";

// False when the bytes do not form the record. The handlers test this before they change anything,
// so an unreadable message leaves the table as it was.
template <class Record>
bool Decode(const void* pData, WORD wDataSize, Record& out) {
  zg::WireReader in(pData, wDataSize);
  return NS_BlackJack::Read(in, out);
}

// Turns a card byte of a record into the face a sprite shows. The card back is not a card byte, so
// dealCard passes it on without this step.
BYTE Face(BYTE card) { return BlackJackLogic::getInstance()->GetCardFace(card); }

engine::TimedAction* EaseOut(engine::TimedAction* action) { return act::ease(action, engine::Ease::Out, kEaseRate); }

void Turn(engine::Node* card, WORD position) {
  const blackjack::Rotation& r = CardGeometry::carRotate[position];
  card->setRotation3D(r.x, r.y, r.z);
}

// The cast makes the value fit the %lli of the formats, whatever type SCORE is. The buffer holds
// the longest 64-bit number with its sign and the "$ " in front.
std::string Money(const char* format, SCORE value) {
  char text[48];
  std::snprintf(text, sizeof text, format, static_cast<long long>(value));
  return text;
}

}  // namespace

// ---- what tests read ----

const std::vector<UICard*>& BlackJackView::handCards(WORD wPosition, int nHand) const {
  // A reference is returned, so a position out of range needs an empty list that outlives the
  // call.
  static const std::vector<UICard*> kNone;
  if (wPosition >= kPositions) return kNone;
  return nHand == blackjack::kSecondHand ? m_vecSplitCards[wPosition] : m_vecHandCards[wPosition];
}

ImageView* BlackJackView::pointLabel(WORD wPosition, int nHand) const {
  if (wPosition >= kPositions) return nullptr;
  return nHand == blackjack::kSecondHand ? m_pSplitPointLabel[wPosition] : m_pPointLabel[wPosition];
}

// Both tests are needed: a looker-on can have a valid chair number without playing there.
bool BlackJackView::seated() const { return m_wMeChairID < kChairs && !IsLookon(); }

// ---- turn clocks ----

void BlackJackView::setTimer(WORD wChairID, int nSeconds, std::function<void()> callback) {
  // Without a clock sprite there is no timing at all, and the callback does not run either.
  if (wChairID >= kChairs || !m_pSeatClock[wChairID]) return;
  engine::ProgressTimer* clock = m_pSeatClock[wChairID];
  // Drops the earlier sweep together with the callback at its end. Otherwise the timeout of the
  // last turn would still fire in this one.
  clock->stopAllActions();
  clock->setPercentage(0);
  displayTimer(wChairID);
  // The clock fills from 0 to 100 percent in nSeconds, and the callback follows as the next step,
  // so it runs just when the time is fully used.
  std::vector<engine::TimedAction*> steps = {act::progressTo(static_cast<float>(nSeconds), 100)};
  if (callback) steps.push_back(act::call(std::move(callback)));
  clock->runAction(act::sequence(steps));
}

// Hides the clock and cancels its timeout. The turn handlers call this before they start the next
// clock, which may belong to the same chair.
void BlackJackView::stopTimer(WORD wChairID) {
  if (wChairID >= kChairs) return;
  if (m_pSeatClock[wChairID]) {
    m_pSeatClock[wChairID]->stopAllActions();
    m_pSeatClock[wChairID]->setVisible(false);
  }
  if (m_pSeatClockFrame[wChairID]) m_pSeatClockFrame[wChairID]->setVisible(false);
}

void BlackJackView::displayTimer(WORD wChairID) {
  if (wChairID >= kChairs) return;
  if (m_pSeatClock[wChairID]) m_pSeatClock[wChairID]->setVisible(true);
  if (m_pSeatClockFrame[wChairID]) m_pSeatClockFrame[wChairID]->setVisible(true);
}

// A turn that runs out stands, for whichever chair it is (only the local one sends).
void BlackJackView::startTurnClock(WORD wChairID) {
  if (wChairID >= kChairs) return;
  // The chair is captured by value, so a timeout stands for the chair the clock was started for,
  // even if the turn has moved on.
  setTimer(wChairID, timerCount, [this, wChairID] { onStopCard(wChairID); });
}

// ---- cards ----

void BlackJackView::setUserCardPoint(WORD wPosition, int nPoints, int nHand) {
  // Writes the number even while the label is hidden. Showing it is left to the steps that place
  // the cards.
  ImageView* label = pointLabel(wPosition, nHand);
  if (!label) return;
  if (auto* text = dynamic_cast<engine::ui::Text*>(label->childByName(kPointTextName)))
    text->setText(std::to_string(nPoints));
}

// A card at the deck, small, on the root and at the end of its hand. Null when the hand
// holds eight cards already.
UICard* BlackJackView::dealCard(WORD wPosition, int nHand, BYTE cbCard) {
  if (wPosition >= kPositions || !m_pRootWidget) return nullptr;
  std::vector<UICard*>& hand = nHand == blackjack::kSecondHand ? m_vecSplitCards[wPosition] : m_vecHandCards[wPosition];
  if (hand.size() >= blackjack::kMaxCards) return nullptr;
  // The back is its own picture; any other value is a card byte and needs its face looked up.
  UICard* card = UICard::create(cbCard == UICard::kBack ? UICard::kBack : Face(cbCard));
  card->setPosition(m_ptDeck);
  card->setScale(CardGeometry::kDealScale);
  m_pRootWidget->addChild(card, nHand == blackjack::kSecondHand ? kSecondHandZ : kFirstHandZ);
  // The card counts as part of the hand from now on, before it has moved. Callers therefore take
  // the number of cards and shift the old ones before they deal.
  hand.push_back(card);
  return card;
}

// Turned to its seat, the card moves and grows to its place together (0.2 s, easing out):
// base.x + 40, lifted by the fan of the cards the hand held before.
void BlackJackView::landCard(UICard* pCard, WORD wPosition, int nHand, size_t nBefore, std::function<void()> then) {
  // A null card, which dealCard returns for a full hand, ends here and its follow-up step does not
  // run.
  if (!pCard || wPosition >= kPositions) return;
  const Point base = nHand == blackjack::kSecondHand ? cardPos2[wPosition] : cardPos[wPosition];
  // A new card lands at the same x whatever the hand holds, because shiftHand makes room. With a
  // base x of 100 and cards at 100 and 140, those move to 60 and 100 and the new one lands at 140.
  const Point to(base.x + innerWidth, CardGeometry::NewCardY(wPosition, base.y, nBefore));
  Turn(pCard, wPosition);
  std::vector<engine::TimedAction*> steps = {
      act::parallel({EaseOut(act::moveTo(CardGeometry::kMoveSeconds, to)),
                     EaseOut(act::scaleTo(CardGeometry::kMoveSeconds, kCardScaleX, kCardScaleY))})};
  // The step follows the parallel pair, so a bust effect does not start before the card is in
  // place and at full size.
  if (then) steps.push_back(act::call(std::move(then)));
  pCard->runAction(act::sequence(steps));
}

// Every card the hand shows steps one place left (0.2 s).
void BlackJackView::shiftHand(WORD wPosition, int nHand) {
  // Has to run before the new card joins the hand, or that card would be pushed left as well.
  for (UICard* card : handCards(wPosition, nHand))
    card->runAction(act::moveBy(CardGeometry::kMoveSeconds, Point(-innerWidth, 0)));
}

void BlackJackView::scaleHand(WORD wPosition, int nHand, float fScaleX, float fScaleY, float fSeconds) {
  for (UICard* card : handCards(wPosition, nHand)) {
    // With no time given the scale is set at once; otherwise the cards grow or shrink over
    // fSeconds.
    if (fSeconds <= 0)
      card->setScale(fScaleX, fScaleY);
    else
      card->runAction(act::scaleTo(fSeconds, fScaleX, fScaleY));
  }
}

// Sets the scale along with the face, so the caller decides whether the card stands in a full-size
// hand or a small one.
void BlackJackView::turnFaceUp(UICard* pCard, BYTE cbCard, float fScaleX, float fScaleY) {
  if (!pCard) return;
  pCard->updateCard(Face(cbCard));
  pCard->setScale(fScaleX, fScaleY);
}

// Takes cards, labels and effects off the table but leaves the base positions and blackjack flags
// alone; resetHands does both.
void BlackJackView::clearTableCards() {
  for (WORD p = 0; p < kPositions; ++p) {
    for (std::vector<UICard*>* hand : {&m_vecHandCards[p], &m_vecSplitCards[p]}) {
      for (UICard* card : *hand) card->removeFromParent();
      hand->clear();
    }
    if (m_pPointLabel[p]) m_pPointLabel[p]->setVisible(false);
    if (m_pSplitPointLabel[p]) m_pSplitPointLabel[p]->setVisible(false);
    if (m_pEffectSprite[p]) {
      // A stopped effect does not reach its last step, so it does not mark the effects as done
      // either.
      m_pEffectSprite[p]->stopAllActions();
      m_pEffectSprite[p]->setVisible(false);
    }
  }
}

void BlackJackView::resetHands() {
  clearTableCards();
  for (WORD p = 0; p < kPositions; ++p) {
    // A split raises cardPos for the rest of the round. Without going back to temp, the hand would
    // climb by kSplitRaise with each round that had a split.
    cardPos[p] = temp[p];
    m_cbFirstCard[p] = 0;
    m_bBlackJack[p] = false;
  }
}

// ---- the first deal ----

bool BlackJackView::OnSubInitCard(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_InitCard record;
  if (!Decode(pData, wDataSize, record)) return false;
  m_wGameStatus = NS_BlackJack::GS_TK_PLAYING;
  // Kept beyond this call: the end of the deal starts the clock of this chair, and OnSubGameEnd
  // tells by it whether cards were dealt. INVALID_CHAIR means a round without a deal.
  m_wFirstTurnChair = record.wFirstChair;
  if (m_wFirstTurnChair == INVALID_CHAIR) return true;

  const WORD me = m_wMeChairID;
  // Without an own bet there is nothing to operate, so the flags of the record are not taken over.
  const bool myBet = seated() && m_lSeatBet[me] > 0;
  if (myBet) {
    m_bCanSurrender = record.cbCanSurrender[me] != 0;
    m_bCanInsure = record.cbCanInsure[me] != 0;
    m_bCanSplit = record.cbCanCut[me] != 0;
    m_bCanAsk = record.cbCanAsk[me] != 0;
    m_bCanDouble = record.cbCanDouble[me] != 0;
    setOperatorState();
  }
  BlackJackLogic* logic = BlackJackLogic::getInstance();
  // Puts two cards on the deck, at full size but hidden. sendInitCardToPlayer shows and moves them
  // later, so the hands are already complete for code that counts them.
  auto placeTwo = [&](WORD p, BYTE first, BYTE second) {
    for (BYTE card : {first, second}) {
      UICard* sprite = dealCard(p, blackjack::kFirstHand, card);
      if (!sprite) continue;
      sprite->setScale(kCardScaleX, kCardScaleY);
      sprite->setVisible(false);
    }
  };
  for (WORD chair = 0; chair < kChairs; ++chair) {
    const BYTE first = record.Cards.card(chair, 0);
    // A chair without a first card was not dealt in. Its hand stays empty, and the deal passes
    // over it.
    if (!ChairOccupied(chair) || first == 0) continue;
    // Remembered because playEffect shows this card when an effect turns the first card of the
    // hand.
    m_cbFirstCard[chair] = first;
    m_bBlackJack[chair] = logic->IsBlackJack(record.Cards.row(chair), record.cbCardCount[chair]);
    // With a blackjack of its own the local player is not asked about insurance when the deal
    // ends.
    if (chair == me && m_bBlackJack[chair]) m_bCanInsure = false;
    placeTwo(chair, first, record.Cards.card(chair, 1));
    setUserCardPoint(chair, record.cbPoints[chair], blackjack::kFirstHand);
  }
  const BYTE hole = record.Cards.card(kBanker, 0);
  const BYTE up = record.Cards.card(kBanker, 1);
  // The first card is dealt as a back, so the hole card stays unseen until OnSubSysBanker or
  // OnSubGameEnd turns it.
  placeTwo(kBanker, UICard::kBack, up);
  setUserCardPoint(kBanker, blackjack::BankerDealPoints(hole, up, myBet), blackjack::kFirstHand);
  // The banker's blackjack is just noted here. Its effect waits for OnSubGameEnd, since playing it
  // now would give the hole card away.
  m_bBlackJack[kBanker] = logic->IsBlackJack(record.Cards.row(kBanker), record.cbCardCount[kBanker]);
  // Comes last, because the deal and its end read the hands, flags and labels prepared above.
  sendInitCardToPlayer(0);
  return true;
}

// One position after the other: the first card to its base (0.1 s), then the second to
// base.x + 40 (0.1 s), then the label and the next position.
void BlackJackView::sendInitCardToPlayer(int nPosition) {
  // The call after the banker ends the chain. From here the first turn runs, the local hand may
  // stand by itself and the insurance question may open.
  if (nPosition > kBanker) {
    const blackjack::DealEnd end = blackjack::AtDealEnd(m_wFirstTurnChair, m_wMeChairID, seated(), m_bBlackJack,
                                                        seated() && m_lSeatBet[m_wMeChairID] > 0, m_bCanInsure);
    // Started before the stand below: if the first turn is the local one, onStopCard then stops
    // this clock. The other way round it would keep running after the stand was sent.
    if (end.startClock) startTurnClock(m_wFirstTurnChair);
    if (end.stand) {
      if (m_pOperationPanel) m_pOperationPanel->setVisible(false);
      onStopCard(m_wMeChairID);
    } else if (end.showPanel && m_pOperationPanel) {
      m_pOperationPanel->setVisible(true);
    }
    if (end.offerInsurance) showInsuranceMsg(ui::LanguageText("BJ_Insurance"), TAG_INSURE_OK, TAG_INSURE_CANCEL);
    return;
  }
  const WORD p = static_cast<WORD>(nPosition);
  std::vector<UICard*>& hand = m_vecHandCards[p];
  // Positions without two cards take no time, so the deal goes straight on to the next one.
  if (hand.size() < 2) {
    sendInitCardToPlayer(nPosition + 1);
    return;
  }
  Sound::getInstance()->playEffect(BJ_SEND_CARD);
  UICard* first = hand[0];
  UICard* second = hand[1];
  first->setVisible(true);
  Turn(first, p);
  // Each step starts from the end of the one before, so two cards never fly at once. A position
  // takes about 0.2 s, and three hands about 0.6 s.
  first->runAction(act::sequence({act::moveTo(CardGeometry::kDealSeconds, cardPos[p]), act::call([this, p, second] {
    second->setVisible(true);
    Turn(second, p);
    // A turned seat needs its own small lift for the second card, which rotateAddPos holds per
    // position.
    const Point to(cardPos[p].x + innerWidth, cardPos[p].y + rotateAddPos[p].y);
    second->runAction(act::sequence({act::moveTo(CardGeometry::kDealSeconds, to), act::call([this, p] {
      // The points appear once both cards lie there, not while they are still moving.
      if (ImageView* label = m_pPointLabel[p]) {
        label->setPosition(cardPos[p] + CardGeometry::labelOffset);
        label->setVisible(true);
      }
      sendInitCardToPlayer(p + 1);
    })}));
  })}));
  // Starts with the deal of this position and waits a second, so the cards have landed before the
  // effect covers them. The flag falls first and playEffect raises it again at the end.
  if (p < kChairs && m_bBlackJack[p]) {
    m_bAniDone = false;
    playBJAni(p, 1.0f);
  }
}

void BlackJackView::showInsuranceMsg(const std::string& text, int nOkTag, int nCancelTag) {
  // The tag keeps a second dialog from opening over the first. It is also how onStopCard finds and
  // removes the question once a turn ends.
  if (childByTag(kInsuranceDialogTag)) return;
  ui::ResMap& common = CommonRes::getInstance();
  PopupLayer* box = PopupLayer::create(common["alertView"].c_str());
  if (!box) return;
  box->setPosition(engine::Director::instance().visibleOrigin());
  box->setTitle("", 25);
  box->setContentText(text.c_str(), 40, 50, 150);
  // Both buttons report through OnButtonClickEvent, which can tell the answers apart by the two
  // tags given here.
  box->setCallBackFunc([this](engine::Object* sender, engine::ui::TouchEvent type) { OnButtonClickEvent(sender, type); });
  box->addButton(common["okNormal"].c_str(), common["okPress"].c_str(), nOkTag);
  box->addButton(common["cancelNormal"].c_str(), common["cancelPress"].c_str(), nCancelTag);
  addChild(box, kBoxZ, kInsuranceDialogTag);
}

// ---- cards of the turns ----

bool BlackJackView::OnSubSendCard(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_SendCard record;
  if (!Decode(pData, wDataSize, record)) return false;
  const WORD chair = record.Hands.wChairID;
  const bool mine = seated() && chair == m_wMeChairID;
  if (chair == m_wMeChairID) setOperatorState();
  // Has to come before the next clock starts. When the same chair goes on, a later stop would end
  // the new clock.
  stopTimer(chair);
  const WORD next = record.wNextChair;
  // INVALID_CHAIR leaves clocks and panel as they are. Otherwise the panel is shown for the local
  // player's turn and hidden for another's.
  if (next != INVALID_CHAIR) {
    startTurnClock(next);
    if (m_pOperationPanel) m_pOperationPanel->setVisible(next == m_wMeChairID);
  }
  // Lowered now and not when the effect starts, since the bust waits for the card to land. A round
  // that ends in between would otherwise take the effects for finished and clear the table too
  // early.
  if (blackjack::HandEnded(record)) m_bAniDone = false;

  // The plan counts the cards held before this one, so it is made before anything is dealt.
  const blackjack::CardPlan plan =
      blackjack::PlanSendCard(record, m_vecHandCards[chair].size(), m_vecSplitCards[chair].size(), mine);
  const bool hasSecond = !m_vecSplitCards[chair].empty();
  if (plan.hand == blackjack::kFirstHand) {
    // Room is made from the third card on. A second card simply takes the free place beside the
    // first: base 100, new card 140.
    if (plan.before >= 2) shiftHand(chair, blackjack::kFirstHand);
    UICard* card = dealCard(chair, blackjack::kFirstHand, plan.card);
    std::function<void()> then;
    if (plan.ended) {
      // When the first of two hands is over, it shrinks and the second takes the full size, to
      // show which hand is played next.
      then = [this, chair, hasSecond] {
        playBustCardAni(chair, blackjack::kFirstHand);
        if (!hasSecond) return;
        scaleHand(chair, blackjack::kFirstHand, CardGeometry::kSmallScale, CardGeometry::kSmallScale,
                  CardGeometry::kMoveSeconds);
        scaleHand(chair, blackjack::kSecondHand, kCardScaleX, kCardScaleY, 0);
      };
    }
    landCard(card, chair, blackjack::kFirstHand, plan.before, then);
  } else if (plan.hand == blackjack::kSecondHand) {
    // The same change of size as above, done here too because a card for the second hand means the
    // first is no longer in play.
    scaleHand(chair, blackjack::kFirstHand, CardGeometry::kSmallScale, CardGeometry::kSmallScale,
              CardGeometry::kMoveSeconds);
    scaleHand(chair, blackjack::kSecondHand, kCardScaleX, kCardScaleY, 0);
    if (plan.before >= 2) shiftHand(chair, blackjack::kSecondHand);
    UICard* card = dealCard(chair, blackjack::kSecondHand, plan.card);
    std::function<void()> then;
    if (plan.ended) then = [this, chair] { playBustCardAni(chair, blackjack::kSecondHand); };
    landCard(card, chair, blackjack::kSecondHand, plan.before, then);
  }
  // Both numbers are written for either hand. The second label stays hidden until a split or a
  // rebuild shows it.
  setUserCardPoint(chair, record.Hands.cbFirstPoints, blackjack::kFirstHand);
  setUserCardPoint(chair, record.Hands.cbSecondPoints, blackjack::kSecondHand);
  // Last on purpose: the lines above may have started this chair's clock and shown the panel, and
  // onStopCard takes both back before it sends the stand.
  if (plan.standOn21) onStopCard(chair);
  return true;
}

bool BlackJackView::OnSubDouble(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_Double record;
  if (!Decode(pData, wDataSize, record)) return false;
  const WORD chair = record.Hands.wChairID;
  if (chair < kChairs) {
    playDoubleAni(chair);
    // Must run before the bet is doubled. A bet of 500 gets chips for another 500, and then the
    // stored bet becomes 1000.
    moveChipToArea(chair, m_lSeatBet[chair], true);
    m_lSeatBet[chair] = blackjack::SaturatingAdd(m_lSeatBet[chair], m_lSeatBet[chair]);
    setUserMoney(chair, blackjack::ShownMoney(SeatScore(chair), m_lSeatBet[chair]));
    setUserBetMoney(chair, m_lSeatBet[chair]);
    stopTimer(chair);
    if (chair == m_wMeChairID && m_pOperationPanel) m_pOperationPanel->setVisible(false);
  }
  const WORD next = record.wNextChair;
  if (next != INVALID_CHAIR) {
    startTurnClock(next);
    // A local hand with blackjack has nothing to decide, so it stands at once, and onStopCard also
    // stops the clock started just above.
    if (next == m_wMeChairID && seated()) {
      if (m_bBlackJack[next]) {
        if (m_pOperationPanel) m_pOperationPanel->setVisible(false);
        onStopCard(next);
      } else if (m_pOperationPanel) {
        m_pOperationPanel->setVisible(true);
      }
    }
  }
  // The turn has been passed on by now. What follows concerns the doubled hand, which a chair out
  // of range does not have.
  if (chair >= kChairs) return true;
  const blackjack::CardPlan plan =
      blackjack::PlanDouble(record, m_vecHandCards[chair].size(), m_vecSplitCards[chair].size());
  if (plan.hand != blackjack::kNoHand) {
    shiftHand(chair, plan.hand);
    UICard* card = dealCard(chair, plan.hand, plan.card);
    std::function<void()> then;
    if (plan.ended) {
      const WORD hand = static_cast<WORD>(plan.hand);
      // The effect is given the hand that was doubled, since after a split it may be either of the
      // two.
      then = [this, chair, hand] { playBustCardAni(chair, hand); };
    }
    landCard(card, chair, plan.hand, plan.before, then);
  }
  setUserCardPoint(chair, record.Hands.cbFirstPoints, blackjack::kFirstHand);
  setUserCardPoint(chair, record.Hands.cbSecondPoints, blackjack::kSecondHand);
  return true;
}

bool BlackJackView::OnSubStopCard(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_StopCard record;
  if (!Decode(pData, wDataSize, record)) return false;
  const WORD chair = record.wChairID;
  // The turn stays with the same chair unless the record passes it on. After the first of two
  // hands, that chair goes on with its second, so the hands swap sizes.
  WORD turn = chair;
  if (record.cbKind == NS_BlackJack::STOP_PASS_TURN) {
    turn = record.wNextChair;
  } else if (record.cbKind == NS_BlackJack::STOP_SECOND_HAND) {
    scaleHand(chair, blackjack::kFirstHand, CardGeometry::kSmallScale, CardGeometry::kSmallScale,
              CardGeometry::kMoveSeconds);
    scaleHand(chair, blackjack::kSecondHand, kCardScaleX, kCardScaleY, CardGeometry::kMoveSeconds);
  }
  // Stopped even when the same chair continues, so that its second hand gets a full clock of its
  // own.
  stopTimer(chair);
  if (turn >= kChairs) return true;
  // A blackjack hand gets no clock. If it is the local one, it stands right below.
  if (!m_bBlackJack[turn]) startTurnClock(turn);
  if (turn == m_wMeChairID && seated()) {
    if (m_bBlackJack[turn]) {
      onStopCard(turn);
      if (m_pOperationPanel) m_pOperationPanel->setVisible(false);
    } else if (m_pOperationPanel) {
      m_pOperationPanel->setVisible(true);
    }
  } else if (m_pOperationPanel) {
    // The turn belongs to another chair or the local player just looks on, so there is nothing to
    // press.
    m_pOperationPanel->setVisible(false);
  }
  return true;
}

bool BlackJackView::OnSubSurrender(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_Surrender record;
  if (!Decode(pData, wDataSize, record)) return false;
  const WORD chair = record.wChairID;
  if (chair < kChairs) {
    stopTimer(chair);
    // The record carries the cards of the hand that gave up, and its first card is shown from
    // there.
    if (!m_vecHandCards[chair].empty())
      turnFaceUp(m_vecHandCards[chair][0], record.Cards.card(chair, 0), kCardScaleX, kCardScaleY);
    if (chair == m_wMeChairID && m_pOperationPanel) m_pOperationPanel->setVisible(false);
  }
  const WORD next = record.wNextChair;
  if (next >= kChairs) return true;
  const bool mine = next == m_wMeChairID && seated();
  // A blackjack stands without a clock or panel; the stand request is enough to move the turn on.
  if (mine && m_bBlackJack[next]) {
    onStopCard(next);
    return true;
  }
  startTurnClock(next);
  if (mine && m_pOperationPanel) m_pOperationPanel->setVisible(true);
  return true;
}

bool BlackJackView::OnSubCutCard(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_CutCard record;
  if (!Decode(pData, wDataSize, record)) return false;
  const WORD chair = record.wChairID;
  std::vector<UICard*>& first = m_vecHandCards[chair];
  // A refused split, or a hand with fewer than two cards, leaves cards, labels and points as they
  // are.
  if (record.cbAccepted && first.size() >= 2) {
    const Point raise(0, CardGeometry::kSplitRaise);
    // The base itself is raised, not just the card, so later cards and effects of the first hand
    // land at the new height. resetHands takes it back.
    cardPos[chair].y += CardGeometry::kSplitRaise;
    first[0]->runAction(act::moveBy(CardGeometry::kMoveSeconds, raise));
    // The sprite changes lists and is not created anew. Its pointer is taken before the erase, and
    // it joins the second hand so that shifting, scaling and clearing find it there.
    UICard* moved = first[1];
    first.erase(first.begin() + 1);
    moved->runAction(act::parallel({act::moveTo(CardGeometry::kMoveSeconds, cardPos2[chair]),
                                    act::scaleTo(CardGeometry::kMoveSeconds, CardGeometry::kSmallScale)}));
    // It was dealt at the level of the first hand and needs that of the second.
    if (moved->parent()) moved->parent()->reorderChild(moved, kSecondHandZ);
    m_vecSplitCards[chair].push_back(moved);
    if (m_pPointLabel[chair]) m_pPointLabel[chair]->runAction(act::moveBy(CardGeometry::kMoveSeconds, raise));
    if (m_pSplitPointLabel[chair]) {
      m_pSplitPointLabel[chair]->setPosition(cardPos2[chair] + CardGeometry::labelOffset);
      m_pSplitPointLabel[chair]->setVisible(true);
    }
    // The cards of a split pair count the same, so one value serves as the points of both hands.
    const int value = BlackJackLogic::getInstance()->GetCardValue(record.SecondCards.card(chair, 0));
    setUserCardPoint(chair, value, blackjack::kFirstHand);
    setUserCardPoint(chair, value, blackjack::kSecondHand);
  }
  if (chair == m_wMeChairID) {
    if (m_pBtnSplit) {
      m_pBtnSplit->setBright(false);
      m_pBtnSplit->setTouchEnabled(false);
    }
    // The local chair goes on by itself with a request for a card, which also stops its clock.
    onGetCard();
  }
  return true;
}

bool BlackJackView::OnSubInsurance(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_Insurance record;
  if (!Decode(pData, wDataSize, record)) return false;
  // A refused insurance is still a message that was handled, so the result is true and nothing on
  // the table changes.
  if (!record.cbDone) return true;
  const WORD chair = record.wChairID;
  // The insurance is added into the seat's bet, so later steps such as a double and the end of the
  // round work with the insured amount.
  m_lSeatBet[chair] = blackjack::InsuredBet(m_lSeatBet[chair]);
  setUserMoney(chair, blackjack::ShownMoney(SeatScore(chair), m_lSeatBet[chair]));
  setUserBetMoney(chair, m_lSeatBet[chair]);
  if (ImageView* mark = m_pInsuranceMark[chair]) {
    mark->stopAllActions();
    mark->setScale(kInsuranceMarkStart);
    mark->setVisible(true);
    // The mark pops up from a tenth of its size. At double speed the 0.2 s of the move take 0.1 s.
    mark->runAction(act::speed(act::scaleTo(CardGeometry::kMoveSeconds, 1), 2));
  }
  if (chair == m_wMeChairID) m_bCanInsure = false;
  return true;
}

bool BlackJackView::OnSubSysBanker(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_SysBanker record;
  if (!Decode(pData, wDataSize, record)) return false;
  std::vector<UICard*>& hand = m_vecHandCards[kBanker];
  // The hole card is turned with each record of the banker. Repeating it does no harm, since the
  // same card gets its face and scale again.
  if (!hand.empty()) turnFaceUp(hand[0], record.cbCards[0], kCardScaleX, kCardScaleY);
  setUserCardPoint(kBanker, record.cbPoints, blackjack::kFirstHand);
  const blackjack::CardPlan plan = blackjack::PlanBankerDraw(record, hand.size());
  // A record without a new card just reveals the hole card and updates the points.
  if (plan.hand == blackjack::kNoHand) return true;
  shiftHand(kBanker, blackjack::kFirstHand);
  UICard* card = dealCard(kBanker, blackjack::kFirstHand, plan.card);
  std::function<void()> then;
  if (plan.ended) {
    // Lowered before the last card flies, for the same reason as in OnSubSendCard: the round may
    // end before the effect begins.
    m_bAniDone = false;
    then = [this] { playBustCardAni(kBanker, blackjack::kFirstHand); };
  }
  landCard(card, kBanker, blackjack::kFirstHand, plan.before, then);
  return true;
}

// ---- the playing scene ----

bool BlackJackView::OnScenePlay(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_StatusPlay scene;
  if (!Decode(pData, wDataSize, scene)) return false;
  // The chip pictures are loaded first, because moveChipToArea below makes sprites from them.
  loadPlistChipImg();
  resetView();
  m_wMeChairID = KernelMeChair();
  m_wGameStatus = NS_BlackJack::GS_TK_PLAYING;
  const WORD turn = scene.wCurrentChair;
  if (turn == INVALID_CHAIR) return true;

  const WORD me = m_wMeChairID;
  bool occupied[kChairs] = {};
  m_bBlackJack[kBanker] = blackjack::RebuildBlackJack(scene, kBanker);
  for (WORD chair = 0; chair < kChairs; ++chair) {
    occupied[chair] = ChairOccupied(chair);
    if (!occupied[chair]) continue;
    m_bBlackJack[chair] = blackjack::RebuildBlackJack(scene, chair);
    const SCORE bet = scene.lTableGold[chair];
    moveChipToArea(chair, bet, false);
    // The bet lies on the table at once, as in the betting scene (a stopped move would
    // leave the chips over the head).
    for (ImageView* chip : m_vecSeatChips[chair]) {
      // Stopping the flight also drops the landing sound, so a rebuilt table does not rattle with
      // all its chips.
      chip->stopAllActions();
      chip->setPosition(static_cast<float>(std::rand() % kChipSpread), static_cast<float>(std::rand() % kChipSpread));
    }
    setUserBetMoney(chair, bet);
    m_lSeatBet[chair] = bet;
    setUserMoney(chair, blackjack::ShownMoney(SeatScore(chair), bet));
    if (chair == me) {
      // Lets the player repeat this bet in the next round after coming back to the table. A bet of
      // 0 keeps the older one.
      if (bet > 0) m_lLastBet = bet;
      // moveChipToArea has just shown the button for the local chair, but betting is over in this
      // scene.
      if (engine::Node* ok = m_pSeatAnchor[chair]->childByTag(TAG_OK)) ok->setVisible(false);
    }
    // Done before the rows below copy cardPos, so the first hand of a split chair is rebuilt at
    // its raised place.
    if (scene.cbHasCut[chair]) cardPos[chair].y += CardGeometry::kSplitRaise;
  }
  if (me < kChairs) {
    m_lMyCeiling = scene.lMaxGold[me];
    // Every flag from the record: a round that allowed a double leaves none behind.
    const blackjack::Operations ops = blackjack::RebuildOperations(scene, me);
    // The rebuilt operations supply the other flags; m_bCanAsk is handed back unchanged.
    setOperationFlags({ops.acted, ops.canSurrender, ops.canInsure, ops.canSplit, m_bCanAsk, ops.canDouble});
  }
  m_lTableMin = scene.lCellScore;

  startTurnClock(turn);
  if (turn == me && seated()) {
    if (m_pOperationPanel) m_pOperationPanel->setVisible(true);
    setOperatorState();
  }
  const bool myBet = me < kChairs && m_lSeatBet[me] > 0;
  for (WORD p = 0; p < kPositions; ++p) {
    // The banker takes part in each rebuild. A chair needs a player and a first card.
    const bool hand = p == kBanker || (occupied[p] && scene.FirstCards.card(p, 0) != 0);
    if (!hand) continue;
    if (p < kChairs) m_cbFirstCard[p] = scene.FirstCards.card(p, 0);
    // Lets one loop rebuild both hands. It refers to the scene's cards without copying them, which
    // is fine because it does not outlive this pass.
    struct Row {
      int hand;
      const NS_BlackJack::HandRows& cards;
      BYTE count;
      Point base;
    };
    const Row rows[] = {{blackjack::kFirstHand, scene.FirstCards, scene.cbFirstCount[p], cardPos[p]},
                        {blackjack::kSecondHand, scene.SecondCards, scene.cbSecondCount[p], cardPos2[p]}};
    for (const Row& row : rows) {
      for (size_t k = 0; k < row.count; ++k) {
        // The banker's first card stays hidden in a rebuilt round too; other cards show their
        // faces.
        const BYTE index = p == kBanker && k == 0 && row.hand == blackjack::kFirstHand ? UICard::kBack
                                                                                       : row.cards.card(p, k);
        UICard* card = dealCard(p, row.hand, index);
        // A full hand takes no more cards, so the rest of the row is left out.
        if (!card) break;
        card->setScale(kCardScaleX, kCardScaleY);
        // Placed at once, where the moves would have ended: with a base x of 100, three cards
        // stand at 60, 100 and 140, and two at 100 and 140.
        card->setPosition(CardGeometry::CardX(row.base.x, k, row.count), row.base.y);
      }
      // An empty hand keeps its label hidden, which is the usual case for the second one.
      if (row.count == 0) continue;
      ImageView* label = pointLabel(p, row.hand);
      if (label) {
        label->setPosition(row.base + CardGeometry::labelOffset);
        label->setVisible(true);
      }
    }
    const int points = p == kBanker ? blackjack::BankerScenePoints(scene, myBet) : scene.cbFirstPoints[p];
    setUserCardPoint(p, points, blackjack::kFirstHand);
    if (scene.cbSecondCount[p]) setUserCardPoint(p, scene.cbSecondPoints[p], blackjack::kSecondHand);
  }
  return true;
}

// ---- the end of the round ----

bool BlackJackView::OnSubGameEnd(const void* pData, WORD wDataSize) {
  NS_BlackJack::CMD_S_GameEnd record;
  if (!Decode(pData, wDataSize, record)) return false;
  // A round without a deal has no cards, chips or results to settle. It just goes back to the free
  // state with a countdown of its own.
  const bool dealt = m_wFirstTurnChair != INVALID_CHAIR;
  if (!dealt) {
    m_wGameStatus = NS_BlackJack::GS_TK_FREE;
    m_nCountdown = blackjack::NextRoundCountdown(record.cbTimeLeave, false);
    restartMainClock();
    return true;
  }
  const WORD me = m_wMeChairID;
  bool occupied[kChairs] = {};
  for (WORD chair = 0; chair < kChairs; ++chair) {
    occupied[chair] = ChairOccupied(chair);
    // Copied before the seat bets are zeroed below. The settlement, the history and the choice to
    // show the result all work from this copy.
    m_lLastRoundBet[chair] = m_lSeatBet[chair];
  }
  const blackjack::RoundOutcome out = blackjack::Settle(record, occupied, m_lLastRoundBet, me);
  m_History.Record(m_lLastRoundBet, record.cbFirstPoints, out.cbWinBits);
  for (WORD chair = 0; chair < kChairs; ++chair) {
    m_lSeatBet[chair] = 0;
    // Without this a clock could still run out after the round and send a stand for the local
    // chair.
    stopTimer(chair);
  }
  if (m_pOperationPanel) m_pOperationPanel->setVisible(false);

  std::vector<UICard*>& banker = m_vecHandCards[kBanker];
  if (!banker.empty()) turnFaceUp(banker[0], record.FirstCards.card(kBanker, 0), kCardScaleX, kCardScaleY);
  // The hole card is open now, so the banker's blackjack can be shown without giving anything
  // away.
  if (m_bBlackJack[kBanker]) {
    m_bAniDone = false;
    playBJAni(kBanker, 0);
  }
  for (WORD chair = 0; chair < kChairs; ++chair) {
    const blackjack::SeatOutcome& seat = out.seats[chair];
    if (!seat.occupied) continue;
    if (seat.bWon) {
      // The flag falls before the clear-up delay is worked out further down, so that delay knows
      // an effect is still playing.
      m_bAniDone = false;
      playWinAni(chair);
    }
    std::vector<UICard*>& first = m_vecHandCards[chair];
    std::vector<UICard*>& second = m_vecSplitCards[chair];
    if (!first.empty()) {
      // After a split the first hand is shown small, and its turned card has to match the cards
      // beside it.
      const float sx = second.empty() ? kCardScaleX : CardGeometry::kSmallScale;
      const float sy = second.empty() ? kCardScaleY : CardGeometry::kSmallScale;
      turnFaceUp(first[0], record.FirstCards.card(chair, 0), sx, sy);
    }
    // Only the face changes here, so the card keeps the scale its hand has at the moment.
    if (!second.empty() && record.SecondCards.card(chair, 0) != 0) second[0]->updateCard(Face(record.SecondCards.card(chair, 0)));
    setUserBetMoney(chair, 0);
    // The bet is no longer on the table, so the seat's full score is shown instead of the score
    // less the bet.
    setUserMoney(chair, SeatScore(chair));
    const bool toPlayer = seat.bToPlayer;
    const SCORE result = seat.lResult;
    // The chips wait on the action node, so a new round that starts early cancels them along with
    // the clear-up.
    if (m_pActionNode)
      m_pActionNode->runAction(act::sequence(
          {act::delay(kChipHomeDelay), act::call([this, chair, toPlayer, result] { moveChipToPlayer(chair, toPlayer, result); })}));
    setUserCardPoint(chair, record.cbFirstPoints[chair], blackjack::kFirstHand);
    setUserCardPoint(chair, record.cbSecondPoints[chair], blackjack::kSecondHand);
  }
  // A running sum over the rounds, shown on the record board together with the history.
  m_lBankerTotal += out.lBankerRound;
  if (m_pRecordBoard) m_pRecordBoard->setRecordValue(m_History.Lists(), m_History.WinBits(), m_lBankerTotal);

  m_wGameStatus = NS_BlackJack::GS_TK_FREE;
  m_nCountdown = blackjack::NextRoundCountdown(record.cbTimeLeave, true);
  restartMainClock();
  setUserCardPoint(kBanker, record.cbFirstPoints[kBanker], blackjack::kFirstHand);

  // Taken from the copy, since the seat bets are already 0 here.
  const bool myBet = me < kChairs && m_lLastRoundBet[me] > 0;
  const SCORE mine = me < kChairs ? out.seats[me].lResult : 0;
  const SCORE bankerRound = out.lBankerRound;
  const int kind = out.nKind;
  // The delay depends on whether an effect is still running now. The results are captured by value
  // because the members may change before the step runs.
  if (m_pActionNode)
    m_pActionNode->runAction(act::sequence({act::delay(blackjack::ClearUpDelay(m_bAniDone)),
                                            act::call([this, myBet, mine, bankerRound, kind] {
                                              removeChildIf(kResultBannerTag);
                                              // Cleared together with the banner. showComResult
                                              // tests this pointer, and an old one would keep the
                                              // next banner from showing.
                                              m_pComResultPopup = nullptr;
                                              if (myBet) showGameEndScore(mine, bankerRound, kind);
                                              showCharityLayer();
                                              for (WORD chair = 0; chair < kChairs; ++chair) {
                                                if (m_pInsuranceMark[chair]) m_pInsuranceMark[chair]->setVisible(false);
                                                // Takes the OK button away as well as the chips;
                                                // callGameStart makes a new one. The chip list is
                                                // emptied with it, so no pointer to a removed sprite
                                                // remains.
                                                if (m_pSeatAnchor[chair]) m_pSeatAnchor[chair]->removeAllChildren();
                                                m_vecSeatChips[chair].clear();
                                              }
                                              clearTableCards();
                                            })}));
  return true;
}

// The chips of a chair fly to its head (a result of 0 or more) or to the banker's panel.
void BlackJackView::moveChipToPlayer(WORD wChairID, bool bToPlayer, SCORE) {
  if (wChairID >= kChairs || !m_pSeatAnchor[wChairID]) return;
  engine::Node* anchor = m_pSeatAnchor[wChairID];
  // Lifts the whole anchor among its siblings, so the chips pass over what lies between the seat
  // and their goal.
  if (anchor->parent()) anchor->parent()->reorderChild(anchor, kChipsHomeZ);
  engine::Node* goal = nullptr;
  if (bToPlayer) {
    auto* head = m_pSeatPanel[wChairID] ? dynamic_cast<ImageView*>(engine::ui::findWidget(m_pSeatPanel[wChairID], "head_0"))
                                        : nullptr;
    if (head) head->loadTexture(GameRes::getInstance()["bj_user_default_img"]);
    goal = head;
  } else {
    goal = m_pSeatPanel[kBanker];
  }
  // Without a goal the chips stay where they are until the clear-up removes them.
  if (!goal) return;
  // The chips move in the anchor's space, so the goal's world position has to be converted first.
  const Point to = anchor->toLocal(goal->worldCenter());
  for (engine::Node* chip : anchor->children()) {
    // The OK button shares the anchor with the chips but is not part of the bet.
    if (chip->tag() == TAG_OK) continue;
    chip->runAction(act::sequence({EaseOut(act::moveTo(kChipHomeSeconds, to)),
                                   act::callWithNode([this](engine::Node* node) { callback(node); })}));
  }
}

// The chip is hidden and not removed, because the chair's chip list still points to it. The
// clear-up removes both.
void BlackJackView::callback(engine::Node* pNode) {
  if (pNode) pNode->setVisible(false);
}

void BlackJackView::showGameEndScore(SCORE lMine, SCORE lBanker, int nKind) {
  // One result popup at a time: while the last one is still kept here, a new result is neither
  // shown nor heard.
  if (m_pResultPopup) return;
  Sound::getInstance()->playEffect(static_cast<EFFECT_BLACK_JACK_TYPE>(blackjack::ResultSoundOf(nKind)));
  Result* result = Result::create();
  if (!result) return;
  result->onCallback(this, &BlackJackView::OnButtonClickEvent);
  if (result->m_MyLabel) result->m_MyLabel->setText(Money("$ %lli", lMine));
  if (result->m_BankLabel) result->m_BankLabel->setText(Money("$ %lli", lBanker));
  addChild(result, kBoxZ);
  m_pResultPopup = result;
}

void BlackJackView::showComResult(bool bWin) {
  if (m_pComResultPopup || childByTag(kResultBannerTag)) return;
  ComResult* banner = ComResult::create();
  if (!banner) return;
  // One banner serves both outcomes, and bWin picks its picture and sound. The clear-up finds it
  // later by its tag.
  banner->setResult(bWin ? COM_RESULT_PASS_KILL : COM_RESULT_PASS_LOST, 1, ComResult::kNoDelay);
  Sound::getInstance()->playEffect(bWin ? BJ_ALL_WIN : BJ_ALL_LOST);
  addChild(banner, kPopupZ, kResultBannerTag);
  m_pComResultPopup = banner;
}

// ---- effects ----

// One body for every effect: the position's sprite stops, returns to scale 1, takes the
// first frame and plays the frames over the hand, then marks the effects done.
void BlackJackView::playEffect(int nEffect, WORD wPosition, int nHand, float fDelay) {
  if (wPosition >= kPositions || !m_pEffectSprite[wPosition]) return;
  engine::Sprite* sprite = m_pEffectSprite[wPosition];
  const blackjack::EffectSpec& effect = blackjack::EffectOf(nEffect);
  const bool secondHand = nHand == blackjack::kSecondHand;
  std::vector<UICard*>& first = m_vecHandCards[wPosition];
  // The cards of a second hand lie face up already; only a first hand turns its card.
  if (effect.turnsFirstCard && !secondHand && wPosition < kChairs && m_cbFirstCard[wPosition] != 0 && !first.empty())
    first[0]->updateCard(Face(m_cbFirstCard[wPosition]));

  // An effect still running on this sprite is cut off with its final step, and the new one marks
  // the end instead.
  sprite->stopAllActions();
  sprite->setScale(1);
  // A bust of the first hand and the dragon effect are drawn at half size when the hand was split,
  // to suit the small cards. A bust of the second hand stays at full size.
  const bool shrinks = (nEffect == blackjack::kEffectBust && !secondHand) || nEffect == blackjack::kEffectDragon;
  if (shrinks && !m_vecSplitCards[wPosition].empty()) sprite->setScale(0.5f);
  std::vector<std::string> frames;
  // Frame names count from 1, so three frames use the numbers 1, 2 and 3. An effect needs at least
  // one frame, because the first is read right after the loop.
  for (int i = 1; i <= effect.frames; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, effect.frameFormat, i);
    frames.push_back(name);
  }
  sprite->setSpriteFrame(engine::frameOrStandIn(frames.front()));

  // Where the hand's cards end up: the first at base.x + 40 (2 - n), the last's right edge
  // a card's width past base.x + 40.
  const std::vector<UICard*>& cards = secondHand ? m_vecSplitCards[wPosition] : first;
  const Point base = secondHand ? cardPos2[wPosition] : cardPos[wPosition];
  // The places are calculated, not read from the sprites, since the cards may still be moving.
  // With a base x of 100 and three cards, the first is at 60 and the last starts at 140. An empty
  // hand uses the base for both edges.
  const size_t n = cards.size();
  const float firstX = n ? CardGeometry::CardX(base.x, 0, n) : base.x;
  const float lastRight = n ? CardGeometry::CardX(base.x, n - 1, n) + cards.back()->contentSize().width * kCardScaleX : base.x;
  sprite->setPosition(blackjack::EffectPlace(nEffect, wPosition, firstX, lastRight, base.y));
  // The bust picture lies across the cards and has to be tilted the way they are.
  if (nEffect == blackjack::kEffectBust) Turn(sprite, wPosition);

  std::string sound;
  if (effect.sound) {
    // The effect's sound is a format here, filled with a random number from 1 to 5. It is heard
    // for the local player's win; wins of other chairs play silently.
    if (nEffect == blackjack::kEffectWin) {
      if (wPosition == m_wMeChairID) {
        char path[64];
        std::snprintf(path, sizeof path, effect.sound, 1 + std::rand() % 5);
        sound = path;
      }
    } else {
      sound = effect.sound;
    }
  }
  // The order matters: the sprite stays as it is during the delay, then appears, and the sound
  // starts with the first frames.
  std::vector<engine::TimedAction*> steps;
  if (fDelay > 0) steps.push_back(act::delay(fDelay));
  steps.push_back(act::show());
  if (!sound.empty()) steps.push_back(act::call([sound] { Sound::getInstance()->playEffectByPath(sound.c_str()); }));
  steps.push_back(act::animate(engine::animationOfFrames(frames, effect.frameSeconds)));
  // The flag is shared by all positions and is raised when the frames have run to the end.
  // ClearUpDelay gets it to decide how long the table stays.
  steps.push_back(act::call([this] { m_bAniDone = true; }));
  engine::TimedAction* run = act::sequence(steps);
  run->setTag(effect.actionTag);
  sprite->runAction(run);
}

void BlackJackView::playBustCardAni(WORD wPosition, WORD wHand) { playEffect(blackjack::kEffectBust, wPosition, wHand, 0); }

// The delay is one second during the deal, where the cards are still flying, and 0 for the banker
// at the end of the round, where they lie already.
void BlackJackView::playBJAni(WORD wPosition, float fDelay) {
  playEffect(blackjack::kEffectBlackJack, wPosition, blackjack::kFirstHand, fDelay);
}

void BlackJackView::playDoubleAni(WORD wChairID) {
  playEffect(blackjack::kEffectDouble, wChairID, blackjack::kFirstHand, 0);
}

void BlackJackView::playWinAni(WORD wChairID) { playEffect(blackjack::kEffectWin, wChairID, blackjack::kFirstHand, 0); }

void BlackJackView::playDragonCardAni(WORD wPosition) {
  playEffect(blackjack::kEffectDragon, wPosition, blackjack::kFirstHand, 0);
}
