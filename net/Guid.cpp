#include "net/Guid.h"

#include <cstring>

#include "net/KernelRandom.h"

extern "C" int CoCreateGuid(GUID* out) {
  if (!out) return 0;
  uint8_t bytes[16];
  for (int i = 0; i < 4; ++i) {
    uint32_t word = static_cast<uint32_t>(zg::Rand48());
    for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(word >> (8 * b));
  }
  bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  std::memcpy(out, bytes, sizeof bytes);
  return 0;
}
