/*
 * Turns the answers of the log-on mission into state that a scene can poll. ConnectServer clears
 * the last outcome and starts a link; the socket thread then reports through the callbacks, which
 * store a link state, a result and a text, or post a notice when a dialog is needed. The server
 * address of the last answer is kept, so the next ConnectServer returns to it. A complete log-on
 * is also stored by a task on the UI thread and handed over to the plaza connection.
 */
#include "app/GameLogonSink.h"

#include <openssl/crypto.h>

#include <cstring>
#include <utility>

#include "app/AppLinks.h"
#include "app/CredentialSeal.h"
#include "config/AppContext.h"
#include "config/ClientSettings.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "net/TextConvert.h"

namespace {

const char kUpdateNotice[] = "The game hall has been upgraded, recommend you to download the update.";
const char kValidateUnknown[] = "login validate type unknown.";

// The plaza's reconnect timer, armed one timer tick after a log-on: the lobby root
// connects the plaza when it fires.
constexpr DWORD kPlazaConnectTimer = 13;
constexpr DWORD kHandOverDelay = 5;

// Validation kinds the log-on scene can answer.
constexpr DWORD kValidateKinds[] = {17, 18};

constexpr int kOnlineAwardSeconds = 3600;

struct EditionHost {
  int edition;
  const char* host;
};
// Every other edition uses the normal host.
const EditionHost kEditionHosts[] = {
    {5, zg::settings::kLogonHostBrisca},
    {6, zg::settings::kLogonHostCendral},
};

const char* DefaultHostOf(int edition) {
  // Editions 5 and 6 have rows of their own; edition 1, for instance, matches neither and falls
  // through to the normal host.
  for (const EditionHost& row : kEditionHosts)
    if (row.edition == edition) return row.host;
  return zg::settings::kLogonHostNormal;
}

}  // namespace

CGameLogonSink::CGameLogonSink()
    : m_cbLinkState(LINK_IDLE),
      m_cbResult(RESULT_NONE),
      m_wPort(0),
      m_szHost{},
      m_LobbyStartUser([](std::string&, std::string&) { return false; }),
      m_HandOver(HandOverToPlaza),
      m_pAlive(std::make_shared<int>(0)) {
  m_strDefaultHost = DefaultHostOf(zg::appContext().editionOr1());
}

void CGameLogonSink::SetLobbyStartUser(std::function<bool(std::string&, std::string&)> user) {
  if (user) m_LobbyStartUser = std::move(user);
}

void CGameLogonSink::SetHandOver(std::function<void()> handOver) {
  // OnGameLogonSuccess calls this member unchecked, and calling an empty std::function throws, so
  // an empty argument leaves the present hand-over in place.
  if (handOver) m_HandOver = std::move(handOver);
}

void CGameLogonSink::HandOverToPlaza() {
  if (CMissionPlaza* plaza = CMissionPlaza::m_pMissionPlaza) {
    plaza->PerformClose();
    plaza->SetTimer(kPlazaConnectTimer, kHandOverDelay, 1, 0);
  }
}

CGameLogonSink::~CGameLogonSink() = default;

void* CGameLogonSink::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<IGameLogonSink>(this, IID_IGameLogonSink, iid, version);
}

void CGameLogonSink::InitLogonMission() {
  if (CMissionLogon* mission = CMissionLogon::m_pMissionLogon) mission->SetGameLogonSink(this);
}

void CGameLogonSink::UninitLogonMission() {
  // Has to run before the sink is destroyed: the destructor does not withdraw it from the mission.
  if (CMissionLogon* mission = CMissionLogon::m_pMissionLogon) {
    mission->PerformClose();
    mission->SetGameLogonSink(nullptr);
  }
}

bool CGameLogonSink::ConnectServer() {
  std::string host;
  WORD port;
  {
    std::lock_guard<std::mutex> guard(m_TextLock);
    m_strMessage.clear();
    host = m_szHost;
    port = m_wPort;
  }
  // The old result goes before the new link state: a poller that reads LINK_CONNECTING cannot
  // still pick up the outcome of the previous attempt.
  m_cbResult.store(RESULT_NONE, std::memory_order_release);
  // Set before Connect, because the worker may report the link while that call is still running; a
  // later store would overwrite its LINK_CONNECTED.
  m_cbLinkState.store(LINK_CONNECTING, std::memory_order_release);
  // A remembered host and port count only as a pair: with port 0 the host is dropped too. Within
  // the fallback each has its own default, so a configured host with port 0 is kept and takes
  // kLogonDefaultPort.
  if (host.empty() || port == 0) {
    const zg::Endpoints& endpoints = zg::appContext().endpoints;
    host = endpoints.logonHost.empty() ? m_strDefaultHost : endpoints.logonHost;
    port = endpoints.logonPort != 0 ? endpoints.logonPort : zg::settings::kLogonDefaultPort;
  }
  CMissionLogon* mission = CMissionLogon::m_pMissionLogon;
  // The method returns true even when this fails; a failed start shows only as LINK_IDLE.
  if (mission == nullptr || !mission->Connect(host.c_str(), port)) SetLinkState(LINK_IDLE);
  return true;
}

// ---- what the poller reads ----

std::string CGameLogonSink::GetMessage() const {
  std::lock_guard<std::mutex> guard(m_TextLock);
  return m_strMessage;
}

WORD CGameLogonSink::GetLogonPort() const {
  std::lock_guard<std::mutex> guard(m_TextLock);
  return m_wPort;
}

std::string CGameLogonSink::GetLogonHost() const {
  std::lock_guard<std::mutex> guard(m_TextLock);
  return m_szHost;
}

void CGameLogonSink::SetLinkState(BYTE cbState) { m_cbLinkState.store(cbState, std::memory_order_release); }

void CGameLogonSink::CopyLogonServer() {
  // Zeroed first, so without a user object the port becomes 0 and the host empty, which sends the
  // next ConnectServer to the configured or default server.
  tagGlobalUserHead head{};
  if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) head = user->GetUserHead();
  std::lock_guard<std::mutex> guard(m_TextLock);
  m_wPort = head.wLogonPort;
  std::memcpy(m_szHost, head.szLogonServer, sizeof(m_szHost));
  // The copy takes raw bytes of a fixed size, so the terminator is forced; an address filling all
  // 46 bytes loses its last one.
  m_szHost[sizeof(m_szHost) - 1] = '\0';
}

void CGameLogonSink::SetOutcome(const std::string& message, BYTE cbResult) {
  {
    std::lock_guard<std::mutex> guard(m_TextLock);
    m_strMessage = message;
  }
  m_cbResult.store(cbResult, std::memory_order_release);
  // The state goes last: a poller that reads this LINK_CLOSED also finds the result and the
  // message.
  m_cbLinkState.store(LINK_CLOSED, std::memory_order_release);
}

// ---- log-on mission callbacks (socket thread) ----

bool CGameLogonSink::OnEventGameLogonLink(int nErrorCode) {
  SetLinkState(nErrorCode == 0 ? LINK_CONNECTED : LINK_IDLE);
  return true;
}

bool CGameLogonSink::OnEventGameLogonShut(BYTE) {
  // The result is left alone, so an outcome that came first survives the shut.
  SetLinkState(LINK_CLOSED);
  return true;
}

bool CGameLogonSink::OnEventGameLogonRead(TCP_Command, void*, WORD) { return true; }

bool CGameLogonSink::OnGameLogonSuccess(int, const char*) {
  // No outcome is set in this callback; RESULT_LOGGED_ON waits for OnGameLogonFinish.
  CopyLogonServer();
  const CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo;
  if (user == nullptr) return true;
  tagGlobalUserData data = user->GetGlobalUserData();
  const DWORD userId = data.dwUserID;
  const bool complete = userId != 0 && data.szAccounts[0] != 0 && data.szPassword[0] != 0;
  if (complete) {
    char account[256] = {};
    char password[256] = {};
    TChar2Utf8(data.szAccounts, account, sizeof(account));
    TChar2Utf8(data.szPassword, password, sizeof(password));
    // The file, the user defaults and the scene's flag belong to the UI thread.
    std::weak_ptr<int> alive = m_pAlive;
    // The task owns its copies, since the buffers are erased below without waiting for it. It is
    // mutable so that it can wipe them, which happens even when the sink is already gone.
    appcontext::postToUi([this, alive, userId, a = std::string(account), p = std::string(password)]() mutable {
      if (!alive.expired()) StoreLogonUser(userId, a, p);
      CredentialSeal::Wipe(a);
      CredentialSeal::Wipe(p);
    });
    OPENSSL_cleanse(account, sizeof(account));
    OPENSSL_cleanse(password, sizeof(password));
  }
  // This is a copy of the user record with the password in it, so it is erased before the early
  // return as well.
  OPENSSL_cleanse(&data, sizeof(data));
  if (!complete) return true;
  // The log-on the scene sent is now the logged-on user's.
  appLinks().commitPendingIdentity();
  m_HandOver();
  return true;
}

bool CGameLogonSink::OnGameLogonFinish() {
  m_cbResult.store(RESULT_LOGGED_ON, std::memory_order_release);
  m_cbLinkState.store(LINK_CLOSED, std::memory_order_release);
  return true;
}

bool CGameLogonSink::OnGameLogonFailure(int, const char* pszDescribe) {
  CopyLogonServer();
  SetOutcome(pszDescribe != nullptr ? pszDescribe : "", RESULT_REFUSED);
  return true;
}

bool CGameLogonSink::OnUpdateNotify(BYTE, BYTE, DWORD, const char*) {
  CopyLogonServer();
  SetOutcome(kUpdateNotice, RESULT_UPDATE);
  return true;
}

bool CGameLogonSink::OnGameLogonValidate(DWORD, DWORD dwValidateKind, DWORD) {
  // Kinds 17 and 18 raise a notice and leave the link open with no outcome. A kind such as 19
  // closes the link and ends as RESULT_REFUSED with the fixed text.
  for (DWORD kind : kValidateKinds) {
    if (kind == dwValidateKind) {
      PostSafety(notice::Safety::kValidate, static_cast<long long>(dwValidateKind), nullptr);
      return true;
    }
  }
  // We are on the socket's own worker here: its close does not wait for this thread.
  if (CMissionLogon* mission = CMissionLogon::m_pMissionLogon) mission->PerformClose();
  return OnGameLogonFailure(-1, kValidateUnknown);
}

bool CGameLogonSink::OnGetSMSCodeResult(int nResultCode, const TCHAR* pszDescribe) {
  PostSafety(notice::Safety::kSmsCode, static_cast<long long>(nResultCode), pszDescribe != nullptr ? pszDescribe : u"");
  return true;
}

bool CGameLogonSink::OnForgetPassword(int nSuccess, const TCHAR* pszDescribe) {
  PostSafety(notice::Safety::kForgetPassword, static_cast<long long>(nSuccess), pszDescribe != nullptr ? pszDescribe : u"");
  return true;
}

bool CGameLogonSink::OnLogonUserOnlineTime(DWORD&, int nSeconds) {
  int seconds = nSeconds < 0 ? 0 : nSeconds;
  if (seconds > kOnlineAwardSeconds) seconds = kOnlineAwardSeconds;
  // Stays within 0 to 3600: 600 seconds online leave 3000, a negative time counts as 0 and leaves
  // 3600, and 4000 leaves 0.
  const int left = kOnlineAwardSeconds - seconds;
  // The bonus chest reads its clock on the UI thread.
  std::weak_ptr<int> alive = m_pAlive;
  appcontext::postToUi([alive, left] {
    if (!alive.expired()) appLinks().SetAwardLeaveTime(left);
  });
  return true;
}

void CGameLogonSink::PostSafety(notice::Safety type, long long llValue, const TCHAR* pszText) {
  // Null means a notice without a block. The SMS and password answers pass an empty string
  // instead, so their notices carry a full-size block even without a text.
  if (pszText == nullptr) {
    notice::post(notice::kOnSafety, type, llValue);
  } else {
    char block[notice::kTextBlockSize] = {};
    // The conversion always terminates inside the size it is given.
    TChar2Utf8(pszText, block, notice::kTextBlockSize);
    notice::post(notice::kOnSafety, type, llValue, block, notice::kTextBlockSize);
  }
}
