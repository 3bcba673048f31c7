#include "net/PacketCipher.h"

#include <cstring>

#include "config/ClientSettings.h"
#include "net/Guid.h"
#include "net/LvLog.h"

namespace zg {

const char* const kCheckCodeError = "The packet check code error";

namespace {

namespace cs = zg::settings;

constexpr uint64_t kHandedFlag = uint64_t{1} << 32;
constexpr uint8_t kStep = cs::kCipherOffsetStep;

inline uint32_t KeyStep16(uint32_t x) {
  return (x * cs::kCipherKeyMultiplier + cs::kCipherKeyAddend) >> 16;
}

// The key stream's step. Kept internal so the loops inline it (the public NextKey is
// an exported symbol, which position-independent builds will not inline).
inline uint32_t UnmaskedStep(uint32_t c) {
  return (KeyStep16(c >> 16) << 16) | KeyStep16(c & 0xFFFFu);
}
inline uint32_t NextKeyWord(uint32_t c) { return UnmaskedStep(c) ^ cs::kCipherKeyMask; }

inline uint32_t LoadLE32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline void StoreLE32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

inline void StoreLE16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

inline uint32_t Substitute(uint32_t b, uint8_t off) {
  return cs::kCipherSendMap[static_cast<uint8_t>(b + off)];
}

inline uint8_t Restore(uint32_t b, uint8_t off) {
  return static_cast<uint8_t>(cs::kCipherRecvMap[b] - off);
}

// The check code's byte sum, kept out of the cipher loops so it can be widened.
inline uint32_t ByteSum(const uint8_t* p, int n) {
  uint32_t sum = 0;
  for (int i = 0; i < n; ++i) sum += p[i];
  return sum;
}

}  // namespace

int FramedPacketLength(const uint8_t* data, size_t available) {
  if (available < static_cast<size_t>(kPacketHeaderSize)) return 0;
  if (data[0] != kPacketDataKind) return -1;
  const int size = data[2] | data[3] << 8;
  if (size < kPacketHeaderSize || size > kPacketMaxSize) return -1;
  return available < static_cast<size_t>(size) ? 0 : size;
}

PacketCipher::PacketCipher(Side side) : side_(side) {}

void PacketCipher::Reset() {
  send_offset_ = 0;
  send_key_ = 0;
  recv_offset_ = 0;
  recv_key_ = 0;
  packets_sent_.store(0, std::memory_order_relaxed);
  packets_received_.store(0, std::memory_order_relaxed);
  handed_key_.store(0, std::memory_order_release);
}

uint32_t PacketCipher::NextKey(uint32_t c) { return NextKeyWord(c); }

uint32_t PacketCipher::MakeInitialKey(const GUID& id, uint32_t t1, uint32_t t2) {
  const uint32_t x = id.Data1 ^ LoadLE32(id.Data4) ^ id.Data2 ^ id.Data3 ^ (t1 * t2);
  return (KeyStep16(x & 0xFFFFu) | cs::kCipherInitialKeyHighBits) ^ cs::kCipherKeyMask;
}

// The plain load is the common path: one relaxed-cost acquire load per packet.
void PacketCipher::TakeHandedKey(uint32_t& key) {
  if (handed_key_.load(std::memory_order_acquire) == 0) return;
  const uint64_t handed = handed_key_.exchange(0, std::memory_order_acquire);
  if (handed & kHandedFlag) key = static_cast<uint32_t>(handed);
}

int PacketCipher::EncryptBuffer(uint8_t* buf, int len, int capacity) {
  if (!buf || len < kPacketHeaderSize || len > kPacketMaxSize) return 0;
  const bool first = side_ == kClient && packets_sent_.load(std::memory_order_relaxed) == 0;
  if (first && len > kPacketMaxSize - kPacketKeySize) return 0;
  if (capacity < len + kCipherSlack + (first ? kPacketKeySize : 0)) return 0;

  uint32_t key;
  if (first) {
    GUID id;
    CoCreateGuid(&id);
    const uint32_t t1 = GetTickCount();
    const uint32_t t2 = GetTickCount();
    key = MakeInitialKey(id, t1, t2);
    // The server answers with the same key: the receive side starts from it too.
    handed_key_.store(kHandedFlag | key, std::memory_order_release);
  } else {
    if (side_ == kServer) TakeHandedKey(send_key_);
    key = send_key_;
  }
  const uint32_t first_key = key;

  // Substitution and key stream in one pass: a word is substituted, then XORed.
  const int body = len - 4;
  const int whole = body >> 2;
  const int tail = body & 3;
  uint8_t* p = buf + 4;
  const uint32_t sum = ByteSum(p, body);
  uint8_t off = send_offset_;
  // Each word waits on the one before (the key comes from the enciphered word), so the
  // mask is applied to the substituted word, off that chain: unmasked ^ (m ^ mask).
  uint32_t unmasked = key ^ cs::kCipherKeyMask;
  for (int i = 0; i < whole; ++i, p += 4) {
    const uint32_t b0 = p[0], b1 = p[1], b2 = p[2], b3 = p[3];
    const uint32_t m = Substitute(b0, off) | Substitute(b1, off + kStep) << 8 |
                       Substitute(b2, off + 2 * kStep) << 16 |
                       Substitute(b3, off + 3 * kStep) << 24;
    off = static_cast<uint8_t>(off + 4 * kStep);
    const uint32_t c = (m ^ cs::kCipherKeyMask) ^ unmasked;
    StoreLE32(p, c);
    unmasked = UnmaskedStep(c);
  }
  key = unmasked ^ cs::kCipherKeyMask;
  if (tail) {
    // The pad bytes are plain zeros, enciphered with the last word and never sent.
    uint32_t m = 0;
    for (int k = 0; k < tail; ++k) {
      m |= Substitute(p[k], off) << (8 * k);
      off = static_cast<uint8_t>(off + kStep);
    }
    const uint32_t c = m ^ key;
    StoreLE32(p, c);
    key = NextKeyWord(c);
  }
  send_offset_ = off;
  send_key_ = key;

  buf[0] = kPacketDataKind;
  buf[1] = static_cast<uint8_t>(0u - sum);
  StoreLE16(buf + 2, static_cast<uint32_t>(len));
  if (first) {
    std::memmove(buf + kPacketHeaderSize + kPacketKeySize, buf + kPacketHeaderSize,
                 static_cast<size_t>(len - kPacketHeaderSize));
    StoreLE32(buf + kPacketHeaderSize, first_key);
    len += kPacketKeySize;
    StoreLE16(buf + 2, static_cast<uint32_t>(len));
  }
  // One writer per counter: a plain store, no locked add on the hot path.
  packets_sent_.store(packets_sent_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  return len;
}

int PacketCipher::CrevasseBuffer(uint8_t* buf, int len, int capacity) {
  if (!buf || len < kPacketHeaderSize || len > kPacketMaxSize) return -1;
  if (capacity < len + kCipherSlack) return -1;
  const bool first = side_ == kServer && packets_received_.load(std::memory_order_relaxed) == 0;
  packets_received_.store(packets_received_.load(std::memory_order_relaxed) + 1,
                          std::memory_order_relaxed);

  if (first) {
    // The client's key rides in the clear at offset 8; take it out and fix the size.
    if (len < kPacketHeaderSize + kPacketKeySize) return -1;
    recv_key_ = LoadLE32(buf + kPacketHeaderSize);
    std::memmove(buf + kPacketHeaderSize, buf + kPacketHeaderSize + kPacketKeySize,
                 static_cast<size_t>(len - kPacketHeaderSize - kPacketKeySize));
    len -= kPacketKeySize;
    StoreLE16(buf + 2, static_cast<uint32_t>(len));
    handed_key_.store(kHandedFlag | recv_key_, std::memory_order_release);
  } else if (side_ == kClient) {
    TakeHandedKey(recv_key_);
  }

  const int body = len - 4;
  const int whole = body >> 2;
  const int tail = body & 3;
  uint8_t* p = buf + 4;
  uint32_t key = recv_key_;
  uint8_t off = recv_offset_;
  // The key stream first: here the next key comes from the received word alone, so the
  // words do not wait on each other. Then the substitution, byte by byte.
  for (int i = 0; i < whole; ++i, p += 4) {
    const uint32_t c = LoadLE32(p);
    StoreLE32(p, c ^ key);
    key = NextKeyWord(c);
  }
  if (tail) {
    // The sender's pad bytes were zeros XORed with the key: they equal the key's bytes
    // (and come out as zeros again).
    for (int k = tail; k < 4; ++k) p[k] = static_cast<uint8_t>(key >> (8 * k));
    const uint32_t c = LoadLE32(p);
    StoreLE32(p, c ^ key);
    key = NextKeyWord(c);
  }
  uint8_t* const body_start = buf + 4;
  for (int i = 0; i < body; ++i) {
    body_start[i] = Restore(body_start[i], off);
    off = static_cast<uint8_t>(off + kStep);
  }
  const uint32_t check = buf[1] + ByteSum(buf + 4, body);
  recv_key_ = key;
  recv_offset_ = off;
  if ((check & 0xFF) != 0) return -1;
  return len;
}

}  // namespace zg
