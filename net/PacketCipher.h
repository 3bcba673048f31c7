#pragma once
// The platform's packet framing and two-layer cipher.
//
// Packet: u8 kind (2), u8 check code, u16 size (header included), u16 main, u16 sub,
// payload. Everything behind the first four bytes goes through a running byte
// substitution and then a 32-bit XOR key stream that advances from the enciphered words.
// The client picks the key and sends it in the clear at offset 8 of its first packet on a
// connection; the server takes it from there and uses it for its own direction too.
//
// Threads: one thread enciphers (under the socket's send lock), another deciphers. The
// only state the two directions share is the key learnt by one of them for the other
// (the client's first send sets the receive key; the server's first receive sets its
// send key), and that goes through an atomic hand-off picked up by the other side's next
// call. Reset() is for moments when neither direction is inside a call.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "net/KernelTypes.h"

namespace zg {

constexpr int kPacketHeaderSize = 8;
constexpr int kPacketMaxSize = 16384;  // whole packet, header included
constexpr int kCipherSlack = 8;        // room every buffer handed to the cipher keeps behind the packet
constexpr int kPacketKeySize = 4;      // the key a client's first packet carries at offset 8
constexpr uint8_t kPacketDataKind = 2;
// Largest payloads: a client's first packet loses 4 bytes to its key.
constexpr int kPacketMaxPayload = kPacketMaxSize - kPacketHeaderSize;
constexpr int kPacketMaxFirstPayload = kPacketMaxPayload - kPacketKeySize;
extern const char* const kCheckCodeError;  // "The packet check code error"

// Whole-packet framing of a received byte stream: the length of the packet at data when
// all of it is there, 0 when more bytes are needed, -1 when the header is invalid
// (data kind not 2, size field below 8 or above 16384).
int FramedPacketLength(const uint8_t* data, size_t available);

class PacketCipher {
 public:
  enum Side { kClient, kServer };
  explicit PacketCipher(Side side = kClient);

  // Keys, offsets and both packet counts to 0 (new socket, connect, close).
  void Reset();

  // Enciphers in place the packet in buf[0, len): bytes 4-7 hold the command, the payload
  // follows at 8, len = 8 + payload size; capacity >= len + kCipherSlack (+4 on a client's
  // first packet). Writes the header. Returns the number of bytes to send (the client's
  // first packet grows by its 4-byte key), or 0 when refused (too large, too short or too
  // little room; nothing changes).
  int EncryptBuffer(uint8_t* buf, int len, int capacity);

  // Deciphers in place one whole received packet buf[0, len), len = its size field;
  // capacity >= len + kCipherSlack. Returns the plain packet's length (the server side
  // takes the key out of the client's first packet, so its result is 4 shorter and its
  // size field is fixed), or -1 on a check-code mismatch (kCheckCodeError) or a packet the
  // cipher cannot take (length out of range, too little room, a first packet without key).
  int CrevasseBuffer(uint8_t* buf, int len, int capacity);

  uint32_t PacketsSent() const { return packets_sent_.load(std::memory_order_relaxed); }
  uint32_t PacketsReceived() const { return packets_received_.load(std::memory_order_relaxed); }

  // The key stream's step, shared with the tests: next key word from an enciphered word.
  static uint32_t NextKey(uint32_t cipher_word);
  // A connection key from a fresh identifier and two tick readings.
  static uint32_t MakeInitialKey(const GUID& id, uint32_t t1, uint32_t t2);

 private:
  void TakeHandedKey(uint32_t& key);

  const Side side_;
  // Send direction: only the sending thread.
  uint8_t send_offset_ = 0;
  uint32_t send_key_ = 0;
  // Receive direction: only the receiving thread.
  uint8_t recv_offset_ = 0;
  uint32_t recv_key_ = 0;
  std::atomic<uint32_t> packets_sent_{0};
  std::atomic<uint32_t> packets_received_{0};
  // A key one direction learnt for the other: bit 32 set while not yet picked up.
  std::atomic<uint64_t> handed_key_{0};
};

}  // namespace zg
