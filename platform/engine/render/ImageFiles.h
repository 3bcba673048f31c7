#pragma once
// Image files decoded for pictures: PNG through cairo, JPEG through libjpeg-turbo. A
// decoded file is kept until it changes on disk or forgetImages(); one that does not
// decode (or is over kMaxSide on a side) is remembered as such and logged once, and its
// node draws the placeholder.
#include <cairo.h>

#include <cstddef>
#include <string>

namespace engine::render {

// The decoded picture of a file (owned by the cache, valid until the next call that
// changes it), or null.
cairo_surface_t* decodedFile(const std::string& path);

// Decodes PNG or JPEG bytes; the caller owns the surface. Null with the reason when the
// bytes are no image, are damaged or are over kMaxSide on a side.
cairo_surface_t* decodeImage(const unsigned char* data, std::size_t size, std::string& error);

}  // namespace engine::render
