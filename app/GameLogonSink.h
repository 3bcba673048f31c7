#pragma once
// The sink of the log-on mission. It does not drive the UI: it keeps the link state and
// the outcome for the log-on scene to poll, keeps the refusal text, and posts the
// answers that need a dialog as "onsafety". A successful log-on is remembered in the
// users tree ("UserDefault.xml") and hands the session over to the plaza connection.
//
// Threads: the mission's callbacks arrive on the log-on socket's worker; ConnectServer
// and the stored-user operations are for the UI thread. The polled bytes are atomics
// (written with release, read with acquire) and the texts sit behind a lock, so a poller
// that sees an outcome also sees its message, host and port.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/Notices.h"
#include "kernel/MissionLogon.h"

class UsersTree;
class CredentialSeal;

class CGameLogonSink : public IGameLogonSink {
 public:
  // Link states.
  enum : BYTE {
    LINK_IDLE = 0,  // idle, or the connect call failed
    LINK_CONNECTING = 1,
    LINK_CONNECTED = 4,
    LINK_CLOSED = 5,  // after every outcome and after a lost link
  };
  // Outcomes.
  enum : BYTE {
    RESULT_NONE = 0,
    RESULT_LOGGED_ON = 1,
    RESULT_UPDATE = 2,
    RESULT_REFUSED = 3,
  };
  // What it posts as "onsafety": notice::Safety (app/Notices.h).
  // Account and password outputs of the stored-user readers.
  static constexpr int kCredentialSize = 64;

  // Reads the app context (edition, endpoints, UI thread, clock) and the up-links (the
  // log-on scene's statics): set them first.
  CGameLogonSink();
  virtual ~CGameLogonSink();
  CGameLogonSink(const CGameLogonSink&) = delete;
  CGameLogonSink& operator=(const CGameLogonSink&) = delete;

  // A member of the lobby root, which destroys it with itself.
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override;

  // The lobby root's links to its sink. The account the lobby remembers for a log-on from
  // the lobby: true, with both, while the lobby offers one (none by default).
  void SetLobbyStartUser(std::function<bool(std::string& account, std::string& password)> user);
  // The hand-over of a successful log-on to the plaza connection, on the socket thread.
  // By default HandOverToPlaza.
  void SetHandOver(std::function<void()> handOver);
  // CMissionPlaza::PerformClose, then CMissionPlaza::SetTimer(13, 5, 1, 0): one timer tick
  // later the lobby root connects the plaza to the same server.
  static void HandOverToPlaza();

  void InitLogonMission();
  void UninitLogonMission();
  // UI thread: starts a link to the server of the last outcome, else the default one.
  bool ConnectServer();

  // Log-on socket thread.
  bool OnEventGameLogonLink(int nErrorCode) override;
  bool OnEventGameLogonShut(BYTE cbShutReason) override;
  bool OnEventGameLogonRead(TCP_Command Command, void* pData, WORD wDataSize) override;
  bool OnGameLogonSuccess(int nResultCode, const char* pszDescribe) override;
  bool OnGameLogonFinish() override;
  bool OnGameLogonFailure(int nErrorCode, const char* pszDescribe) override;
  bool OnGameLogonValidate(DWORD dwValue, DWORD dwValidateKind, DWORD dwExtra) override;
  bool OnGetSMSCodeResult(int nResultCode, const TCHAR* pszDescribe) override;
  bool OnForgetPassword(int nSuccess, const TCHAR* pszDescribe) override;
  bool OnUpdateNotify(BYTE cbMustUpdate, BYTE cbAdviceUpdate, DWORD dwCurrentVersion,
                      const char* pszDescribe) override;
  bool OnLogonUserOnlineTime(DWORD& dwUserID, int nSeconds) override;

  // What the log-on scene polls.
  BYTE GetLinkState() const { return m_cbLinkState.load(std::memory_order_acquire); }
  BYTE GetLogonResult() const { return m_cbResult.load(std::memory_order_acquire); }
  void ClearLogonResult() { m_cbResult.store(RESULT_NONE, std::memory_order_release); }
  std::string GetMessage() const;
  WORD GetLogonPort() const;
  std::string GetLogonHost() const;
  const std::string& GetDefaultHost() const { return m_strDefaultHost; }

  // Stored users (UI thread). Account and password outputs hold kCredentialSize bytes.
  // The last user whatever his log-on type.
  bool GetLastLogonUserWithOutLoginType(DWORD& dwUserID, char* pszAccount, char* pszPassword, int& nType);
  // The same among users whose stored type equals nType.
  bool GetLastLogonUser(DWORD& dwUserID, char* pszAccount, char* pszPassword, int& nType);
  void GetLogonUserAward(DWORD& dwUserID, bool* pbAward);
  void setLogonuserAward(DWORD& dwUserID, int nIndex, bool bValue);
  void GetLogonUserCurGuide(DWORD& dwUserID, int nKindID, int& nCurrent, int& nTotal);
  void setLogonUserGuide(DWORD& dwUserID, int nKindID, int nStep);
  bool isFinishOfGuide(DWORD& dwUserID, int nKindID);
  // The lobby's password change: the user's "pswd" takes the new digest, sealed.
  bool SetLogonUserPassword(DWORD dwUserID, const char* pszPassword);

  // The stored-user write of a log-on (UI thread); OnGameLogonSuccess posts it.
  void StoreLogonUser(DWORD dwUserID, const std::string& account, const std::string& password);

 private:
  // Sets the outcome: message, then result, then link state.
  void SetOutcome(const std::string& message, BYTE cbResult);
  void SetLinkState(BYTE cbState);
  void CopyLogonServer();
  bool FindLastUser(bool bMatchType, DWORD& dwUserID, char* pszAccount, char* pszPassword, int& nType);
  void PostSafety(notice::Safety type, long long llValue, const TCHAR* pszText);

  std::atomic<BYTE> m_cbLinkState;
  std::atomic<BYTE> m_cbResult;
  mutable std::mutex m_TextLock;  // guards the three fields below
  WORD m_wPort;
  char m_szHost[46];
  std::string m_strMessage;
  std::string m_strDefaultHost;
  std::function<bool(std::string&, std::string&)> m_LobbyStartUser;
  std::function<void()> m_HandOver;
  // Tasks posted to the UI thread hold this weakly: a sink gone before its task runs is
  // not touched.
  std::shared_ptr<int> m_pAlive;
};
