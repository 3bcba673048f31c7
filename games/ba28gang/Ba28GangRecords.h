#pragma once
// What the two-eight bar table carries on main 200 of the room connection: the
// sub-commands, the packed records of both directions (they pin every size and offset),
// and one decoder per server record. A decoder reads its record field by field through
// zg::WireReader, takes exactly the record's size and refuses (empty) anything else, so a
// view handler that gets nothing back changes nothing.
//
//   if (auto end = ba28gang::DecodeGameEnd(note.data(), note.size())) {
//     const ba28gang::RoundOutcome outcome = ba28gang::DeduceWinner(end->cbCardCount, end->cbTableCardArray);
//     ...
//   }
//
// Areas are 1, 2, 3 on the wire and in every decoded value; the two records that list
// them in the order 2, 3, 1 (the bet withdrawal and the play scene) come out of their
// decoders indexed by area (index 0 is area 1).
#include <cstddef>
#include <functional>
#include <optional>

#include "kernel/RoomMessages.h"
#include "net/KernelTypes.h"

namespace ba28gang {

constexpr WORD kKindID = 218;
constexpr WORD kChairCount = 2;
constexpr DWORD kGameVersion = 0x07010100;

constexpr int kAreaCount = 3;
constexpr int kHandCount = 4;      // the banker, then areas 1, 2, 3
constexpr int kHandTiles = 2;
constexpr BYTE kMaxTileCode = 10;  // 1..9 dots, 10 the white dragon, 0 no tile

enum : WORD {
  // client -> server
  SUB_C_PLACE_JETTON = 1,
  SUB_C_APPLY_BANKER = 2,  // no body
  SUB_C_CANCEL_BANKER = 3,  // no body
  SUB_C_CLEAR_JETTON = 6,

  // server -> client
  SUB_S_GAME_FREE = 99,
  SUB_S_GAME_START = 100,
  SUB_S_PLACE_JETTON = 101,
  SUB_S_GAME_END = 102,
  SUB_S_APPLY_BANKER = 103,
  SUB_S_CHANGE_BANKER = 104,
  SUB_S_SEND_RECORD = 106,
  SUB_S_PLACE_JETTON_FAIL = 107,
  SUB_S_CANCEL_BANKER = 108,
  SUB_S_CANCEL_PLACE_BET = 110,
  SUB_S_DOUBLE_SUCCESS = 111,  // any body, ignored
  SUB_S_DOUBLE_FAIL = 112,     // any body, ignored
  // Posted by the engine itself when alms were granted; never read from the server.
  SUB_S_ALMS_GRANTED = 113,
};

// Game status: the kernel's, the scene's type and the play scene's last byte.
enum : BYTE {
  GAME_STATUS_FREE = 0,
  GAME_STATUS_PLACE_JETTON = 100,
  GAME_STATUS_GAME_END = 101,
};

}  // namespace ba28gang

#pragma pack(push, 1)

// ---- client -> server ----

struct Ba28GangCMD_C_PlaceJetton {
  BYTE cbJettonArea;  // 1..3
  SCORE lJettonScore;
};

struct Ba28GangCMD_C_ClearJetton {
  BYTE cbReserved[8];  // all zero
};

// ---- server -> client ----

struct Ba28GangCMD_S_GameFree {
  BYTE cbContent[2];  // not read: the record only opens the free phase
};

struct Ba28GangCMD_S_GameStart {
  WORD wBankerUser;  // INVALID_CHAIR: no banker
  SCORE lBankerScore;
  SCORE lUserMaxScore;  // the local player's betting allowance this round
  BYTE cbTimeLeave;
  BYTE cbReserved;
  SCORE lAreaLimitScore;  // cap on the sum of all areas
  WORD wBankerTimeLimit;  // the banker may give up only below this turn count
};

struct Ba28GangCMD_S_PlaceJetton {
  WORD wChairID;
  BYTE cbJettonArea;  // 1..3
  SCORE lJettonScore;
  BYTE cbReserved;
};

struct Ba28GangCMD_S_GameEnd {
  WORD wDice[2];
  BYTE cbTimeLeave;
  BYTE cbCardCount[ba28gang::kHandCount];  // banker, areas 1, 2, 3
  BYTE cbTableCardArray[ba28gang::kHandCount][ba28gang::kHandTiles];
  SCORE lBankerScore;  // the banker's change this round
  SCORE lBankerTotallScore;  // the banker's accumulated winnings
  WORD wBankerTime;
  BYTE cbReserved[2];
  SCORE lReserved1;
  SCORE lUserScore;  // the local player's change this round
  SCORE lReserved2;
};

struct Ba28GangCMD_S_ApplyBanker {
  WORD wApplyUser;
  SCORE lApplyScore;  // not read
};

struct Ba28GangCMD_S_ChangeBanker {
  WORD wBankerUser;  // INVALID_CHAIR: no banker
  SCORE lBankerScore;
};

// One entry of the record run (106).
struct Ba28GangCMD_S_GameRecord {
  BYTE cbReserved[3];
  BYTE cbResult[4];
};

struct Ba28GangCMD_S_PlaceJettonFail {
  BYTE cbJettonArea;  // 1..3
  SCORE lPlaceScore;  // not read
};

struct Ba28GangCMD_S_CancelBanker {
  WORD wCancelUser;
};

// The areas in the order 2, 3, 1.
struct Ba28GangCMD_S_CancelPlaceBet {
  WORD wChairID;
  SCORE lAreaScore2;
  SCORE lAreaScore3;
  SCORE lAreaScore1;
};

// ---- scenes ----

struct Ba28GangCMD_S_StatusFree {
  BYTE cbTimeLeave;
  SCORE lUserMaxScore;
  WORD wBankerUser;
  WORD wBankerTime;
  SCORE lBankerWinScore;
  SCORE lBankerScore;
  BYTE cbReserved1;
  SCORE lApplyBankerCondition;
  SCORE lAreaLimitScore;
  BYTE cbReserved2;
  BYTE cbReserved3;
};

// Area money in the order 2, 3, 1.
struct Ba28GangCMD_S_StatusPlay {
  SCORE lAllJettonScore2, lAllJettonScore3, lAllJettonScore1;
  SCORE lUserJettonScore2, lUserJettonScore3, lUserJettonScore1;
  SCORE lUserMaxScore;
  SCORE lApplyBankerCondition;
  SCORE lAreaLimitScore;
  BYTE cbReserved1;
  BYTE cbCardCount[ba28gang::kHandCount];
  BYTE cbTableCardArray[ba28gang::kHandCount][ba28gang::kHandTiles];
  WORD wBankerUser;
  WORD wBankerTime;
  SCORE lBankerWinScore;
  SCORE lBankerScore;
  BYTE cbReserved2;
  SCORE lEndBankerScore;
  SCORE lEndUserScore;
  SCORE lReserved1;
  SCORE lReserved2;
  BYTE cbTimeLeave;
  BYTE cbGameStatus;  // 100 betting, 101 end
};

#pragma pack(pop)

static_assert(sizeof(Ba28GangCMD_C_PlaceJetton) == 9, "place jetton request is 9 bytes");
static_assert(sizeof(Ba28GangCMD_C_ClearJetton) == 8, "clear jetton request is 8 bytes");
static_assert(sizeof(Ba28GangCMD_S_GameFree) == 2, "game free is 2 bytes");
static_assert(sizeof(Ba28GangCMD_S_GameStart) == 30 && offsetof(Ba28GangCMD_S_GameStart, lAreaLimitScore) == 20 &&
                  offsetof(Ba28GangCMD_S_GameStart, wBankerTimeLimit) == 28,
              "game start is 30 bytes");
static_assert(sizeof(Ba28GangCMD_S_PlaceJetton) == 12 && offsetof(Ba28GangCMD_S_PlaceJetton, lJettonScore) == 3,
              "place jetton is 12 bytes");
static_assert(sizeof(Ba28GangCMD_S_GameEnd) == 61 && offsetof(Ba28GangCMD_S_GameEnd, cbTableCardArray) == 9 &&
                  offsetof(Ba28GangCMD_S_GameEnd, lBankerScore) == 17 &&
                  offsetof(Ba28GangCMD_S_GameEnd, wBankerTime) == 33 &&
                  offsetof(Ba28GangCMD_S_GameEnd, lUserScore) == 45,
              "game end is 61 bytes");
static_assert(sizeof(Ba28GangCMD_S_ApplyBanker) == 10, "apply banker is 10 bytes");
static_assert(sizeof(Ba28GangCMD_S_ChangeBanker) == 10, "change banker is 10 bytes");
static_assert(sizeof(Ba28GangCMD_S_GameRecord) == 7, "a game record entry is 7 bytes");
static_assert(sizeof(Ba28GangCMD_S_PlaceJettonFail) == 9, "place jetton fail is 9 bytes");
static_assert(sizeof(Ba28GangCMD_S_CancelBanker) == 2, "cancel banker is 2 bytes");
static_assert(sizeof(Ba28GangCMD_S_CancelPlaceBet) == 26 && offsetof(Ba28GangCMD_S_CancelPlaceBet, lAreaScore1) == 18,
              "cancel place bet is 26 bytes");
static_assert(sizeof(Ba28GangCMD_S_StatusFree) == 48 && offsetof(Ba28GangCMD_S_StatusFree, lApplyBankerCondition) == 30 &&
                  offsetof(Ba28GangCMD_S_StatusFree, cbReserved3) == 47,
              "the free scene is 48 bytes");
static_assert(sizeof(Ba28GangCMD_S_StatusPlay) == 140 && offsetof(Ba28GangCMD_S_StatusPlay, cbCardCount) == 73 &&
                  offsetof(Ba28GangCMD_S_StatusPlay, wBankerUser) == 85 &&
                  offsetof(Ba28GangCMD_S_StatusPlay, lEndBankerScore) == 106 &&
                  offsetof(Ba28GangCMD_S_StatusPlay, cbTimeLeave) == 138,
              "the play scene is 140 bytes");

namespace ba28gang {

// ---- decoded values: plain (aligned) copies of the fields the client reads, areas by
// index (0 is area 1) ----

struct GameFree {};

struct GameStart {
  WORD wBankerUser = INVALID_CHAIR;
  SCORE lBankerScore = 0;
  SCORE lUserMaxScore = 0;
  BYTE cbTimeLeave = 0;
  SCORE lAreaLimitScore = 0;
  WORD wBankerTimeLimit = 0;
};

struct PlaceJetton {
  WORD wChairID = INVALID_CHAIR;
  BYTE cbJettonArea = 0;  // 1..3
  SCORE lJettonScore = 0;
};

struct GameEnd {
  WORD wDice[2] = {};
  BYTE cbTimeLeave = 0;
  BYTE cbCardCount[kHandCount] = {};
  BYTE cbTableCardArray[kHandCount][kHandTiles] = {};
  SCORE lBankerScore = 0;
  SCORE lBankerTotallScore = 0;
  WORD wBankerTime = 0;
  SCORE lUserScore = 0;
};

struct ApplyBanker {
  WORD wApplyUser = INVALID_CHAIR;
};

struct ChangeBanker {
  WORD wBankerUser = INVALID_CHAIR;
  SCORE lBankerScore = 0;
};

struct PlaceJettonFail {
  BYTE cbJettonArea = 0;  // 1..3
};

struct CancelBanker {
  WORD wCancelUser = INVALID_CHAIR;
};

struct CancelPlaceBet {
  WORD wChairID = INVALID_CHAIR;
  SCORE lAreaScore[kAreaCount] = {};
};

struct FreeScene {
  BYTE cbTimeLeave = 0;
  SCORE lUserMaxScore = 0;
  WORD wBankerUser = INVALID_CHAIR;
  WORD wBankerTime = 0;
  SCORE lBankerWinScore = 0;
  SCORE lBankerScore = 0;
  SCORE lApplyBankerCondition = 0;
  SCORE lAreaLimitScore = 0;
};

struct PlayScene {
  SCORE lAllJettonScore[kAreaCount] = {};
  SCORE lUserJettonScore[kAreaCount] = {};
  SCORE lUserMaxScore = 0;
  SCORE lApplyBankerCondition = 0;
  SCORE lAreaLimitScore = 0;
  BYTE cbCardCount[kHandCount] = {};
  BYTE cbTableCardArray[kHandCount][kHandTiles] = {};
  WORD wBankerUser = INVALID_CHAIR;
  WORD wBankerTime = 0;
  SCORE lBankerWinScore = 0;
  SCORE lBankerScore = 0;
  SCORE lEndBankerScore = 0;
  SCORE lEndUserScore = 0;
  BYTE cbTimeLeave = 0;
  BYTE cbGameStatus = GAME_STATUS_PLACE_JETTON;

  bool IsEndPhase() const { return cbGameStatus == GAME_STATUS_GAME_END; }
};

// The record run (106): how many entries came, and the result bytes of the last one (the
// entry the client keeps).
struct GameRecords {
  size_t count = 0;
  BYTE cbResult[4] = {};
};

// Whether a user sits at a chair of the table (the view asks its kernel).
using ChairTaken = std::function<bool(WORD wChairID)>;

// ---- decoders: the record, or empty when the body is refused ----

std::optional<GameFree> DecodeGameFree(const void* data, size_t size);
std::optional<GameStart> DecodeGameStart(const void* data, size_t size);
// Refused for an area outside 1..3.
std::optional<PlaceJetton> DecodePlaceJetton(const void* data, size_t size);
// Refused when a hand counts more than two tiles or a tile is above 10.
std::optional<GameEnd> DecodeGameEnd(const void* data, size_t size);
// Refused when no user sits at the applicant's chair.
std::optional<ApplyBanker> DecodeApplyBanker(const void* data, size_t size, const ChairTaken& taken);
std::optional<ChangeBanker> DecodeChangeBanker(const void* data, size_t size);
// Any non-empty multiple of seven bytes.
std::optional<GameRecords> DecodeGameRecords(const void* data, size_t size);
// Refused for an area outside 1..3.
std::optional<PlaceJettonFail> DecodePlaceJettonFail(const void* data, size_t size);
// Refused when no user sits at the chair.
std::optional<CancelBanker> DecodeCancelBanker(const void* data, size_t size, const ChairTaken& taken);
std::optional<CancelPlaceBet> DecodeCancelPlaceBet(const void* data, size_t size);
std::optional<FreeScene> DecodeStatusFree(const void* data, size_t size);
// The end phase (last byte 101) is refused on the same tiles as the game end.
std::optional<PlayScene> DecodeStatusPlay(const void* data, size_t size);

// Hands the client can show: at most two tiles a hand, every tile byte 0..10.
bool HandsShowable(const BYTE counts[kHandCount], const BYTE tiles[kHandCount][kHandTiles]);

}  // namespace ba28gang
