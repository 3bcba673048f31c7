#include "net/HeadTranslate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CHeadTranslate Read(const std::string& head) {
  CHeadTranslate reader;
  reader.SetHeadData(head.data(), static_cast<WORD>(head.size()));
  return reader;
}

TEST(HeadTranslate, StatusCodeOfTheStatusLine) {
  const std::pair<const char*, int> cases[] = {
      {"HTTP/1.1 200 OK\r\n\r\n", 200},
      {"HTTP/1.0 206 Partial Content\r\n\r\n", 206},
      {"HTTP/1.1 302 Found\r\n\r\n", 302},
      {"HTTP/1.1 404 Not Found\r\n\r\n", 404},
      {"HTTP/1.1 200 Fine\r\n\r\n", 404},
      {"HTTP/1.1 200 ok\r\n\r\n", 404},
      {"HTTP/1.1 200\r\n\r\n", 404},
      {"HTTP/1.1 200 O\r\n\r\n", 404},
      {"HTTP/1.1 xyz\r\n\r\n", 0},
      {"HTTP/1.1\r\nX: 200 OK\r\n\r\n", 0},
      {"HTTP/1.1 99999999999999 OK\r\n\r\n", 999999999},
  };
  for (const auto& [head, status] : cases) {
    SCOPED_TRACE(head);
    EXPECT_EQ(Read(head).GetStatusCode(), status);
  }
}

TEST(HeadTranslate, ContentLengthIsKnownOnlyWhenWellFormed) {
  struct Case {
    const char* field;
    bool known;
    DWORD length;
  };
  const Case cases[] = {
      {"Content-Length: 10", true, 10},
      {"content-length:0", true, 0},
      {"CONTENT-LENGTH: \t4294967295 ", true, 4294967295u},
      {"Content-Length: 4294967296", false, 0},
      {"Content-Length: -1", false, 0},
      {"Content-Length: 12abc", false, 0},
      {"Content-Length:", false, 0},
      {"Content-Lengthy: 5", false, 0},
      {"X-Content-Length: 5", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const CHeadTranslate reader = Read(std::string("HTTP/1.1 200 OK\r\n") + c.field + "\r\n\r\n");
    EXPECT_EQ(reader.HasContentLength(), c.known);
    EXPECT_EQ(reader.GetContentLength(), c.length);
  }
}

TEST(HeadTranslate, ETagIsTheQuotedValueCutTo31Characters) {
  const std::pair<std::string, std::string> cases[] = {
      {"ETag: \"abc\"", "abc"},
      {"etag:\"v2\"", "v2"},
      {"ETag: \"" + std::string(40, 'e') + "\"", std::string(31, 'e')},
      {"ETag: \"open", "open"},
      {"ETag: W/\"weak\"", ""},
      {"ETag: bare", ""},
  };
  for (const auto& [field, etag] : cases) {
    SCOPED_TRACE(field);
    EXPECT_EQ(std::string(Read("HTTP/1.1 200 OK\r\n" + field + "\r\n\r\n").GetETag()), etag);
  }
}

TEST(HeadTranslate, FieldsAndLinesByNumber) {
  const CHeadTranslate reader = Read("HTTP/1.1 302 Found\r\nlocation:  /next.zip \r\nX-A: 1\r\n\r\n");
  std::string value;
  ASSERT_TRUE(reader.GetField("Location", value));
  EXPECT_EQ(value, "/next.zip");
  EXPECT_FALSE(reader.GetField("Content-Length", value));
  // The status line is never a field.
  EXPECT_FALSE(Read("Location: /x\r\n\r\n").GetField("Location", value));

  char line[8];
  EXPECT_EQ(reader.GetLineString(0, line, sizeof(line)), 18);
  EXPECT_STREQ(line, "HTTP/1.");
  EXPECT_EQ(reader.GetLineString(2, line, sizeof(line)), 6);
  EXPECT_STREQ(line, "X-A: 1");
  EXPECT_EQ(reader.GetLineString(3, line, sizeof(line)), 0);
  EXPECT_EQ(reader.GetLineString(9, line, sizeof(line)), 0);
  EXPECT_EQ(CHeadTranslate().GetLineString(0, line, sizeof(line)), 0);
}

TEST(HeadTranslate, ClearForgetsEverything) {
  CHeadTranslate reader = Read("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nETag: \"x\"\r\n\r\n");
  reader.Clear();
  EXPECT_EQ(reader.GetHeadLength(), 0);
  EXPECT_FALSE(reader.HasContentLength());
  EXPECT_STREQ(reader.GetETag(), "");
  EXPECT_EQ(reader.GetStatusCode(), 0);
}

}  // namespace
