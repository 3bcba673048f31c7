// Extended blocks arrive behind fixed records from the network: the reader must walk any
// tail without reading past it, every block it returns must lie inside the tail, and
// blocks written back by the writer must read back the same.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "kernel/PacketHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFF) return 0;
  std::unique_ptr<uint8_t[]> tail(new uint8_t[size ? size : 1]);
  if (size) std::memcpy(tail.get(), data, size);

  struct Seen {
    WORD describe;
    std::vector<uint8_t> bytes;
  };
  std::vector<Seen> seen;
  CRecvPacketHelper reader(size ? tail.get() : nullptr, static_cast<WORD>(size));
  for (;;) {
    tagDataDescribe describe;
    const void* block = reader.GetData(describe);
    if (describe.wDataDescribe == 0) break;
    const uint8_t* p = static_cast<const uint8_t*>(block);
    if (describe.wDataSize == 0 ? p != nullptr
                                : (p < tail.get() || p + describe.wDataSize > tail.get() + size))
      __builtin_trap();
    seen.push_back({describe.wDataDescribe, std::vector<uint8_t>(p, p + (p ? describe.wDataSize : 0))});
  }

  std::vector<uint8_t> written(size + 4);
  CSendPacketHelper writer(written.data(), static_cast<WORD>(written.size()));
  for (const Seen& s : seen)
    if (!writer.AddPacket(s.bytes.data(), static_cast<WORD>(s.bytes.size()), s.describe)) __builtin_trap();
  CRecvPacketHelper again(written.data(), writer.GetDataSize());
  for (const Seen& s : seen) {
    tagDataDescribe describe;
    const void* block = again.GetData(describe);
    if (describe.wDataDescribe != s.describe || describe.wDataSize != s.bytes.size()) __builtin_trap();
    if (!s.bytes.empty() && std::memcmp(block, s.bytes.data(), s.bytes.size()) != 0) __builtin_trap();
  }
  return 0;
}
