// Arbitrary bytes through every conversion with every small output size: nothing may
// read or write out of bounds, and the wrappers must leave a terminated text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/TextConvert.h"
#include "net/WideString.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes as a C string (GBK or UTF-8) and as UTF-16 units.
  std::vector<char> bytes(data, data + size);
  bytes.push_back(0);
  std::vector<TCHAR> units(size / 2 + 1, 0);
  for (size_t i = 0; i + 1 < size; i += 2) units[i / 2] = static_cast<TCHAR>(data[i] | data[i + 1] << 8);
  units.back() = 0;

  const int gbkChars = gbk2unicode(bytes.data(), nullptr, 0);
  const int utfChars = utf2unicode(bytes.data(), nullptr, 0);
  const int gbkBytes = unicode2gbk(units.data(), nullptr, 0);
  const int utfBytes = unicode2utf(units.data(), nullptr, 0);

  for (int n = 1; n <= 24; ++n) {
    // Exact-size heap buffers, so ASan sees any write past n.
    std::vector<TCHAR> wide(static_cast<size_t>(n));
    std::vector<char> narrow(static_cast<size_t>(n));

    Check(gbk2unicode(bytes.data(), wide.data(), n) == (gbkChars < n ? gbkChars : n));
    Check(utf2unicode(bytes.data(), wide.data(), n) == (utfChars < n ? utfChars : n));
    Check(unicode2gbk(units.data(), narrow.data(), n) == (gbkBytes < n ? gbkBytes : n));
    int written = unicode2utf(units.data(), narrow.data(), n);
    Check(written <= n && written <= utfBytes);

    Char2TChar(bytes.data(), wide.data(), n);
    Check(lstrlenW(wide.data()) < n);
    Utf8_2TChar(bytes.data(), wide.data(), n);
    Check(lstrlenW(wide.data()) < n);
    TChar2Char(units.data(), narrow.data(), n);
    Check(std::strlen(narrow.data()) < static_cast<size_t>(n));
    TChar2Utf8(units.data(), narrow.data(), n);
    Check(std::strlen(narrow.data()) < static_cast<size_t>(n));
    TCharJt2Ft(wide.data());
  }

  // Units decoded from UTF-8 encode and decode to themselves; surrogates are left out,
  // as a pair written as two 3-byte forms comes back as one 4-byte form.
  std::vector<TCHAR> decoded(static_cast<size_t>(utfChars) + 1);
  utf2unicode(bytes.data(), decoded.data(), static_cast<int>(decoded.size()));
  std::vector<char> encoded(static_cast<size_t>(utfChars) * 3 + 1);
  unicode2utf(decoded.data(), encoded.data(), static_cast<int>(encoded.size()));
  std::vector<TCHAR> again(decoded.size());
  utf2unicode(encoded.data(), again.data(), static_cast<int>(again.size()));
  bool surrogates = false;
  for (TCHAR u : decoded) surrogates = surrogates || (u >= 0xD800 && u <= 0xDFFF);
  if (!surrogates) Check(again == decoded);
  return 0;
}
