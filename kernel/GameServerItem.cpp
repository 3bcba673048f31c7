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

std::string Narrow(const TCHAR* text, size_t bytes) {
  if (zg::IsTextEmpty(text)) return std::string();
  std::vector<char> out(bytes, 0);
  TChar2Char(text, out.data(), static_cast<int>(out.size()));
  return std::string(out.data());
}

tagGlobalUserData LogonUserData() {
  if (!CGlobalUserInfo::m_pGlobalUserInfo) return tagGlobalUserData{};
  return CGlobalUserInfo::m_pGlobalUserInfo->GetGlobalUserData();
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
