#include "app/GameLogonSink.h"

#include <openssl/crypto.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "app/CredentialSeal.h"
#include "app/UsersTree.h"
#include "config/ClientSettings.h"
#include "kernel/GlobalUserInfo.h"
#include "net/LvLog.h"
#include "net/TextConvert.h"
#include "platform/engine/services/UserDefault.h"

namespace {

const char kUpdateNotice[] = "The game hall has been upgraded, recommend you to download the update.";
const char kValidateUnknown[] = "login validate type unknown.";

// User-default keys.
const char kLastLogonTime[] = "lastLogintime";
const char kLastLogonUser[] = "lastLoginUserID";

// Validation kinds the log-on scene can answer.
constexpr DWORD kValidateKinds[] = {17, 18};

// Kinds whose tutorial starts at step 1 of 2 on the first log-on.
constexpr int kGuideKinds[] = {208, 218};
constexpr int kGuideFirstStep = 1;
constexpr int kGuideSteps = 2;

constexpr int kAwardCount = 3;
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
  for (const EditionHost& row : kEditionHosts)
    if (row.edition == edition) return row.host;
  return zg::settings::kLogonHostNormal;
}

std::string AwardName(int index) { return "award_" + std::to_string(index); }
std::string CurrentGuideName(int kind) { return "kindID_" + std::to_string(kind) + "_cur_guide"; }
std::string TotalGuideName(int kind) { return "kindID_" + std::to_string(kind) + "_total_guide"; }

bool SameLocalDay(std::time_t a, std::time_t b) {
  std::tm x{};
  std::tm y{};
  if (localtime_r(&a, &x) == nullptr || localtime_r(&b, &y) == nullptr) return false;
  return x.tm_year == y.tm_year && x.tm_mon == y.tm_mon && x.tm_mday == y.tm_mday;
}

// A stored time as written by "%ld"; false for anything else.
bool ParseTime(const std::string& text, std::time_t& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0') return false;
  out = static_cast<std::time_t>(value);
  return true;
}

// A text into a 64-byte output, or false when it does not fit whole.
bool CopyCredential(const std::string& text, char* out) {
  if (text.size() >= static_cast<std::size_t>(CGameLogonSink::kCredentialSize)) return false;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

void Wipe(std::string& text) {
  if (!text.empty()) OPENSSL_cleanse(&text[0], text.size());
  text.clear();
}

// The remembered account and digest of one user element, opened.
struct StoredCredentials {
  DWORD userId = 0;
  int type = 0;
  std::string account;
  std::string password;
  bool legacy = false;  // either was in the old scrambled form
  ~StoredCredentials() {
    Wipe(account);
    Wipe(password);
  }
};

// The last-user test: a "type" (the one asked for when matchType), and a non-empty
// account and digest that open and fit the outputs.
bool ReadCredentials(const tinyxml2::XMLElement* e, CredentialSeal& seal, bool matchType, int type,
                     StoredCredentials& out) {
  int storedType = 0;
  if (e->QueryIntAttribute("type", &storedType) != tinyxml2::XML_SUCCESS) return false;
  if (matchType && storedType != type) return false;
  const char* account = e->Attribute("acnt");
  const char* password = e->Attribute("pswd");
  if (account == nullptr || password == nullptr || account[0] == '\0' || password[0] == '\0') return false;
  if (!UsersTree::userIdOf(e, out.userId)) return false;
  const CredentialSeal::Opened a = seal.Open(account, CredentialSeal::Context(out.userId, "acnt"), out.account);
  const CredentialSeal::Opened p = seal.Open(password, CredentialSeal::Context(out.userId, "pswd"), out.password);
  if (a == CredentialSeal::Opened::Refused || p == CredentialSeal::Opened::Refused) return false;
  if (out.account.empty() || out.password.empty()) return false;
  if (out.account.size() >= static_cast<std::size_t>(CGameLogonSink::kCredentialSize) ||
      out.password.size() >= static_cast<std::size_t>(CGameLogonSink::kCredentialSize))
    return false;
  out.type = storedType;
  out.legacy = a == CredentialSeal::Opened::Legacy || p == CredentialSeal::Opened::Legacy;
  return true;
}

// Seals both values into the element; false (and neither kept) when no key is to be had.
bool SealCredentials(tinyxml2::XMLElement* e, DWORD userId, const std::string& account,
                     const std::string& password, CredentialSeal& seal) {
  std::string sealedAccount;
  std::string sealedPassword;
  if (!seal.Seal(account, CredentialSeal::Context(userId, "acnt"), sealedAccount) ||
      !seal.Seal(password, CredentialSeal::Context(userId, "pswd"), sealedPassword)) {
    e->DeleteAttribute("acnt");
    e->DeleteAttribute("pswd");
    return false;
  }
  e->SetAttribute("acnt", sealedAccount.c_str());
  e->SetAttribute("pswd", sealedPassword.c_str());
  return true;
}

// The file's user element, or null when the file or the element is not there.
tinyxml2::XMLElement* LoadUser(UsersTree& tree, DWORD userId) {
  if (tree.load() != UsersTree::Load::Loaded) return nullptr;
  return tree.user(userId, false);
}

}  // namespace

CGameLogonSink::CGameLogonSink(LogonSinkHooks hooks)
    : m_cbLinkState(LINK_IDLE),
      m_cbResult(RESULT_NONE),
      m_wPort(0),
      m_szHost{},
      m_Hooks(std::move(hooks)),
      m_pAlive(std::make_shared<int>(0)) {
  // A caller that sets only some hooks gets the defaults for the rest.
  LogonSinkHooks defaults = LogonSinkHooks::Defaults();
  if (!m_Hooks.edition) m_Hooks.edition = defaults.edition;
  if (!m_Hooks.loginType) m_Hooks.loginType = defaults.loginType;
  if (!m_Hooks.setFirstEnter) m_Hooks.setFirstEnter = defaults.setFirstEnter;
  if (!m_Hooks.setAwardLeaveTime) m_Hooks.setAwardLeaveTime = defaults.setAwardLeaveTime;
  if (!m_Hooks.lobbyStartUser) m_Hooks.lobbyStartUser = defaults.lobbyStartUser;
  if (!m_Hooks.handOverToPlaza) m_Hooks.handOverToPlaza = defaults.handOverToPlaza;
  if (!m_Hooks.runOnUiThread) m_Hooks.runOnUiThread = defaults.runOnUiThread;
  if (!m_Hooks.now) m_Hooks.now = defaults.now;
  if (!m_Hooks.stateChanged) m_Hooks.stateChanged = defaults.stateChanged;
  m_strDefaultHost = DefaultHostOf(m_Hooks.edition());
}

CGameLogonSink::~CGameLogonSink() = default;

void* CGameLogonSink::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<IGameLogonSink>(this, IID_IGameLogonSink, iid, version);
}

void CGameLogonSink::InitLogonMission() {
  if (CMissionLogon* mission = CMissionLogon::m_pMissionLogon) mission->SetGameLogonSink(this);
}

void CGameLogonSink::UninitLogonMission() {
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
  m_cbResult.store(RESULT_NONE, std::memory_order_release);
  m_cbLinkState.store(LINK_CONNECTING, std::memory_order_release);
  if (host.empty() || port == 0) {
    host = m_Hooks.logonHost.empty() ? m_strDefaultHost : m_Hooks.logonHost;
    port = m_Hooks.logonPort != 0 ? m_Hooks.logonPort : zg::settings::kLogonDefaultPort;
  }
  CMissionLogon* mission = CMissionLogon::m_pMissionLogon;
  if (mission == nullptr || !mission->Connect(host.c_str(), port)) SetLinkState(LINK_IDLE);
  Changed();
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

void CGameLogonSink::Changed() { m_Hooks.stateChanged(); }

void CGameLogonSink::CopyLogonServer() {
  tagGlobalUserHead head{};
  if (CGlobalUserInfo* user = CGlobalUserInfo::m_pGlobalUserInfo) head = user->GetUserHead();
  std::lock_guard<std::mutex> guard(m_TextLock);
  m_wPort = head.wLogonPort;
  std::memcpy(m_szHost, head.szLogonServer, sizeof(m_szHost));
  m_szHost[sizeof(m_szHost) - 1] = '\0';
}

void CGameLogonSink::SetOutcome(const std::string& message, BYTE cbResult) {
  {
    std::lock_guard<std::mutex> guard(m_TextLock);
    m_strMessage = message;
  }
  m_cbResult.store(cbResult, std::memory_order_release);
  m_cbLinkState.store(LINK_CLOSED, std::memory_order_release);
  Changed();
}

// ---- log-on mission callbacks (socket thread) ----

bool CGameLogonSink::OnEventGameLogonLink(int nErrorCode) {
  SetLinkState(nErrorCode == 0 ? LINK_CONNECTED : LINK_IDLE);
  Changed();
  return true;
}

bool CGameLogonSink::OnEventGameLogonShut(BYTE) {
  SetLinkState(LINK_CLOSED);
  Changed();
  return true;
}

bool CGameLogonSink::OnEventGameLogonRead(TCP_Command, void*, WORD) { return true; }

bool CGameLogonSink::OnGameLogonSuccess(int, const char*) {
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
    m_Hooks.runOnUiThread([this, alive, userId, a = std::string(account), p = std::string(password)]() mutable {
      if (!alive.expired()) StoreLogonUser(userId, a, p);
      Wipe(a);
      Wipe(p);
    });
    OPENSSL_cleanse(account, sizeof(account));
    OPENSSL_cleanse(password, sizeof(password));
  }
  OPENSSL_cleanse(&data, sizeof(data));
  if (!complete) return true;
  m_Hooks.handOverToPlaza();
  return true;
}

bool CGameLogonSink::OnGameLogonFinish() {
  m_cbResult.store(RESULT_LOGGED_ON, std::memory_order_release);
  m_cbLinkState.store(LINK_CLOSED, std::memory_order_release);
  Changed();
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
  const int left = kOnlineAwardSeconds - seconds;
  // The bonus chest reads its clock on the UI thread.
  std::weak_ptr<int> alive = m_pAlive;
  m_Hooks.runOnUiThread([this, alive, left] {
    if (!alive.expired()) m_Hooks.setAwardLeaveTime(left);
  });
  return true;
}

void CGameLogonSink::PostSafety(notice::Safety type, long long llValue, const TCHAR* pszText) {
  if (pszText == nullptr) {
    notice::post(notice::kOnSafety, type, llValue);
  } else {
    char block[notice::kTextBlockSize] = {};
    // The conversion always terminates inside the size it is given.
    TChar2Utf8(pszText, block, notice::kTextBlockSize);
    notice::post(notice::kOnSafety, type, llValue, block, notice::kTextBlockSize);
  }
  Changed();
}

// ---- stored users (UI thread) ----

void CGameLogonSink::StoreLogonUser(DWORD dwUserID, const std::string& account, const std::string& password) {
  const std::time_t now = m_Hooks.now();
  char timeText[32];
  std::snprintf(timeText, sizeof(timeText), "%ld", static_cast<long>(now));
  const int loginType = m_Hooks.loginType();
  const std::string userName = std::to_string(dwUserID);

  UsersTree tree;
  if (tree.load() == UsersTree::Load::Unreadable) {
    // Start a new tree, but keep what the old file held.
    LvLog("log: %s could not be read; kept beside it as .unreadable", UsersTree::kFileName);
    tree.setAside();
  }
  bool created = false;
  tinyxml2::XMLElement* e = tree.user(dwUserID, true, &created);
  CredentialSeal seal;
  if (!SealCredentials(e, dwUserID, account, password, seal))
    LvLog("log: no key for the remembered log-on; this log-on is not remembered");
  e->SetAttribute("lltm", timeText);
  e->SetAttribute("type", loginType);
  if (created)
    for (int i = 1; i <= kAwardCount; ++i) e->SetAttribute(AwardName(i).c_str(), false);
  for (int kind : kGuideKinds) {
    if (e->IntAttribute(CurrentGuideName(kind).c_str(), 0) != 0) continue;
    e->SetAttribute(CurrentGuideName(kind).c_str(), kGuideFirstStep);
    e->SetAttribute(TotalGuideName(kind).c_str(), kGuideSteps);
  }
  if (!tree.save()) LvLog("log: %s could not be written", UsersTree::kFileName);

  // First entry of the day: the stored time's calendar day against today's, local time.
  engine::UserDefault* defaults = engine::UserDefault::instance();
  std::time_t last = 0;
  const bool firstEnter = !ParseTime(defaults->getStringForKey(kLastLogonTime), last) || !SameLocalDay(last, now);
  if (firstEnter) defaults->setStringForKey(kLastLogonTime, timeText);
  m_Hooks.setFirstEnter(firstEnter);
  defaults->setStringForKey(kLastLogonUser, userName);
}

bool CGameLogonSink::GetLastLogonUserWithOutLoginType(DWORD& dwUserID, char* pszAccount, char* pszPassword,
                                                      int& nType) {
  return FindLastUser(false, dwUserID, pszAccount, pszPassword, nType);
}

bool CGameLogonSink::GetLastLogonUser(DWORD& dwUserID, char* pszAccount, char* pszPassword, int& nType) {
  return FindLastUser(true, dwUserID, pszAccount, pszPassword, nType);
}

bool CGameLogonSink::FindLastUser(bool bMatchType, DWORD& dwUserID, char* pszAccount, char* pszPassword,
                                  int& nType) {
  {
    std::string account;
    std::string password;
    const bool fromLobby = m_Hooks.lobbyStartUser(account, password);
    if (fromLobby) {
      std::snprintf(pszAccount, kCredentialSize, "%s", account.c_str());
      std::snprintf(pszPassword, kCredentialSize, "%s", password.c_str());
    }
    Wipe(account);
    Wipe(password);
    if (fromLobby) return true;
  }
  dwUserID = 0;
  pszAccount[0] = '\0';
  pszPassword[0] = '\0';

  const std::string last = engine::UserDefault::instance()->getStringForKey(kLastLogonUser);
  if (last.empty() || last == "0") return false;

  UsersTree tree;
  // A file that does not read is left exactly as it is.
  if (tree.load() != UsersTree::Load::Loaded) return false;
  tinyxml2::XMLElement* users = tree.users(false);
  if (users == nullptr) {
    tree.users(true);
    tree.save();
    return false;
  }

  CredentialSeal seal;
  StoredCredentials found;
  tinyxml2::XMLElement* match = users->FirstChildElement(last.c_str());
  if (match != nullptr && !ReadCredentials(match, seal, bMatchType, nType, found)) match = nullptr;
  for (tinyxml2::XMLElement* e = users->FirstChildElement(); match == nullptr && e != nullptr;
       e = e->NextSiblingElement()) {
    StoredCredentials candidate;
    if (!ReadCredentials(e, seal, bMatchType, nType, candidate)) continue;
    match = e;
    found.userId = candidate.userId;
    found.type = candidate.type;
    found.account.swap(candidate.account);
    found.password.swap(candidate.password);
    found.legacy = candidate.legacy;
  }
  if (match == nullptr) return false;
  if (!CopyCredential(found.account, pszAccount) || !CopyCredential(found.password, pszPassword)) {
    pszAccount[0] = '\0';
    pszPassword[0] = '\0';
    return false;
  }
  dwUserID = found.userId;
  nType = found.type;
  // The old scrambled form is read this once: seal it in its place.
  if (found.legacy && SealCredentials(match, found.userId, found.account, found.password, seal)) tree.save();
  return true;
}

void CGameLogonSink::GetLogonUserAward(DWORD& dwUserID, bool* pbAward) {
  UsersTree tree;
  const tinyxml2::XMLElement* e = LoadUser(tree, dwUserID);
  if (e == nullptr) return;
  for (int i = 0; i < kAwardCount; ++i) pbAward[i] = e->BoolAttribute(AwardName(i + 1).c_str(), false);
}

void CGameLogonSink::setLogonuserAward(DWORD& dwUserID, int nIndex, bool bValue) {
  UsersTree tree;
  tinyxml2::XMLElement* e = LoadUser(tree, dwUserID);
  if (e == nullptr) return;
  e->SetAttribute(AwardName(nIndex).c_str(), bValue);
  tree.save();
}

void CGameLogonSink::GetLogonUserCurGuide(DWORD& dwUserID, int nKindID, int& nCurrent, int& nTotal) {
  UsersTree tree;
  const tinyxml2::XMLElement* e = LoadUser(tree, dwUserID);
  if (e == nullptr) return;
  nCurrent = e->IntAttribute(CurrentGuideName(nKindID).c_str(), 0);
  nTotal = e->IntAttribute(TotalGuideName(nKindID).c_str(), 0);
}

void CGameLogonSink::setLogonUserGuide(DWORD& dwUserID, int nKindID, int nStep) {
  UsersTree tree;
  tinyxml2::XMLElement* e = LoadUser(tree, dwUserID);
  if (e == nullptr) return;
  e->SetAttribute(CurrentGuideName(nKindID).c_str(), nStep);
  tree.save();
}

bool CGameLogonSink::isFinishOfGuide(DWORD& dwUserID, int nKindID) {
  UsersTree tree;
  const tinyxml2::XMLElement* e = LoadUser(tree, dwUserID);
  if (e == nullptr) return false;
  int current = 0;
  int total = 0;
  if (e->QueryIntAttribute(CurrentGuideName(nKindID).c_str(), &current) != tinyxml2::XML_SUCCESS ||
      e->QueryIntAttribute(TotalGuideName(nKindID).c_str(), &total) != tinyxml2::XML_SUCCESS)
    return false;
  return total < current;
}

bool CGameLogonSink::SetLogonUserPassword(DWORD dwUserID, const char* pszPassword) {
  if (pszPassword == nullptr || pszPassword[0] == '\0') return false;
  UsersTree tree;
  tinyxml2::XMLElement* e = LoadUser(tree, dwUserID);
  if (e == nullptr) return false;
  CredentialSeal seal;
  std::string sealed;
  if (!seal.Seal(pszPassword, CredentialSeal::Context(dwUserID, "pswd"), sealed)) return false;
  e->SetAttribute("pswd", sealed.c_str());
  return tree.save();
}
