// Texts crossing to and from Java: any bytes must convert without reading past the end,
// and what comes out must be well-formed so that a second conversion changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/jni/JavaText.h"

using platform::jni::utf16FromUtf8;
using platform::jni::utf8FromUtf16;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::u16string units = utf16FromUtf8(bytes);
  if (units.size() > bytes.size()) std::abort();  // never more units than bytes
  std::string utf8 = utf8FromUtf16(units);
  if (utf16FromUtf8(utf8) != units) std::abort();

  std::u16string raw(size / 2, u'\0');
  for (size_t i = 0; i + 1 < size; i += 2) raw[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  std::string fromRaw = utf8FromUtf16(raw);
  if (utf8FromUtf16(utf16FromUtf8(fromRaw)) != fromRaw) std::abort();
  return 0;
}
