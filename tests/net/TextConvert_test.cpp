/*
 * Checks the GBK, UTF-8 and simplified-to-traditional converters in two ways. Long loops run whole
 * code ranges through them and compare the answers with iconv, corrected by the rules of
 * ExpectedUnit. Tables of cases then fix what happens at the edges: cut characters, bad sequences,
 * full or missing outputs. Buffers are filled with a marker ('x' or 0xAAAA) before most calls, so
 * a test can tell a written terminator from an untouched element and notice a write past the end.
 */
#include "net/TextConvert.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// glibc's converter as the oracle for the GBK and UTF-8 tables.
class Iconv {
 public:
  // iconv_open takes the target encoding first. It reports failure as -1 and not as null, so a
  // test has to ask ok() before it calls Convert.
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  // Two copies would close the same descriptor twice.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The whole conversion, or false when any input is refused.
  bool Convert(const void* data, size_t size, std::string* result) {
    // Null arguments put the converter back in its initial state, so a refused input does not
    // affect the next call on the same object.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Room for the single characters the tests convert. A longer result makes iconv fail, and
    // Convert then returns false.
    char buf[16];
    char* in = const_cast<char*>(static_cast<const char*>(data));
    char* out = buf;
    size_t inLeft = size;
    size_t outLeft = sizeof buf;
    // iconv returns -1 for invalid, incomplete or oversized conversions. Any other value counts
    // characters it converted irreversibly, and such a result is accepted here, so callers that
    // need an exact match have to convert back.
    if (iconv(cd_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
      return false;
    // outLeft is the unused room: one UTF-16 unit leaves 14 of the 16 bytes, so 2 are kept.
    result->assign(buf, sizeof buf - outLeft);
    return true;
  }

 private:
  iconv_t cd_;
};

// Splits the code into its two bytes and tests each one, since a plain range check on the code
// would let bad trail bytes through. 0xD6D0 passes with 0xD6 and 0xD0, while 0x8140 fails on its
// lead byte.
bool InArea(unsigned code) {
  unsigned lead = code >> 8, trail = code & 0xFF;
  return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

struct PrivateUse {
  unsigned code;
  TCHAR unit;
};
// GBK codes paired with units from Unicode's private-use range. They are expected in both
// directions, whatever iconv says about them.
const PrivateUse kPrivateUse[] = {{0xA6F3, 0xE796}, {0xA8BC, 0xE7C7}, {0xA8BF, 0xE7C8}};

// Searches by either key. The caller passes 0 for the one it does not have, which works because no
// entry holds a zero. The result points into the static table, or is null when nothing matches.
const PrivateUse* FindPrivateUse(unsigned code, TCHAR unit) {
  for (const auto& p : kPrivateUse)
    if (p.code == code || p.unit == unit) return &p;
  return nullptr;
}

// What the client must decode a two-byte code to: glibc's character inside the area,
// the three private-use entries, "?" for everything else.
TCHAR ExpectedUnit(Iconv& decode, unsigned code) {
  // Has to come before the oracle is asked: these codes lie inside the area too, so iconv's answer
  // would otherwise be taken for them.
  if (const PrivateUse* p = FindPrivateUse(code, 0)) return p->unit;
  if (!InArea(code)) return u'?';
  unsigned char bytes[2] = {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
  std::string out;
  // Exactly two bytes means exactly one UTF-16 unit. A refused code or a longer result counts as
  // undecodable.
  if (!decode.Convert(bytes, 2, &out) || out.size() != 2) return u'?';
  // Joins the little-endian bytes: 0x2D and 0x4E give 0x4E2D. The unsigned casts keep a byte above
  // 0x7F from being sign-extended over the other half.
  return static_cast<TCHAR>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
}

// Takes ints so that values above 0x7F can be listed without narrowing errors, and appends one by
// one so that zero bytes stay part of the string.
std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

TEST(TextConvertGbk, EveryTwoByteCodeDecodesAsTheOracleInsideTheAreaOnly) {
  Iconv decode("UTF-16LE", "CP936");
  ASSERT_TRUE(decode.ok());
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    // Trail 0 is left out because it would end the input string after a lone lead byte.
    for (unsigned trail = 0x01; trail <= 0xFF; ++trail) {
      const unsigned code = lead << 8 | trail;
      const char in[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
      TCHAR out[3] = {0xAAAA, 0xAAAA, 0xAAAA};
      // A code outside the area still counts as one character: 0x81 takes the following byte with
      // it and the pair becomes a single "?".
      ASSERT_EQ(gbk2unicode(in, out, 3), 1) << std::hex << code;
      ASSERT_EQ(out[0], ExpectedUnit(decode, code)) << std::hex << code;
      ASSERT_EQ(out[1], 0) << std::hex << code;
    }
  }
}

TEST(TextConvertGbk, EveryUnitEncodesBackToItsAreaCode) {
  Iconv decode("UTF-16LE", "CP936");
  Iconv encode("CP936", "UTF-16LE");
  ASSERT_TRUE(decode.ok() && encode.ok());
  // Starts at 1, since unit 0 is the terminator. Surrogate halves are included and are expected to
  // encode like other units without a code.
  for (unsigned u = 1; u <= 0xFFFF; ++u) {
    const TCHAR in[2] = {static_cast<TCHAR>(u), 0};
    std::string expected;
    if (u <= 127) {
      expected = std::string(1, static_cast<char>(u));
    } else if (const PrivateUse* p = FindPrivateUse(0, static_cast<TCHAR>(u))) {
      expected = Bytes({static_cast<int>(p->code >> 8), static_cast<int>(p->code & 0xFF)});
    } else {
      // The oracle's code counts only when it lies in the area and decodes back to u.
      std::string gbk;
      unsigned char le[2] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8)};
      // A unit without a code is expected as two question marks, so it takes as many bytes as a
      // real two-byte character.
      expected = "??";
      if (encode.Convert(le, 2, &gbk) && gbk.size() == 2) {
        unsigned code = static_cast<unsigned char>(gbk[0]) << 8 | static_cast<unsigned char>(gbk[1]);
        // Decoding back rejects codes that iconv picked as a mere substitute, and the area check
        // rejects valid GBK codes such as 0x8140 that the client does not use.
        if (InArea(code) && ExpectedUnit(decode, code) == u) expected = gbk;
      }
    }
    char out[4] = {'x', 'x', 'x', 'x'};
    ASSERT_EQ(unicode2gbk(in, out, 4), static_cast<int>(expected.size())) << std::hex << u;
    ASSERT_EQ(std::string(out, expected.size()), expected) << std::hex << u;
    ASSERT_EQ(out[expected.size()], 0) << std::hex << u;
  }
}

// The result normally leaves the terminator out, but not when a character is cut. With count 2,
// "A" plus half a character gives 'A', 0 and the result 2, so the zero that replaces the half is
// counted.
struct GbkEncodeCase {
  const char* name;
  int count;
  int result;
  std::string bytes;  // what lands in out, terminator included where written
};

TEST(TextConvertGbk, EncodesWholeCharactersWithinCount) {
  const TCHAR text[] = {u'A', 0x4E2D, 0};  // "A" and a Chinese character: 0xD6D0
  const GbkEncodeCase cases[] = {
      {"half a character becomes the terminator", 2, 2, Bytes({'A', 0})},
      {"exact fit is not terminated", 3, 3, Bytes({'A', 0xD6, 0xD0})},
      {"room left is terminated", 4, 3, Bytes({'A', 0xD6, 0xD0, 0})},
      {"one byte", 1, 1, Bytes({'A'})},
  };
  for (const auto& c : cases) {
    char out[8];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(unicode2gbk(text, out, c.count), c.result) << c.name;
    EXPECT_EQ(std::string(out, c.bytes.size()), c.bytes) << c.name;
    // The first byte after the expected ones must still hold the filler. This also shows that an
    // exact fit gets no terminator.
    EXPECT_EQ(out[c.bytes.size()], 'x') << c.name;
  }
  // Count 0 only measures: 1 byte for "A" and 2 for the Chinese character, without a terminator.
  // The output may then be null, and a real buffer stays untouched.
  EXPECT_EQ(unicode2gbk(text, nullptr, 0), 3);
  char out[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(unicode2gbk(text, out, 0), 3);
  EXPECT_EQ(out[0], 'x');
}

// Here count and result are in units, not bytes: four GBK bytes holding 'a', one Chinese character
// and 'b' give 3.
struct GbkDecodeCase {
  const char* name;
  std::string gbk;
  int count;
  int result;
  std::u16string units;  // what lands in out, terminator included where written
};

TEST(TextConvertGbk, DecodesAtMostCountCharacters) {
  // A lead byte at the very end meets the string's own NUL as its trail. It is dropped without a
  // "?", and reading must not go past that NUL.
  const GbkDecodeCase cases[] = {
      {"mixed text", Bytes({'a', 0xD6, 0xD0, 'b'}), 8, 3, std::u16string(u"a\u4E2Db") + u'\0'},
      {"lone lead byte before NUL", Bytes({'a', 0xD6}), 8, 1, std::u16string(u"a") + u'\0'},
      {"code outside the area", Bytes({0x81, 0x40}), 8, 1, std::u16string(u"?") + u'\0'},
      {"full output is not terminated", Bytes({'a', 0xD6, 0xD0, 'b'}), 2, 2, u"a\u4E2D"},
  };
  for (const auto& c : cases) {
    TCHAR out[8];
    std::fill(std::begin(out), std::end(out), TCHAR(0xAAAA));
    EXPECT_EQ(gbk2unicode(c.gbk.c_str(), out, c.count), c.result) << c.name;
    EXPECT_EQ(std::u16string(out, c.units.size()), c.units) << c.name;
    EXPECT_EQ(out[c.units.size()], 0xAAAA) << c.name;
  }
  EXPECT_EQ(gbk2unicode(Bytes({'a', 0xD6, 0xD0, 'b'}).c_str(), nullptr, 0), 3);
}

TEST(TextConvertGbk, EuroHasNoCode) {
  const TCHAR euro[] = {0x20AC, 0};
  char out[8];
  // The size leaves room for two bytes and a terminator, so the output can be read as a C string.
  TChar2Char(euro, out, sizeof out);
  EXPECT_EQ(std::string(out), "??");
}

// UTF-8 of one BMP unit by the oracle.
std::string OracleUtf8(Iconv& encode, TCHAR u) {
  unsigned char le[2] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8)};
  std::string out;
  // A helper that returns a value cannot use ASSERT. A refusal is therefore recorded here, and the
  // caller goes on with an empty string.
  EXPECT_TRUE(encode.Convert(le, 2, &out)) << std::hex << u;
  return out;
}

TEST(TextConvertUtf8, EveryUnitRoundTripsAsTheOracle) {
  Iconv encode("UTF-8", "UTF-16LE");
  ASSERT_TRUE(encode.ok());
  for (unsigned u = 1; u <= 0xFFFF; ++u) {
    // Surrogate halves have no UTF-8 form of their own. The case table below covers pairs and lone
    // halves.
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    const TCHAR in[2] = {static_cast<TCHAR>(u), 0};
    const std::string expected = OracleUtf8(encode, static_cast<TCHAR>(u));
    char utf8[8];
    ASSERT_EQ(unicode2utf(in, utf8, sizeof utf8), static_cast<int>(expected.size())) << std::hex << u;
    ASSERT_EQ(std::string(utf8), expected) << std::hex << u;
    TCHAR back[4];
    ASSERT_EQ(utf2unicode(utf8, back, 4), 1) << std::hex << u;
    ASSERT_EQ(back[0], u) << std::hex << u;
    ASSERT_EQ(back[1], 0) << std::hex << u;
  }
}

// Unlike the GBK encoder, the terminator that replaces a cut character is not counted: 'a' and a
// three-byte character with size 3 give 'a', 0 and the result 1.
struct Utf8EncodeCase {
  const char* name;
  std::u16string text;
  int size;
  int result;
  std::string bytes;  // what lands in out, terminator included where written
};

TEST(TextConvertUtf8, EncodesWholeCharactersWithinSize) {
  // U+1F600 is the pair 0xD83D, 0xDE00: 0x10000 + (0x3D << 10) + 0x200. Both halves must be read
  // together to give four bytes, while a half without its partner in the right order becomes a
  // single "?".
  const Utf8EncodeCase cases[] = {
      {"three bytes do not fit after one", u"a\u4E2D", 3, 1, Bytes({'a', 0})},
      {"exact fit is not terminated", u"a\u4E2D", 4, 4, Bytes({'a', 0xE4, 0xB8, 0xAD})},
      {"two-byte form", u"\u00E9", 8, 2, Bytes({0xC3, 0xA9, 0})},
      {"surrogate pair is one 4-byte character", u"\U0001F600", 8, 4, Bytes({0xF0, 0x9F, 0x98, 0x80, 0})},
      {"surrogate pair does not fit in 3", u"\U0001F600", 3, 0, Bytes({0})},
      {"lone high surrogate", std::u16string{0xD83D, u'a'}, 8, 2, Bytes({'?', 'a', 0})},
      {"lone low surrogate", std::u16string{u'a', 0xDE00}, 8, 2, Bytes({'a', '?', 0})},
      {"reversed pair", std::u16string{0xDE00, 0xD83D}, 8, 2, Bytes({'?', '?', 0})},
  };
  for (const auto& c : cases) {
    char out[16];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(unicode2utf(c.text.c_str(), out, c.size), c.result) << c.name;
    EXPECT_EQ(std::string(out, c.bytes.size()), c.bytes) << c.name;
    EXPECT_EQ(out[c.bytes.size()], 'x') << c.name;
  }
  // Measuring adds 1, 3 and 4 bytes for the three characters.
  EXPECT_EQ(unicode2utf(u"a\u4E2D\U0001F600", nullptr, 0), 8);
}

struct Utf8DecodeCase {
  const char* name;
  std::string utf8;
  int result;
  std::u16string units;
};

// Decoding stops at the first sequence it does not accept, keeps what came before and terminates
// it. Four-byte forms are among those, so the emoji that the encoder writes does not come back.
TEST(TextConvertUtf8, BadSequencesEndTheText) {
  // The overlong forms would give 0, 0x7F and 0x7FF, which fit in fewer bytes, and 0x800 is the
  // first value that needs three. Some literals are split because 'b' and 'c' are hex digits and
  // would join the escape before them.
  const Utf8DecodeCase cases[] = {
      {"4-byte emoji after a word", "word\xF0\x9F\x98\x80!", 4, u"word"},
      {"overlong two-byte NUL", "ab\xC0\x80" "c", 2, u"ab"},
      {"overlong two-byte letter", "ab\xC1\xBF" "c", 2, u"ab"},
      {"overlong three-byte form", "ab\xE0\x9F\xBF" "c", 2, u"ab"},
      {"shortest three-byte form", "\xE0\xA0\x80", 1, u"\u0800"},
      {"bad continuation", "a\xE4\xB8" "b", 1, u"a"},
      {"cut at the end", "a\xE4\xB8", 1, u"a"},
      {"stray continuation", "a\x80" "b", 1, u"a"},
      {"lead byte above 0xEF", "a\xF8\x80\x80\x80\x80", 1, u"a"},
  };
  for (const auto& c : cases) {
    TCHAR out[16];
    std::fill(std::begin(out), std::end(out), TCHAR(0xAAAA));
    EXPECT_EQ(utf2unicode(c.utf8.c_str(), out, 16), c.result) << c.name;
    EXPECT_EQ(std::u16string(out), c.units) << c.name;
    // The measuring call has to stop at the same place as the real one, or a buffer sized by it
    // would not match.
    EXPECT_EQ(utf2unicode(c.utf8.c_str(), nullptr, 0), c.result) << c.name;
  }
}

TEST(TextConvertUtf8, DecodesAtMostCountCharacters) {
  TCHAR out[4] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
  EXPECT_EQ(utf2unicode("abc", out, 2), 2);
  // A full output is not terminated: the third unit keeps its marker.
  EXPECT_EQ(std::u16string(out, 3), (std::u16string{u'a', u'b', 0xAAAA}));
}

// The wrappers cut at a whole character and terminate inside their size.
TEST(TextConvertWrappers, TerminateWithinTheirSize) {
  // Here the size passed to a wrapper includes the terminator, so one byte or unit holds only the
  // zero.
  const TCHAR text[] = {u'A', 0x4E2D, u'B', 0};  // GBK "A" D6 D0 "B", UTF-8 "A" E4 B8 AD "B"
  struct ByteCase {
    const char* name;
    char* (*convert)(const TCHAR*, char*, int);
    int size;
    std::string bytes;
  };
  // When a character is cut, TChar2Utf8 ends the text where that character began and also clears
  // the last byte of the size. The byte between them keeps its 'x', which is why that row reads
  // 'A', 0, 'x', 0.
  const ByteCase byteCases[] = {
      {"TChar2Char exact length", TChar2Char, 4, Bytes({'A', 0xD6, 0xD0, 0})},
      {"TChar2Char cut in a character", TChar2Char, 3, Bytes({'A', 0, 0})},
      {"TChar2Char room left", TChar2Char, 6, Bytes({'A', 0xD6, 0xD0, 'B', 0})},
      {"TChar2Char one byte", TChar2Char, 1, Bytes({0})},
      {"TChar2Utf8 exact length", TChar2Utf8, 5, Bytes({'A', 0xE4, 0xB8, 0xAD, 0})},
      {"TChar2Utf8 cut in a character", TChar2Utf8, 4, Bytes({'A', 0, 'x', 0})},
      {"TChar2Utf8 one byte", TChar2Utf8, 1, Bytes({0})},
  };
  for (const auto& c : byteCases) {
    char out[8];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(c.convert(text, out, c.size), out) << c.name;
    EXPECT_EQ(std::string(out, c.bytes.size()), c.bytes) << c.name;
    // Holds even when the text ends earlier: with size 6 the terminator is at index 4 and index 5
    // is cleared as well.
    EXPECT_EQ(out[c.size - 1], 0) << c.name;
    EXPECT_EQ(out[c.size], 'x') << c.name;
  }

  struct UnitCase {
    const char* name;
    TCHAR* (*convert)(const char*, TCHAR*, int);
    std::string in;
    int count;
    std::u16string units;
  };
  // Three units hold 'A', the Chinese character and the zero, so the 'B' is dropped.
  const UnitCase unitCases[] = {
      {"Char2TChar full", Char2TChar, Bytes({'A', 0xD6, 0xD0, 'B'}), 3, std::u16string(u"A\u4E2D") + u'\0'},
      {"Char2TChar one unit", Char2TChar, "AB", 1, std::u16string(1, u'\0')},
      {"Utf8_2TChar full", Utf8_2TChar, "A\xE4\xB8\xAD" "B", 3, std::u16string(u"A\u4E2D") + u'\0'},
      {"Utf8_2TChar one unit", Utf8_2TChar, "AB", 1, std::u16string(1, u'\0')},
  };
  for (const auto& c : unitCases) {
    TCHAR out[8];
    std::fill(std::begin(out), std::end(out), TCHAR(0xAAAA));
    EXPECT_EQ(c.convert(c.in.c_str(), out, c.count), out) << c.name;
    EXPECT_EQ(std::u16string(out, c.units.size()), c.units) << c.name;
    EXPECT_EQ(out[c.count], 0xAAAA) << c.name;
  }
}

// With a null output, or a size of zero or less, a wrapper hands back the pointer it was given and
// writes nothing.
TEST(TextConvertWrappers, LeaveMissingOutputsAlone) {
  char bytes[2] = {'x', 'x'};
  TCHAR units[2] = {0xAAAA, 0xAAAA};
  EXPECT_EQ(TChar2Char(u"a", nullptr, 8), nullptr);
  EXPECT_EQ(TChar2Utf8(u"a", bytes, 0), bytes);
  EXPECT_EQ(Char2TChar("a", units, 0), units);
  EXPECT_EQ(Utf8_2TChar("a", units, -1), units);
  EXPECT_EQ(bytes[0], 'x');
  EXPECT_EQ(units[0], 0xAAAA);
  EXPECT_EQ(TCharJt2Ft(nullptr), nullptr);
}

TEST(TextConvertJt2Ft, MapsSimplifiedAndLeavesTheRest) {
  struct Case {
    TCHAR in;
    TCHAR out;
  };
  const Case cases[] = {
      {0x4E07, 0x842C}, {0x4E0E, 0x8207}, {0x4E11, 0x919C}, {0x9F9F, 0x9F9C},  // table ends
      {0x4E2D, 0x4E2D},                                                       // no simplified form
      {0x842C, 0x842C}, {0x9F9C, 0x9F9C},                                     // already traditional
      {0x51FA, 0x51FA}, {0x5343, 0x5343},  // usual form is itself, not a rarer variant
      {u'A', u'A'}, {0x4E06, 0x4E06}, {0x9FA0, 0x9FA0},
  };
  for (const auto& c : cases) {
    // The conversion works in place and returns its argument. The leading 'x' shows that the
    // neighbour of a converted unit stays as it is.
    TCHAR text[3] = {u'x', c.in, 0};
    EXPECT_EQ(TCharJt2Ft(text), text);
    EXPECT_EQ(text[0], u'x');
    EXPECT_EQ(text[1], c.out) << std::hex << c.in;
  }
}

// Traditional output never converts again, and nothing outside the range moves.
TEST(TextConvertJt2Ft, ConvertingTwiceChangesNothingMore) {
  std::vector<TCHAR> all;
  // A zero would end the string early, so the values start at 1 and unit u sits at index u - 1.
  for (unsigned u = 1; u <= 0xFFFF; ++u) all.push_back(static_cast<TCHAR>(u));
  all.push_back(0);
  std::vector<TCHAR> once = all;
  jt2ftUnicode(once.data());
  std::vector<TCHAR> twice = once;
  jt2ftUnicode(twice.data());
  EXPECT_EQ(once, twice);
  for (unsigned u = 1; u <= 0xFFFF; ++u) {
    if (u >= 0x4E07 && u <= 0x9F9F) continue;
    ASSERT_EQ(once[u - 1], u) << std::hex << u;
  }
}

}  // namespace
