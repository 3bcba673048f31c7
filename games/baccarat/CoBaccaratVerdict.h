#pragma once
// Who won a finished hand, its natural ("king") and pair side results, and the small record
// the score roads keep per hand. The view calls these over its two hands (player row, then
// banker row), whatever record the cards came from.
#include <cstdint>

#include "net/KernelTypes.h"

// The local player's money in a hand.
enum enOperateResult : int32_t {
  enOperateResult_NULL = 0,  // no result
  enOperateResult_Win = 1,
  enOperateResult_Lost = 2,
};

// What a road cell draws.
enum enFrontResult : BYTE {
  enFrontResult_NULL = 0,
  enFrontResult_Banker = 1,
  enFrontResult_Player = 2,
  enFrontResult_Tie = 3,
};

// The winner codes of DeduceWinner.
enum : BYTE { WINNER_PLAYER = 0, WINNER_TIE = 1, WINNER_BANKER = 2 };
// The king codes: none, player natural, banker natural, a tie card for card.
enum : BYTE { KING_NONE = 0, KING_PLAYER = 3, KING_BANKER = 4, KING_SAME_TIE = 5 };
// The pair kind of a road cell.
enum : BYTE { PAIR_NONE = 0, PAIR_PLAYER = 1, PAIR_BANKER = 2, PAIR_BOTH = 3 };

// One finished hand, as the roads keep it.
struct tagClientGameRecord {
  enOperateResult enResult;
  BYTE cbPlayerPoints;
  BYTE cbBankerPoints;
  BYTE cbKingCode;
  BYTE bPlayerPair;
  BYTE bBankerPair;
};
static_assert(sizeof(tagClientGameRecord) == 12, "a road entry");

// The two hands of the table: counts (player, banker) and three card bytes a row. A count
// above 3 counts as 3.
void DeduceWinner(const BYTE cbCardCount[2], const BYTE cbTableCardArray[2][3], BYTE& cbWinner, BYTE& cbKingWinner,
                  bool& bPlayerTwoPair, bool& bBankerTwoPair);

// The record of a hand once its cards are known; myTotal is the local player's result.
tagClientGameRecord setRecordValue(const BYTE cbCardCount[2], const BYTE cbTableCardArray[2][3], SCORE lMeTotalScore);

// What the roads read from a record.
enFrontResult FrontResultOf(const tagClientGameRecord& record);
BYTE PairKindOf(const tagClientGameRecord& record);
