/*
 * Fetches one HTTP or HTTPS resource at a time and streams its body to a sink, following redirects
 * on the way. PerformDownLoad claims the idle state, StartUrl parses the address and Connect
 * launches a starter thread, which waits for the previous worker before it runs the next one. The
 * worker connects, sends the request and loops over ReceiveStep, which collects the header for
 * HandleHeader and passes later bytes through OnBodyBytes to OnBodyData. Shared state sits under
 * m_StateLock, and sink calls are made without it, so a sink may call back in. A thread carries
 * the generation it was started with and gives up once that is no longer current, while the shared
 * Lifetime tells it whether the object itself is gone.
 */
#include "net/WebDownload.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "config/ClientSettings.h"
#include "net/ChunkedBody.h"
#include "net/KernelThread.h"
#include "net/LvLog.h"
#include "net/SocketIo.h"

namespace {

// Longest request text in bytes; the buffer built from it adds one for the terminator.
constexpr size_t kRequestLimit = 2047;

// The download whose starter or worker runs on this thread, so that a release from inside
// one of its own sink calls knows it must not join itself.
thread_local const CWebDownload* t_pDownloadOfThread = nullptr;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The prefix must be given in lower case, because only the text is folded. A text shorter than the
// prefix fails at its terminator, so nothing past its end is read.
bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix) {
    char a = *text;
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != *prefix) return false;
  }
  return true;
}

// Blanks and control characters would end up inside the request text.
bool SafeForRequest(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    // The unsigned cast matters: where char is signed, bytes from 0x80 up would be negative and
    // count as control characters.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

// Searches by length, since network data has no terminator. Returns the first match or null; data
// shorter than the pattern returns before the loop.
const uint8_t* Find(const uint8_t* data, size_t size, const char* what) {
  const size_t n = std::strlen(what);
  if (size < n) return nullptr;
  for (size_t i = 0; i + n <= size; ++i) {
    if (std::memcmp(data + i, what, n) == 0) return data + i;
  }
  return nullptr;
}

// Any other status outside 200 and 206 reaches the sink as an error that carries the status
// number.
bool IsRedirect(int status) { return status == 301 || status == 302 || status == 303; }

}  // namespace

namespace zg {

// Splits an address into scheme, host, port and path. Whatever stands before the first letter is
// skipped, and a scheme other than the two known ones is refused. After the scheme,
// "host:8080/a.zip" gives host "host", port 8080 and path "/a.zip". The output is reset first, so
// on failure it may be partly filled but holds nothing from an earlier parse.
bool ParseDownloadUrl(const char* pszUrl, DownloadUrl& url) {
  url = DownloadUrl{};
  if (!pszUrl) return false;
  const char* p = pszUrl;
  while (*p && !IsLetter(*p)) ++p;
  if (!*p) return false;
  if (StartsWithNoCase(p, "https://")) {
    url.https = true;
    p += 8;
  } else if (StartsWithNoCase(p, "http://")) {
    p += 7;
  } else {
    return false;
  }

  const char* host = p;
  while (*p && *p != '/' && *p != ':') ++p;
  const size_t hostLength = static_cast<size_t>(p - host);
  // The host goes into the Host line of the request as it stands, so an empty, overlong or
  // blank-containing one is refused here.
  if (hostLength == 0 || hostLength > DownloadUrl::kHostLimit || !SafeForRequest(host, hostLength)) return false;
  url.host.assign(host, hostLength);

  url.port = url.https ? 443 : 80;
  if (*p == ':') {
    ++p;
    uint32_t port = 0;
    int digits = 0;
    for (; *p && *p != '/'; ++p, ++digits) {
      // A sixth digit is refused before it is added, so the sum stays at 99999 or below and cannot
      // overflow. The range check after the loop then turns away values such as 70000.
      if (*p < '0' || *p > '9' || digits >= 5) return false;
      port = port * 10 + static_cast<uint32_t>(*p - '0');
    }
    if (digits == 0 || port == 0 || port > 0xFFFF) return false;
    url.port = static_cast<WORD>(port);
  }

  // The path keeps its leading slash and may be empty; BuildDownloadRequest supplies the slash in
  // that case.
  const size_t pathLength = std::strlen(p);
  if (pathLength > DownloadUrl::kPathLimit || !SafeForRequest(p, pathLength)) return false;
  url.path.assign(p, pathLength);
  return true;
}

// Builds the GET text for one request. The result is empty when the text would not fit in
// kRequestLimit bytes, so a cut-off request is not returned.
std::string BuildDownloadRequest(const DownloadUrl& url, DWORD dwRangeStart, DWORD dwRangeEnd) {
  char text[kRequestLimit + 1];
  const char* const slash = (!url.path.empty() && url.path[0] == '/') ? "" : "/";
  char range[64] = "";
  // An end of 0 means "to the end of the file": start 500 and end 0 ask for "bytes=500-". Start
  // 100 and end 199 ask for "bytes=100-199". With 0 and 0, or a start at or past a nonzero end, no
  // Range line is sent and the whole file is requested.
  if (dwRangeEnd == 0 && dwRangeStart != 0)
    std::snprintf(range, sizeof(range), "Range:bytes=%u-\r\n", static_cast<unsigned>(dwRangeStart));
  else if (dwRangeStart < dwRangeEnd)
    std::snprintf(range, sizeof(range), "Range:bytes=%u-%u\r\n", static_cast<unsigned>(dwRangeStart),
                  static_cast<unsigned>(dwRangeEnd));
  const int length = std::snprintf(text, sizeof(text),
                                   "GET %s%s HTTP/1.1\r\n"
                                   "Host:%s\r\n"
                                   "Accept:*/*\r\n"
                                   "User-Agent:Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)\r\n"
                                   "%s"
                                   "Connection:Keep-Alive\r\n\r\n",
                                   slash, url.path.c_str(), url.host.c_str(), range);
  // snprintf returns the length the full text would have had, so a value above the limit reveals
  // truncation.
  if (length < 0 || static_cast<size_t>(length) > kRequestLimit) return std::string();
  return std::string(text, static_cast<size_t>(length));
}

}  // namespace zg

// One open connection, plain or TLS. Whoever uses the descriptor holds a reference, so it
// is closed only when the last user lets go.
struct CWebDownload::Connection {
  explicit Connection(int descriptor) : fd(descriptor) {}
  // The session goes before its context, and the descriptor last. SSL_set_fd leaves ownership of
  // the descriptor with the caller, so SSL_free does not close it and the close below is the one
  // that does.
  ~Connection() {
    if (ssl) SSL_free(ssl);
    if (ctx) SSL_CTX_free(ctx);
    ::close(fd);
  }
  // A copy would free the session and close the descriptor a second time.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Bytes read (>0), 0 when the peer closed, -1 when nothing is there yet, -2 on failure.
  ssize_t Read(uint8_t* data, size_t size) {
    if (!ssl) {
      const ssize_t n = ::recv(fd, data, size, 0);
      if (n >= 0) return n;
      return (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) ? -1 : -2;
    }
    // SSL_get_error also looks at this thread's error queue, so an entry left by an earlier call
    // could turn a plain "try again" into a failure.
    ERR_clear_error();
    const int n = SSL_read(ssl, data, static_cast<int>(size));
    if (n > 0) return n;
    switch (SSL_get_error(ssl, n)) {
      case SSL_ERROR_WANT_READ:
      case SSL_ERROR_WANT_WRITE:
        // Records in flight or session tickets: no body bytes yet.
        return -1;
      // The peer ended the TLS session in good order, which callers treat like a plain recv of 0.
      case SSL_ERROR_ZERO_RETURN:
        return 0;
      default:
        return -2;
    }
  }

  // One attempt at sending, giving the bytes taken and the poll event to wait for. TLS may have to
  // read before it can write, so a write can ask for POLLIN. A count of -1 means failure.
  zg::io::WriteStep Write(const uint8_t* data, size_t size) {
    if (!ssl) return zg::io::PlainWrite(fd, data, size);
    ERR_clear_error();
    const int n = SSL_write(ssl, data, static_cast<int>(size));
    if (n > 0) return {n, 0};
    switch (SSL_get_error(ssl, n)) {
      case SSL_ERROR_WANT_READ:
        return {0, POLLIN};
      case SSL_ERROR_WANT_WRITE:
        return {0, POLLOUT};
      default:
        return {-1, 0};
    }
  }

  // Decrypted bytes the library holds that the descriptor no longer shows.
  bool Pending() const { return ssl && SSL_pending(ssl) > 0; }

  const int fd;
  // StartTls fills these two through references, so the destructor also frees what a failed
  // handshake left behind. Both stay null on a plain connection.
  SSL_CTX* ctx = nullptr;
  SSL* ssl = nullptr;
};

// Held through a shared_ptr by the object and its threads, so a thread can still ask whether the
// object was released after it is gone.
struct CWebDownload::Lifetime : zg::io::ThreadLifetime {};

// What only the worker touches: the header buffer and its reader, the body piece buffer.
struct CWebDownload::Worker {
  uint8_t head[kHeadBufferSize];
  // Bytes of head in use. Once the header is complete, those from headLength up to held are the
  // start of the body.
  size_t held = 0;
  bool headComplete = false;
  size_t headLength = 0;
  CHeadTranslate reader;
  uint8_t piece[kPieceSize];
  // The last read filled the piece: more is likely waiting, so read again before waiting.
  bool readFull = false;
  // The answer's body comes in chunks: it is decoded before it reaches the sink.
  bool chunked = false;
  zg::ChunkedBody chunks;
  // Tick count of the last arrival, from which the worker measures the idle time.
  DWORD lastReceive = 0;
};

namespace {

// Puts the TLS session on fd and shakes hands, checking the chain against the trusted
// roots and the certificate against the host (name or address).
bool StartTls(SSL_CTX*& ctx, SSL*& ssl, int fd, const char* host, const std::string& caFile, uint32_t timeoutMs,
              const std::function<bool()>& stillWanted) {
  ctx = SSL_CTX_new(TLS_client_method());
  if (!ctx) return false;
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  // An empty path selects the library's default certificate locations; otherwise the given file is
  // loaded.
  const int loaded = caFile.empty() ? SSL_CTX_set_default_verify_paths(ctx)
                                    : SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr);
  if (loaded != 1) {
    LvLog("log: download trust store not loaded");
    return false;
  }
  ssl = SSL_new(ctx);
  if (!ssl || SSL_set_fd(ssl, fd) != 1) return false;
  // SSL_write may be repeated after a wait, and this mode lets the repeat pass the same bytes from
  // a different buffer address.
  SSL_set_mode(ssl, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);

  // Sixteen bytes, enough for the result of either address family; only the success of the parse
  // is used.
  in6_addr address;
  const bool literal = inet_pton(AF_INET, host, &address) == 1 || inet_pton(AF_INET6, host, &address) == 1;
  if (literal) {
    // An address literal is matched against the certificate's IP entries. No server name is sent,
    // since that TLS extension carries host names and not addresses.
    if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host) != 1) return false;
  } else {
    SSL_set_tlsext_host_name(ssl, host);
    SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (SSL_set1_host(ssl, host) != 1) return false;
  }

  // Taken once before the loop, so the limit covers the whole handshake and does not start afresh
  // with each round trip.
  const uint32_t started = GetTickCount();
  for (;;) {
    ERR_clear_error();
    const int result = SSL_connect(ssl);
    if (result == 1) break;
    short events;
    switch (SSL_get_error(ssl, result)) {
      case SSL_ERROR_WANT_READ:
        events = POLLIN;
        break;
      case SSL_ERROR_WANT_WRITE:
        events = POLLOUT;
        break;
      default: {
        const long verify = SSL_get_verify_result(ssl);
        LvLog("log: download tls refused: %s", verify != X509_V_OK ? X509_verify_cert_error_string(verify)
                                                                     : "handshake failed");
        return false;
      }
    }
    const zg::io::SlicedWait waited = zg::io::WaitInSlices(fd, events, started, timeoutMs, stillWanted);
    if (waited == zg::io::SlicedWait::kTimedOut) {
      LvLog("log: download tls refused: handshake timed out");
      return false;
    }
    // Not ready and not timed out: this ends without a log line, and ConnectServer then asks
    // whether the transfer is still wanted before it reports anything.
    if (waited != zg::io::SlicedWait::kReady) return false;
  }
  return SSL_get_verify_result(ssl) == X509_V_OK && SSL_get0_peer_certificate(ssl) != nullptr;
}

}  // namespace

CWebDownload::CWebDownload()
    : m_pIWebDownloadSink(nullptr),
      m_wRequestGeneration(0),
      m_dwTotalSize(0),
      m_dwDownLoadSize(0),
      m_bKnownLength(false),
      m_dwRangeStart(0),
      m_dwRangeEnd(0),
      m_nRedirects(0),
      m_dwDownLoadStatus(DOWNLOAD_STATUS_IDLE),
      m_dwIdleTimeoutMs(zg::settings::kDownloadIdleTimeoutMs),
      m_dwConnectTimeoutMs(zg::settings::kDownloadConnectTimeoutMs),
      m_CaFile(zg::settings::kDownloadCaFile),
      m_bConnectTls(false),
      m_Lifetime(std::make_shared<Lifetime>()) {}

// The normal shut reason keeps CloseConnection from calling the sink even though notification is
// requested. Lifetime gets both threads and is told whether this runs on one of them, because a
// thread cannot join itself.
CWebDownload::~CWebDownload() {
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    m_Link.shutReason = SHUT_REASON_NORMAL;
    m_dwTotalSize = 0;
    m_dwDownLoadSize = 0;
    m_bKnownLength = false;
    m_dwDownLoadStatus = DOWNLOAD_STATUS_IDLE;
  }
  CloseConnection(-1, SHUT_REASON_NORMAL, true);
  m_Lifetime->Release(m_StarterThread, m_WorkerThread, t_pDownloadOfThread == this);
}

void CWebDownload::Release() { delete this; }

void* CWebDownload::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<IWebDownload>(this, IID_IWebDownload, iid, version);
}

DWORD CWebDownload::GetTotalSize() {
  std::lock_guard<std::mutex> guard(m_StateLock);
  return m_dwTotalSize;
}

DWORD CWebDownload::GetDownLoadSize() {
  std::lock_guard<std::mutex> guard(m_StateLock);
  return m_dwDownLoadSize;
}

DWORD CWebDownload::GetDownLoadStatus() { return m_dwDownLoadStatus; }

BYTE CWebDownload::GetSocketStatus() { return m_Link.status; }

// The worker reads this anew on each waiting round, so a change also applies to a transfer already
// running.
void CWebDownload::SetIdleTimeout(DWORD dwMilliseconds) { m_dwIdleTimeoutMs = dwMilliseconds; }

// Read once as ConnectServer begins. The TCP connect and the TLS handshake share this one budget.
void CWebDownload::SetConnectTimeout(DWORD dwMilliseconds) { m_dwConnectTimeoutMs = dwMilliseconds; }

// Null counts as empty, which means the default certificate locations. ConnectServer copies the
// path, so a change takes effect with the next connection.
void CWebDownload::SetCaFile(const char* pszPath) {
  std::lock_guard<std::mutex> guard(m_StateLock);
  m_CaFile = pszPath ? pszPath : "";
}

char* CWebDownload::GetConnectError(int nErrorCode, char* pszBuffer, WORD wBufferSize) {
  return zg::io::FormatConnectError(nErrorCode, pszBuffer, wBufferSize);
}

// Returns the downloader to idle without telling the sink. The lock is given up before
// CloseSocket, which takes the same non-recursive mutex.
bool CWebDownload::CloseDownLoad() {
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    m_dwTotalSize = 0;
    m_dwDownLoadSize = 0;
    m_bKnownLength = false;
    m_dwDownLoadStatus = DOWNLOAD_STATUS_IDLE;
  }
  CloseSocket(false);
  return true;
}

// True means that the connection attempt was launched; success or failure arrives later through
// the sink. False comes back when a transfer is already under way or this one could not be
// started. Without a usable sink the transfer still runs, but silently.
bool CWebDownload::PerformDownLoad(const char* pszUrl, IUnknownEx* pISink, DWORD dwRangeStart, DWORD dwRangeEnd) {
  {
    // Claimed here, under the lock, so two callers cannot both start a transfer.
    std::lock_guard<std::mutex> guard(m_StateLock);
    if (m_dwDownLoadStatus != DOWNLOAD_STATUS_IDLE) return false;
    m_dwDownLoadStatus = DOWNLOAD_STATUS_CONNECTING;
    m_dwRangeStart = dwRangeStart;
    m_dwRangeEnd = dwRangeEnd;
    m_nRedirects = 0;
  }
  // Stored after the claim, so a refused second call does not replace the sink of the running
  // transfer.
  m_pIWebDownloadSink.store(QuerySink<IWebDownloadSink>(pISink, IID_IWebDownloadSink), std::memory_order_release);
  return StartUrl(pszUrl);
}

// Serves both a first address and a redirect to another one. Range and redirect count are left
// alone here, so both carry over from hop to hop.
bool CWebDownload::StartUrl(const char* pszUrl) {
  zg::DownloadUrl url;
  if (!zg::ParseDownloadUrl(pszUrl, url)) {
    FailTransfer(0);
    return false;
  }
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    m_Url = url;
    m_bConnectTls = url.https;
    m_dwDownLoadStatus = DOWNLOAD_STATUS_CONNECTING;
  }
  if (IWebDownloadSink* sink = Sink()) {
    sink->OnDownLoadStatus(DownLoadStatus_Connecting);
    // The sink gave up on the transfer from inside the call.
    if (m_dwDownLoadStatus != DOWNLOAD_STATUS_CONNECTING) return false;
  }
  if (Connect(url.host.c_str(), url.port) != 0) {
    FailTransfer(0);
    return false;
  }
  return true;
}

// The sink is read first and called last. By then the state is idle, so the sink may start a new
// transfer from inside the call, and no member is touched after it returns.
void CWebDownload::FailTransfer(int nCode) {
  IWebDownloadSink* sink = Sink();
  CloseDownLoad();
  if (sink) sink->OnDownLoadError(DownLoadError_Server, nCode);
}

void CWebDownload::CloseSocket(bool bNotify) {
  BYTE reason;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    reason = m_Link.shutReason;
  }
  // Generations are 16-bit values from 0 to 65535, so -1 cannot be mistaken for one. It closes on
  // the owner's behalf, where the worker passes its own number.
  CloseConnection(-1, reason, bNotify);
}

// Takes the connection out of the shared state under the lock, then shuts it down and notifies
// outside it. False means the given generation no longer owns the link, and the caller must leave
// the state alone.
bool CWebDownload::CloseConnection(int nGeneration, BYTE cbReason, bool bNotify) {
  std::shared_ptr<Connection> conn;
  bool wasConnected;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    if (!m_Link.TakeLocked(nGeneration, conn, wasConnected)) return false;
    // Body bytes still in hand under the old request number are now dropped by OnBodyData.
    ++m_wRequestGeneration;
  }
  const bool hadSocket = zg::io::ShutDown(conn);
  // FailTransfer leads back into this method through CloseDownLoad and CloseSocket, but with
  // bNotify false, so the recursion stops after one level and the sink hears a single error.
  if (wasConnected && hadSocket && bNotify && cbReason != SHUT_REASON_NORMAL) {
    try {
      FailTransfer(0);
    } catch (...) {
    }
  }
  return true;
}

bool CWebDownload::IsCurrent(WORD wGeneration) {
  std::lock_guard<std::mutex> guard(m_StateLock);
  return m_Link.generation == wGeneration;
}

bool CWebDownload::StillCurrent(const std::shared_ptr<Lifetime>& life, WORD wGeneration) {
  // Released from inside a sink call: this object is gone, only life is left to ask.
  if (life->Released()) return false;
  return IsCurrent(wGeneration);
}

BYTE CWebDownload::Connect(DWORD dwServerIP, WORD wPort) {
  if (dwServerIP == 0xFFFFFFFFu || wPort == 0) return CONNECT_BAD_ADDRESS;
  char host[16];
  zg::io::FormatIPv4(dwServerIP, host);
  return Connect(host, wPort);
}

// Claims the link for a new generation and hands that number to a fresh starter thread.
// CONNECT_SUCCESS means the thread was launched, not that the server answered.
BYTE CWebDownload::Connect(const char* pszServerIP, WORD wPort) {
  if (const BYTE refused = m_Link.CheckAddress(pszServerIP, wPort, kServerHostLimit)) return refused;

  WORD generation;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    const BYTE claimed = m_Link.ClaimLocked(pszServerIP, wPort, generation);
    if (claimed != CONNECT_SUCCESS) return claimed;
  }

  // The old starter is moved out under the lock but joined without it, so a starter that still
  // needs a lock can finish. A sink called from the starter thread may itself start a new
  // transfer, hence the join that spares the calling thread.
  std::thread previous;
  {
    std::lock_guard<std::mutex> guard(m_Lifetime->lock);
    previous = std::move(m_StarterThread);
  }
  zg::io::JoinUnlessSelf(previous);
  std::lock_guard<std::mutex> guard(m_Lifetime->lock);
  m_StarterThread = std::thread(&CWebDownload::StarterThread, this, m_Lifetime, generation);
  return CONNECT_SUCCESS;
}

// A redirect calls Connect from the worker, which cannot wait for its own end. This separate
// thread does that waiting and then starts the successor.
void CWebDownload::StarterThread(std::shared_ptr<Lifetime> life, WORD wGeneration) {
  t_pDownloadOfThread = this;
  // The previous worker (possibly the one whose sink call started this transfer) must be
  // gone before the next one starts.
  const bool started = zg::io::StartWorker(
      *life, m_WorkerThread, [&] { return std::thread(&CWebDownload::WorkerThread, this, life, wGeneration); });
  // Without a VM no worker runs: the transfer fails rather than stay "connecting".
  if (!started) ReportConnectFailure(life, wGeneration);
}

void CWebDownload::WorkerThread(std::shared_ptr<Lifetime> life, WORD wGeneration) {
  // Lets the destructor recognise a release made from a sink call on this thread.
  t_pDownloadOfThread = this;
  // SSL_write ends in an ordinary write, which raises SIGPIPE once the peer has closed; unhandled,
  // that signal would end the process.
  zg::io::BlockBrokenPipeOnThisThread();
  const bool attached = RunAttachedKernelThread([&] {
    auto w = std::make_unique<Worker>();
    std::shared_ptr<Connection> conn = ConnectServer(life, wGeneration);
    if (!conn) return;
    {
      std::lock_guard<std::mutex> guard(m_StateLock);
      if (!m_Link.ConnectedLocked(wGeneration, conn)) return;
    }
    if (!SendRequest(conn, wGeneration)) return;
    // The idle clock starts once the request is out, so time spent connecting does not count
    // against it.
    w->lastReceive = GetTickCount();

    for (;;) {
      if (!StillCurrent(life, wGeneration)) return;
      // Bytes already decrypted inside the TLS library do not make the descriptor readable, so
      // polling now could wait for data that is already here.
      if (!conn->Pending() && !w->readFull) {
        const DWORD idle = m_dwIdleTimeoutMs;
        // Unsigned subtraction survives a wrap of the tick counter: a last arrival at 0xFFFFFFFB
        // and a current count of 5 give 10 ms.
        const DWORD spent = GetTickCount() - w->lastReceive;
        if (spent >= idle) {
          LvLog("log: download stalled for %u ms", static_cast<unsigned>(spent));
          CloseConnection(wGeneration, SHUT_REASON_EXCEPTION, true);
          return;
        }
        const DWORD left = idle - spent;
        // Waiting in slices lets a close be noticed between them. The last slice shrinks to the
        // time left: with a limit of 30000 ms and 29990 spent, it is at most 10 ms.
        const int slice = left < static_cast<DWORD>(zg::settings::kDownloadSelectIntervalMs)
                              ? static_cast<int>(left)
                              : zg::settings::kDownloadSelectIntervalMs;
        const int ready = zg::io::WaitFor(conn->fd, POLLIN, slice);
        if (ready < 0) {
          std::printf("socket: read socket data retVal < 0\n");
          CloseConnection(wGeneration, SHUT_REASON_REMOTE, true);
          return;
        }
        if (!StillCurrent(life, wGeneration)) return;
        if (ready == 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(zg::settings::kDownloadIdleSleepMs));
          continue;
        }
      }
      if (!ReceiveStep(life, conn, *w, wGeneration)) return;
    }
  });
  // If the loop ran, a sink may have released the object meanwhile, so life is asked before any
  // member is used.
  if (!attached && !life->Released()) ReportConnectFailure(life, wGeneration);
  std::printf("websocket: pid === end 00\n");
}

// Copies the target under the lock and connects without it, so a slow server does not block other
// callers. Null covers both a failure already reported and a transfer that was closed or replaced,
// so the worker simply ends.
std::shared_ptr<CWebDownload::Connection> CWebDownload::ConnectServer(const std::shared_ptr<Lifetime>& life,
                                                                      WORD wGeneration) {
  std::string host;
  WORD port;
  bool tls;
  std::string caFile;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    if (m_Link.generation != wGeneration) return nullptr;
    host = m_Link.host;
    port = m_Link.port;
    tls = m_bConnectTls;
    caFile = m_CaFile;
  }
  errno = 0;
  const std::function<bool()> stillWanted = [&] { return StillCurrent(life, wGeneration); };
  const uint32_t timeoutMs = m_dwConnectTimeoutMs;
  const uint32_t started = GetTickCount();
  zg::io::ConnectFailure failure;
  const int fd = zg::io::ConnectStream(host.c_str(), port, timeoutMs, stillWanted, failure);
  if (fd < 0) {
    if (!failure.text) return nullptr;  // closed or restarted meanwhile
    std::printf("catch %s\n", failure.text);
    ReportConnectFailure(life, wGeneration);
    return nullptr;
  }
  // Takes over the descriptor at once, so every return below closes it.
  auto conn = std::make_shared<Connection>(fd);
  if (tls) {
    const uint32_t spent = GetTickCount() - started;
    // The handshake gets what the connect left over: 3000 ms spent of 10000 leaves 7000. An
    // overspent budget gives 0 instead of wrapping to a huge value.
    const uint32_t left = spent < timeoutMs ? timeoutMs - spent : 0;
    if (!StartTls(conn->ctx, conn->ssl, fd, host.c_str(), caFile, left, stillWanted)) {
      if (!stillWanted()) return nullptr;
      ReportConnectFailure(life, wGeneration);
      return nullptr;
    }
  }
  std::lock_guard<std::mutex> guard(m_StateLock);
  // The generation is checked again under the lock, because a close may have come during the
  // handshake. If it did, dropping conn closes the socket.
  return m_Link.AdoptLocked(wGeneration, conn) ? conn : nullptr;
}

// Closes without notification, so the sink hears the connect error alone and not a server error as
// well.
void CWebDownload::ReportConnectFailure(const std::shared_ptr<Lifetime>&, WORD wGeneration) {
  // An owner's close or a newer transfer meanwhile owns the state and hears nothing.
  if (!CloseConnection(wGeneration, 0, false)) return;
  IWebDownloadSink* sink = Sink();
  CloseDownLoad();
  if (sink) sink->OnDownLoadError(DownLoadError_Connect, 0);
}

// Sends the request for the current address on an open connection, also after a redirect on the
// same host. False means the worker must end.
bool CWebDownload::SendRequest(const std::shared_ptr<Connection>& conn, WORD wGeneration) {
  std::string request;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    if (m_Link.generation != wGeneration) return false;
    // A new number for each request keeps body bytes that belong to an earlier one from being
    // counted for this one.
    ++m_wRequestGeneration;
    request = zg::BuildDownloadRequest(m_Url, m_dwRangeStart, m_dwRangeEnd);
  }
  if (request.empty()) return true;
  size_t sent = 0;
  const bool ok = zg::io::SendAll(
      conn->fd, reinterpret_cast<const uint8_t*>(request.data()), request.size(), zg::settings::kDownloadSendTimeoutMs,
      [&conn](const uint8_t* data, size_t size) { return conn->Write(data, size); }, sent);
  if (!ok) {
    CloseConnection(wGeneration, SHUT_REASON_REMOTE, true);
    return false;
  }
  return true;
}

// Performs one read. True means carry on, including when nothing was there yet; false means the
// transfer ended or passed to someone else and the worker must return.
bool CWebDownload::ReceiveStep(const std::shared_ptr<Lifetime>& life, const std::shared_ptr<Connection>& conn,
                               Worker& w, WORD wGeneration) {
  if (w.headComplete) {
    const ssize_t n = conn->Read(w.piece, sizeof(w.piece));
    w.readFull = n == static_cast<ssize_t>(sizeof(w.piece));
    if (n == -1) return true;
    if (n <= 0) {
      std::printf("Network connection closed, failed to read data.\n");
      CloseConnection(wGeneration, SHUT_REASON_EXCEPTION, true);
      return false;
    }
    w.lastReceive = GetTickCount();
    WORD request;
    {
      std::lock_guard<std::mutex> guard(m_StateLock);
      request = m_wRequestGeneration;
    }
    return OnBodyBytes(life, w, wGeneration, request, w.piece, static_cast<size_t>(n));
  }

  // A header that has filled the buffer without ending is refused.
  const ssize_t n = w.held < sizeof(w.head) ? conn->Read(w.head + w.held, sizeof(w.head) - w.held) : -2;
  if (n == -1) return true;
  if (n <= 0) {
    std::printf("Network connection closed, failed to read data\n");
    CloseConnection(wGeneration, SHUT_REASON_EXCEPTION, true);
    return false;
  }
  w.lastReceive = GetTickCount();
  w.held += static_cast<size_t>(n);

  // After a redirect on the same connection, the rest of the old answer's body may arrive first.
  // Searching for the status line skips it.
  const uint8_t* status = Find(w.head, w.held, "HTTP/");
  if (!status) return true;
  if (status != w.head) {
    const size_t skip = static_cast<size_t>(status - w.head);
    // Moves the status line to the front, since the header length is counted from the start of the
    // buffer. With 100 bytes held and 3 in front of it, 97 remain.
    std::memmove(w.head, status, w.held - skip);
    w.held -= skip;
  }
  const uint8_t* blank = Find(w.head, w.held, "\r\n\r\n");
  if (!blank) return true;
  w.headComplete = true;
  // The 4 covers the blank line itself. With the match at offset 200 the header is 204 bytes, and
  // if 500 are held, the other 296 already belong to the body.
  w.headLength = static_cast<size_t>(blank - w.head) + 4;
  return HandleHeader(life, conn, w, wGeneration);
}

// Acts on the status code: 200 and 206 begin the body, a redirect goes to a new path or address,
// and anything else fails with that code. True keeps the worker on this connection.
bool CWebDownload::HandleHeader(const std::shared_ptr<Lifetime>& life, const std::shared_ptr<Connection>& conn,
                                Worker& w, WORD wGeneration) {
  w.reader.SetHeadData(reinterpret_cast<const char*>(w.head), static_cast<WORD>(w.headLength));
  const int status = w.reader.GetStatusCode();
  WORD request;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    if (m_Link.generation != wGeneration) return false;
    request = m_wRequestGeneration;
  }

  if (status == 200 || status == 206) {
    DWORD total;
    bool known;
    std::string path;
    std::string coding;
    // A chunked body ends with its last chunk; a length beside it does not count.
    w.chunked = w.reader.GetField("Transfer-Encoding", coding) && zg::IsChunkedCoding(coding);
    w.chunks = zg::ChunkedBody();
    {
      std::lock_guard<std::mutex> guard(m_StateLock);
      if (m_Link.generation != wGeneration) return false;
      m_dwDownLoadStatus = DOWNLOAD_STATUS_RECEIVING;
      m_dwDownLoadSize = 0;
      // The separate flag tells an unknown length from a length of 0, since the total is 0 in both
      // cases and only the known one means an empty file.
      m_bKnownLength = !w.chunked && w.reader.HasContentLength();
      m_dwTotalSize = m_bKnownLength ? w.reader.GetContentLength() : 0;
      total = m_dwTotalSize;
      known = m_bKnownLength;
      path = m_Url.path;
    }
    IWebDownloadSink* sink = Sink();
    if (sink) {
      sink->OnDownLoadStatus(DownLoadStatus_Service);
      // The sink may close, restart or release the download inside its call, so this is asked
      // after each one before members are used again.
      if (!StillCurrent(life, wGeneration)) return false;
      sink->OnDataInformation(total, w.reader.GetETag(), path.c_str());
      if (!StillCurrent(life, wGeneration)) return false;
    }
    if (known && total == 0) {
      // An empty file is complete with its header.
      CloseDownLoad();
      if (sink) sink->OnDownLoadStatus(DownLoadStatus_Conclude);
      return false;
    }
    if (w.held > w.headLength)
      return OnBodyBytes(life, w, wGeneration, request, w.head + w.headLength, w.held - w.headLength);
    return true;
  }

  if (!IsRedirect(status)) {
    FailTransfer(status);
    return false;
  }

  std::string location;
  const bool hasLocation = w.reader.GetField("Location", location);
  bool fromHttps;
  int redirects;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    if (m_Link.generation != wGeneration) return false;
    m_dwDownLoadSize = 0;
    // Reset in PerformDownLoad alone, so it counts the whole chain of hops, including those to
    // other hosts, and a redirect loop comes to an end.
    redirects = ++m_nRedirects;
    fromHttps = m_Url.https;
  }
  // Without a usable target the transfer fails, and the downloader is free again.
  if (!hasLocation || location.empty() || location.size() >= CHeadTranslate::kLocationLimit ||
      redirects > zg::settings::kDownloadMaxRedirects) {
    FailTransfer(status);
    return false;
  }
  if (location[0] == '/') {
    if (location.size() > zg::DownloadUrl::kPathLimit || !SafeForRequest(location.data(), location.size())) {
      FailTransfer(status);
      return false;
    }
    // A bare path stays on the same host, so the open connection is used again.
    return RedirectToPath(conn, w, wGeneration, location);
  }
  zg::DownloadUrl next;
  // A secure address never hands the transfer on to a plain one.
  if (!zg::ParseDownloadUrl(location.c_str(), next) || (fromHttps && !next.https)) {
    FailTransfer(status);
    return false;
  }
  // The starter launched by StartUrl waits for this worker to finish, so the worker returns false
  // directly afterwards.
  CloseSocket(false);
  StartUrl(location.c_str());
  return false;
}

bool CWebDownload::RedirectToPath(const std::shared_ptr<Connection>& conn, Worker& w, WORD wGeneration,
                                  const std::string& path) {
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    if (m_Link.generation != wGeneration) return false;
    m_Url.path = path;
  }
  // Discards the old header and any of its body already read, so the next answer is parsed from an
  // empty buffer.
  w.held = 0;
  w.headComplete = false;
  w.headLength = 0;
  w.reader.Clear();
  return SendRequest(conn, wGeneration);
}

// Counts body bytes and passes them on, ending the transfer when the announced length is reached.
// False means the worker must stop.
bool CWebDownload::OnBodyData(const std::shared_ptr<Lifetime>& life, WORD wGeneration, WORD wRequest,
                              const uint8_t* pData, size_t nSize) {
  size_t size = nSize;
  bool complete;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    if (m_Link.generation != wGeneration) return false;
    // Bytes of a superseded request are dropped, but the connection lives on, so the worker
    // continues.
    if (m_wRequestGeneration != wRequest || m_dwDownLoadStatus != DOWNLOAD_STATUS_RECEIVING) return true;
    // Bytes past the announced length belong to nothing we asked for.
    if (m_bKnownLength && size > m_dwTotalSize - m_dwDownLoadSize) size = m_dwTotalSize - m_dwDownLoadSize;
    // With 900 of 1000 bytes received, a piece of 300 is cut to 100 and completes the file. That
    // cap keeps the count from passing the total, so the subtraction above cannot wrap.
    m_dwDownLoadSize += static_cast<DWORD>(size);
    complete = m_bKnownLength && m_dwDownLoadSize == m_dwTotalSize;
  }
  IWebDownloadSink* sink = Sink();
  if (sink && size > 0) {
    sink->OnDataStream(pData, static_cast<WORD>(size));
    if (!StillCurrent(life, wGeneration)) return false;
  }
  if (complete) {
    // The state is idle before the sink hears of the end, so it may start the next download from
    // that call.
    CloseDownLoad();
    if (sink) sink->OnDownLoadStatus(DownLoadStatus_Conclude);
    return false;
  }
  return true;
}

// A body that is not chunked goes straight through. Otherwise the decoder calls OnBodyData for
// each run of content, and the end comes from its closing chunk instead of a byte count.
bool CWebDownload::OnBodyBytes(const std::shared_ptr<Lifetime>& life, Worker& w, WORD wGeneration, WORD wRequest,
                               const uint8_t* pData, size_t nSize) {
  if (!w.chunked) return OnBodyData(life, wGeneration, wRequest, pData, nSize);
  // Records that OnBodyData ended the transfer during decoding. The object may then be gone, so
  // this is tested before any member is used.
  bool current = true;
  const zg::ChunkedBody::Step step = w.chunks.Feed(pData, nSize, [&](const uint8_t* data, size_t size) {
    current = OnBodyData(life, wGeneration, wRequest, data, size);
    return current;
  });
  if (!current) return false;
  if (step == zg::ChunkedBody::Step::kMore) return true;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    // Checked again because the closing chunk carries no data, so no OnBodyData call need have
    // confirmed that this transfer is still the current one.
    if (m_Link.generation != wGeneration) return false;
    if (m_wRequestGeneration != wRequest || m_dwDownLoadStatus != DOWNLOAD_STATUS_RECEIVING) return true;
  }
  if (step == zg::ChunkedBody::Step::kMalformed) {
    LvLog("log: download body has a malformed chunk");
    FailTransfer(0);
    return false;
  }
  IWebDownloadSink* sink = Sink();
  CloseDownLoad();
  if (sink) sink->OnDownLoadStatus(DownLoadStatus_Conclude);
  return false;
}

// Returns null when construction fails or the interface or version does not match. Otherwise the
// caller owns the object and ends it with Release.
extern "C" void* CreateWebDownload(const GUID& iid, DWORD version) {
  return CreateComponent<CWebDownload>(iid, version);
}
