#include "net/ChunkedBody.h"

#include <algorithm>

namespace zg {

namespace {

int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsChunkedCoding(const std::string& transferEncoding) {
  size_t end = transferEncoding.size();
  while (end > 0 && (transferEncoding[end - 1] == ' ' || transferEncoding[end - 1] == '\t')) --end;
  const size_t comma = transferEncoding.rfind(',', end == 0 ? 0 : end - 1);
  size_t start = comma == std::string::npos ? 0 : comma + 1;
  while (start < end && (transferEncoding[start] == ' ' || transferEncoding[start] == '\t')) ++start;
  static const char kChunked[] = "chunked";
  if (end - start != sizeof(kChunked) - 1) return false;
  for (size_t i = 0; i < sizeof(kChunked) - 1; ++i)
    if (Lower(transferEncoding[start + i]) != kChunked[i]) return false;
  return true;
}

ChunkedBody::Step ChunkedBody::Fail() {
  m_phase = Phase::kMalformed;
  return Step::kMalformed;
}

ChunkedBody::Step ChunkedBody::State() const {
  if (m_phase == Phase::kDone) return Step::kDone;
  if (m_phase == Phase::kMalformed) return Step::kMalformed;
  return Step::kMore;
}

ChunkedBody::Step ChunkedBody::Feed(const uint8_t* data, size_t size, const Output& output) {
  size_t i = 0;
  while (i < size) {
    const uint8_t c = data[i];
    switch (m_phase) {
      case Phase::kSize: {
        if (++m_lineLength > kLineLimit) return Fail();
        const int digit = HexValue(c);
        if (digit >= 0) {
          m_chunkLeft = m_chunkLeft * 16 + static_cast<uint64_t>(digit);
          if (m_chunkLeft > kChunkLimit) return Fail();
          m_hasDigit = true;
        } else if (!m_hasDigit) {
          return Fail();
        } else if (c == '\r') {
          m_phase = Phase::kSizeLf;
        } else if (c == ';' || c == ' ' || c == '\t') {
          m_phase = Phase::kExtension;
        } else {
          return Fail();
        }
        ++i;
        break;
      }
      case Phase::kExtension:
        // Chunk extensions mean nothing to us: skipped to the end of the line.
        if (++m_lineLength > kLineLimit || c == '\n') return Fail();
        if (c == '\r') m_phase = Phase::kSizeLf;
        ++i;
        break;
      case Phase::kSizeLf:
        if (c != '\n') return Fail();
        ++i;
        m_lineLength = 0;
        if (m_chunkLeft == 0) {
          m_phase = Phase::kTrailer;
        } else {
          if (m_chunkLeft > kBodyLimit - m_bodySize) return Fail();
          m_phase = Phase::kData;
        }
        break;
      case Phase::kData: {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(m_chunkLeft, size - i));
        m_chunkLeft -= n;
        m_bodySize += n;
        const uint8_t* piece = data + i;
        i += n;
        if (m_chunkLeft == 0) m_phase = Phase::kDataCr;
        if (!output(piece, n)) return State();
        break;
      }
      case Phase::kDataCr:
        if (c != '\r') return Fail();
        m_phase = Phase::kDataLf;
        ++i;
        break;
      case Phase::kDataLf:
        if (c != '\n') return Fail();
        m_phase = Phase::kSize;
        m_hasDigit = false;
        m_lineLength = 0;
        ++i;
        break;
      case Phase::kTrailer:
        // Trailer fields are not used: each line is skipped, an empty one ends the body.
        if (++m_trailerBytes > kTrailerLimit || ++m_lineLength > kLineLimit || c == '\n') return Fail();
        if (c == '\r') m_phase = m_lineLength == 1 ? Phase::kEndLf : Phase::kTrailerLf;
        ++i;
        break;
      case Phase::kTrailerLf:
        if (c != '\n') return Fail();
        m_phase = Phase::kTrailer;
        m_lineLength = 0;
        ++i;
        break;
      case Phase::kEndLf:
        if (c != '\n') return Fail();
        m_phase = Phase::kDone;
        return Step::kDone;
      case Phase::kDone:
      case Phase::kMalformed:
        return State();
    }
  }
  return State();
}

}  // namespace zg
