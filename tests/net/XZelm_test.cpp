#include "net/XZelm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/WireReader.h"

namespace {

using XZelm::xmessage;
using XZelm::xvalue;
using Bytes = std::vector<uint8_t>;

Bytes Encoded(const xvalue& v) {
  Bytes out(1 + v.getEncodeSize());
  uint8_t* end = v.encode(out.data());
  EXPECT_EQ(end, out.data() + out.size());
  return out;
}

// Decodes from a heap copy of exactly the given bytes, so a read past them is caught.
bool DecodeExact(xmessage& m, const Bytes& bytes) {
  std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size() ? bytes.size() : 1]);
  if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
  return m.decode(copy.get(), static_cast<uint32_t>(bytes.size()));
}

TEST(XZelm, ReferenceMessageEncodesToItsBytes) {
  xmessage m("");
  m.set("sID", uint16_t{7});
  const Bytes expected = {0x00, 0x01, 0x00, 0x03, 0x73, 0x49, 0x44, 0x04, 0x07, 0x00};
  EXPECT_EQ(m.getEncodeSize(), 10u);
  EXPECT_EQ(m.encode(), expected);
  uint8_t raw[10];
  ASSERT_TRUE(m.encode(raw));
  EXPECT_EQ(Bytes(raw, raw + 10), expected);

  xmessage back;
  ASSERT_TRUE(DecodeExact(back, expected));
  EXPECT_EQ(back.name(), "");
  EXPECT_EQ(back.get_uint16("sID", 0), 7);
  EXPECT_EQ(back, m);
}

TEST(XZelm, EveryKindEncodesItsValue) {
  const uint8_t blob[] = {0xDE, 0xAD, 0x00, 0xBE};
  struct Case {
    xvalue value;
    Bytes bytes;  // kind byte and value
    uint32_t data_size;
  };
  const Case cases[] = {
      {xvalue(), {0}, 0},
      {xvalue(int8_t{-2}), {1, 0xFE}, 1},
      {xvalue(uint8_t{200}), {2, 200}, 1},
      {xvalue(int16_t{-2}), {3, 0xFE, 0xFF}, 2},
      {xvalue(uint16_t{0x1234}), {4, 0x34, 0x12}, 2},
      {xvalue(int32_t{-2}), {5, 0xFE, 0xFF, 0xFF, 0xFF}, 4},
      {xvalue(uint32_t{0x12345678}), {6, 0x78, 0x56, 0x34, 0x12}, 4},
      {xvalue(int64_t{-2}), {7, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 8},
      {xvalue(uint64_t{0x0102030405060708}), {8, 8, 7, 6, 5, 4, 3, 2, 1}, 8},
      {xvalue(1.0f), {9, 0x00, 0x00, 0x80, 0x3F}, 4},
      {xvalue(-2.0), {10, 0, 0, 0, 0, 0, 0, 0x00, 0xC0}, 8},
      {xvalue("ab"), {11, 3, 0, 'a', 'b', 0}, 3},
      {xvalue(std::string("a\0b", 3)), {11, 4, 0, 'a', 0, 'b', 0}, 4},
      {xvalue(static_cast<const char*>(nullptr)), {11, 0, 0}, 0},
      {xvalue(u"h\x4E2D"), {12, 6, 0, 'h', 0, 0x2D, 0x4E, 0, 0}, 6},
      {xvalue(static_cast<const TCHAR*>(nullptr)), {12, 0, 0}, 0},
      {xvalue(blob, 4), {13, 4, 0, 0xDE, 0xAD, 0x00, 0xBE}, 4},
      {xvalue(static_cast<const uint8_t*>(nullptr), 4), {13, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.value.kind()});
    EXPECT_EQ(Encoded(c.value), c.bytes);
    EXPECT_EQ(c.value.getEncodeSize(), c.bytes.size() - 1);
    EXPECT_EQ(c.value.getDataSize(), c.data_size);

    // And it decodes back to an equal value, consuming exactly its bytes.
    xvalue back(uint8_t{9});
    const uint8_t* end = back.decode(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(end, c.bytes.data() + c.bytes.size());
    EXPECT_EQ(back, c.value);
  }
}

TEST(XZelm, CharTextWithoutTerminatorGetsOne) {
  const Bytes wire = {0, 1, 0, 1, 't', 11, 2, 0, 'o', 'k'};
  xmessage m;
  ASSERT_TRUE(DecodeExact(m, wire));
  EXPECT_STREQ(m.get_charptr("t", nullptr), "ok");
  EXPECT_EQ(m.getDataSize("t"), 3u);
  EXPECT_TRUE(*m.get("t") == "ok");
  EXPECT_TRUE(*m.get("t") == std::string("ok"));
}

TEST(XZelm, TextRevisionTable) {
  struct Case {
    const char* name;
    Bytes value;  // kind, length, bytes
    bool ok;
    uint32_t revised_length;
  };
  const Case cases[] = {
      {"wide text of odd length", {12, 3, 0, 'a', 0, 0}, false, 0},
      {"wide text without terminator", {12, 2, 0, 'a', 0}, true, 4},
      {"wide text terminated", {12, 4, 0, 'a', 0, 0, 0}, true, 4},
      {"wide text of length 0", {12, 0, 0}, true, 0},
      {"char text terminated", {11, 2, 0, 'a', 0}, true, 2},
      {"char text of length 0", {11, 0, 0}, true, 0},
      {"blob is left alone", {13, 2, 0, 'a', 'b'}, true, 2},
  };
  for (const Case& c : cases) {
    Bytes wire = {0, 1, 0, 1, 'f'};
    wire.insert(wire.end(), c.value.begin(), c.value.end());
    xmessage m;
    EXPECT_EQ(DecodeExact(m, wire), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(m.getDataSize("f"), c.revised_length) << c.name;
    }
  }
}

// A text that already fills its u16 length cannot take a terminator without wrapping
// the length the next time it is encoded.
TEST(XZelm, FullLengthTextWithoutTerminatorIsRefused) {
  Bytes wire = {0, 1, 0, 1, 't', 11, 0xFF, 0xFF};
  wire.resize(wire.size() + 0xFFFF, 'x');
  xmessage m;
  EXPECT_FALSE(DecodeExact(m, wire));
  wire[wire.size() - 1] = 0;  // terminated: fine
  xmessage n;
  ASSERT_TRUE(DecodeExact(n, wire));
  EXPECT_EQ(n.getDataSize("t"), 0xFFFFu);
  EXPECT_EQ(n.encode(), wire);
}

TEST(XZelm, TypedGettersWantExactlyTheirKind) {
  xmessage m("", {{"i8", xvalue(int8_t{-8})},     {"u8", xvalue(uint8_t{8})},
                  {"i16", xvalue(int16_t{-16})},  {"u16", xvalue(uint16_t{16})},
                  {"i32", xvalue(int32_t{-32})},  {"u32", xvalue(uint32_t{32})},
                  {"i64", xvalue(int64_t{-64})},  {"u64", xvalue(uint64_t{64})},
                  {"f", xvalue(0.5f)},            {"d", xvalue(0.25)},
                  {"t", xvalue("txt")},           {"w", xvalue(u"wide")}});
  EXPECT_EQ(m.get_int8("i8", 0), -8);
  EXPECT_EQ(m.get_uint8("u8", 0), 8);
  EXPECT_EQ(m.get_int16("i16", 0), -16);
  EXPECT_EQ(m.get_uint16("u16", 0), 16);
  EXPECT_EQ(m.get_int32("i32", 0), -32);
  EXPECT_EQ(m.get_uint32("u32", 0), 32u);
  EXPECT_EQ(m.get_int64("i64", 0), -64);
  EXPECT_EQ(m.get_uint64("u64", 0), 64u);
  EXPECT_EQ(m.get_float32("f", 0), 0.5f);
  EXPECT_EQ(m.get_double64("d", 0), 0.25);
  EXPECT_STREQ(m.get_charptr("t", nullptr), "txt");
  EXPECT_EQ(std::u16string(m.get_wcharptr("w", nullptr)), u"wide");
  EXPECT_EQ(std::memcmp(m.get_uint8ptr("t", nullptr), "txt", 4), 0);

  // No conversion between kinds: a neighbour of the same width or sign gives the default.
  EXPECT_EQ(m.get_uint16("u32", 99), 99);
  EXPECT_EQ(m.get_int8("u8", 99), 99);
  EXPECT_EQ(m.get_uint32("i32", 99), 99u);
  EXPECT_EQ(m.get_int64("u64", 99), 99);
  EXPECT_EQ(m.get_double64("f", 9.0), 9.0);
  EXPECT_EQ(m.get_float32("d", 9.0f), 9.0f);
  EXPECT_EQ(m.get_int32("missing", 99), 99);
  const char* def = "default";
  EXPECT_EQ(m.get_charptr("w", def), def);
  EXPECT_EQ(m.get_wcharptr("t", u"d"), std::u16string(u"d"));
  EXPECT_EQ(m.get_uint8ptr("u8", nullptr), nullptr);
  EXPECT_EQ(m.getDataSize("missing"), 0u);
  EXPECT_EQ(m.getDataSize("w"), 10u);
}

TEST(XZelm, Equality) {
  EXPECT_EQ(xvalue(uint8_t{5}), xvalue(uint8_t{5}));
  EXPECT_EQ(xvalue(uint16_t{5}), xvalue(uint16_t{5}));
  EXPECT_EQ(xvalue(uint32_t{5}), xvalue(uint32_t{5}));
  EXPECT_EQ(xvalue(uint64_t{5}), xvalue(uint64_t{5}));
  EXPECT_NE(xvalue(uint8_t{5}), xvalue(int8_t{5}));
  EXPECT_NE(xvalue(uint16_t{5}), xvalue(uint32_t{5}));
  EXPECT_NE(xvalue(uint16_t{5}), xvalue(uint16_t{6}));
  EXPECT_EQ(xvalue(), xvalue());
  EXPECT_EQ(xvalue("ab"), xvalue(std::string("ab")));
  EXPECT_NE(xvalue("ab"), xvalue("abc"));
  EXPECT_EQ(xvalue(static_cast<const char*>(nullptr)), xvalue(static_cast<const char*>(nullptr)));
  EXPECT_NE(xvalue(static_cast<const char*>(nullptr)), xvalue(""));
  const uint8_t b1[] = {1, 2}, b2[] = {1, 3};
  EXPECT_EQ(xvalue(b1, 2), xvalue(b1, 2));
  EXPECT_NE(xvalue(b1, 2), xvalue(b2, 2));
  EXPECT_NE(xvalue(b1, 2), xvalue(b1, 1));

  // Against C values: exactly the kind that type builds.
  EXPECT_TRUE(xvalue(uint16_t{7}) == uint16_t{7});
  EXPECT_FALSE(xvalue(uint16_t{7}) == uint32_t{7});
  EXPECT_TRUE(xvalue(int32_t{-1}) == -1);
  EXPECT_TRUE(xvalue(0.5) == 0.5);
  EXPECT_FALSE(xvalue(0.5f) == 0.5);
  EXPECT_TRUE(xvalue("x") == "x");
  EXPECT_FALSE(xvalue("x") == "xy");
  EXPECT_TRUE(xvalue(static_cast<const char*>(nullptr)) == static_cast<const char*>(nullptr));
  EXPECT_FALSE(xvalue("x") == static_cast<const char*>(nullptr));
  EXPECT_TRUE(xvalue(u"x") == u"x");
  EXPECT_FALSE(xvalue(u"x") == u"");
  EXPECT_FALSE(xvalue(u"x") == "x");
  EXPECT_TRUE(xvalue(std::string("a\0b", 3)) == std::string("a\0b", 3));
  EXPECT_FALSE(xvalue("a") == std::string("a\0b", 3));

  // Messages compare by name and field set, whatever the order the fields were set in.
  xmessage a("m", {{"x", xvalue(uint8_t{1})}, {"y", xvalue("t")}});
  xmessage b("m", {{"y", xvalue("t")}, {"x", xvalue(uint8_t{1})}});
  EXPECT_EQ(a, b);
  b.set("x", uint8_t{2});
  EXPECT_NE(a, b);
  EXPECT_NE(a, xmessage("n", {{"x", xvalue(uint8_t{1})}, {"y", xvalue("t")}}));
}

TEST(XZelm, ValuesOwnDeepCopies) {
  std::string text = "hello";
  xvalue a(text);
  xvalue b(a);
  xvalue c;
  c = a;
  a = xvalue(uint8_t{1});
  EXPECT_TRUE(b == "hello");
  EXPECT_TRUE(c == "hello");
  EXPECT_NE(b.text(), c.text());
  c = c;
  EXPECT_TRUE(c == "hello");
  xvalue moved(std::move(c));
  EXPECT_TRUE(moved == "hello");
}

TEST(XZelm, SetReplacesInPlaceAndDuplicatesKeepTheLast) {
  xmessage m("");
  m.set("a", uint8_t{1});
  m.set("b", uint8_t{2});
  m.set("a", "now text");
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m.fields()[0].first, "a");
  EXPECT_STREQ(m.get_charptr("a", nullptr), "now text");

  const Bytes dup = {0, 2, 0, 1, 'k', 2, 1, 1, 'k', 2, 9};
  xmessage d;
  ASSERT_TRUE(DecodeExact(d, dup));
  EXPECT_EQ(d.size(), 1u);
  EXPECT_EQ(d.get_uint8("k", 0), 9);
}

TEST(XZelm, NamesAreFoundAndDuplicatesKeepTheLastInSmallAndLargeMessages) {
  // Short and long texts (kept inside a value, or beside it), and counts on both sides
  // of where a message starts indexing its names.
  const std::string longText(300, 'L');
  for (int count : {1, 15, 16, 17, 40, 3000}) {
    xmessage sent("m");
    for (int i = 0; i < count; ++i) {
      const std::string name = "f" + std::to_string(i);
      if (i % 3 == 0)
        sent.set(name, static_cast<uint32_t>(i));
      else
        sent.set(name, i % 3 == 1 ? "t" + std::to_string(i) : longText + std::to_string(i));
    }
    Bytes wire = sent.encode();
    // The first field again at the end, with another value: the last one counts.
    const Bytes again = {2, 'f', '0', XZelm::kUint32, 7, 0, 0, 0};
    wire.insert(wire.end(), again.begin(), again.end());
    // Name "m" (length byte and letter), then the u16 count.
    wire[2] = static_cast<uint8_t>((count + 1) & 0xFF);
    wire[3] = static_cast<uint8_t>((count + 1) >> 8);
    xmessage got;
    ASSERT_TRUE(DecodeExact(got, wire)) << count;
    ASSERT_EQ(got.size(), static_cast<size_t>(count)) << count;
    EXPECT_EQ(got.get_uint32("f0", 0), 7u) << count;
    for (int i = 1; i < count; ++i) {
      const std::string name = "f" + std::to_string(i);
      const xvalue* v = got.get(name);
      ASSERT_NE(v, nullptr) << count << " " << name;
      EXPECT_TRUE(*v == *sent.get(name)) << count << " " << name;
    }
    EXPECT_EQ(got.get("f" + std::to_string(count)), nullptr);
    // A copy owns its texts and keeps finding its names after more are set.
    xmessage copy(got);
    got.set("f1", uint8_t{1});
    copy.set("extra", uint8_t{2});
    EXPECT_EQ(copy.get_uint8("extra", 0), 2) << count;
    EXPECT_EQ(got.get("extra"), nullptr) << count;
    if (count > 1) {
      EXPECT_TRUE(*copy.get("f1") == *sent.get("f1")) << count;
    }
  }
}

TEST(XZelm, AFieldThatFailsLeavesTheFieldsBeforeIt) {
  // "a" = 1, then "b" whose text runs past the body.
  const Bytes wire = {0, 2, 0, 1, 'a', XZelm::kUint8, 1, 1, 'b', XZelm::kCharText, 9, 0, 'x'};
  xmessage m;
  EXPECT_FALSE(DecodeExact(m, wire));
  EXPECT_EQ(m.size(), 1u);
  EXPECT_EQ(m.get_uint8("a", 0), 1);
  EXPECT_EQ(m.get("b"), nullptr);
}

xmessage MultiFieldMessage() {
  const uint8_t blob[] = {1, 2, 3, 4, 5};
  return xmessage("multi", {{"a", xvalue(uint8_t{1})},
                            {"bb", xvalue(int16_t{-3})},
                            {"c", xvalue(uint32_t{0xCAFEBABE})},
                            {"none", xvalue()},
                            {"d", xvalue(int64_t{-1234567890123})},
                            {"txt", xvalue("some text")},
                            {"w", xvalue(u"wide text")},
                            {"blob", xvalue(blob, 5)},
                            {"f", xvalue(3.25f)},
                            {"g", xvalue(-1e100)}});
}

TEST(XZelm, EveryTruncatedPrefixFailsCleanly) {
  const Bytes full = MultiFieldMessage().encode();
  ASSERT_EQ(full.size(), MultiFieldMessage().getEncodeSize());
  for (size_t n = 0; n < full.size(); ++n) {
    xmessage m;
    EXPECT_FALSE(DecodeExact(m, Bytes(full.begin(), full.begin() + n))) << "prefix " << n;
  }
  xmessage whole;
  ASSERT_TRUE(DecodeExact(whole, full));
  EXPECT_EQ(whole, MultiFieldMessage());
  // Bytes behind the last field are ignored.
  Bytes longer = full;
  longer.insert(longer.end(), {0xFF, 0xFF, 0xFF});
  xmessage more;
  ASSERT_TRUE(DecodeExact(more, longer));
  EXPECT_EQ(more, MultiFieldMessage());
}

TEST(XZelm, MalformedPayloadsAreRefused) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"two bytes", {0, 0}},
      {"name longer than the payload", {9, 'a', 'b', 0, 0}},
      {"count cut", {0, 1}},
      {"unknown kind 14", {0, 1, 0, 1, 'k', 14}},
      {"unknown kind 255", {0, 1, 0, 1, 'k', 255, 0, 0}},
      {"field name past the end", {0, 1, 0, 5, 'k'}},
      {"fewer fields than counted", {0, 2, 0, 1, 'k', 2, 1}},
      {"text length past the end", {0, 1, 0, 1, 'k', 11, 0xFF, 0xFF, 'a', 0}},
      {"blob length past the end", {0, 1, 0, 1, 'k', 13, 3, 0, 1, 2}},
      {"last field one byte short", {0, 1, 0, 1, 'k', 6, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    xmessage m;
    EXPECT_FALSE(DecodeExact(m, c.bytes)) << c.name;
  }
  // The smallest message: empty name, no fields.
  xmessage empty;
  EXPECT_TRUE(DecodeExact(empty, {0, 0, 0}));
  EXPECT_EQ(empty.size(), 0u);
}

TEST(XZelm, EncodingRefusesLengthsThatWouldWrap) {
  const std::string just_fits(0xFFFE, 'x');  // 65535 with its terminator
  xmessage ok("", {{"t", xvalue(just_fits)}});
  const Bytes wire = ok.encode();
  ASSERT_EQ(wire.size(), ok.getEncodeSize());
  xmessage back;
  ASSERT_TRUE(DecodeExact(back, wire));
  EXPECT_EQ(back, ok);

  struct Case {
    const char* name;
    xvalue value;
  };
  const std::string text(0xFFFF, 'x');
  const std::u16string wide(0x8000, u'x');
  const std::vector<uint8_t> blob(0x10000, 7);
  const Case cases[] = {
      {"char text of 65536", xvalue(text)},
      {"c string of 65536", xvalue(text.c_str())},
      {"wide text of 65538", xvalue(wide.c_str())},
      {"blob of 65536", xvalue(blob.data(), static_cast<uint32_t>(blob.size()))},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.value.encodable()) << c.name;
    uint8_t out[4];
    EXPECT_EQ(c.value.encode(out), nullptr) << c.name;
    xmessage m("", {{"f", c.value}});
    EXPECT_FALSE(m.encodable()) << c.name;
    EXPECT_TRUE(m.encode().empty()) << c.name;
    EXPECT_GT(m.getEncodeSize(), 0x10000u) << "a size limit refuses it too";
  }
  const std::vector<uint8_t> largest_blob(0xFFFF, 1);
  EXPECT_TRUE(xvalue(largest_blob.data(), 0xFFFF).encodable());

  xmessage crowded("");
  for (int i = 0; i <= 0xFFFF; ++i) crowded.set(std::to_string(i), xvalue());
  EXPECT_FALSE(crowded.encodable());
  EXPECT_TRUE(crowded.encode().empty());
}

TEST(XZelm, EncodeNeedsTheRoomItReports) {
  const xmessage m = MultiFieldMessage();
  std::vector<uint8_t> out(m.getEncodeSize());
  EXPECT_FALSE(m.encode(out.data(), out.size() - 1));
  EXPECT_TRUE(m.encode(out.data(), out.size()));
  EXPECT_FALSE(m.encode(nullptr, 100));
}

TEST(XZelm, LongNamesAreCutTo255) {
  const std::string long_name(300, 'n');
  xmessage m(long_name, {{long_name, xvalue(uint8_t{3})}});
  EXPECT_EQ(m.getEncodeSize(), 255u + 3 + 255 + 2 + 1);
  const Bytes wire = m.encode();
  ASSERT_EQ(wire.size(), m.getEncodeSize());
  EXPECT_EQ(wire[0], 255);
  xmessage back;
  ASSERT_TRUE(DecodeExact(back, wire));
  EXPECT_EQ(back.name(), long_name.substr(0, 255));
  EXPECT_EQ(back.get_uint8(long_name.substr(0, 255), 0), 3);
}

TEST(XZelm, ValueDecodeChecksItsBounds) {
  const Bytes cases[] = {{}, {4, 1}, {11, 5, 0, 'a'}, {7, 1, 2, 3, 4, 5, 6, 7}, {20}};
  for (const Bytes& b : cases) {
    xvalue v("old");
    EXPECT_EQ(v.decode(b.data(), b.size()), nullptr);
    EXPECT_EQ(v.kind(), XZelm::kNone) << "a failed decode leaves nothing behind";
  }
}

}  // namespace
