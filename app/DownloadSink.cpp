/*
 * Runs one download at a time and writes it to a part file that is renamed when complete. A start
 * reports STARTED and hands the address to the web component, whose callbacks open the file,
 * append data and conclude or fail. Callbacks arriving when no transfer is active change no status
 * and report nothing. Status, file and callback share m_Lock, which is released while the user's
 * callback runs.
 */
#include "app/DownloadSink.h"

#include <cstdio>

#include "net/LvLog.h"

namespace {

// Data goes to this separate name, so the final path never shows a half-written file.
std::string PartPath(const std::string& path) { return path + CDownloadSink::kPartSuffix; }

}  // namespace

CDownloadSink::CDownloadSink() : m_Tick([] { return GetTickCount(); }) {
  m_pIWebDownload = static_cast<IWebDownload*>(CreateWebDownload(IID_IWebDownload, VER_KERNEL_INTERFACE));
}

CDownloadSink::~CDownloadSink() {
  if (m_pIWebDownload) {
    m_pIWebDownload->Release();  // joins its threads: no callback runs after this
    m_pIWebDownload = nullptr;
  }
  std::lock_guard<std::mutex> guard(m_Lock);
  DropFileLocked();
}

void* CDownloadSink::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<IWebDownloadSink>(this, IID_IWebDownloadSink, iid, version);
}

BYTE CDownloadSink::GetStatus() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_DownloadInfo.status;
}

_DownloadInfo CDownloadSink::GetInfo() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_DownloadInfo;
}

void CDownloadSink::SetTickSource(std::function<DWORD()> tick) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Tick = std::move(tick);
}

void CDownloadSink::SetCaFile(const std::string& path) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_strCaFile = path;
}

// Works on copies and drops the lock, so the callback may call back into this sink, for instance
// GetStatus. The state can have changed by the time the lock is held again, so callers must
// recheck it or return.
void CDownloadSink::Report(std::unique_lock<std::mutex>& lock, BYTE status) {
  m_DownloadInfo.status = status;
  _DownloadInfo copy = m_DownloadInfo;
  DownloadCallback callback = m_Callback;
  lock.unlock();
  if (callback) callback(&copy);
  lock.lock();
}

// Does nothing without an open file. The part name comes from m_strLocalPath, so this must run
// before that path is replaced, as PerformDownLoad does.
void CDownloadSink::DropFileLocked() {
  if (!m_pFile) return;
  std::fclose(m_pFile);
  m_pFile = nullptr;
  std::remove(PartPath(m_strLocalPath).c_str());
}

bool CDownloadSink::PerformDownLoad(const DownloadItem* item) {
  if (!item || !m_pIWebDownload) return false;
  std::unique_lock<std::mutex> lock(m_Lock);
  // A busy sink refuses without touching the running transfer.
  if (m_DownloadInfo.status == DOWNINFO_STARTED || m_DownloadInfo.status == DOWNINFO_RECEIVING) return false;
  DropFileLocked();
  m_DownloadInfo.speed = 0;
  m_DownloadInfo.downloaded = 0;
  m_DownloadInfo.total = 0;
  m_dwLastBytes = 0;
  m_dwLastTick = m_Tick();
  m_DownloadInfo.name = item->name;
  m_DownloadInfo.id = item->id;
  m_Callback = item->callback;
  m_strLocalPath = item->path;
  // Only the concrete CWebDownload takes a CA file; for another implementation the cast gives null
  // and the step is skipped.
  if (auto* web = dynamic_cast<CWebDownload*>(m_pIWebDownload)) web->SetCaFile(m_strCaFile.c_str());
  Report(lock, DOWNINFO_STARTED);
  if (m_DownloadInfo.status != DOWNINFO_STARTED) return false;  // closed from the callback
  // The component calls back into this object, and those callbacks take m_Lock, so it must not be
  // held across the start.
  lock.unlock();
  const bool started = m_pIWebDownload->PerformDownLoad(item->url.c_str(), this, 0, 0);
  lock.lock();
  if (started) return true;
  // The download has usually reported its error already; only one failure is reported.
  if (m_DownloadInfo.status == DOWNINFO_STARTED || m_DownloadInfo.status == DOWNINFO_RECEIVING) {
    DropFileLocked();
    Report(lock, DOWNINFO_FAILED);
  }
  return false;
}

// Moves the status one step: an active transfer becomes failed, an ended one becomes idle. A sink
// closed in mid-transfer therefore needs a second call before it is idle.
void CDownloadSink::CloseDownLoad(bool bNotify) {
  // Done before locking, since the component's callbacks need the same lock.
  if (m_pIWebDownload) m_pIWebDownload->CloseDownLoad();
  std::unique_lock<std::mutex> lock(m_Lock);
  DropFileLocked();
  if (m_DownloadInfo.status == DOWNINFO_STARTED || m_DownloadInfo.status == DOWNINFO_RECEIVING) {
    if (bNotify)
      Report(lock, DOWNINFO_FAILED);
    else
      m_DownloadInfo.status = DOWNINFO_FAILED;
  } else {
    m_DownloadInfo.status = DOWNINFO_IDLE;
  }
}

void CDownloadSink::OnDataInformation(DWORD dwTotalSize, const char*, const char*) {
  std::unique_lock<std::mutex> lock(m_Lock);
  if (m_DownloadInfo.status != DOWNINFO_STARTED && m_DownloadInfo.status != DOWNINFO_RECEIVING) return;
  m_DownloadInfo.total += dwTotalSize;
  if (m_pFile) std::fclose(m_pFile);
  m_pFile = std::fopen(PartPath(m_strLocalPath).c_str(), "wb+");
  if (m_pFile) return;
  LvLog("log: cannot write %s", m_strLocalPath.c_str());
  // CloseDownLoad takes m_Lock itself, and a std::mutex must not be locked twice by one thread.
  lock.unlock();
  CloseDownLoad(true);
}

void CDownloadSink::OnDataStream(const void* pData, WORD wSize) {
  std::unique_lock<std::mutex> lock(m_Lock);
  // Data that comes after a close, or without an open file, is dropped.
  if (!m_pFile || (m_DownloadInfo.status != DOWNINFO_STARTED && m_DownloadInfo.status != DOWNINFO_RECEIVING))
    return;
  m_DownloadInfo.downloaded += wSize;
  if (std::fwrite(pData, 1, wSize, m_pFile) != wSize) {
    LvLog("log: write failed %s", m_strLocalPath.c_str());
    lock.unlock();
    CloseDownLoad(true);
    return;
  }
  const DWORD now = m_Tick();
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
  // 0x20, or 32 ms.
  const DWORD elapsed = now - m_dwLastTick;
  // Limits how often progress is reported; skipped bytes stay in downloaded and count towards the
  // next speed.
  if (elapsed < kReportIntervalMs) return;
  // Bytes per millisecond since the last report: 50000 more bytes in 500 ms give 100. The zero
  // case guards the division should the interval be 0.
  m_DownloadInfo.speed = elapsed == 0 ? 0xFFFFFFFFu : (m_DownloadInfo.downloaded - m_dwLastBytes) / elapsed;
  m_dwLastBytes = m_DownloadInfo.downloaded;
  m_dwLastTick = now;
  Report(lock, DOWNINFO_RECEIVING);
}

void CDownloadSink::OnDownLoadStatus(enDownLoadStatus status) {
  std::unique_lock<std::mutex> lock(m_Lock);
  if (m_DownloadInfo.status != DOWNINFO_STARTED && m_DownloadInfo.status != DOWNINFO_RECEIVING) return;
  if (status == DownLoadStatus_Service) {
    Report(lock, DOWNINFO_RECEIVING);
    return;
  }
  if (status != DownLoadStatus_Conclude) return;
  // A conclusion without an open file counts as failed.
  bool complete = m_pFile != nullptr;
  if (m_pFile) {
    complete = std::fflush(m_pFile) == 0;
    // The file is closed even if the flush failed, and either error makes the download incomplete.
    complete = std::fclose(m_pFile) == 0 && complete;
    m_pFile = nullptr;
  }
  const std::string part = PartPath(m_strLocalPath);
  // On POSIX systems, rename replaces an existing file of that name in one step.
  if (complete && std::rename(part.c_str(), m_strLocalPath.c_str()) != 0) complete = false;
  if (!complete) std::remove(part.c_str());
  Report(lock, complete ? DOWNINFO_FINISHED : DOWNINFO_FAILED);
}

void CDownloadSink::OnDownLoadError(enDownLoadError, int nCode) {
  if (nCode == 404) LvLog("object Not Found");
  std::unique_lock<std::mutex> lock(m_Lock);
  DropFileLocked();
  // After a close or an earlier failure the error is not reported again.
  if (m_DownloadInfo.status != DOWNINFO_STARTED && m_DownloadInfo.status != DOWNINFO_RECEIVING) return;
  Report(lock, DOWNINFO_FAILED);
}
