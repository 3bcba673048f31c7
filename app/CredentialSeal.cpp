/*
 * Turns short secrets into printable sealed strings bound to a context, and opens them again.
 * Sealing loads the key file or makes one, encrypts under a fresh nonce and writes prefix plus
 * hex; opening reverses this but never makes a key. Text without the prefix goes through the old
 * unscrambling instead, and the result tells the caller which form it was. Once loaded, the key
 * stays in the object until the destructor wipes it.
 */
#include "app/CredentialSeal.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "config/ClientSettings.h"
#include "net/DataEncrypt.h"
#include "platform/engine/services/FileUtils.h"

namespace {

const char kHex[] = "0123456789ABCDEF";

// Two digits per byte, high half first: 0x3F becomes "3F".
std::string ToHex(const unsigned char* data, std::size_t size) {
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(kHex[data[i] >> 4]);
    out.push_back(kHex[data[i] & 0x0F]);
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Accepts both letter cases and refuses an odd length. On false, out may already hold some decoded
// bytes, so callers must not use it. "3F" gives 3 << 4 | 15 = 63.
bool FromHex(const char* text, std::size_t length, std::vector<unsigned char>& out) {
  if (length % 2 != 0) return false;
  out.resize(length / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int high = HexValue(text[2 * i]);
    const int low = HexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    out[i] = static_cast<unsigned char>(high << 4 | low);
  }
  return true;
}

bool ReadKeyFile(const std::string& path, unsigned char* key) {
  // O_NOFOLLOW makes the open fail when the last path component is a symbolic link. The checks
  // below use the open descriptor, so they describe the very file that is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_size == static_cast<off_t>(CredentialSeal::kKeySize);
  // Whoever loosened it, the key is the owner's alone.
  if (ok && (info.st_mode & 077) != 0) ::fchmod(fd, 0600);
  // A short read counts as failure; key may then be partly filled, and LoadKey wipes it.
  if (ok) ok = ::read(fd, key, CredentialSeal::kKeySize) == static_cast<ssize_t>(CredentialSeal::kKeySize);
  ::close(fd);
  return ok;
}

// A fresh key, written owner-only to a temporary file and renamed into place.
bool MakeKeyFile(const std::string& path, unsigned char* key) {
  if (RAND_bytes(key, static_cast<int>(CredentialSeal::kKeySize)) != 1) return false;
  const std::string temporary = path + ".tmp";
  ::unlink(temporary.c_str());
  // O_EXCL fails if the name exists, which is why a leftover temporary file is unlinked first.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // The bytes are forced to disk before the rename, so that a crash does not leave the final name
  // on a file whose content was never written.
  bool ok = ::write(fd, key, CredentialSeal::kKeySize) == static_cast<ssize_t>(CredentialSeal::kKeySize) &&
            ::fsync(fd) == 0;
  // close comes first in the expression so that the descriptor is released even when the write
  // failed.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace

CredentialSeal::CredentialSeal()
    : CredentialSeal(engine::FileUtils::instance()->writablePath() + zg::settings::kUsersTreeKeyFile) {}

CredentialSeal::CredentialSeal(std::string keyPath) : keyPath_(std::move(keyPath)) {}

CredentialSeal::~CredentialSeal() { OPENSSL_cleanse(key_.data(), key_.size()); }

void CredentialSeal::Wipe(std::string& text) {
  // OPENSSL_cleanse is used because a plain memset just before the text is emptied could be
  // optimised away.
  if (!text.empty()) OPENSSL_cleanse(&text[0], text.size());
  text.clear();
}

bool CredentialSeal::IsSealedForm(const std::string& stored) {
  // A text shorter than the prefix compares unequal, so an empty string counts as the old form.
  return stored.compare(0, std::strlen(kPrefix), kPrefix) == 0;
}

std::string CredentialSeal::Context(unsigned long userId, const char* attribute) {
  // User 42 and attribute "name" give "42/name". Seal and Open must be given the same string, so
  // changing this format would make stored values unopenable.
  return std::to_string(userId) + "/" + attribute;
}

// The key file is read once per object; after a failure haveKey_ stays false and the next call
// tries again.
bool CredentialSeal::LoadKey(bool create) {
  if (haveKey_) return true;
  if (ReadKeyFile(keyPath_, key_.data())) {
    haveKey_ = true;
  } else if (create) {
    // A missing or damaged key opens nothing any more: a new one at least seals again.
    haveKey_ = MakeKeyFile(keyPath_, key_.data());
  }
  if (!haveKey_) OPENSSL_cleanse(key_.data(), key_.size());
  return haveKey_;
}

bool CredentialSeal::Seal(const std::string& plain, const std::string& context, std::string& out) {
  out.clear();
  if (!LoadKey(true)) return false;
  // One buffer holds nonce, cipher text and tag in stored order. Five bytes of text need 12 + 5 +
  // 16 = 33 bytes, so the result is 66 hex digits after the three-character prefix.
  std::vector<unsigned char> sealed(kNonceSize + plain.size() + kTagSize);
  unsigned char* nonce = sealed.data();
  unsigned char* body = nonce + kNonceSize;
  unsigned char* tag = body + plain.size();
  // GCM breaks down if a nonce repeats under the same key, so each call draws a new one. Sealing
  // the same text twice therefore gives different strings.
  if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return false;

  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (ctx == nullptr) return false;
  int n = 0;
  // The cipher is chosen first without key or nonce, because the nonce length has to be set before
  // the nonce is handed over. The update with a null output feeds the context in as authenticated
  // data: it affects the tag but is not stored.
  bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx, nullptr, nullptr, key_.data(), nonce) == 1 &&
            EVP_EncryptUpdate(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(context.data()),
                              static_cast<int>(context.size())) == 1;
  if (ok && !plain.empty())
    ok = EVP_EncryptUpdate(ctx, body, &n, reinterpret_cast<const unsigned char*>(plain.data()),
                           static_cast<int>(plain.size())) == 1;
  // The tag exists only after the final call. GCM adds no padding, so the cipher text is exactly
  // as long as the plain text.
  ok = ok && EVP_EncryptFinal_ex(ctx, body + plain.size(), &n) == 1 &&
       EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (ok) out = kPrefix + ToHex(sealed.data(), sealed.size());
  OPENSSL_cleanse(body, plain.size());
  return ok;
}

// plain is filled only for Sealed and Legacy; on Refused it is empty, whatever it held before.
CredentialSeal::Opened CredentialSeal::Open(const std::string& stored, const std::string& context,
                                            std::string& plain) {
  plain.clear();
  if (!IsSealedForm(stored)) {
    char text[CDataEncrypt::kScrambleMaxText + 1] = {};
    if (!CDataEncrypt::XorCrevasse(stored.c_str(), text, sizeof(text))) return Opened::Refused;
    plain = text;
    OPENSSL_cleanse(text, sizeof(text));
    return Opened::Legacy;
  }
  const std::size_t prefix = std::strlen(kPrefix);
  std::vector<unsigned char> sealed;
  // The shortest valid value is 12 + 16 = 28 bytes, an empty text. The key is loaded last, so
  // malformed values are refused without touching the key file, and none is created, since a new
  // key could not open an existing value.
  if (!FromHex(stored.data() + prefix, stored.size() - prefix, sealed) ||
      sealed.size() < kNonceSize + kTagSize || !LoadKey(false))
    return Opened::Refused;
  const unsigned char* nonce = sealed.data();
  const unsigned char* body = nonce + kNonceSize;
  const std::size_t length = sealed.size() - kNonceSize - kTagSize;
  // Copied because the OpenSSL control call takes a non-const pointer.
  std::vector<unsigned char> tag(body + length, body + length + kTagSize);
  // The extra byte keeps the buffer non-empty for an empty text, so its pointers stay valid.
  std::vector<unsigned char> out(length + 1);

  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (ctx == nullptr) return Opened::Refused;
  int n = 0;
  bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx, nullptr, nullptr, key_.data(), nonce) == 1 &&
            EVP_DecryptUpdate(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(context.data()),
                              static_cast<int>(context.size())) == 1;
  if (ok && length > 0) ok = EVP_DecryptUpdate(ctx, out.data(), &n, body, static_cast<int>(length)) == 1;
  // The final call compares the tag. Until it succeeds the decrypted bytes are unverified, which
  // is why plain is assigned only afterwards.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
       EVP_DecryptFinal_ex(ctx, out.data() + length, &n) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (ok) plain.assign(reinterpret_cast<const char*>(out.data()), length);
  OPENSSL_cleanse(out.data(), out.size());
  return ok ? Opened::Sealed : Opened::Refused;
}
