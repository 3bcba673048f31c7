#pragma once
// UTF-8 texts of the notices the kernel sinks post.
#include <string>
#include <vector>

#include "net/KernelTypes.h"
#include "net/TextConvert.h"

namespace zg {

// The UTF-8 form of a 16-bit text (null: empty).
inline std::string Utf8Of(const TCHAR* text) {
  if (text == nullptr) return std::string();
  size_t units = 0;
  while (text[units] != 0) ++units;
  std::vector<char> out(units * 3 + 1, 0);
  TChar2Utf8(text, out.data(), static_cast<int>(out.size()));
  return std::string(out.data());
}

// Cuts a UTF-8 text to at most max bytes without splitting a character.
inline void CutUtf8(std::string& text, size_t max) {
  if (text.size() <= max) return;
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

}  // namespace zg
