/*
 * Works out the end of a round as plain values, without drawing or playing anything itself. Settle
 * reads the end record over the occupied chairs and asks ResultKindOf for the pop-up's kind, which
 * ResultSoundOf maps to a sound. RoundHistory takes the win bits Settle built and keeps the newest
 * rounds. EffectOf and EffectPlace give an animation its row and its spot, with the bust row
 * standing in for an unknown effect.
 */
#include "games/blackjack/BlackJackRoundEnd.h"

#include "ui/Sound.h"

namespace blackjack {

namespace {
bool IsChair(WORD chair) { return chair < kChairs; }

void KeepNewest(std::list<BYTE>& list, BYTE value) {
  list.push_back(value);
  while (list.size() > RoundHistory::kKept) list.pop_front();
}

// Rows are indexed by the Effect value, so their order must follow the enum.
const EffectSpec kEffects[] = {
    // frames,          count, s/frame, sound,                            dy,  tag, turns card
    {"bust/%d.png", 33, 0.05f, "sounds/BJ/tw_bust.mp3", 107, 100, true},
    {"BJ/%d.png", 64, 0.05f, "sounds/BJ/tw_BlackJack.mp3", 34, 101, true},
    {"DOUBLE/%d.png", 7, 0.15f, nullptr, 107, 102, true},
    {"WIN/%d.png", 20, 0.1f, "sounds/public/tw_userwin_%d.mp3", 34, 103, false},
    {"dragon/%d.png", 30, 0.08f, "sounds/BJ/tw_FiveDragon.mp3", 107, 104, true},
};
}  // namespace

RoundOutcome Settle(const NS_BlackJack::CMD_S_GameEnd& end, const bool occupied[kChairs],
                    const SCORE bets[kChairs], WORD localChair) {
  RoundOutcome out;
  SCORE results[kChairs] = {};
  for (WORD c = 0; c < kChairs; ++c) {
    SeatOutcome& seat = out.seats[c];
    seat.occupied = occupied[c];
    if (!seat.occupied) continue;
    seat.lResult = results[c] = end.lGameScore[c];
    seat.bWon = seat.lResult > 0;
    seat.bToPlayer = seat.lResult >= 0;
    if (seat.bWon) out.cbWinBits |= static_cast<BYTE>(1u << c);
    // The banker's side mirrors the chairs: results of 200, -500 and 0 leave -200 + 500 = 300.
    out.lBankerRound -= seat.lResult;
  }
  out.nKind = ResultKindOf(results, occupied, bets, localChair);
  return out;
}

int ResultKindOf(const SCORE results[kChairs], const bool occupied[kChairs], const SCORE bets[kChairs],
                 WORD localChair) {
  if (IsChair(localChair) && results[localChair] < 0) return kResultLocalLost;
  int betting = 0;
  for (WORD c = 0; c < kChairs; ++c)
    if (occupied[c] && bets[c] > 0) ++betting;
  int kind = kResultNone;
  for (WORD c = 0; c < kChairs; ++c) {
    if (!occupied[c]) continue;
    const SCORE r = results[c];
    const bool hasBet = bets[c] > 0;
    // A mixed round overrides wins whichever chair comes first, since a win only replaces
    // kResultNone. Bets of 100 on two chairs that both win 100 give kResultWins; the same win as
    // the only bet on the table gives kResultMixed.
    if (r < 0 || (r == 0 && hasBet) || (r > 0 && hasBet && betting == 1)) {
      kind = kResultMixed;
    } else if (r > 0 && kind == kResultNone) {
      kind = kResultWins;
    }
  }
  return kind;
}

int ResultSoundOf(int kind) {
  switch (kind) {
    case kResultLocalLost: return BJ_ALL_WIN;
    case kResultWins: return BJ_ALL_LOST;
    default: return BJ_BREST;
  }
}

float ClearUpDelay(bool aniDone) { return aniDone ? 1.0f : 2.5f; }

int NextRoundCountdown(BYTE timeLeave, bool dealt) { return timeLeave + (dealt ? 3 : 0); }

void RoundHistory::Record(const SCORE bets[kChairs], const BYTE firstPoints[kPositions], BYTE winBits) {
  // A chair without a bet still gets an entry, so the same index means the same round in every
  // list.
  for (WORD c = 0; c < kChairs; ++c) KeepNewest(m_lists[c], bets[c] > 0 ? firstPoints[c] : kNoBetPoints);
  KeepNewest(m_lists[kBanker], firstPoints[kBanker]);
  KeepNewest(m_winBits, winBits);
}

const std::list<BYTE>& RoundHistory::Points(WORD position) const {
  return m_lists[position < kPositions ? position : kBanker];
}

const EffectSpec& EffectOf(int effect) {
  const int count = static_cast<int>(sizeof(kEffects) / sizeof(kEffects[0]));
  return kEffects[effect >= 0 && effect < count ? effect : kEffectBust];
}

engine::Point EffectPlace(int effect, WORD position, float firstX, float lastRight, float baseY) {
  float y = baseY + EffectOf(effect).dy;
  if (effect == kEffectBust && position < kPositions) y += CardGeometry::bustAddPos[position].y;
  return {(firstX + lastRight) / 2, y};
}

}  // namespace blackjack
