// The end phase of a round on the two-eight bar table: the tile wall, the dice, the deal,
// the reveal, the settlement of chips and the result panel, and the chips that fly when
// bets arrive. Every timed step goes through m_RoundChain, so a free message can stop all
// that is still pending before the table is reset; the numbers come from
// Ba28GangRoundPlan.h.
#include <random>
#include <string>

#include "games/ba28gang/Ba28GangView.h"
#include "games/ba28gang/Ba28GangRoundPlan.h"
#include "games/common/ComResult.h"
#include "games/common/MahjongTiles.h"
#include "games/common/Result.h"
#include "kernel/GlobalUserInfo.h"
#include "platform/engine/ActionGroups.h"
#include "platform/engine/Actions.h"
#include "platform/engine/FrameAnimation.h"
#include "platform/engine/ui/AnimationFrames.h"
#include "platform/engine/ui/Armature.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "ui/GameRes.h"
#include "ui/LobbyRes.h"
#include "ui/Sound.h"

using namespace ba28gang;
namespace act = engine::act;

namespace {

constexpr int kDiceNodeZ = 5;
constexpr int kAreaResultZ = 6;
constexpr float kBannerFadeSeconds = 3.0f;
// The two dice come to rest 100 apart, and the armature stands at the midpoint between them
// (-214.5 on the x axis), so the rolling pair gives way to the faces in the same place. Move all
// three together.
const engine::Point kDieAt[2] = {{-264.5f, -182.0f}, {-164.5f, -182.0f}};
const engine::Point kArmatureAt{-214.5f, -182.0f};
const engine::Point kTileAnchor{0.5f, 0.0f};  // wall tiles stand on their bottom centre

// A share 0..1 for the landing spot of a chip.
float Share() {
  // Static, so the seed is drawn once and later calls continue the same sequence.
  static std::minstd_rand random{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
}

// The view caches both while it lives (loadAni); made afresh should the cache lack them.
engine::FrameAnimation* CachedOr(const char* name, const std::vector<std::string>& frames, float seconds) {
  // The caller has built the frame names before this lookup, so a cache hit saves the animation,
  // not the list.
  if (engine::FrameAnimation* cached = engine::FrameAnimationCache::shared().find(name)) return cached;
  return engine::animationOfFrames(frames, seconds);
}
engine::FrameAnimation* TileFlip() { return CachedOr(Ba28GangView::kTileFlipAnimation, FlipFrames(), kFlipFrameSeconds); }
engine::FrameAnimation* DiceRoll() { return CachedOr(Ba28GangView::kDiceAnimation, DiceRollFrames(), kDiceFrameSeconds); }

// Joins a step's name and its number, so Step("deal", 2) gives "deal 2".
std::string Step(const char* what, int n) { return std::string(what) + " " + std::to_string(n); }

}  // namespace

// ---- the wall ----

void Ba28GangView::CreateMaJong() {
  // The tiles leave the panel before the list is cleared, so a rebuild leaves no stray tiles on
  // the table and no old pointers in the list.
  for (MahjongTiles* tile : m_WallTiles) tile->removeFromParent();
  m_WallTiles.clear();
  for (int i = 0; i < kWallStacks; ++i) {
    MahjongTiles* lower = MahjongTiles::createWithTilesType(kTileBackMode, kTileBackType, kWallTileScale);
    MahjongTiles* upper = MahjongTiles::createWithTilesType(kTileBackMode, kTileBackType, kWallTileScale);
    if (!lower || !upper) return;
    for (MahjongTiles* tile : {lower, upper}) tile->setAnchor(kTileAnchor);
    const WallStack stack =
        WallStackAt(i, WallBase(m_pTablePanel->position(), lower->anchorInPoints()), lower->contentSize());
    lower->setPosition(stack.lower);
    upper->setPosition(stack.upper);
    m_pTablePanel->addChild(lower, stack.z);
    m_pTablePanel->addChild(upper, stack.z);
    // The push order is a contract: stack s has its lower tile at index 2s and its upper tile at
    // 2s + 1. The deal and both flips find their tiles by this rule, so stack 3 is tiles 6 and 7.
    m_WallTiles.push_back(lower);
    m_WallTiles.push_back(upper);
  }
  // The area result nodes stand where the limit markers are: one set goes at the game
  // end, the other (the one the settlement shows) at the reset.
  for (auto* nodes : {&m_pAreaResult, &m_pAreaResult1}) {
    RemoveAreaResults(*nodes);
    for (int area = 1; area <= kAreaCount; ++area) {
      engine::Sprite* node = engine::Sprite::create();
      // The marker's position goes through world space because the new node is a child of the
      // table panel and needs that panel's coordinates.
      node->setPosition(m_pTablePanel->toLocal(m_pAreaLimit[area - 1]->worldPosition()));
      node->setVisible(false);
      m_pTablePanel->addChild(node, kAreaResultZ);
      (*nodes)[area - 1] = node;
    }
  }
  if (m_pDiceNode) m_pDiceNode->removeFromParent();
  m_pDiceNode = engine::Sprite::create();
  m_pDiceNode->setName("diceNode");
  // The dice node hangs on the view itself, not on the table panel, hence the view's own toLocal.
  // It stands at the marker of area 2.
  m_pDiceNode->setPosition(toLocal(m_pAreaLimit[1]->worldPosition()));
  addChild(m_pDiceNode, kDiceNodeZ);
}

// Takes the array by reference and nulls each entry, so calling it again on the same set does
// nothing.
void Ba28GangView::RemoveAreaResults(std::array<engine::Node*, kAreaCount>& nodes) {
  for (engine::Node*& node : nodes) {
    if (node) node->removeFromParent();
    node = nullptr;
  }
}

// ---- the dice ----

void Ba28GangView::DrawSice(WORD wFirst, WORD wSecond) {
  // The numbers are kept as members because they are needed after the animation: diceAniCallBack
  // picks the faces from m_wDice, and ActionTime derives the first hand from the sum. A 3 and a 5
  // leave 8 in m_wDiceSum.
  m_wDice[0] = wFirst;
  m_wDice[1] = wSecond;
  m_wDiceSum = static_cast<WORD>(wFirst + wSecond);
  // A player who sat down during betting has no wall yet.
  if (m_WallTiles.empty() || !m_pDiceNode) CreateMaJong();
  // This has to follow the wall check above, as CreateMaJong fills both sets. The other set,
  // m_pAreaResult1, stays for EndAniCool.
  RemoveAreaResults(m_pAreaResult);
  m_pSound->playEffect(BA28_SEZI);
  // After the roll frames, the armature on the dice node; its end shows the dice.
  auto armature = [this] {
    engine::Armature* dice = engine::Armature::create(kDiceArmature);
    dice->setName(kDiceArmature);
    dice->setPosition(kArmatureAt);
    dice->setSpeedScale(kDiceArmatureSpeed);
    dice->setMovementHandler([this](engine::Armature*, engine::MovementEvent event, const std::string&) {
      if (event == engine::MovementEvent::Complete) diceAniCallBack();
    });
    m_pDiceNode->addChild(dice);
    // The armature plays by itself and not as an action, so it is handed to the chain separately.
    m_RoundChain.hold(dice, "dice armature");
    dice->play(kDiceMovement, 0);
  };
  m_RoundChain.run(m_pDiceNode, act::sequence({act::animate(DiceRoll()), act::call(armature)}), "dice roll");
}

void Ba28GangView::diceAniCallBack() {
  // Without a dice node the round has been stopped, so no faces are shown and no deal is
  // scheduled.
  if (!m_pDiceNode) return;
  // Called from the armature's own frame: it leaves at the end of it.
  if (engine::Node* dice = m_pDiceNode->childByName(kDiceArmature)) {
    dice->setName(std::string());  // not found again while it waits for the frame's end
    dice->removeFromParentLater();
  }
  const std::string folder = GameRes::getInstance()["dicePath"];
  for (int die = 0; die < 2; ++die) {
    const std::optional<std::string> image = DieImage(folder, m_wDice[die]);
    if (!image) continue;  // no face for a number no die has
    engine::Sprite* face = engine::Sprite::create(*image);
    face->setPosition(kDieAt[die]);
    m_pDiceNode->addChild(face);
  }
  // Both waits start here side by side: the deal does not wait for the dice to be taken away. This
  // step and diceAniCallBack therefore check the node for themselves.
  m_RoundChain.after("dice away", kDiceShownSeconds, [this] {
    if (m_pDiceNode) m_pDiceNode->removeFromParent();
    // A null pointer makes the next DrawSice build the table pieces again.
    m_pDiceNode = nullptr;
  });
  m_RoundChain.after("deal", kDealPauseSeconds, [this] { ActionTime(); });
}

// ---- the deal ----

void Ba28GangView::ActionTime() { startAction(static_cast<BYTE>(FirstHandOf(m_wDiceSum))); }

// Deals one stack to one hand, then calls itself for the next hand from the upper tile's callback.
// m_cbDealCount is the stack and m_cbDealIndex the hand. With four hands and a first hand of 2,
// stacks 0, 1, 2, 3 go to hands 2, 3, 0, 1.
void Ba28GangView::startAction(BYTE cbHand) {
  m_pSound->playEffect(BA28_DISPATCH_CARD);
  m_cbDealIndex = cbHand % kHandCount;
  const size_t stack = m_cbDealCount;
  // A wall too short for this stack ends the deal here, and no later step is started. Stack 3
  // needs at least 8 tiles.
  if (2 * stack + 1 >= m_WallTiles.size()) return;
  const int hand = m_cbDealIndex;
  const engine::Point target = DealTarget(hand, m_pHandTiles[hand][0]->position());
  const float scale = DealScale(hand);
  // The lower tile carries no callback. The upper one moves for the same time and continues the
  // deal, so a stack triggers the next one once.
  m_RoundChain.run(m_WallTiles[2 * stack],
                   act::sequence({act::moveTo(kDealMoveSeconds, target), act::scaleTo(kDealScaleSeconds, scale)}),
                   Step("deal lower", hand));
  m_RoundChain.run(m_WallTiles[2 * stack + 1],
                   act::sequence({act::moveTo(kDealMoveSeconds, target + engine::Point(0, kDealUpperRise)),
                                  act::scaleTo(kDealScaleSeconds, scale), act::call([this] {
                                    ++m_cbDealCount;
                                    // The count has already been raised: 1 to 3 mean another stack
                                    // is to be dealt, 4 means all four are out.
                                    if (m_cbDealCount <= 3) {
                                      ++m_cbDealIndex;
                                      startAction(static_cast<BYTE>(m_cbDealIndex % kHandCount));
                                    } else {
                                      // The index stays on the hand dealt last. testPlay1 steps
                                      // forward before it reveals, which brings it back to the
                                      // first hand, the owner of stack 0. With four hands dealt 2,
                                      // 3, 0, 1, it goes from 1 to 2.
                                      m_cbDealIndex %= kHandCount;
                                      // From here on the same counter counts revealed stacks, so
                                      // it starts again at 0.
                                      m_cbDealCount = 0;
                                      turnMaJong();
                                    }
                                  })}),
                   Step("deal", hand));
}

// ---- the reveal ----

void Ba28GangView::turnMaJong() {
  // Four stacks revealed. The settlement starts at once and the panel's delay runs alongside it,
  // longer or shorter by the kind of sweep.
  if (m_cbDealCount > 3) {
    EndAniCool();
    const float delay = m_nSweepKind == kBankerPaidAll ? kResultDelayPaidAllSeconds : kResultDelaySeconds;
    m_RoundChain.after("result panel", delay, [this] { showGameEndScore(); });
    return;
  }
  const size_t stack = m_cbDealCount;
  if (2 * stack + 1 >= m_WallTiles.size()) return;
  // The slide reads the hand counted last, before testPlay1 moves on to the next.
  m_RoundChain.run(m_WallTiles[2 * stack + 1],
                   act::sequence({act::moveBy(kRevealSlideSeconds, RevealSlide(m_cbDealIndex)),
                                  act::call([this] { testPlay1(); })}),
                   Step("reveal slide", m_cbDealCount));
}

void Ba28GangView::testPlay1() {
  // Moves to the hand that owns the current stack. The new value is copied for the callback below.
  m_cbDealIndex = (m_cbDealIndex + 1) % kHandCount;
  const BYTE hand = m_cbDealIndex;
  const size_t stack = m_cbDealCount;
  if (2 * stack + 1 >= m_WallTiles.size()) return;
  m_RoundChain.run(m_WallTiles[2 * stack],
                   act::sequence({act::animate(TileFlip()), act::hide(), act::call([this, hand] {
                                    showMaJong(hand);
                                    testPlay2();
                                  })}),
                   Step("flip first", hand));
  // This wait begins together with the first flip, not after it. It must outlast that flip,
  // because testPlay2 reads m_cbDealIndex and m_cbDealCount when the flip ends; a shorter gap
  // would raise the count early and turn a tile of the next stack.
  m_RoundChain.after(Step("next reveal", hand), kRevealGapSeconds, [this] {
    ++m_cbDealCount;
    turnMaJong();
  });
}

void Ba28GangView::testPlay2() {
  // Copied because the next reveal may advance the index before this flip ends; the face and the
  // points must still go to this hand.
  const BYTE hand = m_cbDealIndex;
  const size_t stack = m_cbDealCount;
  if (2 * stack + 1 >= m_WallTiles.size()) return;
  m_RoundChain.run(m_WallTiles[2 * stack + 1],
                   act::sequence({act::animate(TileFlip()), act::hide(), act::call([this, hand] {
                                    showMaJong1(hand);
                                    CreatePoint(hand);
                                  })}),
                   Step("flip second", hand));
}

// A tile the hand does not count (its byte is 0) keeps no face.
void Ba28GangView::ShowTileFace(BYTE cbHand, int nTile) {
  if (cbHand >= kHandCount || nTile >= m_cbCardCount[cbHand]) return;
  MahjongTiles* widget = m_pHandTiles[cbHand][nTile];
  const int code = TileDisplayCode(m_cbTableCardArray[cbHand][nTile]);
  if (!widget || code < 0) return;
  // The wall tile has just been hidden; the hand's own widget, waiting in its place, takes the
  // face and stays visible until resetCard.
  widget->updateType(code, kTileFaceMode, MahjongTiles::kKeepScale);
  widget->setVisible(true);
}

void Ba28GangView::showMaJong(BYTE cbHand) { ShowTileFace(cbHand, 0); }

void Ba28GangView::showMaJong1(BYTE cbHand) { ShowTileFace(cbHand, 1); }

engine::Node* Ba28GangView::AddPointImage(BYTE cbHand) {
  // There is no range check here: the caller must pass a valid hand, as CreatePoint does.
  const int points = ShownPoints(m_cbTableCardArray[cbHand], m_cbCardCount[cbHand]);
  engine::Sprite* image = engine::Sprite::createWithFrameName(PointImage(points));
  image->setPosition(m_pHandTiles[cbHand][0]->position() + engine::Point(kPointOffsetX, 0));
  m_pTablePanel->addChild(image, kPointZ);
  // The list lets resetCard find and remove the image.
  m_PointImages.push_back(image);
  return image;
}

void Ba28GangView::CreatePoint(BYTE cbHand) {
  if (cbHand >= kHandCount) return;
  m_RoundChain.run(AddPointImage(cbHand), PointPop(kPointScaleSeconds), Step("points", cbHand));
  // A negative result means these points have no voice, and the image appears silently.
  const int voice = PointSound(ShownPoints(m_cbTableCardArray[cbHand], m_cbCardCount[cbHand]));
  if (voice >= 0) m_pSound->playEffect(static_cast<EFFECT_Ba28Gang>(voice));
}

// ---- the settlement ----

void Ba28GangView::EndAniCool() {
  // Must be set before moveScoreTo runs: onPlaceJetton reads it to start the paid chips at the
  // banker's spot instead of mine. It stays set until resetCard.
  m_bSettling = true;
  const Settlement plan = PlanSettlement(m_lAllJettonScore, m_lUserJettonScore, m_cbCardCount, m_cbTableCardArray);
  for (const AreaSettlement& area : plan.areas) {
    if (area.won) {
      if (auto* node = dynamic_cast<engine::Sprite*>(m_pAreaResult1[area.area - 1])) {
        node->setSpriteFrame(area.resultImage);
        node->setVisible(true);
        // This blink has no end of its own; it lasts until the chain is stopped or the node is
        // removed.
        m_RoundChain.run(node, act::forever(act::sequence({act::fadeIn(kBlinkSeconds), act::fadeOut(kBlinkSeconds)})),
                         Step("area blinks", area.area));
      }
    }
    moveScoreTo(area.won, static_cast<BYTE>(area.area), area.amount);
  }
  // A negative comResult means there is no sweep to announce. A negative endEffect below drops
  // just that one sound, and the banner still appears.
  if (plan.banner.comResult < 0) return;
  if (plan.banner.endEffect >= 0) m_pSound->playEffect(static_cast<EFFECT_Ba28Gang>(plan.banner.endEffect));
  // The tag is the banner's only handle: showGameEndScore and resetCard use it to take the banner
  // down.
  removeChildByTag(kSweepBannerTag);
  ComResult* banner = ComResult::create();
  banner->setResult(plan.banner.comResult, 1, ComResult::kNoDelay);
  addChild(banner, kSweepBannerZ, kSweepBannerTag);
  m_pSound->playEffect(static_cast<EFFECT_BLACK_JACK_TYPE>(plan.banner.blackJackSound));
}

void Ba28GangView::moveScoreTo(bool bWon, BYTE cbArea, SCORE lAmount) {
  if (cbArea < 1 || cbArea > kAreaCount) return;
  if (!bWon) {
    ClaimChips(cbArea, lAmount, kBankerSpot, "chips to the banker");
    return;
  }
  // The banker pays onto the area, smallest chip first; then the area's chips of my bet
  // come to me.
  const std::vector<int> chips = bets::SplitChips(lAmount);
  for (auto chip = chips.rbegin(); chip != chips.rend(); ++chip) onPlaceJetton(cbArea, bets::kChipValues[*chip]);
  // Copied now, so the delayed step works with the bet as it stood at the settlement.
  const SCORE mine = m_lUserJettonScore[cbArea - 1];
  const WORD me = GetMeChairID();
  m_RoundChain.after(Step("chips to me", cbArea), kWonChipsDelay,
                     [this, cbArea, me, mine] { moveChipToPlayer(cbArea, me, mine); });
}

// The chair is not used: the chips go to my spot whatever is passed.
void Ba28GangView::moveChipToPlayer(BYTE cbArea, WORD, SCORE lAmount) {
  ClaimChips(cbArea, lAmount, kMySpot, "chips to me");
}

// The chips of an amount that lie on the area fly to a spot and vanish there; a value no
// chip on the area has is skipped.
void Ba28GangView::ClaimChips(BYTE cbArea, SCORE lAmount, engine::Point to, const char* step) {
  for (int chip : bets::SplitChips(lAmount)) {
    engine::Node* node = findChip(cbArea, chip);
    if (!node) continue;
    // Several chips of one area can run under the same step name, so a name does not identify a
    // single chip.
    m_RoundChain.run(node, act::sequence({act::moveTo(kClaimSeconds, to), act::hide()}), Step(step, cbArea));
  }
}

// Looks for a visible chip by area (the node's name) and chip index (its tag). Who laid it does
// not matter, so chips the banker has just paid count too.
engine::Node* Ba28GangView::findChip(BYTE cbArea, int nChip) {
  const std::string name = ChipNodeName(cbArea);
  for (engine::Node* child : m_pChipLayer->children()) {
    if (child->name() != name || !child->isVisible() || child->tag() != nChip) continue;
    // A claimed chip remains visible while it flies, so the new tag is what keeps it from being
    // found twice. If an amount needs two chips of index 3, the second search passes over the
    // first chip and takes another.
    child->setTag(kClaimedChipTag);
    return child;
  }
  return nullptr;
}

// ---- chips when bets arrive ----

void Ba28GangView::FlyChip(BYTE cbArea, int nChip, ChipOwner owner, engine::Point from, float seconds,
                           std::vector<engine::Node*>& list) {
  // A negative chip index, like an area outside the range, puts no chip on the table.
  if (cbArea < 1 || cbArea > kAreaCount || nChip < 0) return;
  const ChipImage image = ChipImageOf(nChip, owner);
  engine::Sprite* chip = image.lobbyKey ? engine::Sprite::create(LobbyRes::getInstance()[image.name])
                                        : engine::Sprite::createWithFrameName(image.name);
  chip->setName(ChipNodeName(cbArea));
  chip->setAnchor(engine::Point(0, 0));
  chip->setPosition(from);
  engine::ui::Button* area = m_pAreaBtn[cbArea - 1];
  // The chip becomes a child of the chip layer, so the button's place is converted to that layer's
  // coordinates before the landing spot is worked out.
  const engine::Point button = m_pChipLayer->toLocal(area->worldPosition());
  const engine::Point to = ChipLanding(button, area->contentSize(), chip->contentSize(), Share(), Share());
  // The chip index goes in as the tag; together with the name it is the key findChip searches by.
  m_pChipLayer->addChild(chip, kChipZ, nChip);
  m_RoundChain.run(chip, act::ease(act::moveTo(seconds, to), engine::Ease::ExponentialOut), Step("chip", cbArea));
  list.push_back(chip);
}

void Ba28GangView::onPlaceJetton(BYTE cbArea, SCORE lValue) {
  FlyChip(cbArea, bets::ChipOfValue(lValue), ChipOwner::Mine, m_bSettling ? kBankerSpot : kMySpot, kOwnChipSeconds,
          m_OwnChips);
}

void Ba28GangView::onPlaceJetton1(BYTE cbArea, SCORE lAmount) {
  FlyChip(cbArea, bets::ChipOfValue(lAmount), ChipOwner::Crowd, kCrowdSpot, kOtherChipSeconds, m_OtherChips);
}

void Ba28GangView::onPlaceJetton2(BYTE cbArea, SCORE lAmount) {
  // The start point is a member, not an argument, so m_SeatChipOrigin has to be set for the bettor
  // before this call.
  FlyChip(cbArea, bets::ChipOfValue(lAmount), ChipOwner::Seated, m_SeatChipOrigin, kOtherChipSeconds, m_SeatedChips);
}

// ---- the banker banner ----

void Ba28GangView::ShowChangeBanker() {
  const WORD me = GetMeChairID();
  engine::ui::Widget* shown = nullptr;
  // The first test matters when my own chair is invalid too: without it, a table with no banker
  // would announce me as banker.
  if (m_wBankerUser != INVALID_CHAIR && m_wBankerUser == me) {
    const DWORD myId = CGlobalUserInfo::m_pGlobalUserInfo ? CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData().dwUserID : 0;
    RemoveFromQueue(myId);
    shown = m_pUserBank;
  } else {
    m_pBtnApply->setBright(true);
    shown = m_wBankerUser == INVALID_CHAIR ? m_pNoBanker : m_pChangeBanner;
  }
  for (engine::ui::Widget* banner : {m_pChangeBanner, m_pNoBanker, m_pUserBank}) {
    // A banner from an earlier change may still be fading; its pending hide would otherwise cut
    // the new one short.
    banner->stopAllActions();
    banner->setVisible(false);
  }
  shown->setOpacity(0);
  shown->setVisible(true);
  // The fade-in takes the full 3 seconds and the banner vanishes right after it. It runs outside
  // m_RoundChain, so stopRound does not end it.
  shown->runAction(act::sequence({act::fadeIn(kBannerFadeSeconds), act::hide()}));
}

// ---- the result panel ----

void Ba28GangView::showGameEndScore() {
  removeChildByTag(kSweepBannerTag);
  // An open panel is kept as it is: the two score lines are written just once, when the panel is
  // made.
  if (!m_pResult) {
    m_pResult = Result::create();
    if (!m_pResult) return;
    m_pResult->onCallback(this, &Ba28GangView::OnButtonClickEvent);
    addChild(m_pResult, kResultZ);
    if (m_pResult->m_MyLabel) m_pResult->m_MyLabel->setText(ResultText(m_lMeGameScore));
    if (m_pResult->m_BankLabel) m_pResult->m_BankLabel->setText(ResultText(m_lBankerGameScore));
  }
  UpReselt();
  RefreshSeats();
}

// ---- the reset ----

void Ba28GangView::stopRound() {
  // The chain stops first, so no pending step can act on the dice node removed next.
  m_RoundChain.stop();
  // The armature is no action: its node goes with it.
  if (m_pDiceNode) m_pDiceNode->removeFromParent();
  m_pDiceNode = nullptr;
}

// Clears the table's money, markers, chips and tiles. Pending steps should be stopped beforehand,
// since they hold wall tiles and chips removed here. The hand tiles are merely hidden and serve
// again, and m_OwnBets is left alone.
void Ba28GangView::resetCard() {
  if (m_cbGameStatus != GAME_STATUS_PLACE_JETTON) m_pComeOn->setVisible(false);
  removeChildByTag(kSweepBannerTag);
  RemoveAreaResults(m_pAreaResult);
  RemoveAreaResults(m_pAreaResult1);
  m_bSettling = false;
  m_lMeRoundJetton = 0;
  m_lUserMaxScore = 0;
  m_lMeGameScore = 0;
  m_lLastJetton = 0;
  for (int area = 0; area < kAreaCount; ++area) {
    m_lUserJettonScore[area] = 0;
    m_lAllJettonScore[area] = 0;
  }
  m_SeatedBets.clear();
  m_OtherBets.clear();
  for (auto& hand : m_pHandTiles)
    for (MahjongTiles* tile : hand)
      if (tile) tile->setVisible(false);
  for (int area = 0; area < kAreaCount; ++area) {
    m_pAreaLight[area]->setVisible(false);
    m_pAreaTotal[area]->setText(std::string());
    m_pAreaMine[area]->setText(std::string());
    m_pAreaLimit[area]->setVisible(false);
    m_pAreaBtn[area]->setEnabled(true);
  }
  RemoveChips(m_OwnChips);
  RemoveChips(m_SeatedChips);
  RemoveChips(m_OtherChips);
  for (MahjongTiles* tile : m_WallTiles) tile->removeFromParent();
  // An empty wall is also the sign by which DrawSice knows to build a new one.
  m_WallTiles.clear();
  // The point images share the chips' list type, so the same helper removes them.
  RemoveChips(m_PointImages);
}

void Ba28GangView::resetData() {
  // A deal stopped halfway leaves its count behind. Left at 2, it would make the next deal begin
  // with stack 2 and hand out only two stacks.
  m_cbDealCount = 0;
  m_cbDealIndex = 0;
  m_cbSelJetton = kNoChip;
}
