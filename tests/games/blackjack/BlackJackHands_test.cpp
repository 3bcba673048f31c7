// The BlackJack table's hands as plain values: the card geometry, which hand a record's
// card joins, the stands the client makes by itself, the end of the deal and the rebuild
// of the operation state from the playing scene.
#include "games/blackjack/BlackJackHands.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using blackjack::CardGeometry;
using blackjack::CardPlan;
using engine::Point;

// A hit card for `chair`: the first and second hands as the record has them.
NS_BlackJack::CMD_S_SendCard Hit(WORD chair, std::initializer_list<BYTE> first, std::initializer_list<BYTE> second,
                                 BYTE firstPoints, BYTE secondPoints) {
  // Value initialisation zeroes whatever a case does not set: the other chairs' counts and both
  // ended bytes. A case that says nothing of a bust therefore describes a hand that is still
  // alive.
  NS_BlackJack::CMD_S_SendCard card{};
  card.Hands.wChairID = chair;
  BYTE i = 0;
  // There is no bound check here, and a hand row holds eight cards, so a case may list eight at
  // most. The index runs on to become the count, which keeps count and cards in step.
  for (BYTE c : first) card.Hands.FirstCards.cbCard[chair][i++] = c;
  card.Hands.cbFirstCount[chair] = i;
  i = 0;
  for (BYTE c : second) card.Hands.SecondCards.cbCard[chair][i++] = c;
  card.Hands.cbSecondCount[chair] = i;
  // The points are one byte per hand kind, not one per chair: they belong to the chair in
  // wChairID.
  card.Hands.cbFirstPoints = firstPoints;
  card.Hands.cbSecondPoints = secondPoints;
  card.wNextChair = chair;
  return card;
}

// The x depends on how many cards the hand has in all, so one more card moves those already shown.
// With base 1570 and three cards, card 0 lies at 1570 + 40 * (0 - 3 + 2) = 1530 and card 2 at
// 1610, where the newest card also lies for other counts.
TEST(BlackJackHands, ATableOfCardsLaysTheNewestAtBasePlusFortyAndShiftsTheOlderLeft) {
  // Card k of n at base.x + 40 (k - n + 2).
  struct Case {
    size_t n;
    std::initializer_list<float> xs;
  };
  const Case cases[] = {
      {1, {1610}},
      {2, {1570, 1610}},              // the deal: the first two do not move
      {3, {1530, 1570, 1610}},        // a third card: the two shown move by -40
      {8, {1330, 1370, 1410, 1450, 1490, 1530, 1570, 1610}},
  };
  for (const Case& c : cases) {
    size_t k = 0;
    // The index passed is zero-based. The message is built only after the comparison, when k has
    // already moved on, so it names the card counting from one.
    for (float x : c.xs) EXPECT_FLOAT_EQ(CardGeometry::CardX(1570, k++, c.n), x) << c.n << " cards, card " << k;
  }
  // The fan of each seat: a card dealt onto m cards lies m steps of its seat's lift up.
  struct Fan {
    WORD position;
    size_t before;
    float y;
  };
  // Seat 0 shows the step: 690 for the first card, then 700 and 710, a lift of 10 for each card
  // already there. Position 9 is outside the six seats and keeps its base y of 100 with two cards
  // before it, so an unknown position gets no lift and must not index a seat table.
  const Fan fans[] = {{0, 0, 690}, {0, 1, 700}, {0, 2, 710}, {1, 2, 644}, {2, 5, 606},
                      {3, 2, 625}, {4, 1, 683}, {5, 3, 796}, {9, 2, 100}};
  for (const Fan& f : fans) {
    // The test guards its own lookup as well: cardPos is read only for positions 0 to 5.
    const float baseY = f.position < 6 ? CardGeometry::cardPos[f.position].y : 100;
    EXPECT_FLOAT_EQ(CardGeometry::NewCardY(f.position, baseY, f.before), f.y) << f.position << "/" << f.before;
  }
  EXPECT_EQ(CardGeometry::deckPos, Point(1400, 866));
  EXPECT_EQ(CardGeometry::timerCount, 20);
}

// PlanSendCard has no field that names the hand. It compares the record's counts for the chair
// with the cards already shown and takes the first card that is not on the table yet. {5, 6, 7}
// with two shown gives index 2, so card 7 joins the first hand with `before` 2.
TEST(BlackJackHands, AHitGoesToTheHandThatLacksItAndALocal21StandsByItself) {
  struct Case {
    const char* what;
    NS_BlackJack::CMD_S_SendCard card;
    // These are the cards already on the table for each hand, not the counts in the record. If a
    // caller passes counts that already include the new card, the plan finds nothing to draw.
    size_t shownFirst, shownSecond;
    bool mine;
    // The initialisers run hand, card, before, ended, standOn21. A case with {} expects all fields
    // at their defaults, so a plan without a draw may not leave a stray card or flag behind.
    CardPlan want;
  };
  // The record comes in by value, so the lambda marks and returns its own copy. It sets the two
  // ended bytes that Hit leaves at zero.
  auto ended = [](NS_BlackJack::CMD_S_SendCard c, BYTE first, BYTE second) {
    c.cbFirstEnded = first;
    c.cbSecondEnded = second;
    return c;
  };
  // Both the bust byte and the 21 are read for the hand that got the card. In "second hand" the
  // first hand has 21 points, yet the plan does not stand, because the second has 18; at 21 for
  // the second it does. The same 21 in another chair's hand gives no stand, since only the local
  // client answers for itself.
  const Case cases[] = {
      {"third card", Hit(2, {5, 6, 7}, {}, 18, 0), 2, 0, true, {blackjack::kFirstHand, 7, 2, false, false}},
      {"local 21", Hit(2, {5, 6, 10}, {}, 21, 0), 2, 0, true, {blackjack::kFirstHand, 10, 2, false, true}},
      {"another chair's 21", Hit(2, {5, 6, 10}, {}, 21, 0), 2, 0, false, {blackjack::kFirstHand, 10, 2, false, false}},
      {"bust", ended(Hit(0, {10, 9, 8}, {}, 27, 0), 1, 0), 2, 0, true, {blackjack::kFirstHand, 8, 2, true, false}},
      {"split first hand's second card", Hit(3, {7, 4}, {20}, 11, 7), 1, 1, true,
       {blackjack::kFirstHand, 4, 1, false, false}},
      {"second hand", Hit(3, {7, 4, 10}, {20, 1}, 21, 18), 3, 1, true, {blackjack::kSecondHand, 1, 1, false, false}},
      {"second hand 21", Hit(3, {7, 4, 10}, {20, 1}, 21, 21), 3, 1, true, {blackjack::kSecondHand, 1, 1, false, true}},
      {"second hand bust", ended(Hit(3, {7, 4, 10}, {20, 5, 10}, 21, 25), 0, 1), 3, 2, true,
       {blackjack::kSecondHand, 10, 2, true, false}},
      {"nothing new", Hit(1, {5, 6}, {}, 11, 0), 2, 0, true, {}},
      {"a ninth card is never drawn", Hit(1, {1, 2, 3, 14, 15, 16, 27, 28}, {}, 30, 0), 8, 0, true, {}},
  };
  for (const Case& c : cases) {
    // The order of the two counts matters: first hand, then second. Swapped, a split hand's card
    // would be looked for in the wrong row.
    const CardPlan plan = blackjack::PlanSendCard(c.card, c.shownFirst, c.shownSecond, c.mine);
    EXPECT_EQ(plan.hand, c.want.hand) << c.what;
    EXPECT_EQ(plan.card, c.want.card) << c.what;
    EXPECT_EQ(plan.before, c.want.before) << c.what;
    EXPECT_EQ(plan.ended, c.want.ended) << c.what;
    EXPECT_EQ(plan.standOn21, c.want.standOn21) << c.what;
  }
}

// HandEnded first decides which hand is being played. A second hand of two or more cards is in
// play and its own byte counts; with none, or just the one card moved over by the split, the first
// hand's byte counts. An empty first hand has not ended even if its byte is set.
TEST(BlackJackHands, TheHandBeingPlayedHasEndedByItsOwnBustByte) {
  struct Case {
    NS_BlackJack::CMD_S_SendCard card;
    BYTE firstEnded, secondEnded;
    bool ended;
  };
  // The two {10, 9} / {20, 9, 8} cases differ only in which byte is set, so reading the wrong
  // byte, or either of the two, fails one of them.
  const Case cases[] = {
      {Hit(0, {10, 9, 8}, {}, 27, 0), 1, 0, true},
      {Hit(0, {10, 9, 8}, {}, 27, 0), 0, 1, false},        // no second hand: its byte means nothing
      {Hit(0, {10, 9, 8}, {20}, 27, 7), 1, 0, true},       // one card moved over: the first is played
      {Hit(0, {10, 9}, {20, 9, 8}, 19, 25), 0, 1, true},
      {Hit(0, {10, 9}, {20, 9, 8}, 19, 25), 1, 0, false},  // the second hand is played
      {Hit(0, {}, {}, 0, 0), 1, 0, false},
  };
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    // The table is const, so each case works on a copy. The ended bytes go in here because Hit
    // leaves them zero.
    NS_BlackJack::CMD_S_SendCard card = cases[i].card;
    card.cbFirstEnded = cases[i].firstEnded;
    card.cbSecondEnded = cases[i].secondEnded;
    EXPECT_EQ(blackjack::HandEnded(card), cases[i].ended) << "case " << i;
  }
}

// A double uses the same comparison of counts and shown cards as a hit, but PlanDouble takes no
// "is it mine" argument. The 21 below would make a local hit stand; here standOn21 must stay
// false.
TEST(BlackJackHands, ADoubleNeverStandsOn21AndABankerDrawsTheCardAfterThoseShown) {
  NS_BlackJack::CMD_S_Double dbl{};
  // Hit is borrowed only for its Hands block, which both records carry. The hit's own ended bytes
  // and next chair are dropped.
  dbl.Hands = Hit(4, {5, 6, 10}, {}, 21, 0).Hands;
  CardPlan plan = blackjack::PlanDouble(dbl, 2, 0);
  EXPECT_EQ(plan.hand, blackjack::kFirstHand);
  EXPECT_EQ(plan.card, 10);
  EXPECT_FALSE(plan.standOn21);
  EXPECT_FALSE(plan.ended);
  // A double has a single ended byte for the hand that got the card, unlike the pair in a sent
  // card.
  dbl.cbEnded = 1;
  EXPECT_TRUE(blackjack::PlanDouble(dbl, 2, 0).ended);
  // Three cards in the record and three shown leave nothing to draw, so repeating a record that
  // has been applied adds no card.
  EXPECT_EQ(blackjack::PlanDouble(dbl, 3, 0).hand, blackjack::kNoHand);
  // INVALID_CHAIR is no index into the counts and rows, so the chair has to be tested before the
  // hand is looked up.
  dbl.Hands.wChairID = INVALID_CHAIR;
  EXPECT_EQ(blackjack::PlanDouble(dbl, 2, 0).hand, blackjack::kNoHand) << "nobody doubled";

  NS_BlackJack::CMD_S_SysBanker banker{};
  banker.dwAction = 1;
  // The values are all different, so the expected card shows which index was read: two shown means
  // index 2, card 6.
  const BYTE cards[8] = {13, 5, 6, 2, 3, 4, 7, 8};
  for (int i = 0; i < 8; ++i) banker.cbCards[i] = cards[i];
  plan = blackjack::PlanBankerDraw(banker, 2);
  EXPECT_EQ(plan.card, 6);
  EXPECT_EQ(plan.before, 2u);
  EXPECT_FALSE(plan.ended);
  // At seven shown, index 7 is the last of the eight cards and can still be drawn. At eight the
  // index would leave the array, so the plan must give no hand.
  banker.cbBust = 1;
  EXPECT_TRUE(blackjack::PlanBankerDraw(banker, 7).ended);
  EXPECT_EQ(blackjack::PlanBankerDraw(banker, 7).card, 8);
  EXPECT_EQ(blackjack::PlanBankerDraw(banker, 8).hand, blackjack::kNoHand) << "no ninth card";
  banker.dwAction = 0;
  EXPECT_EQ(blackjack::PlanBankerDraw(banker, 2).hand, blackjack::kNoHand) << "only action 1 draws";
}

// The result is bet + bet / 2 in integers, and C++ division drops the fraction toward zero. 3
// gives 3 + 1 = 4, and -3 gives -3 - 1 = -4, where rounding down would give -5. A bet of 1 has no
// whole half and stays 1.
TEST(BlackJackHands, InsuranceAddsHalfTheBetHalvedTowardZero) {
  const SCORE cases[][2] = {{1000, 1500}, {3, 4}, {1, 1}, {0, 0}, {-3, -4}, {100001, 150001}};
  for (const auto& c : cases) EXPECT_EQ(blackjack::InsuredBet(c[0]), c[1]) << c[0];
}

// The arguments are the hole card, the up card and whether the client has a bet. With a bet only
// the up card counts: (13, 5) gives 5, without one 10 + 5 = 15. Two aces give 11 + 11 = 22,
// because the card values are added without lowering an ace; the hand total in BlackJackLogic
// would be 12.
TEST(BlackJackHands, TheBankerShowsItsUpCardAndTheHoleCardOnlyToAClientWithoutABet) {
  EXPECT_EQ(blackjack::BankerDealPoints(13, 5, true), 5);
  EXPECT_EQ(blackjack::BankerDealPoints(13, 5, false), 15);
  EXPECT_EQ(blackjack::BankerDealPoints(1, 14, false), 22) << "the two values, as the deal adds them";
  EXPECT_EQ(blackjack::BankerDealPoints(1, 14, true), 11);
}

// AtDealEnd combines four answers. A blackjack in the first chair leaves the clock off, and the
// local chair then stands instead of getting the panel. The insurance offer does not depend on
// whose turn it is, but needs a seated client, a bet and the permission.
TEST(BlackJackHands, TheEndOfTheDealTurnsOnTheFirstTurnForTheSeatedLocalChairOnly) {
  struct Case {
    const char* what;
    WORD firstTurn, local;
    bool seated;
    int blackJackAt;  // -1 none
    bool hasBet, canInsure;
    // The initialisers run startClock, showPanel, stand, offerInsurance.
    blackjack::DealEnd want;
  };
  const Case cases[] = {
      {"my turn", 2, 2, true, -1, true, false, {true, true, false, false}},
      {"my blackjack stands at once, no clock", 2, 2, true, 2, true, false, {false, false, true, false}},
      {"another chair's turn", 1, 2, true, -1, true, false, {true, false, false, false}},
      {"another chair's blackjack", 1, 2, true, 1, true, false, {false, false, false, false}},
      {"looking on at the stored chair", 2, 2, false, 2, true, true, {false, false, false, false}},
      {"insurance offered", 1, 2, true, -1, true, true, {true, false, false, true}},
      {"no insurance without a bet", 1, 2, true, -1, false, true, {true, false, false, false}},
      {"no first turn", INVALID_CHAIR, 2, true, -1, true, true, {}},
  };
  for (const Case& c : cases) {
    // One flag per chair, all false unless the case names a chair. A first turn of INVALID_CHAIR
    // would read far outside this array, so that case must return before the lookup, and it yields
    // no offer although bet and permission are both set.
    bool bj[6] = {};
    if (c.blackJackAt >= 0) bj[c.blackJackAt] = true;
    const blackjack::DealEnd end = blackjack::AtDealEnd(c.firstTurn, c.local, c.seated, bj, c.hasBet, c.canInsure);
    EXPECT_EQ(end.startClock, c.want.startClock) << c.what;
    EXPECT_EQ(end.showPanel, c.want.showPanel) << c.what;
    EXPECT_EQ(end.stand, c.want.stand) << c.what;
    EXPECT_EQ(end.offerInsurance, c.want.offerInsurance) << c.what;
  }
}

// The counterpart of Hit for the playing scene: rows and counts of one chair, with points and
// operation flags left zero for the test to fill in. Chair 5 fills the banker's row.
NS_BlackJack::CMD_S_StatusPlay PlayScene(WORD chair, std::initializer_list<BYTE> first, std::initializer_list<BYTE> second) {
  NS_BlackJack::CMD_S_StatusPlay scene{};
  scene.wCurrentChair = chair;
  BYTE i = 0;
  for (BYTE c : first) scene.FirstCards.cbCard[chair][i++] = c;
  scene.cbFirstCount[chair] = i;
  i = 0;
  for (BYTE c : second) scene.SecondCards.cbCard[chair][i++] = c;
  scene.cbSecondCount[chair] = i;
  return scene;
}

// The permission byte alone does not decide. A split needs canCut without hasCut, a double needs
// canDouble without hasDouble, and insurance is refused on a blackjack even when its byte is set.
// Three cards or a split hand count as having acted.
TEST(BlackJackHands, ARebuildTakesEveryOperationFlagFromTheSceneFalseIncluded) {
  struct Case {
    const char* what;
    NS_BlackJack::CMD_S_StatusPlay scene;
    BYTE canCut, hasCut, canDouble, hasDouble, canSurrender, canInsure;
    // The initialisers run acted, canSurrender, canInsure, canSplit, canDouble. "split with two"
    // expects {true, false, false, false, true}: its cut is spent, but a double is still open.
    blackjack::Operations want;
  };
  const Case cases[] = {
      {"fresh hand", PlayScene(1, {5, 6}, {}), 1, 0, 1, 0, 1, 1, {false, true, true, true, true}},
      {"double forbidden", PlayScene(1, {5, 6}, {}), 0, 0, 0, 0, 0, 0, {false, false, false, false, false}},
      {"doubled already", PlayScene(1, {5, 6, 2}, {}), 0, 0, 1, 1, 0, 0, {true, false, false, false, false}},
      {"three cards", PlayScene(1, {5, 6, 2}, {}), 0, 0, 0, 0, 0, 0, {true, false, false, false, false}},
      {"split with two", PlayScene(1, {7, 4}, {20}), 1, 1, 1, 0, 0, 0, {true, false, false, false, true}},
      {"blackjack: no insurance", PlayScene(1, {1, 13}, {}), 0, 0, 0, 0, 0, 1, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    NS_BlackJack::CMD_S_StatusPlay scene = c.scene;
    // Flags are set for chair 1 only. An answer taken from another chair's entry would be false
    // and fail the "fresh hand" case.
    scene.cbCanCut[1] = c.canCut;
    scene.cbHasCut[1] = c.hasCut;
    scene.cbCanDouble[1] = c.canDouble;
    scene.cbHasDouble[1] = c.hasDouble;
    scene.cbCanSurrender[1] = c.canSurrender;
    scene.cbCanInsure[1] = c.canInsure;
    const blackjack::Operations ops = blackjack::RebuildOperations(scene, 1);
    EXPECT_EQ(ops.acted, c.want.acted) << c.what;
    EXPECT_EQ(ops.canSurrender, c.want.canSurrender) << c.what;
    EXPECT_EQ(ops.canInsure, c.want.canInsure) << c.what;
    EXPECT_EQ(ops.canSplit, c.want.canSplit) << c.what;
    EXPECT_EQ(ops.canDouble, c.want.canDouble) << c.what;
  }
  // INVALID_CHAIR must not index the flag arrays. The result is an empty set of operations, so a
  // client without a chair gets no buttons.
  const blackjack::Operations none = blackjack::RebuildOperations(PlayScene(1, {5, 6}, {}), INVALID_CHAIR);
  EXPECT_FALSE(none.canDouble || none.canSplit || none.canInsure || none.canSurrender || none.acted);
}

// The hand {1, 12} is an ace and a queen. One card in the second hand is enough to deny the
// blackjack, since a hand made by a split is not one, and {1, 5, 5} is 21 in three cards. Chair 9
// has no row and gives false.
TEST(BlackJackHands, ARebuiltBlackjackNeedsTwoCardsAndNoSecondHandAndTheBankerHidesItsHoleCard) {
  EXPECT_TRUE(blackjack::RebuildBlackJack(PlayScene(3, {1, 12}, {}), 3));
  EXPECT_FALSE(blackjack::RebuildBlackJack(PlayScene(3, {1, 12}, {27}), 3));
  EXPECT_FALSE(blackjack::RebuildBlackJack(PlayScene(3, {1, 5, 5}, {}), 3));
  EXPECT_FALSE(blackjack::RebuildBlackJack(PlayScene(3, {1, 12}, {}), 9));

  // Hiding takes the hole card's value off the points byte: 16 less 10 for the king leaves 6. It
  // applies to two cards only; with a third the whole byte, 18, is shown.
  NS_BlackJack::CMD_S_StatusPlay scene = PlayScene(5, {13, 6}, {});
  scene.cbFirstPoints[5] = 16;
  EXPECT_EQ(blackjack::BankerScenePoints(scene, true), 6);
  EXPECT_EQ(blackjack::BankerScenePoints(scene, false), 16);
  scene = PlayScene(5, {13, 6, 2}, {});
  scene.cbFirstPoints[5] = 18;
  EXPECT_EQ(blackjack::BankerScenePoints(scene, true), 18) << "the hole card is shown once the banker draws";
  scene = PlayScene(5, {13, 1}, {});
  // 3 less the king's 10 would wrap round in an unsigned byte and show a huge total, so the
  // expected answer is 0.
  scene.cbFirstPoints[5] = 3;  // a points byte that does not fit the cards
  EXPECT_EQ(blackjack::BankerScenePoints(scene, true), 0);
}

}  // namespace
