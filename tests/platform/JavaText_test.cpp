#include "platform/jni/JavaText.h"

#include <gtest/gtest.h>

using platform::jni::utf16FromUtf8;
using platform::jni::utf8FromUtf16;

TEST(JavaText, Utf8ToUtf16) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"plain", u"plain"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE4\xB8\x96\xE7\x95\x8C", u"\u4E16\u754C"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      // Malformed: one U+FFFD per bad sequence, the rest kept.
      {"a\xFF" "b", u"a\uFFFDb"},
      {"\x80", u"\uFFFD"},
      {"\xC0\xAF", u"\uFFFD"},          // overlong '/'
      {"\xE0\x80\xAF", u"\uFFFD"},      // overlong again
      {"\xED\xA0\x80", u"\uFFFD"},      // a surrogate written as UTF-8
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xE4\xB8", u"\uFFFD"},          // cut at the end
      {"\xE4\xB8" "A", u"\uFFFDA"},     // cut before another character
      {"\xC3", u"\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
}

TEST(JavaText, Utf16ToUtf8) {
  struct Case {
    std::u16string utf16;
    std::string utf8;
  };
  const Case cases[] = {
      {u"", ""},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
      {u"\u00E9\u4E16", "\xC3\xA9\xE4\xB8\x96"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u16string(1, char16_t(0xD83D)), "\xEF\xBF\xBD"},                  // high surrogate alone
      {std::u16string(1, char16_t(0xDE00)), "\xEF\xBF\xBD"},                  // low surrogate alone
      {std::u16string({char16_t(0xD83D), u'x'}), "\xEF\xBF\xBD" "x"},        // high without its low
      {std::u16string({char16_t(0xDE00), char16_t(0xD83D)}), "\xEF\xBF\xBD\xEF\xBF\xBD"},  // wrong order
  };
  for (const auto& c : cases) EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8);
}

TEST(JavaText, EveryCodePointSurvivesTheRoundTrip) {
  for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x10000 ? 1 : 97)) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::u16string units;
    if (c < 0x10000) {
      units.push_back(static_cast<char16_t>(c));
    } else {
      units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
    std::string utf8 = utf8FromUtf16(units);
    ASSERT_EQ(utf16FromUtf8(utf8), units) << std::hex << static_cast<uint32_t>(c);
  }
}
