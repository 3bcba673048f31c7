#pragma once
// The body of an answer sent with "Transfer-Encoding: chunked", decoded as it arrives in
// pieces of any size: each chunk is "<hex size>[;extension]\r\n<data>\r\n", a chunk of
// size 0 ends the body, and trailer lines up to an empty line follow it (skipped).
//
//   zg::ChunkedBody body;
//   auto step = body.Feed(bytes, n, [&](const uint8_t* data, size_t size) { return write(data, size); });
//   // kMore: feed the next piece; kDone: the body is complete; kMalformed: refuse it.
//
// Lines and chunks are bounded, so a hostile server cannot make the reader hold more than
// one line or announce an endless chunk.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zg {

// True when the last coding of a Transfer-Encoding value is "chunked" (any letter case).
bool IsChunkedCoding(const std::string& transferEncoding);

class ChunkedBody {
 public:
  // A size line (with its extensions) or a trailer line longer than this is refused.
  static constexpr size_t kLineLimit = 1024;
  // A chunk announced larger than this is refused; so is a body past 32 bits.
  static constexpr uint64_t kChunkLimit = 64u * 1024 * 1024;
  static constexpr uint64_t kBodyLimit = 0xFFFFFFFFu;
  // Trailer lines after the last chunk, all told.
  static constexpr size_t kTrailerLimit = 8 * 1024;

  enum class Step { kMore, kDone, kMalformed };
  // Called with each run of body bytes, pointing into the fed piece; false stops the feed
  // (Feed then returns kMore and keeps its place).
  using Output = std::function<bool(const uint8_t* data, size_t size)>;

  // Decodes size bytes. After kDone or kMalformed further bytes are not read.
  Step Feed(const uint8_t* data, size_t size, const Output& output);
  Step State() const;
  // Body bytes decoded so far.
  uint64_t BodySize() const { return m_bodySize; }

 private:
  enum class Phase { kSize, kExtension, kSizeLf, kData, kDataCr, kDataLf, kTrailer, kTrailerLf, kEndLf, kDone, kMalformed };
  Step Fail();

  Phase m_phase = Phase::kSize;
  uint64_t m_chunkLeft = 0;
  uint64_t m_bodySize = 0;
  size_t m_lineLength = 0;
  size_t m_trailerBytes = 0;
  bool m_hasDigit = false;
};

}  // namespace zg
