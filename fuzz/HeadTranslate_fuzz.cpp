// Answer headers come from any server the client is sent to: every byte string must be
// read without going past it, and the fields must stay within their sizes.
#include <cstdint>
#include <cstring>
#include <string>

#include "net/HeadTranslate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFF) return 0;
  CHeadTranslate reader;
  reader.SetHeadData(reinterpret_cast<const char*>(data), static_cast<WORD>(size));
  reader.GetStatusCode();
  if (std::strlen(reader.GetETag()) >= CHeadTranslate::kETagSize) __builtin_trap();
  if (!reader.HasContentLength() && reader.GetContentLength() != 0) __builtin_trap();
  std::string value;
  if (reader.GetField("Location", value) && value.size() > size) __builtin_trap();
  char line[16];
  for (WORD i = 0; i < 4; ++i) {
    const WORD length = reader.GetLineString(i, line, sizeof(line));
    if (length > size || std::strlen(line) >= sizeof(line)) __builtin_trap();
  }
  return 0;
}
