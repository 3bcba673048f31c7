/*
 * Spreads queued downloads over a fixed set of sinks. A new item joins the waiting list and an
 * idle sink, if there is one, is fed from the front; when a transfer ends, its wrapped callback
 * returns the sink, which then takes the next item. The list and running names are guarded by one
 * non-recursive mutex.
 */
#include "app/DownloadManager.h"

#include <algorithm>

CDownloadManager::CDownloadManager() = default;

CDownloadManager::~CDownloadManager() {
  // Set first, so that transfers ending during the shutdown do not feed their sinks again.
  m_bClosing = true;
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_WaitingList.clear();
  }
  for (CDownloadSink& sink : m_DownloadSink) sink.CloseDownLoad(false);
}

void CDownloadManager::SetTickSource(std::function<DWORD()> tick) {
  for (CDownloadSink& sink : m_DownloadSink) sink.SetTickSource(tick);
}

size_t CDownloadManager::WaitingCount() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_WaitingList.size();
}

bool CDownloadManager::IsRunning(const std::string& name) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return std::find(std::begin(m_RunningName), std::end(m_RunningName), name) != std::end(m_RunningName);
}

bool CDownloadManager::PerformDownLoad(const std::string& name, const std::string& url, const std::string& path,
                                       DownloadCallback callback, WORD id) {
  std::lock_guard<std::mutex> guard(m_Lock);
  for (const DownloadItem& item : m_WaitingList)
    if (item.name == name) return false;
  // Free sinks have an empty running name, so an empty name must not be matched against them.
  for (const std::string& running : m_RunningName)
    if (!name.empty() && running == name) return false;
  m_WaitingList.push_back(DownloadItem{name, url, path, id, std::move(callback)});
  for (int i = 0; i < kSinkCount; ++i) {
    if (m_DownloadSink[i].GetStatus() != DOWNINFO_IDLE) continue;
    FeedLocked(i);
    break;
  }
  return true;
}

void CDownloadManager::FeedLocked(int i) {
  m_Feeder = std::this_thread::get_id();
  while (!m_WaitingList.empty()) {
    DownloadItem item = std::move(m_WaitingList.front());
    m_WaitingList.erase(m_WaitingList.begin());
    DownloadCallback user = std::move(item.callback);
    // The user's callback runs before the sink is handed back. The index is captured by value, so
    // the report finds its own sink.
    item.callback = [this, i, user](_DownloadInfo* info) {
      if (user) user(info);
      if (info->status == DOWNINFO_FAILED || info->status == DOWNINFO_FINISHED) OnItemEnded(i);
    };
    // Set before the start, since the sink can already report from inside it.
    m_RunningName[i] = item.name;
    if (m_DownloadSink[i].PerformDownLoad(&item)) break;
    m_RunningName[i].clear();
    // The failed start left the sink in the failed state; closing it makes it idle, and the loop
    // tries the next item.
    m_DownloadSink[i].CloseDownLoad(false);
  }
  m_Feeder = std::thread::id();
}

void CDownloadManager::OnItemEnded(int i) {
  // Reported from inside a start: the feeding loop moves on by itself.
  if (m_bClosing || m_Feeder.load() == std::this_thread::get_id()) return;
  DowloadFinishItem(&m_DownloadSink[i]);
}

void CDownloadManager::DowloadFinishItem(CDownloadSink* pSink) {
  std::lock_guard<std::mutex> guard(m_Lock);
  for (int i = 0; i < kSinkCount; ++i) {
    if (&m_DownloadSink[i] != pSink) continue;
    m_RunningName[i].clear();
    // After an ended transfer this only turns finished or failed into idle, without a second
    // report.
    pSink->CloseDownLoad(true);
    FeedLocked(i);
    return;
  }
}

void CDownloadManager::CloseDownload(const std::string& name) {
  std::lock_guard<std::mutex> guard(m_Lock);
  for (auto it = m_WaitingList.begin(); it != m_WaitingList.end(); ++it) {
    if (it->name != name) continue;
    m_WaitingList.erase(it);
    return;
  }
}
