#pragma once
// What the log-on connection carries: commands, the packed records of the SMS and
// password-reset requests and of the log-on answer's head, and the two XZelm requests.
// Records are packed and little-endian; fixed records are zero-filled before writing.
#include <cstddef>

#include "net/KernelTypes.h"
#include "net/XZelmRecords.h"

enum : WORD {
  MDM_KN_COMMAND = 0,
  SUB_KN_DETECT_SOCKET = 1,

  MDM_GP_USER_SERVICE = 3,
  SUB_GP_SMS_CODE_RESULT = 305,
  SUB_GP_GET_SMS_CODE = 306,
  SUB_GP_RESET_PASSWORD = 307,
  SUB_GP_OPERATE_SUCCESS = 900,
  SUB_GP_OPERATE_FAILURE = 901,

  MDM_MB_LOGON = 100,
  SUB_MB_LOGON_ACCOUNTS = 2,
  SUB_MB_REGISTER_ACCOUNTS = 3,
  SUB_MB_LOGON_SUCCESS = 100,
  SUB_MB_LOGON_FAILURE = 101,
  SUB_MB_VALIDATE_LOGON = 103,
  SUB_MB_UPDATE_NOTIFY = 200,

  MDM_MB_TASK_LIST = 101,
  SUB_MB_TASK_PROGRESS = 104,
};

// Values every log-on and registration carries.
constexpr DWORD LOGON_CLIENT_VERSION = 0x0705030A;
constexpr BYTE LOGON_DEVICE_TYPE = 16;
// Neither XZelm request may be longer.
constexpr size_t LOGON_MESSAGE_LIMIT = 1024;

#pragma pack(push, 1)

// 3/306: ask for an SMS code.
struct CMD_MB_GetSMSCode {
  BYTE cbCodeType;
  DWORD dwValue;
  TCHAR szMobilePhone[32];
};

// 3/307: set a new password with an SMS code.
struct CMD_MB_ResetPassword {
  DWORD dwValue;
  TCHAR szAccounts[32];
  TCHAR szSMSCode[7];
  TCHAR szPassword[33];
};

// Head of the log-on success answer 100/100; extended blocks follow it.
struct CMD_MB_LogonSuccess {
  WORD wFaceID;
  WORD wBindPhone;
  BYTE cbGender;
  DWORD dwUserID;
  DWORD dwGameID;
  DWORD dwAgencyID;
  DWORD dwThirdID;
  BYTE cbReserved[2];
  SCORE lUserScore;
  TCHAR szAccounts[32];
  TCHAR szNickName[32];
};

// Head of the update notice 100/200; the char text follows.
struct CMD_MB_UpdateNotify {
  BYTE cbMustUpdate;
  BYTE cbAdviceUpdate;
  DWORD dwCurrentVersion;
};

// Head of the operation answers 3/900 and 3/901; the TCHAR text follows.
struct CMD_GP_OperateResult {
  WORD wSubCommandID;
  LONG lResultCode;
};

// Log-on server redirect carried by describe 12.
struct tagLogonServerRedirect {
  char szLogonServer[32];
  WORD wLogonPort;
};

#pragma pack(pop)

static_assert(sizeof(CMD_MB_GetSMSCode) == 69, "3/306 is 69 bytes");
static_assert(offsetof(CMD_MB_GetSMSCode, szMobilePhone) == 5, "3/306 phone at 5");
static_assert(sizeof(CMD_MB_ResetPassword) == 148, "3/307 is 148 bytes");
static_assert(offsetof(CMD_MB_ResetPassword, szSMSCode) == 68 &&
                  offsetof(CMD_MB_ResetPassword, szPassword) == 82,
              "3/307 field offsets");
static_assert(sizeof(CMD_MB_LogonSuccess) == 159, "the log-on success head is 159 bytes");
static_assert(offsetof(CMD_MB_LogonSuccess, lUserScore) == 23 &&
                  offsetof(CMD_MB_LogonSuccess, szNickName) == 95,
              "log-on success field offsets");
static_assert(sizeof(CMD_MB_UpdateNotify) == 6, "the update notice head is 6 bytes");
static_assert(sizeof(CMD_GP_OperateResult) == 6, "the operation answer head is 6 bytes");
static_assert(sizeof(tagLogonServerRedirect) == 34, "describe 12 is 34 bytes");

// Describes of the log-on success answer's blocks that the client applies.
enum : WORD {
  DTP_MB_DESCRIBE_2 = 2,
  DTP_MB_USER_INSURE = 3,
  DTP_MB_SECOND_INSURE = 4,
  DTP_MB_DESCRIBE_5 = 5,
  DTP_MB_DESCRIBE_6 = 6,
  DTP_MB_DESCRIBE_8 = 8,
  DTP_MB_DESCRIBE_9 = 9,
  DTP_MB_DESCRIBE_10 = 10,
  DTP_MB_DESCRIBE_11 = 11,
  DTP_MB_LOGON_SERVER = 12,
  DTP_MB_MOBILE_PHONE = 17,
  DTP_MB_DESCRIBE_21 = 21,
  DTP_MB_HEAD_FLAG = 22,
  DTP_MB_DESCRIBE_23 = 23,
  DTP_MB_DESCRIBE_24 = 24,
  DTP_MB_PASSWORD = 25,
  DTP_MB_DESCRIBE_26 = 26,
  DTP_MB_DESCRIBE_27 = 27,
  DTP_MB_DESCRIBE_28 = 28,
  DTP_MB_ONLINE_TIME = 29,
  DTP_MB_DESCRIBE_30 = 30,
  DTP_MB_DESCRIBE_31 = 31,
};

namespace XZelm {

// 100/2: account log-on.
class CMD_MB_XLogonAccounts : public proto<CMD_MB_XLogonAccounts, WritableMessage> {
 public:
  static constexpr uint16_t kMain = MDM_MB_LOGON, kSub = SUB_MB_LOGON_ACCOUNTS;
  using proto::proto;
};

// 100/3: account registration.
class CMD_MB_XRegisterAccounts : public proto<CMD_MB_XRegisterAccounts, WritableMessage> {
 public:
  static constexpr uint16_t kMain = MDM_MB_LOGON, kSub = SUB_MB_REGISTER_ACCOUNTS;
  using proto::proto;
};

}  // namespace XZelm
