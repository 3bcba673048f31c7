/*
 * Turns PNG and JPEG files into cairo surfaces and keeps them by path. A lookup stats the file
 * first and reuses the entry while modification time and size both match; otherwise it reads the
 * whole file, checks the size in its header and hands the bytes to the decoder for their format.
 * Failures are kept as null surfaces, so a bad file is not decoded again on each draw. The cache
 * owns its surfaces through raw pointers, so an entry's surface must be destroyed before the entry
 * is dropped or replaced.
 */
#include "platform/engine/render/ImageFiles.h"

#include <sys/stat.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include <jpeglib.h>

#include "platform/engine/UiThread.h"
#include "platform/engine/render/Picture.h"
#include "platform/engine/ui/Texture.h"
#include "platform/engine/ui/UiLog.h"

namespace engine::render {

namespace {

// Art of a game is a few megabytes at most; a bigger file is no picture of ours.
constexpr std::size_t kMaxFileBytes = 64u << 20;

struct PngBytes {
  const unsigned char* data;
  std::size_t size, at;
};

cairo_status_t readPngBytes(void* closure, unsigned char* out, unsigned int length) {
  auto* in = static_cast<PngBytes*>(closure);
  // at never passes size, so the subtraction cannot wrap. A short read counts as an error, because
  // cairo needs exactly length bytes.
  if (length > in->size - in->at) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, in->data + in->at, length);
  in->at += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* decodePng(const unsigned char* data, std::size_t size, std::string& error) {
  PngBytes in{data, size, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPngBytes, &in);
  // On failure cairo returns a surface in an error state, not null, so the status has to be asked.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    error = std::string("PNG: ") + cairo_status_to_string(cairo_surface_status(s));
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps
// back into decodeJpeg, which holds no C++ object between setjmp and the jump.
struct JpegFailure {
  // Must stay the first member: libjpeg only knows the address of manager, and jpegFailed casts it
  // back to the whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

void jpegFailed(j_common_ptr info) {
  auto* failure = reinterpret_cast<JpegFailure*>(info->err);
  info->err->format_message(info, failure->message);
  std::longjmp(failure->back, 1);
}

void jpegWarning(j_common_ptr, int) {}  // damaged data still decodes; say nothing

cairo_surface_t* decodeJpeg(const unsigned char* data, std::size_t size, std::string& error) {
  jpeg_decompress_struct info;
  JpegFailure failure;
  failure.message[0] = '\0';
  // Volatile because it is assigned after setjmp: without it the value read after a longjmp would
  // be indeterminate, and the surface could leak or a wild pointer be destroyed.
  cairo_surface_t* volatile surface = nullptr;
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = jpegFailed;
  failure.manager.emit_message = jpegWarning;
  if (setjmp(failure.back)) {
    jpeg_destroy_decompress(&info);
    if (surface) cairo_surface_destroy(surface);
    error = std::string("JPEG: ") + failure.message;
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // Tests the size libjpeg itself found, before any pixel memory is allocated for it.
  if (info.image_width > static_cast<JDIMENSION>(kMaxSide) ||
      info.image_height > static_cast<JDIMENSION>(kMaxSide)) {
    jpeg_destroy_decompress(&info);
    error = "JPEG: over " + std::to_string(kMaxSide) + " pixels on a side";
    return nullptr;
  }
  // Straight into cairo's pixel layout (32-bit native-endian xRGB).
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  info.out_color_space = JCS_EXT_BGRX;
#else
  info.out_color_space = JCS_EXT_XRGB;
#endif
  // The colour space has to be chosen after the header is read, which resets it to a default, and
  // before this call, which also settles output_width and output_height.
  jpeg_start_decompress(&info);
  surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    jpeg_destroy_decompress(&info);
    cairo_surface_destroy(surface);
    error = "JPEG: no memory for the picture";
    return nullptr;
  }
  // Cairo wants a flush before its pixels are written directly and mark_dirty afterwards, or it
  // may work from stale contents.
  cairo_surface_flush(surface);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Reading a row advances output_scanline, which ends the loop. Rows are placed by stride: with a
  // stride of 400, scanline 2 starts at byte 800.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + static_cast<std::size_t>(info.output_scanline) * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  cairo_surface_mark_dirty(surface);
  return surface;
}

struct Decoded {
  long long mtime = 0;
  long long bytes = 0;
  cairo_surface_t* surface = nullptr;  // null: the file does not decode
};

std::map<std::string, Decoded>& decodedFiles() {
  // Never destroyed, so the cache stays usable while other statics are torn down at exit.
  static auto* files = new std::map<std::string, Decoded>();  // UI thread only
  return *files;
}

bool readWhole(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  // The file was opened at its end, so the position is its length; a failed tellg gives -1 and is
  // refused too.
  const std::streamoff length = in.tellg();
  if (length < 0 || static_cast<std::size_t>(length) > kMaxFileBytes) {
    error = "too large a file";
    return false;
  }
  out.resize(static_cast<std::size_t>(length));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(out.data()), length);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace

cairo_surface_t* decodeImage(const unsigned char* data, std::size_t size, std::string& error) {
  Size header;
  if (!readImageSize(data, size, header)) {
    error = "neither PNG nor JPEG";
    return nullptr;
  }
  if (header.width > kMaxSide || header.height > kMaxSide) {
    error = "over " + std::to_string(kMaxSide) + " pixels on a side";
    return nullptr;
  }
  // The first byte tells the two formats apart: a PNG signature begins with 0x89, a JPEG with
  // 0xFF.
  return data[0] == 0x89 ? decodePng(data, size, error) : decodeJpeg(data, size, error);
}

cairo_surface_t* decodedFile(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return nullptr;
  auto& files = decodedFiles();
  auto it = files.find(path);
  if (it != files.end()) {
    if (it->second.mtime == static_cast<long long>(st.st_mtime) &&
        it->second.bytes == static_cast<long long>(st.st_size))
      return it->second.surface;
    // The file changed, for example from 5000 to 5200 bytes. Surfaces handed out earlier for this
    // path may end here, so callers must not hold on to them.
    if (it->second.surface) cairo_surface_destroy(it->second.surface);
    files.erase(it);
  }
  Decoded d;
  d.mtime = static_cast<long long>(st.st_mtime);
  d.bytes = static_cast<long long>(st.st_size);
  std::vector<unsigned char> bytes;
  std::string error;
  if (readWhole(path, bytes, error)) d.surface = decodeImage(bytes.data(), bytes.size(), error);
  if (!d.surface)
    uiLogOnce("undecodable:" + path, "image does not decode, placeholder drawn: " + path + " (" + error + ")");
  // Stored even when the surface is null: the next call with the same time and size returns null
  // without reading the file.
  files[path] = d;
  return d.surface;
}

void forgetImages() {
  ENGINE_UI_THREAD_ONLY();
  for (auto& [path, d] : decodedFiles())
    if (d.surface) cairo_surface_destroy(d.surface);
  decodedFiles().clear();
}

}  // namespace engine::render
