#pragma once
// A waiting list in front of five download sinks. A sink goes back to the list's service
// as soon as its transfer ends, finished or failed, so the queue never runs dry of sinks.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/DownloadSink.h"

class CDownloadManager {
 public:
  static constexpr int kSinkCount = 5;

  CDownloadManager();
  ~CDownloadManager();
  CDownloadManager(const CDownloadManager&) = delete;
  CDownloadManager& operator=(const CDownloadManager&) = delete;

  // False, queueing nothing, when an item of that name waits or is running.
  bool PerformDownLoad(const std::string& name, const std::string& url, const std::string& path,
                       DownloadCallback callback, WORD id);
  // Closes the sink with notification and hands it the next waiting item.
  void DowloadFinishItem(CDownloadSink* pSink);
  // Removes the first waiting item of that name; a running download is not touched.
  void CloseDownload(const std::string& name);

  void SetTickSource(std::function<DWORD()> tick);
  size_t WaitingCount() const;
  bool IsRunning(const std::string& name) const;

 private:
  // Under m_Lock: hands sink i waiting items from the front until one starts.
  void FeedLocked(int i);
  // The end of sink i's transfer: the sink is handed back.
  void OnItemEnded(int i);

  mutable std::mutex m_Lock;
  // The thread that is inside FeedLocked: a failure reported while it starts an item is
  // handled by the feeding loop itself.
  std::atomic<std::thread::id> m_Feeder{};
  std::atomic<bool> m_bClosing{false};
  std::vector<DownloadItem> m_WaitingList;
  std::string m_RunningName[kSinkCount];
  // Last, so they are destroyed (and their threads joined) first.
  CDownloadSink m_DownloadSink[kSinkCount];
};
