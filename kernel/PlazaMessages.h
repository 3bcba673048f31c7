/*
 * Gives the plaza connection its command numbers, sender limits and byte layouts. A message is
 * named by a main command (MDM_) and a sub command (SUB_), written as main/sub in the comments and
 * asserts, so 3/520 is main 3, sub 520. The request structs come first and the answer structs
 * after them, all packed to one byte so that a size is the plain sum of its fields. The asserts at
 * the end stop the build when a field changes a pinned size or offset. The sign-in calendar also
 * brings its own reader, which fills the struct from raw bytes.
 */
#pragma once
// What the plaza connection carries: its commands and the packed records of its requests
// and answers. Records are little-endian and zero-filled before their fields are written;
// the senders write them field by field through zg::WireWriter, the answers are read
// through zg::WireReader, and the structs here pin every size and offset.
#include <cstddef>

#include "net/KernelTypes.h"
#include "net/WireReader.h"

// A sub command has meaning only together with its main command: 101 is a password change under 3,
// lobby chat under 8 and a task query under 101. A handler must therefore compare both numbers.
// The enum is unscoped with WORD as its base, so the names pass as WORD arguments without a cast.
enum : WORD {
  MDM_GP_SERVER_LIST_PLAZA = 2,
  SUB_GP_UPDATE_SERVER_INFO = 2,
  SUB_GP_GET_ONLINE = 3,

  // Requests and answers share this number range: 3/104 is a request, for example, and 3/106 is an
  // answer.
  MDM_GP_USER_SERVICE_PLAZA = 3,
  SUB_GP_MODIFY_LOGON_PASS = 101,
  SUB_GP_MODIFY_INSURE_PASS = 102,
  SUB_GP_TASK_FINISH_RESULT = 103,
  SUB_GP_BIND_MOBILE_PHONE = 104,
  SUB_GP_MODIFY_PHONE_BIND = 105,
  SUB_GP_BIND_PHONE_RESULT = 106,
  SUB_GP_ENTITY_DATE_RESULT = 107,
  SUB_GP_TRADE_STATUS_RESULT = 108,
  SUB_GP_PUBLISH_RESULT = 109,
  SUB_GP_VIP_INFO_RESULT = 112,
  SUB_GP_ONLINE_AWARD_RESULT = 113,
  SUB_GP_STORE_ITEM_RESULT = 114,
  SUB_GP_SIGN_ITEM_RESULT = 115,
  SUB_GP_SPREADER_AWARD_RESULT = 116,
  SUB_GP_FACE_RESULT = 200,
  SUB_GP_SYSTEM_FACE_INFO = 201,
  SUB_GP_CUSTOM_FACE_INFO = 202,
  SUB_GP_USER_INDIVIDUAL = 301,
  SUB_GP_QUERY_INDIVIDUAL = 302,
  SUB_GP_MODIFY_INDIVIDUAL = 303,
  SUB_GP_GET_PLAZA_SMS_CODE = 304,
  SUB_GP_PLAZA_SMS_CODE_RESULT = 305,
  SUB_GP_MODIFY_NICKNAME = 308,
  SUB_GP_APPLY_AGENCY = 309,
  SUB_GP_USER_SAVE_SCORE = 400,
  SUB_GP_USER_TAKE_SCORE = 401,
  SUB_GP_USER_TRANSFER_SCORE = 402,
  SUB_GP_USER_INSURE_INFO = 403,
  SUB_GP_QUERY_INSURE_INFO = 404,
  SUB_GP_USER_INSURE_SUCCESS = 405,
  SUB_GP_USER_INSURE_FAILURE = 406,
  SUB_GP_QUERY_USER_INFO_REQUEST = 407,
  SUB_GP_QUERY_USER_INFO_RESULT = 408,
  SUB_GP_USER_EXCHANGE_CHECK = 409,
  SUB_GP_EXCHANGE_CHECK_RESULT = 410,
  SUB_GP_QUERY_ENTITY_DATE = 411,
  SUB_GP_CHECK_CHARGE_TRADE = 412,
  SUB_GP_PUBLISH_FORUM = 413,
  SUB_GP_PROPERTY_HANDLE = 501,
  SUB_GP_QUERY_BACKPACK = 502,
  SUB_GP_PRIZE_EXCHANGE = 503,
  SUB_GP_QUERY_VIP_INFO = 504,
  SUB_GP_GET_ONLINE_AWARD = 505,
  SUB_GP_QUERY_STORE_ITEM = 506,
  SUB_GP_QUERY_SIGN_ITEM = 507,
  SUB_GP_GET_SPREADER_AWARD = 508,
  SUB_GP_GET_MAIL = 509,
  SUB_GP_MAIL_LIST = 510,
  SUB_GP_MAIL_OPERATE = 511,
  SUB_GP_MAIL_AWARD_RESULT = 512,
  SUB_GP_MAIL_DELETED = 513,
  SUB_GP_ALL_MAIL_DELETED = 514,
  SUB_GP_GET_UPDATE_AWARD = 515,
  SUB_GP_UPDATE_AWARD_RESULT = 516,
  SUB_GP_UPDATE_TICKET = 517,
  SUB_GP_QUERY_TICKET = 518,
  SUB_GP_TICKET_INFO_RESULT = 519,
  SUB_GP_TICKET_BET = 520,
  SUB_GP_TICKET_BET_RESULT = 521,
  SUB_GP_TICKET_HISTORY = 522,
  SUB_GP_TICKET_HISTORY_RESULT = 523,
  SUB_GP_QUERY_BET_RECORD = 524,
  SUB_GP_BET_RECORD_RESULT = 525,
  SUB_GP_QUERY_STORE_RATE = 526,
  SUB_GP_STORE_RATE_RESULT = 527,
  SUB_GP_OPERATE_SCORE = 528,
  SUB_GP_OPERATE_SCORE_RESULT = 529,
  SUB_GP_QUERY_CUR_BET_RECORD = 530,
  SUB_GP_CUR_BET_RECORD_RESULT = 531,
  SUB_GP_ENTER_TIGER_GAME = 532,
  SUB_GP_EXIT_TIGER_GAME = 533,
  SUB_GP_ENTER_TIGER_RESULT = 534,
  SUB_GP_EXIT_TIGER_RESULT = 535,
  // The answer record of 3/900 carries a sub command id of its own, in CMD_GP_PlazaOperateResult,
  // next to the result code.
  SUB_GP_PLAZA_OPERATE_SUCCESS = 900,
  SUB_GP_PLAZA_OPERATE_FAILURE = 901,

  MDM_GP_SYSTEM_MESSAGE = 6,
  MDM_GP_TRUMPET = 7,
  // Used under both 6 and 7: 6/100 is a system message with a text of variable length, 7/100 a
  // trumpet of fixed size.
  SUB_GP_BROADCAST_MESSAGE = 100,
  // This value and the next are not commands: one is a trumpet kind, the other a bit to test with
  // a mask, since other bits may be set beside it.
  TRUMPET_KIND_SUPER = 20,
  SYSTEM_MESSAGE_FLAG_SHOW = 0x02,

  MDM_GP_CHAT_SERVICE = 8,
  SUB_GP_LOBBY_CHAT = 101,
  SUB_GP_LOBBY_CHAT_NOTIFY = 103,
  SUB_GP_GROUP_CHAT = 201,
  SUB_GP_GROUP_CHAT_NOTIFY = 203,
  SUB_GP_FRIEND_CHAT = 206,
  SUB_GP_FRIEND_CHAT_NOTIFY = 208,

  MDM_GP_GROUP_SERVICE = 9,
  SUB_GP_CREATE_GROUP = 20,
  SUB_GP_CREATE_GROUP_SUCCESS = 22,
  SUB_GP_CREATE_GROUP_FAIL = 23,
  SUB_GP_SEARCH_GROUP = 24,
  SUB_GP_MY_GROUP_LIST = 25,
  SUB_GP_JOIN_GROUP = 28,
  SUB_GP_JOIN_GROUP_SUCCESS = 29,
  SUB_GP_JOIN_GROUP_FAIL = 30,
  SUB_GP_JOIN_GROUP_REQUEST = 31,
  SUB_GP_ANSWER_JOIN_GROUP = 32,

  MDM_GP_FRIEND_SERVICE = 14,
  SUB_GP_ADD_FRIEND = 104,
  SUB_GP_ADD_FRIEND_RESULT = 105,
  SUB_GP_ANSWER_ADD_FRIEND = 201,
  SUB_GP_DELETE_FRIEND = 301,
  SUB_GP_DELETE_FRIEND_RESULT = 302,
  SUB_GP_MY_FRIENDS = 410,
  SUB_GP_FRIEND_MODIFY = 511,
  SUB_GP_FRIEND_ACCEPTED = 512,
  SUB_GP_FRIEND_MODIFY_2 = 513,
  SUB_GP_FRIEND_NOTIFY = 514,

  MDM_MB_PLAZA_LOGON = 100,
  SUB_MB_LOGON_USERID = 4,
  SUB_MB_PLAZA_LOGON_SUCCESS = 102,
  SUB_MB_PLAZA_LOGON_FAILURE = 104,
  SUB_MB_PLAZA_SERVER_MOVED = 105,

  MDM_MB_PLAZA_TASK = 101,
  // In this group a query and its list can share one number, as with 101, 104, 105 and 106, so
  // only the direction of the message tells them apart. The forum list breaks the pattern with 110
  // for the query and 111 for the list.
  SUB_MB_QUERY_TASK_INFO = 101,
  SUB_MB_TASK_LIST = 101,
  SUB_MB_TASK_LIST_FINISH = 102,
  SUB_MB_QUERY_TASK_FINISH = 103,
  SUB_MB_QUERY_TASK_PROGRESS = 104,
  SUB_MB_TASK_PROGRESS_LIST = 104,
  SUB_MB_QUERY_CHARTS = 105,
  SUB_MB_ORDER_LIST = 105,
  SUB_MB_QUERY_INSURE_RECORD = 106,
  SUB_MB_INSURE_RECORD_LIST = 106,
  SUB_MB_QUERY_FORUM_LIST = 110,
  SUB_MB_FORUM_LIST = 111,

  // These requests travel as XZelm messages, so no packed struct for them appears below.
  MDM_MB_PAYMENT = 102,
  SUB_MB_APPLY_ORDER = 100,
  SUB_MB_APPLY_ORDER_RESULT = 101,
  SUB_MB_PAYMENT_RECEIPT = 102,
  SUB_MB_PAYMENT_RECEIPT_RESULT = 103,
  SUB_MB_CARD_RECHARGE = 104,
};

// Mail operations of 3/511.
enum : WORD { MAIL_OP_READ = 0, MAIL_OP_AWARD = 1, MAIL_OP_DELETE = 2, MAIL_OP_DELETE_ALL = 3 };

// Limits the senders keep to.
constexpr size_t FACE_DATA_MAX = 8256;          // picture bytes of one 3/202
// A full request takes 2 + 1024 * 2 = 2050 bytes, the count included.
constexpr size_t ONLINE_SERVER_MAX = 1024;      // server ids of one 2/3
// The message limits below are handed to encodeWithin by the senders and bound the encoded
// message, not a single field.
constexpr size_t ORDER_MESSAGE_LIMIT = 512;     // 102/100, 102/104, 3/309
constexpr size_t RECEIPT_MESSAGE_LIMIT = 1024;  // 102/102
constexpr size_t PROPERTY_MESSAGE_LIMIT = 512;  // 3/501
// Also the row width of CMD_GP_TicketBet::cbDigits, so a change here alters the size of 3/520 and
// trips its assert.
constexpr size_t TICKET_DIGITS = 10;            // digits of one row of 3/520
// Lies outside 0 to 9, so an empty place cannot be mistaken for a digit.
constexpr BYTE TICKET_DIGIT_EMPTY = 11;

// A receipt of this score type with no error pays its score straight into the coins.
constexpr BYTE PAY_SCORE_TYPE_COINS = 2;
// What the sink is told when an order result does not decode.
inline constexpr TCHAR PLAZA_DATA_CHECK_ERROR[] = u"data check error";

#pragma pack(push, 1)

// 100/4: log-on by user id.
struct CMD_MB_LogonUserID {
  // The account is in two-byte units while the password and machine id are single-byte text: 4 +
  // 64 puts the password at 68, 33 more bytes put the machine id at 101, and the record ends at
  // 134.
  DWORD dwUserID;
  TCHAR szAccounts[32];
  char szPassword[33];
  char szMachineID[33];
};

// 3/101 and 3/102.
struct CMD_GP_ModifyPassword {
  // Both passwords have the same type and length, so the compiler cannot notice when a sender
  // swaps them; the Des text starts at 4 and the Scr text at 4 + 66 = 70.
  DWORD dwUserID;
  TCHAR szDesPassword[33];
  TCHAR szScrPassword[33];
};

// The code follows the phone at 4 + 2 + 24 = 30 and takes 14 bytes, which makes 44.
struct CMD_GP_BindMobilePhone {
  DWORD dwUserID;
  WORD wKind;
  TCHAR szMobilePhone[12];
  TCHAR szSMSCode[7];
};

// Laid out like CMD_GP_BindMobilePhone without the phone, so the code starts at 6 instead of 30.
struct CMD_GP_ModifyPhoneBind {
  DWORD dwUserID;
  WORD wKind;
  TCHAR szSMSCode[7];
};

// The face id comes before the user id, which therefore sits at offset 2; a writer that begins
// with the user id, as for most records here, would shift both.
struct CMD_GP_SystemFaceInfo {
  WORD wFaceID;
  DWORD dwUserID;
  TCHAR szPassword[33];
  TCHAR szMachineID[33];
};

// The picture area is part of the fixed record, so the struct is 136 + 8256 = 8392 bytes whatever
// the picture holds.
struct CMD_GP_CustomFaceInfo {
  DWORD dwUserID;
  TCHAR szPassword[33];
  TCHAR szMachineID[33];
  BYTE cbFaceData[FACE_DATA_MAX];
};

// Head of 3/303; extended blocks follow.
struct CMD_GP_ModifyIndividual {
  // The one-byte gender puts the user id at offset 1. The head ends at 1 + 4 + 66 = 71, and the
  // first extended block starts right there without padding.
  BYTE cbGender;
  DWORD dwUserID;
  TCHAR szPassword[33];
};

struct CMD_GP_UserID {
  DWORD dwUserID;
};

// The form of 3/304 that names a phone: 4 bytes of user id and 12 two-byte units make 28.
struct CMD_GP_BindSMSCode {
  DWORD dwUserID;
  TCHAR szMobilePhone[12];
};

struct CMD_GP_ModifyNickName {
  DWORD dwUserID;
  TCHAR szNickName[32];
};

// SCORE takes 8 bytes, so the machine id starts at 4 + 8 = 12.
struct CMD_GP_UserSaveScore {
  DWORD dwUserID;
  SCORE lSaveScore;
  TCHAR szMachineID[33];
};

// Carries a password and a code that CMD_GP_UserSaveScore does not have; they push the machine id
// from 12 to 92.
struct CMD_GP_UserTakeScore {
  DWORD dwUserID;
  SCORE lTakeScore;
  TCHAR szPassword[33];
  TCHAR szCode[7];
  TCHAR szMachineID[33];
};

// The one-byte flag moves the amount to the odd offset 5 and everything after it along: password
// 13, nickname 79, code 143, machine id 157. Packed fields like these may be unaligned, so do not
// bind an ordinary pointer or reference to them.
struct CMD_GP_UserTransferScore {
  DWORD dwUserID;
  BYTE cbByNickName;
  SCORE lTransferScore;
  TCHAR szPassword[33];
  TCHAR szNickName[32];
  TCHAR szCode[7];
  TCHAR szMachineID[33];
};

struct CMD_GP_QueryUserInfoRequest {
  BYTE cbByNickName;
  TCHAR szNickName[32];
};

// The 4-byte value brings the amount to offset 8, and the password follows at 16.
struct CMD_GP_UserExchangeCheck {
  DWORD dwUserID;
  LONG lValue;
  SCORE lAmount;
  TCHAR szPassword[33];
  TCHAR szMachineID[33];
};

struct CMD_GP_CheckChargeTrade {
  TCHAR szTrade[96];
};

// The parent id stands behind both texts, at 4 + 60 + 500 = 564, so the texts keep their full
// width even when they are short.
struct CMD_GP_PublishForum {
  DWORD dwGameID;
  TCHAR szTitle[30];
  TCHAR szContent[250];
  DWORD dwParentID;
};

// The three texts differ in length, 16, 12 and 128 units, and start at 6, 38 and 62.
struct CMD_GP_PrizeExchange {
  DWORD dwUserID;
  WORD wPrizeID;
  TCHAR szText1[16];
  TCHAR szText2[12];
  TCHAR szText3[128];
};

// Shared by 3/504 and 3/508; a field added for one would change the other as well.
struct CMD_GP_UserValue {
  DWORD dwUserID;
  DWORD dwValue;
};

// The mail id comes before the user id. The operation is one of the MAIL_OP_ values.
struct CMD_GP_MailOperate {
  LONG lMailID;
  DWORD dwUserID;
  WORD wOperate;
};

// The two texts are single-byte char, unlike the TCHAR texts of most requests: 4 + 1 + 12 puts the
// second at 17.
struct CMD_GP_GetUpdateAward {
  DWORD dwUserID;
  BYTE cbValue;
  char szText1[12];
  char szText2[12];
};

// The issue number leads with 8 bytes, so the digits start at 8 + 4 + 4 = 16. Five rows of ten
// bytes end at 66, where the last byte, cbStars, is placed.
struct CMD_GP_TicketBet {
  SCORE lIssue;
  DWORD dwUserID;
  LONG lMultiple;
  BYTE cbDigits[5][TICKET_DIGITS];
  BYTE cbStars;
};

// Shared by 3/522 and 3/524, and the leading part of 3/530, which adds a 4-byte value.
struct CMD_GP_IssueUser {
  SCORE lIssue;
  DWORD dwUserID;
};

struct CMD_GP_CurBetRecord {
  SCORE lIssue;
  DWORD dwUserID;
  LONG lValue;
};

// The single byte in the middle leaves the server id at offset 5 and the record at 7 bytes.
struct CMD_GP_UpdateServerInfo {
  DWORD dwAgencyID;
  BYTE cbUpdate;
  WORD wServerID;
};

// Head of 2/3; u16 server ids follow.
struct CMD_GP_GetOnline {
  // Says how many ids follow: with 3 servers the whole request is 2 + 3 * 2 = 8 bytes.
  WORD wServerCount;
};

// The face id is a WORD, so the message starts at 4 + 64 + 4 + 2 = 74, not at a multiple of four.
struct CMD_GP_LobbyChat {
  DWORD dwUserID;
  TCHAR szNickName[32];
  DWORD dwColor;
  WORD wFaceID;
  TCHAR szMessage[128];
};

struct CMD_GP_GroupChat {
  DWORD dwGroupID;
  TCHAR szNickName[32];
  DWORD dwValue;
  TCHAR szMessage[128];
};

// Two pairs of id and name, the user's and then the friend's, come before the value; the friend's
// name is at 72 and the message at 140.
struct CMD_GP_FriendChat {
  DWORD dwUserID;
  TCHAR szNickName[32];
  DWORD dwFriendID;
  TCHAR szFriendName[32];
  DWORD dwValue;
  TCHAR szMessage[128];
};

// Serves both creating a group (9/20) and asking to join one (9/28); the sub command alone tells
// them apart.
struct CMD_GP_GroupName {
  DWORD dwUserID;
  TCHAR szNickName[32];
  TCHAR szGroupName[32];
};

// The answer sits behind the sender and two pairs of value and text: 68 + 68 + 68 = 204. The last
// value ends the record at 210.
struct CMD_GP_AnswerJoinGroup {
  DWORD dwUserID;
  TCHAR szNickName[32];
  DWORD dwValueA;
  TCHAR szText1[32];
  DWORD dwValueB;
  TCHAR szText2[32];
  WORD wAnswer;
  DWORD dwValueD;
};

struct CMD_GP_AddFriendByName {
  DWORD dwUserID;
  TCHAR szNickName[32];
};

// The tail of CMD_GP_AnswerJoinGroup without the leading user id and nickname, hence 210 - 68 =
// 142 bytes. The two layouts are not interchangeable.
struct CMD_GP_AnswerAddFriend {
  DWORD dwValueA;
  TCHAR szText1[32];
  DWORD dwValueB;
  TCHAR szText2[32];
  WORD wAnswer;
  DWORD dwValueD;
};

// Three task requests, 101/101, 101/103 and 101/104, use this one layout.
struct CMD_MB_UserWord {
  DWORD dwUserID;
  WORD wValue;
};

// Six bytes long, like the other 101 requests here, so the size does not reveal which record a
// message holds; the sub command must.
struct CMD_MB_QueryCharts {
  DWORD dwAgencyID;
  BYTE cbValueA;
  BYTE cbValueB;
};

struct CMD_MB_QueryInsureRecord {
  DWORD dwUserID;
  BYTE cbType;
  BYTE cbPage;
};

struct CMD_MB_QueryForumList {
  BYTE cbValueA;
  BYTE cbValueB;
  DWORD dwPostID;
};

// ---- answers ----

struct CMD_GP_BindPhoneResult {
  // The head has no length field for the message behind it. Its length has to come from the size
  // received: 44 bytes leave 10 after the head, or 5 units.
  DWORD dwUserID;
  DWORD dwResultCode;
  WORD wBindPhone;
  TCHAR szMobilePhone[12];
  // TCHAR message follows
};

// The scores start at 8, behind the reserved bytes. The pinned 32 bytes are a minimum, so a longer
// answer is still valid.
struct CMD_GP_UserInsureInfo {
  BYTE cbReserved[8];
  SCORE lUserScore;
  SCORE lUserInsure;
  SCORE lSecondInsure;
};

// Unlike CMD_GP_UserInsureInfo it opens with a 4-byte user id, so the scores begin at 4 and the
// text at 20.
struct CMD_GP_UserInsureSuccess {
  DWORD dwUserID;
  SCORE lUserScore;
  SCORE lUserInsure;
  // TCHAR text follows
};

struct CMD_GP_QueryUserInfoResult {
  DWORD dwUserID;
  TCHAR szNickName[32];
};

// Two 4-byte fields come before the scores, which start at 8; the text begins at 24.
struct CMD_GP_ExchangeCheckResult {
  DWORD dwResultCode;
  DWORD dwReserved;
  SCORE lUserInsure;
  SCORE lSecondInsure;
  // TCHAR text follows
};

// The 2-byte command id leaves the result code at offset 2, and the text begins at 6.
struct CMD_GP_PlazaOperateResult {
  WORD wSubCommandID;
  LONG lResultCode;
  // TCHAR text follows
};

// The server name is single-byte text in a fixed 32 bytes, with the port right behind it at 32.
struct CMD_MB_LogonServerMoved {
  char szLogonServer[32];
  WORD wLogonPort;
};

// wLength counts units and not bytes: a length of 5 means 10 bytes after the 8-byte head. It must
// be checked against the bytes actually received before the text is read.
struct CMD_GP_SystemMessage {
  DWORD dwAgencyID;
  WORD wFlags;
  WORD wLength;
  // wLength TCHAR units follow
};

// Both texts have fixed widths, so no length is carried: the sender name starts at 2 + 4 + 4 + 4 =
// 14 and the message at 78.
struct CMD_GP_Trumpet {
  WORD wKind;
  DWORD dwValue;
  DWORD dwAgencyID;
  DWORD dwValue2;
  TCHAR szSenderName[32];
  TCHAR szMessage[128];
};

// 3/115: the sign-in calendar, one reward per day of the month.
struct CMD_GP_SignInfo {
  // The two arrays run in parallel: one index names the same day in both. The rewards fill 31 * 4
  // = 124 bytes and the levels the 31 after them.
  LONG lReward[31];
  BYTE cbVipLevel[31];  // the VIP level that doubles that day's reward; 0: none

  // The answer read whole; false (out zeroed) unless it is exactly this size.
  static bool Read(const void* pData, size_t size, CMD_GP_SignInfo& out);
};

#pragma pack(pop)

// Clears out before the size check, so a refused answer leaves no rewards of an earlier one
// behind. The match is exact: 154 and 156 bytes are both refused.
inline bool CMD_GP_SignInfo::Read(const void* pData, size_t size, CMD_GP_SignInfo& out) {
  out = CMD_GP_SignInfo();
  if (size != sizeof(CMD_GP_SignInfo)) return false;
  zg::WireReader in(pData, size);
  // All rewards are read before the first level, in wire order; reading both arrays in a single
  // loop would take level bytes for rewards.
  for (int day = 0; day < 31; ++day) out.lReward[day] = in.i32();
  for (int day = 0; day < 31; ++day) out.cbVipLevel[day] = in.u8();
  if (in.ok()) return true;
  // Drops whatever was read before the reader failed, so a false result comes with a zeroed
  // calendar here too.
  out = CMD_GP_SignInfo();
  return false;
}

// The offsets are pinned beside the size because two fields can trade places without changing the
// total, which a size check alone would miss.
static_assert(sizeof(CMD_MB_LogonUserID) == 134 && offsetof(CMD_MB_LogonUserID, szPassword) == 68 &&
                  offsetof(CMD_MB_LogonUserID, szMachineID) == 101,
              "100/4 is 134 bytes");
static_assert(sizeof(CMD_GP_ModifyPassword) == 136 && offsetof(CMD_GP_ModifyPassword, szScrPassword) == 70,
              "3/101 and 3/102 are 136 bytes");
static_assert(sizeof(CMD_GP_BindMobilePhone) == 44 && offsetof(CMD_GP_BindMobilePhone, szSMSCode) == 30,
              "3/104 is 44 bytes");
static_assert(sizeof(CMD_GP_ModifyPhoneBind) == 20, "3/105 is 20 bytes");
static_assert(sizeof(CMD_GP_SystemFaceInfo) == 138 && offsetof(CMD_GP_SystemFaceInfo, szMachineID) == 72,
              "3/201 is 138 bytes");
static_assert(sizeof(CMD_GP_CustomFaceInfo) == 8392 && offsetof(CMD_GP_CustomFaceInfo, cbFaceData) == 136,
              "3/202 is 8392 bytes");
// For a head the assert covers the fixed part alone; the blocks behind it add to the message size.
static_assert(sizeof(CMD_GP_ModifyIndividual) == 71, "the 3/303 head is 71 bytes");
static_assert(sizeof(CMD_GP_UserID) == 4, "a user id request is 4 bytes");
static_assert(sizeof(CMD_GP_BindSMSCode) == 28, "3/304 with a phone is 28 bytes");
static_assert(sizeof(CMD_GP_ModifyNickName) == 68, "3/308 is 68 bytes");
static_assert(sizeof(CMD_GP_UserSaveScore) == 78 && offsetof(CMD_GP_UserSaveScore, szMachineID) == 12,
              "3/400 is 78 bytes");
static_assert(sizeof(CMD_GP_UserTakeScore) == 158 && offsetof(CMD_GP_UserTakeScore, szCode) == 78 &&
                  offsetof(CMD_GP_UserTakeScore, szMachineID) == 92,
              "3/401 is 158 bytes");
static_assert(sizeof(CMD_GP_UserTransferScore) == 223 &&
                  offsetof(CMD_GP_UserTransferScore, lTransferScore) == 5 &&
                  offsetof(CMD_GP_UserTransferScore, szPassword) == 13 &&
                  offsetof(CMD_GP_UserTransferScore, szNickName) == 79 &&
                  offsetof(CMD_GP_UserTransferScore, szCode) == 143 &&
                  offsetof(CMD_GP_UserTransferScore, szMachineID) == 157,
              "3/402 is 223 bytes");
static_assert(sizeof(CMD_GP_QueryUserInfoRequest) == 65, "3/407 is 65 bytes");
static_assert(sizeof(CMD_GP_UserExchangeCheck) == 148 &&
                  offsetof(CMD_GP_UserExchangeCheck, szPassword) == 16 &&
                  offsetof(CMD_GP_UserExchangeCheck, szMachineID) == 82,
              "3/409 is 148 bytes");
static_assert(sizeof(CMD_GP_CheckChargeTrade) == 192, "3/412 is 192 bytes");
static_assert(sizeof(CMD_GP_PublishForum) == 568 && offsetof(CMD_GP_PublishForum, szContent) == 64 &&
                  offsetof(CMD_GP_PublishForum, dwParentID) == 564,
              "3/413 is 568 bytes");
static_assert(sizeof(CMD_GP_PrizeExchange) == 318 && offsetof(CMD_GP_PrizeExchange, szText2) == 38 &&
                  offsetof(CMD_GP_PrizeExchange, szText3) == 62,
              "3/503 is 318 bytes");
// One assert covers both commands that use the layout; the same holds for the other shared
// records.
static_assert(sizeof(CMD_GP_UserValue) == 8, "3/504 and 3/508 are 8 bytes");
static_assert(sizeof(CMD_GP_MailOperate) == 10, "3/511 is 10 bytes");
static_assert(sizeof(CMD_GP_GetUpdateAward) == 29 && offsetof(CMD_GP_GetUpdateAward, szText2) == 17,
              "3/515 is 29 bytes");
static_assert(sizeof(CMD_GP_TicketBet) == 67 && offsetof(CMD_GP_TicketBet, cbDigits) == 16 &&
                  offsetof(CMD_GP_TicketBet, cbStars) == 66,
              "3/520 is 67 bytes");
static_assert(sizeof(CMD_GP_IssueUser) == 12, "3/522 and 3/524 are 12 bytes");
static_assert(sizeof(CMD_GP_CurBetRecord) == 16, "3/530 is 16 bytes");
static_assert(sizeof(CMD_GP_UpdateServerInfo) == 7, "2/2 is 7 bytes");
static_assert(sizeof(CMD_GP_GetOnline) == 2, "the 2/3 head is 2 bytes");
static_assert(sizeof(CMD_GP_LobbyChat) == 330 && offsetof(CMD_GP_LobbyChat, dwColor) == 68 &&
                  offsetof(CMD_GP_LobbyChat, szMessage) == 74,
              "8/101 is 330 bytes");
static_assert(sizeof(CMD_GP_GroupChat) == 328 && offsetof(CMD_GP_GroupChat, szMessage) == 72,
              "8/201 is 328 bytes");
static_assert(sizeof(CMD_GP_FriendChat) == 396 && offsetof(CMD_GP_FriendChat, szFriendName) == 72 &&
                  offsetof(CMD_GP_FriendChat, dwValue) == 136 &&
                  offsetof(CMD_GP_FriendChat, szMessage) == 140,
              "8/206 is 396 bytes");
static_assert(sizeof(CMD_GP_GroupName) == 132 && offsetof(CMD_GP_GroupName, szGroupName) == 68,
              "9/20 and 9/28 are 132 bytes");
static_assert(sizeof(CMD_GP_AnswerJoinGroup) == 210 && offsetof(CMD_GP_AnswerJoinGroup, szText2) == 140 &&
                  offsetof(CMD_GP_AnswerJoinGroup, wAnswer) == 204,
              "9/32 is 210 bytes");
static_assert(sizeof(CMD_GP_AddFriendByName) == 68, "14/104 by name is 68 bytes");
static_assert(sizeof(CMD_GP_AnswerAddFriend) == 142 && offsetof(CMD_GP_AnswerAddFriend, wAnswer) == 136,
              "14/201 is 142 bytes");
static_assert(sizeof(CMD_MB_UserWord) == 6, "101/101, 101/103 and 101/104 are 6 bytes");
static_assert(sizeof(CMD_MB_QueryCharts) == 6, "101/105 is 6 bytes");
static_assert(sizeof(CMD_MB_QueryInsureRecord) == 6, "101/106 is 6 bytes");
static_assert(sizeof(CMD_MB_QueryForumList) == 6, "101/110 is 6 bytes");

static_assert(sizeof(CMD_GP_BindPhoneResult) == 34, "the 3/106 head is 34 bytes");
// Compare a received size with this using less-than, not equality: the layout fixes the least an
// answer must hold.
static_assert(sizeof(CMD_GP_UserInsureInfo) == 32, "3/403 is at least 32 bytes");
static_assert(sizeof(CMD_GP_UserInsureSuccess) == 20, "the 3/405 head is 20 bytes");
static_assert(sizeof(CMD_GP_QueryUserInfoResult) == 68, "3/408 is at least 68 bytes");
static_assert(sizeof(CMD_GP_ExchangeCheckResult) == 24, "the 3/410 head is 24 bytes");
static_assert(sizeof(CMD_GP_PlazaOperateResult) == 6, "the 3/900 head is 6 bytes");
static_assert(sizeof(CMD_MB_LogonServerMoved) == 34, "100/105 is 34 bytes");
static_assert(sizeof(CMD_GP_SystemMessage) == 8, "the 6/100 head is 8 bytes");
static_assert(sizeof(CMD_GP_Trumpet) == 334 && offsetof(CMD_GP_Trumpet, szSenderName) == 14 &&
                  offsetof(CMD_GP_Trumpet, szMessage) == 78,
              "7/100 is 334 bytes");
// Read compares the received size with this sizeof, so the assert also fixes which answers it
// accepts.
static_assert(sizeof(CMD_GP_SignInfo) == 155 && offsetof(CMD_GP_SignInfo, cbVipLevel) == 124,
              "3/115 is 155 bytes");
