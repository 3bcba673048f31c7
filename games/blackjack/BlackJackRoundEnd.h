#pragma once
// The end of a BlackJack round as plain values: what each chair's result does (win bit,
// chips to the player or to the banker, the banker's side of it), the result kind of the
// pop-up, the ten-round history the record board shows, and the effect animations'
// frames, times, sounds and places.
//
//   blackjack::RoundOutcome out = blackjack::Settle(end, occupied, bets, myChair);
//   history.Record(bets, end.cbFirstPoints, out.cbWinBits);
//   board->setRecordValue(history.Lists(lists), history.WinBits(), bankerTotal += out.lBankerRound);
#include <list>

#include "games/blackjack/BlackJackHands.h"

namespace blackjack {

constexpr BYTE kNoBetPoints = 255;  // a round a chair sat out

// Result kinds of the end-of-round pop-up.
enum ResultKind : int {
  kResultNone = 0,
  kResultLocalLost = 1,  // the local player lost
  kResultWins = 2,       // chairs won and none lost
  kResultMixed = 3,      // a chair lost or broke even, or the only bet won
};

struct SeatOutcome {
  bool occupied = false;
  SCORE lResult = 0;
  bool bWon = false;       // result above 0: the win effect and the win bit
  bool bToPlayer = false;  // result of 0 or more: the chips go back to the player
};

struct RoundOutcome {
  SeatOutcome seats[kChairs];
  BYTE cbWinBits = 0;       // bit c: chair c won
  SCORE lBankerRound = 0;   // the banker's result of the round: minus every chair's
  int nKind = kResultNone;
};

// Over the occupied chairs of the record. `bets`: each chair's bet of the round.
RoundOutcome Settle(const NS_BlackJack::CMD_S_GameEnd& end, const bool occupied[kChairs],
                    const SCORE bets[kChairs], WORD localChair);
int ResultKindOf(const SCORE results[kChairs], const bool occupied[kChairs], const SCORE bets[kChairs],
                 WORD localChair);
// The sound of the result pop-up (an EFFECT_BLACK_JACK_TYPE value).
int ResultSoundOf(int kind);

// The table is cleared this long after the end: sooner when the last effect is done.
float ClearUpDelay(bool aniDone);
// The clock to the next round: the record's seconds and three more after a dealt round.
int NextRoundCountdown(BYTE timeLeave, bool dealt);

// The last ten rounds, oldest first: each chair's final first-hand points (255 for no
// bet), the banker's, and which chairs won.
class RoundHistory {
 public:
  static constexpr size_t kKept = 10;

  void Record(const SCORE bets[kChairs], const BYTE firstPoints[kPositions], BYTE winBits);
  // The board's order: chairs 0..4, then the banker.
  const std::list<BYTE>& Points(WORD position) const;
  std::list<BYTE>* Lists() { return m_lists; }
  const std::list<BYTE>& WinBits() const { return m_winBits; }

 private:
  std::list<BYTE> m_lists[kPositions];
  std::list<BYTE> m_winBits;
};

// ---- effect animations ----

enum Effect : int { kEffectBust = 0, kEffectBlackJack, kEffectDouble, kEffectWin, kEffectDragon };

struct EffectSpec {
  const char* frameFormat;  // "%d" from 1 to frames
  int frames;
  float frameSeconds;
  const char* sound;  // null: silent; "%d" for the win, 1..5 at random
  float dy;           // above the hand's base (the bust adds its seat's bustAddPos.y)
  int actionTag;
  bool turnsFirstCard;  // the first card of the first hand turns face up first
};
const EffectSpec& EffectOf(int effect);

// Where an effect stands: x the middle of the hand, from the first card's x to the right
// edge of the last; y from the hand's base.
engine::Point EffectPlace(int effect, WORD position, float firstX, float lastRight, float baseY);

}  // namespace blackjack
