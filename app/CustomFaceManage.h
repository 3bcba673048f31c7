#pragma once
// Social-network profile pictures as head icons: cached as "fbheadIcon/<user id>.jpg",
// fetched on the store's own worker through a download queue, announced on the
// notification queue (app/Notices.h: "update_lobbymission" kFaceChanged for the player,
// "ongamesinkupdate" kFaceReady with the user id for anyone else).
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/DownloadManager.h"
#include "app/UINotificationBuffer.h"
#include "net/KernelTypes.h"

// A user as the store needs him: from a room's user item or the logged-on user data.
struct CustomFaceUser {
  DWORD dwUserID = 0;
  std::u16string szSocialID;  // UTF-16, as the records carry it
  BYTE cbLogonType = 0;       // 1: logged on through the social network
};

struct DownDataItem {
  std::string id;  // decimal user id
  std::string url;
  std::string path;
};

class CustomFaceManage;

class DownDataThread {
 public:
  explicit DownDataThread(CustomFaceManage& owner);
  // Clears the running flag, wakes the worker and joins it.
  ~DownDataThread();
  DownDataThread(const DownDataThread&) = delete;
  DownDataThread& operator=(const DownDataThread&) = delete;

  void start();
  void stop();
  void queue(DownDataItem item);
  void downCallBack(_DownloadInfo* pInfo);
  CDownloadManager& manager() { return m_DownloadManager; }
  // Items handed to the download queue so far, taken or refused.
  size_t HandledCount() const { return m_nHandled.load(); }

 private:
  void run();

  CustomFaceManage& m_Owner;
  bool m_bRunning = false;  // under m_Mutex
  std::mutex m_Mutex;
  std::condition_variable m_Condition;
  std::vector<DownDataItem> m_PendingList;
  std::thread m_Thread;
  std::atomic<size_t> m_nHandled{0};
  // Last: its sinks are gone before the worker's state.
  CDownloadManager m_DownloadManager;
};

class CustomFaceManage {
 public:
  static constexpr const char* kFaceFolderName = "fbheadIcon/";

  static CustomFaceManage* m_pCustomFaceManage;
  static CustomFaceManage* getInstance();
  static void destroyInstance();
  // The logged-on user is the kernel's (CGlobalUserInfo) with the identity of his log-on
  // (AppLinks::loggedOnIdentity); the picture service is the context's. The cache folder
  // is the writable folder's, as it is at construction.
  CustomFaceManage();
  ~CustomFaceManage();
  CustomFaceManage(const CustomFaceManage&) = delete;
  CustomFaceManage& operator=(const CustomFaceManage&) = delete;

  std::string getCustomFacePath() const { return m_strFaceFolder; }
  bool isCustomFaceExist(DWORD dwUserID) const;
  bool compareMd5(DWORD dwUserID) const;

  // Null: the logged-on user. Acts only for social-network users (true).
  bool loadUserCustomFace(const CustomFaceUser* pUser);
  // A rank-list entry: any user with a social id.
  bool loadUserCustomFace(DWORD dwUserID, const std::u16string& szSocialID);

  // The logged-on user; false when nobody is logged on.
  static bool LoggedOnUser(CustomFaceUser& user);
  DownDataThread& worker() { return m_DownDataThread; }
  // The one path of a user's downloaded face: the cache folder + "<user id>.jpg".
  std::string FacePath(DWORD dwUserID) const;

 private:
  friend class DownDataThread;
  void QueueDownload(DWORD dwUserID, const std::string& socialId);
  // My face (notice::LobbyMission::kFaceChanged), or another user's (GameSinkUpdate::kFaceReady).
  void PostMine();
  void PostOther(DWORD dwUserID);
  bool LoggedOnUserID(DWORD& dwUserID) const;

  std::string m_strFaceFolder;
  std::string m_strPictureBase;
  DownDataThread m_DownDataThread;
};
