#pragma once
// Socket mechanics shared by the kernel's connections: a connect that gives up at a
// deadline or when its owner stops wanting it, waiting for a descriptor, a send loop that
// puts every byte out or fails, and joining a thread that may be the caller.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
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

// poll() for events on fd, retried on EINTR: >0 ready, 0 time-out, <0 error.
int WaitFor(int fd, short events, int timeoutMs);

// One write attempt of a stream: bytes written (>0), or 0 with the events to wait for
// before trying again, or -1 on failure.
struct WriteStep {
  ssize_t bytes;
  short waitFor;
};
using WriteFn = std::function<WriteStep(const uint8_t* data, size_t size)>;

// A plain send that never raises the broken-pipe signal.
WriteStep PlainWrite(int fd, const uint8_t* data, size_t size);

// Writes until every byte is out. A peer that takes nothing for timeoutMs, or a failed
// write, ends it: false, with sent holding what went out.
bool SendAll(int fd, const uint8_t* data, size_t size, uint32_t timeoutMs, const WriteFn& write, size_t& sent);

// Blocks the broken-pipe signal on the calling thread, for writes made by code that does
// not pass MSG_NOSIGNAL (TLS libraries write through plain write()).
void BlockBrokenPipeOnThisThread();

// The text for a link failure code into buffer (at most size - 1 characters, always
// terminated); null buffer gives null.
char* FormatConnectError(int code, char* buffer, uint16_t size);

// Joins t, or detaches it when it is the calling thread: a close from inside one of the
// thread's own calls must not wait for itself.
void JoinUnlessSelf(std::thread& t);

}  // namespace zg::io
