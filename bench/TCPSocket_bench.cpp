// Loopback packets per second: a stream of small packets from the stand-in server to the
// socket component (framing, deciphering, one sink call per packet), beside a plain recv
// loop that reads the same bytes from the same server in the same run.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "net/PacketCipher.h"
#include "net/TCPSocket.h"
#include "platform/jni/AttachOnlyJavaHost.h"
#include "tools/platform-sim/SimServer.h"

namespace {

using namespace std::chrono_literals;

constexpr int kBurst = 1000;  // packets per iteration
constexpr auto kWait = 10s;

using AttachedHost = platform::jni::AttachOnlyJavaHost;

class CountingSink : public ITCPSocketSink {
 public:
  void Release() override {}
  void* QueryInterface(const GUID& iid, DWORD version) override {
    return QueryComponentInterface<ITCPSocketSink>(this, IID_ITCPSocketSink, iid, version);
  }
  bool OnEventTCPSocketLink(WORD, int code) override {
    std::lock_guard<std::mutex> guard(lock);
    linked = code == 0 ? 1 : 2;
    changed.notify_all();
    return true;
  }
  bool OnEventTCPSocketShut(WORD, BYTE) override { return true; }
  bool OnEventTCPSocketRead(WORD, TCP_Command, void*, WORD size) override {
    std::lock_guard<std::mutex> guard(lock);
    ++packets;
    bytes += size;
    if (packets >= target) changed.notify_all();
    return true;
  }
  bool waitFor(long count) {
    std::unique_lock<std::mutex> guard(lock);
    target = count;
    return changed.wait_for(guard, kWait, [&] { return packets >= count; });
  }
  std::mutex lock;
  std::condition_variable changed;
  int linked = 0;
  long packets = 0;
  long bytes = 0;
  long target = 0;
};

void SocketClient(benchmark::State& state) {
  AttachedHost host;
  platform::jni::JavaHost* previous = platform::jni::setJavaHost(&host);
  {
    zg::sim::SimServer sim;
    CountingSink sink;
    auto* socket = static_cast<ITCPSocket*>(CreateTCPSocket(IID_ITCPSocket, VER_KERNEL_INTERFACE));
    socket->SetTCPSocketSink(&sink);
    socket->Connect("127.0.0.1", sim.port());
    {
      std::unique_lock<std::mutex> guard(sink.lock);
      sink.changed.wait_for(guard, kWait, [&] { return sink.linked != 0; });
    }
    if (sink.linked != 1 || !sim.waitForClient(kWait)) state.SkipWithError("no connection");
    const zg::sim::Bytes body(static_cast<size_t>(state.range(0)), 0x5A);
    auto session = sim.latestSession();
    long expected = 0;
    for (auto _ : state) {
      // The server's enciphering is not what is measured.
      state.PauseTiming();
      const zg::sim::Bytes wire = session->encode(200, 1, body, kBurst);
      state.ResumeTiming();
      expected += kBurst;
      if (!session->sendBytes(wire.data(), wire.size()) || !sink.waitFor(expected)) {
        state.SkipWithError("stream stalled");
        break;
      }
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
    state.SetBytesProcessed(state.iterations() * kBurst * (zg::kPacketHeaderSize + state.range(0)));
    socket->Release();
  }
  platform::jni::setJavaHost(previous);
}

void RawRecvLoop(benchmark::State& state) {
  zg::sim::SimServer sim;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(sim.port());
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || !sim.waitForClient(kWait))
    state.SkipWithError("no connection");
  const zg::sim::Bytes body(static_cast<size_t>(state.range(0)), 0x5A);
  const size_t perBurst = static_cast<size_t>(kBurst) * (zg::kPacketHeaderSize + body.size());
  std::vector<uint8_t> buffer(CTCPSocket::kRecvBufferSize);
  auto session = sim.latestSession();
  for (auto _ : state) {
    state.PauseTiming();
    const zg::sim::Bytes wire = session->encode(200, 1, body, kBurst);
    state.ResumeTiming();
    if (!session->sendBytes(wire.data(), wire.size())) {
      state.SkipWithError("send failed");
      break;
    }
    size_t got = 0;
    while (got < perBurst) {
      const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got < perBurst) {
      state.SkipWithError("stream ended");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kBurst);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * perBurst));
  ::close(fd);
}

}  // namespace

BENCHMARK(SocketClient)->Arg(16)->Arg(64)->Arg(256)->UseRealTime();
BENCHMARK(RawRecvLoop)->Arg(16)->Arg(64)->Arg(256)->UseRealTime();
