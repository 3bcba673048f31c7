#pragma once
// One web download written to one file, reported to one callback. The body goes to a
// temporary name beside the file and takes the file's name only once it is complete, so
// a broken transfer never leaves something that looks like a finished file.
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

#include "net/KernelTypes.h"
#include "net/WebDownload.h"

enum : BYTE {
  DOWNINFO_IDLE = 0,
  DOWNINFO_STARTED = 1,
  DOWNINFO_RECEIVING = 2,
  DOWNINFO_FAILED = 3,
  DOWNINFO_FINISHED = 4,
};

struct _DownloadInfo {
  std::string name;
  WORD id = 0;
  BYTE status = DOWNINFO_IDLE;
  DWORD downloaded = 0;
  DWORD total = 0;
  DWORD speed = 0;  // bytes per millisecond; 0xFFFFFFFF when no time passed
};

// The callback is handed a copy of the record, its own to read for as long as it runs:
// the sink may start its next item meanwhile.
using DownloadCallback = std::function<void(_DownloadInfo*)>;

struct DownloadItem {
  std::string name;
  std::string url;
  std::string path;
  WORD id = 0;
  DownloadCallback callback;
};

class CDownloadSink : public IWebDownloadSink {
 public:
  static constexpr DWORD kReportIntervalMs = 2000;
  // Appended to the local path while the body arrives.
  static constexpr const char* kPartSuffix = ".part";

  CDownloadSink();
  ~CDownloadSink();
  CDownloadSink(const CDownloadSink&) = delete;
  CDownloadSink& operator=(const CDownloadSink&) = delete;

  // The sink is a member of its owner.
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override;

  // False while started or receiving, and when the transfer could not be started (that
  // failure is reported once, as status 3).
  bool PerformDownLoad(const DownloadItem* item);
  void CloseDownLoad(bool bNotify);

  BYTE GetStatus() const;
  _DownloadInfo GetInfo() const;

  // The millisecond tick the progress reports are paced by (GetTickCount by default).
  void SetTickSource(std::function<DWORD()> tick);
  // Trusted roots for https transfers; empty: the download's default.
  void SetCaFile(const std::string& path);

  void OnDownLoadError(enDownLoadError kind, int nCode) override;
  void OnDownLoadStatus(enDownLoadStatus status) override;
  void OnDataStream(const void* pData, WORD wSize) override;
  void OnDataInformation(DWORD dwTotalSize, const char* pszETag, const char* pszUrlPath) override;

 private:
  // Sets the status and calls the callback with a copy, outside the lock.
  void Report(std::unique_lock<std::mutex>& lock, BYTE status);
  void DropFileLocked();

  mutable std::mutex m_Lock;
  _DownloadInfo m_DownloadInfo;
  DownloadCallback m_Callback;
  std::string m_strLocalPath;
  DWORD m_dwLastBytes = 0;
  DWORD m_dwLastTick = 0;
  FILE* m_pFile = nullptr;
  std::function<DWORD()> m_Tick;
  std::string m_strCaFile;
  IWebDownload* m_pIWebDownload = nullptr;
};
