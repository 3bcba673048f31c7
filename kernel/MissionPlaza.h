#pragma once
// The persistent plaza connection, opened after an account log-on and kept for the whole
// lobby life: it logs on again by user id, owns the plaza timers (ids 0-2999), sends the
// lobby's requests and hands every answer to one IGamePlazaSink on its socket thread.
//
// Every sender returns true only when the socket really sent its packet; most refuse
// unless the connection is logged on (state 4).
#include <atomic>
#include <cstdint>
#include <vector>

#include "kernel/GamePlazaSink.h"
#include "kernel/GameTaskInfo.h"
#include "net/KernelTypes.h"
#include "net/TCPSocket.h"
#include "net/UnknownEx.h"

// The plaza socket's id, passed back in every socket event.
constexpr WORD PLAZA_SOCKET_ID = 3;

// Connection states.
enum : BYTE {
  PLAZA_STATUS_IDLE = 0,
  PLAZA_STATUS_CONNECTING = 1,
  PLAZA_STATUS_LINKED = 2,  // log-on by user id sent
  PLAZA_STATUS_LOGON = 4,
  PLAZA_STATUS_SHUT = 5,
};

// Plaza timer ids end here.
constexpr DWORD PLAZA_TIMER_LIMIT = 3000;

struct PlazaAnswers;

class CMissionPlaza : public ITCPSocketSink {
 public:
  static CMissionPlaza* m_pMissionPlaza;

  CMissionPlaza();
  CMissionPlaza(const CMissionPlaza&) = delete;
  CMissionPlaza& operator=(const CMissionPlaza&) = delete;

  // A member of the plaza root, which owns its life: Release does nothing.
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override;

  bool OnEventTCPSocketLink(WORD wSocketID, int nErrorCode) override;
  bool OnEventTCPSocketShut(WORD wSocketID, BYTE cbShutReason) override;
  bool OnEventTCPSocketRead(WORD wSocketID, TCP_Command Command, void* pData, WORD wDataSize) override;

  // Kills the plaza timers, releases the socket and deletes the task store.
  virtual ~CMissionPlaza();

  // ---- connection and timers, in the order of their slots ----
  // "%d.%d.%d.%d" from the four bytes, lowest first, then the host form.
  virtual bool Connect(DWORD dwServerIP, WORD wPort);
  // The host (cut to 45 characters) and port become the stored log-on server.
  virtual bool Connect(const char* pszHost, WORD wPort);
  virtual bool PerformClose();
  // From the timer thread (routed by the plaza root): the sink gets OnTimer.
  virtual bool OnEventTimer(DWORD dwTimerID, DWORD dwBindParameter);
  // Ids 0-2999 only, through the plaza root's timer engine.
  virtual bool SetTimer(DWORD dwTimerID, DWORD dwElapse, DWORD dwRepeat, DWORD dwBindParameter);
  virtual bool KillTimer(DWORD dwTimerID);
  virtual bool KillAllTimer();

  // Null clears the sink and succeeds.
  bool SetGamePlazaSink(IUnknownEx* pIUnknownEx);
  // Releases the socket and waits for its threads; the owner calls it before the user
  // block and the lists that the socket thread writes go away.
  void ReleaseSocket();
  BYTE GetMissionStatus() const { return m_cbStatus.load(); }
  GameTaskInfo* GetGameTaskInfo() const { return m_pGameTaskInfo.load(); }

  // ---- answers also routed here by the log-on connection ----
  bool OnSocketGPServerList(TCP_Command Command, void* pData, WORD wDataSize);
  bool OnSocketMBTaskList(TCP_Command Command, void* pData, WORD wDataSize);

  // ---- user service (main 3) ----
  bool ModifyLogonPassword(const TCHAR* pszScrPassword, const TCHAR* pszDesPassword);
  bool ModifyInsurePassword(const TCHAR* pszScrPassword, const TCHAR* pszDesPassword);
  bool BindUserMobilePhone(WORD wKind, const TCHAR* pszMobilePhone, const TCHAR* pszSMSCode);
  bool ModifyUserPhoneBind(WORD wKind, const TCHAR* pszSMSCode);
  // Null data: 3/201 (a built-in face); otherwise 3/202 with the picture, refused over
  // 8256 bytes.
  bool UserModifyFace(WORD wFaceID, const void* pFaceData, WORD wDataSize);
  bool QueryUserInfo();
  // The stored gender is sent; cbGender is kept for the callers' sake.
  bool UserModifyIndividul(BYTE cbGender, const TCHAR* pszText1, const TCHAR* pszText2, const TCHAR* pszText3,
                           const TCHAR* pszText4, const TCHAR* pszText5, const TCHAR* pszText6,
                           const TCHAR* pszText7, const TCHAR* pszText8, const TCHAR* pszText9,
                           const TCHAR* pszText10);
  bool GetSMSCode();
  bool GetBindMobileSMSCode(const TCHAR* pszMobilePhone);
  bool ModifyNickName(const TCHAR* pszNickName);
  bool UserSaveScore(SCORE lSaveScore);
  bool UserTakeScore(SCORE lTakeScore, const TCHAR* pszInsurePass, const TCHAR* pszCode);
  bool InsureTransferScore(BYTE cbByNickName, const TCHAR* pszTarget, DWORD dwAmount,
                           const TCHAR* pszInsurePass, const TCHAR* pszCode);
  bool QueryInsureInfo();
  bool InsureTransferQueryUser(BYTE cbByNickName, const TCHAR* pszTarget);
  // The amount goes out as hundredths; an amount whose hundredths overflow is refused.
  bool UserExchangeCheck(LONG lValue, SCORE lAmount, const TCHAR* pszInsurePass);
  bool QueryEntityDate();
  bool CheckOnlineChargeTrade(const TCHAR* pszTrade);
  bool PublishForum(const TCHAR* pszTitle, const TCHAR* pszContent, DWORD dwParentID);
  bool QueryBackpack();
  bool PrizeExchange(WORD wPrizeID, const TCHAR* pszText1, const TCHAR* pszText2, const TCHAR* pszText3);
  bool QueryVIPInformation(DWORD dwValue);
  bool GetOnlineAward();
  bool QueryStoreItem(BYTE cbPage);
  bool QuerySignItem();
  bool GetSpreaderAward(DWORD dwValue);
  bool OnGetMail(LONG lValue);
  bool OnReadMail(LONG lMailID);
  bool OnGetMailAward(LONG lMailID);
  bool OnDeleteMail(LONG lMailID);
  bool OnDeleteAllMail();
  bool OnGetUpdateAward(BYTE cbValue, const char* pszText1, const char* pszText2);
  bool OnQueryTicket();
  // Row i takes the first ten values of lists[i]; missing rows and values stay empty (11).
  bool OnTicketBet(SCORE lIssue, LONG lMultiple, BYTE cbStars, const std::vector<std::vector<BYTE>>& lists);
  bool OnGetTicketHistory(SCORE lStartIssue);
  bool OnQueryBetRecord(SCORE lStart);
  bool QueryStoreRate();
  bool OnOperateScore(SCORE lValue);
  bool OnQueryCurBetRecord(SCORE lIssue, LONG lValue);
  bool OnEnterTigerGame();
  bool OnExitTigerGame();

  // ---- server lists (main 2) ----
  bool UpdateServerInfo(WORD wServerID);
  // The servers of every kind in list order (0xFFFF), or of one kind; at most 1024.
  bool UpdateOnLineInfo();
  bool UpdateOnLineInfo(WORD wKindID);

  // ---- chat, groups, friends (mains 8, 9, 14) ----
  bool SendLobbyChatMessage(DWORD dwColor, const TCHAR* pszMessage);
  bool SendGroupChatMessage(DWORD dwGroupID, DWORD dwValue, const TCHAR* pszMessage);
  bool SendFriendChatMessage(DWORD dwFriendID, const TCHAR* pszFriendName, DWORD dwValue,
                             const TCHAR* pszMessage);
  bool CreateNewGroup(const TCHAR* pszGroupName);
  bool SearchDohaveGroup();
  bool RequestJoinGroup(const TCHAR* pszGroupName);
  bool AnswerJoinGroup(DWORD dwValueA, const TCHAR* pszText1, DWORD dwValueB, const TCHAR* pszText2,
                       WORD wAnswer, DWORD dwValueD);
  bool RequestAddFriends(DWORD dwTargetID);
  bool RequestAddFriends(const TCHAR* pszTargetName);
  bool AnswerAddFriend(DWORD dwValueA, const TCHAR* pszText1, DWORD dwValueB, const TCHAR* pszText2,
                       WORD wAnswer, DWORD dwValueD);
  bool DeleteFriend(DWORD dwFriendID);

  // ---- task and record lists (main 101) ----
  bool QueryTaskInfo(WORD wKindID);
  bool QueryTaskFinish(WORD wTaskID);
  bool QueryTaskProgress(WORD wValue);
  bool QueryCharts(BYTE cbValueA, BYTE cbValueB);
  bool QueryInsureRecord(BYTE cbType, BYTE cbPage);
  bool QueryForumList(BYTE cbValueA, BYTE cbValueB, DWORD dwPostID);

  // ---- orders and payments (XZelm) ----
  bool ApplyOrder(WORD wServiceID, BYTE cbIeg, WORD wChannelID, WORD wChannelTotal, DWORD dwAmount,
                  const char* pszAppID);
  bool OnPayResult(WORD wServiceID, WORD wChannelID, WORD wChannelTotal, DWORD dwAmount,
                   const char* pszOrderID, const char* pszReceipt);
  bool CardRecharge(DWORD dwOperatorID, const TCHAR* pszAccount, const char* pszCardID,
                    const char* pszSecurity);
  bool ApplyAgency(DWORD dwUserID, BYTE cbLevel);
  bool PropertyHandle(BYTE cbHandleType, WORD wPropertyID, WORD wItemType, BYTE cbCountType);

 private:
  friend struct PlazaAnswers;

  IGamePlazaSink* Sink() const { return m_pIGamePlazaSink.load(std::memory_order_acquire); }
  bool IsLogon() const { return m_cbStatus.load() == PLAZA_STATUS_LOGON; }
  // The one way out: true only when the socket took the whole packet.
  bool Send(WORD wMainCmdID, WORD wSubCmdID, const void* pData, size_t wDataSize);
  // A logged-on send.
  bool SendLogon(WORD wMainCmdID, WORD wSubCmdID, const void* pData, size_t wDataSize);
  // A built record; an empty one is refused.
  bool Send(WORD wMainCmdID, WORD wSubCmdID, const std::vector<BYTE>& record);
  bool SendLogon(WORD wMainCmdID, WORD wSubCmdID, const std::vector<BYTE>& record);
  // A logged-on send of one Record written by fill(out), refused while not logged on; with
  // SendUserRecord fill(out, user) also reads the logged-on user's data, copied once.
  template <typename Record, typename Fill>
  bool SendLogonRecord(WORD wMainCmdID, WORD wSubCmdID, Fill fill);
  template <typename Record, typename Fill>
  bool SendUserRecord(WORD wMainCmdID, WORD wSubCmdID, Fill fill);
  // A logged-on user-service send of the own user id alone (CMD_GP_UserID).
  bool SendUserID(WORD wSubCmdID);
  // A logged-on send of the own user id and one value (CMD_GP_UserValue).
  bool SendUserValue(WORD wMainCmdID, WORD wSubCmdID, DWORD dwValue);
  bool SendMailOperate(LONG lMailID, WORD wOperate);
  // The own user id and one word to the task service (CMD_MB_UserWord).
  bool SendUserWord(WORD wSubCmdID, WORD wValue);
  bool SendOnlineList(WORD wKindID);

  bool OnApplyPayment(TCP_Command Command, void* pData, WORD wDataSize);

  std::atomic<BYTE> m_cbStatus;
  ITCPSocket* m_pITCPSocket;
  std::atomic<IGamePlazaSink*> m_pIGamePlazaSink;
  std::atomic<GameTaskInfo*> m_pGameTaskInfo;
};
