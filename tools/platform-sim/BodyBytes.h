#pragma once
// Writing the stand-in servers' answer bodies: little-endian integers and fixed UTF-16
// fields appended to a byte vector.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/platform-sim/SimServer.h"

namespace zg::sim {

inline void PutU8(Bytes& out, uint8_t v) { out.push_back(v); }
inline void PutU16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutU64(Bytes& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// A fixed field of count units: the text cut to count - 1, zero-padded.
inline void PutWideField(Bytes& out, const std::u16string& text, size_t count) {
  for (size_t i = 0; i < count; ++i) PutU16(out, i + 1 < count && i < text.size() ? text[i] : 0);
}
inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

}  // namespace zg::sim
