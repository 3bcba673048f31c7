#pragma once
// The wire records of the baccarat table (main 200) and their decoders. Every record is
// packed and little-endian; the decoders read it field by field through a bounded reader
// and take it only at its exact size, so a view never indexes a hand, an area or a row
// with a value the server did not keep in range.
//
//   NS_CoBaccarat::CMD_S_GameEnd end;
//   if (!NS_CoBaccarat::Decode(data, size, end)) return false;   // wrong size or counts
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/KernelTypes.h"

namespace NS_CoBaccarat {

constexpr BYTE AREA_COUNT = 8;
constexpr BYTE HAND_COUNT = 2;   // the player hand, then the banker hand
constexpr BYTE HAND_CARDS = 3;   // the most cards a hand takes
constexpr BYTE INDEX_PLAYER = 0;
constexpr BYTE INDEX_BANKER = 1;

// Bet areas.
enum : BYTE {
  AREA_PLAYER = 0,
  AREA_TIE = 1,
  AREA_BANKER = 2,
  AREA_PLAYER_KING = 3,  // the player wins with 8 or 9
  AREA_BANKER_KING = 4,  // the banker wins with 8 or 9
  AREA_SAME_TIE = 5,     // a tie card for card
  AREA_PLAYER_PAIR = 6,
  AREA_BANKER_PAIR = 7,
};

// Game statuses.
constexpr BYTE GAME_STATUS_FREE = 0;
constexpr BYTE GAME_STATUS_BET = 100;
constexpr BYTE GAME_STATUS_OPEN = 101;

// Client requests.
constexpr WORD SUB_C_PLACE_JETTON = 1;
constexpr WORD SUB_C_CANCEL_JETTON = 7;

// Server messages.
constexpr WORD SUB_S_GAME_FREE = 99;
constexpr WORD SUB_S_GAME_START = 100;
constexpr WORD SUB_S_PLACE_JETTON = 101;
constexpr WORD SUB_S_GAME_END = 102;
constexpr WORD SUB_S_APPLY_BANKER = 103;
constexpr WORD SUB_S_CHANGE_BANKER = 104;
constexpr WORD SUB_S_SEND_RECORD = 106;
constexpr WORD SUB_S_PLACE_JETTON_FAIL = 107;
constexpr WORD SUB_S_CANCEL_BANKER = 108;
constexpr WORD SUB_S_REQUEST_RESULT = 109;
constexpr WORD SUB_S_CANCEL_JETTON = 111;
constexpr WORD SUB_S_NEW_SHOE = 112;

constexpr size_t REQUEST_RESULT_SIZE = 22;

#pragma pack(push, 1)

struct CMD_C_PlaceBet {
  BYTE cbBetArea;
  SCORE lBetScore;
};

struct CMD_C_CancelBet {
  BYTE cbReserved[8];
};

struct CMD_S_GameFree {
  BYTE cbTimeLeave;  // not read
};

struct CMD_S_GameStart {
  BYTE cbTimeLeave;  // seconds left for betting
  WORD wBankerUser;
  SCORE lBankerScore;
  SCORE lUserMaxScore;  // my bet allowance
  SCORE lSecondPlayerValue;
  BYTE cbUnread[12];
  WORD wStoredValue;
};

struct CMD_S_PlaceBet {
  WORD wChairID;
  BYTE cbBetArea;
  SCORE lBetScore;
  BYTE cbUnread[2];
};

struct CMD_S_GameEnd {
  BYTE cbTimeLeave;
  BYTE cbCardCount[HAND_COUNT];
  BYTE cbTableCardArray[HAND_COUNT][HAND_CARDS];
  SCORE lPopupScore;  // the amount the result popup shows
  SCORE lBankerValueA;
  WORD wBankerValueB;
  BYTE cbUnread1[2];
  SCORE lMeAreaScore[AREA_COUNT];
  SCORE lMeTotalScore;
  BYTE cbUnread2[2];
  SCORE lStoredValue;
};

// One finished hand of the score history (106 carries n of them).
struct tagServerGameRecord {
  BYTE cbKingCode;  // 0, 3, 4 or 5
  BYTE bPlayerPair;
  BYTE bBankerPair;
  BYTE cbPlayerPoints;
  BYTE cbBankerPoints;
};

// Only the area is read.
struct CMD_S_PlaceBetFail {
  WORD wChairID;
  BYTE cbBetArea;
  SCORE lBetScore;
};

struct CMD_S_CancelPlaceBet {
  WORD wChairID;
  SCORE lAreaScore[AREA_COUNT];
};

// The banker and the limits, as both scenes carry them.
struct tagSceneBanker {
  WORD wBankerUser;
  SCORE lBankerScore;
  SCORE lBankerValueA;
  WORD wBankerValueB;
  BYTE bEnableSysBanker;  // betting is open while no player is banker
  SCORE lBankerCondition;
  SCORE lAreaLimitScore;
};

// Scene of status 0.
struct CMD_S_StatusFree {
  BYTE cbTimeLeave;
  SCORE lSecondPlayerValue;
  tagSceneBanker Banker;
  BYTE cbUnread[65];
};

// Scene of statuses 100 and 101.
struct CMD_S_StatusPlay {
  BYTE cbTimeLeave;
  BYTE cbGameStatus;
  SCORE lAllBet[AREA_COUNT];
  SCORE lMeBet[AREA_COUNT];
  SCORE lUserMaxScore;
  SCORE lSecondPlayerValue;
  SCORE lMeAreaScore[AREA_COUNT];
  SCORE lMeTotalScore;
  tagSceneBanker Banker;
  BYTE cbUnread1[2];
  BYTE cbCardCount[HAND_COUNT];
  BYTE cbTableCardArray[HAND_COUNT][HAND_CARDS];
  BYTE cbUnread2[64];
};

#pragma pack(pop)

static_assert(sizeof(CMD_C_PlaceBet) == 9, "client place-bet");
static_assert(sizeof(CMD_C_CancelBet) == 8, "client cancel-bet");
static_assert(sizeof(CMD_S_GameFree) == 1, "game free");
static_assert(sizeof(CMD_S_GameStart) == 41 && offsetof(CMD_S_GameStart, wStoredValue) == 39, "game start");
static_assert(sizeof(CMD_S_PlaceBet) == 13 && offsetof(CMD_S_PlaceBet, lBetScore) == 3, "place bet");
static_assert(sizeof(CMD_S_GameEnd) == 111 && offsetof(CMD_S_GameEnd, lPopupScore) == 9 &&
                  offsetof(CMD_S_GameEnd, lMeAreaScore) == 29 && offsetof(CMD_S_GameEnd, lMeTotalScore) == 93 &&
                  offsetof(CMD_S_GameEnd, lStoredValue) == 103,
              "game end");
static_assert(sizeof(tagServerGameRecord) == 5, "history entry");
static_assert(sizeof(CMD_S_PlaceBetFail) == 11 && offsetof(CMD_S_PlaceBetFail, cbBetArea) == 2, "place bet failed");
static_assert(sizeof(CMD_S_CancelPlaceBet) == 66, "cancel place bet");
static_assert(sizeof(tagSceneBanker) == 37 && offsetof(tagSceneBanker, bEnableSysBanker) == 20 &&
                  offsetof(tagSceneBanker, lAreaLimitScore) == 29,
              "scene banker");
static_assert(sizeof(CMD_S_StatusFree) == 111 && offsetof(CMD_S_StatusFree, Banker) == 9, "free scene");
static_assert(sizeof(CMD_S_StatusPlay) == 329 && offsetof(CMD_S_StatusPlay, lMeBet) == 66 &&
                  offsetof(CMD_S_StatusPlay, lMeTotalScore) == 210 && offsetof(CMD_S_StatusPlay, Banker) == 218 &&
                  offsetof(CMD_S_StatusPlay, cbCardCount) == 257 &&
                  offsetof(CMD_S_StatusPlay, cbTableCardArray) == 259,
              "play scene");

// Exact-size decoders: false, and out is not to be used, for a body of another size or a
// value out of its range.
bool Decode(const void* data, size_t size, CMD_S_GameFree& out);
bool Decode(const void* data, size_t size, CMD_S_GameStart& out);
// The area must be below 8: it indexes the per-area bets.
bool Decode(const void* data, size_t size, CMD_S_PlaceBet& out);
// Each hand must hold 2 or 3 cards.
bool Decode(const void* data, size_t size, CMD_S_GameEnd& out);
bool Decode(const void* data, size_t size, CMD_S_PlaceBetFail& out);
bool Decode(const void* data, size_t size, CMD_S_CancelPlaceBet& out);
// Any multiple of 5 bytes, none included.
bool DecodeGameRecords(const void* data, size_t size, std::vector<tagServerGameRecord>& out);
bool DecodeRequestResult(const void* data, size_t size);

// A scene as the view applies it: of status 0 at 111 bytes, of status 100 or 101 at 329
// bytes; anything else is ignored (kind kNone). An opening scene (101) must hold 2 or 3
// cards a hand; a betting scene at most 3.
struct Scene {
  enum Kind { kNone, kFree, kPlay };
  Kind kind = kNone;
  CMD_S_StatusFree free{};
  CMD_S_StatusPlay play{};
};
bool DecodeScene(BYTE cbGameStatus, const void* data, size_t size, Scene& out);

// What the table's handler of a game message answers: whether a body of this size and
// content is taken (103, 104, 108 and 112 take anything; 105, 110 and unknown subs none).
bool AcceptsGameMessage(WORD wSubCmdID, const void* data, size_t size);

}  // namespace NS_CoBaccarat
