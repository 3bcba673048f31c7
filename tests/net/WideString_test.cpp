#include "net/WideString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr TCHAR kFill = 0xAAAA;

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(WideString, Length) {
  EXPECT_EQ(lstrlenW(u""), 0);
  EXPECT_EQ(lstrlenW(u"abc\u4E2D"), 4);
}

struct CompareCase {
  const char16_t* a;
  const char16_t* b;
  int n;
  int cmp;    // lstrcmpW, exact
  int icmp;   // sign of lstricmpW
  int ncmp;   // sign of lstrncmpW
  int nicmp;  // sign of lstrnicmpW
};

TEST(WideString, Comparisons) {
  const CompareCase cases[] = {
      {u"abc", u"abc", 3, 0, 0, 0, 0},
      {u"abc", u"ab", 3, 1, 1, 1, 1},      // a text against its own prefix
      {u"ab", u"abc", 3, -1, -1, -1, -1},
      {u"abc", u"abd", 2, -1, -1, 0, 0},   // differ beyond n
      {u"abc", u"xyz", 0, -1, -1, 0, 0},   // n = 0 is always equal
      {u"ABC", u"abc", 3, -1, 0, -1, 0},   // case folds A-Z only
      {u"\u00C0", u"\u00E0", 1, -1, -1, -1, -1},
      {u"\uFFFF", u"a", 1, 1, 1, 1, 1},    // units compare unsigned
      {u"a[", u"A{", 2, 1, -1, 1, -1},     // '[' sits between 'Z' and 'a'
  };
  for (const auto& c : cases) {
    const TCHAR* a = c.a;
    const TCHAR* b = c.b;
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(lstrcmpW(a, b), c.cmp);
    EXPECT_EQ(Sign(lstricmpW(a, b)), c.icmp);
    EXPECT_EQ(Sign(lstrncmpW(a, b, c.n)), c.ncmp);
    EXPECT_EQ(Sign(lstrnicmpW(a, b, c.n)), c.nicmp);
  }
  // The result is the difference of the deciding units.
  EXPECT_EQ(lstricmpW(u"aBc", u"abE"), u'c' - u'e');
  EXPECT_EQ(lstrncmpW(u"ab", u"a", 5), u'b');
  EXPECT_EQ(lstrnicmpW(u"ABX", u"aby", 3), u'x' - u'y');
}

struct CopyCase {
  const char* name;
  const char16_t* src;
  int n;
  std::u16string dst;  // the 6 units of dst afterwards
};

TEST(WideString, CopyWithLimit) {
  const CopyCase cases[] = {
      {"terminator with room: one more zero", u"ab", 5, {u'a', u'b', 0, 0, kFill, kFill}},
      {"terminator fills n", u"ab", 3, {u'a', u'b', 0, kFill, kFill, kFill}},
      {"n runs out first", u"abcd", 2, {u'a', u'b', kFill, kFill, kFill, kFill}},
      {"nothing copied", u"ab", 0, {kFill, kFill, kFill, kFill, kFill, kFill}},
  };
  for (const auto& c : cases) {
    TCHAR dst[6];
    std::fill(std::begin(dst), std::end(dst), kFill);
    EXPECT_EQ(lstrncpyW(dst, c.src, c.n), dst) << c.name;
    EXPECT_EQ(std::u16string(dst, 6), c.dst) << c.name;
  }
  TCHAR dst[6];
  std::fill(std::begin(dst), std::end(dst), kFill);
  EXPECT_EQ(lstrcpyW(dst, u"abc"), dst);
  EXPECT_EQ(std::u16string(dst, 5), (std::u16string{u'a', u'b', u'c', 0, kFill}));
}

struct CatCase {
  const char* name;
  const char16_t* src;
  int n;
  std::u16string dst;  // the 7 units of dst afterwards; dst starts as "xy"
};

TEST(WideString, Append) {
  const CatCase cases[] = {
      {"whole text", u"abc", 9, {u'x', u'y', u'a', u'b', u'c', 0, kFill}},
      {"n runs out: still terminated", u"abc", 2, {u'x', u'y', u'a', u'b', 0, kFill, kFill}},
      {"n = 0", u"abc", 0, {u'x', u'y', 0, kFill, kFill, kFill, kFill}},
  };
  for (const auto& c : cases) {
    TCHAR dst[7];
    std::fill(std::begin(dst), std::end(dst), kFill);
    dst[0] = u'x', dst[1] = u'y', dst[2] = 0;
    EXPECT_EQ(lstrncatW(dst, c.src, c.n), dst) << c.name;
    EXPECT_EQ(std::u16string(dst, 7), c.dst) << c.name;
  }
  TCHAR dst[7] = {u'x', 0};
  EXPECT_EQ(lstrcatW(dst, u"abc"), dst);
  EXPECT_EQ(std::u16string(dst), u"xabc");
}

TEST(WideString, Search) {
  const TCHAR* s = u"abcabc";
  EXPECT_EQ(strchrW(s, u'b'), s + 1);
  EXPECT_EQ(strchrW(s, 0), s + 6);
  EXPECT_EQ(strchrW(s, u'z'), nullptr);
  EXPECT_EQ(strrchrW(s, u'b'), s + 4);
  EXPECT_EQ(strrchrW(s, u'z'), nullptr);
  EXPECT_EQ(strstrW(s, u"ca"), s + 2);
  EXPECT_EQ(strstrW(s, u"abc"), s);
  EXPECT_EQ(strstrW(s, u""), s);
  EXPECT_EQ(strstrW(s, u"abd"), nullptr);
  EXPECT_EQ(strstrW(s, u"abcabcx"), nullptr);
  const TCHAR* empty = u"";
  EXPECT_EQ(strstrW(empty, u""), empty);
  EXPECT_EQ(strstrW(empty, u"a"), nullptr);
}

}  // namespace
