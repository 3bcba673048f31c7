/*
 * Turns decoded table records into plain answers about cards: which hand the next card joins,
 * where it lies, whether the hand is over and which buttons a rebuilt scene allows. Nothing about
 * a round is kept here; the caller passes in how many cards it already shows, and the plan is the
 * difference between that and the record. Seat and position numbers are checked before they index
 * a row, and a failed check gives an empty plan, a false or the unchanged base. Card values and
 * the blackjack test come from the BlackJackLogic instance.
 */
#include "games/blackjack/BlackJackHands.h"

#include "games/blackjack/BlackJackLogic.h"

namespace blackjack {

using engine::Point;

const Point CardGeometry::cardPos[kPositions] = {{1570, 690}, {1260, 626}, {873, 606},
                                                 {536, 643},  {190, 693},  {856, 796}};
const Point CardGeometry::cardPos2[kPositions] = {{1570, 634}, {1260, 570}, {873, 550},
                                                  {536, 587},  {190, 637},  {856, 874}};
const Rotation CardGeometry::carRotate[kPositions] = {{-15, 0, -15}, {-15, 0, -10}, {-15, 0, 0},
                                                      {-15, 0, 10},  {-15, 0, 15},  {-15, 0, 0}};
// NewCardY takes the y of these steps once per card already held, so the sign decides whether a
// seat's fan climbs or falls. The middle seat and the banker stay level.
const Point CardGeometry::rotateAddPos[kPositions] = {{0, 10}, {0, 9}, {0, 0}, {0, -9}, {0, -10}, {0, 0}};
const Point CardGeometry::bustAddPos[kPositions] = {{-20, 18}, {0, 15},    {0, -14},
                                                    {10, -28}, {43, -22}, {0, -28}};
const Point CardGeometry::deckPos = {1400, 866};
const Point CardGeometry::labelOffset = {120, 50};

namespace {
bool IsPosition(WORD position) { return position < kPositions; }
bool IsChair(WORD chair) { return chair < kChairs; }
const BlackJackLogic& Logic() { return *BlackJackLogic::getInstance(); }
}  // namespace

// With base 873 and three cards the x values are 833, 873 and 913. The casts come before the
// subtraction because k is below n, and unsigned k - n would wrap.
float CardGeometry::CardX(float baseX, size_t k, size_t n) {
  return baseX + innerWidth * (static_cast<float>(k) - static_cast<float>(n) + 2);
}

// The third card of seat 0 has before = 2 and lies at 690 + 2 * 10 = 710; on seat 4 it lies at 693
// - 20 = 673.
float CardGeometry::NewCardY(WORD position, float baseY, size_t before) {
  if (!IsPosition(position)) return baseY;
  return baseY + static_cast<float>(before) * rotateAddPos[position].y;
}

bool HandEnded(const NS_BlackJack::CMD_S_SendCard& card) {
  const WORD chair = card.Hands.wChairID;
  if (!IsChair(chair)) return false;
  const BYTE first = card.Hands.cbFirstCount[chair];
  const BYTE second = card.Hands.cbSecondCount[chair];
  // With exactly one second-hand card either flag can end the hand. From two cards on the first
  // hand's flag is ignored, so an earlier bust there does not count again.
  if (second != 0 && card.cbSecondEnded) return true;
  return second <= 1 && first != 0 && card.cbFirstEnded;
}

namespace {

// The hand that lacks a card the record shows: the first, else the second. A hand of
// eight takes nothing more.
CardPlan NextCard(const NS_BlackJack::HandsAfterCard& hands, size_t shownFirst, size_t shownSecond) {
  // A plan carries one card at most. If the table lags two cards behind the record, only the next
  // one is planned, and the caller's shown counts must grow before the following one is found.
  CardPlan plan;
  const WORD chair = hands.wChairID;
  if (!IsChair(chair)) return plan;
  if (shownFirst < hands.cbFirstCount[chair] && shownFirst < kMaxCards) {
    plan.hand = kFirstHand;
    plan.before = shownFirst;
    plan.card = hands.FirstCards.card(chair, shownFirst);
  } else if (shownSecond < hands.cbSecondCount[chair] && shownSecond < kMaxCards) {
    plan.hand = kSecondHand;
    plan.before = shownSecond;
    plan.card = hands.SecondCards.card(chair, shownSecond);
  }
  return plan;
}

}  // namespace

CardPlan PlanSendCard(const NS_BlackJack::CMD_S_SendCard& card, size_t shownFirst, size_t shownSecond,
                      bool mine) {
  CardPlan plan = NextCard(card.Hands, shownFirst, shownSecond);
  if (plan.hand == kNoHand) return plan;
  plan.ended = HandEnded(card);
  // The points are the record's own for the hand that takes the card, so a 21 in the other hand
  // triggers nothing.
  const BYTE points = plan.hand == kFirstHand ? card.Hands.cbFirstPoints : card.Hands.cbSecondPoints;
  plan.standOn21 = mine && !plan.ended && points == 21;
  return plan;
}

CardPlan PlanDouble(const NS_BlackJack::CMD_S_Double& card, size_t shownFirst, size_t shownSecond) {
  CardPlan plan = NextCard(card.Hands, shownFirst, shownSecond);
  if (plan.hand != kNoHand) plan.ended = card.cbEnded != 0;
  return plan;
}

CardPlan PlanBankerDraw(const NS_BlackJack::CMD_S_SysBanker& banker, size_t shown) {
  CardPlan plan;
  // The record has no card count, so the number shown picks the card: with two on the table the
  // next is cbCards[2]. The limit keeps that index inside the row.
  if (banker.dwAction != 1 || shown >= kMaxCards) return plan;
  plan.hand = kFirstHand;
  plan.before = shown;
  plan.card = banker.cbCards[shown];
  plan.ended = banker.cbBust != 0;
  return plan;
}

// A bet of 25 becomes 25 + 12 = 37.
SCORE InsuredBet(SCORE bet) { return bet + bet / 2; }

// A king in the hole and a 7 up give 7 with a local bet and 17 without one.
int BankerDealPoints(BYTE holeCard, BYTE upCard, bool localHasBet) {
  int points = Logic().GetCardValue(upCard);
  if (!localHasBet) points += Logic().GetCardValue(holeCard);
  return points;
}

DealEnd AtDealEnd(WORD firstTurn, WORD localChair, bool seated, const bool blackJack[kPositions],
                  bool localHasBet, bool canInsure) {
  DealEnd end;
  if (!IsChair(firstTurn)) return end;
  end.startClock = !blackJack[firstTurn];
  const bool mine = seated && firstTurn == localChair;
  if (mine) {
    end.stand = blackJack[firstTurn];
    end.showPanel = !end.stand;
  }
  // Insurance does not depend on whose turn is first, but an invalid first turn has already
  // returned with every flag false.
  end.offerInsurance = seated && IsChair(localChair) && localHasBet && canInsure;
  return end;
}

Operations RebuildOperations(const NS_BlackJack::CMD_S_StatusPlay& scene, WORD chair) {
  Operations ops;
  if (!IsChair(chair)) return ops;
  const bool doubled = scene.cbHasDouble[chair] != 0;
  const bool split = scene.cbHasCut[chair] != 0;
  const BYTE cards = scene.cbFirstCount[chair];
  ops.canSurrender = scene.cbCanSurrender[chair] != 0;
  ops.canInsure = scene.cbCanInsure[chair] != 0 && !RebuildBlackJack(scene, chair);
  ops.canDouble = scene.cbCanDouble[chair] != 0 && !doubled;
  ops.canSplit = scene.cbCanCut[chair] != 0 && !split;
  // Two first-hand cards are the untouched deal without a split, yet count as acted after one;
  // without a split or a double it takes three.
  ops.acted = doubled || cards > 2 || (split && cards == 2);
  return ops;
}

bool RebuildBlackJack(const NS_BlackJack::CMD_S_StatusPlay& scene, WORD position) {
  if (!IsPosition(position)) return false;
  // The banker's row is exempt from the second-hand test, which applies to chairs only.
  if (position != kBanker && scene.cbSecondCount[position] != 0) return false;
  return Logic().IsBlackJack(scene.FirstCards.row(position), scene.cbFirstCount[position]);
}

int BankerScenePoints(const NS_BlackJack::CMD_S_StatusPlay& scene, bool localHasBet) {
  int points = scene.cbFirstPoints[kBanker];
  // Points of 17 with a king in the hole show as 7. From the third card on the full points are
  // shown.
  if (localHasBet && scene.cbFirstCount[kBanker] <= 2) {
    points -= Logic().GetCardValue(scene.FirstCards.card(kBanker, 0));
    if (points < 0) points = 0;
  }
  return points;
}

}  // namespace blackjack
