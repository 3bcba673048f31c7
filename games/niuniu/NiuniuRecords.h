#pragma once
// What a Niuniu table says on main command 200: the sub-commands, the packed records of
// both directions and the two scene records. Little-endian, 1-byte packed; the structs
// pin every size and offset, and each server record has a decoder over the bounded
// reader that gives nothing unless the body is exactly the record's size (the views
// drop any other size without effect).
#include <cstddef>
#include <optional>

#include "net/KernelTypes.h"

namespace NS_Niuniu {

constexpr WORD KIND_ID = 208;
constexpr WORD GAME_PLAYER = 100;
constexpr DWORD VERSION_CLIENT = 0x07000000;
constexpr BYTE AREA_COUNT = 4;
constexpr BYTE HAND_COUNT = 5;   // the banker's, then areas 0-3
constexpr BYTE CARD_BYTES = 30;  // five hands of five, then five more
constexpr WORD NO_BANKER = 0xFFFF;

// Game status (the scene's and the kernel's).
enum : BYTE { GS_FREE = 0, GS_PLACE_JETTON = 100, GS_GAME_END = 101 };

// Client requests.
enum : WORD {
  SUB_C_PLACE_JETTON = 1,
  SUB_C_APPLY_BANKER = 2,   // no body
  SUB_C_CANCEL_BANKER = 3,  // no body
  SUB_C_DOUBLE_JETTON = 6,
  SUB_C_CANCEL_BET = 7,  // no body
};

// Server messages.
enum : WORD {
  SUB_S_GAME_FREE = 99,
  SUB_S_GAME_START = 100,
  SUB_S_PLACE_JETTON = 101,
  SUB_S_GAME_END = 102,
  SUB_S_APPLY_BANKER = 103,
  SUB_S_CHANGE_BANKER = 104,
  SUB_S_SEND_RECORD = 106,  // taken and ignored: the client builds its own history
  SUB_S_PLACE_JETTON_FAIL = 107,
  SUB_S_CANCEL_BANKER = 108,
  SUB_S_110 = 110,  // taken and ignored
  SUB_S_111 = 111,  // taken and ignored
  SUB_S_CANCEL_PLACE_BET = 112,
  SUB_S_RELIEF = 113,  // posted by the engine itself, no body: relief coins granted
};

// Frame sub 10 carries whole chat records of this size.
constexpr WORD SUB_GF_USER_CHAT = 10;
constexpr WORD CHAT_RECORD_SIZE = 270;

#pragma pack(push, 1)

struct CMD_C_PlaceJetton {
  BYTE cbJettonArea;  // 0..3
  SCORE lJettonScore;
};

struct CMD_C_DoulbeJetton {
  BYTE cbJettonArea;
  SCORE lJettonScore;
};

struct CMD_S_GameFree {
  BYTE cbReserved;  // not read: the size alone is checked
};

struct CMD_S_GameStart {
  WORD wBankerUser;  // NO_BANKER: none
  SCORE lBankerScore;
  SCORE lUserMaxScore;  // kept, no reader
  BYTE cbTimeLeave;     // seconds of the betting phase
  WORD wReserved;
};

struct CMD_S_PlaceJetton {
  WORD wChairID;
  BYTE cbJettonArea;
  SCORE lJettonScore;
  BYTE cbReserved;
};

struct CMD_S_GameEnd {
  BYTE cbTimeLeave;  // the view's clock runs this plus 5
  // Five hands of five (the banker's, then areas 0-3); bytes 25 and 26 give the deal's
  // start hand; 27-29 are not read.
  BYTE cbTableCardArray[CARD_BYTES];
  SCORE lBankerScore;  // kept
  SCORE lBankerTotallScore;
  WORD nBankerTime;
  BYTE cbReserved1[2];
  SCORE lUserScore;
  BYTE cbReserved2[16];
  BYTE cbKept20[20];  // copied into the view, never read
  BYTE cbKept80[80];  // likewise
};

struct CMD_S_ApplyBanker {
  WORD wApplyUser;
};

struct CMD_S_ChangeBanker {
  WORD wBankerUser;    // NO_BANKER: none
  SCORE lBankerScore;  // not read
};

struct CMD_S_PlaceJettonFail {
  BYTE cbReserved[9];  // taken, no effect
};

struct CMD_S_CancelBanker {
  TCHAR szCancelUser[32];  // not read
  DWORD wCancelUser;       // its low 16 bits are the chair
};

struct CMD_S_CancelPlaceBet {
  WORD wChairID;
  SCORE lCancelScore[AREA_COUNT];  // what that player took back from each area
};

// Scene of status 0.
struct CMD_S_StatusFree {
  BYTE cbTimeLeave;
  BYTE cbReserved1[8];
  WORD wBankerUser;
  WORD cbBankerTime;
  SCORE lBankerWinScore;
  SCORE lBankerScore;
  BYTE cbKept;
  DWORD lApplyBankerCondition;
  BYTE cbReserved2[4];
  DWORD lAreaLimitScore;  // all players' bets on one area
  BYTE cbReserved3[5];
};

// Scene of status 100 (betting) and 101 (opening).
struct CMD_S_StatusPlay {
  SCORE lAllJettonScore[AREA_COUNT];
  SCORE lUserJettonScore[AREA_COUNT];
  BYTE cbReserved1[8];
  DWORD lApplyBankerCondition;
  BYTE cbReserved2[4];
  DWORD lAreaLimitScore;
  BYTE cbReserved3[5];
  BYTE cbTableCardArray[CARD_BYTES];  // read in status 101 only
  WORD wBankerUser;
  WORD cbBankerTime;
  SCORE lBankerWinScore;
  SCORE lBankerScore;
  BYTE cbKept;
  BYTE cbReserved4[40];
  BYTE cbTimeLeave;
  BYTE cbGameStatus;  // GS_PLACE_JETTON or GS_GAME_END
};

#pragma pack(pop)

static_assert(sizeof(CMD_C_PlaceJetton) == 9 && offsetof(CMD_C_PlaceJetton, lJettonScore) == 1, "1 is 9 bytes");
static_assert(sizeof(CMD_C_DoulbeJetton) == 9 && offsetof(CMD_C_DoulbeJetton, lJettonScore) == 1, "6 is 9 bytes");
static_assert(sizeof(CMD_S_GameFree) == 1, "99 is 1 byte");
static_assert(sizeof(CMD_S_GameStart) == 21 && offsetof(CMD_S_GameStart, lUserMaxScore) == 10 &&
                  offsetof(CMD_S_GameStart, cbTimeLeave) == 18,
              "100 is 21 bytes");
static_assert(sizeof(CMD_S_PlaceJetton) == 12 && offsetof(CMD_S_PlaceJetton, lJettonScore) == 3, "101 is 12 bytes");
static_assert(sizeof(CMD_S_GameEnd) == 175 && offsetof(CMD_S_GameEnd, lBankerScore) == 31 &&
                  offsetof(CMD_S_GameEnd, lBankerTotallScore) == 39 && offsetof(CMD_S_GameEnd, nBankerTime) == 47 &&
                  offsetof(CMD_S_GameEnd, lUserScore) == 51 && offsetof(CMD_S_GameEnd, cbKept20) == 75 &&
                  offsetof(CMD_S_GameEnd, cbKept80) == 95,
              "102 is 175 bytes");
static_assert(sizeof(CMD_S_ApplyBanker) == 2, "103 is 2 bytes");
static_assert(sizeof(CMD_S_ChangeBanker) == 10, "104 is 10 bytes");
static_assert(sizeof(CMD_S_PlaceJettonFail) == 9, "107 is 9 bytes");
static_assert(sizeof(CMD_S_CancelBanker) == 68 && offsetof(CMD_S_CancelBanker, wCancelUser) == 64, "108 is 68 bytes");
static_assert(sizeof(CMD_S_CancelPlaceBet) == 34, "112 is 34 bytes");
static_assert(sizeof(CMD_S_StatusFree) == 47 && offsetof(CMD_S_StatusFree, wBankerUser) == 9 &&
                  offsetof(CMD_S_StatusFree, lBankerWinScore) == 13 && offsetof(CMD_S_StatusFree, lBankerScore) == 21 &&
                  offsetof(CMD_S_StatusFree, lApplyBankerCondition) == 30 &&
                  offsetof(CMD_S_StatusFree, lAreaLimitScore) == 38,
              "the free scene is 47 bytes");
static_assert(sizeof(CMD_S_StatusPlay) == 182 && offsetof(CMD_S_StatusPlay, lApplyBankerCondition) == 72 &&
                  offsetof(CMD_S_StatusPlay, lAreaLimitScore) == 80 &&
                  offsetof(CMD_S_StatusPlay, cbTableCardArray) == 89 &&
                  offsetof(CMD_S_StatusPlay, wBankerUser) == 119 &&
                  offsetof(CMD_S_StatusPlay, lBankerWinScore) == 123 &&
                  offsetof(CMD_S_StatusPlay, lBankerScore) == 131 && offsetof(CMD_S_StatusPlay, cbTimeLeave) == 180 &&
                  offsetof(CMD_S_StatusPlay, cbGameStatus) == 181,
              "the play scene is 182 bytes");

// Decoders: the record, or nothing unless size is exactly the record's.
std::optional<CMD_S_GameFree> ReadGameFree(const void* data, size_t size);
std::optional<CMD_S_GameStart> ReadGameStart(const void* data, size_t size);
std::optional<CMD_S_PlaceJetton> ReadPlaceJetton(const void* data, size_t size);
std::optional<CMD_S_GameEnd> ReadGameEnd(const void* data, size_t size);
std::optional<CMD_S_ApplyBanker> ReadApplyBanker(const void* data, size_t size);
std::optional<CMD_S_ChangeBanker> ReadChangeBanker(const void* data, size_t size);
std::optional<CMD_S_PlaceJettonFail> ReadPlaceJettonFail(const void* data, size_t size);
std::optional<CMD_S_CancelBanker> ReadCancelBanker(const void* data, size_t size);
std::optional<CMD_S_CancelPlaceBet> ReadCancelPlaceBet(const void* data, size_t size);
std::optional<CMD_S_StatusFree> ReadStatusFree(const void* data, size_t size);
std::optional<CMD_S_StatusPlay> ReadStatusPlay(const void* data, size_t size);

// The exact body size a server sub-command must have; 0 for one with no rule (106, 110,
// 111 and unknown subs).
size_t ServerRecordSize(WORD wSubCmdID);

}  // namespace NS_Niuniu
