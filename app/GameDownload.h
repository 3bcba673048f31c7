#pragma once
// The resource-pack updater: fetches the remote index, compares a section (the lobby or a
// game kind) with the installed index by position, downloads the changed packs five at a
// time, unpacks them into "rizavaRes/", records them as installed once the whole run
// succeeded, and reports each step through the notification queue.
#include <tinyxml2.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/DownloadSink.h"
#include "app/Notices.h"
#include "app/UINotificationBuffer.h"
#include "net/KernelTypes.h"

class CGameDownload {
 public:
  static constexpr int kPackSinkCount = 5;
  static constexpr const char* kIndexName = "tw_resource.xml";
  static constexpr const char* kInstalledIndexName = "_tw_resource.xml";
  static constexpr const char* kResourceFolder = "rizavaRes/";
  static constexpr const char* kApkListName = "apk_gamelist.xml";

  // Reads the app context (edition, test-server switch, content server, trust roots,
  // notices, tick) at construction: set it first.
  CGameDownload();
  ~CGameDownload();
  CGameDownload(const CGameDownload&) = delete;
  CGameDownload& operator=(const CGameDownload&) = delete;

  // The external game folder app packages go into (ends in "/"); the lobby root points it
  // at its own. Before the first run; by default the writable folder.
  void SetGameFolder(std::function<std::string()> folder);

  // Kind 0 the lobby, 228 the slot-game pack, another value a game. Ignored while a run is
  // under way.
  void StartDownload(WORD wKindID, bool bFetchIndex);
  void StopDownload();
  // False once every pack of the run has been reported (cleared before the last report
  // is posted), and after StopDownload.
  bool IsBusy() const { return m_cbBusy.load() != 0; }

  std::string getGameNewVision();
  int getPlistNum(WORD wKindID);
  int GetDownloadStatus(WORD wKindID);

  // A game's app package into the external game folder, installed only when its size and
  // SHA-256 match what a verified index or the settings say.
  bool DownloadApk(WORD wKindID);
  void StopDownApk();

  // The pack folder's address in use, ends in "/".
  std::string GetCdnBase() const;

 private:
  std::string WritablePath() const;
  // UI thread.
  std::string GameFolder() const;
  // Under m_Mutex.
  void getDownloadInfo(WORD wKindID);
  void LoadDocumentsLocked();
  void MergeLocked();
  void EndRunLocked();
  // Starts the next pending pack of run dwRun on sink i; false when none was left.
  bool StartNextPack(int i, DWORD dwRun);
  void StartFirstPacks(DWORD dwRun);

  void downloadCallBack(_DownloadInfo* pInfo, int nSink, DWORD dwRun);
  void OnIndexReport(const _DownloadInfo& info, DWORD dwRun);
  void OnPackReport(const _DownloadInfo& info, int nSink, DWORD dwRun);
  void OnApkReport(const _DownloadInfo& info, const std::string& folder);

  // Notices of app/Notices.h.
  template <class Type>
  void Post(const char* name, Type type, long long value, const void* data, unsigned size) {
    PostType(name, static_cast<int>(type), value, data, size);
  }
  template <class Type>
  void PostInt(const char* name, Type type, long long value, int data) {
    PostIntType(name, static_cast<int>(type), value, data);
  }
  void PostType(const char* name, int type, long long value, const void* data, unsigned size);
  void PostIntType(const char* name, int type, long long value, int data);
  // The run ended with done of count packs in: to the lobby's two names for the lobby's
  // packs, else to the lobby mission.
  void PostPacksDone(long long done, int count);
  void PostNothingToDo(bool bAllowSlotPack);
  void PostPackProgress(DWORD dwChunk, DWORD dwTotal);
  void PostPackFinished();
  void PostPackFailed();
  void PostApkProgress(BYTE status, WORD id, float percent);
  bool ApkMatches(WORD wKindID, const std::string& path);

  std::function<std::string()> m_GameFolder;
  CDownloadSink m_IndexSink;
  std::atomic<BYTE> m_cbBusy{0};
  BYTE m_bPngListLoaded = 0;
  int m_nStartedCount = 0;
  int m_nFinishedCount = 0;
  int m_nPackCount = 0;
  int m_nFailedCount = 0;
  int m_nPlistNum = -1;
  std::string m_strNewVision;
  std::unique_ptr<tinyxml2::XMLDocument> m_pInstalledPngList;
  std::unique_ptr<tinyxml2::XMLDocument> m_pRemotePngList;
  std::unique_ptr<tinyxml2::XMLDocument> m_pInstalledIndex;
  std::unique_ptr<tinyxml2::XMLDocument> m_pDownloadedIndex;
  int m_nUnpackChunkSize = 5 * 1024 * 1024;
  std::unique_ptr<tinyxml2::XMLDocument> m_pApkList;
  std::vector<DownloadItem> m_PendingList;
  WORD m_wCurKind = 0;
  // The section the pending list was built from (1 the lobby): the one merged.
  WORD m_wListKind = 0;
  // Bytes of each pack sink already reported as progress.
  DWORD m_dwReported[kPackSinkCount] = {};
  // Reports of an earlier run (stopped, or ended) are ignored.
  std::atomic<DWORD> m_dwRun{0};
  // The downloaded index came over https in this process, so its package digests hold.
  bool m_bIndexVerified = false;
  std::string m_strCdnBase;
  mutable std::mutex m_Mutex;
  std::atomic<WORD> m_wApkKind{0};
  // Last: destroyed first, so no transfer reports into a half-destroyed updater.
  CDownloadSink m_ApkSink;
  CDownloadSink m_PackSink[kPackSinkCount];
};
