// The packet cipher against the work it cannot avoid. Each cipher case runs encipher on
// one side and decipher on the other, so a buffer comes back to plain and no copy is
// timed. Beside it, over the same buffer: the bare byte substitution with its running
// offset, forward then back (the cipher's unavoidable per-byte work), and a plain 32-bit
// XOR pass, forward then back. The figure is the cipher's rate over the bare pass's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "config/ClientSettings.h"
#include "net/PacketCipher.h"

namespace {

namespace cs = zg::settings;

std::vector<uint8_t> PlainPacket(int len) {
  std::vector<uint8_t> buf(static_cast<size_t>(len) + zg::kCipherSlack + zg::kPacketKeySize);
  for (size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<uint8_t>(i * 131 + 7);
  return buf;
}

// A client and a server past the client's first packet, so no key insertion is timed.
struct Connection {
  zg::PacketCipher client;
  zg::PacketCipher server{zg::PacketCipher::kServer};
  Connection() {
    auto hello = PlainPacket(12);
    const int n = client.EncryptBuffer(hello.data(), 12, static_cast<int>(hello.size()));
    server.CrevasseBuffer(hello.data(), n, static_cast<int>(hello.size()));
  }
};

// The offset is a local: through the reference, every byte store could alias it.
void Substitute(uint8_t* p, int len, uint8_t& offset) {
  uint8_t off = offset;
  for (int i = 4; i < len; ++i) {
    p[i] = cs::kCipherSendMap[static_cast<uint8_t>(p[i] + off)];
    off = static_cast<uint8_t>(off + cs::kCipherOffsetStep);
  }
  offset = off;
}

void Restore(uint8_t* p, int len, uint8_t& offset) {
  uint8_t off = offset;
  for (int i = 4; i < len; ++i) {
    p[i] = static_cast<uint8_t>(cs::kCipherRecvMap[p[i]] - off);
    off = static_cast<uint8_t>(off + cs::kCipherOffsetStep);
  }
  offset = off;
}

void XorWords(uint8_t* p, int len, uint32_t key) {
  for (int i = 4; i + 4 <= len; i += 4) {
    uint32_t w;
    std::memcpy(&w, p + i, 4);
    w ^= key;
    std::memcpy(p + i, &w, 4);
  }
}

void Report(benchmark::State& state, int len) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * len);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_Cipher(benchmark::State& state) {
  const int len = static_cast<int>(state.range(0));
  const int cap = len + zg::kCipherSlack + zg::kPacketKeySize;
  Connection c;
  auto buf = PlainPacket(len);
  for (auto _ : state) {
    const int n = c.client.EncryptBuffer(buf.data(), len, cap);
    const int m = c.server.CrevasseBuffer(buf.data(), n, cap);
    benchmark::DoNotOptimize(m);
    benchmark::ClobberMemory();
  }
  Report(state, len);
}

void BM_BareSubstitution(benchmark::State& state) {
  const int len = static_cast<int>(state.range(0));
  auto buf = PlainPacket(len);
  uint8_t send_off = 0, recv_off = 0;
  for (auto _ : state) {
    Substitute(buf.data(), len, send_off);
    benchmark::ClobberMemory();
    Restore(buf.data(), len, recv_off);
    benchmark::ClobberMemory();
  }
  Report(state, len);
}

void BM_PlainXor(benchmark::State& state) {
  const int len = static_cast<int>(state.range(0));
  auto buf = PlainPacket(len);
  uint32_t key = 0x9E3779B9u;
  benchmark::DoNotOptimize(key);
  for (auto _ : state) {
    XorWords(buf.data(), len, key);
    benchmark::ClobberMemory();
    XorWords(buf.data(), len, key);
    benchmark::ClobberMemory();
  }
  Report(state, len);
}

// 16 KB packets (MB/s) and small 8-64-byte packets (packets/s).
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(zg::kPacketMaxSize);
  for (int len : {8, 16, 24, 32, 48, 64}) b->Arg(len);
}

BENCHMARK(BM_Cipher)->Apply(Sizes);
BENCHMARK(BM_BareSubstitution)->Apply(Sizes);
BENCHMARK(BM_PlainXor)->Apply(Sizes);

}  // namespace
