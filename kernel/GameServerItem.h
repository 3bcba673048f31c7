#pragma once
// The client of one game server (a room): owns the room socket, the room's users and the
// client kernel that bridges to the game engine. It logs on, keeps users and tables up to
// date, checks and sends the player's seat requests, sends the room's bank and service
// requests and reports everything to its sink. There is one in the process; each visit
// is one InitGameRoom ... CloseGameRoom cycle on it.
//
// Threads: socket events and user events arrive on the socket's worker, timers on the
// timer thread, requests on the UI thread. One recursive lock per room covers its status,
// seat, users and kernel; every entry takes it, and the sinks, the table frame and the
// engine are called under it, so a sink may close the socket or the room from inside a
// read. The engine is looked up under the lock at each call, so once
// SetClientKernelSink(other) has returned nothing can still reach the engine it replaced.
#include <mutex>

#include "kernel/ClientKernel.h"
#include "kernel/ClientUserManager.h"
#include "kernel/GameListData.h"
#include "kernel/ITableFrame.h"
#include "kernel/RoomMessages.h"
#include "net/TCPSocket.h"

// {6AE24D37-AADD-4B67-AFD5-12468CA60270}
constexpr GUID IID_IGameServerItem = {0x6AE24D37, 0xAADD, 0x4B67, {0xAF, 0xD5, 0x12, 0x46, 0x8C, 0xA6, 0x02, 0x70}};
// {EAA6D02F-E62C-4600-A123-B2904818932A}
constexpr GUID IID_IGameServerItemSink = {0xEAA6D02F, 0xE62C, 0x4600, {0xA1, 0x23, 0xB2, 0x90, 0x48, 0x18, 0x93, 0x2A}};

// Service status of the room.
enum : BYTE {
  ServiceStatus_Unknow = 0,
  ServiceStatus_Entering = 1,
  ServiceStatus_Validate = 2,
  ServiceStatus_RecvInfo = 3,
  ServiceStatus_ServiceIng = 4,
  ServiceStatus_NetworkDown = 5,
};

constexpr WORD ROOM_SOCKET_ID = 2;

// The room's reports to the application (its room sink). Calls come on the socket thread
// (OnTimer on the timer thread) under the room's lock.
struct IGameServerItemSink : public IUserManagerSink {
  virtual DWORD GetGameVersion() = 0;
  virtual WORD GetBehaviorFlags() = 0;
  virtual WORD GetPageTableCount() = 0;
  virtual WORD GetViewTableNo() = 0;
  virtual const TCHAR* GetRoomPassword() = 0;
  virtual bool OnEventTCPSocketLink(int nErrorCode) = 0;
  virtual bool OnEventTCPSocketShut(BYTE cbShutReason) = 0;
  virtual bool OnEventTCPSocketRead(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) = 0;
  virtual bool OnSystemMessage(WORD wType, const TCHAR* pszText) = 0;
  virtual bool OnActionMessage(WORD wType, DWORD dwValue, const TCHAR* pszText, const void* pData, WORD wDataSize) = 0;
  virtual bool OnConfigFinish() = 0;
  virtual bool OnConfigUserRight(DWORD dwUserRight) = 0;
  virtual bool OnGameLogonSuccess(LONG lCode, const TCHAR* pszText) = 0;
  virtual bool OnGameLogonFailure(LONG lCode, const TCHAR* pszText) = 0;
  virtual bool OnGameLogonFinish(WORD wKindID, const TCHAR* pszText) = 0;
  virtual bool OnUpdateNotify(BYTE cbValue, BYTE cbMustUpdate, BYTE cbAdviceUpdate) = 0;
  virtual bool OnUserInvite(IClientUserItem* pIClientUserItem, WORD wTableID) = 0;
  virtual bool OnInsureInfo(const tagUserInsureInfo& InsureInfo) = 0;
  virtual bool OnInsureSuccess(WORD wInsureLow, WORD wScoreLow, const TCHAR* pszText) = 0;
  virtual bool OnInsureFailure(LONG lCode, const TCHAR* pszText) = 0;
  virtual bool OnInsureTransferUserInfo(DWORD dwUserID, const TCHAR* pszNickName) = 0;
  virtual bool OnInsureExchangeResult(DWORD dwResult, DWORD dwValue, WORD wInsureLow, WORD wCheckLow,
                                      const TCHAR* pszText) = 0;
  virtual bool OnGetOnlineAwardResult(BYTE cbGranted) = 0;
  virtual bool OnVipInfoResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnStoreInfoResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnStartGameClient() = 0;
  virtual bool OnRankingResult(WORD wIndex, const void* pRecord) = 0;
  virtual bool OnRankingFinish() = 0;
  virtual bool OnValidateSMSCode() = 0;
  virtual bool OnTimer(DWORD dwTimerID, DWORD dwParameter) = 0;
  virtual bool OnUserTrumpet(const TCHAR* pszSender, const TCHAR* pszText, DWORD dwColor) = 0;
  virtual bool OnUserTyphon(const TCHAR* pszSender, const TCHAR* pszText, DWORD dwColor) = 0;
  virtual bool OnUserSuperTyphon(const TCHAR* pszSender, const TCHAR* pszText, DWORD dwColor) = 0;

 protected:
  ~IGameServerItemSink() = default;
};

struct IGameServerItem : public IUnknownEx {
  virtual bool InitGameRoom(tagGameServer* pGameServer, ITableFrame* pITableFrame,
                            IGameServerItemSink* pIGameServerItemSink, const TCHAR* pszRoomPassword) = 0;
  virtual bool SendLogonPacket(const TCHAR* pszPassword) = 0;
  virtual bool CloseGameRoom() = 0;
  virtual IClientUserItem* GetMyselftUserItem() = 0;
  virtual IPlazaUserManager* GetClientUserManager() = 0;
  virtual bool PerformLookonAction(WORD wTableID, WORD wChairID) = 0;
  virtual bool PerformStandUpAction(WORD wTableID, WORD wChairID) = 0;
  virtual bool PerformSitDownAction(WORD wTableID, WORD wChairID, const char* pszPassword) = 0;
  virtual bool UserInfoReq(WORD wValue, DWORD dwValue) = 0;
  virtual bool UserChairReq() = 0;
  virtual bool ChairUserInfoReq(WORD wTableID, WORD wChairID) = 0;
  virtual bool InsureQueryInfo() = 0;
  virtual bool InsureSaveScore(SCORE lScore) = 0;
  virtual bool InsureTakeScore(SCORE lScore, const TCHAR* pszInsurePass, const TCHAR* pszCode) = 0;
  virtual bool InsureTransferQueryUser() = 0;
  virtual bool InsureTransferScore(BYTE cbByNickName, const char* pszTarget, DWORD dwScore,
                                   const char* pszInsurePass) = 0;
  virtual bool InsureCheckAndGoldExchange(int nValue, SCORE lScore, const TCHAR* pszInsurePass) = 0;
  virtual WORD SendData(WORD wMainCmdID, WORD wSubCmdID) = 0;
  virtual WORD SendData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) = 0;
  virtual bool SetClientKernelSink(IClientKernelSink* pIClientKernelSink) = 0;
  virtual bool StartGameClient() = 0;
  virtual bool StartClientFinish() = 0;
  virtual bool CloseGameClient() = 0;
  virtual BYTE GetServiceStatus() = 0;
  virtual bool RankingQueryInfo(DWORD dwValue, BYTE cbValue) = 0;
  virtual bool OnClientKernelClose() = 0;
  virtual DWORD GetGameVerision() = 0;
  virtual bool GetSmsCode() = 0;
  virtual bool SetTimer(DWORD dwTimerID, DWORD dwElapse, DWORD dwRepeat, DWORD dwParameter) = 0;
  virtual bool KillTimer(DWORD dwTimerID) = 0;
  virtual bool KillAllTimer() = 0;
  virtual bool ApplyOrder(WORD wServerID, BYTE cbValue, WORD wChannelID, WORD wChannelTotal, DWORD dwAmount,
                          const char* pszAid) = 0;
  virtual bool OnPayResult(WORD wServerID, WORD wChannelID, WORD wChannelTotal, DWORD dwAmount, const char* pszOrderID,
                           const char* pszReceipt) = 0;
  virtual bool AddCoinAfterGoogle(SCORE lScore) = 0;
  virtual bool GetOnlineAward() = 0;
  virtual bool QueryVIPInformation(DWORD dwValue) = 0;
  virtual bool QueryStoreInformation(BYTE cbValue) = 0;

 protected:
  ~IGameServerItem() = default;
};

class GameServerItem : public IGameServerItem, public ITCPSocketSink, public IUserManagerSink {
 public:
  static GameServerItem* m_pGameRoom;

  // Makes the room's socket, user manager and kernel; when one cannot be made, IsReady()
  // is false and the object may only be destroyed (CreateGameRoom then gives null).
  GameServerItem();
  virtual ~GameServerItem();
  GameServerItem(const GameServerItem&) = delete;
  GameServerItem& operator=(const GameServerItem&) = delete;

  void Release() override { delete this; }
  void* QueryInterface(const GUID& iid, DWORD version) override;
  bool IsReady() const { return m_pITCPSocket != nullptr; }

  // IGameServerItem
  bool InitGameRoom(tagGameServer* pGameServer, ITableFrame* pITableFrame, IGameServerItemSink* pIGameServerItemSink,
                    const TCHAR* pszRoomPassword) override;
  bool SendLogonPacket(const TCHAR* pszPassword) override;
  bool CloseGameRoom() override;
  IClientUserItem* GetMyselftUserItem() override;
  IPlazaUserManager* GetClientUserManager() override;
  bool PerformLookonAction(WORD wTableID, WORD wChairID) override;
  bool PerformStandUpAction(WORD wTableID, WORD wChairID) override;
  bool PerformSitDownAction(WORD wTableID, WORD wChairID, const char* pszPassword) override;
  bool UserInfoReq(WORD wValue, DWORD dwValue) override;
  bool UserChairReq() override;
  bool ChairUserInfoReq(WORD wTableID, WORD wChairID) override;
  bool InsureQueryInfo() override;
  bool InsureSaveScore(SCORE lScore) override;
  bool InsureTakeScore(SCORE lScore, const TCHAR* pszInsurePass, const TCHAR* pszCode) override;
  bool InsureTransferQueryUser() override;
  bool InsureTransferScore(BYTE cbByNickName, const char* pszTarget, DWORD dwScore, const char* pszInsurePass) override;
  bool InsureCheckAndGoldExchange(int nValue, SCORE lScore, const TCHAR* pszInsurePass) override;
  WORD SendData(WORD wMainCmdID, WORD wSubCmdID) override;
  WORD SendData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) override;
  bool SetClientKernelSink(IClientKernelSink* pIClientKernelSink) override;
  bool StartGameClient() override;
  bool StartClientFinish() override;
  bool CloseGameClient() override;
  BYTE GetServiceStatus() override;
  bool RankingQueryInfo(DWORD dwValue, BYTE cbValue) override;
  bool OnClientKernelClose() override;
  DWORD GetGameVerision() override { return 0; }
  bool GetSmsCode() override;
  bool SetTimer(DWORD dwTimerID, DWORD dwElapse, DWORD dwRepeat, DWORD dwParameter) override;
  bool KillTimer(DWORD dwTimerID) override;
  bool KillAllTimer() override;
  bool ApplyOrder(WORD wServerID, BYTE cbValue, WORD wChannelID, WORD wChannelTotal, DWORD dwAmount,
                  const char* pszAid) override;
  bool OnPayResult(WORD wServerID, WORD wChannelID, WORD wChannelTotal, DWORD dwAmount, const char* pszOrderID,
                   const char* pszReceipt) override;
  bool AddCoinAfterGoogle(SCORE lScore) override;
  bool GetOnlineAward() override;
  bool QueryVIPInformation(DWORD dwValue) override;
  bool QueryStoreInformation(BYTE cbValue) override;

  // ITCPSocketSink (socket worker)
  bool OnEventTCPSocketLink(WORD wSocketID, int nErrorCode) override;
  bool OnEventTCPSocketShut(WORD wSocketID, BYTE cbShutReason) override;
  bool OnEventTCPSocketRead(WORD wSocketID, TCP_Command Command, void* pData, WORD wDataSize) override;

  // IUserManagerSink (socket worker, from the user manager)
  void OnUserItemAcitve(IClientUserItem* pIClientUserItem) override;
  void OnUserItemDelete(IClientUserItem* pIClientUserItem) override;
  void OnUserFaceUpdate(IClientUserItem* pIClientUserItem) override;
  void OnUserItemUpdate(IClientUserItem* pIClientUserItem, const tagMobileUserScore& LastScore) override;
  void OnUserItemUpdate(IClientUserItem* pIClientUserItem, const tagUserStatus& LastStatus) override;
  void OnUserItemUpdate(IClientUserItem* pIClientUserItem, const tagUserAttrib& UserAttrib) override;

  // The trumpet carries the logged-on user's agent id; the two numbers are not sent.
  bool SendTrumpet(WORD wTrumpetKind, DWORD dwValue, DWORD dwAgentID, const TCHAR* pszText);

  // Room timers, with the plaza's id less 3000 (timer thread).
  bool OnEventTimer(DWORD dwTimerID, DWORD dwBindParameter);

  // The table rule; false with up to 128 bytes of GBK text in pszMessage when refused.
  bool EfficacyTableRule(WORD wTableID, WORD wChairID, bool bSkipUserCheck, char* pszMessage);

  // The room lock, for code that reads the users or the tables from another thread.
  std::recursive_mutex& GetServiceLock() { return m_ServiceLock; }
  // The socket, so tests and the demo can shorten its time-outs.
  ITCPSocket* GetSocket() { return m_pITCPSocket; }

 private:
  // The read side: the answer tables, one per main command (GameServerItemAnswers.cpp).
  friend struct RoomAnswers;

  // Users and seats: each reads its body through the reader its table row hands it.
  bool OnSocketSubUserEnter(zg::WireReader& in);
  bool OnSocketSubUserScore(zg::WireReader& in);
  bool OnSocketSubUserStatus(zg::WireReader& in);
  bool OnSocketSubRequestFailure(zg::WireReader& in);
  bool OnSocketSubUserInvite(zg::WireReader& in);
  bool OnSocketSubWaitDistribute(zg::WireReader& in);
  bool OnSocketSubUserTrumpet(zg::WireReader& in);
  void SendServerInfo();
  void SendTableUsers();
  // The "in a game" guard of the seat requests; false (with the message) when playing.
  bool CheckNotPlaying();
  // Clears the chair of the previous request when the table frame shows the own user.
  void ClearRequestedChair();
  void ShowMessage(const TCHAR* pszText);
  void ShowMessage(const char* pszUtf8Text);
  void ShowGbkMessage(const char* pszGbkText);
  void UpdateOnlineCount();
  // The own user's head word and bank blocks into the logged-on user's data.
  void ModifyLogonUserBlocks(const tagUserInfo& info, const void* pData, WORD wDataSize);
  bool IsServing() const { return m_cbServiceStatus == ServiceStatus_ServiceIng; }
  WORD ChairCount();

  std::recursive_mutex m_ServiceLock;

  DWORD m_dwGameVersion;
  ITCPSocket* m_pITCPSocket;
  IGameServerItemSink* m_pIGameServerItemSink;
  ITableFrame* m_pITableFrame;
  IClientKernel* m_pIClientKernel;
  IClientKernelSink* m_pIClientKernelSink;
  IPlazaUserManager* m_pIPlazaUserManager;
  tagGameServer* m_pGameServer;  // points at m_GameServer while a room is set
  tagGameServer m_GameServer;    // our copy: the caller's record may go
  TCHAR m_szRoomPassword[33];
  WORD m_wReqTableID;
  WORD m_wReqChairID;
  WORD m_wSpareChairID;
  WORD m_wServerType;
  DWORD m_dwServerRule;
  BYTE m_cbServiceStatus;
  DWORD m_dwUserRight;
  DWORD m_dwMasterRight;
  IClientUserItem* m_pIMySelfUserItem;
};

// The factories refuse a room whose parts could not be made.
inline bool ComponentReady(const GameServerItem& room) { return room.IsReady(); }
