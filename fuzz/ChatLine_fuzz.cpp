// A lobby chat record comes whole from the plaza (its size is checked, its bytes are not):
// whatever they are, the chats read a name and a text that fit their buffers, cut at a
// character, and a face that the picker has or none. Shorter inputs are refused.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "games/common/ChatText.h"

namespace {

bool WholeCharacters(const std::string& utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly as long as it came: a read past it is caught by the sanitizer.
  std::vector<uint8_t> record(data, data + size);
  chat::ChatLine line;
  const bool read = chat::ReadChatLine(record.data(), record.size(), line);
  if (size < 334 && read) std::abort();
  if (read) {
    if (line.name.size() >= chat::kTextBytes || line.text.size() >= chat::kTextBytes) std::abort();
    if (!WholeCharacters(line.name) || !WholeCharacters(line.text)) std::abort();
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int face = chat::ChatFaceOf(text);
  if (face < 0 || face > chat::kFaceCount) std::abort();
  if (chat::ChatLengthOf(text) > static_cast<int>(size)) std::abort();
  return 0;
}
