// The chunked-body decoder on its own: any split of the input gives the same body, the
// bounds hold to the byte, and a stopping output keeps the decoder's place.
#include "net/ChunkedBody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Step = zg::ChunkedBody::Step;

struct Decoded {
  Step step;
  std::string body;
};

// Feeds text in pieces of `piece` bytes (0: all at once).
Decoded Decode(const std::string& text, size_t piece = 0) {
  zg::ChunkedBody decoder;
  Decoded out{Step::kMore, ""};
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const size_t step = piece == 0 ? text.size() : piece;
  for (size_t at = 0; at < text.size() && out.step == Step::kMore; at += step) {
    const size_t n = std::min(step, text.size() - at);
    out.step = decoder.Feed(bytes + at, n, [&](const uint8_t* data, size_t size) {
      EXPECT_GE(data, bytes + at);
      EXPECT_LE(data + size, bytes + at + n);
      out.body.append(reinterpret_cast<const char*>(data), size);
      return true;
    });
  }
  EXPECT_EQ(decoder.BodySize(), out.body.size());
  return out;
}

TEST(ChunkedBody, AnySplitGivesTheSameBody) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0\r\n\r\n", ""},
      {"5\r\nhello\r\n0\r\n\r\n", "hello"},
      {"5\r\nhello\r\n1;ext=1\r\n!\r\n0\r\n\r\n", "hello!"},
      {"00A \t;a=\"b\"\r\n0123456789\r\n0\r\nTrailer: x\r\nOther: y\r\n\r\n", "0123456789"},
      {"f\r\n" + std::string(15, 'q') + "\r\nF\r\n" + std::string(15, 'Q') + "\r\n0;last\r\n\r\n",
       std::string(15, 'q') + std::string(15, 'Q')},
  };
  for (const auto& [text, body] : cases) {
    for (size_t piece : {0, 1, 2, 3, 7}) {
      const Decoded d = Decode(text, piece);
      EXPECT_EQ(d.step, Step::kDone) << text << " in pieces of " << piece;
      EXPECT_EQ(d.body, body) << text << " in pieces of " << piece;
    }
  }
}

TEST(ChunkedBody, MalformedAndOversizedInputIsRefused) {
  const std::string longLine(zg::ChunkedBody::kLineLimit, ';');
  const std::vector<std::string> cases = {
      "\r\n",                                     // no size
      "x\r\n",                                    // not hex
      "-1\r\n",                                   // no sign either
      "5\nhello\r\n",                             // bare line feed after the size
      "5\r\nhelloX",                              // data longer than its size
      "5\r\nhello\r\r",                           // no line feed after the data
      "5;a\nb\r\n",                               // a line feed inside an extension
      "4000001\r\n",                              // a chunk past 64 MB
      "0000000000000000000000000004000001\r\n",  // leading zeros do not hide the size
      "1" + longLine + "\r\n",                    // a size line past the limit
      "0\r\nName: value\n",                       // a bare line feed in a trailer
      "0\r\n" + std::string(zg::ChunkedBody::kLineLimit + 1, 'T'),  // a trailer line past the limit
  };
  for (const std::string& text : cases)
    for (size_t piece : {0, 1}) EXPECT_EQ(Decode(text, piece).step, Step::kMalformed) << text.substr(0, 40);
  // Trailer lines of 80 bytes are fine one by one, but not past 8 KB together.
  std::string trailers = "0\r\n";
  for (int i = 0; i < 50; ++i) trailers += std::string(80, 'x') + "\r\n";
  EXPECT_EQ(Decode(trailers + "\r\n").step, Step::kDone);
  for (int i = 0; i < 60; ++i) trailers += std::string(80, 'x') + "\r\n";
  EXPECT_EQ(Decode(trailers + "\r\n").step, Step::kMalformed);
}

TEST(ChunkedBody, BoundsHoldToTheByte) {
  // The longest size line and the largest chunk size are still read.
  const std::string line = "1;" + std::string(zg::ChunkedBody::kLineLimit - 3, 'e') + "\r\n";
  EXPECT_EQ(Decode(line + "a\r\n0\r\n\r\n").step, Step::kDone);
  EXPECT_EQ(Decode("4000000\r\nabc", 1).step, Step::kMore);
  EXPECT_EQ(Decode("4000000\r\nabc").body, "abc");
}

TEST(ChunkedBody, AStoppingOutputKeepsThePlace) {
  const std::string text = "3\r\nabc\r\n3\r\ndef\r\n0\r\n\r\n";
  zg::ChunkedBody decoder;
  std::string body;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  EXPECT_EQ(decoder.Feed(bytes, text.size(),
                         [&](const uint8_t* data, size_t size) {
                           body.append(reinterpret_cast<const char*>(data), size);
                           return false;
                         }),
            Step::kMore);
  EXPECT_EQ(body, "abc");
  // Nothing after the last chunk is read.
  const std::string next = "garbage";
  EXPECT_EQ(Decode(text + next).step, Step::kDone);
  EXPECT_EQ(Decode(text + next).body, "abcdef");
}

TEST(ChunkedBody, TheLastCodingDecides) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"chunked", true},  {"Chunked ", true}, {"gzip, chunked", true}, {" gzip ,CHUNKED\t", true},
      {"chunked, gzip", false}, {"gzip", false},    {"", false},             {"xchunked", false},
      {"chunkedx", false}, {",", false},
  };
  for (const auto& [value, chunked] : cases) EXPECT_EQ(zg::IsChunkedCoding(value), chunked) << "[" << value << "]";
}

}  // namespace
