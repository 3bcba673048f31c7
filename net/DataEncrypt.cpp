#include "net/DataEncrypt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>

#include "config/ClientSettings.h"
#include "net/KernelRandom.h"
#include "net/MD5Aide.h"

namespace {

namespace settings = zg::settings;

const char kHexDigits[] = "0123456789ABCDEF";

void PutHexByte(char* out, BYTE value) {
  out[0] = kHexDigits[value >> 4];
  out[1] = kHexDigits[value & 0x0F];
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte written as two hex digits at text, or -1 when either is not a hex digit.
int GetHexByte(const char* text) {
  int high = HexDigitValue(text[0]);
  int low = HexDigitValue(text[1]);
  return (high < 0 || low < 0) ? -1 : (high << 4 | low);
}

// Key bytes and padding: 0-254, as the stored files have always had them.
BYTE RandomByte() { return static_cast<BYTE>(zg::Rand48() % 255); }

// ---- password cipher ----

constexpr DWORD kBlockSize = 16;
// EVP counts in int: feed long inputs in whole-block pieces; CBC chains across them.
constexpr DWORD kCbcPiece = 1u << 30;

void BuildVector(BYTE vector[kBlockSize]) {
  for (int w = 0; w < 4; ++w)
    for (int i = 0; i < 4; ++i)
      vector[4 * w + i] = static_cast<BYTE>(settings::kPswdVectorWords[w] >> (8 * i));
}

bool RunCbc(const EVP_CIPHER* cipher, const BYTE* key, const BYTE* vector, const BYTE* in,
            BYTE* out, DWORD length, bool encrypt) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (ctx == nullptr) return false;
  bool ok = EVP_CipherInit_ex(ctx, cipher, nullptr, key, vector, encrypt ? 1 : 0) == 1 &&
            EVP_CIPHER_CTX_set_padding(ctx, 0) == 1;
  for (DWORD done = 0; ok && done < length;) {
    DWORD piece = length - done < kCbcPiece ? length - done : kCbcPiece;
    int written = 0;
    ok = EVP_CipherUpdate(ctx, out + done, &written, in + done, static_cast<int>(piece)) == 1 &&
         static_cast<DWORD>(written) == piece;
    done += piece;
  }
  int tail = 0;
  ok = ok && EVP_CipherFinal_ex(ctx, out + length, &tail) == 1 && tail == 0;
  EVP_CIPHER_CTX_free(ctx);
  return ok;
}

bool PswdCipher(const char* key, const BYTE* data, BYTE* out, DWORD size, bool encrypt) {
  if (key == nullptr || data == nullptr || out == nullptr || size == 0) return false;

  BYTE keyBytes[32] = {};
  const size_t keyLength = strnlen(key, sizeof keyBytes);
  std::memcpy(keyBytes, key, keyLength);
  const EVP_CIPHER* cipher = keyLength <= 16   ? EVP_aes_128_cbc()
                             : keyLength <= 24 ? EVP_aes_192_cbc()
                                               : EVP_aes_256_cbc();
  BYTE vector[kBlockSize];
  BuildVector(vector);

  bool ok = true;
  const DWORD whole = size & ~(kBlockSize - 1);
  if (whole != 0) {
    // The tail is keyed by the last cipher block: the input's when deciphering (taken
    // first, since deciphering in place overwrites it), the output's when enciphering.
    BYTE lastCipher[kBlockSize];
    std::memcpy(lastCipher, data + whole - kBlockSize, kBlockSize);
    ok = RunCbc(cipher, keyBytes, vector, data, out, whole, encrypt);
    if (encrypt) std::memcpy(lastCipher, out + whole - kBlockSize, kBlockSize);
    std::memcpy(vector, lastCipher, kBlockSize);
  }
  // Same XOR both ways, so the tail is its own inverse.
  for (DWORD i = 0; ok && i < size - whole; ++i) {
    const BYTE v = vector[i];
    out[whole + i] = data[whole + i] ^ v ^ settings::kPswdTailTable[v & 0x1F];
  }
  OPENSSL_cleanse(keyBytes, sizeof keyBytes);
  return ok;
}

}  // namespace

bool CDataEncrypt::MD5Encrypt(const BYTE* data, DWORD size, char* out) {
  if (out == nullptr || (data == nullptr && size != 0)) return false;
  CMD5Aide md5;
  md5.MD5Update(data, size);
  BYTE digest[CMD5Aide::kDigestSize];
  md5.MD5Final(digest);
  for (int i = 0; i < CMD5Aide::kDigestSize; ++i) PutHexByte(out + 2 * i, digest[i]);
  out[2 * CMD5Aide::kDigestSize] = '\0';
  return true;
}

bool CDataEncrypt::MD5EncryptEx(const BYTE* data, DWORD size, char* out) {
  return MD5Encrypt(data, size, out);
}

bool CDataEncrypt::XorEncrypt(const char* text, char* out, WORD size) {
  if (text == nullptr || out == nullptr) return false;
  const size_t n = strnlen(text, kScrambleMaxText + 1);
  if (n > static_cast<size_t>(kScrambleMaxText)) return false;
  const size_t e = (n + 7) & ~static_cast<size_t>(7);
  if (e * 4 >= size) return false;
  if (n == 0) {
    out[0] = '\0';
    return true;
  }

  // Byte 0 of the key carries the length; the rest is fresh for every call.
  BYTE key[8];
  key[0] = static_cast<BYTE>(n);
  for (int i = 1; i < 8; ++i) key[i] = RandomByte();

  const auto* plain = reinterpret_cast<const BYTE*>(text);
  PutHexByte(out, key[0]);
  PutHexByte(out + 2, plain[0] ^ key[0]);
  for (size_t g = 1; g < e; ++g) {
    const BYTE k = key[g % 8];
    const BYTE d = g < n ? static_cast<BYTE>(plain[g] ^ settings::kScrambleDataMask ^ k)
                         : static_cast<BYTE>(k ^ RandomByte());
    PutHexByte(out + 4 * g, k ^ settings::kScrambleKeyMask);
    PutHexByte(out + 4 * g + 2, d);
  }
  out[e * 4] = '\0';
  return true;
}

bool CDataEncrypt::XorCrevasse(const char* hex, char* out, WORD size) {
  if (out == nullptr || size == 0) return false;
  out[0] = '\0';
  if (hex == nullptr) return false;

  const size_t length = strnlen(hex, kScrambleMaxHex + 1);
  if (length == 0) return true;  // what the empty text scrambles to
  if (length < 32) return false;
  const int first = GetHexByte(hex);
  if (first < 0) return false;
  const size_t n = static_cast<size_t>(first);
  if (n > static_cast<size_t>(kScrambleMaxText) || n >= size || length != (n + 7) / 8 * 32)
    return false;

  // Decode aside, so a bad digit half-way leaves out empty.
  char plain[kScrambleMaxText + 1];
  const int second = GetHexByte(hex + 2);
  if (second < 0) return false;
  plain[0] = static_cast<char>(first ^ second);
  for (size_t i = 1; i < n; ++i) {
    const int k = GetHexByte(hex + 4 * i);
    const int d = GetHexByte(hex + 4 * i + 2);
    if (k < 0 || d < 0) {
      OPENSSL_cleanse(plain, sizeof plain);
      return false;
    }
    plain[i] = static_cast<char>(k ^ d ^ settings::kUnscrambleMask);
  }
  plain[n] = '\0';
  std::memcpy(out, plain, n + 1);
  OPENSSL_cleanse(plain, sizeof plain);
  return true;
}

bool CDataEncrypt::PswdEncrypt(const char* key, const BYTE* data, BYTE* out, DWORD size) {
  return PswdCipher(key, data, out, size, true);
}

bool CDataEncrypt::PswdCrevasse(const char* key, const BYTE* data, BYTE* out, DWORD size) {
  return PswdCipher(key, data, out, size, false);
}

extern "C" {
bool md5_encrypt(const BYTE* data, DWORD size, char* out) {
  return CDataEncrypt::MD5Encrypt(data, size, out);
}
bool md5_encryptex(const BYTE* data, DWORD size, char* out) {
  return CDataEncrypt::MD5EncryptEx(data, size, out);
}
bool xor_encrypt(const char* text, char* out, WORD size) {
  return CDataEncrypt::XorEncrypt(text, out, size);
}
bool XorEncrypt(const char* text, char* out, WORD size) {
  return CDataEncrypt::XorEncrypt(text, out, size);
}
bool xor_crevasse(const char* hex, char* out, WORD size) {
  return CDataEncrypt::XorCrevasse(hex, out, size);
}
bool XorCrevasse(const char* hex, char* out, WORD size) {
  return CDataEncrypt::XorCrevasse(hex, out, size);
}
bool pswd_encrypt(const char* key, const BYTE* data, BYTE* out, DWORD size) {
  return CDataEncrypt::PswdEncrypt(key, data, out, size);
}
bool pswd_crevasse(const char* key, const BYTE* data, BYTE* out, DWORD size) {
  return CDataEncrypt::PswdCrevasse(key, data, out, size);
}
}
