#include "kernel/MissionPlaza.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "kernel/GameListData.h"
#include "kernel/GamePlaza.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/KernelText.h"
#include "kernel/PacketHelper.h"
#include "kernel/PlazaMessages.h"
#include "net/LvLog.h"
#include "net/PacketCipher.h"
#include "net/TextConvert.h"
#include "net/WireReader.h"

CMissionPlaza* CMissionPlaza::m_pMissionPlaza = nullptr;

namespace {

using zg::WireWriter;

// A fixed field of count units holding at most max of the text's units, zero-padded and
// always terminated inside the field.
void PutText(WireWriter& out, const TCHAR* text, size_t count, size_t max) {
  const size_t limit = max < count - 1 ? max : count - 1;
  for (size_t i = 0; i < count; ++i) {
    const bool inside = text && i < limit;
    const TCHAR unit = inside ? text[i] : 0;
    out.u16(unit);
    if (unit == 0) text = nullptr;
  }
}
void PutText(WireWriter& out, const TCHAR* text, size_t count) { PutText(out, text, count, count - 1); }

// The same for an 8-bit field.
void PutChars(WireWriter& out, const char* text, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const char c = text && i + 1 < count ? text[i] : 0;
    out.u8(static_cast<uint8_t>(c));
    if (c == 0) text = nullptr;
  }
}

// A zero-filled record of Record's size, written field by field; empty when the fields
// did not come out at exactly that size (a slip in a sender, never the caller's input).
template <typename Record, typename Fill>
std::vector<BYTE> Build(Fill fill) {
  return zg::BuildRecord(sizeof(Record), fill);
}

tagGlobalUserInfo UserSnapshot() {
  CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  if (user) return user->GetGlobalUserInfo();
  tagGlobalUserInfo empty;
  std::memset(&empty, 0, sizeof(empty));
  return empty;
}

size_t TextLength(const TCHAR* text) {
  size_t n = 0;
  while (text && text[n] != 0) ++n;
  return n;
}

}  // namespace

CMissionPlaza::CMissionPlaza()
    : m_cbStatus(PLAZA_STATUS_IDLE),
      m_pITCPSocket(nullptr),
      m_pIGamePlazaSink(nullptr),
      m_pGameTaskInfo(new GameTaskInfo()) {
  if (!m_pMissionPlaza) m_pMissionPlaza = this;
  m_pITCPSocket = static_cast<ITCPSocket*>(CreateTCPSocket(IID_ITCPSocket, VER_KERNEL_INTERFACE));
  if (m_pITCPSocket) {
    m_pITCPSocket->SetSocketID(PLAZA_SOCKET_ID);
    m_pITCPSocket->SetTCPSocketSink(static_cast<IUnknownEx*>(this));
  }
}

CMissionPlaza::~CMissionPlaza() {
  KillAllTimer();
  ReleaseSocket();
  delete m_pGameTaskInfo.exchange(nullptr);
  if (m_pMissionPlaza == this) m_pMissionPlaza = nullptr;
}

void CMissionPlaza::ReleaseSocket() {
  // The socket's threads still reach the pointer until Release has stopped them.
  if (m_pITCPSocket) m_pITCPSocket->Release();
  m_pITCPSocket = nullptr;
}

void* CMissionPlaza::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<ITCPSocketSink>(this, IID_ITCPSocketSink, iid, version);
}

bool CMissionPlaza::SetGamePlazaSink(IUnknownEx* pIUnknownEx) {
  if (!pIUnknownEx) {
    m_pIGamePlazaSink.store(nullptr, std::memory_order_release);
    return true;
  }
  IGamePlazaSink* sink = QuerySink<IGamePlazaSink>(pIUnknownEx, IID_IGamePlazaSink);
  m_pIGamePlazaSink.store(sink, std::memory_order_release);
  return sink != nullptr;
}

bool CMissionPlaza::Connect(DWORD dwServerIP, WORD wPort) {
  char host[16];
  std::snprintf(host, sizeof(host), "%d.%d.%d.%d", static_cast<int>(dwServerIP & 0xFF),
                static_cast<int>((dwServerIP >> 8) & 0xFF), static_cast<int>((dwServerIP >> 16) & 0xFF),
                static_cast<int>((dwServerIP >> 24) & 0xFF));
  return Connect(host, wPort);
}

bool CMissionPlaza::Connect(const char* pszHost, WORD wPort) {
  if (zg::IsTextEmpty(pszHost) || !m_pITCPSocket) return false;
  m_cbStatus = PLAZA_STATUS_CONNECTING;
  if (m_pITCPSocket->Connect(pszHost, wPort) != CONNECT_SUCCESS) {
    m_cbStatus = PLAZA_STATUS_IDLE;
    return false;
  }
  if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) user->SetLogonServer(pszHost, wPort);
  return true;
}

bool CMissionPlaza::PerformClose() {
  if (m_pITCPSocket) m_pITCPSocket->CloseSocket(true);
  m_cbStatus = PLAZA_STATUS_IDLE;
  return true;
}

// ---- timers ----

bool CMissionPlaza::SetTimer(DWORD dwTimerID, DWORD dwElapse, DWORD dwRepeat, DWORD dwBindParameter) {
  if (dwTimerID >= PLAZA_TIMER_LIMIT || !CGamePlaza::m_pITimerEngine) return false;
  return CGamePlaza::m_pITimerEngine->SetTimer(dwTimerID, dwElapse, dwRepeat, dwBindParameter);
}

bool CMissionPlaza::KillTimer(DWORD dwTimerID) {
  if (dwTimerID >= PLAZA_TIMER_LIMIT || !CGamePlaza::m_pITimerEngine) return false;
  return CGamePlaza::m_pITimerEngine->KillTimer(dwTimerID);
}

bool CMissionPlaza::KillAllTimer() {
  if (!CGamePlaza::m_pITimerEngine) return false;
  return CGamePlaza::m_pITimerEngine->KillTimer(0, PLAZA_TIMER_LIMIT - 1);
}

bool CMissionPlaza::OnEventTimer(DWORD dwTimerID, DWORD dwBindParameter) {
  if (IGamePlazaSink* sink = Sink()) sink->OnTimer(dwTimerID, dwBindParameter);
  return true;
}

// ---- link and log-on by user id (socket thread) ----

bool CMissionPlaza::OnEventTCPSocketLink(WORD, int nErrorCode) {
  if (nErrorCode != 0) {
    LvLog(
        "Try all the servers are unable to connect to server, please refer to the website maintenance "
        "notice.");
    m_cbStatus = PLAZA_STATUS_IDLE;
  } else {
    m_cbStatus = PLAZA_STATUS_LINKED;
    const tagGlobalUserInfo user = UserSnapshot();
    char password[33] = {};
    char machine[33] = {};
    TChar2Char(user.UserData.szPassword, password, sizeof(password));
    TChar2Char(user.Head.szMachineID, machine, sizeof(machine));
    const std::vector<BYTE> record = Build<CMD_MB_LogonUserID>([&](WireWriter& out) {
      out.u32(user.UserData.dwUserID);
      PutText(out, user.UserData.szAccounts, 32);
      PutChars(out, password, sizeof(password));
      PutChars(out, machine, sizeof(machine));
    });
    Send(MDM_MB_PLAZA_LOGON, SUB_MB_LOGON_USERID, record.data(), record.size());
  }
  if (IGamePlazaSink* sink = Sink()) sink->OnEventGamePlazaLink(nErrorCode);
  return true;
}

bool CMissionPlaza::OnEventTCPSocketShut(WORD, BYTE cbShutReason) {
  m_cbStatus = PLAZA_STATUS_SHUT;
  if (IGamePlazaSink* sink = Sink()) sink->OnEventGamePlazaShut(cbShutReason);
  return true;
}

// ---- sending ----

bool CMissionPlaza::Send(WORD wMainCmdID, WORD wSubCmdID, const void* pData, size_t wDataSize) {
  if (!m_pITCPSocket || wDataSize > static_cast<size_t>(zg::kPacketMaxPayload)) return false;
  if (wDataSize > 0 && !pData) return false;
  if (wDataSize == 0) return m_pITCPSocket->SendData(wMainCmdID, wSubCmdID) != 0;
  return m_pITCPSocket->SendData(wMainCmdID, wSubCmdID, const_cast<void*>(pData),
                                 static_cast<WORD>(wDataSize)) != 0;
}

bool CMissionPlaza::SendLogon(WORD wMainCmdID, WORD wSubCmdID, const void* pData, size_t wDataSize) {
  if (!IsLogon()) return false;
  return Send(wMainCmdID, wSubCmdID, pData, wDataSize);
}

bool CMissionPlaza::Send(WORD wMainCmdID, WORD wSubCmdID, const std::vector<BYTE>& record) {
  if (record.empty()) return false;
  return Send(wMainCmdID, wSubCmdID, record.data(), record.size());
}

bool CMissionPlaza::SendLogon(WORD wMainCmdID, WORD wSubCmdID, const std::vector<BYTE>& record) {
  if (record.empty()) return false;
  return SendLogon(wMainCmdID, wSubCmdID, record.data(), record.size());
}

template <typename Record, typename Fill>
bool CMissionPlaza::SendLogonRecord(WORD wMainCmdID, WORD wSubCmdID, Fill fill) {
  if (!IsLogon()) return false;
  return SendLogon(wMainCmdID, wSubCmdID, Build<Record>(fill));
}

template <typename Record, typename Fill>
bool CMissionPlaza::SendUserRecord(WORD wMainCmdID, WORD wSubCmdID, Fill fill) {
  if (!IsLogon()) return false;
  const tagGlobalUserInfo user = UserSnapshot();
  return SendLogon(wMainCmdID, wSubCmdID, Build<Record>([&](WireWriter& out) { fill(out, user); }));
}

// ---- user service ----

bool CMissionPlaza::ModifyLogonPassword(const TCHAR* pszScrPassword, const TCHAR* pszDesPassword) {
  return SendUserRecord<CMD_GP_ModifyPassword>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_MODIFY_LOGON_PASS,
                                               [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                 out.u32(user.UserData.dwUserID);
                                                 PutText(out, pszDesPassword, 33);
                                                 PutText(out, pszScrPassword, 33);
                                               });
}

bool CMissionPlaza::ModifyInsurePassword(const TCHAR* pszScrPassword, const TCHAR* pszDesPassword) {
  return SendUserRecord<CMD_GP_ModifyPassword>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_MODIFY_INSURE_PASS,
                                               [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                 out.u32(user.UserData.dwUserID);
                                                 PutText(out, pszDesPassword, 33);
                                                 PutText(out, pszScrPassword, 33);
                                               });
}

bool CMissionPlaza::BindUserMobilePhone(WORD wKind, const TCHAR* pszMobilePhone, const TCHAR* pszSMSCode) {
  return SendUserRecord<CMD_GP_BindMobilePhone>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_BIND_MOBILE_PHONE,
                                                [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                  out.u32(user.UserData.dwUserID);
                                                  out.u16(wKind);
                                                  PutText(out, pszMobilePhone, 12);
                                                  PutText(out, pszSMSCode, 7);
                                                });
}

bool CMissionPlaza::ModifyUserPhoneBind(WORD wKind, const TCHAR* pszSMSCode) {
  return SendUserRecord<CMD_GP_ModifyPhoneBind>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_MODIFY_PHONE_BIND,
                                                [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                  out.u32(user.UserData.dwUserID);
                                                  out.u16(wKind);
                                                  PutText(out, pszSMSCode, 7);
                                                });
}

bool CMissionPlaza::UserModifyFace(WORD wFaceID, const void* pFaceData, WORD wDataSize) {
  if (!IsLogon()) return false;
  const tagGlobalUserInfo user = UserSnapshot();
  if (!pFaceData) {
    const auto record = Build<CMD_GP_SystemFaceInfo>([&](WireWriter& out) {
      out.u16(wFaceID);
      out.u32(user.UserData.dwUserID);
      PutText(out, user.UserData.szPassword, 33);
      PutText(out, user.Head.szMachineID, 33);
    });
    return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_SYSTEM_FACE_INFO, record);
  }
  // A picture that does not fit is refused whole: a cut picture is a broken one.
  if (wDataSize > FACE_DATA_MAX) return false;
  const auto record = Build<CMD_GP_CustomFaceInfo>([&](WireWriter& out) {
    out.u32(user.UserData.dwUserID);
    PutText(out, user.UserData.szPassword, 33);
    PutText(out, user.Head.szMachineID, 33);
    out.bytes(pFaceData, wDataSize);
    const size_t rest = FACE_DATA_MAX - wDataSize;
    for (size_t i = 0; i < rest; ++i) out.u8(0);
  });
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_CUSTOM_FACE_INFO, record);
}

bool CMissionPlaza::QueryUserInfo() { return SendUserID(SUB_GP_QUERY_INDIVIDUAL); }

bool CMissionPlaza::UserModifyIndividul(BYTE, const TCHAR* pszText1, const TCHAR* pszText2,
                                        const TCHAR* pszText3, const TCHAR* pszText4, const TCHAR* pszText5,
                                        const TCHAR* pszText6, const TCHAR* pszText7, const TCHAR* pszText8,
                                        const TCHAR* pszText9, const TCHAR* pszText10) {
  if (!IsLogon()) return false;
  const tagGlobalUserInfo user = UserSnapshot();
  // The blocks fill what the packet holds behind the fixed head.
  constexpr size_t kHead = sizeof(CMD_GP_ModifyIndividual);
  constexpr size_t kCapacity = static_cast<size_t>(zg::kPacketMaxPayload) - kHead;
  std::vector<BYTE> buffer(kHead + kCapacity, 0);
  WireWriter head(buffer.data(), kHead);
  head.u8(user.UserData.cbGender);
  head.u32(user.UserData.dwUserID);
  PutText(head, user.UserData.szPassword, 33);
  if (!head.ok() || head.position() != kHead) return false;

  struct Block {
    const TCHAR* text;
    WORD describe;
  };
  const Block blocks[] = {{pszText1, 1},  {pszText2, 10},  {pszText3, 13}, {pszText4, 18}, {pszText5, 16},
                          {pszText6, 17}, {pszText10, 20}, {pszText7, 14}, {pszText8, 15}, {pszText9, 19}};
  CSendPacketHelper helper(buffer.data() + kHead, static_cast<WORD>(kCapacity));
  for (const Block& block : blocks) {
    // A text that does not fit refuses the request rather than dropping what the user
    // typed without a word.
    if (!helper.AddPacket(block.text, block.describe)) return false;
  }
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_MODIFY_INDIVIDUAL, buffer.data(),
                   kHead + helper.GetDataSize());
}

bool CMissionPlaza::GetSMSCode() {
  if (!IsLogon()) return false;
  const DWORD uid = UserSnapshot().UserData.dwUserID;
  if (uid == 0) return false;
  const auto record = Build<CMD_GP_UserID>([&](WireWriter& out) { out.u32(uid); });
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_GET_PLAZA_SMS_CODE, record);
}

bool CMissionPlaza::GetBindMobileSMSCode(const TCHAR* pszMobilePhone) {
  if (!IsLogon()) return false;
  const DWORD uid = UserSnapshot().UserData.dwUserID;
  if (uid == 0 || TextLength(pszMobilePhone) != 10) return false;
  const auto record = Build<CMD_GP_BindSMSCode>([&](WireWriter& out) {
    out.u32(uid);
    PutText(out, pszMobilePhone, 12);
  });
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_GET_PLAZA_SMS_CODE, record);
}

bool CMissionPlaza::ModifyNickName(const TCHAR* pszNickName) {
  return SendUserRecord<CMD_GP_ModifyNickName>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_MODIFY_NICKNAME,
                                               [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                 out.u32(user.UserData.dwUserID);
                                                 PutText(out, pszNickName, 32);
                                               });
}

bool CMissionPlaza::UserSaveScore(SCORE lSaveScore) {
  return SendUserRecord<CMD_GP_UserSaveScore>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_USER_SAVE_SCORE,
                                              [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                out.u32(user.UserData.dwUserID);
                                                out.i64(lSaveScore);
                                                PutText(out, user.Head.szMachineID, 33);
                                              });
}

bool CMissionPlaza::UserTakeScore(SCORE lTakeScore, const TCHAR* pszInsurePass, const TCHAR* pszCode) {
  return SendUserRecord<CMD_GP_UserTakeScore>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_USER_TAKE_SCORE,
                                              [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                out.u32(user.UserData.dwUserID);
                                                out.i64(lTakeScore);
                                                PutText(out, pszInsurePass, 33);
                                                PutText(out, pszCode, 7);
                                                PutText(out, user.Head.szMachineID, 33);
                                              });
}

bool CMissionPlaza::InsureTransferScore(BYTE cbByNickName, const TCHAR* pszTarget, DWORD dwAmount,
                                        const TCHAR* pszInsurePass, const TCHAR* pszCode) {
  if (!IsLogon() || dwAmount == 0) return false;
  const tagGlobalUserInfo user = UserSnapshot();
  const auto record = Build<CMD_GP_UserTransferScore>([&](WireWriter& out) {
    out.u32(user.UserData.dwUserID);
    out.u8(cbByNickName);
    out.i64(static_cast<SCORE>(dwAmount));
    PutText(out, pszInsurePass, 33);
    PutText(out, pszTarget, 32);
    PutText(out, pszCode, 7);
    PutText(out, user.Head.szMachineID, 33);
  });
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_USER_TRANSFER_SCORE, record);
}

bool CMissionPlaza::QueryInsureInfo() { return SendUserID(SUB_GP_QUERY_INSURE_INFO); }

bool CMissionPlaza::InsureTransferQueryUser(BYTE cbByNickName, const TCHAR* pszTarget) {
  return SendLogonRecord<CMD_GP_QueryUserInfoRequest>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_QUERY_USER_INFO_REQUEST,
                                                      [&](WireWriter& out) {
                                                        out.u8(cbByNickName);
                                                        PutText(out, pszTarget, 32);
                                                      });
}

bool CMissionPlaza::UserExchangeCheck(LONG lValue, SCORE lAmount, const TCHAR* pszInsurePass) {
  // Hundredths that do not fit 64 bits would reach the bank as a different amount.
  constexpr SCORE kMax = std::numeric_limits<SCORE>::max() / 100;
  constexpr SCORE kMin = std::numeric_limits<SCORE>::min() / 100;
  if (lAmount > kMax || lAmount < kMin) return false;
  return SendUserRecord<CMD_GP_UserExchangeCheck>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_USER_EXCHANGE_CHECK,
                                                  [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                    out.u32(user.UserData.dwUserID);
                                                    out.i32(lValue);
                                                    out.i64(lAmount * 100);
                                                    PutText(out, pszInsurePass, 33);
                                                    PutText(out, user.Head.szMachineID, 33);
                                                  });
}

bool CMissionPlaza::QueryEntityDate() { return SendUserID(SUB_GP_QUERY_ENTITY_DATE); }

bool CMissionPlaza::CheckOnlineChargeTrade(const TCHAR* pszTrade) {
  return SendLogonRecord<CMD_GP_CheckChargeTrade>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_CHECK_CHARGE_TRADE,
                                                  [&](WireWriter& out) { PutText(out, pszTrade, 96, 48); });
}

bool CMissionPlaza::PublishForum(const TCHAR* pszTitle, const TCHAR* pszContent, DWORD dwParentID) {
  return SendUserRecord<CMD_GP_PublishForum>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_PUBLISH_FORUM,
                                             [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                               out.u32(user.UserData.dwGameID);
                                               PutText(out, pszTitle, 30);
                                               PutText(out, pszContent, 250);
                                               out.u32(dwParentID);
                                             });
}

bool CMissionPlaza::QueryBackpack() { return SendUserID(SUB_GP_QUERY_BACKPACK); }

bool CMissionPlaza::PrizeExchange(WORD wPrizeID, const TCHAR* pszText1, const TCHAR* pszText2,
                                  const TCHAR* pszText3) {
  return SendUserRecord<CMD_GP_PrizeExchange>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_PRIZE_EXCHANGE,
                                              [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                out.u32(user.UserData.dwUserID);
                                                out.u16(wPrizeID);
                                                PutText(out, pszText1, 16);
                                                PutText(out, pszText2, 12);
                                                PutText(out, pszText3, 128);
                                              });
}

bool CMissionPlaza::SendUserID(WORD wSubCmdID) {
  return SendUserRecord<CMD_GP_UserID>(
      MDM_GP_USER_SERVICE_PLAZA, wSubCmdID,
      [](WireWriter& out, const tagGlobalUserInfo& user) { out.u32(user.UserData.dwUserID); });
}

bool CMissionPlaza::SendUserValue(WORD wMainCmdID, WORD wSubCmdID, DWORD dwValue) {
  return SendUserRecord<CMD_GP_UserValue>(wMainCmdID, wSubCmdID, [&](WireWriter& out, const tagGlobalUserInfo& user) {
    out.u32(user.UserData.dwUserID);
    out.u32(dwValue);
  });
}

bool CMissionPlaza::QueryVIPInformation(DWORD dwValue) { return SendUserValue(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_QUERY_VIP_INFO, dwValue); }

bool CMissionPlaza::GetOnlineAward() {
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_GET_ONLINE_AWARD, nullptr, 0);
}

bool CMissionPlaza::QueryStoreItem(BYTE cbPage) {
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_QUERY_STORE_ITEM, &cbPage, 1);
}

bool CMissionPlaza::QuerySignItem() {
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_QUERY_SIGN_ITEM, nullptr, 0);
}

bool CMissionPlaza::GetSpreaderAward(DWORD dwValue) { return SendUserValue(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_GET_SPREADER_AWARD, dwValue); }

bool CMissionPlaza::OnGetMail(LONG lValue) {
  const auto record = Build<CMD_GP_UserID>([&](WireWriter& out) { out.i32(lValue); });
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_GET_MAIL, record);
}

bool CMissionPlaza::SendMailOperate(LONG lMailID, WORD wOperate) {
  return SendUserRecord<CMD_GP_MailOperate>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_MAIL_OPERATE,
                                            [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                              out.i32(lMailID);
                                              out.u32(user.UserData.dwUserID);
                                              out.u16(wOperate);
                                            });
}

bool CMissionPlaza::OnReadMail(LONG lMailID) { return SendMailOperate(lMailID, MAIL_OP_READ); }

bool CMissionPlaza::OnGetMailAward(LONG lMailID) { return SendMailOperate(lMailID, MAIL_OP_AWARD); }

bool CMissionPlaza::OnDeleteMail(LONG lMailID) { return SendMailOperate(lMailID, MAIL_OP_DELETE); }

bool CMissionPlaza::OnDeleteAllMail() { return SendMailOperate(0, MAIL_OP_DELETE_ALL); }

bool CMissionPlaza::OnGetUpdateAward(BYTE cbValue, const char* pszText1, const char* pszText2) {
  return SendUserRecord<CMD_GP_GetUpdateAward>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_GET_UPDATE_AWARD,
                                               [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                 out.u32(user.UserData.dwUserID);
                                                 out.u8(cbValue);
                                                 PutChars(out, pszText1, 12);
                                                 PutChars(out, pszText2, 12);
                                               });
}

bool CMissionPlaza::OnQueryTicket() {
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_QUERY_TICKET, nullptr, 0);
}

bool CMissionPlaza::OnTicketBet(SCORE lIssue, LONG lMultiple, BYTE cbStars,
                                const std::vector<std::vector<BYTE>>& lists) {
  return SendUserRecord<CMD_GP_TicketBet>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_TICKET_BET,
                                          [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                            out.i64(lIssue);
                                            out.u32(user.UserData.dwUserID);
                                            out.i32(lMultiple);
                                            for (size_t row = 0; row < 5; ++row) {
                                              for (size_t i = 0; i < TICKET_DIGITS; ++i) {
                                                const bool given = row < lists.size() && i < lists[row].size();
                                                out.u8(given ? lists[row][i] : TICKET_DIGIT_EMPTY);
                                              }
                                            }
                                            out.u8(cbStars);
                                          });
}

bool CMissionPlaza::OnGetTicketHistory(SCORE lStartIssue) {
  return SendUserRecord<CMD_GP_IssueUser>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_TICKET_HISTORY,
                                          [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                            out.i64(lStartIssue);
                                            out.u32(user.UserData.dwUserID);
                                          });
}

bool CMissionPlaza::OnQueryBetRecord(SCORE lStart) {
  return SendUserRecord<CMD_GP_IssueUser>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_QUERY_BET_RECORD,
                                          [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                            out.i64(lStart);
                                            out.u32(user.UserData.dwUserID);
                                          });
}

bool CMissionPlaza::QueryStoreRate() {
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_QUERY_STORE_RATE, nullptr, 0);
}

bool CMissionPlaza::OnOperateScore(SCORE lValue) {
  BYTE record[8];
  WireWriter out(record, sizeof(record));
  out.i64(lValue);
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_OPERATE_SCORE, record, sizeof(record));
}

bool CMissionPlaza::OnQueryCurBetRecord(SCORE lIssue, LONG lValue) {
  return SendUserRecord<CMD_GP_CurBetRecord>(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_QUERY_CUR_BET_RECORD,
                                             [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                               out.i64(lIssue);
                                               out.u32(user.UserData.dwUserID);
                                               out.i32(lValue);
                                             });
}

bool CMissionPlaza::OnEnterTigerGame() {
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_ENTER_TIGER_GAME, nullptr, 0);
}

bool CMissionPlaza::OnExitTigerGame() {
  return SendLogon(MDM_GP_USER_SERVICE_PLAZA, SUB_GP_EXIT_TIGER_GAME, nullptr, 0);
}

// ---- server lists ----

bool CMissionPlaza::UpdateServerInfo(WORD wServerID) {
  return SendUserRecord<CMD_GP_UpdateServerInfo>(MDM_GP_SERVER_LIST_PLAZA, SUB_GP_UPDATE_SERVER_INFO,
                                                 [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                   out.u32(user.UserData.dwAgencyID);
                                                   out.u8(1);
                                                   out.u16(wServerID);
                                                 });
}

bool CMissionPlaza::UpdateOnLineInfo() { return SendOnlineList(0xFFFF); }

bool CMissionPlaza::UpdateOnLineInfo(WORD wKindID) { return SendOnlineList(wKindID); }

bool CMissionPlaza::SendOnlineList(WORD wKindID) {
  if (!IsLogon()) return false;
  std::vector<WORD> ids;
  if (GameListData* list = GameListData::m_pGameListData) {
    std::vector<WORD> kinds;
    if (wKindID == 0xFFFF) {
      for (const tagGameKind& kind : list->GetGameKindList()) kinds.push_back(WORD{kind.wKindID});
    } else {
      kinds.push_back(wKindID);
    }
    for (WORD kind : kinds) {
      for (const tagGameServer& server : list->GetGameServerList(kind)) {
        if (ids.size() >= ONLINE_SERVER_MAX) break;
        ids.push_back(WORD{server.wServerID});
      }
    }
  }
  std::vector<BYTE> record(sizeof(CMD_GP_GetOnline) + 2 * ids.size(), 0);
  WireWriter out(record.data(), record.size());
  out.u16(static_cast<WORD>(ids.size()));
  for (WORD id : ids) out.u16(id);
  return SendLogon(MDM_GP_SERVER_LIST_PLAZA, SUB_GP_GET_ONLINE, record.data(), record.size());
}

// ---- chat, groups, friends ----

namespace {
// Names and chat texts travel cut: 16 units of a 32-unit field, 64 of a 128-unit one.
constexpr size_t kNameUnits = 16;
constexpr size_t kChatUnits = 64;
}  // namespace

bool CMissionPlaza::SendLobbyChatMessage(DWORD dwColor, const TCHAR* pszMessage) {
  return SendUserRecord<CMD_GP_LobbyChat>(MDM_GP_CHAT_SERVICE, SUB_GP_LOBBY_CHAT,
                                          [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                            out.u32(user.UserData.dwUserID);
                                            PutText(out, user.UserData.szNickName, 32, kNameUnits);
                                            out.u32(dwColor);
                                            out.u16(user.UserData.wFaceID);
                                            PutText(out, pszMessage, 128, kChatUnits);
                                          });
}

bool CMissionPlaza::SendGroupChatMessage(DWORD dwGroupID, DWORD dwValue, const TCHAR* pszMessage) {
  const tagGlobalUserInfo user = UserSnapshot();
  const auto record = Build<CMD_GP_GroupChat>([&](WireWriter& out) {
    out.u32(dwGroupID);
    PutText(out, user.UserData.szNickName, 32, kNameUnits);
    out.u32(dwValue);
    PutText(out, pszMessage, 128, kChatUnits);
  });
  return Send(MDM_GP_CHAT_SERVICE, SUB_GP_GROUP_CHAT, record);
}

bool CMissionPlaza::SendFriendChatMessage(DWORD dwFriendID, const TCHAR* pszFriendName, DWORD dwValue,
                                          const TCHAR* pszMessage) {
  const tagGlobalUserInfo user = UserSnapshot();
  const auto record = Build<CMD_GP_FriendChat>([&](WireWriter& out) {
    out.u32(user.UserData.dwUserID);
    PutText(out, user.UserData.szNickName, 32, kNameUnits);
    out.u32(dwFriendID);
    PutText(out, pszFriendName, 32, kNameUnits);
    out.u32(dwValue);
    PutText(out, pszMessage, 128, kChatUnits);
  });
  return Send(MDM_GP_CHAT_SERVICE, SUB_GP_FRIEND_CHAT, record);
}

namespace {
std::vector<BYTE> GroupName(const tagGlobalUserInfo& user, const TCHAR* pszGroupName) {
  return Build<CMD_GP_GroupName>([&](WireWriter& out) {
    out.u32(user.UserData.dwUserID);
    PutText(out, user.UserData.szNickName, 32, kNameUnits);
    PutText(out, pszGroupName, 32, kNameUnits);
  });
}
}  // namespace

bool CMissionPlaza::CreateNewGroup(const TCHAR* pszGroupName) {
  const auto record = GroupName(UserSnapshot(), pszGroupName);
  return Send(MDM_GP_GROUP_SERVICE, SUB_GP_CREATE_GROUP, record);
}

bool CMissionPlaza::SearchDohaveGroup() {
  const DWORD uid = UserSnapshot().UserData.dwUserID;
  const auto record = Build<CMD_GP_UserID>([&](WireWriter& out) { out.u32(uid); });
  return Send(MDM_GP_GROUP_SERVICE, SUB_GP_SEARCH_GROUP, record);
}

bool CMissionPlaza::RequestJoinGroup(const TCHAR* pszGroupName) {
  const auto record = GroupName(UserSnapshot(), pszGroupName);
  return Send(MDM_GP_GROUP_SERVICE, SUB_GP_JOIN_GROUP, record);
}

bool CMissionPlaza::AnswerJoinGroup(DWORD dwValueA, const TCHAR* pszText1, DWORD dwValueB,
                                    const TCHAR* pszText2, WORD wAnswer, DWORD dwValueD) {
  const tagGlobalUserInfo user = UserSnapshot();
  const auto record = Build<CMD_GP_AnswerJoinGroup>([&](WireWriter& out) {
    out.u32(user.UserData.dwUserID);
    PutText(out, user.UserData.szNickName, 32, kNameUnits);
    out.u32(dwValueA);
    PutText(out, pszText1, 32, kNameUnits);
    out.u32(dwValueB);
    PutText(out, pszText2, 32, kNameUnits);
    out.u16(wAnswer);
    out.u32(dwValueD);
  });
  return Send(MDM_GP_GROUP_SERVICE, SUB_GP_ANSWER_JOIN_GROUP, record);
}

bool CMissionPlaza::RequestAddFriends(DWORD dwTargetID) { return SendUserValue(MDM_GP_FRIEND_SERVICE, SUB_GP_ADD_FRIEND, dwTargetID); }

bool CMissionPlaza::RequestAddFriends(const TCHAR* pszTargetName) {
  return SendUserRecord<CMD_GP_AddFriendByName>(MDM_GP_FRIEND_SERVICE, SUB_GP_ADD_FRIEND,
                                                [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                  out.u32(user.UserData.dwUserID);
                                                  PutText(out, pszTargetName, 32, kNameUnits);
                                                });
}

bool CMissionPlaza::AnswerAddFriend(DWORD dwValueA, const TCHAR* pszText1, DWORD dwValueB,
                                    const TCHAR* pszText2, WORD wAnswer, DWORD dwValueD) {
  const auto record = Build<CMD_GP_AnswerAddFriend>([&](WireWriter& out) {
    out.u32(dwValueA);
    PutText(out, pszText1, 32, kNameUnits);
    out.u32(dwValueB);
    PutText(out, pszText2, 32, kNameUnits);
    out.u16(wAnswer);
    out.u32(dwValueD);
  });
  return Send(MDM_GP_FRIEND_SERVICE, SUB_GP_ANSWER_ADD_FRIEND, record);
}

bool CMissionPlaza::DeleteFriend(DWORD dwFriendID) {
  const DWORD uid = UserSnapshot().UserData.dwUserID;
  const auto record = Build<CMD_GP_UserValue>([&](WireWriter& out) {
    out.u32(uid);
    out.u32(dwFriendID);
  });
  return Send(MDM_GP_FRIEND_SERVICE, SUB_GP_DELETE_FRIEND, record);
}

// ---- task and record lists ----

bool CMissionPlaza::SendUserWord(WORD wSubCmdID, WORD wValue) {
  return SendUserRecord<CMD_MB_UserWord>(MDM_MB_PLAZA_TASK, wSubCmdID,
                                         [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                           out.u32(user.UserData.dwUserID);
                                           out.u16(wValue);
                                         });
}

bool CMissionPlaza::QueryTaskInfo(WORD wKindID) { return SendUserWord(SUB_MB_QUERY_TASK_INFO, wKindID); }

bool CMissionPlaza::QueryTaskFinish(WORD wTaskID) {
  if (!IsLogon()) return false;
  if (!m_pGameTaskInfo.load()) m_pGameTaskInfo = new GameTaskInfo();
  return SendUserWord(SUB_MB_QUERY_TASK_FINISH, wTaskID);
}

bool CMissionPlaza::QueryTaskProgress(WORD wValue) { return SendUserWord(SUB_MB_QUERY_TASK_PROGRESS, wValue); }

bool CMissionPlaza::QueryCharts(BYTE cbValueA, BYTE cbValueB) {
  return SendUserRecord<CMD_MB_QueryCharts>(MDM_MB_PLAZA_TASK, SUB_MB_QUERY_CHARTS,
                                            [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                              out.u32(user.UserData.dwAgencyID);
                                              out.u8(cbValueA);
                                              out.u8(cbValueB);
                                            });
}

bool CMissionPlaza::QueryInsureRecord(BYTE cbType, BYTE cbPage) {
  return SendUserRecord<CMD_MB_QueryInsureRecord>(MDM_MB_PLAZA_TASK, SUB_MB_QUERY_INSURE_RECORD,
                                                  [&](WireWriter& out, const tagGlobalUserInfo& user) {
                                                    out.u32(user.UserData.dwUserID);
                                                    out.u8(cbType);
                                                    out.u8(cbPage);
                                                  });
}

bool CMissionPlaza::QueryForumList(BYTE cbValueA, BYTE cbValueB, DWORD dwPostID) {
  return SendLogonRecord<CMD_MB_QueryForumList>(MDM_MB_PLAZA_TASK, SUB_MB_QUERY_FORUM_LIST, [&](WireWriter& out) {
    out.u8(cbValueA);
    out.u8(cbValueB);
    out.u32(dwPostID);
  });
}
