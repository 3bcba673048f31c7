#pragma once
// Seals the remembered account and password digest of the users tree. The digest is
// what the server takes in place of the password, so it is kept under AES-256-GCM with a
// random key made once per install and kept in its own owner-only file beside the tree;
// the tree alone gives nothing away.
//
// A sealed value is "v1:" and the hex of nonce (12 bytes), cipher text and tag (16
// bytes). The context (user id and attribute name) is authenticated with it, so a value
// copied to another user or attribute does not open. Anything without the prefix is the
// old scrambled form, which is still read once so that it can be sealed in its place.
#include <array>
#include <string>

class CredentialSeal {
 public:
  static constexpr const char* kPrefix = "v1:";
  static constexpr std::size_t kKeySize = 32;
  static constexpr std::size_t kNonceSize = 12;
  static constexpr std::size_t kTagSize = 16;

  enum class Opened {
    Sealed,   // a sealed value, authentic
    Legacy,   // the old scrambled form: seal it again
    Refused,  // tampered, cut, sealed under another key, or no key
  };

  // The key file in the engine's writable folder.
  CredentialSeal();
  explicit CredentialSeal(std::string keyPath);
  ~CredentialSeal();
  CredentialSeal(const CredentialSeal&) = delete;
  CredentialSeal& operator=(const CredentialSeal&) = delete;

  // False (out empty) when no key can be read or made.
  bool Seal(const std::string& plain, const std::string& context, std::string& out);
  Opened Open(const std::string& stored, const std::string& context, std::string& plain);

  static bool IsSealedForm(const std::string& stored);
  static std::string Context(unsigned long userId, const char* attribute);
  // Overwrites a text that held a secret, then empties it.
  static void Wipe(std::string& text);

 private:
  // Reads the key; with create, makes one when the file is missing or holds no key.
  bool LoadKey(bool create);

  std::string keyPath_;
  std::array<unsigned char, kKeySize> key_{};
  bool haveKey_ = false;
};
