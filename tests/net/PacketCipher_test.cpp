#include "net/PacketCipher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "config/ClientSettings.h"

namespace {

using zg::PacketCipher;
namespace cs = zg::settings;

struct Packet {
  uint16_t main = 0;
  uint16_t sub = 0;
  std::vector<uint8_t> payload;
  bool operator==(const Packet& o) const {
    return main == o.main && sub == o.sub && payload == o.payload;
  }
};

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The packet as the sender writes it before enciphering; the room behind is garbage on
// purpose, so nothing relies on it being zero.
std::vector<uint8_t> PlainBuffer(const Packet& p, size_t room) {
  std::vector<uint8_t> buf(8 + p.payload.size() + room, 0xA5);
  buf[4] = static_cast<uint8_t>(p.main);
  buf[5] = static_cast<uint8_t>(p.main >> 8);
  buf[6] = static_cast<uint8_t>(p.sub);
  buf[7] = static_cast<uint8_t>(p.sub >> 8);
  std::copy(p.payload.begin(), p.payload.end(), buf.begin() + 8);
  return buf;
}

// Enciphers p and returns exactly the bytes that go on the wire.
std::vector<uint8_t> Seal(PacketCipher& c, const Packet& p) {
  auto buf = PlainBuffer(p, zg::kCipherSlack + zg::kPacketKeySize);
  const int n = c.EncryptBuffer(buf.data(), static_cast<int>(8 + p.payload.size()),
                                static_cast<int>(buf.size()));
  EXPECT_GT(n, 0);
  buf.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return buf;
}

// Deciphers one whole wire packet the way the socket does: copied to a scratch buffer
// with slack behind it.
std::optional<Packet> Open(PacketCipher& c, const std::vector<uint8_t>& wire) {
  std::vector<uint8_t> buf(wire);
  buf.resize(wire.size() + zg::kCipherSlack, 0x5A);
  const int n = c.CrevasseBuffer(buf.data(), static_cast<int>(wire.size()),
                                 static_cast<int>(buf.size()));
  if (n < 0) return std::nullopt;
  EXPECT_EQ(Le16(buf.data() + 2), n);
  Packet p;
  p.main = Le16(buf.data() + 4);
  p.sub = Le16(buf.data() + 6);
  p.payload.assign(buf.begin() + 8, buf.begin() + n);
  return p;
}

Packet MakePacket(std::mt19937& rng, size_t size) {
  Packet p;
  p.main = static_cast<uint16_t>(rng());
  p.sub = static_cast<uint16_t>(rng());
  p.payload.resize(size);
  for (auto& b : p.payload) b = static_cast<uint8_t>(rng());
  return p;
}

// A straight reading of the algorithm, kept deliberately naive: a substitution pass, then
// a word pass, then the key moved in. It pins the wire form, which a round trip alone
// cannot (a fault made on both sides still round-trips).
struct ReferenceSender {
  uint8_t offset = 0;
  uint32_t key = 0;
  static uint32_t Step(uint32_t x) {
    return static_cast<uint32_t>((uint64_t{x} * cs::kCipherKeyMultiplier + cs::kCipherKeyAddend) &
                                 0xFFFFFFFFu) >> 16;
  }
  static uint32_t Next(uint32_t c) {
    return ((Step(c >> 16) << 16) | Step(c & 0xFFFF)) ^ cs::kCipherKeyMask;
  }
  std::vector<uint8_t> Encipher(const Packet& p, std::optional<uint32_t> first_key) {
    std::vector<uint8_t> b = PlainBuffer(p, 0);
    const size_t len = b.size();
    const size_t pad = (4 - (len - 4) % 4) % 4;
    b.resize(len + pad, 0);
    unsigned sum = 0;
    for (size_t i = 4; i < len; ++i) {
      sum += b[i];
      b[i] = cs::kCipherSendMap[(b[i] + offset) % 256];
      offset = static_cast<uint8_t>((offset + cs::kCipherOffsetStep) % 256);
    }
    b[0] = 2;
    b[1] = static_cast<uint8_t>((256 - sum % 256) % 256);
    b[2] = static_cast<uint8_t>(len);
    b[3] = static_cast<uint8_t>(len >> 8);
    uint32_t k = first_key ? *first_key : key;
    for (size_t i = 4; i < len + pad; i += 4) {
      const uint32_t c = Le32(&b[i]) ^ k;
      for (int j = 0; j < 4; ++j) b[i + j] = static_cast<uint8_t>(c >> (8 * j));
      k = Next(c);
    }
    key = k;
    b.resize(len);
    if (first_key) {
      std::vector<uint8_t> kb(4);
      for (int j = 0; j < 4; ++j) kb[j] = static_cast<uint8_t>(*first_key >> (8 * j));
      b.insert(b.begin() + 8, kb.begin(), kb.end());
      b[2] = static_cast<uint8_t>(len + 4);
      b[3] = static_cast<uint8_t>((len + 4) >> 8);
    }
    return b;
  }
};

TEST(PacketCipher, CheckCodeErrorText) {
  EXPECT_STREQ(zg::kCheckCodeError, "The packet check code error");
}

TEST(PacketCipher, MapsInvertEachOther) {
  for (int x = 0; x < 256; ++x) {
    EXPECT_EQ(cs::kCipherRecvMap[cs::kCipherSendMap[x]], x);
    EXPECT_EQ(cs::kCipherSendMap[cs::kCipherRecvMap[x]], x);
  }
}

// Sizes cover every pad (0-3), the header-only packet and both limits.
TEST(PacketCipher, WireBytesMatchTheReferenceOnBothSides) {
  std::mt19937 rng(7);
  const size_t sizes[] = {0, 1, 2, 3, 4, 5, 6, 7, 100, 1021, 16376, 0, 3, 2, 1};

  PacketCipher server(PacketCipher::kServer);
  ReferenceSender server_ref;
  for (size_t s : sizes) {
    const Packet p = MakePacket(rng, s);
    EXPECT_EQ(Seal(server, p), server_ref.Encipher(p, std::nullopt)) << "payload " << s;
  }

  PacketCipher client;
  ReferenceSender client_ref;
  const Packet first = MakePacket(rng, 5);
  const auto wire = Seal(client, first);
  ASSERT_GE(wire.size(), 12u);
  EXPECT_EQ(wire, client_ref.Encipher(first, Le32(&wire[8])));
  for (size_t s : sizes) {
    if (s > static_cast<size_t>(zg::kPacketMaxPayload)) continue;
    const Packet p = MakePacket(rng, s);
    EXPECT_EQ(Seal(client, p), client_ref.Encipher(p, std::nullopt)) << "payload " << s;
  }
}

// Both directions interleaved at random, every pad, the key stream carried across packets.
TEST(PacketCipher, ClientAndServerExchangeLongMixedSequences) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 rng(seed);
    PacketCipher client;
    PacketCipher server(PacketCipher::kServer);
    // The client speaks first: its first packet carries the key.
    const Packet hello = MakePacket(rng, rng() % 40);
    const auto hello_wire = Seal(client, hello);
    EXPECT_EQ(hello_wire.size(), 8 + hello.payload.size() + 4);
    ASSERT_EQ(Open(server, hello_wire), hello);

    for (int i = 0; i < 600; ++i) {
      const bool to_server = rng() % 2 == 0;
      size_t size = rng() % 4 == 0 ? rng() % 4 : rng() % 300;
      if (i % 97 == 0) size = zg::kPacketMaxPayload - rng() % 4;
      const Packet p = MakePacket(rng, size);
      PacketCipher& from = to_server ? client : server;
      PacketCipher& to = to_server ? server : client;
      const auto wire = Seal(from, p);
      ASSERT_EQ(wire.size(), 8 + size);
      ASSERT_EQ(zg::FramedPacketLength(wire.data(), wire.size()), static_cast<int>(wire.size()));
      ASSERT_EQ(Open(to, wire), p) << "seed " << seed << " packet " << i;
    }
    EXPECT_EQ(client.PacketsSent(), server.PacketsReceived());
    EXPECT_EQ(server.PacketsSent(), client.PacketsReceived());
  }
}

// A stream of many packets cut at random points, framed and deciphered in order.
TEST(PacketCipher, FramesAndDeciphersAStreamCutAnywhere) {
  std::mt19937 rng(11);
  PacketCipher client;
  PacketCipher server(PacketCipher::kServer);
  std::vector<Packet> sent;
  std::vector<uint8_t> stream;
  for (int i = 0; i < 200; ++i) {
    sent.push_back(MakePacket(rng, rng() % 64));
    const auto wire = Seal(client, sent.back());
    stream.insert(stream.end(), wire.begin(), wire.end());
  }
  std::vector<uint8_t> held;
  std::vector<Packet> got;
  size_t pos = 0;
  while (pos < stream.size()) {
    const size_t cut = std::min(stream.size() - pos, size_t{1} + rng() % 50);
    held.insert(held.end(), stream.begin() + pos, stream.begin() + pos + cut);
    pos += cut;
    for (;;) {
      const int n = zg::FramedPacketLength(held.data(), held.size());
      ASSERT_GE(n, 0);
      if (n == 0) break;
      auto p = Open(server, std::vector<uint8_t>(held.begin(), held.begin() + n));
      ASSERT_TRUE(p.has_value());
      got.push_back(*p);
      held.erase(held.begin(), held.begin() + n);
    }
  }
  EXPECT_TRUE(held.empty());
  EXPECT_EQ(got, sent);
}

TEST(PacketCipher, CheckByteOffByOneFails) {
  struct Case {
    const char* name;
    bool first;
    bool towards_server;
    int delta;
  };
  const Case cases[] = {
      {"client first", true, true, +1},   {"client later", false, true, -1},
      {"server before key", true, false, +1}, {"server later", false, false, +1},
  };
  for (const Case& c : cases) {
    std::mt19937 rng(5);
    PacketCipher client;
    PacketCipher server(PacketCipher::kServer);
    if (!c.first) {
      ASSERT_TRUE(Open(server, Seal(client, MakePacket(rng, 9))));
    }
    PacketCipher& from = c.towards_server ? client : server;
    PacketCipher& to = c.towards_server ? server : client;
    auto wire = Seal(from, MakePacket(rng, 13));
    wire[1] = static_cast<uint8_t>(wire[1] + c.delta);
    EXPECT_FALSE(Open(to, wire).has_value()) << c.name;
  }
}

TEST(PacketCipher, HeaderOnlyFirstPacketCarriesTheKey) {
  PacketCipher client;
  Packet p{0x1234, 0x5678, {}};
  auto buf = PlainBuffer(p, zg::kCipherSlack + zg::kPacketKeySize);
  ASSERT_EQ(client.EncryptBuffer(buf.data(), 8, static_cast<int>(buf.size())), 12);
  EXPECT_EQ(buf[0], 2);
  EXPECT_EQ(Le16(&buf[2]), 12);
  const uint32_t key = Le32(&buf[8]);
  EXPECT_EQ((key ^ cs::kCipherKeyMask) & 0xFFFF0000u, cs::kCipherInitialKeyHighBits);
  EXPECT_EQ(client.PacketsSent(), 1u);

  PacketCipher server(PacketCipher::kServer);
  std::vector<uint8_t> wire(buf.begin(), buf.begin() + 12);
  auto scratch = wire;
  scratch.resize(12 + zg::kCipherSlack);
  ASSERT_EQ(server.CrevasseBuffer(scratch.data(), 12, static_cast<int>(scratch.size())), 8);
  EXPECT_EQ(Le16(&scratch[2]), 8);
  EXPECT_EQ(Le16(&scratch[4]), 0x1234);
  EXPECT_EQ(Le16(&scratch[6]), 0x5678);
}

TEST(PacketCipher, InitialKeyComesFromIdentifierAndTicks) {
  GUID id{0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 1, 2, 3, 4}};
  const uint32_t x = 0x11223344u ^ 0xCCBBAA99u ^ 0x5566u ^ 0x7788u ^ (1000u * 1003u);
  const uint32_t expected =
      (ReferenceSender::Step(x & 0xFFFF) | cs::kCipherInitialKeyHighBits) ^ cs::kCipherKeyMask;
  EXPECT_EQ(PacketCipher::MakeInitialKey(id, 1000, 1003), expected);
  // Only the first four bytes of Data4 take part.
  id.Data4[7] ^= 0xFF;
  EXPECT_EQ(PacketCipher::MakeInitialKey(id, 1000, 1003), expected);
}

TEST(PacketCipher, PayloadLimits) {
  struct Case {
    PacketCipher::Side side;
    bool after_first;
    int payload;
    int sent;  // 0 = refused
  };
  const Case cases[] = {
      {PacketCipher::kClient, false, 16372, 16384}, {PacketCipher::kClient, false, 16373, 0},
      {PacketCipher::kClient, true, 16376, 16384},  {PacketCipher::kClient, true, 16377, 0},
      {PacketCipher::kServer, false, 16376, 16384}, {PacketCipher::kServer, false, 16377, 0},
  };
  for (const Case& c : cases) {
    std::mt19937 rng(c.payload);
    PacketCipher sender(c.side);
    PacketCipher receiver(c.side == PacketCipher::kClient ? PacketCipher::kServer
                                                          : PacketCipher::kClient);
    if (c.after_first) {
      ASSERT_TRUE(Open(receiver, Seal(sender, MakePacket(rng, 3))));
    }
    const uint32_t sent_before = sender.PacketsSent();
    const Packet p = MakePacket(rng, static_cast<size_t>(c.payload));
    auto buf = PlainBuffer(p, zg::kCipherSlack + zg::kPacketKeySize);
    const auto before = buf;
    const int n = sender.EncryptBuffer(buf.data(), 8 + c.payload, static_cast<int>(buf.size()));
    EXPECT_EQ(n, c.sent) << c.payload;
    if (n == 0) {
      EXPECT_EQ(buf, before) << "a refused packet is left alone";
      EXPECT_EQ(sender.PacketsSent(), sent_before);
      // A refusal changes nothing: the next packet still reaches the peer.
      const Packet next = MakePacket(rng, 17);
      EXPECT_EQ(Open(receiver, Seal(sender, next)), next);
    } else {
      std::vector<uint8_t> wire(buf.begin(), buf.begin() + n);
      EXPECT_EQ(Open(receiver, wire), p);
    }
  }
}

TEST(PacketCipher, RefusesBuffersWithoutRoomOrOutOfRange) {
  struct Case {
    PacketCipher::Side side;
    int len;
    int capacity;
  };
  // Refused sends: too short, too long, no room for pad bytes or the key.
  const Case sends[] = {
      {PacketCipher::kClient, 7, 64},          {PacketCipher::kServer, 16385, 16400},
      {PacketCipher::kClient, 20, 20 + 8 + 3}, {PacketCipher::kServer, 20, 20 + 7},
  };
  for (const Case& c : sends) {
    PacketCipher cipher(c.side);
    std::vector<uint8_t> buf(static_cast<size_t>(std::max(c.len, c.capacity)), 0);
    EXPECT_EQ(cipher.EncryptBuffer(buf.data(), c.len, c.capacity), 0) << c.len << "/" << c.capacity;
    EXPECT_EQ(cipher.PacketsSent(), 0u);
  }
  EXPECT_EQ(PacketCipher().EncryptBuffer(nullptr, 8, 64), 0);

  // Refused receives: out of range, no room, a server's first packet without a key.
  const Case receives[] = {
      {PacketCipher::kClient, 7, 64},
      {PacketCipher::kClient, 16385, 16400},
      {PacketCipher::kClient, 16, 16 + 7},
      {PacketCipher::kServer, 11, 64},
  };
  for (const Case& c : receives) {
    PacketCipher cipher(c.side);
    std::vector<uint8_t> buf(static_cast<size_t>(std::max(c.len, c.capacity)), 0);
    buf[0] = 2;
    buf[2] = static_cast<uint8_t>(c.len);
    buf[3] = static_cast<uint8_t>(c.len >> 8);
    EXPECT_EQ(cipher.CrevasseBuffer(buf.data(), c.len, c.capacity), -1) << c.len;
  }
}

TEST(PacketCipher, FramingOfAHeader) {
  struct Case {
    std::vector<uint8_t> bytes;
    size_t available;  // 0 = all of bytes
    int expected;
  };
  auto header = [](uint8_t kind, uint16_t size) {
    std::vector<uint8_t> h = {kind, 0, static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                              0, 0, 0, 0};
    h.resize(std::max<size_t>(8, size), 0);
    return h;
  };
  const Case cases[] = {
      {header(2, 8), 7, 0},             // not even a header yet
      {header(1, 8), 8, -1},            // wrong data kind
      {header(3, 20), 8, -1},           // wrong data kind
      {header(2, 7), 8, -1},            // size below the header
      {header(2, 0), 8, -1},            // size zero
      {header(2, 16385), 8, -1},        // size above the limit
      {header(2, 8), 0, 8},             // header only
      {header(2, 30), 29, 0},           // one byte short
      {header(2, 30), 0, 30},           // exactly there
      {header(2, 16384), 16383, 0},     // largest, one byte short
      {header(2, 16384), 0, 16384},     // largest packet
  };
  for (const Case& c : cases) {
    const size_t available = c.available ? c.available : c.bytes.size();
    EXPECT_EQ(zg::FramedPacketLength(c.bytes.data(), available), c.expected)
        << "kind " << int{c.bytes[0]} << " size " << Le16(&c.bytes[2]) << " available " << available;
  }
  // More bytes behind the packet do not change its length.
  auto two = header(2, 12);
  two.resize(40, 2);
  EXPECT_EQ(zg::FramedPacketLength(two.data(), two.size()), 12);
}

// A packet the server sends before it has the client's key is enciphered with key 0; the
// client's first send then moves its receive side to the new key, as the server does.
TEST(PacketCipher, FirstSendMovesBothSidesToTheNewKey) {
  std::mt19937 rng(3);
  PacketCipher client;
  PacketCipher server(PacketCipher::kServer);
  const Packet early = MakePacket(rng, 6);
  EXPECT_EQ(Open(client, Seal(server, early)), early);
  const Packet hello = MakePacket(rng, 2);
  EXPECT_EQ(Open(server, Seal(client, hello)), hello);
  for (size_t size : {0u, 1u, 2u, 3u, 4u}) {
    const Packet back = MakePacket(rng, size);
    EXPECT_EQ(Open(client, Seal(server, back)), back) << size;
  }
}

TEST(PacketCipher, ResetStartsAConnectionAfresh) {
  std::mt19937 rng(9);
  PacketCipher client;
  PacketCipher server(PacketCipher::kServer);
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5; ++i) {
      const Packet up = MakePacket(rng, rng() % 30);
      ASSERT_EQ(Open(server, Seal(client, up)), up);
      const Packet down = MakePacket(rng, rng() % 30);
      ASSERT_EQ(Open(client, Seal(server, down)), down);
    }
    client.Reset();
    server.Reset();
    EXPECT_EQ(client.PacketsSent(), 0u);
    EXPECT_EQ(client.PacketsReceived(), 0u);
    // A fresh connection's first packet carries a key again.
    const Packet hello = MakePacket(rng, 1);
    const auto wire = Seal(client, hello);
    EXPECT_EQ(wire.size(), 8 + 1 + 4u);
    ASSERT_EQ(Open(server, wire), hello);
  }
}

// The receive key that the first send rewrites is handed between threads. The packets
// the receiving thread takes meanwhile may fail their check (their key is changing under
// them, as on a real connection); the point is that the hand-off itself is race-free.
TEST(PacketCipher, FirstSendAndConcurrentReceivesDoNotRace) {
  std::mt19937 rng(21);
  PacketCipher client;
  PacketCipher server(PacketCipher::kServer);
  const auto early = Seal(server, MakePacket(rng, 10));
  std::atomic<bool> go{false};
  std::thread receiver([&] {
    while (!go.load()) std::this_thread::yield();
    for (int i = 0; i < 2000; ++i) (void)Open(client, early);
  });
  go.store(true);
  for (int i = 0; i < 50; ++i) (void)Seal(client, MakePacket(rng, i));
  receiver.join();
  EXPECT_EQ(client.PacketsSent(), 50u);
  EXPECT_EQ(client.PacketsReceived(), 2000u);
}

}  // namespace
