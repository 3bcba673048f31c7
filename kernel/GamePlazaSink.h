#pragma once
// The sink of the plaza connection: one call per plaza answer, on the plaza socket's
// thread (OnTimer on the timer thread). The application's lobby root implements it.
// Every call returns true when it took the answer and false when it refused it.
#include "net/KernelTypes.h"
#include "net/TCPSocket.h"
#include "net/UnknownEx.h"

// {13483BCB-EF4E-4BC9-B471-B744787F2240}
constexpr GUID IID_IGamePlazaSink = {
    0x13483BCB, 0xEF4E, 0x4BC9, {0xB4, 0x71, 0xB7, 0x44, 0x78, 0x7F, 0x22, 0x40}};

struct IGamePlazaSink : public IUnknownEx {
  // Connection.
  virtual bool OnEventGamePlazaLink(int nErrorCode) = 0;
  virtual bool OnEventGamePlazaShut(BYTE cbShutReason) = 0;
  virtual bool OnEventGamePlazaRead(TCP_Command Command, void* pData, WORD wDataSize) = 0;
  // User service answers.
  virtual bool OnQueryInsureInfo(bool bSuccess, const void* pInsureInfo, WORD wDataSize) = 0;
  virtual bool OnQueryIndividualUserInfo() = 0;
  virtual bool OnModifyLogonPassword(bool bSuccess, const TCHAR* pszDescribe, LONG lResultCode) = 0;
  virtual bool OnModifyInsurePassword(bool bSuccess, const TCHAR* pszDescribe, LONG lResultCode) = 0;
  virtual bool OnUserSaveScore(bool bSuccess, const TCHAR* pszDescribe) = 0;
  virtual bool OnQueryUserInfoResult(DWORD dwUserID, const TCHAR* pszNickName) = 0;
  virtual bool OnUserCheckExchangeResult(bool bSuccess, const TCHAR* pszDescribe) = 0;
  virtual bool OnPropertyHandleResult(BYTE cbHandleType, LONG lResultCode, const TCHAR* pszDescribe) = 0;
  virtual bool OnEntityDateFinish(const void* pData, WORD wDataSize) = 0;
  virtual bool OnPublishSuccess(LONG lResultCode, const TCHAR* pszDescribe) = 0;
  virtual bool OnTradeStatusFinish(const void* pData, WORD wDataSize) = 0;
  virtual bool OnExchangeResult(BYTE cbResult, WORD wValue) = 0;
  virtual bool OnUserModifyIndividul(bool bSuccess, const TCHAR* pszDescribe) = 0;
  virtual bool OnModifyNickName(bool bSuccess, const TCHAR* pszDescribe) = 0;
  virtual bool OnUserModifyFace(bool bSuccess) = 0;
  virtual bool OnQueryTaskListFinish(BYTE cbListKind) = 0;
  virtual bool OnQureyOrderListFinish(BYTE cbChartKind) = 0;
  virtual bool OnQueryForumListFinish(BYTE cbListKind) = 0;
  virtual bool OnTaskFinish(bool bSuccess, const TCHAR* pszDescribe) = 0;
  virtual bool OnQueryInsureRecord(BYTE cbRecordKind) = 0;
  // pszSender null: a system message.
  virtual bool OnMessage(const TCHAR* pszSender, const TCHAR* pszMessage) = 0;
  virtual bool OnBindPhoneResult(const char* pszDescribe) = 0;
  // Plaza log-on by user id.
  virtual bool OnGamePlazaSuccess(int nResultCode, const char* pszDescribe) = 0;
  virtual bool OnGamePlazaFailure(int nErrorCode, const char* pszDescribe) = 0;
  virtual bool OnGamePlazaUpdateLogonServer() = 0;
  virtual bool OnGetSMSCodeResult(int nResultCode, const TCHAR* pszDescribe) = 0;
  // Orders and payments.
  virtual bool OnApplyOrderResult(int nErrorCode, WORD wChannelTotal, DWORD dwAmount, const char* pszOrderID,
                                  const TCHAR* pszDescribe) = 0;
  virtual bool OnPayResult(int nErrorCode, BYTE cbScoreType, SCORE lPayScore, const TCHAR* pszDescribe) = 0;
  virtual bool OnServerOnLineFinish() = 0;
  virtual bool OnTimer(DWORD dwTimerID, DWORD dwBindParameter) = 0;
  // Awards, store and sign-in.
  virtual bool OnVIPInfoResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnAwardOnlineSuccess(bool bSuccess) = 0;
  virtual bool OnStoreItemResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnSignItemResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnSpreaderAwardResult(const void* pData, WORD wDataSize) = 0;
  // Chat, friends and groups.
  virtual bool onReceiveLobbyChatMessage(const void* pData, WORD wDataSize) = 0;
  virtual bool onReceiveGroupChatMessage(const void* pData, WORD wDataSize) = 0;
  virtual bool onReceivePrivateChatMessage(const void* pData, WORD wDataSize) = 0;
  virtual bool OnAddFriendResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnFriendModifyMessage(const void* pData, WORD wDataSize) = 0;
  virtual bool OnGetMyFriendsResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnDeleteFriendResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnNotifyMessage(const void* pData, WORD wDataSize) = 0;
  virtual bool OnCreateGroupSuccess(const void* pData, WORD wDataSize) = 0;
  virtual bool OnCreateGroupFail(const void* pData, WORD wDataSize) = 0;
  virtual bool OnGetMyGroupListResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnRequestAddGroupSuccess(const void* pData, WORD wDataSize) = 0;
  virtual bool OnRequestAddGroupFail(const void* pData, WORD wDataSize) = 0;
  virtual bool OnAddGroupRequest(const void* pData, WORD wDataSize) = 0;
  virtual bool OnGroupNotify(const void* pData, WORD wDataSize) = 0;
  // Mail.
  virtual bool OnNotifyMail() = 0;
  virtual bool OnGetMailResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnGetMailAwardResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnDeleteMailSuccess(const void* pData, WORD wDataSize) = 0;
  virtual bool OnDeleteAllMailSuccess(const void* pData, WORD wDataSize) = 0;
  virtual bool OnUpdateVersionResult(const void* pData, WORD wDataSize) = 0;
  // Lottery.
  virtual bool OnUpdateTicket(const void* pData, WORD wDataSize) = 0;
  virtual bool OnQueryTicketInfoResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnBetTicketResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnTicketHistoryResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnClearTicketHistory() = 0;
  virtual bool OnTicketBetRecord(const void* pData, WORD wDataSize) = 0;
  virtual bool OnTicketCurBetRecord(const void* pData, WORD wDataSize) = 0;
  virtual bool OnGoldRate(const void* pData, WORD wDataSize) = 0;
  // Slot games.
  virtual bool OnOperateScoreResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnEnterTigerGameResult(const void* pData, WORD wDataSize) = 0;
  virtual bool OnExitTigerGameResult(const void* pData, WORD wDataSize) = 0;

 protected:
  ~IGamePlazaSink() = default;
};
