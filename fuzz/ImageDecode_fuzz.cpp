// Any bytes as an image file of a resource pack: decoding gives a picture within the
// size limit or a refusal, never a read past what it was handed or a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/render/ImageFiles.h"
#include "platform/engine/render/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact copy, so a read one byte past the end is caught.
  const std::vector<unsigned char> bytes(data, data + size);
  std::string error;
  cairo_surface_t* picture = engine::render::decodeImage(bytes.data(), bytes.size(), error);
  if (picture) {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    if (w <= 0 || h <= 0 || w > engine::render::kMaxSide || h > engine::render::kMaxSide) __builtin_trap();
    cairo_surface_destroy(picture);
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
