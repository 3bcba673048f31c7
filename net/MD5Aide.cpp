#include "net/MD5Aide.h"

#include <cstring>

namespace {

inline uint32_t Rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

// The four auxiliary functions, in the forms that need one operation less.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return z ^ (x & (y ^ z)); }
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return y ^ (z & (x ^ y)); }
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

template <uint32_t (*Fn)(uint32_t, uint32_t, uint32_t)>
inline void Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, uint32_t t,
                 int s) {
  a = b + Rotl(a + Fn(b, c, d) + x + t, s);
}

inline uint32_t LoadLE32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline void StoreLE32(BYTE* p, uint32_t v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  p[3] = static_cast<BYTE>(v >> 24);
}

}  // namespace

CMD5Aide::CMD5Aide() { MD5Init(); }

void CMD5Aide::MD5Init() {
  m_dwState[0] = 0x67452301u;
  m_dwState[1] = 0xefcdab89u;
  m_dwState[2] = 0x98badcfeu;
  m_dwState[3] = 0x10325476u;
  m_qwByteCount = 0;
}

void CMD5Aide::MD5Update(const BYTE* input, size_t length) {
  if (length == 0) return;
  size_t used = static_cast<size_t>(m_qwByteCount & 63);
  m_qwByteCount += length;

  if (used != 0) {
    size_t take = 64 - used;
    if (take > length) take = length;
    std::memcpy(m_cbBuffer + used, input, take);
    input += take;
    length -= take;
    if (used + take < 64) return;
    Transform(m_cbBuffer);
  }
  for (; length >= 64; input += 64, length -= 64) Transform(input);
  if (length != 0) std::memcpy(m_cbBuffer, input, length);
}

void CMD5Aide::MD5Final(BYTE digest[kDigestSize]) {
  static const BYTE kPadding[64] = {0x80};
  const uint64_t bits = m_qwByteCount << 3;
  const size_t used = static_cast<size_t>(m_qwByteCount & 63);
  // Pad to 56 bytes into a block, then the 64-bit bit length closes it.
  MD5Update(kPadding, used < 56 ? 56 - used : 120 - used);
  BYTE length[8];
  for (int i = 0; i < 8; ++i) length[i] = static_cast<BYTE>(bits >> (8 * i));
  MD5Update(length, sizeof length);

  for (int i = 0; i < 4; ++i) StoreLE32(digest + 4 * i, m_dwState[i]);

  // The buffer held the tail of the input (often a password): leave nothing of it behind.
  std::memset(m_dwState, 0, sizeof m_dwState);
  std::memset(m_cbBuffer, 0, sizeof m_cbBuffer);
  MD5Init();
}

void CMD5Aide::Transform(const BYTE block[64]) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = LoadLE32(block + 4 * i);
  uint32_t a = m_dwState[0], b = m_dwState[1], c = m_dwState[2], d = m_dwState[3];

  // Round 1
  Step<F>(a, b, c, d, x[ 0], 0xd76aa478,  7);
  Step<F>(d, a, b, c, x[ 1], 0xe8c7b756, 12);
  Step<F>(c, d, a, b, x[ 2], 0x242070db, 17);
  Step<F>(b, c, d, a, x[ 3], 0xc1bdceee, 22);
  Step<F>(a, b, c, d, x[ 4], 0xf57c0faf,  7);
  Step<F>(d, a, b, c, x[ 5], 0x4787c62a, 12);
  Step<F>(c, d, a, b, x[ 6], 0xa8304613, 17);
  Step<F>(b, c, d, a, x[ 7], 0xfd469501, 22);
  Step<F>(a, b, c, d, x[ 8], 0x698098d8,  7);
  Step<F>(d, a, b, c, x[ 9], 0x8b44f7af, 12);
  Step<F>(c, d, a, b, x[10], 0xffff5bb1, 17);
  Step<F>(b, c, d, a, x[11], 0x895cd7be, 22);
  Step<F>(a, b, c, d, x[12], 0x6b901122,  7);
  Step<F>(d, a, b, c, x[13], 0xfd987193, 12);
  Step<F>(c, d, a, b, x[14], 0xa679438e, 17);
  Step<F>(b, c, d, a, x[15], 0x49b40821, 22);
  // Round 2
  Step<G>(a, b, c, d, x[ 1], 0xf61e2562,  5);
  Step<G>(d, a, b, c, x[ 6], 0xc040b340,  9);
  Step<G>(c, d, a, b, x[11], 0x265e5a51, 14);
  Step<G>(b, c, d, a, x[ 0], 0xe9b6c7aa, 20);
  Step<G>(a, b, c, d, x[ 5], 0xd62f105d,  5);
  Step<G>(d, a, b, c, x[10], 0x02441453,  9);
  Step<G>(c, d, a, b, x[15], 0xd8a1e681, 14);
  Step<G>(b, c, d, a, x[ 4], 0xe7d3fbc8, 20);
  Step<G>(a, b, c, d, x[ 9], 0x21e1cde6,  5);
  Step<G>(d, a, b, c, x[14], 0xc33707d6,  9);
  Step<G>(c, d, a, b, x[ 3], 0xf4d50d87, 14);
  Step<G>(b, c, d, a, x[ 8], 0x455a14ed, 20);
  Step<G>(a, b, c, d, x[13], 0xa9e3e905,  5);
  Step<G>(d, a, b, c, x[ 2], 0xfcefa3f8,  9);
  Step<G>(c, d, a, b, x[ 7], 0x676f02d9, 14);
  Step<G>(b, c, d, a, x[12], 0x8d2a4c8a, 20);
  // Round 3
  Step<H>(a, b, c, d, x[ 5], 0xfffa3942,  4);
  Step<H>(d, a, b, c, x[ 8], 0x8771f681, 11);
  Step<H>(c, d, a, b, x[11], 0x6d9d6122, 16);
  Step<H>(b, c, d, a, x[14], 0xfde5380c, 23);
  Step<H>(a, b, c, d, x[ 1], 0xa4beea44,  4);
  Step<H>(d, a, b, c, x[ 4], 0x4bdecfa9, 11);
  Step<H>(c, d, a, b, x[ 7], 0xf6bb4b60, 16);
  Step<H>(b, c, d, a, x[10], 0xbebfbc70, 23);
  Step<H>(a, b, c, d, x[13], 0x289b7ec6,  4);
  Step<H>(d, a, b, c, x[ 0], 0xeaa127fa, 11);
  Step<H>(c, d, a, b, x[ 3], 0xd4ef3085, 16);
  Step<H>(b, c, d, a, x[ 6], 0x04881d05, 23);
  Step<H>(a, b, c, d, x[ 9], 0xd9d4d039,  4);
  Step<H>(d, a, b, c, x[12], 0xe6db99e5, 11);
  Step<H>(c, d, a, b, x[15], 0x1fa27cf8, 16);
  Step<H>(b, c, d, a, x[ 2], 0xc4ac5665, 23);
  // Round 4
  Step<I>(a, b, c, d, x[ 0], 0xf4292244,  6);
  Step<I>(d, a, b, c, x[ 7], 0x432aff97, 10);
  Step<I>(c, d, a, b, x[14], 0xab9423a7, 15);
  Step<I>(b, c, d, a, x[ 5], 0xfc93a039, 21);
  Step<I>(a, b, c, d, x[12], 0x655b59c3,  6);
  Step<I>(d, a, b, c, x[ 3], 0x8f0ccc92, 10);
  Step<I>(c, d, a, b, x[10], 0xffeff47d, 15);
  Step<I>(b, c, d, a, x[ 1], 0x85845dd1, 21);
  Step<I>(a, b, c, d, x[ 8], 0x6fa87e4f,  6);
  Step<I>(d, a, b, c, x[15], 0xfe2ce6e0, 10);
  Step<I>(c, d, a, b, x[ 6], 0xa3014314, 15);
  Step<I>(b, c, d, a, x[13], 0x4e0811a1, 21);
  Step<I>(a, b, c, d, x[ 4], 0xf7537e82,  6);
  Step<I>(d, a, b, c, x[11], 0xbd3af235, 10);
  Step<I>(c, d, a, b, x[ 2], 0x2ad7d2bb, 15);
  Step<I>(b, c, d, a, x[ 9], 0xeb86d391, 21);

  m_dwState[0] += a;
  m_dwState[1] += b;
  m_dwState[2] += c;
  m_dwState[3] += d;
}
