#include "net/TCPSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "config/ClientSettings.h"
#include "net/KernelThread.h"
#include "net/LvLog.h"
#include "net/PacketCipher.h"
#include "net/SocketIo.h"

namespace {

constexpr size_t kMaxHostLength = 45;
constexpr int kPacketBufferSize = zg::kPacketMaxSize + zg::kCipherSlack + zg::kPacketKeySize;

// The shared connect reports the socket's own link codes.
static_assert(zg::io::kErrorNoAddress == CONNECT_ERROR_NO_ADDRESS, "no-address code");
static_assert(zg::io::kErrorResolver == CONNECT_ERROR_RESOLVER, "resolver code");

// The socket whose starter or worker runs on this thread, so that a release from inside
// one of its own sink calls knows it must not join itself.
thread_local const CTCPSocket* t_pSocketOfThread = nullptr;

DWORD NowSeconds() { return GetTickCount() / 1000; }

WORD ReadWord(const uint8_t* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

void WriteWord(uint8_t* p, WORD value) {
  p[0] = static_cast<uint8_t>(value & 0xFF);
  p[1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

// One open descriptor with the cipher state of its connection. Whoever uses the
// descriptor holds a reference, so it is closed only when the last user lets go: an owner's
// close can never hand the worker a number the system has already given to someone else.
struct CTCPSocket::Connection {
  explicit Connection(int descriptor) : fd(descriptor) {}
  ~Connection() { ::close(fd); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const int fd;
  // Enciphering and sending one packet happen under it: the owner's requests and the
  // worker's keep-alive echo share the send cipher state.
  std::mutex sendLock;
  zg::PacketCipher cipher{zg::PacketCipher::kClient};
};

struct CTCPSocket::Lifetime : zg::io::ThreadLifetime {};

CTCPSocket::CTCPSocket()
    : m_wSocketID(0),
      m_pITCPSocketSink(nullptr),
      m_dwConnectTimeoutMs(zg::settings::kSocketConnectTimeoutMs),
      m_dwSendTimeoutMs(zg::settings::kSocketSendTimeoutMs),
      m_Lifetime(std::make_shared<Lifetime>()),
      m_nRecvSize(0),
      m_cbRecvBuf(new uint8_t[kRecvBufferSize]),
      m_cbPacketBuf(new uint8_t[kPacketBufferSize]),
      m_dwSendTickCount(0),
      m_dwRecvTickCount(0),
      m_cbProxyType(0),
      m_ProxyServer{} {}

CTCPSocket::~CTCPSocket() {
  CloseConnection(-1, SHUT_REASON_NORMAL, true);
  m_Lifetime->Release(m_StarterThread, m_WorkerThread, t_pSocketOfThread == this);
}

void CTCPSocket::Release() { delete this; }

void* CTCPSocket::QueryInterface(const GUID& iid, DWORD version) {
  return QueryComponentInterface<ITCPSocket>(this, IID_ITCPSocket, iid, version);
}

void CTCPSocket::SetSocketID(WORD wSocketID) { m_wSocketID = wSocketID; }

bool CTCPSocket::SetTCPSocketSink(IUnknownEx* pIUnknownEx) {
  ITCPSocketSink* sink = QuerySink<ITCPSocketSink>(pIUnknownEx, IID_ITCPSocketSink);
  m_pITCPSocketSink.store(sink, std::memory_order_release);
  return sink != nullptr;
}

BYTE CTCPSocket::GetSocketStatus() { return m_Link.status; }

DWORD CTCPSocket::GetLastSendTick() { return m_dwSendTickCount; }

DWORD CTCPSocket::GetLastRecvTick() { return m_dwRecvTickCount; }

BYTE CTCPSocket::ProxyServerTesting() { return 0; }

bool CTCPSocket::SetProxyServerInfo(BYTE cbProxyType, const tagProxyServer& ProxyServer) {
  std::lock_guard<std::mutex> guard(m_StateLock);
  m_cbProxyType = cbProxyType;
  m_ProxyServer = ProxyServer;
  return true;
}

void CTCPSocket::SetConnectTimeout(DWORD dwMilliseconds) { m_dwConnectTimeoutMs = dwMilliseconds; }

void CTCPSocket::SetSendTimeout(DWORD dwMilliseconds) { m_dwSendTimeoutMs = dwMilliseconds; }

void CTCPSocket::CloseSocket(bool bNotify) {
  BYTE reason;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    reason = m_Link.shutReason;
  }
  CloseConnection(-1, reason, bNotify);
}

bool CTCPSocket::CloseConnection(int nGeneration, BYTE cbReason, bool bNotify) {
  std::shared_ptr<Connection> conn;
  bool wasConnected;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    if (!m_Link.TakeLocked(nGeneration, conn, wasConnected)) return false;
    m_dwSendTickCount = 0;
    m_dwRecvTickCount = 0;
  }
  const bool hadSocket = zg::io::ShutDown(conn);
  ITCPSocketSink* sink = Sink();
  if (wasConnected && hadSocket && bNotify && sink) {
    try {
      sink->OnEventTCPSocketShut(m_wSocketID, cbReason);
    } catch (...) {
    }
  }
  return true;
}

bool CTCPSocket::IsCurrent(WORD wGeneration) {
  std::lock_guard<std::mutex> guard(m_StateLock);
  return m_Link.generation == wGeneration;
}

BYTE CTCPSocket::Connect(DWORD dwServerIP, WORD wPort) {
  if (dwServerIP == 0xFFFFFFFFu || wPort == 0) return CONNECT_BAD_ADDRESS;
  char host[16];
  zg::io::FormatIPv4(dwServerIP, host);
  return Connect(host, wPort);
}

BYTE CTCPSocket::Connect(const char* pszServerIP, WORD wPort) {
  if (const BYTE refused = m_Link.CheckAddress(pszServerIP, wPort, kMaxHostLength)) return refused;

  WORD generation;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    const BYTE claimed = m_Link.ClaimLocked(pszServerIP, wPort, generation);
    if (claimed != CONNECT_SUCCESS) return claimed;
    m_dwSendTickCount = NowSeconds();
    m_dwRecvTickCount = NowSeconds();
  }

  // The new starter joins the previous one itself, so starters run one after the other and
  // Connect never waits: not on the UI thread, and not inside a sink call on the very
  // worker the previous starter may be waiting for.
  std::lock_guard<std::mutex> guard(m_Lifetime->lock);
  std::thread previous = std::move(m_StarterThread);
  m_StarterThread = std::thread(&CTCPSocket::StarterThread, this, m_Lifetime, generation, std::move(previous));
  return CONNECT_SUCCESS;
}

void CTCPSocket::StarterThread(std::shared_ptr<Lifetime> life, WORD wGeneration, std::thread previousStarter) {
  t_pSocketOfThread = this;
  if (previousStarter.joinable()) previousStarter.join();
  // The previous worker must be gone before the next one uses the receive buffer. It is
  // joined before the VM check, so a failure report below never races an old worker.
  const bool started = zg::io::StartWorker(
      *life, m_WorkerThread, [&] { return std::thread(&CTCPSocket::WorkerThread, this, life, wGeneration); });
  // Without a VM no worker runs: report the failure rather than stay "connecting".
  if (!started) ReportConnectFailure(life, wGeneration, CONNECT_ERROR_UNKNOWN);
}

void CTCPSocket::WorkerThread(std::shared_ptr<Lifetime> life, WORD wGeneration) {
  t_pSocketOfThread = this;
  const bool attached = RunAttachedKernelThread([&] {
    m_nRecvSize = 0;
    std::shared_ptr<Connection> conn = ConnectServer(life, wGeneration);
    if (!conn) return;
    {
      std::lock_guard<std::mutex> guard(m_StateLock);
      if (!m_Link.ConnectedLocked(wGeneration, conn)) return;
    }
    if (ITCPSocketSink* sink = Sink()) sink->OnEventTCPSocketLink(m_wSocketID, 0);
    if (life->Released()) return;

    for (;;) {
      if (!IsCurrent(wGeneration)) return;
      short revents = 0;
      const int ready = zg::io::WaitFor(conn->fd, POLLIN, zg::settings::kSocketSelectIntervalMs, &revents);
      if (ready < 0) {
        std::printf("socket: read socket data retVal < 0\n");
        CloseConnection(wGeneration, SHUT_REASON_REMOTE, true);
        return;
      }
      if (!IsCurrent(wGeneration)) return;
      if (ready == 0) {
        std::this_thread::yield();
        continue;
      }
      if (revents & POLLNVAL) {
        std::printf("nRoundID ======0000\n");
        CloseConnection(wGeneration, SHUT_REASON_REMOTE, true);
        return;
      }
      if (!ReceiveStep(life, conn, wGeneration)) return;
    }
  });
  if (!attached && !life->Released()) ReportConnectFailure(life, wGeneration, CONNECT_ERROR_UNKNOWN);
  std::printf("socket: pid === end 00\n");
}

std::shared_ptr<CTCPSocket::Connection> CTCPSocket::ConnectServer(const std::shared_ptr<Lifetime>& life,
                                                                  WORD wGeneration) {
  std::string host;
  WORD port;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    if (m_Link.generation != wGeneration) return nullptr;
    host = m_Link.host;
    port = m_Link.port;
  }
  LvLog("qlog: socket ccc  %s:%u", host.c_str(), static_cast<unsigned>(port));
  errno = 0;

  zg::io::ConnectFailure failure;
  const int fd = zg::io::ConnectStream(
      host.c_str(), port, m_dwConnectTimeoutMs, [&] { return IsCurrent(wGeneration); }, failure);
  if (fd < 0) {
    if (!failure.text) return nullptr;  // closed or reconnected meanwhile
    const int code = failure.code ? failure.code : CONNECT_ERROR_UNKNOWN;
    std::printf("catch %s\n", failure.text);
    ReportConnectFailure(life, wGeneration, code);
    return nullptr;
  }
  auto conn = std::make_shared<Connection>(fd);
  const DWORD receiveMs = zg::settings::kSocketReceiveTimeoutMs;
  timeval receiveTimeout{static_cast<time_t>(receiveMs / 1000), static_cast<suseconds_t>((receiveMs % 1000) * 1000)};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &receiveTimeout, sizeof(receiveTimeout));
  std::lock_guard<std::mutex> guard(m_StateLock);
  return m_Link.AdoptLocked(wGeneration, conn) ? conn : nullptr;
}

void CTCPSocket::ReportConnectFailure(const std::shared_ptr<Lifetime>&, WORD wGeneration, int nCode) {
  // Still connecting, so the close gives no shut notice; a newer attempt or an owner's close
  // meanwhile owns the socket now and hears nothing of this one.
  if (!CloseConnection(wGeneration, 0, false)) return;
  if (ITCPSocketSink* sink = Sink()) sink->OnEventTCPSocketLink(m_wSocketID, nCode);
}

bool CTCPSocket::ReceiveStep(const std::shared_ptr<Lifetime>& life, const std::shared_ptr<Connection>& conn,
                             WORD wGeneration) {
  uint8_t* const buffer = m_cbRecvBuf.get();
  const ssize_t received = ::recv(conn->fd, buffer + m_nRecvSize, kRecvBufferSize - m_nRecvSize, 0);
  if (received < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return true;
  if (received <= 0) {
    std::printf("Network connection closed, failed to read data\n");
    CloseConnection(wGeneration, SHUT_REASON_REMOTE, true);
    return false;
  }
  m_nRecvSize += static_cast<size_t>(received);
  m_dwRecvTickCount = NowSeconds();

  // Why the connection must close: a text, or kSinkThrew for a sink that threw.
  static const char kSinkThrew[] = "exception";
  const char* failure = nullptr;
  size_t consumed = 0;
  try {
    while (!failure) {
      const uint8_t* const packet = buffer + consumed;
      const size_t available = m_nRecvSize - consumed;
      if (available < static_cast<size_t>(zg::kPacketHeaderSize)) break;
      const int length = zg::FramedPacketLength(packet, available);
      if (length < 0) {
        const bool tooBig = packet[0] == zg::kPacketDataKind && ReadWord(packet + 2) > zg::kPacketMaxSize;
        failure = tooBig ? "Packet too big" : "Packet type is error";
        break;
      }
      if (length == 0) break;

      uint8_t* const plain = m_cbPacketBuf.get();
      std::memcpy(plain, packet, static_cast<size_t>(length));
      consumed += static_cast<size_t>(length);
      const int plainLength = conn->cipher.CrevasseBuffer(plain, length, kPacketBufferSize);
      if (plainLength < zg::kPacketHeaderSize) {
        failure = zg::kCheckCodeError;
        break;
      }

      const TCP_Command command{ReadWord(plain + 4), ReadWord(plain + 6)};
      void* const payload = plain + zg::kPacketHeaderSize;
      const WORD payloadSize = static_cast<WORD>(plainLength - zg::kPacketHeaderSize);
      if (command.wMainCmdID != 0) {
        ITCPSocketSink* sink = Sink();
        const bool accepted = !sink || sink->OnEventTCPSocketRead(m_wSocketID, command, payload, payloadSize);
        if (life->Released() || !IsCurrent(wGeneration)) return false;
        if (!accepted) failure = "Network packet processing failed";
      } else if (command.wSubCmdID == 1) {
        // Keep-alive probe: echoed by the worker itself, never shown to the sink.
        const WORD sent = SendPacket(conn, wGeneration, 0, 1, payload, payloadSize);
        if (life->Released() || !IsCurrent(wGeneration)) return false;
        if (sent == 0) failure = "Network keep-alive echo failed";
      }
    }
  } catch (...) {
    failure = kSinkThrew;
  }
  if (failure) {
    // A sink that threw may have released or closed us on its way out.
    if (life->Released() || !IsCurrent(wGeneration)) return false;
    if (failure == kSinkThrew)
      LvLog("qlog: err exception\n");
    else
      LvLog("qlog: err  %s", failure);
    CloseConnection(wGeneration, SHUT_REASON_EXCEPTION, true);
    return false;
  }
  // One move per receive: whatever is left is the start of a packet still on its way.
  if (consumed > 0) {
    std::memmove(buffer, buffer + consumed, m_nRecvSize - consumed);
    m_nRecvSize -= consumed;
  }
  return true;
}

WORD CTCPSocket::SendData(WORD wMainCmdID, WORD wSubCmdID) {
  return SendData(wMainCmdID, wSubCmdID, nullptr, 0);
}

WORD CTCPSocket::SendData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) {
  if (wDataSize > zg::kPacketMaxPayload) return 0;
  if (wDataSize > 0 && !pData) return 0;
  std::shared_ptr<Connection> conn;
  WORD generation;
  {
    std::lock_guard<std::mutex> guard(m_StateLock);
    if (!m_Link.connection || m_Link.status != SOCKET_STATUS_CONNECT) return 0;
    conn = m_Link.connection;
    generation = m_Link.generation;
  }
  return SendPacket(conn, generation, wMainCmdID, wSubCmdID, pData, wDataSize);
}

WORD CTCPSocket::SendPacket(const std::shared_ptr<Connection>& conn, WORD wGeneration, WORD wMainCmdID,
                            WORD wSubCmdID, const void* pData, WORD wDataSize) {
  if (wDataSize > zg::kPacketMaxPayload) return 0;
  uint8_t buffer[kPacketBufferSize];
  WriteWord(buffer + 4, wMainCmdID);
  WriteWord(buffer + 6, wSubCmdID);
  if (wDataSize > 0) std::memcpy(buffer + zg::kPacketHeaderSize, pData, wDataSize);

  bool sentAll;
  int length;
  {
    std::lock_guard<std::mutex> guard(conn->sendLock);
    length = conn->cipher.EncryptBuffer(buffer, zg::kPacketHeaderSize + wDataSize, kPacketBufferSize);
    if (length <= 0) return 0;

    // Every byte goes out, or the connection closes. A packet half out would leave the
    // peer's framing and cipher out of step for good.
    size_t sent = 0;
    sentAll = zg::io::SendAll(
        conn->fd, buffer, static_cast<size_t>(length), m_dwSendTimeoutMs,
        [&conn](const uint8_t* data, size_t size) { return zg::io::PlainWrite(conn->fd, data, size); }, sent);
  }
  if (!sentAll) {
    CloseConnection(wGeneration, SHUT_REASON_REMOTE, true);
    return 0;
  }
  m_dwSendTickCount = NowSeconds();
  return static_cast<WORD>(length);
}

char* CTCPSocket::GetConnectError(int nErrorCode, char* pszBuffer, WORD wBufferSize) {
  return zg::io::FormatConnectError(nErrorCode, pszBuffer, wBufferSize);
}

int CTCPSocket::Base64Encode(const char* pData, int nLength, char* pszOut) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const auto* in = reinterpret_cast<const uint8_t*>(pData);
  int out = 0;
  int lineLength = 0;
  auto put = [&](char c) {
    if (lineLength == 72) {
      pszOut[out++] = '\r';
      pszOut[out++] = '\n';
      lineLength = 0;
    }
    pszOut[out++] = c;
    ++lineLength;
  };
  for (int i = 0; i < nLength; i += 3) {
    const int left = nLength - i;
    const uint32_t triple = (static_cast<uint32_t>(in[i]) << 16) | (left > 1 ? static_cast<uint32_t>(in[i + 1]) << 8 : 0) |
                            (left > 2 ? static_cast<uint32_t>(in[i + 2]) : 0);
    put(kAlphabet[(triple >> 18) & 0x3F]);
    put(kAlphabet[(triple >> 12) & 0x3F]);
    put(left > 1 ? kAlphabet[(triple >> 6) & 0x3F] : '=');
    put(left > 2 ? kAlphabet[triple & 0x3F] : '=');
  }
  pszOut[out] = '\0';
  return 1;
}

extern "C" void* CreateTCPSocket(const GUID& iid, DWORD version) { return CreateComponent<CTCPSocket>(iid, version); }
