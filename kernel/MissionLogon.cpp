#include "kernel/MissionLogon.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "config/ClientSettings.h"
#include "kernel/GameListData.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/KernelText.h"
#include "kernel/LogonMessages.h"
#include "kernel/MissionPlaza.h"
#include "kernel/PacketHelper.h"
#include "kernel/ServerListMessage.h"
#include "net/LvLog.h"
#include "net/AnswerTable.h"
#include "net/TextConvert.h"
#include "net/WireReader.h"
#include "net/XZelm.h"

CMissionLogon* CMissionLogon::m_pMissionLogon = nullptr;

namespace {

// An 8-bit text of at most max characters from a TCHAR text, for the XZelm requests.
std::string NarrowText(const TCHAR* text, size_t max) {
  if (zg::IsTextEmpty(text)) return std::string();
  std::vector<char> out(max + 1, 0);
  TChar2Char(text, out.data(), static_cast<int>(out.size()));
  return std::string(out.data());
}

const TCHAR* OrEmpty(const TCHAR* text) { return text ? text : u""; }
const char* OrEmpty(const char* text) { return text ? text : ""; }

// What the blocks of a log-on success fill: the user block, and the online times that are
// reported once it is written.
struct LogonBlocks {
  tagGlobalUserInfo& info;
  std::vector<int> onlineSeconds;
};

using zg::Between;
using zg::Exactly;

// One row per describe the client applies; a block outside its size rule is skipped.
const BlockRule<LogonBlocks> kDescribeRules[] = {
    {DTP_MB_DESCRIBE_2, Exactly(4),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.dwDescribe2 = d.u32(); }},
    {DTP_MB_USER_INSURE, Exactly(8),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.lUserInsure = d.i64(); }},
    {DTP_MB_SECOND_INSURE, Exactly(8),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.lSecondInsure = d.i64(); }},
    {DTP_MB_DESCRIBE_5, Exactly(4),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.dwDescribe5 = d.u32(); }},
    {DTP_MB_DESCRIBE_6, Exactly(4),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.dwDescribe6 = d.u32(); }},
    {DTP_MB_DESCRIBE_8, Between(5, 68),
     [](LogonBlocks& b, zg::WireReader& d) {
       b.info.UserData.dwDescribe8 = d.u32();
       d.textInto(b.info.UserData.szDescribe8, std::size(b.info.UserData.szDescribe8));
     }},
    {DTP_MB_DESCRIBE_9, Exactly(17),
     [](LogonBlocks& b, zg::WireReader& d) {
       b.info.UserData.cbDescribe9 = d.u8();
       d.bytes(b.info.UserData.cbDescribe9Data, sizeof(b.info.UserData.cbDescribe9Data));
     }},
    {DTP_MB_DESCRIBE_10, Between(0, 64),
     [](LogonBlocks& b, zg::WireReader& d) {
       d.textInto(b.info.UserData.szDescribe10, std::size(b.info.UserData.szDescribe10));
     }},
    {DTP_MB_DESCRIBE_11, Between(0, 200),
     [](LogonBlocks& b, zg::WireReader& d) {
       d.textInto(b.info.UserData.szDescribe11, std::size(b.info.UserData.szDescribe11));
     }},
    {DTP_MB_LOGON_SERVER, Exactly(34),
     [](LogonBlocks& b, zg::WireReader& d) {
       // The address is the 32-byte field in front of the port, never more.
       char host[sizeof(tagLogonServerRedirect::szLogonServer) + 1] = {};
       d.bytes(host, sizeof(tagLogonServerRedirect::szLogonServer));
       const WORD port = d.u16();
       if (host[0] == 0 || port <= 1023) return;
       zg::CopyTextField(b.info.Head.szLogonServer, host);
       b.info.Head.wLogonPort = port;
     }},
    {DTP_MB_MOBILE_PHONE, Between(0, 24),
     [](LogonBlocks& b, zg::WireReader& d) {
       d.textInto(b.info.IndividualUserData.szMobilePhone, std::size(b.info.IndividualUserData.szMobilePhone));
     }},
    {DTP_MB_DESCRIBE_21, Exactly(4),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.dwDescribe21 = d.u32(); }},
    {DTP_MB_HEAD_FLAG, Exactly(1),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.Head.cbHeadFlag = d.u8(); }},
    {DTP_MB_DESCRIBE_23, Exactly(1),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.wDescribe23 = d.u8(); }},
    {DTP_MB_DESCRIBE_24, Exactly(2),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.wDescribe24 = d.u16(); }},
    {DTP_MB_PASSWORD, Between(0, 66),
     [](LogonBlocks& b, zg::WireReader& d) {
       d.textInto(b.info.UserData.szPassword, std::size(b.info.UserData.szPassword));
     }},
    {DTP_MB_DESCRIBE_26, Exactly(2),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.wDescribe26 = d.u16(); }},
    {DTP_MB_DESCRIBE_27, Between(0, 64),
     [](LogonBlocks& b, zg::WireReader& d) {
       d.textInto(b.info.UserData.szDescribe27, std::size(b.info.UserData.szDescribe27));
       b.info.UserData.wDescribe26 = 1;
     }},
    {DTP_MB_DESCRIBE_28, Exactly(1),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.cbDescribe28 = d.u8(); }},
    {DTP_MB_ONLINE_TIME, Exactly(4),
     [](LogonBlocks& b, zg::WireReader& d) { b.onlineSeconds.push_back(d.i32()); }},
    {DTP_MB_DESCRIBE_30, Exactly(4),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.lDescribe30 = d.i32(); }},
    {DTP_MB_DESCRIBE_31, Exactly(4),
     [](LogonBlocks& b, zg::WireReader& d) { b.info.UserData.lDescribe31 = d.i32(); }},
};

// What a log-on success clears before its blocks are applied.
void ClearBeforeBlocks(tagGlobalUserInfo& info) {
  tagGlobalUserData& d = info.UserData;
  std::memset(info.IndividualUserData.szMobilePhone, 0, sizeof(info.IndividualUserData.szMobilePhone));
  d.dwDescribe5 = 0;
  d.dwDescribe6 = 0;
  d.lUserInsure = 0;
  d.lSecondInsure = 0;
  d.dwDescribe21 = 0;
  std::memset(d.szDescribe10, 0, sizeof(d.szDescribe10));
  d.dwDescribe2 = 0;
  d.wDescribe24 = 0;
  d.wDescribe26 = 0;
  d.cbDescribe28 = 0;
  d.lDescribe30 = 0;
  d.lDescribe31 = 0;
}

}  // namespace

CMissionLogon::CMissionLogon() : m_pITCPSocket(nullptr), m_pIGameLogonSink(nullptr) {
  if (!m_pMissionLogon) m_pMissionLogon = this;
  m_pITCPSocket = static_cast<ITCPSocket*>(CreateTCPSocket(IID_ITCPSocket, VER_KERNEL_INTERFACE));
  if (m_pITCPSocket) {
    m_pITCPSocket->SetSocketID(LOGON_SOCKET_ID);
    m_pITCPSocket->SetTCPSocketSink(static_cast<IUnknownEx*>(this));
  }
}

CMissionLogon::~CMissionLogon() {
  ReleaseSocket();
  if (m_pMissionLogon == this) m_pMissionLogon = nullptr;
}

void CMissionLogon::ReleaseSocket() {
  ITCPSocket* socket = m_pITCPSocket;
  m_pITCPSocket = nullptr;
  if (socket) socket->Release();
}

void* CMissionLogon::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<ITCPSocketSink>(this, IID_ITCPSocketSink, iid, version);
}

bool CMissionLogon::SetGameLogonSink(IUnknownEx* pIUnknownEx) {
  if (!pIUnknownEx) {
    m_pIGameLogonSink.store(nullptr, std::memory_order_release);
    return true;
  }
  IGameLogonSink* sink = QuerySink<IGameLogonSink>(pIUnknownEx, IID_IGameLogonSink);
  m_pIGameLogonSink.store(sink, std::memory_order_release);
  return sink != nullptr;
}

bool CMissionLogon::Connect(DWORD dwServerIP, WORD wPort) {
  char host[16];
  std::snprintf(host, sizeof(host), "%d.%d.%d.%d", static_cast<int>(dwServerIP & 0xFF),
                static_cast<int>((dwServerIP >> 8) & 0xFF), static_cast<int>((dwServerIP >> 16) & 0xFF),
                static_cast<int>((dwServerIP >> 24) & 0xFF));
  return Connect(host, wPort);
}

bool CMissionLogon::Connect(const char* pszHost, WORD wPort) {
  if (zg::IsTextEmpty(pszHost) || !m_pITCPSocket) return false;
  if (m_pITCPSocket->Connect(pszHost, wPort) != CONNECT_SUCCESS) return false;
  if (CGlobalUserInfo::m_pGlobalUserInfo) CGlobalUserInfo::m_pGlobalUserInfo->SetLogonServer(pszHost, wPort);
  return true;
}

bool CMissionLogon::PerformClose() {
  if (m_pITCPSocket) m_pITCPSocket->CloseSocket(true);
  return true;
}

// ---- requests ----

bool CMissionLogon::SendLogonMessage(WORD wSubCmdID, const XZelm::xmessage& message) {
  if (!m_pITCPSocket || message.getEncodeSize() > LOGON_MESSAGE_LIMIT) return false;
  BYTE payload[LOGON_MESSAGE_LIMIT] = {};
  const size_t size = message.getEncodeSize();
  if (!message.encode(payload, size)) return false;
  return m_pITCPSocket->SendData(MDM_MB_LOGON, wSubCmdID, payload, static_cast<WORD>(size)) != 0;
}

bool CMissionLogon::GameLogon(WORD wModule, const TCHAR* pszAccounts, const TCHAR* pszPassword,
                              const TCHAR* pszPPID, const TCHAR* pszSMSCode, const char* pszAppID) {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  const tagGlobalUserHead head = user ? user->GetUserHead() : tagGlobalUserHead{};

  XZelm::CMD_MB_XLogonAccounts logon;
  XZelm::xmessage& m = logon.message();
  m.set("V", LOGON_CLIENT_VERSION);
  m.set("dt", LOGON_DEVICE_TYPE);
  m.set("modu", wModule);
  m.set("a", OrEmpty(pszAccounts));
  m.set("P", NarrowText(pszPassword, 32));
  // The digest is kept for the plaza log-on and later requests; the caller's buffer is
  // copied within the field's 33 units.
  if (user)
    user->ModifyUserInfo(
        [&](tagGlobalUserInfo& info) { zg::CopyTextField(info.UserData.szPassword, pszPassword); });
  m.set("MID", NarrowText(head.szMachineID, 32));
  m.set("APID", OrEmpty(pszAppID));
  if (head.szMobilePhone[0] != 0) m.set("MobP", NarrowText(head.szMobilePhone, 11));
  if (!zg::IsTextEmpty(pszPPID)) m.set("PPID", NarrowText(pszPPID, 18));
  if (!zg::IsTextEmpty(pszSMSCode)) m.set("SMS", NarrowText(pszSMSCode, 6));
  m.set("GID", zg::settings::kLogonClientGID);
  return SendLogonMessage(SUB_MB_LOGON_ACCOUNTS, m);
}

bool CMissionLogon::UserRegister(WORD wModule, const TCHAR* pszAccounts, const TCHAR* pszNickName,
                                 const TCHAR* pszLogonPass, const TCHAR* pszInsurePass, BYTE cbGender,
                                 WORD wFaceID, const TCHAR* pszSpreader, const TCHAR* pszPPID,
                                 const TCHAR* pszCP, const char* pszAppID, const char* pszSMSCode,
                                 const TCHAR* pszSocialID, WORD wLoginType) {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  const tagGlobalUserHead head = user ? user->GetUserHead() : tagGlobalUserHead{};

  XZelm::CMD_MB_XRegisterAccounts reg;
  XZelm::xmessage& m = reg.message();
  m.set("V", LOGON_CLIENT_VERSION);
  m.set("dt", LOGON_DEVICE_TYPE);
  m.set("modu", wModule);
  m.set("a", OrEmpty(pszAccounts));
  m.set("N", OrEmpty(pszNickName));
  m.set("LP", NarrowText(pszLogonPass, 32));
  if (!zg::IsTextEmpty(pszSocialID)) m.set("FB", pszSocialID);
  m.set("APID", OrEmpty(pszAppID));
  m.set("BP", NarrowText(pszInsurePass, 32));
  if (user)
    user->ModifyUserInfo(
        [&](tagGlobalUserInfo& info) { zg::CopyTextField(info.UserData.szPassword, pszLogonPass); });
  if (wFaceID != 0) m.set("FID", wFaceID);
  if (cbGender != 0) m.set("GDR", cbGender);
  m.set("MID", NarrowText(head.szMachineID, 32));
  if (head.szMobilePhone[0] != 0) m.set("MobP", NarrowText(head.szMobilePhone, 11));
  if (!zg::IsTextEmpty(pszSMSCode)) m.set("SMS", pszSMSCode);
  if (!zg::IsTextEmpty(pszPPID)) m.set("PPID", NarrowText(pszPPID, 18));
  if (!zg::IsTextEmpty(pszSpreader)) m.set("SP", pszSpreader);
  if (!zg::IsTextEmpty(pszCP)) m.set("CP", pszCP);
  if (wLoginType != 0) m.set("LT", wLoginType);
  m.set("GID", zg::settings::kLogonClientGID);
  return SendLogonMessage(SUB_MB_REGISTER_ACCOUNTS, m);
}

bool CMissionLogon::GetSMSCode(BYTE cbCodeType, const TCHAR* pszMobilePhone, DWORD dwValue) {
  if (!m_pITCPSocket || m_pITCPSocket->GetSocketStatus() != SOCKET_STATUS_CONNECT) return false;
  BYTE record[sizeof(CMD_MB_GetSMSCode)] = {};
  zg::WireWriter out(record, sizeof(record));
  out.u8(cbCodeType);
  out.u32(dwValue);
  out.tchars(pszMobilePhone, 32);
  m_pITCPSocket->SendData(MDM_GP_USER_SERVICE, SUB_GP_GET_SMS_CODE, record, sizeof(record));
  return true;
}

bool CMissionLogon::ResetPassword(const TCHAR* pszAccounts, DWORD dwValue, const TCHAR* pszSMSCode,
                                  const TCHAR* pszPassword) {
  if (!m_pITCPSocket || m_pITCPSocket->GetSocketStatus() != SOCKET_STATUS_CONNECT) return false;
  BYTE record[sizeof(CMD_MB_ResetPassword)] = {};
  zg::WireWriter out(record, sizeof(record));
  out.u32(dwValue);
  out.tchars(pszAccounts, 32);
  out.tchars(pszSMSCode, 7);
  out.tchars(pszPassword, 33);
  m_pITCPSocket->SendData(MDM_GP_USER_SERVICE, SUB_GP_RESET_PASSWORD, record, sizeof(record));
  return true;
}

// ---- socket events (socket thread) ----

bool CMissionLogon::OnEventTCPSocketLink(WORD, int nErrorCode) {
  if (nErrorCode != 0) {
    LvLog("qlog: cannot connect to the logon server, error %d", nErrorCode);
  } else if (m_pITCPSocket) {
    m_pITCPSocket->SendData(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET);
  }
  if (IGameLogonSink* sink = Sink()) sink->OnEventGameLogonLink(nErrorCode);
  return true;
}

bool CMissionLogon::OnEventTCPSocketShut(WORD, BYTE cbShutReason) {
  if (IGameLogonSink* sink = Sink()) sink->OnEventGameLogonShut(cbShutReason);
  return true;
}

bool CMissionLogon::OnEventTCPSocketRead(WORD, TCP_Command Command, void* pData, WORD wDataSize) {
  switch (Command.wMainCmdID) {
    case MDM_GP_SERVER_LIST: {
      CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza;
      if (plaza && !plaza->OnSocketGPServerList(Command, pData, wDataSize)) return false;
      if (Command.wSubCmdID == SUB_GP_LIST_FINISH) {
        if (IGameLogonSink* sink = Sink()) sink->OnGameLogonFinish();
      }
      return true;
    }
    case MDM_GP_USER_SERVICE:
      return OnSocketMainUserService(Command.wSubCmdID, pData, wDataSize);
    case MDM_MB_LOGON:
      return OnSocketMainLogon(Command.wSubCmdID, pData, wDataSize);
    case MDM_MB_TASK_LIST: {
      CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza;
      const bool accepted = !plaza || plaza->OnSocketMBTaskList(Command, pData, wDataSize);
      if (Command.wSubCmdID == SUB_MB_TASK_PROGRESS && m_pITCPSocket) m_pITCPSocket->CloseSocket(false);
      return accepted;
    }
    default:
      if (IGameLogonSink* sink = Sink()) sink->OnEventGameLogonRead(Command, pData, wDataSize);
      return true;
  }
}

bool CMissionLogon::OnSocketMainUserService(WORD wSubCmdID, const void* pData, WORD wDataSize) {
  static const zg::MemberAnswerRow<CMissionLogon> kRows[] = {
      {SUB_GP_SMS_CODE_RESULT, zg::AtLeast(4), &CMissionLogon::OnSMSCodeResult},
      {SUB_GP_OPERATE_SUCCESS, zg::AtLeast(sizeof(CMD_GP_OperateResult)), &CMissionLogon::OnOperateSuccess},
      {SUB_GP_OPERATE_FAILURE, zg::AtLeast(sizeof(CMD_GP_OperateResult)), &CMissionLogon::OnOperateFailure},
  };
  return zg::DispatchAnswer(*this, kRows, wSubCmdID, pData, wDataSize, zg::kUnknownAccepted);
}

bool CMissionLogon::OnSMSCodeResult(zg::WireReader& in) {
  const int code = in.i32();
  const std::u16string text = in.text();
  if (IGameLogonSink* sink = Sink()) sink->OnGetSMSCodeResult(code, text.c_str());
  return true;
}

bool CMissionLogon::OnOperateSuccess(zg::WireReader& in) { return OnOperateResult(in, true); }

bool CMissionLogon::OnOperateFailure(zg::WireReader& in) { return OnOperateResult(in, false); }

bool CMissionLogon::OnOperateResult(zg::WireReader& in, bool bSuccess) {
  const WORD request = in.u16();
  in.i32();
  if (request != SUB_GP_RESET_PASSWORD) return true;
  const std::u16string text = in.text();
  if (IGameLogonSink* sink = Sink()) sink->OnForgetPassword(bSuccess, text.c_str());
  return true;
}

bool CMissionLogon::OnSocketMainLogon(WORD wSubCmdID, const void* pData, WORD wDataSize) {
  static const zg::MemberAnswerRow<CMissionLogon> kRows[] = {
      // A head that is not all there is ignored, as the server has always been answered.
      {SUB_MB_LOGON_SUCCESS, zg::Any(), &CMissionLogon::OnLogonSuccess},
      // The code in front of the text must be there.
      {SUB_MB_LOGON_FAILURE, zg::AtLeast(4), &CMissionLogon::OnLogonFailure},
      // 12 bytes or less is a failure the sink hears of.
      {SUB_MB_VALIDATE_LOGON, zg::Any(), &CMissionLogon::OnValidateLogon},
      {SUB_MB_UPDATE_NOTIFY, zg::AtLeast(sizeof(CMD_MB_UpdateNotify)), &CMissionLogon::OnUpdateNotify},
  };
  return zg::DispatchAnswer(*this, kRows, wSubCmdID, pData, wDataSize, zg::kUnknownAccepted);
}

bool CMissionLogon::OnLogonSuccess(zg::WireReader& in) {
  if (in.size() < sizeof(CMD_MB_LogonSuccess)) return true;
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  std::vector<int> onlineSeconds;
  DWORD dwUserID = 0;
  if (user) {
    user->ModifyUserInfo([&](tagGlobalUserInfo& info) {
      tagGlobalUserData& d = info.UserData;
      d.wFaceID = in.u16();
      d.wBindPhone = in.u16();
      d.cbGender = in.u8();
      d.dwUserID = in.u32();
      d.dwGameID = in.u32();
      d.dwAgencyID = in.u32();
      d.dwThirdID = in.u32();
      in.skip(2);
      d.lUserScore = in.i64();
      in.tchars(d.szAccounts, 32);
      in.tchars(d.szNickName, 32);
      ClearBeforeBlocks(info);
      LogonBlocks blocks{info, {}};
      ApplyBlocks(kDescribeRules, in, blocks);
      onlineSeconds = std::move(blocks.onlineSeconds);
      dwUserID = d.dwUserID;
    });
  }
  IGameLogonSink* sink = Sink();
  if (!sink) return true;
  for (int seconds : onlineSeconds) sink->OnLogonUserOnlineTime(dwUserID, seconds);
  sink->OnGameLogonSuccess(0, "");
  return true;
}

bool CMissionLogon::OnLogonFailure(zg::WireReader& in) {
  if (m_pITCPSocket) m_pITCPSocket->CloseSocket(false);
  std::string text = "login failed !";
  if (in.size() <= 260) {
    const std::u16string wide = in.textAt(4);
    char utf8[260];
    TChar2Utf8(wide.c_str(), utf8, sizeof(utf8));
    text = utf8;
  }
  if (IGameLogonSink* sink = Sink()) sink->OnGameLogonFailure(-1, text.c_str());
  return true;
}

bool CMissionLogon::OnValidateLogon(zg::WireReader& in) {
  IGameLogonSink* sink = Sink();
  if (!sink) return true;
  if (in.size() <= 12) {
    if (m_pITCPSocket) m_pITCPSocket->CloseSocket(false);
    sink->OnGameLogonFailure(-1, "ValidateLogon package size");
    return true;
  }
  const DWORD value = in.u32();
  const DWORD kind = in.u32();
  const DWORD extra = in.u32();
  sink->OnGameLogonValidate(value, kind, extra);
  return true;
}

bool CMissionLogon::OnUpdateNotify(zg::WireReader& in) {
  if (m_pITCPSocket) m_pITCPSocket->CloseSocket(false);
  LvLog("update notify new version !");
  IGameLogonSink* sink = Sink();
  if (!sink) return true;
  const BYTE cbMustUpdate = in.u8();
  const BYTE cbAdviceUpdate = in.u8();
  const DWORD dwVersion = in.u32();
  char text[100] = {};
  const size_t length = in.remaining() < 99 ? in.remaining() : 99;
  in.bytes(text, length);
  if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) {
    user->ModifyUserInfo([&](tagGlobalUserInfo& info) { Char2TChar(text, info.UserData.szDescribe11, 100); });
  }
  sink->OnUpdateNotify(cbMustUpdate, cbAdviceUpdate, dwVersion, text);
  return true;
}
