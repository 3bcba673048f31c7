// The users tree of the log-on sink ("UserDefault.xml"): the write of a log-on, the last
// user's look-up, and the award, guide and password operations (UI thread).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/AppLinks.h"
#include "app/CredentialSeal.h"
#include "app/GameLogonSink.h"
#include "app/UsersTree.h"
#include "config/AppContext.h"
#include "net/LvLog.h"
#include "platform/engine/services/UserDefault.h"

namespace {

// User-default keys.
const char kLastLogonTime[] = "lastLogintime";
const char kLastLogonUser[] = "lastLoginUserID";

// Kinds whose tutorial starts at step 1 of 2 on the first log-on.
constexpr int kGuideKinds[] = {208, 218};
constexpr int kGuideFirstStep = 1;
constexpr int kGuideSteps = 2;

constexpr int kAwardCount = 3;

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

// The remembered account and digest of one user element, opened.
struct StoredCredentials {
  DWORD userId = 0;
  int type = 0;
  std::string account;
  std::string password;
  bool legacy = false;  // either was in the old scrambled form
  ~StoredCredentials() {
    CredentialSeal::Wipe(account);
    CredentialSeal::Wipe(password);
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

void CGameLogonSink::StoreLogonUser(DWORD dwUserID, const std::string& account, const std::string& password) {
  const std::time_t now = zg::appContext().nowOrClock();
  char timeText[32];
  std::snprintf(timeText, sizeof(timeText), "%ld", static_cast<long>(now));
  const int loginType = appLinks().LoginType();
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
  appLinks().SetFirstEnter(firstEnter);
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
    const bool fromLobby = m_LobbyStartUser(account, password);
    if (fromLobby) {
      std::snprintf(pszAccount, kCredentialSize, "%s", account.c_str());
      std::snprintf(pszPassword, kCredentialSize, "%s", password.c_str());
    }
    CredentialSeal::Wipe(account);
    CredentialSeal::Wipe(password);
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
  const std::string name = AwardName(nIndex);
  bool stored = false;
  if (e->QueryBoolAttribute(name.c_str(), &stored) == tinyxml2::XML_SUCCESS && stored == bValue) return;
  e->SetAttribute(name.c_str(), bValue);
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
  const std::string name = CurrentGuideName(nKindID);
  int stored = 0;
  if (e->QueryIntAttribute(name.c_str(), &stored) == tinyxml2::XML_SUCCESS && stored == nStep) return;
  e->SetAttribute(name.c_str(), nStep);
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
