#pragma once
// One file over HTTP/1.1 ("http://" on plain TCP, "https://" over verified TLS) on the
// download's own connection and threads: GET, the answer's header, up to ten redirects,
// then the body (a chunked one decoded) to the sink in pieces of at most 4096 bytes.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/HeadTranslate.h"
#include "net/KernelTypes.h"
#include "net/SocketLink.h"
#include "net/UnknownEx.h"

enum enDownLoadError : int {
  DownLoadError_Server = 0,  // the transfer failed (code: an unusable HTTP status, else 0)
  DownLoadError_Connect = 1,  // the connection could not be made
};

enum enDownLoadStatus : int {
  DownLoadStatus_Connecting = 0,
  DownLoadStatus_Service = 1,  // the header was accepted, the body follows
  DownLoadStatus_Conclude = 2,  // the body is complete
};

// Download status.
enum : DWORD {
  DOWNLOAD_STATUS_CONNECTING = 0,
  DOWNLOAD_STATUS_RECEIVING = 1,
  DOWNLOAD_STATUS_IDLE = 2,
};

struct IWebDownloadSink : public IUnknownEx {
  virtual void OnDownLoadError(enDownLoadError kind, int nCode) = 0;
  virtual void OnDownLoadStatus(enDownLoadStatus status) = 0;
  virtual void OnDataStream(const void* pData, WORD wSize) = 0;
  virtual void OnDataInformation(DWORD dwTotalSize, const char* pszETag, const char* pszUrlPath) = 0;

 protected:
  ~IWebDownloadSink() = default;
};

struct IWebDownload : public IUnknownEx {
  virtual DWORD GetTotalSize() = 0;
  virtual DWORD GetDownLoadSize() = 0;
  virtual DWORD GetDownLoadStatus() = 0;
  virtual bool CloseDownLoad() = 0;
  virtual bool PerformDownLoad(const char* pszUrl, IUnknownEx* pISink, DWORD dwRangeStart, DWORD dwRangeEnd) = 0;

 protected:
  ~IWebDownload() = default;
};

namespace zg {

// An address split for the request. Hosts and paths are never cut: a longer one, or one
// with a blank or a control character (it would end up inside the request text), is
// refused.
struct DownloadUrl {
  static constexpr size_t kHostLimit = 255;
  static constexpr size_t kPathLimit = 259;
  bool https = false;
  WORD port = 0;
  std::string host;
  std::string path;  // as given, possibly empty
};
bool ParseDownloadUrl(const char* pszUrl, DownloadUrl& url);

// The request text; "GET /" for an empty path. Empty when it would not fit 2047 characters.
std::string BuildDownloadRequest(const DownloadUrl& url, DWORD dwRangeStart, DWORD dwRangeEnd);

}  // namespace zg

class CWebDownload : public IWebDownload {
 public:
  static constexpr size_t kHeadBufferSize = 1024;
  static constexpr size_t kPieceSize = 4096;
  static constexpr size_t kServerHostLimit = zg::DownloadUrl::kHostLimit;

  CWebDownload();
  virtual ~CWebDownload();
  CWebDownload(const CWebDownload&) = delete;
  CWebDownload& operator=(const CWebDownload&) = delete;

  void Release() override;
  void* QueryInterface(const GUID& iid, DWORD version) override;

  DWORD GetTotalSize() override;
  DWORD GetDownLoadSize() override;
  DWORD GetDownLoadStatus() override;
  bool CloseDownLoad() override;
  bool PerformDownLoad(const char* pszUrl, IUnknownEx* pISink, DWORD dwRangeStart, DWORD dwRangeEnd) override;

  BYTE GetSocketStatus();
  void CloseSocket(bool bNotify);
  BYTE Connect(DWORD dwServerIP, WORD wPort);
  BYTE Connect(const char* pszServerIP, WORD wPort);

  // Settings of this download (defaults from the client settings).
  void SetIdleTimeout(DWORD dwMilliseconds);
  void SetConnectTimeout(DWORD dwMilliseconds);
  // PEM file of trusted roots for https; empty: the system's default trust store.
  void SetCaFile(const char* pszPath);

  char* GetConnectError(int nErrorCode, char* pszBuffer, WORD wBufferSize);

 private:
  struct Connection;
  struct Lifetime;
  struct Worker;

  // Starts the parsed URL: OnDownLoadStatus(0) and the connect. On failure (the address
  // refused or the connect not started) CloseDownLoad and OnDownLoadError(0, 0).
  bool StartUrl(const char* pszUrl);
  // A close of the connection of generation nGeneration (any when negative); false when
  // that one is already gone. The shut handling, when due, runs last.
  bool CloseConnection(int nGeneration, BYTE cbReason, bool bNotify);
  bool IsCurrent(WORD wGeneration);
  bool StillCurrent(const std::shared_ptr<Lifetime>& life, WORD wGeneration);

  void StarterThread(std::shared_ptr<Lifetime> life, WORD wGeneration);
  void WorkerThread(std::shared_ptr<Lifetime> life, WORD wGeneration);
  std::shared_ptr<Connection> ConnectServer(const std::shared_ptr<Lifetime>& life, WORD wGeneration);
  void ReportConnectFailure(const std::shared_ptr<Lifetime>& life, WORD wGeneration);
  bool SendRequest(const std::shared_ptr<Connection>& conn, WORD wGeneration);
  // false: the worker must end.
  bool ReceiveStep(const std::shared_ptr<Lifetime>& life, const std::shared_ptr<Connection>& conn, Worker& w,
                   WORD wGeneration);
  bool HandleHeader(const std::shared_ptr<Lifetime>& life, const std::shared_ptr<Connection>& conn, Worker& w,
                    WORD wGeneration);
  bool OnBodyData(const std::shared_ptr<Lifetime>& life, WORD wGeneration, WORD wRequest, const uint8_t* pData,
                  size_t nSize);
  // The body bytes of the answer, chunked or not; a chunked body ends (or fails) here.
  bool OnBodyBytes(const std::shared_ptr<Lifetime>& life, Worker& w, WORD wGeneration, WORD wRequest,
                   const uint8_t* pData, size_t nSize);
  // CloseDownLoad, then OnDownLoadError(0, nCode) to the sink of the transfer.
  void FailTransfer(int nCode);
  // The "/..." value of a redirect as the new path, resent on this connection.
  bool RedirectToPath(const std::shared_ptr<Connection>& conn, Worker& w, WORD wGeneration, const std::string& path);

  IWebDownloadSink* Sink() const { return m_pIWebDownloadSink.load(std::memory_order_acquire); }

  // Guards the fields down to the URL; never held across a sink call.
  std::mutex m_StateLock;
  zg::io::SocketLink<Connection> m_Link;
  std::atomic<IWebDownloadSink*> m_pIWebDownloadSink;

  WORD m_wRequestGeneration;
  DWORD m_dwTotalSize;
  DWORD m_dwDownLoadSize;
  bool m_bKnownLength;
  DWORD m_dwRangeStart;
  DWORD m_dwRangeEnd;
  int m_nRedirects;
  zg::DownloadUrl m_Url;
  std::atomic<DWORD> m_dwDownLoadStatus;

  std::atomic<DWORD> m_dwIdleTimeoutMs;
  std::atomic<DWORD> m_dwConnectTimeoutMs;
  std::string m_CaFile;

  bool m_bConnectTls;

  // The thread objects are guarded by the lifetime's lock.
  std::thread m_WorkerThread;
  std::thread m_StarterThread;
  std::shared_ptr<Lifetime> m_Lifetime;
};

extern "C" void* CreateWebDownload(const GUID& iid, DWORD version);
