// Remembered passwords come back from a file on the device: any text must be refused
// cleanly or read back into the buffer it was given.
#include <cstdint>
#include <cstring>
#include <string>

#include "net/DataEncrypt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // First byte picks the output size, the rest is the stored text.
  const WORD outSize = data[0];
  const std::string hex(reinterpret_cast<const char*>(data + 1), size - 1);
  char out[256];
  std::memset(out, 0x5A, sizeof out);
  const bool ok = CDataEncrypt::XorCrevasse(hex.c_str(), out, outSize);
  if (outSize == 0) {
    if (ok || out[0] != 0x5A) __builtin_trap();
    return 0;
  }
  if (!ok && out[0] != '\0') __builtin_trap();
  if (ok && strnlen(out, outSize) >= outSize) __builtin_trap();
  // What reads back scrambles and reads back again to the same text.
  if (ok && out[0] != '\0') {
    char again[CDataEncrypt::kScrambleMaxHex + 1];
    char plain[256];
    if (!CDataEncrypt::XorEncrypt(out, again, sizeof again)) __builtin_trap();
    if (!CDataEncrypt::XorCrevasse(again, plain, sizeof plain) || std::strcmp(plain, out) != 0)
      __builtin_trap();
  }
  return 0;
}
