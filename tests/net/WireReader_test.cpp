#include "net/WireReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using zg::WireReader;
using zg::WireWriter;

TEST(WireReader, ReadsLittleEndianIntegersInOrder) {
  const uint8_t body[] = {0x81, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xF0, 0xDE, 0xBC,
                          0x9A, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF};
  WireReader r(body, sizeof body);
  EXPECT_EQ(r.u8(), 0x81);
  EXPECT_EQ(r.u16(), 0x1234);
  EXPECT_EQ(r.u32(), 0x12345678u);
  EXPECT_EQ(r.u64(), 0x123456789ABCDEF0ull);
  EXPECT_EQ(r.remaining(), 5u);
  EXPECT_EQ(r.i8(), -2);
  EXPECT_EQ(r.i32(), -1);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_TRUE(r.canRead(0));
  EXPECT_FALSE(r.canRead(1));
}

TEST(WireReader, SignedAndFloatingValues) {
  std::vector<uint8_t> buf(64);
  WireWriter w(buf.data(), buf.size());
  w.i16(-2);
  w.i32(-70000);
  w.i64(-5000000000LL);
  w.f32(1.5f);
  w.f64(-0.25);
  ASSERT_TRUE(w.ok());
  WireReader r(buf.data(), w.position());
  EXPECT_EQ(r.i16(), -2);
  EXPECT_EQ(r.i32(), -70000);
  EXPECT_EQ(r.i64(), -5000000000LL);
  EXPECT_EQ(r.f32(), 1.5f);
  EXPECT_EQ(r.f64(), -0.25);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 0u);
}

// Every read of every width, on a body one byte short of it: nothing is read, zero comes
// back, and the reader stays short for whatever follows.
TEST(WireReader, AShortReadGivesZeroAndStaysShort) {
  const uint8_t body[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    size_t width;
    uint64_t (*read)(WireReader&);
  };
  const Case cases[] = {
      {1, [](WireReader& r) -> uint64_t { return r.u8(); }},
      {2, [](WireReader& r) -> uint64_t { return r.u16(); }},
      {4, [](WireReader& r) -> uint64_t { return r.u32(); }},
      {8, [](WireReader& r) -> uint64_t { return r.u64(); }},
      {2, [](WireReader& r) -> uint64_t { return static_cast<uint64_t>(r.i16()); }},
      {8, [](WireReader& r) -> uint64_t { return static_cast<uint64_t>(r.i64()); }},
  };
  for (const Case& c : cases) {
    WireReader r(body, c.width - 1);
    EXPECT_EQ(c.read(r), 0u) << c.width;
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.position(), 0u);
    // Even a read that would fit now fails: the body is already known to be cut.
    EXPECT_FALSE(r.canRead(0));
    EXPECT_EQ(r.u8(), 0u);
    EXPECT_EQ(r.view(0), nullptr);
  }
}

TEST(WireReader, BlocksViewsAndSkips) {
  const uint8_t body[] = {9, 8, 7, 6, 5, 4};
  WireReader r(body, sizeof body);
  uint8_t two[2];
  EXPECT_TRUE(r.bytes(two, 2));
  EXPECT_EQ(two[0], 9);
  EXPECT_EQ(two[1], 8);
  EXPECT_TRUE(r.skip(1));
  const uint8_t* v = r.view(2);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v, body + 3);
  uint8_t four[4] = {1, 1, 1, 1};
  EXPECT_FALSE(r.bytes(four, 4));
  for (uint8_t b : four) EXPECT_EQ(b, 0) << "a short block is zero-filled";
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.skip(0));
}

TEST(WireReader, HugeLengthsDoNotWrapTheCheck) {
  const uint8_t body[4] = {};
  WireReader r(body, sizeof body);
  r.u8();
  EXPECT_FALSE(r.canRead(SIZE_MAX));
  EXPECT_EQ(r.view(SIZE_MAX), nullptr);
  EXPECT_FALSE(r.ok());
}

TEST(WireReader, NullBodyReadsAsEmpty) {
  WireReader r(nullptr, 100);
  EXPECT_EQ(r.size(), 0u);
  EXPECT_EQ(r.u8(), 0);
  EXPECT_FALSE(r.ok());
}

TEST(WireReader, FixedTextFieldsAreTerminatedInsideTheField) {
  struct Case {
    std::vector<uint8_t> field;  // 4 units
    std::u16string expected;
  };
  const Case cases[] = {
      {{'a', 0, 'b', 0, 0, 0, 'z', 0}, u"ab"},           // terminated early; rest ignored
      {{'a', 0, 'b', 0, 'c', 0, 0, 0}, u"abc"},          // fills the field exactly
      {{'a', 0, 'b', 0, 'c', 0, 'd', 0}, u"abc"},        // no terminator: last unit lost
      {{0x34, 0x12, 0xFF, 0xFE, 0, 0, 0, 0}, u"\x1234\xFEFF"},  // units are little-endian
      {{0, 0, 'x', 0, 'y', 0, 'z', 0}, u""},
  };
  for (const Case& c : cases) {
    WireReader r(c.field.data(), c.field.size());
    TCHAR out[4];
    ASSERT_TRUE(r.tchars(out, 4));
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(std::u16string(out), c.expected);
  }
  // A field cut short is refused and comes out empty.
  const uint8_t cut[] = {'a', 0, 'b', 0, 'c'};
  WireReader r(cut, sizeof cut);
  TCHAR out[3] = {'q', 'q', 'q'};
  EXPECT_FALSE(r.tchars(out, 3));
  EXPECT_EQ(out[0], 0);
  EXPECT_FALSE(r.ok());
}

TEST(WireReader, FixedCharFieldsAreTerminatedInsideTheField) {
  const char body[] = {'h', 'e', 'l', 'l', 'o', 'w'};
  WireReader r(body, sizeof body);
  char out[4];
  ASSERT_TRUE(r.chars(out, 4));
  EXPECT_STREQ(out, "hel");
  char rest[3];
  EXPECT_FALSE(r.chars(rest, 3));
  EXPECT_STREQ(rest, "");
}

TEST(WireWriter, WritesLittleEndianAndRefusesWhatDoesNotFit) {
  uint8_t buf[7] = {};
  WireWriter w(buf, sizeof buf);
  EXPECT_TRUE(w.u16(0x1234));
  EXPECT_TRUE(w.u32(0xA1B2C3D4u));
  EXPECT_FALSE(w.u16(0xFFFF)) << "only one byte is left";
  EXPECT_FALSE(w.u8(1)) << "full is sticky";
  EXPECT_FALSE(w.ok());
  EXPECT_EQ(w.position(), 6u);
  const uint8_t expected[7] = {0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0};
  EXPECT_TRUE(std::equal(buf, buf + 7, expected));
}

TEST(WireWriter, FixedTextFieldsAreCutAndZeroFilled) {
  uint8_t buf[8];
  std::fill(buf, buf + 8, 0xEE);
  WireWriter w(buf, sizeof buf);
  ASSERT_TRUE(w.tchars(u"abcdef", 4));
  const uint8_t expected[8] = {'a', 0, 'b', 0, 'c', 0, 0, 0};
  EXPECT_TRUE(std::equal(buf, buf + 8, expected));

  std::fill(buf, buf + 8, 0xEE);
  WireWriter n(buf, sizeof buf);
  ASSERT_TRUE(n.tchars(nullptr, 4));
  for (uint8_t b : buf) EXPECT_EQ(b, 0);

  // What the writer writes, the reader reads back.
  WireReader r(buf, sizeof buf);
  TCHAR out[4];
  ASSERT_TRUE(r.tchars(out, 4));
  EXPECT_EQ(out[0], 0);
}

}  // namespace
