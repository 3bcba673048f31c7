#pragma once
// The connection skeleton that the client socket and the web download share: one
// connection at a time under a generation number (a close or a new connect makes the
// previous one's threads stale), the link status and the server address, the claim of a
// connect and the take-over of a close. The owner keeps its own state lock and holds it
// around every step here (the ...Locked ones), so its own fields can sit under the same lock.
#include <sys/socket.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "net/KernelTypes.h"

// Socket status.
enum : BYTE {
  SOCKET_STATUS_IDLE = 0,
  SOCKET_STATUS_WAIT = 1,
  SOCKET_STATUS_CONNECT = 2,
};

// Reasons a connection closes (the socket reports them with OnEventTCPSocketShut).
enum : BYTE {
  SHUT_REASON_NORMAL = 1,     // the owner closed it
  SHUT_REASON_REMOTE = 2,     // the peer closed, or a send or receive failed
  SHUT_REASON_EXCEPTION = 4,  // a packet could not be processed
};

// Results of Connect.
enum : BYTE {
  CONNECT_SUCCESS = 0,
  CONNECT_BAD_ADDRESS = 2,
  CONNECT_ALREADY_OPEN = 5,
  CONNECT_UNDER_WAY = 6,
};

namespace zg::io {

// Connection: one open descriptor (`fd`) with what its protocol keeps beside it; it closes
// the descriptor when its last user lets go.
template <typename Connection>
struct SocketLink {
  BYTE shutReason = SHUT_REASON_NORMAL;
  std::atomic<BYTE> status{SOCKET_STATUS_IDLE};
  WORD generation = 0;
  WORD port = 0;
  std::string host;
  std::shared_ptr<Connection> connection;  // the open socket, null when none

  // A connect's address: refused without a host or a port, and for a name under 5 or over
  // maxLength characters (a longer one would be cut and reach some other host).
  static BYTE CheckAddress(const char* pszHost, WORD wPort, size_t maxLength) {
    if (!pszHost || wPort == 0) return CONNECT_BAD_ADDRESS;
    const size_t length = std::strlen(pszHost);
    return length < 5 || length > maxLength ? CONNECT_BAD_ADDRESS : CONNECT_SUCCESS;
  }

  // A connect's claim of the link for host:port (already checked): CONNECT_SUCCESS with
  // the attempt's generation, which a close before the worker even starts ends; otherwise
  // why not.
  BYTE ClaimLocked(const char* pszHost, WORD wPort, WORD& wGeneration) {
    // While connecting the worker may already hold a socket: that is still "under way".
    if (status == SOCKET_STATUS_WAIT) return CONNECT_UNDER_WAY;
    if (connection) return CONNECT_ALREADY_OPEN;
    if (status != SOCKET_STATUS_IDLE) return CONNECT_UNDER_WAY;
    status = SOCKET_STATUS_WAIT;
    host = pszHost;
    port = wPort;
    if (generation == 0) generation = 1;
    wGeneration = generation;
    return CONNECT_SUCCESS;
  }

  // A close of generation nGeneration (any when negative): takes the connection, returns
  // the link to idle and starts the next generation. False when that one is gone already.
  bool TakeLocked(int nGeneration, std::shared_ptr<Connection>& conn, bool& wasConnected) {
    if (nGeneration >= 0 && generation != nGeneration) return false;
    ++generation;
    conn = std::move(connection);
    wasConnected = status == SOCKET_STATUS_CONNECT;
    status = SOCKET_STATUS_IDLE;
    port = 0;
    host.clear();
    shutReason = SHUT_REASON_NORMAL;
    return true;
  }

  // The worker's connection of attempt wGeneration, kept when the attempt is still current.
  bool AdoptLocked(WORD wGeneration, const std::shared_ptr<Connection>& conn) {
    if (generation != wGeneration) return false;
    connection = conn;
    return true;
  }
  // The link is up, when conn is still the current attempt's connection.
  bool ConnectedLocked(WORD wGeneration, const std::shared_ptr<Connection>& conn) {
    if (generation != wGeneration || connection != conn) return false;
    status = SOCKET_STATUS_CONNECT;
    return true;
  }
};

// Wakes a worker waiting on a taken connection; the descriptor closes with its last user.
template <typename Connection>
bool ShutDown(std::shared_ptr<Connection>& conn) {
  if (!conn) return false;
  ::shutdown(conn->fd, SHUT_RDWR);
  conn.reset();
  return true;
}

}  // namespace zg::io
