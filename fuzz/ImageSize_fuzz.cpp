// Any bytes as the start of an image file: the size probe must give a size or false,
// never read past what it was handed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/ui/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact copy, so a read one byte past the end is caught.
  const std::vector<unsigned char> head(data, data + size);
  engine::Size out;
  if (engine::readImageSize(head.data(), head.size(), out)) {
    if (!(out.width > 0 && out.height > 0 && out.width <= 65535 && out.height <= 65535)) __builtin_trap();
  }
  return 0;
}
