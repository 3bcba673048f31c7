#pragma once
// The root of the application's kernel side and the one plaza sink. Made once at
// start-up and reached everywhere through CGameLobby::m_pGameLobby: it makes the plaza,
// binds the log-on sink and itself, holds the resource-pack updater and the language
// texts, keeps the lobby's friend, group, mail and lottery lists, and turns every plaza
// answer into a notification of the UI queue or an engine custom event on the UI thread.
// After a plaza link failure or loss it connects again every 5 s.
//
// Threads: the plaza answers arrive on the plaza socket's worker, OnTimer on the timer
// thread; both only build payloads and hand work to the UI thread. The lists, the
// language texts, the game path and the constructor and destructor belong to the UI
// thread.
#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "app/GameDownload.h"
#include "app/GameLogonSink.h"
#include "app/LanguageTexts.h"
#include "app/LobbyLists.h"
#include "app/Notices.h"
#include "kernel/GamePlaza.h"
#include "kernel/GamePlazaSink.h"

class CGameLobby : public IGamePlazaSink {
 public:
  // Notification names and type codes: app/Notices.h. Engine custom events:
  static constexpr const char* kLobbyChatEvent = "Server_ChatMessage";
  static constexpr const char* kMarqueeEvent = "MarqueeMessage";

  // The plaza timer that connects the plaza again, and its delay after a failure.
  static constexpr DWORD kReconnectTimer = 13;
  static constexpr DWORD kReconnectDelay = 5000;

  // A text block: zero-filled, the UTF-8 form of a text, always terminated.
  static constexpr unsigned kTextBlockSize = notice::kTextBlockSize;
  using TextBlock = std::array<char, kTextBlockSize>;

  static CGameLobby* m_pGameLobby;

  // Reads the app context (config/AppContext.h) and the up-links (app/AppLinks.h): set
  // them first.
  CGameLobby();
  virtual ~CGameLobby();
  CGameLobby(const CGameLobby&) = delete;
  CGameLobby& operator=(const CGameLobby&) = delete;

  // Destroys and frees the root.
  void Release() override;
  void* QueryInterface(const GUID& iid, DWORD version) override;

  // ---- IGamePlazaSink (plaza socket thread; OnTimer on the timer thread) ----
  bool OnEventGamePlazaLink(int nErrorCode) override;
  bool OnEventGamePlazaShut(BYTE cbShutReason) override;
  bool OnEventGamePlazaRead(TCP_Command Command, void* pData, WORD wDataSize) override;
  bool OnQueryInsureInfo(bool bSuccess, const void* pInsureInfo, WORD wDataSize) override;
  bool OnQueryIndividualUserInfo() override;
  bool OnModifyLogonPassword(bool bSuccess, const TCHAR* pszDescribe, LONG lResultCode) override;
  bool OnModifyInsurePassword(bool bSuccess, const TCHAR* pszDescribe, LONG lResultCode) override;
  bool OnUserSaveScore(bool bSuccess, const TCHAR* pszDescribe) override;
  bool OnQueryUserInfoResult(DWORD dwUserID, const TCHAR* pszNickName) override;
  bool OnUserCheckExchangeResult(bool bSuccess, const TCHAR* pszDescribe) override;
  bool OnPropertyHandleResult(BYTE cbHandleType, LONG lResultCode, const TCHAR* pszDescribe) override;
  bool OnEntityDateFinish(const void* pData, WORD wDataSize) override;
  bool OnPublishSuccess(LONG lResultCode, const TCHAR* pszDescribe) override;
  bool OnTradeStatusFinish(const void* pData, WORD wDataSize) override;
  bool OnExchangeResult(BYTE cbResult, WORD wValue) override;
  bool OnUserModifyIndividul(bool bSuccess, const TCHAR* pszDescribe) override;
  bool OnModifyNickName(bool bSuccess, const TCHAR* pszDescribe) override;
  bool OnUserModifyFace(bool bSuccess) override;
  bool OnQueryTaskListFinish(BYTE cbListKind) override;
  bool OnQureyOrderListFinish(BYTE cbChartKind) override;
  bool OnQueryForumListFinish(BYTE cbListKind) override;
  bool OnTaskFinish(bool bSuccess, const TCHAR* pszDescribe) override;
  bool OnQueryInsureRecord(BYTE cbRecordKind) override;
  bool OnMessage(const TCHAR* pszSender, const TCHAR* pszMessage) override;
  bool OnBindPhoneResult(const char* pszDescribe) override;
  bool OnGamePlazaSuccess(int nResultCode, const char* pszDescribe) override;
  bool OnGamePlazaFailure(int nErrorCode, const char* pszDescribe) override;
  bool OnGamePlazaUpdateLogonServer() override;
  bool OnGetSMSCodeResult(int nResultCode, const TCHAR* pszDescribe) override;
  bool OnApplyOrderResult(int nErrorCode, WORD wChannelTotal, DWORD dwAmount, const char* pszOrderID,
                          const TCHAR* pszDescribe) override;
  bool OnPayResult(int nErrorCode, BYTE cbScoreType, SCORE lPayScore, const TCHAR* pszDescribe) override;
  bool OnServerOnLineFinish() override;
  bool OnTimer(DWORD dwTimerID, DWORD dwBindParameter) override;
  bool OnVIPInfoResult(const void* pData, WORD wDataSize) override;
  bool OnAwardOnlineSuccess(bool bSuccess) override;
  bool OnStoreItemResult(const void* pData, WORD wDataSize) override;
  bool OnSignItemResult(const void* pData, WORD wDataSize) override;
  bool OnSpreaderAwardResult(const void* pData, WORD wDataSize) override;
  bool onReceiveLobbyChatMessage(const void* pData, WORD wDataSize) override;
  bool onReceiveGroupChatMessage(const void* pData, WORD wDataSize) override;
  bool onReceivePrivateChatMessage(const void* pData, WORD wDataSize) override;
  bool OnAddFriendResult(const void* pData, WORD wDataSize) override;
  bool OnFriendModifyMessage(const void* pData, WORD wDataSize) override;
  bool OnGetMyFriendsResult(const void* pData, WORD wDataSize) override;
  bool OnDeleteFriendResult(const void* pData, WORD wDataSize) override;
  bool OnNotifyMessage(const void* pData, WORD wDataSize) override;
  bool OnCreateGroupSuccess(const void* pData, WORD wDataSize) override;
  bool OnCreateGroupFail(const void* pData, WORD wDataSize) override;
  bool OnGetMyGroupListResult(const void* pData, WORD wDataSize) override;
  bool OnRequestAddGroupSuccess(const void* pData, WORD wDataSize) override;
  bool OnRequestAddGroupFail(const void* pData, WORD wDataSize) override;
  bool OnAddGroupRequest(const void* pData, WORD wDataSize) override;
  bool OnGroupNotify(const void* pData, WORD wDataSize) override;
  bool OnNotifyMail() override;
  bool OnGetMailResult(const void* pData, WORD wDataSize) override;
  bool OnGetMailAwardResult(const void* pData, WORD wDataSize) override;
  bool OnDeleteMailSuccess(const void* pData, WORD wDataSize) override;
  bool OnDeleteAllMailSuccess(const void* pData, WORD wDataSize) override;
  bool OnUpdateVersionResult(const void* pData, WORD wDataSize) override;
  bool OnUpdateTicket(const void* pData, WORD wDataSize) override;
  bool OnQueryTicketInfoResult(const void* pData, WORD wDataSize) override;
  bool OnBetTicketResult(const void* pData, WORD wDataSize) override;
  bool OnTicketHistoryResult(const void* pData, WORD wDataSize) override;
  bool OnClearTicketHistory() override;
  bool OnTicketBetRecord(const void* pData, WORD wDataSize) override;
  bool OnTicketCurBetRecord(const void* pData, WORD wDataSize) override;
  bool OnGoldRate(const void* pData, WORD wDataSize) override;
  bool OnOperateScoreResult(const void* pData, WORD wDataSize) override;
  bool OnEnterTigerGameResult(const void* pData, WORD wDataSize) override;
  bool OnExitTigerGameResult(const void* pData, WORD wDataSize) override;

  // The backpack answer went into the task store: the lobby refreshes.
  virtual bool OnQueryBackpackFinish();

  // ---- the root's own operations (UI thread) ----
  CGameLogonSink* GetGameLogonSink() { return &m_GameLogonSink; }
  IGamePlaza* GetGamePlaza() const { return m_pIGamePlaza; }
  CGameDownload& GetGameDownload() { return m_GameDownload; }
  const LobbyLists& GetLists() const { return m_Lists; }
  // Whether the lobby was started with the remembered account; the lobby's back key then
  // never asks to log out.
  bool IsFormLobbyStart() const { return m_bFormLobbyStart; }

  // Texts of the edition's language files; an empty text for a missing key.
  engine::TextObject* readLanguageString(const char* key) const { return m_LanguageTexts.general(key); }
  engine::TextObject* readSotGameListLanguageString(const char* key) const {
    return m_LanguageTexts.slotGameList(key);
  }
  engine::TextObject* robotIDLanguageString(const char* key) const { return m_LanguageTexts.robotId(key); }

  // Makes the room sink when there is none; true.
  bool CreateRoomData();
  // The external game folder with its list file, found once; the engine's writable
  // folder when that cannot be made.
  std::string getGamePath();
  // Empties the friend-message and friend lists.
  void ClearGameData();
  DWORD StartUpApk(DWORD dwValue) { return dwValue; }

  // Whether the destructor has begun (its sink calls arm no timer).
  bool IsShuttingDown() const { return m_bShuttingDown.load(std::memory_order_acquire); }

  // A text block of a 16-bit text, turned into traditional characters first when asked.
  static TextBlock MakeTextBlock(const TCHAR* text, bool traditional);

 private:
  // Posts one notification with a copy of the payload; any thread.
  template <class Type>
  static void Post(const char* name, Type type, long long value, const void* data = nullptr, unsigned size = 0) {
    notice::post(name, type, value, data, size);
  }
  template <class Type>
  static void PostBlock(const char* name, Type type, long long value, const TCHAR* text, bool traditional) {
    const TextBlock block = MakeTextBlock(text, traditional);
    notice::post(name, type, value, block.data(), kTextBlockSize);
  }
  // Hands a task to the UI thread that runs only while the root lives.
  void RunOnUi(std::function<void()> task);
  // Raises an engine custom event with its user data (UI thread).
  static void RaiseCustomEvent(const char* name, void* userData);
  // Arms the reconnect timer unless the root is going.
  void ArmReconnect();
  // Sends the bank query on the plaza connection.
  static void QueryInsureInfo();

  IGamePlaza* m_pIGamePlaza;
  CGameLogonSink m_GameLogonSink;
  std::string m_strGamePath;
  LanguageTexts m_LanguageTexts;
  std::string m_strAccount;
  std::string m_strPassword;
  CGameDownload m_GameDownload;
  LobbyLists m_Lists;
  MailIdBook m_MailIds;
  bool m_bFormLobbyStart;
  std::atomic<bool> m_bShuttingDown;
  // Tasks for the UI thread hold this weakly: a root gone before its task runs is not
  // touched.
  std::shared_ptr<int> m_pAlive;
};

// The lobby root's log-on sink and updater; null before the root is made (UI thread).
inline CGameLogonSink* LobbyLogonSink() {
  return CGameLobby::m_pGameLobby ? CGameLobby::m_pGameLobby->GetGameLogonSink() : nullptr;
}
inline CGameDownload* LobbyUpdater() {
  return CGameLobby::m_pGameLobby ? &CGameLobby::m_pGameLobby->GetGameDownload() : nullptr;
}
