#include "net/SocketIo.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "net/KernelThread.h"
#include "net/LvLog.h"

namespace zg::io {

namespace {
// An owner that gives up while a connect or handshake waits is noticed within one slice.
constexpr uint32_t kWaitSliceMs = 100;

#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif
struct ConnectErrorText {
  int code;
  const char* text;
};

const ConnectErrorText kConnectErrorTexts[] = {
    {0, "The operation of the implementation success"},
    {10049, "The target server address format is incorrect, please try again after checking"},
    {10060,
     "Connection timed out, may be the target server does not exist or the address of the server is not in the "
     "correct format"},
    {10061, "The target server is busy or not start"},
    {10065, "Network connection failed, please check whether it has successfully dial and connect to the Internet"},
};
}  // namespace

char* FormatConnectError(int code, char* buffer, uint16_t size) {
  if (!buffer) return nullptr;
  if (size == 0) return buffer;
  for (const ConnectErrorText& entry : kConnectErrorTexts) {
    if (entry.code != code) continue;
    std::snprintf(buffer, size, "%s", entry.text);
    return buffer;
  }
  std::snprintf(buffer, size,
                "Connection error number: %d, detailed error information please refer to the help manual operation",
                code);
  return buffer;
}

int ConnectStream(const char* host, uint16_t port, uint32_t timeoutMs, const std::function<bool()>& stillWanted,
                  ConnectFailure& failure) {
  failure = {};
  char service[8];
  std::snprintf(service, sizeof(service), "%u", static_cast<unsigned>(port));
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  const int resolved = ::getaddrinfo(host, service, &hints, &result);
  if (!result) {
    failure = {"get addr info failure", kErrorNoAddress};
    return -1;
  }
  struct FreeList {
    addrinfo* list;
    ~FreeList() { ::freeaddrinfo(list); }
  } freeList{result};
  if (resolved != 0) {
    failure = {"get addr info failure.", kErrorResolver};
    return -1;
  }
  if (!stillWanted()) return -1;

  const int fd = ::socket(result->ai_family, result->ai_socktype, result->ai_protocol);
  if (fd < 0) {
    failure = {"Failed to create SOCKET", errno};
    return -1;
  }
#ifdef SO_NOSIGPIPE
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof(on));
#endif
  // Non-blocking, so a host that never answers fails at our deadline and a close while
  // connecting ends the attempt at once instead of after the system's SYN retries.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);

  if (::connect(fd, result->ai_addr, result->ai_addrlen) == 0) return fd;
  if (errno != EINPROGRESS && errno != EINTR) {
    failure = {"SOCKET Connect to server failure", errno};
    ::close(fd);
    return -1;
  }
  switch (WaitInSlices(fd, POLLOUT, GetTickCount(), timeoutMs, stillWanted)) {
    case SlicedWait::kUnwanted:
      ::close(fd);
      return -1;
    case SlicedWait::kTimedOut:
      failure = {"SOCKET Connect to server failure", ETIMEDOUT};
      break;
    case SlicedWait::kFailed:
      failure = {"SOCKET Connect to server failure", errno};
      break;
    case SlicedWait::kReady: {
      int error = 0;
      socklen_t length = sizeof(error);
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
      if (error == 0) return fd;
      failure = {"SOCKET Connect to server failure", error};
      break;
    }
  }
  ::close(fd);
  return -1;
}

int WaitFor(int fd, short events, int timeoutMs, short* revents) {
  pollfd waitFor{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&waitFor, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (revents) *revents = waitFor.revents;
    return ready;
  }
}

SlicedWait WaitInSlices(int fd, short events, uint32_t started, uint32_t timeoutMs,
                        const std::function<bool()>& stillWanted) {
  for (;;) {
    if (!stillWanted()) return SlicedWait::kUnwanted;
    const uint32_t spent = GetTickCount() - started;
    if (spent >= timeoutMs) return SlicedWait::kTimedOut;
    const uint32_t left = timeoutMs - spent;
    const int ready = WaitFor(fd, events, static_cast<int>(left < kWaitSliceMs ? left : kWaitSliceMs));
    if (ready < 0) return SlicedWait::kFailed;
    if (ready > 0) return SlicedWait::kReady;
  }
}

WriteStep PlainWrite(int fd, const uint8_t* data, size_t size) {
  const ssize_t n = ::send(fd, data, size, kSendFlags);
  if (n > 0) return {n, 0};
  if (n < 0 && errno == EINTR) return {0, POLLOUT};
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return {0, POLLOUT};
  return {-1, 0};
}

bool SendAll(int fd, const uint8_t* data, size_t size, uint32_t timeoutMs, const WriteFn& write, size_t& sent) {
  sent = 0;
  const uint32_t started = GetTickCount();
  while (sent < size) {
    const WriteStep step = write(data + sent, size - sent);
    if (step.bytes > 0) {
      sent += static_cast<size_t>(step.bytes);
      continue;
    }
    if (step.bytes < 0 || step.waitFor == 0) return false;
    const uint32_t spent = GetTickCount() - started;
    if (spent >= timeoutMs) return false;
    if (WaitFor(fd, step.waitFor, static_cast<int>(timeoutMs - spent)) < 0) return false;
  }
  return true;
}

void BlockBrokenPipeOnThisThread() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void JoinUnlessSelf(std::thread& t, bool callerIsOwnThread) {
  if (!t.joinable()) return;
  if (callerIsOwnThread || t.get_id() == std::this_thread::get_id())
    t.detach();
  else
    t.join();
}

bool ThreadLifetime::Released() {
  std::lock_guard<std::mutex> guard(lock);
  return released;
}

void ThreadLifetime::Release(std::thread& starter, std::thread& worker, bool callerIsOwnThread) {
  std::thread taken[2];
  {
    std::lock_guard<std::mutex> guard(lock);
    released = true;
    taken[0] = std::move(starter);
    taken[1] = std::move(worker);
  }
  // Released from inside one of the owner's sink calls: the threads end on their own
  // without touching the owner again; joining would wait for ourselves.
  for (std::thread& t : taken) JoinUnlessSelf(t, callerIsOwnThread);
}

bool StartWorker(ThreadLifetime& life, std::thread& worker, const std::function<std::thread()>& makeWorker) {
  std::thread previous;
  {
    std::lock_guard<std::mutex> guard(life.lock);
    if (life.released) return true;
    previous = std::move(worker);
  }
  JoinUnlessSelf(previous);
  if (life.Released()) return true;
  const bool attached = RunAttachedKernelThread([&] {
    std::lock_guard<std::mutex> guard(life.lock);
    if (life.released) return;
    worker = makeWorker();
  });
  return attached || life.Released();
}

void FormatIPv4(uint32_t address, char (&out)[16]) {
  std::snprintf(out, sizeof(out), "%u.%u.%u.%u", address & 0xFF, (address >> 8) & 0xFF, (address >> 16) & 0xFF,
                (address >> 24) & 0xFF);
}

}  // namespace zg::io
