#pragma once
// The BlackJack table's records on main 200 of the room connection, both ways, and the
// three scene records. Five player chairs (0..4); index 5 of every per-hand array is the
// banker. A card byte is a wire index 1..52 into BlackJackLogic's card table, 0 no card.
//
// Every server record has one exact size and one decoder over zg::WireReader: a body of
// any other size is refused, and so is one whose values would index past the table (an
// acting chair outside 0..4 where no meaning is given to it, a card count above 8). A
// next-turn chair outside 0..4 comes out as INVALID_CHAIR (a sent card has its own rule).
// The structs are the records' layout, packed; bytes the client does not read are kept
// as they came, so a record is carried whole.
//
//   NS_BlackJack::CMD_S_AddGold add;
//   zg::WireReader in = note.reader();
//   if (!NS_BlackJack::Read(in, add)) return false;  // dropped, nothing changes
//
// A field of a packed record is copied out before a reference is taken to it (a SCORE or
// WORD inside one can sit at an odd address).
#include <cstddef>
#include <cstdint>

#include "kernel/RoomMessages.h"
#include "net/KernelTypes.h"
#include "net/WireReader.h"

namespace NS_BlackJack {

constexpr WORD GAME_PLAYER = 5;
constexpr WORD kHandRows = 6;    // five chairs and the banker
constexpr WORD kBankerRow = 5;
constexpr BYTE kMaxHandCards = 8;

// Client to server.
enum : WORD {
  SUB_C_ADD_GOLD = 1,
  SUB_C_SURRENDER = 3,
  SUB_C_DOUBLE = 4,
  SUB_C_GET_CARD = 5,
  SUB_C_STOP_CARD = 6,
  SUB_C_CUT_CARD = 7,
  SUB_C_ASK = 8,
  SUB_C_INSURANCE = 12,
};

// Server to client.
enum : WORD {
  SUB_S_GAME_START = 100,
  SUB_S_ADD_GOLD_FAIL = 101,
  SUB_S_ADD_GOLD = 102,
  SUB_S_INIT_CARD = 103,
  SUB_S_SURRENDER = 104,
  SUB_S_DOUBLE = 105,
  SUB_S_SEND_CARD = 106,
  SUB_S_STOP_CARD = 107,
  SUB_S_CUT_CARD = 108,
  SUB_S_CUT_CARD_MARK = 109,
  SUB_S_INSURANCE = 110,
  SUB_S_REGISTER = 111,
  SUB_S_BANKER_LEFT = 112,
  SUB_S_PLAYER_EXIT = 113,
  SUB_S_GAME_END = 114,
  SUB_S_APPLY_BANKER = 115,
  SUB_S_CHANGE_BANKER = 116,
  SUB_S_CANCEL_BANKER = 117,
  SUB_S_SYS_BANKER = 118,
  SUB_S_NO_BANKER_END = 119,
  SUB_S_BANKER_LEFT_CHIP = 120,
  SUB_S_BANKER_CONFIRM_BJ = 121,
  SUB_S_UPDATE_USER_SCORE = 122,  // also posted by the engine after granted alms
};

// Game statuses of the scene records.
enum : BYTE {
  GS_TK_FREE = 0,
  GS_TK_BET = 100,
  GS_TK_PLAYING = 101,
};

// Stand kinds of CMD_S_StopCard.
enum : BYTE {
  STOP_SECOND_HAND = 2,  // the chair that stood plays its second hand
  STOP_PASS_TURN = 3,    // the turn passes to the next chair
};

// The size of a sub without a record of its own: any body is taken, except sub 113,
// which is 3 bytes. Records of their own: the size of their struct.
constexpr size_t kPlayerExitSize = 3;

#pragma pack(push, 1)

// Six rows of eight card bytes: rows 0..4 the chairs, row 5 the banker.
struct HandRows {
  BYTE cbCard[kHandRows][kMaxHandCards];

  // The card at (row, index); 0 (no card) outside the table.
  BYTE card(size_t row, size_t index) const {
    return row < kHandRows && index < kMaxHandCards ? cbCard[row][index] : 0;
  }
  // The row of a chair (5: the banker); null outside the table.
  const BYTE* row(size_t r) const { return r < kHandRows ? cbCard[r] : nullptr; }
};
static_assert(sizeof(HandRows) == 48, "hand rows");

// ---- client to server ----

struct CMD_C_AddGold {
  BYTE cbFlag;       // always 1
  WORD wChairID;     // the chair the view stored at game start
  SCORE lTotalGold;  // this round's total bet
};
static_assert(sizeof(CMD_C_AddGold) == 11, "add gold");

// Surrender sends only the chair (its first two bytes).
struct CMD_C_Operate {
  WORD wChairID;
  BYTE cbFlag;  // 1 for ask and insurance, else 0
};
static_assert(sizeof(CMD_C_Operate) == 3, "operate");
constexpr size_t kSurrenderSize = 2;

// ---- server to client ----

struct CMD_S_GameStart {
  BYTE cbHead[34];
  SCORE lCellScore;  // the table minimum of a seat's round total
  BYTE cbUnread42;
  BYTE cbBetTime;  // seconds
  BYTE cbUnread44[27];
  SCORE lMaxGold[GAME_PLAYER];  // per-chair betting ceiling
};
static_assert(sizeof(CMD_S_GameStart) == 111, "game start");

struct CMD_S_AddGoldFail {
  BYTE cbUnread[8];
};
static_assert(sizeof(CMD_S_AddGoldFail) == 8, "add gold fail");

struct CMD_S_AddGold {
  WORD wChairID;
  SCORE lGold;  // the round total now on that chair
};
static_assert(sizeof(CMD_S_AddGold) == 10, "add gold");

struct CMD_S_InitCard {
  WORD wFirstChair;  // INVALID_CHAIR: no first turn (the record is ignored)
  HandRows Cards;    // the banker row's byte 0 is the hole card, byte 1 the up card
  BYTE cbCardCount[kHandRows];
  BYTE cbPoints[GAME_PLAYER];
  BYTE cbUnread61;
  BYTE cbCanInsure[GAME_PLAYER];
  BYTE cbCanSurrender[GAME_PLAYER];
  BYTE cbCanCut[GAME_PLAYER];
  BYTE cbUnread77[2];
  BYTE cbCanAsk[GAME_PLAYER];
  BYTE cbUnread84;
  BYTE cbCanDouble[GAME_PLAYER];
  BYTE cbUnread90[11];
};
static_assert(sizeof(CMD_S_InitCard) == 101, "init card");

// The first 112 bytes of a hit card and of a double.
struct HandsAfterCard {
  WORD wChairID;
  HandRows FirstCards;
  BYTE cbFirstCount[kHandRows];
  BYTE cbFirstPoints;
  HandRows SecondCards;  // split hands
  BYTE cbSecondCount[kHandRows];
  BYTE cbSecondPoints;
};
static_assert(sizeof(HandsAfterCard) == 112, "hands after a card");

struct CMD_S_SendCard {
  HandsAfterCard Hands;
  BYTE cbFirstEnded;   // first hand bust
  BYTE cbSecondEnded;  // second hand bust
  // Whose turn comes next. Decoded: above 4 it is the card's chair while the hand being
  // played (the second when the chair has second-hand cards) has not ended, else none.
  WORD wNextChair;
  BYTE cbUnread116[2];
};
static_assert(sizeof(CMD_S_SendCard) == 118, "send card");

struct CMD_S_Double {
  HandsAfterCard Hands;  // wChairID INVALID_CHAIR: nobody doubled
  BYTE cbUnread112[40];
  BYTE cbEnded;  // hand bust
  BYTE cbUnread153;
  WORD wNextChair;
};
static_assert(sizeof(CMD_S_Double) == 156, "double");

struct CMD_S_StopCard {
  WORD wChairID;    // the chair that stood
  WORD wNextChair;  // the chair to act next
  BYTE cbKind;      // STOP_PASS_TURN, STOP_SECOND_HAND; else the chair keeps the turn
};
static_assert(sizeof(CMD_S_StopCard) == 5, "stop card");

struct CMD_S_Surrender {
  WORD wChairID;  // INVALID_CHAIR: nobody surrendered
  WORD wNextChair;
  HandRows Cards;  // the first byte of the surrendering chair's row turns its first card up
  BYTE cbUnread52[7];
};
static_assert(sizeof(CMD_S_Surrender) == 59, "surrender");

struct CMD_S_CutCard {
  WORD wChairID;
  BYTE cbUnread2[55];
  HandRows SecondCards;  // the chair's first byte is the card moved to its second hand
  BYTE cbUnread105[7];
  BYTE cbAccepted;  // 0: nothing is moved
};
static_assert(sizeof(CMD_S_CutCard) == 113, "cut card");

// Insurance (sub 110) and register (sub 111).
struct CMD_S_Insurance {
  WORD wChairID;
  BYTE cbDone;  // 0: nothing happens
};
static_assert(sizeof(CMD_S_Insurance) == 3, "insurance");
struct CMD_S_Register {
  WORD wChairID;
  BYTE cbDone;
};
static_assert(sizeof(CMD_S_Register) == 3, "register");

struct CMD_S_SysBanker {
  DWORD dwAction;  // 1: the banker draws a card
  BYTE cbCards[kMaxHandCards];  // 0: the hole card; a drawn card lands after those shown
  BYTE cbUnread12;
  BYTE cbBust;
  BYTE cbPoints;
};
static_assert(sizeof(CMD_S_SysBanker) == 15, "system banker");

struct CMD_S_GameEnd {
  SCORE lUnread0;
  SCORE lGameScore[GAME_PLAYER];  // round result per chair, a win above 0
  HandRows FirstCards;            // first byte of a row turns that hand's first card up
  BYTE cbUnread96[6];
  BYTE cbFirstPoints[kHandRows];
  HandRows SecondCards;
  BYTE cbUnread156[6];
  BYTE cbSecondPoints[kHandRows];
  BYTE cbUnread168[5];
  BYTE cbTimeLeave;  // seconds until the next round
};
static_assert(sizeof(CMD_S_GameEnd) == 174, "game end");

// ---- scenes ----

// The free scene whole, and the first 107 bytes of the betting scene.
struct SceneLimits {
  BYTE cbHead[34];
  SCORE lCellScore;  // the table minimum
  BYTE cbUnread42[3];
  BYTE cbTimeLeave;  // seconds left
  BYTE cbUnread46;
  SCORE lMaxGold[GAME_PLAYER];  // per-chair betting ceiling
  BYTE cbUnread87[20];
};

struct CMD_S_StatusFree : SceneLimits {};
static_assert(sizeof(CMD_S_StatusFree) == 107, "free scene");

struct CMD_S_StatusBet : SceneLimits {
  BYTE cbCanBet[GAME_PLAYER];
  SCORE lTableGold[GAME_PLAYER];
  BYTE cbUnread152[8];
  BYTE cbBetConfirmed[GAME_PLAYER];
  BYTE cbUnread165[6];
};
static_assert(sizeof(CMD_S_StatusBet) == 171, "bet scene");

struct CMD_S_StatusPlay {
  BYTE cbHead[34];
  SCORE lCellScore;
  BYTE cbUnread42[5];
  SCORE lMaxGold[GAME_PLAYER];
  BYTE cbUnread87[25];
  SCORE lTableGold[GAME_PLAYER];
  BYTE cbUnread152[19];
  WORD wCurrentChair;  // INVALID_CHAIR: no hand is being played
  HandRows FirstCards;
  BYTE cbFirstCount[kHandRows];
  BYTE cbFirstPoints[kHandRows];
  HandRows SecondCards;
  BYTE cbSecondCount[kHandRows];
  BYTE cbSecondPoints[kHandRows];
  BYTE cbUnread293;
  BYTE cbCanCut[GAME_PLAYER];
  BYTE cbUnread299[26];
  BYTE cbCanSurrender[GAME_PLAYER];
  BYTE cbUnread330[5];
  BYTE cbHasCut[GAME_PLAYER];
  BYTE cbUnread340;
  BYTE cbCanDouble[GAME_PLAYER];
  BYTE cbHasDouble[GAME_PLAYER];
  BYTE cbCanInsure[GAME_PLAYER];
  BYTE cbUnread356[5];
};
static_assert(sizeof(CMD_S_StatusPlay) == 361, "play scene");

#pragma pack(pop)

// ---- decoders: true and out filled for a body of exactly the record's size whose values
// are in range; false otherwise (out then holds no meaning) ----

bool Read(zg::WireReader& in, CMD_S_GameStart& out);
bool Read(zg::WireReader& in, CMD_S_AddGoldFail& out);
bool Read(zg::WireReader& in, CMD_S_AddGold& out);
bool Read(zg::WireReader& in, CMD_S_InitCard& out);
bool Read(zg::WireReader& in, CMD_S_SendCard& out);
bool Read(zg::WireReader& in, CMD_S_Double& out);
bool Read(zg::WireReader& in, CMD_S_StopCard& out);
bool Read(zg::WireReader& in, CMD_S_Surrender& out);
bool Read(zg::WireReader& in, CMD_S_CutCard& out);
bool Read(zg::WireReader& in, CMD_S_Insurance& out);
bool Read(zg::WireReader& in, CMD_S_Register& out);
bool Read(zg::WireReader& in, CMD_S_SysBanker& out);
bool Read(zg::WireReader& in, CMD_S_GameEnd& out);
bool Read(zg::WireReader& in, CMD_S_StatusFree& out);
bool Read(zg::WireReader& in, CMD_S_StatusBet& out);
bool Read(zg::WireReader& in, CMD_S_StatusPlay& out);

// Whether a game sub without a record of its own (109, 112, 113, 115..117, 119..122) takes
// a body of this size: any size, except 113, which is 3 bytes. False for other subs.
bool AcceptsBodyOf(WORD wSubCmdID, size_t size);

// The size of a client operation's record (3, or 2 for surrender); 0 for a sub that is
// not an operation.
size_t OperateSize(WORD wSubCmdID);
// Its flag byte: 1 for ask and insurance, else 0.
BYTE OperateFlag(WORD wSubCmdID);

}  // namespace NS_BlackJack
