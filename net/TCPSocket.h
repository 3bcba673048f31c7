#pragma once
// The client's connection to its log-on, plaza and room servers: resolves and connects on
// threads of its own, frames and deciphers the byte stream, answers keep-alive probes and
// hands every other packet to its sink on the worker thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "net/KernelTypes.h"
#include "net/SocketLink.h"
#include "net/UnknownEx.h"

// Command pair of a packet: main command, then sub command.
struct TCP_Command {
  WORD wMainCmdID;
  WORD wSubCmdID;
};
static_assert(sizeof(TCP_Command) == 4, "TCP_Command is 4 bytes");

#pragma pack(push, 1)
// Proxy settings: stored, never used by any connection.
struct tagProxyServer {
  WORD wProxyPort;
  TCHAR szUserName[16];
  TCHAR szPassword[16];
  TCHAR szProxyServer[16];
};
#pragma pack(pop)
static_assert(sizeof(tagProxyServer) == 98, "tagProxyServer is 98 bytes");

// Link failure codes of our own (otherwise the system error number of the failed step).
enum : int {
  CONNECT_ERROR_NO_ADDRESS = 10039,
  CONNECT_ERROR_RESOLVER = 10051,
  CONNECT_ERROR_UNKNOWN = 10053,
};

struct ITCPSocketSink : public IUnknownEx {
  // nErrorCode 0: connected; otherwise the failure code.
  virtual bool OnEventTCPSocketLink(WORD wSocketID, int nErrorCode) = 0;
  virtual bool OnEventTCPSocketShut(WORD wSocketID, BYTE cbShutReason) = 0;
  // false drops the connection (reason 4).
  virtual bool OnEventTCPSocketRead(WORD wSocketID, TCP_Command Command, void* pData, WORD wDataSize) = 0;

 protected:
  ~ITCPSocketSink() = default;
};

struct ITCPSocket : public IUnknownEx {
  virtual void SetSocketID(WORD wSocketID) = 0;
  virtual bool SetTCPSocketSink(IUnknownEx* pIUnknownEx) = 0;
  virtual BYTE GetSocketStatus() = 0;
  virtual DWORD GetLastSendTick() = 0;
  virtual DWORD GetLastRecvTick() = 0;
  virtual BYTE ProxyServerTesting() = 0;
  virtual bool SetProxyServerInfo(BYTE cbProxyType, const tagProxyServer& ProxyServer) = 0;
  virtual void CloseSocket(bool bNotify) = 0;
  virtual BYTE Connect(DWORD dwServerIP, WORD wPort) = 0;
  virtual BYTE Connect(const char* pszServerIP, WORD wPort) = 0;
  // Bytes sent (the whole enciphered packet), 0 when refused or failed.
  virtual WORD SendData(WORD wMainCmdID, WORD wSubCmdID) = 0;
  virtual WORD SendData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) = 0;

 protected:
  ~ITCPSocket() = default;
};

namespace zg {
class PacketCipher;
}

class CTCPSocket : public ITCPSocket {
 public:
  static constexpr size_t kRecvBufferSize = 81920;

  CTCPSocket();
  virtual ~CTCPSocket();
  CTCPSocket(const CTCPSocket&) = delete;
  CTCPSocket& operator=(const CTCPSocket&) = delete;

  void Release() override;
  void* QueryInterface(const GUID& iid, DWORD version) override;

  void SetSocketID(WORD wSocketID) override;
  bool SetTCPSocketSink(IUnknownEx* pIUnknownEx) override;
  BYTE GetSocketStatus() override;
  DWORD GetLastSendTick() override;
  DWORD GetLastRecvTick() override;
  BYTE ProxyServerTesting() override;
  bool SetProxyServerInfo(BYTE cbProxyType, const tagProxyServer& ProxyServer) override;
  void CloseSocket(bool bNotify) override;
  BYTE Connect(DWORD dwServerIP, WORD wPort) override;
  BYTE Connect(const char* pszServerIP, WORD wPort) override;
  WORD SendData(WORD wMainCmdID, WORD wSubCmdID) override;
  WORD SendData(WORD wMainCmdID, WORD wSubCmdID, void* pData, WORD wDataSize) override;

  // How long a connect may take before it fails (default from the client settings).
  void SetConnectTimeout(DWORD dwMilliseconds);
  // How long a send may take, from its start, before the connection closes.
  void SetSendTimeout(DWORD dwMilliseconds);

  // The text for a link failure code; null buffer gives null. Always terminated.
  char* GetConnectError(int nErrorCode, char* pszBuffer, WORD wBufferSize);
  // Standard Base64 with "=" padding and CR LF after every 72 output characters.
  int Base64Encode(const char* pData, int nLength, char* pszOut);

 private:
  struct Connection;
  struct Lifetime;

  // A close of the connection of generation wGeneration (any generation when negative):
  // false when that connection is already gone. The shut notice, when due, is the last
  // thing it does, so the sink may release the socket from inside it.
  bool CloseConnection(int nGeneration, BYTE cbReason, bool bNotify);
  bool IsCurrent(WORD wGeneration);

  void StarterThread(std::shared_ptr<Lifetime> life, WORD wGeneration, std::thread previousStarter);
  void WorkerThread(std::shared_ptr<Lifetime> life, WORD wGeneration);
  // Returns the connection on success; otherwise has reported the failure.
  std::shared_ptr<Connection> ConnectServer(const std::shared_ptr<Lifetime>& life, WORD wGeneration);
  void ReportConnectFailure(const std::shared_ptr<Lifetime>& life, WORD wGeneration, int nCode);
  // false: the worker must end (closed, replaced or released).
  bool ReceiveStep(const std::shared_ptr<Lifetime>& life, const std::shared_ptr<Connection>& conn,
                   WORD wGeneration);
  WORD SendPacket(const std::shared_ptr<Connection>& conn, WORD wGeneration, WORD wMainCmdID,
                  WORD wSubCmdID, const void* pData, WORD wDataSize);

  ITCPSocketSink* Sink() const { return m_pITCPSocketSink.load(std::memory_order_acquire); }

  // Guards the link and the connection fields below; never held across a sink call.
  std::mutex m_StateLock;
  zg::io::SocketLink<Connection> m_Link;
  std::atomic<WORD> m_wSocketID;
  std::atomic<ITCPSocketSink*> m_pITCPSocketSink;
  std::atomic<DWORD> m_dwConnectTimeoutMs;
  std::atomic<DWORD> m_dwSendTimeoutMs;

  // The two thread objects are guarded by the lifetime's lock.
  std::thread m_WorkerThread;
  std::thread m_StarterThread;
  std::shared_ptr<Lifetime> m_Lifetime;

  // Worker only: bytes held from the stream, the stream buffer and the packet being read.
  size_t m_nRecvSize;
  std::unique_ptr<uint8_t[]> m_cbRecvBuf;
  std::unique_ptr<uint8_t[]> m_cbPacketBuf;

  std::atomic<DWORD> m_dwSendTickCount;
  std::atomic<DWORD> m_dwRecvTickCount;

  BYTE m_cbProxyType;
  tagProxyServer m_ProxyServer;
};

extern "C" void* CreateTCPSocket(const GUID& iid, DWORD version);
