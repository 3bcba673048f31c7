// Framing and deciphering of received streams, on the server and the client side, plus a
// round trip of packets built from the input through both ciphers.
//
// Input: byte 0 chooses the case (bit 0: the client receives instead of the server; bit 1:
// round trip instead of a raw stream; bits 2-7: how the stream is cut into segments).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "net/PacketCipher.h"

namespace {

// A received stream, framed the way the socket does and each whole packet deciphered in
// a scratch buffer of exactly its size plus the slack, so any read beyond is caught.
void RawStream(bool client_receives, size_t segment, const uint8_t* data, size_t size) {
  zg::PacketCipher cipher(client_receives ? zg::PacketCipher::kClient : zg::PacketCipher::kServer);
  std::vector<uint8_t> held;
  size_t pos = 0;
  while (pos < size) {
    const size_t cut = std::min(segment, size - pos);
    held.insert(held.end(), data + pos, data + pos + cut);
    pos += cut;
    for (;;) {
      const int n = zg::FramedPacketLength(held.data(), held.size());
      if (n < 0) return;  // the socket drops the connection
      if (n == 0) break;
      if (n < zg::kPacketHeaderSize || n > zg::kPacketMaxSize || static_cast<size_t>(n) > held.size())
        abort();
      std::unique_ptr<uint8_t[]> scratch(new uint8_t[n + zg::kCipherSlack]);
      std::memcpy(scratch.get(), held.data(), n);
      const int plain = cipher.CrevasseBuffer(scratch.get(), n, n + zg::kCipherSlack);
      if (plain > n) abort();
      held.erase(held.begin(), held.begin() + n);
      // A failed check closes a real connection; keep going here to reach more states.
    }
  }
}

// Packets taken from the input go client -> server and server -> client and must come
// out as they went in.
void RoundTrip(const uint8_t* data, size_t size) {
  zg::PacketCipher client;
  zg::PacketCipher server(zg::PacketCipher::kServer);
  size_t pos = 0;
  while (pos + 3 <= size) {
    const bool up = data[pos] & 1;
    size_t payload = (data[pos + 1] | data[pos + 2] << 8) % (zg::kPacketMaxPayload + 2);
    pos += 3;
    const size_t command_bytes = std::min<size_t>(4, size - pos);
    uint8_t command[4] = {};
    std::memcpy(command, data + pos, command_bytes);
    pos += command_bytes;
    payload = std::min(payload, size - pos);
    const uint8_t* body = data + pos;
    pos += payload;

    zg::PacketCipher& from = up ? client : server;
    zg::PacketCipher& to = up ? server : client;
    const bool first = up && client.PacketsSent() == 0;
    const int len = static_cast<int>(zg::kPacketHeaderSize + payload);
    const int capacity = len + zg::kCipherSlack + zg::kPacketKeySize;
    std::unique_ptr<uint8_t[]> buf(new uint8_t[capacity]);
    std::memcpy(buf.get() + 4, command, 4);
    std::memcpy(buf.get() + 8, body, payload);
    const int limit = first ? zg::kPacketMaxFirstPayload : zg::kPacketMaxPayload;
    const int sent = from.EncryptBuffer(buf.get(), len, capacity);
    if (static_cast<int>(payload) > limit) {
      if (sent != 0) abort();
      continue;
    }
    if (sent != len + (first ? zg::kPacketKeySize : 0)) abort();
    if (zg::FramedPacketLength(buf.get(), sent) != sent) abort();
    std::unique_ptr<uint8_t[]> scratch(new uint8_t[sent + zg::kCipherSlack]);
    std::memcpy(scratch.get(), buf.get(), sent);
    const int plain = to.CrevasseBuffer(scratch.get(), sent, sent + zg::kCipherSlack);
    if (plain != len) abort();
    if (std::memcmp(scratch.get() + 4, command, 4) != 0) abort();
    if (payload && std::memcmp(scratch.get() + 8, body, payload) != 0) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  if (mode & 2)
    RoundTrip(data + 1, size - 1);
  else
    RawStream(mode & 1, size_t{1} + (mode >> 2) * 37u, data + 1, size - 1);
  return 0;
}
