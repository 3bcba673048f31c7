#include "app/PasswordDigest.h"

#include <cstring>

#include "net/DataEncrypt.h"
#include "net/TextConvert.h"

namespace credential {

void PasswordDigest(const std::string& utf8, TCHAR (&out)[kDigestUnits]) {
  TCHAR wide[kDigestUnits] = {};
  Utf8_2TChar(utf8.c_str(), wide, kDigestUnits);
  // Two bytes a character at most.
  char gbk[2 * kDigestUnits] = {};
  TChar2Char(wide, gbk, static_cast<int>(sizeof gbk));
  char hex[CDataEncrypt::kMD5TextSize] = {};
  md5_encryptex(reinterpret_cast<const BYTE*>(gbk), static_cast<DWORD>(std::strlen(gbk)), hex);
  for (int i = 0; i < kDigestUnits; ++i) out[i] = static_cast<TCHAR>(static_cast<unsigned char>(hex[i]));
  out[kDigestUnits - 1] = 0;
  Wipe(wide);
  Wipe(gbk);
  Wipe(hex);
}

void Wipe(void* data, size_t size) {
  // Through a volatile pointer, so the store is not left out as dead.
  volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) p[i] = 0;
}

void Wipe(std::string& text) {
  if (!text.empty()) Wipe(&text[0], text.size());
  text.clear();
}

}  // namespace credential
