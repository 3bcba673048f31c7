#pragma once
// The hands on the BlackJack table, as plain values the view asks before it moves a
// sprite: where every card lies, which hand a card from the server joins, when the local
// player stands by itself, what a rebuild from the playing scene gives the operation
// buttons. The view keeps the card sprites; these keep the geometry and the rules.
//
// Positions 0..4 are the chairs, 5 the banker. A hand holds at most eight cards (a hand
// row's width): a record that would show a ninth is ignored for that card.
//
//   blackjack::CardPlan plan = blackjack::PlanSendCard(card, shownFirst, shownSecond, isMe);
//   if (plan.hand) land(plan.card, base, CardGeometry::NewCardY(chair, base.y, plan.before));
#include <cstddef>

#include "games/blackjack/BlackJackBetModel.h"
#include "games/blackjack/BlackJackRecords.h"
#include "platform/engine/Geometry.h"

namespace blackjack {

constexpr WORD kChairs = NS_BlackJack::GAME_PLAYER;
constexpr WORD kPositions = NS_BlackJack::kHandRows;
constexpr WORD kBanker = NS_BlackJack::kBankerRow;
constexpr size_t kMaxCards = NS_BlackJack::kMaxHandCards;

// The two hands of a position (the second only after a split).
enum Hand : int { kNoHand = 0, kFirstHand = 1, kSecondHand = 2 };

struct Rotation {
  float x = 0, y = 0, z = 0;
};

// ---- card geometry (design pixels, index = position) ----

struct CardGeometry {
  static const engine::Point cardPos[kPositions];   // first hands, as a round starts
  static const engine::Point cardPos2[kPositions];  // second hands
  static const Rotation carRotate[kPositions];
  static const engine::Point rotateAddPos[kPositions];
  static const engine::Point bustAddPos[kPositions];
  static const engine::Point deckPos;      // where a dealt card comes from
  static const engine::Point labelOffset;  // a point label from its hand's base

  static constexpr float innerWidth = 40;  // the horizontal step between cards
  static constexpr int timerCount = 20;    // seconds of a turn clock
  static constexpr float kCardScaleX = 0.8035714f;
  static constexpr float kCardScaleY = 0.7375f;
  static constexpr float kDealScale = 0.1f;    // a card leaving the deck
  static constexpr float kSmallScale = 0.6f;   // a hand waiting beside the one played
  static constexpr float kSplitRaise = 30;     // a split lifts the first hand
  static constexpr float kMoveSeconds = 0.2f;  // hit, double, split, shift, shrink
  static constexpr float kDealSeconds = 0.1f;  // each card of the first deal

  // Card k (0-based) of a hand of n: the newest at base.x + 40, the one before at base.x,
  // older ones further left.
  static float CardX(float baseX, size_t k, size_t n);
  // The y of a card dealt onto a hand that held `before` cards: the fan of its seat.
  static float NewCardY(WORD position, float baseY, size_t before);
};

// ---- cards from the server ----

// What one record adds to a hand.
struct CardPlan {
  int hand = kNoHand;  // kNoHand: the record shows no card the table lacks
  BYTE card = 0;       // wire index of the new card
  size_t before = 0;   // cards the hand showed before it
  bool ended = false;  // the hand is over (bust): the bust effect follows the card
  bool standOn21 = false;  // the local hand reached 21 and goes on: stand by itself
};

// The hand a chair plays: its second once it holds second-hand cards.
bool HandEnded(const NS_BlackJack::CMD_S_SendCard& card);

// A hit (sub 106): the first hand while it shows fewer cards than the record, else the
// second. `mine`: the card is for the seated local chair.
CardPlan PlanSendCard(const NS_BlackJack::CMD_S_SendCard& card, size_t shownFirst, size_t shownSecond,
                      bool mine);
// A double (sub 105): the same choice of hand; a double never stands by itself on 21.
CardPlan PlanDouble(const NS_BlackJack::CMD_S_Double& card, size_t shownFirst, size_t shownSecond);
// A banker draw (sub 118, action 1): the card after those shown.
CardPlan PlanBankerDraw(const NS_BlackJack::CMD_S_SysBanker& banker, size_t shown);

// An insured bet: half of it again, halved toward zero.
SCORE InsuredBet(SCORE bet);

// ---- the first deal ----

// The banker's label after the deal: the up card's value, and the hole card's while the
// local chair has no bet in the round.
int BankerDealPoints(BYTE holeCard, BYTE upCard, bool localHasBet);

// What the end of the deal animation does.
struct DealEnd {
  bool startClock = false;      // the first-turn chair's clock (none on a blackjack)
  bool showPanel = false;       // the local chair has the first turn
  bool stand = false;           // ... and holds a blackjack: it stands at once
  bool offerInsurance = false;  // the insurance dialog opens
};
// `seated`: the local chair sits at the table and is not looking on; only then does the
// local chair's first turn open the panel or stand.
DealEnd AtDealEnd(WORD firstTurn, WORD localChair, bool seated, const bool blackJack[kPositions],
                  bool localHasBet, bool canInsure);

// ---- the rebuild from the playing scene ----

// The local chair's operation state, every flag from the record (false included): a
// double taken, more than two first-hand cards, or a split with two cards means acted.
// A blackjack is offered no insurance. A chair outside 0..4 gives nothing allowed.
Operations RebuildOperations(const NS_BlackJack::CMD_S_StatusPlay& scene, WORD chair);
// The first hand of a chair is a blackjack while it has no second hand.
bool RebuildBlackJack(const NS_BlackJack::CMD_S_StatusPlay& scene, WORD position);
// The banker's label: its points less the hole card's value while the local chair has a
// bet and the banker shows at most two cards (never below 0).
int BankerScenePoints(const NS_BlackJack::CMD_S_StatusPlay& scene, bool localHasBet);

}  // namespace blackjack
