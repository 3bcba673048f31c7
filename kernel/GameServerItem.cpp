#include "kernel/GameServerItem.h"

#include <cstring>
#include <string>
#include <vector>

#include "kernel/GamePlaza.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/KernelText.h"
#include "kernel/PayRecords.h"
#include "net/LvLog.h"
#include "net/TextConvert.h"
#include "net/WireReader.h"
#include "net/XZelm.h"
#include "net/XZelmRecords.h"

GameServerItem* GameServerItem::m_pGameRoom = nullptr;

namespace {

typedef std::lock_guard<std::recursive_mutex> Guard;

// The room log-on's device type.
constexpr BYTE ROOM_DEVICE_TYPE = 16;
constexpr WORD USER_RULE_SIZE = 13;

std::string Narrow(const TCHAR* text, size_t bytes) {
  if (zg::IsTextEmpty(text)) return std::string();
  std::vector<char> out(bytes, 0);
  TChar2Char(text, out.data(), static_cast<int>(out.size()));
  return std::string(out.data());
}

// The TCHAR text from offset to the end of the body (or its first 0 unit).
std::u16string TextFrom(const void* data, WORD size, size_t offset) {
  if (size <= offset) return std::u16string();
  zg::WireReader in(static_cast<const BYTE*>(data) + offset, size - offset);
  return zg::ReadBoundedText(in, size);
}

tagGlobalUserData LogonUserData() {
  if (!CGlobalUserInfo::m_pGlobalUserInfo) return tagGlobalUserData{};
  return CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData();
}

template <typename Fn>
void ModifyLogonUser(Fn&& fn) {
  if (CGlobalUserInfo::m_pGlobalUserInfo) CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo(fn);
}

// Sends a typed request under its own command; false when its encoding exceeds the
// room's limit.
template <typename Record>
bool SendRecord(ITCPSocket* socket, const Record& record) {
  std::vector<uint8_t> bytes = record.encodeWithin(ROOM_XZELM_LIMIT);
  if (bytes.empty()) return false;
  socket->SendData(Record::kMain, Record::kSub, bytes.data(), static_cast<WORD>(bytes.size()));
  return true;
}

}  // namespace

GameServerItem::GameServerItem()
    : m_dwGameVersion(0),
      m_pITCPSocket(nullptr),
      m_pIGameServerItemSink(nullptr),
      m_pITableFrame(nullptr),
      m_pIClientKernel(nullptr),
      m_pIClientKernelSink(nullptr),
      m_pIPlazaUserManager(nullptr),
      m_pGameServer(nullptr),
      m_GameServer{},
      m_szRoomPassword{},
      m_wReqTableID(INVALID_TABLE),
      m_wReqChairID(INVALID_CHAIR),
      m_wSpareChairID(INVALID_CHAIR),
      m_wServerType(0),
      m_dwServerRule(0),
      m_cbServiceStatus(ServiceStatus_Unknow),
      m_dwUserRight(0),
      m_dwMasterRight(0),
      m_pIMySelfUserItem(nullptr) {
  m_pITCPSocket = static_cast<ITCPSocket*>(CreateTCPSocket(IID_ITCPSocket, VER_KERNEL_INTERFACE));
  m_pIPlazaUserManager =
      static_cast<IPlazaUserManager*>(CreateUserManager(IID_IPlazaUserManager, VER_KERNEL_INTERFACE));
  m_pIClientKernel = static_cast<IClientKernel*>(CreateClientKernel(IID_IClientKernel, VER_KERNEL_INTERFACE));
  if (!m_pITCPSocket || !m_pIPlazaUserManager || !m_pIClientKernel) {
    // Not ready: only the destructor may follow (the factory logs and destroys it).
    if (m_pITCPSocket) m_pITCPSocket->Release();
    if (m_pIPlazaUserManager) m_pIPlazaUserManager->Release();
    if (m_pIClientKernel) m_pIClientKernel->Release();
    m_pITCPSocket = nullptr;
    m_pIPlazaUserManager = nullptr;
    m_pIClientKernel = nullptr;
    return;
  }
  m_pITCPSocket->SetSocketID(ROOM_SOCKET_ID);
  m_pITCPSocket->SetTCPSocketSink(static_cast<IUnknownEx*>(static_cast<ITCPSocketSink*>(this)));
  m_pIPlazaUserManager->SetServiceLock(&m_ServiceLock);
  m_pIClientKernel->SetServiceLock(&m_ServiceLock);
  if (!m_pGameRoom) m_pGameRoom = this;
}

GameServerItem::~GameServerItem() {
  if (m_pGameRoom == this) m_pGameRoom = nullptr;
  if (!IsReady()) return;
  // The socket first, outside the lock: its release waits for a worker that may be
  // waiting for the lock.
  m_pITCPSocket->SetTCPSocketSink(nullptr);
  m_pITCPSocket->Release();
  m_pITCPSocket = nullptr;
  KillAllTimer();
  m_pIClientKernel->Release();
  m_pIPlazaUserManager->Release();
}

void* GameServerItem::QueryInterface(const GUID& iid, DWORD version) {
  if (!InterfaceVersionCompare(version, VER_KERNEL_INTERFACE)) return nullptr;
  if (iid == IID_IGameServerItem) return static_cast<IGameServerItem*>(this);
  if (iid == IID_ITCPSocketSink) return static_cast<ITCPSocketSink*>(this);
  if (iid == IID_IUserManagerSink) return static_cast<IUserManagerSink*>(this);
  if (iid == IID_IUnknownEx) return static_cast<IUnknownEx*>(static_cast<IGameServerItem*>(this));
  return nullptr;
}

// ---- Room lifecycle ----

bool GameServerItem::InitGameRoom(tagGameServer* pGameServer, ITableFrame* pITableFrame,
                                  IGameServerItemSink* pIGameServerItemSink, const TCHAR* pszRoomPassword) {
  char address[64] = {};
  WORD port = 0;
  {
    Guard guard(m_ServiceLock);
    if (m_cbServiceStatus != ServiceStatus_Unknow || !pIGameServerItemSink) return false;
    m_wReqTableID = INVALID_TABLE;
    m_wReqChairID = INVALID_CHAIR;
    m_pITableFrame = pITableFrame;
    m_pIGameServerItemSink = pIGameServerItemSink;
    m_pIPlazaUserManager->SetUserManagerSink(static_cast<IUserManagerSink*>(this));
    m_pGameServer = nullptr;
    if (!pGameServer || pGameServer->wServerID == 0) return false;
    m_GameServer = *pGameServer;
    m_pGameServer = &m_GameServer;
    m_cbServiceStatus = ServiceStatus_Entering;
    if (pszRoomPassword) zg::CopyTextField(m_szRoomPassword, pszRoomPassword);
    // The record is packed: its text sits at an odd offset, so copy it out first.
    TCHAR host[sizeof(m_GameServer.szServerAddr) / sizeof(TCHAR)];
    std::memcpy(host, m_GameServer.szServerAddr, sizeof(host));
    host[31] = 0;
    TChar2Char(host, address, sizeof(address));
    port = m_GameServer.wServerPort;
  }
  // Outside the lock: a connect may wait for the last connection's worker, which may be
  // waiting for the lock.
  const BYTE result = m_pITCPSocket->Connect(address, port);
  if (result == CONNECT_SUCCESS) return true;
  Guard guard(m_ServiceLock);
  if (m_cbServiceStatus == ServiceStatus_Entering) m_cbServiceStatus = ServiceStatus_Unknow;
  return false;
}

bool GameServerItem::CloseGameRoom() {
  Guard guard(m_ServiceLock);
  m_pIClientKernel->CloseClientKernel(false);
  m_pITCPSocket->CloseSocket(false);
  m_pIMySelfUserItem = nullptr;
  m_pIPlazaUserManager->DeleteAllUserItem();
  m_cbServiceStatus = ServiceStatus_Unknow;
  return true;
}

bool GameServerItem::SendLogonPacket(const TCHAR* pszPassword) {
  Guard guard(m_ServiceLock);
  if (!m_pGameServer) return false;
  m_dwGameVersion = m_pIGameServerItemSink ? m_pIGameServerItemSink->GetGameVersion() : 0;
  const WORD behavior = m_pIGameServerItemSink ? m_pIGameServerItemSink->GetBehaviorFlags() : 0;
  const WORD pageTables = m_pIGameServerItemSink ? m_pIGameServerItemSink->GetPageTableCount() : 0;
  const tagGlobalUserInfo user = CGlobalUserInfo::m_pGlobalUserInfo
                                     ? CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserInfo()
                                     : tagGlobalUserInfo{};

  XZelm::CMD_GR_XLogonMobile logon;
  XZelm::CMD_GR_XLogonMobile::Fields f;
  f.gid = m_pGameServer->wKindID;
  f.pv = m_dwGameVersion;
  f.dt = ROOM_DEVICE_TYPE;
  f.bf = behavior;
  f.ptc = pageTables;
  f.ss = Narrow(pszPassword, 66);
  f.rp = Narrow(m_szRoomPassword, 66);
  f.id = user.UserData.dwUserID;
  f.P = Narrow(user.UserData.szPassword, 33);
  f.MID = Narrow(user.Head.szMachineID, 33);
  f.mb = Narrow(user.IndividualUserData.szMobilePhone, 12);
  logon.Fill(f);
  std::memset(m_szRoomPassword, 0, sizeof(m_szRoomPassword));
  return SendRecord(m_pITCPSocket, logon);
}

IClientUserItem* GameServerItem::GetMyselftUserItem() {
  Guard guard(m_ServiceLock);
  return m_pIMySelfUserItem;
}

IPlazaUserManager* GameServerItem::GetClientUserManager() { return m_pIPlazaUserManager; }

BYTE GameServerItem::GetServiceStatus() {
  Guard guard(m_ServiceLock);
  return m_cbServiceStatus;
}

WORD GameServerItem::SendData(WORD wMainCmdID, WORD wSubCmdID) {
  return m_pITCPSocket->SendData(wMainCmdID, wSubCmdID);
}

WORD GameServerItem::SendData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) {
  return m_pITCPSocket->SendData(wMainCmdID, wSubCmdID, pData, wDataSize);
}

bool GameServerItem::SetClientKernelSink(IClientKernelSink* pIClientKernelSink) {
  Guard guard(m_ServiceLock);
  // A kernel still bound to the engine being replaced lets it go first, so nothing keeps
  // a pointer to an engine its owner is about to release.
  if (m_pIClientKernelSink && m_pIClientKernelSink != pIClientKernelSink) m_pIClientKernel->CloseClientKernel(false);
  m_pIClientKernelSink = pIClientKernelSink;
  return true;
}

// ---- Game client ----

bool GameServerItem::StartGameClient() {
  Guard guard(m_ServiceLock);
  if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnStartGameClient();
  // Without an engine the kernel refuses to start and no game opens; the room stays.
  if (!m_pIClientKernel->IsServiceStatus()) m_pIClientKernel->InitClientKernel(this, m_pIClientKernelSink);
  if (m_pIClientKernel->IsServiceStatus()) {
    SendServerInfo();
    SendTableUsers();
    m_pIClientKernel->StartFinish();
  }
  return true;
}

bool GameServerItem::StartClientFinish() {
  Guard guard(m_ServiceLock);
  if (!m_pIClientKernel->IsServiceStatus()) {
    SendServerInfo();
    SendTableUsers();
    m_pIClientKernel->StartFinish();
  }
  return true;
}

bool GameServerItem::CloseGameClient() {
  Guard guard(m_ServiceLock);
  m_pIClientKernel->CloseClientKernel(false);
  return true;
}

bool GameServerItem::OnClientKernelClose() {
  Guard guard(m_ServiceLock);
  if (!m_pIMySelfUserItem) return false;
  if (m_pIMySelfUserItem->GetTableID() != INVALID_TABLE && IsServing()) {
    CMD_GR_UserStandUp standUp{};
    standUp.wTableID = m_pIMySelfUserItem->GetTableID();
    standUp.wChairID = m_pIMySelfUserItem->GetChairID();
    standUp.cbForceLeave = 1;
    m_pITCPSocket->SendData(MDM_GR_USER, SUB_GR_USER_STANDUP, &standUp, sizeof(standUp));
  }
  if (m_pITableFrame) m_pITableFrame->SetTableStatus(false);
  return true;
}

// ---- Timers ----

bool GameServerItem::SetTimer(DWORD dwTimerID, DWORD dwElapse, DWORD dwRepeat, DWORD dwParameter) {
  if (dwTimerID >= ROOM_TIMER_BASE) return false;
  ITimerEngine* timers = CGamePlaza::m_pITimerEngine;
  // Without an engine the timer would never fire: say so.
  if (!timers) return false;
  return timers->SetTimer(dwTimerID + ROOM_TIMER_BASE, dwElapse, dwRepeat, dwParameter);
}

bool GameServerItem::KillTimer(DWORD dwTimerID) {
  if (dwTimerID >= ROOM_TIMER_BASE) return false;
  ITimerEngine* timers = CGamePlaza::m_pITimerEngine;
  if (!timers) return false;
  timers->KillTimer(dwTimerID + ROOM_TIMER_BASE);
  return true;
}

bool GameServerItem::KillAllTimer() {
  ITimerEngine* timers = CGamePlaza::m_pITimerEngine;
  if (!timers) return false;
  timers->KillTimer(ROOM_TIMER_BASE, GAME_TIMER_BASE - 1);
  return true;
}

bool GameServerItem::OnEventTimer(DWORD dwTimerID, DWORD dwBindParameter) {
  Guard guard(m_ServiceLock);
  if (dwTimerID >= ROOM_TIMER_BASE) {
    // The engine of this visit, looked up now: a released one was unset first.
    if (m_pIClientKernelSink) return m_pIClientKernelSink->OnTimer(dwTimerID - ROOM_TIMER_BASE, dwBindParameter);
    return true;
  }
  if (m_pIGameServerItemSink) return m_pIGameServerItemSink->OnTimer(dwTimerID, dwBindParameter);
  return true;
}

// ---- Bank and services ----

bool GameServerItem::InsureQueryInfo() {
  CMD_GR_QueryInsureInfo query{};
  SendData(MDM_GR_INSURE, SUB_GR_QUERY_INSURE_INFO, &query, sizeof(query));
  return true;
}

bool GameServerItem::InsureSaveScore(SCORE lScore) {
  if (lScore <= 0) return false;
  CMD_GR_SaveScore save{};
  save.lScore = lScore;
  SendData(MDM_GR_INSURE, SUB_GR_SAVE_SCORE_REQUEST, &save, sizeof(save));
  return true;
}

bool GameServerItem::InsureTakeScore(SCORE lScore, const TCHAR* pszInsurePass, const TCHAR* pszCode) {
  if (lScore <= 0) return false;
  CMD_GR_TakeScore take{};
  take.lScore = lScore;
  WriteTextField(take.szInsurePass, 33, pszInsurePass);
  if (pszCode) WriteTextField(take.szCode, 7, pszCode);
  SendData(MDM_GR_INSURE, SUB_GR_TAKE_SCORE_REQUEST, &take, sizeof(take));
  return true;
}

bool GameServerItem::InsureTransferQueryUser() { return false; }

bool GameServerItem::InsureTransferScore(BYTE cbByNickName, const char* pszTarget, DWORD dwScore,
                                         const char* pszInsurePass) {
  if (dwScore == 0) return false;
  CMD_GR_TransferScore transfer{};
  transfer.cbByNickName = cbByNickName;
  transfer.lScore = dwScore;
  WriteGbkTextField(transfer.szTarget, 32, pszTarget);
  WriteGbkTextField(transfer.szInsurePass, 33, pszInsurePass);
  SendData(MDM_GR_INSURE, SUB_GR_TRANSFER_SCORE_REQUEST, &transfer, sizeof(transfer));
  return true;
}

bool GameServerItem::InsureCheckAndGoldExchange(int nValue, SCORE lScore, const TCHAR* pszInsurePass) {
  if (lScore <= 0) return false;
  CMD_GR_CheckGoldExchange exchange{};
  exchange.nValue = nValue;
  exchange.lScore = lScore;
  WriteTextField(exchange.szInsurePass, 33, pszInsurePass);
  SendData(MDM_GR_INSURE, SUB_GR_CHECK_GOLD_EXCHANGE, &exchange, sizeof(exchange));
  return true;
}

bool GameServerItem::GetSmsCode() {
  CMD_GR_QueryInsureInfo request{};
  SendData(MDM_GR_INSURE, SUB_GR_GET_SMS_CODE, &request, sizeof(request));
  return true;
}

bool GameServerItem::AddCoinAfterGoogle(SCORE lScore) {
  if (GetServiceStatus() != ServiceStatus_ServiceIng) return false;
  BYTE body[8];
  zg::WireWriter(body, sizeof(body)).i64(lScore);
  SendData(MDM_GR_INSURE, SUB_GR_ADD_COIN_AFTER_GOOGLE, body, sizeof(body));
  return true;
}

bool GameServerItem::GetOnlineAward() {
  if (GetServiceStatus() != ServiceStatus_ServiceIng) return false;
  SendData(MDM_GR_INSURE, SUB_GR_GET_ONLINE_AWARD);
  return true;
}

bool GameServerItem::QueryVIPInformation(DWORD dwValue) {
  if (GetServiceStatus() != ServiceStatus_ServiceIng) return false;
  CMD_GR_QueryVip query{};
  query.dwUserID = LogonUserData().dwUserID;
  query.dwValue = dwValue;
  SendData(MDM_GR_INSURE, SUB_GR_QUERY_VIP_INFO, &query, sizeof(query));
  return true;
}

bool GameServerItem::QueryStoreInformation(BYTE cbValue) {
  if (GetServiceStatus() != ServiceStatus_ServiceIng) return false;
  SendData(MDM_GR_INSURE, SUB_GR_QUERY_STORE_INFO, &cbValue, sizeof(cbValue));
  return true;
}

bool GameServerItem::RankingQueryInfo(DWORD dwValue, BYTE cbValue) {
  CMD_GR_RankingQuery query{};
  query.dwValue = dwValue;
  {
    Guard guard(m_ServiceLock);
    if (m_pGameServer) {
      query.wKindID = m_pGameServer->wKindID;
      query.wServerID = m_pGameServer->wServerID;
    }
  }
  query.cbValue = cbValue;
  SendData(MDM_GR_ORDER, SUB_GR_ORDER_LIST, &query, sizeof(query));
  return true;
}

bool GameServerItem::ApplyOrder(WORD wServerID, BYTE cbValue, WORD wChannelID, WORD wChannelTotal, DWORD dwAmount,
                                const char* pszAid) {
  XZelm::CMD_GR_MB_ApplyOrder order;
  order.Fill(OrderFields(wServerID, cbValue, wChannelID, wChannelTotal, dwAmount, pszAid));
  return SendRecord(m_pITCPSocket, order);
}

bool GameServerItem::OnPayResult(WORD wServerID, WORD wChannelID, WORD wChannelTotal, DWORD dwAmount,
                                 const char* pszOrderID, const char* pszReceipt) {
  XZelm::CMD_GR_MB_PaymentReceipt receipt;
  receipt.Fill(ReceiptFields(wServerID, wChannelID, wChannelTotal, dwAmount, pszOrderID, pszReceipt));
  return SendRecord(m_pITCPSocket, receipt);
}

bool GameServerItem::SendTrumpet(WORD wTrumpetKind, DWORD, DWORD, const TCHAR* pszText) {
  BYTE body[SEND_TRUMPET_SIZE] = {};
  CMD_GR_SendTrumpet trumpet{};
  trumpet.wTrumpetKind = wTrumpetKind;
  trumpet.dwAgentID = LogonUserData().dwAgencyID;
  WriteTextField(trumpet.szText, 128, pszText);
  std::memcpy(body, &trumpet, sizeof(trumpet));
  SendData(MDM_GR_USER, SUB_GR_SEND_TRUMPET, body, sizeof(body));
  return true;
}

// ---- Socket events ----

bool GameServerItem::OnEventTCPSocketLink(WORD, int nErrorCode) {
  Guard guard(m_ServiceLock);
  if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnEventTCPSocketLink(nErrorCode);
  if (nErrorCode == 0) {
    SendLogonPacket(nullptr);
    m_cbServiceStatus = ServiceStatus_Validate;
  }
  return true;
}

bool GameServerItem::OnEventTCPSocketShut(WORD, BYTE cbShutReason) {
  Guard guard(m_ServiceLock);
  m_pIClientKernel->CloseClientKernel(false);
  if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnEventTCPSocketShut(cbShutReason);
  m_cbServiceStatus = ServiceStatus_NetworkDown;
  return true;
}

bool GameServerItem::OnEventTCPSocketRead(WORD, TCP_Command Command, void* pData, WORD wDataSize) {
  Guard guard(m_ServiceLock);
  const WORD main = Command.wMainCmdID;
  const WORD sub = Command.wSubCmdID;
  if (!RoomAnswerSizeOk(main, sub, wDataSize)) return false;
  switch (main) {
    case MDM_GR_LOGON:
      return OnSocketMainLogon(sub, pData, wDataSize);
    case MDM_GR_CONFIG:
      return OnSocketMainConfig(sub, pData, wDataSize);
    case MDM_GR_USER:
      return OnSocketMainUser(sub, pData, wDataSize);
    case MDM_GR_STATUS:
      return OnSocketMainStatus(sub, pData, wDataSize);
    case MDM_GR_INSURE:
      return OnSocketMainInsure(sub, pData, wDataSize);
    case MDM_GR_MANAGE:
      return true;
    case MDM_GR_MATCH:
      return OnSocketMainMatch(sub, pData, wDataSize);
    case MDM_GR_ORDER:
      return OnSocketMainOrder(sub, pData, wDataSize);
    case MDM_GR_PAY:
      return OnSocketMainPay(sub, pData, wDataSize);
    case MDM_GF_FRAME:
    case MDM_GF_GAME:
      return OnSocketMainGameFrame(main, sub, pData, wDataSize);
    case MDM_CM_SYSTEM:
      return OnSocketMainSystem(sub, pData, wDataSize);
    default:
      return !m_pIGameServerItemSink || m_pIGameServerItemSink->OnEventTCPSocketRead(main, sub, pData, wDataSize);
  }
}

bool GameServerItem::OnSocketMainLogon(WORD wSubCmdID, void* pData, WORD wDataSize) {
  zg::WireReader in(pData, wDataSize);
  switch (wSubCmdID) {
    case SUB_GR_LOGON_SUCCESS:
      m_dwUserRight = in.u32();
      m_dwMasterRight = in.u32();
      m_cbServiceStatus = ServiceStatus_RecvInfo;
      if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnGameLogonSuccess(0, u"登录成功");
      return true;
    case SUB_GR_LOGON_FAILURE: {
      m_pITCPSocket->CloseSocket(false);
      m_cbServiceStatus = ServiceStatus_NetworkDown;
      const WORD code = in.u16();
      const std::u16string text = TextFrom(pData, wDataSize, 4);
      if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnGameLogonFailure(code, text.c_str());
      return true;
    }
    case SUB_GR_VALIDATE_SMS:
      return !m_pIGameServerItemSink || m_pIGameServerItemSink->OnValidateSMSCode();
    case SUB_GR_LOGON_FINISH: {
      m_cbServiceStatus = ServiceStatus_ServiceIng;
      if (!(m_dwUserRight & UR_NO_USER_RULE)) {
        BYTE rule[USER_RULE_SIZE] = {};
        m_pITCPSocket->SendData(MDM_GR_USER, SUB_GR_USER_RULE, rule, sizeof(rule));
      }
      if (m_pIGameServerItemSink)
        m_pIGameServerItemSink->OnGameLogonFinish(m_pGameServer ? m_pGameServer->wKindID : 0, u"登录完成");
      // A visit that resumes a running game.
      if (m_pIMySelfUserItem && m_pIMySelfUserItem->GetTableID() != INVALID_TABLE && !StartGameClient()) {
        m_pITCPSocket->CloseSocket(true);
        m_cbServiceStatus = ServiceStatus_NetworkDown;
      }
      return true;
    }
    case SUB_GR_UPDATE_NOTIFY: {
      m_pITCPSocket->CloseSocket(false);
      if (wDataSize >= 15 && m_pIGameServerItemSink) {
        const BYTE value = in.u8();
        const BYTE must = in.u8();
        const BYTE advise = in.u8();
        m_pIGameServerItemSink->OnUpdateNotify(value, must, advise);
      }
      return false;
    }
    default:
      return true;
  }
}

bool GameServerItem::OnSocketMainConfig(WORD wSubCmdID, void* pData, WORD wDataSize) {
  zg::WireReader in(pData, wDataSize);
  switch (wSubCmdID) {
    case SUB_GR_CONFIG_SERVER: {
      const WORD tables = in.u16();
      const WORD chairs = in.u16();
      m_wServerType = in.u16();
      m_dwServerRule = in.u32();
      if (m_pITableFrame)
        m_pITableFrame->ConfigTableFrame(tables, chairs, m_dwServerRule, m_wServerType,
                                         m_pGameServer ? m_pGameServer->wServerID : 0);
      return true;
    }
    case SUB_GR_CONFIG_FINISH:
      if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnConfigFinish();
      return true;
    case SUB_GR_CONFIG_USER_RIGHT:
      m_dwUserRight = in.u32();
      if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnConfigUserRight(m_dwUserRight);
      if (m_pIClientKernel->IsServiceStatus()) m_pIClientKernel->OnGameUserRight(m_dwUserRight);
      return true;
    default:
      return true;
  }
}

bool GameServerItem::OnSocketMainUser(WORD wSubCmdID, void* pData, WORD wDataSize) {
  switch (wSubCmdID) {
    case SUB_GR_USER_ENTER:
      return OnSocketSubUserEnter(pData, wDataSize);
    case SUB_GR_USER_SCORE:
      return OnSocketSubUserScore(pData, wDataSize);
    case SUB_GR_USER_STATUS:
      return OnSocketSubUserStatus(pData, wDataSize);
    case SUB_GR_REQUEST_FAILURE:
      return OnSocketSubRequestFailure(pData, wDataSize);
    case SUB_GR_USER_INVITE:
      return OnSocketSubUserInvite(pData, wDataSize);
    case SUB_GR_USER_WAIT_DISTRIBUTE:
      return OnSocketSubWaitDistribute(pData, wDataSize);
    case SUB_GR_USER_PASS_ON:
      return !m_pIGameServerItemSink ||
             m_pIGameServerItemSink->OnEventTCPSocketRead(MDM_GR_USER, wSubCmdID, pData, wDataSize);
    case SUB_GR_PROPERTY_FAILURE: {
      // Each field only when the body holds it.
      zg::WireReader in(pData, wDataSize);
      in.skip(2);
      const DWORD code = in.canRead(4) ? in.u32() : 0;
      const std::u16string text = TextFrom(pData, wDataSize, 6);
      if (m_pIGameServerItemSink)
        m_pIGameServerItemSink->OnSystemMessage(code == 1 ? 34 : SMT_PLAYER_TEXT, text.c_str());
      return true;
    }
    case SUB_GR_USER_TRUMPET:
      return OnSocketSubUserTrumpet(pData, wDataSize);
    default:
      return true;
  }
}

bool GameServerItem::OnSocketSubUserTrumpet(void* pData, WORD wDataSize) {
  UserTrumpet trumpet;
  if (!ReadUserTrumpet(pData, wDataSize, trumpet)) return true;
  if (!trumpet.Reaches(LogonUserData().dwAgencyID)) return true;
  if (m_pIGameServerItemSink) trumpet.Deliver(*m_pIGameServerItemSink);
  if (m_pIClientKernel->IsServiceStatus())
    m_pIClientKernel->OnEventTCPSocketRead(MDM_GR_USER, SUB_GR_USER_TRUMPET, pData, wDataSize);
  return true;
}

bool GameServerItem::OnSocketMainStatus(WORD wSubCmdID, void* pData, WORD wDataSize) {
  zg::WireReader in(pData, wDataSize);
  switch (wSubCmdID) {
    case SUB_GR_TABLE_INFO: {
      const WORD count = in.u16();
      if (wDataSize != 2u + 2u * count) return false;
      for (WORD table = 0; table < count; ++table) {
        const BYTE locked = in.u8();
        const BYTE playing = in.u8();
        if (m_pITableFrame) m_pITableFrame->SetTableStatus(table, playing == 1, locked == 1);
      }
      return true;
    }
    case SUB_GR_TABLE_STATUS: {
      const WORD table = in.u16();
      const BYTE locked = in.u8();
      const BYTE playing = in.u8();
      if (!m_pITableFrame) return true;
      m_pITableFrame->SetTableStatus(table, playing != 0, locked != 0);
      if (playing != 0 && m_pIMySelfUserItem && m_pIMySelfUserItem->GetTableID() == table &&
          (m_dwServerRule & SR_CLEAR_ON_OWN_START))
        m_pITableFrame->SetTableStatus(false);
      return true;
    }
    default:
      return true;
  }
}

bool GameServerItem::OnSocketMainInsure(WORD wSubCmdID, void* pData, WORD wDataSize) {
  zg::WireReader in(pData, wDataSize);
  IGameServerItemSink* sink = m_pIGameServerItemSink;
  switch (wSubCmdID) {
    case SUB_GR_USER_INSURE_INFO: {
      tagUserInsureInfo info{};
      info.cbValue0 = in.u8();
      info.wValue1 = in.u16();
      info.wValue3 = in.u16();
      in.skip(2);
      info.wValue7 = in.u16();
      info.lUserScore = in.i64();
      info.lUserInsure = in.i64();
      info.lUserCheck = in.i64();
      info.lValue33 = in.i64();
      ModifyLogonUser([&](tagGlobalUserInfo& u) {
        u.UserData.lUserScore = info.lUserScore;
        u.UserData.lUserInsure = info.lUserInsure;
        u.UserData.lSecondInsure = info.lUserCheck;
      });
      if (sink) sink->OnInsureInfo(info);
      return true;
    }
    case SUB_GR_USER_INSURE_SUCCESS: {
      in.skip(1);
      const SCORE score = in.i64();
      const SCORE insure = in.i64();
      const std::u16string text = TextFrom(pData, wDataSize, 17);
      ModifyLogonUser([&](tagGlobalUserInfo& u) {
        u.UserData.lUserScore = score;
        u.UserData.lUserInsure = insure;
      });
      if (sink) sink->OnInsureSuccess(static_cast<WORD>(insure), static_cast<WORD>(score), text.c_str());
      return true;
    }
    case SUB_GR_USER_INSURE_FAILURE: {
      in.skip(1);
      const WORD code = in.u16();
      const std::u16string text = TextFrom(pData, wDataSize, 5);
      if (sink) sink->OnInsureFailure(code, text.c_str());
      return true;
    }
    case SUB_GR_USER_TRANSFER_USER_INFO: {
      in.skip(1);
      const DWORD user = in.u32();
      TCHAR nick[32];
      in.tchars(nick, 32);
      if (sink) sink->OnInsureTransferUserInfo(user, nick);
      return true;
    }
    case SUB_GR_USER_EXCHANGE_RESULT: {
      const DWORD result = in.u32();
      const DWORD value = in.u32();
      const SCORE insure = in.i64();
      const SCORE check = in.i64();
      const std::u16string text = TextFrom(pData, wDataSize, 24);
      if (result == 0) {
        ModifyLogonUser([&](tagGlobalUserInfo& u) {
          u.UserData.lUserInsure = insure;
          u.UserData.lSecondInsure = check;
        });
      }
      if (sink)
        sink->OnInsureExchangeResult(result, value, static_cast<WORD>(insure), static_cast<WORD>(check), text.c_str());
      return true;
    }
    case SUB_GR_ONLINE_AWARD_RESULT:
      if (sink) sink->OnGetOnlineAwardResult(in.u8());
      return true;
    case SUB_GR_VIP_INFO_RESULT:
      if (sink) sink->OnVipInfoResult(pData, wDataSize);
      return true;
    case SUB_GR_STORE_INFO_RESULT:
      if (sink) sink->OnStoreInfoResult(pData, wDataSize);
      return true;
    default:
      return true;
  }
}

bool GameServerItem::OnSocketMainMatch(WORD wSubCmdID, void* pData, WORD wDataSize) {
  switch (wSubCmdID) {
    case SUB_GR_MATCH_ECHO:
      SendData(MDM_GR_MATCH, SUB_GR_MATCH_ECHO, pData, wDataSize);
      return true;
    case SUB_GR_MATCH_401:
    case SUB_GR_MATCH_409:
    case SUB_GR_MATCH_411:
      return !m_pIClientKernelSink || m_pIClientKernelSink->OnEventMatchMessage(SUB_GR_MATCH_411, pData, wDataSize);
    default:
      return true;
  }
}

bool GameServerItem::OnSocketMainOrder(WORD wSubCmdID, void* pData, WORD wDataSize) {
  if (wSubCmdID != SUB_GR_ORDER_LIST) return true;
  zg::WireReader in(pData, wDataSize);
  in.skip(1);
  WORD count = in.u8();
  // Only as many records as the body holds.
  const WORD held = static_cast<WORD>((wDataSize - 2) / ORDER_RECORD_SIZE);
  if (count > held) count = held;
  if (!m_pIGameServerItemSink) return true;
  const BYTE* records = static_cast<const BYTE*>(pData) + 2;
  for (WORD i = 0; i < count; ++i) m_pIGameServerItemSink->OnRankingResult(i, records + i * ORDER_RECORD_SIZE);
  m_pIGameServerItemSink->OnRankingFinish();
  return true;
}

bool GameServerItem::OnSocketMainPay(WORD wSubCmdID, void* pData, WORD wDataSize) {
  if (wSubCmdID != SUB_GR_APPLY_ORDER_RESULT && wSubCmdID != SUB_GR_PAYMENT_RESULT) return true;
  IClientKernelSink* engine = m_pIClientKernelSink;
  XZelm::xmessage message;
  if (!message.decode(static_cast<const uint8_t*>(pData), wDataSize)) {
    if (engine) engine->OnApplyOrderResult(-1, 0, 0, "", u"数据校验错误。");
    return true;
  }
  if (wSubCmdID == SUB_GR_APPLY_ORDER_RESULT) {
    if (engine)
      engine->OnApplyOrderResult(message.get_int32("errc", 0), message.get_uint16("cTal", 0),
                                 message.get_uint32("amot", 0), message.get_charptr("oid", ""),
                                 message.get_wcharptr("Desc", u""));
    return true;
  }
  const int32_t added = message.get_int32("orat", 0);
  ModifyLogonUser([&](tagGlobalUserInfo& u) { u.UserData.dwDescribe21 += static_cast<DWORD>(added); });
  if (engine)
    engine->OnPayResult(message.get_int32("errc", 0), message.get_uint8("st", 0),
                        static_cast<uint64_t>(message.get_int64("pays", 0)), message.get_wcharptr("Desc", u""));
  return true;
}

bool GameServerItem::OnSocketMainGameFrame(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) {
  if (!m_pIClientKernel->IsServiceStatus()) return true;
  return m_pIClientKernel->OnEventTCPSocketRead(wMainCmdID, wSubCmdID, pData, wDataSize);
}

bool GameServerItem::OnSocketMainSystem(WORD wSubCmdID, void* pData, WORD wDataSize) {
  if (wSubCmdID != SUB_CM_SYSTEM_MESSAGE && wSubCmdID != SUB_CM_ACTION_MESSAGE) return true;
  zg::WireReader in(pData, wDataSize);
  const WORD type = in.u16();
  const WORD length = in.u16();
  if (wSubCmdID == SUB_CM_SYSTEM_MESSAGE && wDataSize != 4u + 2u * length) return false;
  if (wSubCmdID == SUB_CM_ACTION_MESSAGE && wDataSize < 8u + 2u * length) return false;
  if (type & (SMT_CLOSE_ROOM | SMT_CLOSE_LINK)) {
    m_pITCPSocket->CloseSocket(false);
    CloseGameClient();
    m_cbServiceStatus = ServiceStatus_NetworkDown;
  }
  if (type & SMT_CLOSE_GAME) CloseGameClient();
  if (wSubCmdID == SUB_CM_SYSTEM_MESSAGE) {
    zg::WireReader text(static_cast<const BYTE*>(pData) + 4, wDataSize - 4u);
    const std::u16string message = zg::ReadBoundedText(text, length);
    if (m_pIGameServerItemSink) m_pIGameServerItemSink->OnSystemMessage(type, message.c_str());
    return true;
  }
  const DWORD value = in.u32();
  zg::WireReader text(static_cast<const BYTE*>(pData) + 8, wDataSize - 8u);
  const std::u16string message = zg::ReadBoundedText(text, length);
  if (m_pIGameServerItemSink)
    m_pIGameServerItemSink->OnActionMessage(type, value, message.c_str(), message.c_str(),
                                            static_cast<WORD>(2 * (message.size() + 1)));
  return true;
}
