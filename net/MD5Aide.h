#pragma once
// MD5 message digest (RFC 1321).
#include <cstddef>
#include <cstdint>

#include "net/KernelTypes.h"

class CMD5Aide {
 public:
  static constexpr int kDigestSize = 16;

  CMD5Aide();

  void MD5Init();
  void MD5Update(const BYTE* input, size_t length);
  // Writes the digest, then wipes and re-initialises the state so the object can hash again.
  void MD5Final(BYTE digest[kDigestSize]);

 private:
  void Transform(const BYTE block[64]);

  uint32_t m_dwState[4];
  uint64_t m_qwByteCount;  // bytes hashed so far; the bit length is appended at the end
  BYTE m_cbBuffer[64];     // a partial block waiting for more input
};
