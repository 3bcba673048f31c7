// The Niuniu table's round: the game end, the deal and the turning of the hands, the
// settlement, the chips of every bet and the history board.
//
// Every step starts the next through an action's callback or a one-shot schedule on the
// view, so nothing waits and the whole opening runs on the engine's clock. What each step
// decides (the path, the verdicts, where chips go, the banner) was worked out once at the
// game end (niuniu::JudgeRound); the steps only show it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/ZelmGameSDK.h"
#include "games/common/ComResult.h"
#include "games/common/UICard.h"
#include "games/niuniu/NiuNiuRecord.h"
#include "games/niuniu/NiuniuClientView.h"
#include "games/niuniu/NiuniuResultPanel.h"
#include "games/niuniu/NiuniuTableKernel.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Ease.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "ui/GameRes.h"
#include "ui/LobbyRes.h"
#include "ui/Sound.h"

static_assert(NiuniuClientView::kResultShadeTag == niuniu::kResultShadeTag &&
                  NiuniuClientView::kResultPanelTag == niuniu::kResultBoardTag,
              "the view and its result panel agree on the panel's tags");

namespace {

namespace times = niuniu::times;

constexpr int kHands = NS_Niuniu::HAND_COUNT;
constexpr int kCards = CNiuniuLogic::kHandCards;
// The size at which a card rests: the deal grows the backs up to it and the turning shrinks the
// faces from 1.0 down to it.
constexpr float kCardScale = 0.75f;
constexpr float kDealStartScale = 0.2f;
constexpr int kBannerZ = 9;
constexpr int kLitState = 3;
constexpr int kUnlitState = -1;
// The niu and brush offsets count from the hand's posX, while the enter offset counts from the
// niu's own resting place.
const engine::Point kNiuOffset{120, -120};
const engine::Point kBrushOffset{-60, -30};
const engine::Point kNiuEnterOffset{-60, -30};
const engine::Point kChipToMe{niuniu::kChipToMeX, niuniu::kChipToMeY};

// The view's own actions: the opening's timeline (stopped when the free message resets
// the table) and the banner's wait for the panel.
constexpr int kOpeningTag = 0x4E4E01;
constexpr int kPanelTag = 0x4E4E02;

// The chip image of each chip-table index of the six buttons: frames of the chip sheet,
// except the 50 000 chip's own file. The sheet's "5m_z.png" has no button and is never
// drawn.
struct ChipImage {
  // A frame name of the sheet when frame is true, otherwise a key for LobbyRes.
  const char* name;
  bool frame;
};
// The order has to match SplitChips' counts and m_pJettonBtn, because addJetton uses one index for
// all three.
constexpr ChipImage kChipImages[niuniu::kChipButtons] = {
    {"100_z.png", true}, {"1k_z.png", true},   {"10k_z.png", true},
    {"50k_flat", false}, {"100k_z.png", true}, {"1m_z.png", true},
};

engine::Point CardPlace(int hand, int card) {
  return NiuniuClientView::posX[hand] + engine::Point(static_cast<float>(card) * NiuniuClientView::kCardGap, 0);
}
engine::Point NiuPlace(int hand) { return NiuniuClientView::posX[hand] + kNiuOffset; }

engine::Point VisibleCentre() {
  const engine::Director& director = engine::Director::instance();
  return director.visibleOrigin() + engine::Point(director.visibleSize().width / 2, director.visibleSize().height / 2);
}

int RandomBelow(int n) { return n > 0 ? std::rand() % n : 0; }

// Where another player's chip comes from: the table's edge nearest its area.
engine::Point OthersChipStart(int area) {
  // One draw is enough, since only one coordinate varies: y from 270 to 809 on the left and right
  // edges, x from 480 to 1439 along y 1080.
  const int r = std::rand();
  if (area == 0) return {0, 270.0f + static_cast<float>(r % 540)};
  if (area == 3) return {1920, 270.0f + static_cast<float>(r % 540)};
  return {480.0f + static_cast<float>(r % 960), 1080};
}

// A random point inside the area where a whole chip fits; the centre when it cannot.
float InsideSpan(float centre, float span, float chip) {
  // With centre 500, span 300 and chip 60 the room is 240, and the result runs from 380 to 619, so
  // the chip's edges stay between 350 and 650.
  const int room = static_cast<int>(span - chip);
  if (room <= 0) return centre;
  return centre - span / 2 + chip / 2 + static_cast<float>(RandomBelow(room));
}

}  // namespace

// ---- the game end ----

bool NiuniuClientView::OnSubGameEnd(const void* pData, size_t nSize) {
  // A message that cannot be read ends here, before any member is written, so false means the view
  // is unchanged.
  const auto end = NS_Niuniu::ReadGameEnd(pData, nSize);
  if (!end) return false;
  // Entries 25 and 26 are needed as well as the cards, because the full path works out its start
  // hand from them.
  std::memcpy(m_cbTableCardArray, end->cbTableCardArray, sizeof m_cbTableCardArray);
  m_lMeRoundScore = end->lUserScore;
  m_lBankerRoundScore = end->lBankerScore;
  m_lBankerWinScore = end->lBankerTotallScore;
  m_wBankerTime = end->nBankerTime;
  SCORE score = 0;
  // The sum can only overflow when both addends have the same sign, so the sign of the round score
  // alone tells which limit to hold it at: a loss that passes the bottom gives INT64_MIN, not a
  // wrapped positive score.
  if (__builtin_add_overflow(m_Bets.MyScore(), m_lMeRoundScore, &score))
    score = m_lMeRoundScore < 0 ? INT64_MIN : INT64_MAX;
  m_Bets.SetMyScore(score);
  setTime(GAME_STATUS_OPEN, end->cbTimeLeave + niuniu::kGameEndExtraSeconds);
  niuniu::table::SetGameStatus(NS_Niuniu::GS_GAME_END);
  m_Bets.SetGameStatus(NS_Niuniu::GS_GAME_END);
  setDoubleBtn(false);
  setClearBtn(false);
  setBtn(false);
  startOpening(niuniu::PathAfterGameEnd(end->cbTimeLeave));
  return true;
}

// Stores no message of its own, so m_cbTableCardArray and m_nTimeLeave have to be filled before
// the call.
void NiuniuClientView::startSceneOpening() { startOpening(niuniu::PathOfScene(m_nTimeLeave)); }

void NiuniuClientView::startOpening(niuniu::OpenPath path) {
  // An earlier timeline has to go first: its callbacks use the same counters that are reset below,
  // and two timelines together would push them on twice.
  stopAllActionsByTag(kOpeningTag);
  m_Verdict = niuniu::JudgeRound(m_cbTableCardArray);
  if (!m_Verdict.valid) CZelmGameSDK::DebugLog("niuniu: the game end's cards are not a deal; shown face down");
  m_bBannerShown = false;
  m_cbSelectArea = niuniu::kQuickFirstHand;
  m_nDealCount = 0;
  m_nHandIndex = 0;
  m_nCardIndex = 0;
  switch (path) {
    case niuniu::OpenPath::kFull:
      startAction(niuniu::StartHand(m_cbTableCardArray[25], m_cbTableCardArray[26]));
      break;
    case niuniu::OpenPath::kQuick: {
      // One hand now and the others 1.4 s apart, the start hand growing with each.
      showCardValue(niuniu::kQuickFirstHand);
      std::vector<engine::TimedAction*> steps;
      // showCardValue moves m_cbSelectArea on by itself, so every callback finds the next hand.
      // Starting from hand 3 the order is 3, 4, 0, 1, 2.
      for (int hand = 1; hand < kHands; ++hand) {
        steps.push_back(engine::act::delay(times::kQuickStep));
        steps.push_back(engine::act::call([this] { showCardValue(m_cbSelectArea); }));
      }
      engine::Action* timeline = engine::act::sequence(steps);
      timeline->setTag(kOpeningTag);
      runAction(timeline);
      break;
    }
    case niuniu::OpenPath::kNone:
      break;
  }
}

// ---- the full path: the deal ----

// The full path as one timeline on the view: each step starts its nodes' own actions, so
// the steps keep their times exactly however the frames fall.
void NiuniuClientView::startAction(BYTE cbStartHand) {
  Sound::getInstance()->playEffect(NN_CARD);
  m_cbSelectArea = cbStartHand;
  m_nDealCount = 0;
  std::vector<engine::TimedAction*> steps;
  // The delay after each call is as long as the flight it starts, so one round has landed before
  // the next leaves.
  for (int round = 0; round < kCards; ++round) {
    steps.push_back(engine::act::call([this] { dealNextRound(); }));
    steps.push_back(engine::act::delay(times::kDealMove));
  }
  steps.push_back(engine::act::delay(times::kAfterDeal));
  for (int hand = 0; hand < kHands; ++hand) {
    steps.push_back(engine::act::call([this, hand] {
      m_nHandIndex = hand;
      turnHand();
    }));
    for (int card = 0; card < kCards; ++card) {
      steps.push_back(engine::act::call([this] { fadeNextBack(); }));
      steps.push_back(engine::act::delay(times::kBackFade));
    }
    for (int card = 0; card < kCards; ++card) {
      steps.push_back(engine::act::call([this] { showNextFace(); }));
      steps.push_back(engine::act::delay(times::kFaceShow));
    }
    steps.push_back(engine::act::call([this, hand] { showCardNiu(hand, true); }));
    steps.push_back(engine::act::delay(times::kBeforeLight));
    // The index moves on at the end of this step, so the fades, the faces and the light before
    // that all mean the same hand.
    steps.push_back(engine::act::call([this] { onHandTurned(); }));
  }
  steps.push_back(engine::act::call([this] { settleRound(); }));
  steps.push_back(engine::act::delay(times::kBeforeBanner));
  steps.push_back(engine::act::call([this] { showGameEndScore(); }));
  engine::Action* timeline = engine::act::sequence(steps);
  timeline->setTag(kOpeningTag);
  runAction(timeline);
}

void NiuniuClientView::dealNextRound() {
  // Counts rounds here, one card to every hand; on the quick path the same field counts the hands
  // shown.
  const int round = m_nDealCount;
  if (round < 0 || round >= kCards) return;
  for (int hand = 0; hand < kHands; ++hand) {
    engine::Sprite* back = m_pCardBacks[hand][round];
    if (!back) continue;
    // A fade and hide left from an earlier turn would otherwise make the back vanish in flight.
    back->stopAllActions();
    back->setPosition(VisibleCentre());
    back->setScale(kDealStartScale);
    back->setOpacity(0);
    back->setVisible(true);
    back->runAction(engine::act::parallel({engine::act::moveTo(times::kDealMove, CardPlace(hand, round)),
                                           engine::act::scaleTo(times::kDealMove, kCardScale),
                                           engine::act::fadeIn(times::kDealMove)}));
  }
  ++m_nDealCount;
}

// ---- the full path: turning one hand ----

void NiuniuClientView::turnHand() { m_nCardIndex = 0; }

void NiuniuClientView::fadeNextBack() {
  const int card = m_nCardIndex;
  if (card < 0 || card >= kCards) return;
  if (engine::Sprite* back = m_pCardBacks[m_nHandIndex][card])
    back->runAction(engine::act::sequence({engine::act::fadeOut(times::kBackFade), engine::act::hide()}));
  // Returns to 0 after the last back, which is where showNextFace has to start, as it uses the
  // same cursor.
  m_nCardIndex = card + 1 < kCards ? card + 1 : 0;
}

void NiuniuClientView::showNextFace() {
  const int hand = m_nHandIndex;
  const int card = m_nCardIndex;
  if (card < 0 || card >= kCards) return;
  // The first face prepares the whole hand: all its faces go to full size, so each one shrinks to
  // the resting scale while it fades in.
  if (card == 0) {
    for (UICard* face : m_pCards[hand])
      if (face) face->setScale(1.0f);
    if (m_pBrush[hand]) m_pBrush[hand]->setVisible(true);
  }
  if (UICard* face = m_pCards[hand][card]) {
    // A deal that is not one stays face down.
    face->updateCard(m_Verdict.valid ? m_Verdict.shown[hand][card] : UICard::kBack);
    // Made transparent before it becomes visible, so no frame can show the face at full strength
    // ahead of its fade.
    face->setOpacity(0);
    face->setVisible(true);
    face->runAction(
        engine::act::parallel({engine::act::fadeIn(times::kFaceShow), engine::act::scaleTo(times::kFaceShow, kCardScale)}));
  }
  m_nCardIndex = card + 1 < kCards ? card + 1 : 0;
}

void NiuniuClientView::showCardNiu(int nHand, bool bVoice) {
  if (!m_Verdict.valid || nHand < 0 || nHand >= kHands) return;
  const BYTE display = m_Verdict.display[nHand];
  // Brush and image reach the same point in the same time, but the brush starts from wherever it
  // stands and the image from a place set below.
  if (engine::Sprite* brush = m_pBrush[nHand]) {
    brush->setVisible(true);
    brush->runAction(engine::act::moveTo(times::kNiuMove, NiuPlace(nHand)));
  }
  if (engine::ui::ImageView* niu = m_pNiuImage[nHand]) {
    niu->stopAllActions();
    niu->loadTexture(niuniu::NiuFrame(display), engine::ImageKind::Frame);
    niu->setPosition(NiuPlace(nHand) + kNiuEnterOffset);
    niu->setVisible(true);
    niu->runAction(engine::act::moveTo(times::kNiuMove, NiuPlace(nHand)));
  }
  if (bVoice) Sound::getInstance()->playEffectByPath(niuniu::NiuVoice(display).c_str());
}

void NiuniuClientView::onHandTurned() {
  const int hand = m_nHandIndex;
  // An area the banker does not beat lights up and blinks until the free phase.
  if (hand >= 1 && hand < kHands && m_Verdict.valid && m_Verdict.areaWins[hand - 1]) {
    const int area = hand - 1;
    m_nAreaLightState = kLitState;
    if (engine::Sprite* light = m_pAreaLight[area]) {
      light->stopAllActions();
      light->setSpriteFrame(niuniu::AreaLightFrame(area));
      light->setOpacity(255);
      light->setVisible(true);
      light->runAction(engine::act::forever(
          engine::act::sequence({engine::act::fadeIn(times::kBlink), engine::act::fadeOut(times::kBlink)})));
    }
  }
  ++m_nHandIndex;
}

// ---- the full path: the settlement ----

void NiuniuClientView::settleRound() {
  const WORD banker = m_Bets.BankerChair();
  const WORD me = niuniu::table::MeChair();
  engine::Point bankerFace = kChipToMe;
  // Chips are children of m_pRoot, so the frame's world position is converted before they can move
  // to it. Without a frame, chips for the banker use kChipToMe as well.
  if (m_pBankerFaceFrame && m_pRoot) bankerFace = m_pRoot->toLocal(m_pBankerFaceFrame->worldPosition());
  // Only my chips fly, and the tag is the area that addJetton gave them; the other players' chips
  // stay until resetCard.
  for (engine::Sprite* chip : m_MyChips) {
    const niuniu::ChipFlight flight = niuniu::FlightOf(m_Verdict, chip->tag(), banker, me);
    if (flight == niuniu::ChipFlight::kStay) continue;
    const engine::Point to = flight == niuniu::ChipFlight::kToMe ? kChipToMe : bankerFace;
    // A chip may still be on its way to the area, and two moves at once would fight over its
    // position.
    chip->stopAllActions();
    // Hidden and not removed, because m_MyChips still points to it; resetCard removes the node.
    chip->runAction(engine::act::sequence({engine::act::moveTo(times::kChipFlight, to), engine::act::hide()}));
  }
  // The order counts: updateResult hands the board the history, so updateRecordList has to add the
  // round first. A deal that is not valid adds nothing.
  if (m_Verdict.valid) {
    updateWinRecord();
    updateRecordList();
    updateResult();
  }
  m_nHandIndex = 0;
}

void NiuniuClientView::showGameEndScore() {
  // A banner still on the table means this end is already being shown, so a second call does
  // nothing.
  if (!m_pRoot || m_pRoot->childByTag(kBannerTag)) return;
  if (!m_Verdict.bannerShown()) {
    showGameEndUI();
    return;
  }
  const bool sweep = m_Verdict.banner == COM_RESULT_PASS_KILL;
  Sound::getInstance()->playEffect(sweep ? NN_TS : NN_TP);
  ComResult* banner = ComResult::create();
  if (banner) {
    banner->setResult(m_Verdict.banner, 1, ComResult::kNoDelay);
    m_pRoot->addChild(banner, kBannerZ, kBannerTag);
  }
  Sound::getInstance()->playEffect(sweep ? BJ_ALL_WIN : BJ_ALL_LOST);
  m_bBannerShown = true;
  engine::Action* panel = engine::act::sequence({engine::act::delay(m_Verdict.panelDelay), engine::act::call([this] {
                                                   // The free phase may have taken it already.
                                                   if (m_pRoot) m_pRoot->removeChildByTag(kBannerTag);
                                                   showGameEndUI();
                                                 })});
  // With a tag of its own this wait is not stopped when resetCard stops the opening.
  panel->setTag(kPanelTag);
  runAction(panel);
}

void NiuniuClientView::showGameEndUI() {
  niuniu::OpenResultPanel(this, m_lMeRoundScore, m_lBankerRoundScore);
  // One of five sounds, 1 to 5, and only when no banner was shown, so it does not follow the
  // banner's own sounds.
  if (m_lMeRoundScore > 0 && !m_bBannerShown) {
    char path[48];
    std::snprintf(path, sizeof path, "sounds/public/tw_userwin_%d.mp3", std::rand() % 5 + 1);
    Sound::getInstance()->playEffectByPath(path);
  }
}

void NiuniuClientView::closeGameEndUI() { niuniu::CloseResultPanel(this); }

// ---- the quick path ----

void NiuniuClientView::showCardValue(int nHand) {
  // The select area grows past the last hand and has to wrap: 5 becomes 0 and 7 becomes 2. Adding
  // kHands before the second modulo brings a negative number into range too, so -1 becomes 4.
  const int hand = ((nHand % kHands) + kHands) % kHands;
  for (int card = 0; card < kCards; ++card) {
    UICard* face = m_pCards[hand][card];
    if (!face) continue;
    face->stopAllActions();
    face->updateCard(m_Verdict.valid ? m_Verdict.shown[hand][card] : UICard::kBack);
    face->setOpacity(255);
    face->setScale(kCardScale);
    face->setPosition(CardPlace(hand, card));
    face->setVisible(true);
  }
  if (m_Verdict.valid) {
    if (engine::ui::ImageView* niu = m_pNiuImage[hand]) {
      niu->loadTexture(niuniu::NiuFrame(m_Verdict.display[hand]), engine::ImageKind::Frame);
      niu->setPosition(NiuPlace(hand));
      niu->setVisible(true);
    }
    if (m_pBrush[hand]) m_pBrush[hand]->setVisible(true);
  }
  // Both counters move even when a card node is missing or the deal is not valid, so the last hand
  // is still reached.
  ++m_nDealCount;
  ++m_cbSelectArea;
  // The last hand closes the path. settleRound is not part of it, so no chips fly and the history
  // gets no entry for the round.
  if (m_nDealCount >= kHands) {
    showGameEndScore();
    updateUserInfo();
  }
}

// ---- chips and the reset ----

void NiuniuClientView::addJetton(bool bMine, BYTE cbArea, SCORE lScore) {
  if (cbArea >= niuniu::kAreas || !m_pRoot) return;
  engine::ui::Button* areaButton = m_pAreaBtn[cbArea];
  const niuniu::ChipCounts counts = niuniu::SplitChips(lScore);
  // The largest chips first, up to the table's display cap: the totals stay exact.
  int drawn = 0;
  // Both loops test drawn, so the cap holds for the whole bet and not for each chip value.
  for (int index = niuniu::kChipButtons - 1; index >= 0 && drawn < niuniu::kMostChipsDrawnPerBet; --index) {
    for (SCORE n = 0; n < counts[index] && drawn < niuniu::kMostChipsDrawnPerBet; ++n, ++drawn) {
      const ChipImage& image = kChipImages[index];
      engine::Sprite* chip = image.frame ? engine::Sprite::createWithFrameName(image.name)
                                         : engine::Sprite::create(LobbyRes::getInstance()[image.name]);
      // A chip that could not be made still counts towards the cap, because continue runs the
      // loop's step.
      if (!chip) continue;
      engine::Point from = OthersChipStart(cbArea);
      if (bMine && m_pJettonBtn[index]) from = m_pRoot->toLocal(m_pJettonBtn[index]->worldPosition());
      engine::Point to = from;
      if (areaButton) {
        const engine::Rect box = areaButton->worldBoundingBox();
        const engine::Size size = chip->contentSize();
        to = m_pRoot->toLocal({InsideSpan(box.midX(), box.size.width, size.width),
                               InsideSpan(box.midY(), box.size.height, size.height)});
      }
      // settleRound reads the area back from this tag to decide where the chip flies.
      chip->setTag(cbArea);
      chip->setPosition(from);
      m_pRoot->addChild(chip, kChipZ);
      chip->runAction(engine::act::ease(engine::act::moveTo(times::kChipToArea, to), engine::Ease::ExponentialOut));
      (bMine ? m_MyChips : m_OtherChips).push_back(chip);
    }
  }
  if (drawn > 0) Sound::getInstance()->playEffect(NN_XIAZHU);
}

void NiuniuClientView::resetCard() {
  // Nothing of the last opening goes on over the cleared table.
  stopAllActionsByTag(kOpeningTag);
  m_nDealCount = 0;
  for (int hand = 0; hand < kHands; ++hand) {
    for (int card = 0; card < kCards; ++card) {
      if (UICard* face = m_pCards[hand][card]) {
        // Puts each face where the full path expects it, since showNextFace sets no position of
        // its own.
        face->stopAllActions();
        face->setVisible(false);
        face->setOpacity(255);
        face->setScale(kCardScale);
        face->setPosition(CardPlace(hand, card));
      }
      if (engine::Sprite* back = m_pCardBacks[hand][card]) {
        back->stopAllActions();
        back->setVisible(false);
      }
    }
    if (engine::ui::ImageView* niu = m_pNiuImage[hand]) {
      niu->stopAllActions();
      niu->setVisible(false);
    }
    if (engine::Sprite* brush = m_pBrush[hand]) {
      brush->stopAllActions();
      brush->setVisible(false);
      // Back to where it starts from, since showCardNiu moves the brush from its current position.
      brush->setPosition(posX[hand] + kBrushOffset);
    }
  }
  for (std::vector<engine::Sprite*>* chips : {&m_MyChips, &m_OtherChips}) {
    for (engine::Sprite* chip : *chips) chip->removeFromParent();
    chips->clear();
  }
}

// ---- the area lights ----

void NiuniuClientView::stopAreaLights() {
  // Does nothing while an area is lit, so the lights of winning areas go out only after the state
  // has changed.
  if (m_nAreaLightState == kLitState) return;
  for (engine::Sprite* light : m_pAreaLight) {
    if (!light) continue;
    light->stopAllActions();
    light->setVisible(false);
  }
}

void NiuniuClientView::clearAreaLights() {
  // Set first, because stopAreaLights returns at once while the state is still lit.
  m_nAreaLightState = kUnlitState;
  stopAreaLights();
}

// ---- the history and its board ----

void NiuniuClientView::createRecordBoard() {
  m_pRecordBoard = NiuNiuRecord::create();
  if (!m_pRecordBoard) return;
  m_pRecordBoard->setVisible(false);
  addChild(m_pRecordBoard, kBoardZ);
}

void NiuniuClientView::showRecordBoard() {
  if (m_pRecordBoard) m_pRecordBoard->setVisible(true);
}

bool NiuniuClientView::hideRecordBoard() {
  if (!m_pRecordBoard || !m_pRecordBoard->isVisible()) return false;
  m_pRecordBoard->setVisible(false);
  return true;
}

void NiuniuClientView::updateWinRecord() {
  char line[32];
  // The mask goes to the debug log and nowhere else here; areas 0 and 2 winning prints cbWinner:5.
  std::snprintf(line, sizeof line, "cbWinner:%d", m_Verdict.winMask);
  CZelmGameSDK::DebugLog(line);
}

void NiuniuClientView::updateRecordList() {
  // The round's win mask goes in with its five types, so the lists never fall out of step.
  std::array<int, niuniu::kHistoryHands> types{};
  for (int hand = 0; hand < kHands; ++hand) types[hand] = m_Verdict.types[hand];
  m_History.Append(m_Verdict.winMask, types);
}

void NiuniuClientView::updateResult() {
  std::string name;
  DWORD id = 0;
  SCORE score = 0;
  if (const std::optional<niuniu::table::Seat> banker = niuniu::table::UserAt(m_Bets.BankerChair())) {
    name = niuniu::table::NickName(*banker);
    id = banker->dwUserID;
    score = banker->lScore;
  }
  loadBankerFace();
  if (!m_pRecordBoard) return;
  NiuNiuRecord::TypeLists types;
  for (int hand = 0; hand < kHands; ++hand) types[hand] = m_History.Types(hand);
  m_pRecordBoard->setRecordValue(types, m_History.WinMasks(), name, id, m_wBankerTime, score, m_lBankerWinScore);
}

void NiuniuClientView::updateGameRecord() {
  if (!m_pGameRecord) return;
  const std::deque<BYTE>& masks = m_History.WinMasks();
  char name[24];
  // Round 0 is the oldest kept, and ten are kept at most, so the image names end at record_3_9.
  // Images beyond the last round are not touched.
  for (size_t round = 0; round < masks.size(); ++round) {
    for (int area = 0; area < niuniu::kAreas; ++area) {
      std::snprintf(name, sizeof name, "record_%d_%d", area, static_cast<int>(round));
      auto* image = engine::ui::findWidgetAs<engine::ui::ImageView>(m_pGameRecord, name);
      if (!image) continue;
      // The mask's bit for the area decides: 0x05 gives a win for areas 0 and 2 and a loss for 1
      // and 3.
      image->loadTexture(GameRes::getInstance()[((masks[round] >> area) & 1) ? "Niu_recored_win" : "Niu_recored_lost"]);
      image->setVisible(true);
    }
  }
}
