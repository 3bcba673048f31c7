#pragma once
// What the room connection carries: the command numbers, the packed user records the room
// side keeps, the fixed request records, the size rule of every answer and the reader of
// the user-enter head with its blocks. Records are packed, little-endian, and zero-filled
// before their fields are written.
#include <cstddef>
#include <string>

#include "net/KernelTypes.h"

enum : WORD {
  MDM_GR_LOGON = 1,
  SUB_GR_LOGON_MOBILE = 2,
  SUB_GR_LOGON_SUCCESS = 100,
  SUB_GR_LOGON_FAILURE = 101,
  SUB_GR_VALIDATE_SMS = 102,
  SUB_GR_LOGON_FINISH = 103,
  SUB_GR_UPDATE_NOTIFY = 200,

  MDM_GR_CONFIG = 2,
  SUB_GR_CONFIG_SERVER = 101,
  SUB_GR_CONFIG_FINISH = 103,
  SUB_GR_CONFIG_USER_RIGHT = 104,

  MDM_GR_USER = 3,
  SUB_GR_USER_RULE = 1,
  SUB_GR_USER_LOOKON = 2,
  SUB_GR_USER_SITDOWN = 3,
  SUB_GR_USER_STANDUP = 4,
  SUB_GR_USER_INVITE = 5,
  SUB_GR_USER_INFO_REQ = 9,
  SUB_GR_USER_CHAIR_REQ = 10,
  SUB_GR_USER_CHAIR_INFO_REQ = 11,
  SUB_GR_USER_WAIT_DISTRIBUTE = 12,
  SUB_GR_USER_ENTER = 100,
  SUB_GR_USER_SCORE = 101,
  SUB_GR_USER_STATUS = 102,
  SUB_GR_REQUEST_FAILURE = 103,
  SUB_GR_USER_PASS_ON = 201,
  SUB_GR_PROPERTY_SUCCESS = 301,
  SUB_GR_PROPERTY_FAILURE = 302,
  SUB_GR_USER_TRUMPET = 305,
  SUB_GR_SEND_TRUMPET = 306,

  MDM_GR_STATUS = 4,
  SUB_GR_TABLE_INFO = 100,
  SUB_GR_TABLE_STATUS = 101,

  MDM_GR_INSURE = 5,
  SUB_GR_QUERY_INSURE_INFO = 1,
  SUB_GR_SAVE_SCORE_REQUEST = 2,
  SUB_GR_TAKE_SCORE_REQUEST = 3,
  SUB_GR_TRANSFER_SCORE_REQUEST = 4,
  SUB_GR_CHECK_GOLD_EXCHANGE = 6,
  SUB_GR_GET_SMS_CODE = 7,
  SUB_GR_GET_ALMS = 8,
  SUB_GR_ADD_COIN_AFTER_GOOGLE = 10,
  SUB_GR_GET_ONLINE_AWARD = 11,
  SUB_GR_QUERY_VIP_INFO = 12,
  SUB_GR_QUERY_STORE_INFO = 13,
  SUB_GR_USER_INSURE_INFO = 100,
  SUB_GR_USER_INSURE_SUCCESS = 101,
  SUB_GR_USER_INSURE_FAILURE = 102,
  SUB_GR_USER_TRANSFER_USER_INFO = 103,
  SUB_GR_USER_EXCHANGE_RESULT = 104,
  SUB_GR_ONLINE_AWARD_RESULT = 106,
  SUB_GR_VIP_INFO_RESULT = 107,
  SUB_GR_STORE_INFO_RESULT = 108,

  MDM_GR_MANAGE = 6,

  MDM_GR_MATCH = 7,
  SUB_GR_MATCH_ECHO = 400,
  SUB_GR_MATCH_401 = 401,
  SUB_GR_MATCH_409 = 409,
  SUB_GR_MATCH_411 = 411,

  MDM_GR_ORDER = 8,
  SUB_GR_ORDER_LIST = 100,

  MDM_GR_PAY = 9,
  SUB_GR_APPLY_ORDER = 100,
  SUB_GR_APPLY_ORDER_RESULT = 101,
  SUB_GR_PAYMENT_RECEIPT = 102,
  SUB_GR_PAYMENT_RESULT = 103,

  MDM_GF_FRAME = 100,
  SUB_GF_GAME_OPTION = 1,
  SUB_GF_USER_READY = 2,
  SUB_GF_LOOKON_CONFIG = 3,
  SUB_GF_ALMS_RESULT = 9,
  SUB_GF_USER_CHAT = 10,
  SUB_GF_USER_EXPRESSION = 11,
  SUB_GF_WAIT_DISTRIBUTE = 12,
  SUB_GF_GAME_STATUS = 100,
  SUB_GF_GAME_SCENE = 101,
  SUB_GF_LOOKON_STATUS = 102,
  SUB_GF_SYSTEM_MESSAGE = 200,
  SUB_GF_ACTION_MESSAGE = 201,
  SUB_GF_MATCH_403 = 403,
  SUB_GF_MATCH_404 = 404,
  SUB_GF_MATCH_405 = 405,

  MDM_GF_GAME = 200,

  MDM_CM_SYSTEM = 1000,
  SUB_CM_SYSTEM_MESSAGE = 1,
  SUB_CM_ACTION_MESSAGE = 3,
};

// Seats and ids.
constexpr WORD INVALID_TABLE = 0xFFFF;
constexpr WORD INVALID_CHAIR = 0xFFFF;
// A chair the table frame does not track (and the rule check skips).
constexpr WORD UNTRACKED_CHAIR = 200;
// Chairs the client kernel holds per table.
constexpr WORD MAX_CHAIR = 200;

// User status codes.
enum : BYTE {
  US_NULL = 0,
  US_FREE = 1,
  US_SIT = 2,
  US_READY = 3,
  US_LOOKON = 4,
  US_PLAYING = 5,
};

// Rights and rules.
constexpr DWORD UR_CANNOT_PLAY = 0x00000001;
constexpr DWORD UR_CANNOT_LOOKON = 0x00000002;
constexpr DWORD UR_NO_USER_RULE = 0x00100000;
constexpr WORD SERVER_TYPE_SCORE_COPY = 1;
constexpr DWORD SR_ALLOW_JOIN_PLAYING = 0x00000010;
constexpr DWORD SR_CLEAR_ON_OWN_START = 0x00000040;

// System message types that close the room or the game.
constexpr WORD SMT_CLOSE_ROOM = 0x0100;
constexpr WORD SMT_CLOSE_GAME = 0x0200;
constexpr WORD SMT_CLOSE_LINK = 0x0400;
constexpr WORD SMT_TABLE_ROLL = 0x0010;
// Message type with which the room shows its texts to the player.
constexpr WORD SMT_PLAYER_TEXT = 2;

// Trumpet kinds.
constexpr WORD TRUMPET_KIND_TRUMPET = 18;
constexpr WORD TRUMPET_KIND_TYPHON = 19;
constexpr WORD TRUMPET_KIND_SUPER_TYPHON = 20;

// Largest frame or game message body.
constexpr WORD GAME_MESSAGE_LIMIT = 16376;
// The log-on request and the payment messages are encoded into this much.
constexpr size_t ROOM_XZELM_LIMIT = 512;

#pragma pack(push, 1)

struct tagUserInfo {
  DWORD dwUserID;
  DWORD dwGameID;
  DWORD dwGroupID;
  DWORD dwAgencyID;
  TCHAR szNickName[32];
  TCHAR szGroupName[32];
  TCHAR szUnderWrite[32];
  WORD wHeadWord;
  WORD wVIPLevel;
  WORD wLoginType;
  TCHAR szFbID[32];
  WORD wFaceID;
  DWORD dwCustomID;
  BYTE cbGender;
  BYTE cbMemberOrder;
  BYTE cbMasterOrder;
  BYTE cbUserStatus;
  WORD wTableID;
  WORD wChairID;
  SCORE lScore;
  SCORE lGrade;
  SCORE lInsure;
  SCORE lSecondScore;
  SCORE lCheck;
  BYTE cbUnused[16];
  DWORD dwWinCount;
  DWORD dwLostCount;
  DWORD dwDrawCount;
  DWORD dwFleeCount;
  DWORD dwUserMedal;
  DWORD dwExperience;
  DWORD dwLoveLiness;
  BYTE cbUnusedTail;
};

struct tagMobileUserScore {
  SCORE lScore;
  SCORE lSecondScore;
  DWORD dwWinCount;
  DWORD dwLostCount;
  DWORD dwDrawCount;
  DWORD dwFleeCount;
  DWORD dwExperience;
};

struct tagUserStatus {
  WORD wTableID;
  WORD wChairID;
  BYTE cbUserStatus;
};

struct tagUserAttrib {};

struct tagUserAttribute {
  DWORD dwUserID;
  WORD wTableID;
  WORD wChairID;
  DWORD dwUserRight;
  DWORD dwMasterRight;
};

struct tagMBServerAttribute {
  WORD wChairCount;
  WORD wKindID;
  WORD wReserved;
  WORD wServerID;
  WORD wServerType;
  DWORD dwServerRule;
  TCHAR szServerName[32];
};

// The bank state handed to the room sink (5/100).
struct tagUserInsureInfo {
  BYTE cbValue0;
  WORD wValue1;
  WORD wValue3;
  BYTE cbUnused[2];
  WORD wValue7;
  SCORE lUserScore;
  SCORE lUserInsure;
  SCORE lUserCheck;
  SCORE lValue33;
};

// Requests.
struct CMD_GR_UserLookon {
  WORD wTableID;
  WORD wChairID;
};
struct CMD_GR_UserSitDown {
  WORD wTableID;
  WORD wChairID;
  TCHAR szPassword[33];
};
struct CMD_GR_UserStandUp {
  WORD wTableID;
  WORD wChairID;
  BYTE cbForceLeave;
};
struct CMD_GR_UserInfoReq {
  DWORD dwValue;
  WORD wValue;
};
struct CMD_GR_ChairUserInfoReq {
  WORD wTableID;
  WORD wChairID;
};
struct CMD_GR_SendTrumpet {
  WORD wTrumpetKind;
  DWORD dwAgentID;
  TCHAR szText[128];
};
struct CMD_GR_QueryInsureInfo {
  BYTE cbReserved;
};
struct CMD_GR_SaveScore {
  BYTE cbReserved;
  SCORE lScore;
};
struct CMD_GR_TakeScore {
  BYTE cbReserved;
  SCORE lScore;
  TCHAR szInsurePass[33];
  TCHAR szCode[7];
};
struct CMD_GR_TransferScore {
  BYTE cbReserved;
  BYTE cbByNickName;
  SCORE lScore;
  TCHAR szTarget[32];
  TCHAR szInsurePass[33];
  TCHAR szUnused[7];
};
struct CMD_GR_CheckGoldExchange {
  BYTE cbReserved;
  int32_t nValue;
  SCORE lScore;
  TCHAR szInsurePass[33];
};
struct CMD_GR_GetAlms {
  DWORD dwUserID;
  WORD wKindID;
  WORD wReserved;
};
struct CMD_GR_QueryVip {
  DWORD dwUserID;
  DWORD dwValue;
};
struct CMD_GR_RankingQuery {
  DWORD dwValue;
  WORD wKindID;
  WORD wServerID;
  BYTE cbValue;
};
struct CMD_GF_GameOption {
  BYTE cbAllowLookon;
  BYTE cbReserved[8];
};
struct CMD_GF_LookonConfig {
  DWORD dwUserID;
  BYTE cbAllowLookon;
};
struct CMD_GF_UserChat {
  WORD wChatLength;
  DWORD dwChatColor;
  DWORD dwTargetUserID;
  TCHAR szChatString[128];
};
struct CMD_GF_UserExpression {
  WORD wItemIndex;
  DWORD dwTargetUserID;
};

#pragma pack(pop)

static_assert(sizeof(tagUserInfo) == 377, "tagUserInfo is 377 bytes");
static_assert(offsetof(tagUserInfo, szNickName) == 16 && offsetof(tagUserInfo, wHeadWord) == 208 &&
                  offsetof(tagUserInfo, szFbID) == 214 && offsetof(tagUserInfo, wFaceID) == 278 &&
                  offsetof(tagUserInfo, cbUserStatus) == 287 && offsetof(tagUserInfo, wTableID) == 288 &&
                  offsetof(tagUserInfo, lScore) == 292 && offsetof(tagUserInfo, dwWinCount) == 348 &&
                  offsetof(tagUserInfo, dwLoveLiness) == 372,
              "tagUserInfo field offsets");
static_assert(sizeof(tagMobileUserScore) == 36, "tagMobileUserScore is 36 bytes");
static_assert(sizeof(tagUserStatus) == 5, "tagUserStatus is 5 bytes");
static_assert(sizeof(tagUserAttribute) == 16, "tagUserAttribute is 16 bytes");
static_assert(sizeof(tagMBServerAttribute) == 78, "tagMBServerAttribute is 78 bytes");
static_assert(sizeof(tagUserInsureInfo) == 41, "tagUserInsureInfo is 41 bytes");
static_assert(sizeof(CMD_GR_UserLookon) == 4, "3/2 is 4 bytes");
static_assert(sizeof(CMD_GR_UserSitDown) == 70, "3/3 is 70 bytes");
static_assert(sizeof(CMD_GR_UserStandUp) == 5, "3/4 is 5 bytes");
static_assert(sizeof(CMD_GR_UserInfoReq) == 6, "3/9 is 6 bytes");
static_assert(sizeof(CMD_GR_ChairUserInfoReq) == 4, "3/11 is 4 bytes");
static_assert(sizeof(CMD_GR_SendTrumpet) == 262, "the trumpet record is 262 bytes");
static_assert(sizeof(CMD_GR_SaveScore) == 9, "5/2 is 9 bytes");
static_assert(sizeof(CMD_GR_TakeScore) == 89, "5/3 is 89 bytes");
static_assert(sizeof(CMD_GR_TransferScore) == 154, "5/4 is 154 bytes");
static_assert(sizeof(CMD_GR_CheckGoldExchange) == 79, "5/6 is 79 bytes");
static_assert(sizeof(CMD_GR_GetAlms) == 8, "5/8 is 8 bytes");
static_assert(sizeof(CMD_GR_QueryVip) == 8, "5/12 is 8 bytes");
static_assert(sizeof(CMD_GR_RankingQuery) == 9, "8/100 is 9 bytes");
static_assert(sizeof(CMD_GF_GameOption) == 9, "100/1 is 9 bytes");
static_assert(sizeof(CMD_GF_LookonConfig) == 5, "100/3 is 5 bytes");
static_assert(sizeof(CMD_GF_UserChat) == 266, "the chat record is 266 bytes");
// A chat is sent as 12 + 2 x length bytes: two zero bytes follow the text.
constexpr WORD USER_CHAT_HEAD_SIZE = 12;
static_assert(sizeof(CMD_GF_UserExpression) == 6, "100/11 is 6 bytes");

// The trumpet request carries five zero bytes behind its record.
constexpr WORD SEND_TRUMPET_SIZE = sizeof(CMD_GR_SendTrumpet) + 5;
// A 3/305 trumpet is exactly this long.
constexpr WORD USER_TRUMPET_SIZE = 334;
// One record of the order list 8/100.
constexpr WORD ORDER_RECORD_SIZE = 76;
// The user-enter head in front of its blocks.
constexpr WORD USER_ENTER_HEAD_SIZE = 52;
// Chat text units, the terminator included.
constexpr WORD CHAT_TEXT_UNITS = 128;

namespace zg {
class WireReader;
}

// Whether a body passes the size rule of its answer's row in the room's answer tables
// (true when the answer has no row). The tables stand beside their handlers, in
// GameServerItemAnswers.cpp.
bool RoomAnswerSizeOk(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize);

// The user-enter (3/100): head, then blocks. False for a body shorter than the head; a
// block outside its size rule is skipped. The head word and the bank and check blocks are
// kept only for the logged-on user (dwLogonUserID).
bool ReadUserEnter(const void* pData, WORD wDataSize, DWORD dwLogonUserID, tagUserInfo& UserInfo);

// Text into a packed record's TCHAR field of count units (cut to count - 1, zero-filled),
// written byte-wise: a packed field may sit at any address, so no TCHAR pointer to it is
// ever formed.
void WriteTextField(void* field, size_t count, const TCHAR* text);
// The same from a GBK text.
void WriteGbkTextField(void* field, size_t count, const char* gbk);

// Whether a user-enter carries a well-sized bank (3) and check (4) block.
void UserEnterHasBlocks(const void* pData, WORD wDataSize, bool& bInsure, bool& bCheck);

// The score block of a user's record, and the block written back into it.
inline tagMobileUserScore UserScoreOf(const tagUserInfo& info) {
  tagMobileUserScore score{};
  score.lScore = info.lScore;
  score.lSecondScore = info.lSecondScore;
  score.dwWinCount = info.dwWinCount;
  score.dwLostCount = info.dwLostCount;
  score.dwDrawCount = info.dwDrawCount;
  score.dwFleeCount = info.dwFleeCount;
  score.dwExperience = info.dwExperience;
  return score;
}
inline void SetUserScore(tagUserInfo& info, const tagMobileUserScore& score) {
  info.lScore = score.lScore;
  info.lSecondScore = score.lSecondScore;
  info.dwWinCount = score.dwWinCount;
  info.dwLostCount = score.dwLostCount;
  info.dwDrawCount = score.dwDrawCount;
  info.dwFleeCount = score.dwFleeCount;
  info.dwExperience = score.dwExperience;
}

// The user-score update (3/101) over the user's current values. False below 16 bytes.
bool ReadUserScore(const void* pData, WORD wDataSize, DWORD& dwUserID, tagMobileUserScore& Score);

// A trumpet (3/305): kind at 0, agent id at 6, colour at 10, sender TCHAR[32] at 14, text
// TCHAR[128] at 78. The room and the client kernel read it here, once each.
struct UserTrumpet {
  WORD wKind = 0;
  DWORD dwAgentID = 0;
  DWORD dwColor = 0;
  TCHAR szSender[32] = {};
  std::u16string text;

  // Whether it may reach a user of agency dwOwnAgencyID: agent 0 and own agency 0 reach all.
  bool Reaches(DWORD dwOwnAgencyID) const {
    return dwAgentID == 0 || dwOwnAgencyID == 0 || dwOwnAgencyID == dwAgentID;
  }
  // To the sink's call of its kind (trumpet, typhon, super typhon); other kinds go nowhere.
  template <typename Sink>
  void Deliver(Sink& sink) const {
    if (wKind == TRUMPET_KIND_TRUMPET) sink.OnUserTrumpet(szSender, text.c_str(), dwColor);
    if (wKind == TRUMPET_KIND_TYPHON) sink.OnUserTyphon(szSender, text.c_str(), dwColor);
    if (wKind == TRUMPET_KIND_SUPER_TYPHON) sink.OnUserSuperTyphon(szSender, text.c_str(), dwColor);
  }
};
// False for a body of any other size than USER_TRUMPET_SIZE.
bool ReadUserTrumpet(const void* pData, WORD wDataSize, UserTrumpet& Trumpet);
