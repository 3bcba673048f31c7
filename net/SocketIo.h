#pragma once
// Socket mechanics shared by the kernel's connections: a connect that gives up at a
// deadline or when its owner stops wanting it, waiting for a descriptor, a send loop that
// puts every byte out or fails, and joining a thread that may be the caller.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace zg::io {

// Why a connect failed: the text of the step and its code (errno of the step; 0 when the
// step has none, the caller then picks its own).
struct ConnectFailure {
  const char* text = nullptr;
  int code = 0;
};

// Link failure codes of the kernel's own.
constexpr int kErrorNoAddress = 10039;
constexpr int kErrorResolver = 10051;

// Resolves host and port and connects a non-blocking stream socket to the first address.
// stillWanted is asked between slices of the wait; when it says no, the attempt ends
// quietly (-1, failure.text null). On success returns the descriptor, still non-blocking.
int ConnectStream(const char* host, uint16_t port, uint32_t timeoutMs, const std::function<bool()>& stillWanted,
                  ConnectFailure& failure);

// poll() for events on fd, retried on EINTR: >0 ready, 0 time-out, <0 error. revents, when
// given, receives what poll() reported on fd.
int WaitFor(int fd, short events, int timeoutMs, short* revents = nullptr);

// How a wait in slices ended.
enum class SlicedWait { kReady, kTimedOut, kUnwanted, kFailed };

// Waits for events on fd until timeoutMs after started (a tick count), asking stillWanted
// before every slice of the wait, so an owner that gives up is noticed within one slice.
// kFailed leaves errno as poll() set it.
SlicedWait WaitInSlices(int fd, short events, uint32_t started, uint32_t timeoutMs,
                        const std::function<bool()>& stillWanted);

// One write attempt of a stream: bytes written (>0), or 0 with the events to wait for
// before trying again, or -1 on failure.
struct WriteStep {
  ssize_t bytes;
  short waitFor;
};
using WriteFn = std::function<WriteStep(const uint8_t* data, size_t size)>;

// A plain send that never raises the broken-pipe signal.
WriteStep PlainWrite(int fd, const uint8_t* data, size_t size);

// Writes until every byte is out. timeoutMs is a deadline for the whole send, counted from
// its start (not from the last byte taken), so a peer that drains slowly cannot hold the
// caller, often the UI thread, for longer than that. A peer that has not taken every byte
// by then, or a failed write, ends it: false, with sent holding what went out.
bool SendAll(int fd, const uint8_t* data, size_t size, uint32_t timeoutMs, const WriteFn& write, size_t& sent);

// Blocks the broken-pipe signal on the calling thread, for writes made by code that does
// not pass MSG_NOSIGNAL (TLS libraries write through plain write()).
void BlockBrokenPipeOnThisThread();

// The text for a link failure code into buffer (at most size - 1 characters, always
// terminated); null buffer gives null.
char* FormatConnectError(int code, char* buffer, uint16_t size);

// Joins t, or detaches it when it is the calling thread: a close from inside one of the
// thread's own calls must not wait for itself. callerIsOwnThread: the caller is one of the
// threads of t's owner (a release from inside one of its sink calls); t may then be waiting
// for the caller, so it is detached too.
void JoinUnlessSelf(std::thread& t, bool callerIsOwnThread = false);

// Shared by an owner and its starter and worker threads: once released, a thread touches
// nothing of the owner any more (it may be gone). lock also guards the owner's thread
// objects.
struct ThreadLifetime {
  std::mutex lock;
  bool released = false;

  bool Released();
  // Marks the owner released, takes its two threads under the lock and joins them, or
  // detaches them when the caller is one of the owner's own threads (callerIsOwnThread).
  void Release(std::thread& starter, std::thread& worker, bool callerIsOwnThread);
};

// A starter thread's steps: waits for the owner's previous worker to end (it uses the same
// buffers), then puts makeWorker()'s thread in worker, from a thread attached to the VM and
// under life's lock. False when no VM could be attached (the caller reports the failed
// connect); true otherwise, also when the owner was released meanwhile (nothing started).
bool StartWorker(ThreadLifetime& life, std::thread& worker, const std::function<std::thread()>& makeWorker);

// "a.b.c.d" of an IPv4 address held lowest byte first.
void FormatIPv4(uint32_t address, char (&out)[16]);

}  // namespace zg::io
