#pragma once
// The client's data transforms: MD5 in upper-case hex (sent or stored instead of a
// password), the reversible hex scramble for remembered passwords, and an AES-CBC
// password cipher. All static and thread-safe.
#include "net/KernelTypes.h"

class CDataEncrypt {
 public:
  // 32 hex digits and a NUL.
  static constexpr int kMD5TextSize = 33;
  // Longest text the scramble takes; its hex is 4 characters a byte of the text rounded
  // up to 8, so 512 characters and a NUL at most.
  static constexpr int kScrambleMaxText = 128;
  static constexpr int kScrambleMaxHex = kScrambleMaxText * 4;

  // MD5 of size bytes as "%02X" per byte and a NUL into out (kMD5TextSize bytes).
  static bool MD5Encrypt(const BYTE* data, DWORD size, char* out);
  static bool MD5EncryptEx(const BYTE* data, DWORD size, char* out);

  // Scrambles text into hex with a fresh random key; false (out untouched) when the text
  // is longer than kScrambleMaxText or the hex and its NUL do not fit in size.
  static bool XorEncrypt(const char* text, char* out, WORD size);
  // Reverses XorEncrypt; false with out empty for any text it could not have written or
  // whose plain text does not fit in size.
  static bool XorCrevasse(const char* hex, char* out, WORD size);

  // AES-CBC over the whole 16-byte blocks, a table XOR over the bytes behind them.
  // out may be data. The key text picks a 128-, 192- or 256-bit key by its length.
  static bool PswdEncrypt(const char* key, const BYTE* data, BYTE* out, DWORD size);
  static bool PswdCrevasse(const char* key, const BYTE* data, BYTE* out, DWORD size);
};

extern "C" {
bool md5_encrypt(const BYTE* data, DWORD size, char* out);
bool md5_encryptex(const BYTE* data, DWORD size, char* out);
bool xor_encrypt(const char* text, char* out, WORD size);
bool XorEncrypt(const char* text, char* out, WORD size);
bool xor_crevasse(const char* hex, char* out, WORD size);
bool XorCrevasse(const char* hex, char* out, WORD size);
bool pswd_encrypt(const char* key, const BYTE* data, BYTE* out, DWORD size);
bool pswd_crevasse(const char* key, const BYTE* data, BYTE* out, DWORD size);
}
