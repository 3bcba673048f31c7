#include "app/CustomFaceManage.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/Notices.h"
#include "app/UINotificationCenter.h"
#include "config/ClientSettings.h"
#include "net/LvLog.h"
#include "platform/engine/services/FileUtils.h"

namespace {

constexpr size_t kSocialIdLimit = 96;
constexpr auto kWorkerWait = std::chrono::seconds(2);

std::mutex g_DefaultHooksLock;
CustomFaceHooks* g_pDefaultHooks = nullptr;

// The social id goes into the picture address: digits only, or not at all.
bool SocialIdToDigits(const std::u16string& id, std::string& digits) {
  digits.clear();
  for (char16_t c : id) {
    if (c == 0) break;
    if (c < u'0' || c > u'9' || digits.size() >= kSocialIdLimit) return false;
    digits += static_cast<char>(c);
  }
  return !digits.empty();
}

bool ParseUserID(const std::string& text, DWORD& id) {
  if (text.empty() || text.size() > 10) return false;
  unsigned long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 0xFFFFFFFFull) return false;
  id = static_cast<DWORD>(value);
  return true;
}

}  // namespace

CustomFaceHooks CustomFaceHooks::Defaults() {
  CustomFaceHooks hooks;
  hooks.loggedOnUser = [](CustomFaceUser&) { return false; };
  hooks.lobbySceneShown = [] { return false; };
  hooks.post = [](const std::string& name, CUINotificationBuffer* buffer) {
    CUINotificationCenter::getInstance()->postNotification(name, buffer);
  };
  hooks.pictureBase = zg::settings::kFacePictureBase;
  return hooks;
}

// ---- the store ----

CustomFaceManage* CustomFaceManage::m_pCustomFaceManage = nullptr;

namespace {
// At unload the worker is stopped and joined rather than left running into freed code.
struct CustomFaceGuard {
  ~CustomFaceGuard() { CustomFaceManage::destroyInstance(); }
} g_CustomFaceGuard;
}  // namespace

void CustomFaceManage::setDefaultHooks(CustomFaceHooks hooks) {
  std::lock_guard<std::mutex> guard(g_DefaultHooksLock);
  delete g_pDefaultHooks;
  g_pDefaultHooks = new CustomFaceHooks(std::move(hooks));
}

CustomFaceManage* CustomFaceManage::getInstance() {
  if (!m_pCustomFaceManage) {
    CustomFaceHooks hooks;
    {
      std::lock_guard<std::mutex> guard(g_DefaultHooksLock);
      hooks = g_pDefaultHooks ? *g_pDefaultHooks : CustomFaceHooks::Defaults();
    }
    m_pCustomFaceManage = new CustomFaceManage(std::move(hooks));
  }
  return m_pCustomFaceManage;
}

void CustomFaceManage::destroyInstance() {
  delete m_pCustomFaceManage;
  m_pCustomFaceManage = nullptr;
}

CustomFaceManage::CustomFaceManage(CustomFaceHooks hooks) : m_Hooks(std::move(hooks)), m_DownDataThread(*this) {
  CustomFaceHooks defaults = CustomFaceHooks::Defaults();
  if (!m_Hooks.loggedOnUser) m_Hooks.loggedOnUser = defaults.loggedOnUser;
  if (!m_Hooks.lobbySceneShown) m_Hooks.lobbySceneShown = defaults.lobbySceneShown;
  if (!m_Hooks.post) m_Hooks.post = defaults.post;
  if (m_Hooks.pictureBase.empty()) m_Hooks.pictureBase = defaults.pictureBase;
  m_strFaceFolder = m_Hooks.faceFolder.empty() ? engine::FileUtils::instance()->writablePath() + kFaceFolderName
                                               : m_Hooks.faceFolder;
  if (!m_strFaceFolder.empty() && m_strFaceFolder.back() != '/') m_strFaceFolder += '/';
  ::mkdir(m_strFaceFolder.c_str(), 0755);
  m_strPictureBase = m_Hooks.pictureBase;
  m_DownDataThread.start();
}

CustomFaceManage::~CustomFaceManage() { m_DownDataThread.stop(); }

std::string CustomFaceManage::FacePath(DWORD dwUserID) const {
  return m_strFaceFolder + std::to_string(dwUserID) + ".jpg";
}

bool CustomFaceManage::isCustomFaceExist(DWORD dwUserID) const {
  struct stat st;
  return ::stat(FacePath(dwUserID).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CustomFaceManage::compareMd5(DWORD) const { return true; }

bool CustomFaceManage::LoggedOnUserID(DWORD& dwUserID) const {
  CustomFaceUser me;
  if (!m_Hooks.loggedOnUser(me)) return false;
  dwUserID = me.dwUserID;
  return true;
}

void CustomFaceManage::PostMine() {
  m_Hooks.post(notice::kLobbyMission,
               CUINotificationBuffer::create(static_cast<int>(notice::LobbyMission::kFaceChanged), 0, nullptr, 0));
}

void CustomFaceManage::PostOther(DWORD dwUserID) {
  char id[4];
  zg::WireWriter(id, sizeof id).u32(dwUserID);
  m_Hooks.post(notice::kGameSinkUpdate,
               CUINotificationBuffer::create(static_cast<int>(notice::GameSinkUpdate::kFaceReady), 0, id, sizeof id));
}

void CustomFaceManage::QueueDownload(DWORD dwUserID, const std::string& socialId) {
  char url[512];
  std::snprintf(url, sizeof url, "%s/picture?width=260&height=260", socialId.c_str());
  m_DownDataThread.queue(DownDataItem{std::to_string(dwUserID), m_strPictureBase + url, FacePath(dwUserID)});
}

bool CustomFaceManage::loadUserCustomFace(const CustomFaceUser* pUser) {
  CustomFaceUser user;
  bool mine = pUser == nullptr;
  if (pUser) {
    user = *pUser;
    DWORD me = 0;
    mine = LoggedOnUserID(me) && me == user.dwUserID;
  } else if (!m_Hooks.loggedOnUser(user)) {
    return false;
  }
  if (user.cbLogonType != 1) return false;
  if (!isCustomFaceExist(user.dwUserID)) {
    std::string digits;
    if (SocialIdToDigits(user.szSocialID, digits))
      QueueDownload(user.dwUserID, digits);
    else
      LvLog("log: social id of user %u is not a number", user.dwUserID);
    return true;
  }
  if (mine)
    PostMine();
  else
    PostOther(user.dwUserID);
  return true;
}

bool CustomFaceManage::loadUserCustomFace(DWORD dwUserID, const std::u16string& szSocialID) {
  if (!isCustomFaceExist(dwUserID)) {
    std::string digits;
    if (SocialIdToDigits(szSocialID, digits)) QueueDownload(dwUserID, digits);
    return true;
  }
  PostMine();
  return true;
}

// ---- the worker ----

DownDataThread::DownDataThread(CustomFaceManage& owner) : m_Owner(owner) {}

DownDataThread::~DownDataThread() { stop(); }

void DownDataThread::start() {
  std::lock_guard<std::mutex> guard(m_Mutex);
  if (m_bRunning || m_Thread.joinable()) return;
  m_bRunning = true;
  m_Thread = std::thread(&DownDataThread::run, this);
}

void DownDataThread::stop() {
  {
    std::lock_guard<std::mutex> guard(m_Mutex);
    m_bRunning = false;
  }
  m_Condition.notify_all();
  if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id()) m_Thread.join();
}

void DownDataThread::queue(DownDataItem item) {
  {
    std::lock_guard<std::mutex> guard(m_Mutex);
    m_PendingList.push_back(std::move(item));
  }
  m_Condition.notify_one();
}

void DownDataThread::run() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  while (m_bRunning) {
    // A signal given while the worker was busy is not lost: the predicate sees the list.
    m_Condition.wait_for(lock, kWorkerWait, [this] { return !m_bRunning || !m_PendingList.empty(); });
    if (!m_bRunning) break;
    if (m_PendingList.empty()) continue;
    std::vector<DownDataItem> items;
    items.swap(m_PendingList);
    lock.unlock();
    for (DownDataItem& item : items) {
      m_DownloadManager.PerformDownLoad(
          item.id, item.url, item.path, [this](_DownloadInfo* info) { downCallBack(info); }, 0);
      ++m_nHandled;
    }
    lock.lock();
  }
}

void DownDataThread::downCallBack(_DownloadInfo* pInfo) {
  if (!pInfo || pInfo->status != DOWNINFO_FINISHED) return;
  DWORD id = 0;
  if (!ParseUserID(pInfo->name, id)) return;
  DWORD me = 0;
  const bool mine = m_Owner.LoggedOnUserID(me) && me == id;
  const bool lobby = m_Owner.m_Hooks.lobbySceneShown();
  if (mine) {
    if (lobby) m_Owner.PostMine();
  } else if (!lobby) {
    m_Owner.PostOther(id);
  }
}
