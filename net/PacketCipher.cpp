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

// Zero bytes that fill the body (everything from offset 4) up to whole words.
inline int PadFor(int len) { return (4 - ((len - 4) & 3)) & 3; }

inline uint32_t Substitute(uint32_t b, uint8_t off) {
  return cs::kCipherSendMap[static_cast<uint8_t>(b + off)];
}

inline uint32_t Restore(uint32_t b, uint8_t off) {
  return static_cast<uint8_t>(cs::kCipherRecvMap[b] - off);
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

uint32_t PacketCipher::NextKey(uint32_t c) {
  return ((KeyStep16(c >> 16) << 16) | KeyStep16(c & 0xFFFFu)) ^ cs::kCipherKeyMask;
}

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
  uint8_t off = send_offset_;
  uint32_t sum = 0;
  for (int i = 0; i < whole; ++i, p += 4) {
    const uint32_t b0 = p[0], b1 = p[1], b2 = p[2], b3 = p[3];
    sum += b0 + b1 + b2 + b3;
    const uint32_t m = Substitute(b0, off) | Substitute(b1, off + kStep) << 8 |
                       Substitute(b2, off + 2 * kStep) << 16 |
                       Substitute(b3, off + 3 * kStep) << 24;
    off = static_cast<uint8_t>(off + 4 * kStep);
    const uint32_t c = m ^ key;
    StoreLE32(p, c);
    key = NextKey(c);
  }
  if (tail) {
    // The pad bytes are plain zeros, enciphered with the last word and never sent.
    uint32_t m = 0;
    for (int k = 0; k < tail; ++k) {
      sum += p[k];
      m |= Substitute(p[k], off) << (8 * k);
      off = static_cast<uint8_t>(off + kStep);
    }
    const uint32_t c = m ^ key;
    StoreLE32(p, c);
    key = NextKey(c);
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
  packets_sent_.fetch_add(1, std::memory_order_relaxed);
  return len;
}

int PacketCipher::CrevasseBuffer(uint8_t* buf, int len, int capacity) {
  if (!buf || len < kPacketHeaderSize || len > kPacketMaxSize) return -1;
  if (capacity < len + kCipherSlack) return -1;
  const bool first = side_ == kServer && packets_received_.load(std::memory_order_relaxed) == 0;
  packets_received_.fetch_add(1, std::memory_order_relaxed);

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

  // Here the next key depends only on the received word, so words do not wait on each other.
  const int body = len - 4;
  const int whole = body >> 2;
  const int tail = body & 3;
  uint8_t* p = buf + 4;
  uint32_t key = recv_key_;
  uint8_t off = recv_offset_;
  uint32_t check = buf[1];
  for (int i = 0; i < whole; ++i, p += 4) {
    const uint32_t c = LoadLE32(p);
    const uint32_t w = c ^ key;
    key = NextKey(c);
    const uint32_t b0 = Restore(w & 0xFF, off);
    const uint32_t b1 = Restore((w >> 8) & 0xFF, static_cast<uint8_t>(off + kStep));
    const uint32_t b2 = Restore((w >> 16) & 0xFF, static_cast<uint8_t>(off + 2 * kStep));
    const uint32_t b3 = Restore(w >> 24, static_cast<uint8_t>(off + 3 * kStep));
    off = static_cast<uint8_t>(off + 4 * kStep);
    check += b0 + b1 + b2 + b3;
    StoreLE32(p, b0 | b1 << 8 | b2 << 16 | b3 << 24);
  }
  if (tail) {
    // The sender's pad bytes were zeros XORed with the key: they equal the key's bytes.
    for (int k = tail; k < 4; ++k) p[k] = static_cast<uint8_t>(key >> (8 * k));
    const uint32_t c = LoadLE32(p);
    const uint32_t w = c ^ key;
    key = NextKey(c);
    for (int k = 0; k < tail; ++k) {
      const uint32_t b = Restore((w >> (8 * k)) & 0xFF, off);
      off = static_cast<uint8_t>(off + kStep);
      check += b;
      p[k] = static_cast<uint8_t>(b);
    }
    for (int k = tail; k < 4; ++k) p[k] = 0;
  }
  recv_key_ = key;
  recv_offset_ = off;
  if ((check & 0xFF) != 0) return -1;
  return len;
}

}  // namespace zg
