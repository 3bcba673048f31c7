/*
 * Finds a user's cached picture or downloads it, then announces it by a notice. A load call posts
 * at once when the file exists; otherwise it queues an item for the worker thread, which passes it
 * to the download manager. When the download finishes, a callback turns the item's name back into
 * the user id and chooses the notice. The store starts its worker in the constructor and stops it
 * in the destructor.
 */
#include "app/CustomFaceManage.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/AppLinks.h"
#include "app/Notices.h"
#include "config/AppContext.h"
#include "kernel/GlobalUserInfo.h"
#include "net/LvLog.h"
#include "platform/engine/services/FileUtils.h"

namespace {

constexpr size_t kSocialIdLimit = 96;
constexpr auto kWorkerWait = std::chrono::seconds(2);

// The social id goes into the picture address: digits only, or not at all.
bool SocialIdToDigits(const std::u16string& id, std::string& digits) {
  // Reading stops at the first null character, so a padded fixed-size field works too. An empty id
  // or one with more than 96 digits is refused.
  digits.clear();
  for (char16_t c : id) {
    if (c == 0) break;
    if (c < u'0' || c > u'9' || digits.size() >= kSocialIdLimit) return false;
    digits += static_cast<char>(c);
  }
  return !digits.empty();
}

bool ParseUserID(const std::string& text, DWORD& id) {
  // Ten digits are enough for the largest DWORD and cannot overflow the 64-bit value: 4294967295
  // is accepted, 4294967296 fails the range check below. id is left alone on failure.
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

// ---- the store ----

CustomFaceManage* CustomFaceManage::m_pCustomFaceManage = nullptr;

namespace {
// At unload the worker is stopped and joined rather than left running into freed code.
struct CustomFaceGuard {
  ~CustomFaceGuard() { CustomFaceManage::destroyInstance(); }
} g_CustomFaceGuard;
}  // namespace

CustomFaceManage* CustomFaceManage::getInstance() {
  if (!m_pCustomFaceManage) m_pCustomFaceManage = new CustomFaceManage();
  return m_pCustomFaceManage;
}

void CustomFaceManage::destroyInstance() {
  delete m_pCustomFaceManage;
  m_pCustomFaceManage = nullptr;
}

CustomFaceManage::CustomFaceManage() : m_DownDataThread(*this) {
  m_strFaceFolder = engine::FileUtils::instance()->writablePath() + kFaceFolderName;
  ::mkdir(m_strFaceFolder.c_str(), 0755);
  m_strPictureBase = zg::appContext().endpoints.pictures();
  // Started last, once the folder and the address base are set.
  m_DownDataThread.start();
}

CustomFaceManage::~CustomFaceManage() { m_DownDataThread.stop(); }

std::string CustomFaceManage::FacePath(DWORD dwUserID) const {
  return m_strFaceFolder + std::to_string(dwUserID) + ".jpg";
}

// The download sink renames a picture to this path only after its part file was flushed and closed
// without error, so a regular file here counts as ready.
bool CustomFaceManage::isCustomFaceExist(DWORD dwUserID) const {
  struct stat st;
  return ::stat(FacePath(dwUserID).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CustomFaceManage::compareMd5(DWORD) const { return true; }

// Joins two sources: the id from the user block and the log-on identity from AppLinks. With no
// user block or an id of 0, user is left unchanged.
bool CustomFaceManage::LoggedOnUser(CustomFaceUser& user) {
  const CGlobalUserInfo* info = CGlobalUserInfo::m_pGlobalUserInfo;
  const DWORD id = info ? info->GetUserID() : 0;
  if (id == 0) return false;
  const LogonIdentity identity = appLinks().loggedOnIdentity();
  user.dwUserID = id;
  user.cbLogonType = identity.cbLogonType;
  user.szSocialID = identity.szSocialID;
  return true;
}

bool CustomFaceManage::LoggedOnUserID(DWORD& dwUserID) const {
  CustomFaceUser me;
  if (!LoggedOnUser(me)) return false;
  dwUserID = me.dwUserID;
  return true;
}

void CustomFaceManage::PostMine() { notice::post(notice::kLobbyMission, notice::LobbyMission::kFaceChanged); }

void CustomFaceManage::PostOther(DWORD dwUserID) {
  char id[4];
  zg::WireWriter(id, sizeof id).u32(dwUserID);
  notice::post(notice::kGameSinkUpdate, notice::GameSinkUpdate::kFaceReady, 0, id, sizeof id);
}

void CustomFaceManage::QueueDownload(DWORD dwUserID, const std::string& socialId) {
  // With at most 96 digits plus 29 fixed characters, the text stays well inside the buffer.
  char url[512];
  std::snprintf(url, sizeof url, "%s/picture?width=260&height=260", socialId.c_str());
  // The decimal id doubles as the download's name: the manager refuses duplicates by it, and
  // downCallBack parses it back into a user id.
  m_DownDataThread.queue(DownDataItem{std::to_string(dwUserID), m_strPictureBase + url, FacePath(dwUserID)});
}

bool CustomFaceManage::loadUserCustomFace(const CustomFaceUser* pUser) {
  CustomFaceUser user;
  bool mine = pUser == nullptr;
  if (pUser) {
    user = *pUser;
    DWORD me = 0;
    // A caller may pass the logged-on user's own record, so ownership is decided by id and not
    // just by the null pointer.
    mine = LoggedOnUserID(me) && me == user.dwUserID;
  } else if (!LoggedOnUser(user)) {
    return false;
  }
  if (user.cbLogonType != 1) return false;
  if (!isCustomFaceExist(user.dwUserID)) {
    std::string digits;
    if (SocialIdToDigits(user.szSocialID, digits))
      QueueDownload(user.dwUserID, digits);
    else
      LvLog("log: social id of user %u is not a number", user.dwUserID);
    // True means the user logged on through the social network, not that a picture is coming: it
    // is also returned when the social id was unusable.
    return true;
  }
  if (mine)
    PostMine();
  else
    PostOther(user.dwUserID);
  return true;
}

// Works without a log-on type, and returns true whether the picture was cached, queued or had an
// unusable social id.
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
  // A second start while the worker runs does nothing. After stop has joined the thread, start can
  // launch a new one.
  if (m_bRunning || m_Thread.joinable()) return;
  m_bRunning = true;
  m_Thread = std::thread(&DownDataThread::run, this);
}

void DownDataThread::stop() {
  {
    // Changed under the mutex so that the worker cannot check the flag, miss the change and then
    // sleep through the wake-up.
    std::lock_guard<std::mutex> guard(m_Mutex);
    m_bRunning = false;
  }
  m_Condition.notify_all();
  // A thread cannot join itself, so a stop called on the worker only clears the flag.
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
    // The wait also ends after two seconds with nothing to do.
    if (m_PendingList.empty()) continue;
    // The whole list is taken in one swap and handled unlocked, so queue never waits for a
    // download to be started. Items queued meanwhile form the next batch.
    std::vector<DownDataItem> items;
    items.swap(m_PendingList);
    lock.unlock();
    for (DownDataItem& item : items) {
      // The result is ignored: an item whose name is already waiting or running is dropped, but
      // still counted as handled.
      m_DownloadManager.PerformDownLoad(
          item.id, item.url, item.path, [this](_DownloadInfo* info) { downCallBack(info); }, 0);
      ++m_nHandled;
    }
    lock.lock();
  }
}

void DownDataThread::downCallBack(_DownloadInfo* pInfo) {
  // The callback also reports starts, progress and failures; only a finished file is announced.
  if (!pInfo || pInfo->status != DOWNINFO_FINISHED) return;
  DWORD id = 0;
  if (!ParseUserID(pInfo->name, id)) return;
  DWORD me = 0;
  const bool mine = m_Owner.LoggedOnUserID(me) && me == id;
  const bool lobby = appLinks().LobbyShown();
  // The player's own picture is announced only while the lobby is shown, anyone else's only while
  // it is not. In the other cases the file just stays cached for a later load call.
  if (mine) {
    if (lobby) m_Owner.PostMine();
  } else if (!lobby) {
    m_Owner.PostOther(id);
  }
}
