// Answers come from any server the client is sent to: every byte string must be read
// without going past it, and the fields must stay within their sizes. What follows the
// header's blank line is also read as a chunked body, whole and in small pieces: both
// reads must agree, and the decoded body never holds more than the bytes it came from.
#include <cstdint>
#include <cstring>
#include <string>

#include "net/ChunkedBody.h"
#include "net/HeadTranslate.h"

namespace {

struct Decoded {
  zg::ChunkedBody::Step step;
  std::string body;
};

Decoded DecodeChunked(const uint8_t* data, size_t size, size_t piece) {
  zg::ChunkedBody decoder;
  Decoded out{zg::ChunkedBody::Step::kMore, std::string()};
  for (size_t at = 0; at < size && out.step == zg::ChunkedBody::Step::kMore; at += piece) {
    const size_t n = size - at < piece ? size - at : piece;
    out.step = decoder.Feed(data + at, n, [&](const uint8_t* run, size_t length) {
      if (run < data + at || run + length > data + at + n || length == 0) __builtin_trap();
      out.body.append(reinterpret_cast<const char*>(run), length);
      return true;
    });
  }
  if (decoder.BodySize() != out.body.size() || out.body.size() > size) __builtin_trap();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFF) return 0;
  CHeadTranslate reader;
  reader.SetHeadData(reinterpret_cast<const char*>(data), static_cast<WORD>(size));
  reader.GetStatusCode();
  if (std::strlen(reader.GetETag()) >= CHeadTranslate::kETagSize) __builtin_trap();
  if (!reader.HasContentLength() && reader.GetContentLength() != 0) __builtin_trap();
  std::string value;
  if (reader.GetField("Location", value) && value.size() > size) __builtin_trap();
  if (reader.GetField("Transfer-Encoding", value)) zg::IsChunkedCoding(value);
  char line[16];
  for (WORD i = 0; i < 4; ++i) {
    const WORD length = reader.GetLineString(i, line, sizeof(line));
    if (length > size || std::strlen(line) >= sizeof(line)) __builtin_trap();
  }

  const uint8_t* blank = nullptr;
  for (size_t i = 0; i + 4 <= size && !blank; ++i)
    if (std::memcmp(data + i, "\r\n\r\n", 4) == 0) blank = data + i + 4;
  if (!blank) return 0;
  const size_t bodySize = size - static_cast<size_t>(blank - data);
  const Decoded whole = DecodeChunked(blank, bodySize, bodySize == 0 ? 1 : bodySize);
  const Decoded pieces = DecodeChunked(blank, bodySize, 1 + (size % 5));
  if (whole.step != pieces.step || whole.body != pieces.body) __builtin_trap();
  return 0;
}
