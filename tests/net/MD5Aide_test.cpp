#include "net/MD5Aide.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using Digest = std::array<BYTE, CMD5Aide::kDigestSize>;

Digest OpenSslMd5(const std::vector<BYTE>& data) {
  Digest digest{};
  unsigned int length = 0;
  EXPECT_EQ(EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr), 1);
  EXPECT_EQ(length, digest.size());
  return digest;
}

Digest AideMd5(CMD5Aide& md5, const std::vector<BYTE>& data) {
  md5.MD5Update(data.data(), data.size());
  Digest digest{};
  md5.MD5Final(digest.data());
  return digest;
}

std::string Hex(const Digest& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (BYTE b : digest) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::vector<BYTE> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<BYTE> NoiseBytes(size_t length, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<BYTE> data(length);
  for (auto& b : data) b = static_cast<BYTE>(gen());
  return data;
}

}  // namespace

TEST(MD5Aide, MatchesRfc1321TestSuiteAndOpenSsl) {
  const struct {
    const char* text;
    const char* digest;
  } kCases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : kCases) {
    CMD5Aide md5;
    const auto data = Bytes(c.text);
    const Digest digest = AideMd5(md5, data);
    EXPECT_EQ(Hex(digest), c.digest) << '"' << c.text << '"';
    EXPECT_EQ(digest, OpenSslMd5(data)) << '"' << c.text << '"';
  }
}

// Lengths around the padding boundaries (a length field that fits in the last block or
// spills into one more) and some long or odd ones.
TEST(MD5Aide, MatchesOpenSslAcrossBlockBoundaries) {
  const size_t kLengths[] = {1,   54,  55,   56,   57,   63,   64,   65,    119,  120,
                             127, 128, 129,  191,  192,  1000, 4095, 4096,  4097, 65537,
                             (1u << 20) + 3};
  for (size_t length : kLengths) {
    CMD5Aide md5;
    const auto data = NoiseBytes(length, static_cast<unsigned>(length));
    EXPECT_EQ(AideMd5(md5, data), OpenSslMd5(data)) << "length " << length;
  }
}

TEST(MD5Aide, IncrementalUpdatesInOddPiecesMatchOneShot) {
  const auto data = NoiseBytes(20000, 7);
  const Digest expected = OpenSslMd5(data);
  const std::vector<size_t> kPatterns[] = {
      {1}, {3, 7, 13}, {63}, {64}, {65}, {0, 5, 0, 120}, {55, 1, 8, 200, 1}, {4096, 1},
  };
  for (const auto& pattern : kPatterns) {
    CMD5Aide md5;
    size_t done = 0;
    for (size_t step = 0; done < data.size(); ++step) {
      size_t piece = std::min(pattern[step % pattern.size()], data.size() - done);
      md5.MD5Update(data.data() + done, piece);
      done += piece;
    }
    Digest digest{};
    md5.MD5Final(digest.data());
    EXPECT_EQ(digest, expected) << "first piece " << pattern[0];
  }
}

TEST(MD5Aide, FinalStartsAFreshDigest) {
  const auto first = NoiseBytes(100, 1);
  const auto second = Bytes("abc");
  CMD5Aide md5;
  const Digest a1 = AideMd5(md5, first);
  const Digest a2 = AideMd5(md5, first);
  EXPECT_EQ(a1, a2);
  EXPECT_EQ(Hex(AideMd5(md5, second)), "900150983cd24fb0d6963f7d28e17f72");
  // Final with nothing fed is the empty digest, and an explicit Init drops pending input.
  Digest empty{};
  md5.MD5Final(empty.data());
  EXPECT_EQ(Hex(empty), "d41d8cd98f00b204e9800998ecf8427e");
  md5.MD5Update(first.data(), 30);
  md5.MD5Init();
  EXPECT_EQ(Hex(AideMd5(md5, second)), "900150983cd24fb0d6963f7d28e17f72");
}
