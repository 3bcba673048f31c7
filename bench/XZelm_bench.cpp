// XZelm encode and decode of the room log-on request, the message every room entry sends.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "net/XZelmRecords.h"

namespace {

XZelm::CMD_GR_XLogonMobile::Fields LogOnFields() {
  XZelm::CMD_GR_XLogonMobile::Fields f;
  f.gid = 208;
  f.pv = 0x06000001;
  f.dt = 2;
  f.bf = 1;
  f.ptc = 10;
  f.ss = "a1b2c3d4e5f60718";
  f.rp = "";
  f.id = 1234567;
  f.P = "0123456789ABCDEF0123456789ABCDEF";
  f.MID = "5F2A9C0E7B6D4A13";
  f.mb = "13800138000";
  return f;
}

void BM_XZelmEncodeLogOn(benchmark::State& state) {
  XZelm::CMD_GR_XLogonMobile logon;
  logon.Fill(LogOnFields());
  std::vector<uint8_t> out(logon.getEncodeSize());
  for (auto _ : state) {
    const bool ok = logon.encode(out.data(), out.size());
    benchmark::DoNotOptimize(ok);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

void BM_XZelmDecodeLogOn(benchmark::State& state) {
  XZelm::CMD_GR_XLogonMobile logon;
  logon.Fill(LogOnFields());
  const std::vector<uint8_t> wire = logon.encode();
  for (auto _ : state) {
    XZelm::xmessage m;
    const bool ok = m.decode(wire.data(), static_cast<uint32_t>(wire.size()));
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(m.get_uint16("gid", 0));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}

// What a sender and a reader do per message: build, size, encode, then decode.
void BM_XZelmBuildEncodeDecodeLogOn(benchmark::State& state) {
  const auto fields = LogOnFields();
  std::vector<uint8_t> out(512);
  for (auto _ : state) {
    XZelm::CMD_GR_XLogonMobile logon;
    logon.Fill(fields);
    const size_t size = logon.getEncodeSize();
    logon.encode(out.data(), out.size());
    XZelm::xmessage m;
    const bool ok = m.decode(out.data(), static_cast<uint32_t>(size));
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

BENCHMARK(BM_XZelmEncodeLogOn);
BENCHMARK(BM_XZelmDecodeLogOn);
BENCHMARK(BM_XZelmBuildEncodeDecodeLogOn);

}  // namespace
