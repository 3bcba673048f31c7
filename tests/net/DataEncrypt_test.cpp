#include "net/DataEncrypt.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "config/ClientSettings.h"
#include "tests/support/LogCapture.h"

namespace {

namespace settings = zg::settings;

std::vector<BYTE> FromHex(const std::string& hex) {
  std::vector<BYTE> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::string Scramble(const std::string& text) {
  char out[CDataEncrypt::kScrambleMaxHex + 1];
  EXPECT_TRUE(XorEncrypt(text.c_str(), out, sizeof out)) << text;
  return out;
}

std::array<BYTE, 16> Vector() {
  std::array<BYTE, 16> v{};
  for (int i = 0; i < 16; ++i)
    v[i] = static_cast<BYTE>(settings::kPswdVectorWords[i / 4] >> (8 * (i % 4)));
  return v;
}

// OpenSSL's AES-CBC, no padding, over whole blocks, keyed with the key text cut or
// zero-padded to keyBits.
std::vector<BYTE> OpenSslCbc(const std::string& keyText, int keyBits, const BYTE* data,
                             size_t size) {
  const EVP_CIPHER* cipher = keyBits == 128   ? EVP_aes_128_cbc()
                             : keyBits == 192 ? EVP_aes_192_cbc()
                                              : EVP_aes_256_cbc();
  std::array<BYTE, 32> key{};
  std::memcpy(key.data(), keyText.data(), std::min<size_t>(keyText.size(), 32));
  const auto iv = Vector();
  std::vector<BYTE> out(size + 16);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int written = 0;
  EXPECT_EQ(EVP_EncryptInit_ex(ctx, cipher, nullptr, key.data(), iv.data()), 1);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  EXPECT_EQ(EVP_EncryptUpdate(ctx, out.data(), &written, data, static_cast<int>(size)), 1);
  EVP_CIPHER_CTX_free(ctx);
  out.resize(static_cast<size_t>(written));
  return out;
}

std::vector<BYTE> Pattern(size_t size) {
  std::vector<BYTE> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<BYTE>(i * 29 + 3);
  return data;
}

}  // namespace

// ---- MD5 text ----

TEST(DataEncrypt, MD5TextIsUpperCaseHexOfTheDigest) {
  const struct {
    std::string data;
    const char* text;
  } kCases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {std::string("\0\xff\x80", 3), nullptr},  // binary input: checked against OpenSSL
  };
  for (const auto& c : kCases) {
    const auto* data = reinterpret_cast<const BYTE*>(c.data.data());
    const auto size = static_cast<DWORD>(c.data.size());
    std::string expected;
    if (c.text) {
      expected = c.text;
    } else {
      BYTE digest[16];
      EVP_Digest(data, size, digest, nullptr, EVP_md5(), nullptr);
      for (BYTE b : digest) expected += "0123456789ABCDEF"[b >> 4], expected += "0123456789ABCDEF"[b & 15];
    }
    char ex[CDataEncrypt::kMD5TextSize + 1];
    char plain[CDataEncrypt::kMD5TextSize];
    std::memset(ex, '#', sizeof ex);
    ASSERT_TRUE(md5_encryptex(data, size, ex));
    ASSERT_TRUE(md5_encrypt(data, size, plain));
    EXPECT_EQ(std::string(ex), expected);
    EXPECT_EQ(std::string(plain), expected);
    EXPECT_EQ(ex[CDataEncrypt::kMD5TextSize], '#') << "wrote past 33 bytes";
  }
}

TEST(DataEncrypt, MD5TextRefusesMissingBuffers) {
  char out[CDataEncrypt::kMD5TextSize];
  EXPECT_FALSE(md5_encryptex(reinterpret_cast<const BYTE*>("abc"), 3, nullptr));
  EXPECT_FALSE(md5_encryptex(nullptr, 3, out));
  EXPECT_TRUE(md5_encryptex(nullptr, 0, out));
  EXPECT_STREQ(out, "D41D8CD98F00B204E9800998ECF8427E");
}

// ---- scramble ----

TEST(DataEncrypt, SixCharacterTextScramblesToThirtyTwoHexAndBack) {
  char first[64], second[64], plain[16];
  ASSERT_TRUE(CDataEncrypt::XorEncrypt("pa55wd", first, sizeof first));
  ASSERT_TRUE(CDataEncrypt::XorEncrypt("pa55wd", second, sizeof second));
  EXPECT_EQ(std::strlen(first), 32u);
  EXPECT_EQ(std::string(first, 2), "06");
  EXPECT_STRNE(first, second) << "a fresh key every time";
  for (const char* hex : {first, second}) {
    ASSERT_TRUE(CDataEncrypt::XorCrevasse(hex, plain, sizeof plain));
    EXPECT_STREQ(plain, "pa55wd");
  }
  // Upper case is what is written; lower case reads the same.
  std::string lower(first);
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  ASSERT_TRUE(CDataEncrypt::XorCrevasse(lower.c_str(), plain, sizeof plain));
  EXPECT_STREQ(plain, "pa55wd");
}

TEST(DataEncrypt, ScrambleNeedsRoomForTheHexAndItsNul) {
  const struct {
    const char* text;
    WORD size;
    bool ok;
  } kCases[] = {
      {"pa55wd", 32, false}, {"pa55wd", 33, true}, {"12345678", 33, true},
      {"123456789", 64, false}, {"123456789", 65, true}, {"", 0, false}, {"", 1, true},
  };
  for (const auto& c : kCases) {
    char out[80];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(xor_encrypt(c.text, out, c.size), c.ok) << c.text << " into " << c.size;
    if (!c.ok) {
      EXPECT_EQ(out[0], '#') << "a refusal leaves out untouched";
    }
  }
}

TEST(DataEncrypt, ScrambleRefusesTextsOver128Bytes) {
  char out[CDataEncrypt::kScrambleMaxHex + 64];
  std::memset(out, '#', sizeof out);
  EXPECT_FALSE(XorEncrypt(std::string(129, 'x').c_str(), out, sizeof out));
  EXPECT_EQ(out[0], '#');
  EXPECT_TRUE(XorEncrypt(std::string(128, 'x').c_str(), out, sizeof out));
  EXPECT_FALSE(XorEncrypt(nullptr, out, sizeof out));
}

// Stored files hold this layout: length byte, then for every position a masked key byte
// and the masked data (or random padding) byte, the key repeating every 8 positions.
TEST(DataEncrypt, ScrambleLayout) {
  const std::string text = "Thirteen-char";  // 13 bytes: positions 13..15 are padding
  const std::string hex = Scramble(text);
  ASSERT_EQ(hex.size(), 16u * 4);
  EXPECT_TRUE(std::all_of(hex.begin(), hex.end(),
                          [](char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }));
  const auto b = FromHex(hex);
  EXPECT_EQ(b[0], 13);
  EXPECT_EQ(b[1] ^ b[0], text[0]);
  for (size_t g = 1; g < 16; ++g) {
    const BYTE key = b[2 * g] ^ settings::kScrambleKeyMask;
    EXPECT_LT(key, 255) << "key bytes are 0-254";
    if (g + 8 < 16) {
      EXPECT_EQ(b[2 * (g + 8)], b[2 * g]) << "position " << g;
    }
    if (g < text.size()) {
      EXPECT_EQ(b[2 * g + 1] ^ settings::kScrambleDataMask ^ key, BYTE(text[g])) << "position " << g;
    }
  }
}

// Every text the scramble writes must read back, 64..128 bytes included.
TEST(DataEncrypt, ScrambleRoundTripsEveryLengthUpTo128) {
  for (size_t n = 0; n <= 128; ++n) {
    std::string text(n, '\0');
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>(1 + (i * 37 + n) % 255);
    const std::string hex = Scramble(text);
    ASSERT_EQ(hex.size(), (n + 7) / 8 * 32) << "length " << n;

    std::vector<char> plain(n + 1, '#');
    ASSERT_TRUE(xor_crevasse(hex.c_str(), plain.data(), static_cast<WORD>(n + 1))) << "length " << n;
    EXPECT_EQ(std::string(plain.data()), text) << "length " << n;
    if (n > 0) {
      EXPECT_FALSE(XorCrevasse(hex.c_str(), plain.data(), static_cast<WORD>(n)))
          << "length " << n << " does not fit with its NUL";
      EXPECT_EQ(plain[0], '\0');
    }
  }
}

TEST(DataEncrypt, UnscrambleRefusesWhatTheScrambleCannotHaveWritten) {
  const std::string six = Scramble("pa55wd");
  std::string nine = six;
  nine[1] = '9';  // claims 9 bytes, which take 64 characters
  std::string badDigit = six;
  badDigit[9] = 'G';
  std::string over128 = "81" + std::string(17 * 32 - 2, '0');  // 129, length that would match
  std::string full255 = "FF" + std::string(32 * 32 - 2, '0');
  const struct {
    const char* name;
    std::string hex;
    WORD size;
  } kCases[] = {
      {"31 characters", six.substr(0, 31), 64},
      {"length does not match the first byte", nine, 64},
      {"extra characters", six + "0000", 64},
      {"not a hex digit", badDigit, 64},
      {"first byte not hex", "Z6" + six.substr(2), 64},
      {"plain text and NUL do not fit", six, 6},
      {"longer than 128", over128, 1024},
      {"longer than 128 (255)", full255, 1024},
      {"zero length with a block", "00" + six.substr(2), 64},
  };
  for (const auto& c : kCases) {
    char out[1024];
    std::memset(out, '#', sizeof out);
    EXPECT_FALSE(XorCrevasse(c.hex.c_str(), out, c.size)) << c.name;
    EXPECT_EQ(out[0], '\0') << c.name;
  }
  char out[8] = "#######";
  EXPECT_FALSE(XorCrevasse(nullptr, out, sizeof out));
  EXPECT_EQ(out[0], '\0');
  out[0] = '#';
  EXPECT_FALSE(XorCrevasse(six.c_str(), out, 0));
  EXPECT_EQ(out[0], '#') << "a zero-size buffer is not written";
}

// ---- password cipher ----

TEST(DataEncrypt, TwentyBytesGetOneCbcBlockAndFourTailBytes) {
  const std::string key = "0123456789abcdef";
  const auto data = Pattern(20);
  std::vector<BYTE> out(20), back(20);
  ASSERT_TRUE(pswd_encrypt(key.c_str(), data.data(), out.data(), 20));

  const auto block = OpenSslCbc(key, 128, data.data(), 16);
  ASSERT_EQ(block.size(), 16u);
  EXPECT_TRUE(std::equal(block.begin(), block.end(), out.begin()));
  for (int i = 0; i < 4; ++i) {
    const BYTE v = block[i];
    EXPECT_EQ(out[16 + i], data[16 + i] ^ v ^ settings::kPswdTailTable[v & 0x1F]) << i;
  }

  ASSERT_TRUE(pswd_crevasse(key.c_str(), out.data(), back.data(), 20));
  EXPECT_EQ(back, data);
}

TEST(DataEncrypt, KeyTextLengthChoosesTheKeySize) {
  const struct {
    size_t keyLength;
    int bits;
  } kCases[] = {{0, 128}, {5, 128}, {16, 128}, {17, 192}, {24, 192}, {25, 256}, {32, 256}, {40, 256}};
  const auto data = Pattern(32);
  for (const auto& c : kCases) {
    std::string key;
    for (size_t i = 0; i < c.keyLength; ++i) key += static_cast<char>('A' + i % 26);
    std::vector<BYTE> out(32);
    ASSERT_TRUE(CDataEncrypt::PswdEncrypt(key.c_str(), data.data(), out.data(), 32));
    EXPECT_EQ(out, OpenSslCbc(key, c.bits, data.data(), 32)) << "key of " << c.keyLength;
  }
}

TEST(DataEncrypt, InputShorterThanABlockIsTheTailXorOverTheVector) {
  const auto data = Pattern(5);
  const auto v = Vector();
  std::vector<BYTE> out(5);
  ASSERT_TRUE(CDataEncrypt::PswdEncrypt("key", data.data(), out.data(), 5));
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(out[i], data[i] ^ v[i] ^ settings::kPswdTailTable[v[i] & 0x1F]) << i;
}

TEST(DataEncrypt, PasswordCipherRoundTripsInPlace) {
  for (DWORD size : {1u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 4099u}) {
    const auto data = Pattern(size);
    std::vector<BYTE> cipher(size);
    ASSERT_TRUE(CDataEncrypt::PswdEncrypt("a long key of thirty-odd bytes!!", data.data(),
                                          cipher.data(), size));
    auto inPlace = data;
    ASSERT_TRUE(CDataEncrypt::PswdEncrypt("a long key of thirty-odd bytes!!", inPlace.data(),
                                          inPlace.data(), size));
    EXPECT_EQ(inPlace, cipher) << size;
    ASSERT_TRUE(CDataEncrypt::PswdCrevasse("a long key of thirty-odd bytes!!", inPlace.data(),
                                           inPlace.data(), size));
    EXPECT_EQ(inPlace, data) << size;
  }
}

TEST(DataEncrypt, PasswordCipherRefusesMissingArguments) {
  const auto data = Pattern(16);
  std::vector<BYTE> out(16, 0xEE);
  EXPECT_FALSE(pswd_encrypt(nullptr, data.data(), out.data(), 16));
  EXPECT_FALSE(pswd_encrypt("k", nullptr, out.data(), 16));
  EXPECT_FALSE(pswd_encrypt("k", data.data(), nullptr, 16));
  EXPECT_FALSE(pswd_encrypt("k", data.data(), out.data(), 0));
  EXPECT_FALSE(pswd_crevasse(nullptr, data.data(), out.data(), 16));
  EXPECT_FALSE(pswd_crevasse("k", data.data(), out.data(), 0));
  EXPECT_EQ(out, std::vector<BYTE>(16, 0xEE));
}

TEST(DataEncrypt, NothingSecretIsLogged) {
  testsupport::LogCapture capture;
  const char* password = "s3cret-Pass";
  char digest[CDataEncrypt::kMD5TextSize], hex[80], plain[32];
  BYTE cipher[11];
  ASSERT_TRUE(md5_encryptex(reinterpret_cast<const BYTE*>(password), 11, digest));
  ASSERT_TRUE(XorEncrypt(password, hex, sizeof hex));
  ASSERT_TRUE(XorCrevasse(hex, plain, sizeof plain));
  ASSERT_TRUE(pswd_encrypt(password, reinterpret_cast<const BYTE*>(password), cipher, 11));
  XorCrevasse("zz", plain, sizeof plain);
  for (const char* secret : {password, static_cast<const char*>(digest), static_cast<const char*>(hex)})
    EXPECT_FALSE(capture.contains(secret));
}
