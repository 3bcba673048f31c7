#include "net/TextConvert.h"

#include <cstddef>
#include <cstring>

namespace {

struct GbkPair {
  uint16_t key;
  uint16_t value;
};

#include "net/GbkTable.inc"
#include "net/SimplifiedTraditionalTable.inc"

static_assert(sizeof(kGbkToUnicode) == sizeof(kUnicodeToGbk), "GBK tables must pair up");
static_assert(sizeof(kSimplified) == sizeof(kTraditional), "jt2ft tables must pair up");

constexpr TCHAR kQuestion = u'?';
constexpr WORD kUnknownGbk = 0x3F3F;
constexpr TCHAR kFirstSimplified = 0x4E07;
constexpr TCHAR kLastSimplified = 0x9F9F;

// The sorted pairs are the data; the lookups index tables built from them at compile
// time, so a character costs one or two loads instead of a dozen search steps.
constexpr unsigned kFirstLead = 0xA1, kLastLead = 0xF7, kFirstTrail = 0xA1, kLastTrail = 0xFE;
constexpr unsigned kLeads = kLastLead - kFirstLead + 1;
constexpr unsigned kTrails = kLastTrail - kFirstTrail + 1;
// A row per lead byte and one more, a cell per trail byte and one more: the last row and
// the last column hold the unknown code's "?", so any pair of bytes finds a cell
// without a range test (see kGbkRows).
constexpr unsigned kStride = kTrails + 1;
constexpr unsigned kCells = (kLeads + 1) * kStride;

constexpr bool InGbkArea(unsigned code) {
  unsigned lead = code >> 8, trail = code & 0xFF;
  return lead >= kFirstLead && lead <= kLastLead && trail >= kFirstTrail && trail <= kLastTrail;
}

constexpr unsigned CellOf(unsigned code) {
  return ((code >> 8) - kFirstLead) * kStride + ((code & 0xFF) - kFirstTrail);
}

// GBK code -> unit, one cell per code of the area; codes outside it are unknown.
struct GbkGrid {
  uint16_t unit[kCells];
};

constexpr GbkGrid MakeGbkGrid() {
  GbkGrid grid{};
  for (auto& u : grid.unit) u = kQuestion;
  for (const GbkPair& p : kGbkToUnicode) grid.unit[CellOf(p.key)] = p.value;
  return grid;
}

constexpr bool AllPairsInArea() {
  for (const GbkPair& p : kGbkToUnicode)
    if (!InGbkArea(p.key)) return false;
  return true;
}
static_assert(AllPairsInArea(), "every GBK pair lies in the area");

constexpr GbkGrid kGbkGrid = MakeGbkGrid();

// The grid's cell of a code is kGbkRows[lead] + kGbkColumns[trail]: a lead byte outside
// the area gives the last row, a trail byte outside it the last column.
struct GbkAxis {
  uint16_t offset[256];
};

constexpr GbkAxis MakeRows() {
  GbkAxis rows{};
  for (unsigned b = 0; b < 256; ++b)
    rows.offset[b] = static_cast<uint16_t>((b >= kFirstLead && b <= kLastLead ? b - kFirstLead : kLeads) * kStride);
  return rows;
}

constexpr GbkAxis MakeColumns() {
  GbkAxis columns{};
  for (unsigned b = 0; b < 256; ++b)
    columns.offset[b] = static_cast<uint16_t>(b >= kFirstTrail && b <= kLastTrail ? b - kFirstTrail : kTrails);
  return columns;
}

constexpr GbkAxis kGbkRows = MakeRows();
constexpr GbkAxis kGbkColumns = MakeColumns();

constexpr bool OutsideCellsAreUnknown() {
  for (unsigned lead = 0; lead < 256; ++lead)
    for (unsigned trail = 0; trail < 256; ++trail) {
      const unsigned cell = kGbkRows.offset[lead] + kGbkColumns.offset[trail];
      if (cell >= kCells) return false;
      if (!InGbkArea(lead << 8 | trail) && kGbkGrid.unit[cell] != kQuestion) return false;
    }
  return true;
}
static_assert(OutsideCellsAreUnknown(), "every byte pair finds a cell; outside the area it is unknown");

TCHAR GridLookup(unsigned lead, unsigned trail) {
  return kGbkGrid.unit[kGbkRows.offset[lead] + kGbkColumns.offset[trail]];
}

constexpr bool ReverseMatchesForward() {
  for (const GbkPair& p : kUnicodeToGbk)
    if (!InGbkArea(p.value) || kGbkGrid.unit[CellOf(p.value)] != p.key) return false;
  return true;
}
static_assert(ReverseMatchesForward(), "the two GBK tables are one mapping");

// Unit -> GBK code in pages of 256 by the high byte; page 0 is the empty page.
constexpr int CountUnitPages() {
  bool used[256] = {};
  int pages = 0;
  for (const GbkPair& p : kUnicodeToGbk) {
    if (!used[p.key >> 8]) ++pages;
    used[p.key >> 8] = true;
  }
  return pages;
}

constexpr int kUnitPages = CountUnitPages() + 1;

struct GbkPages {
  uint8_t page[256];
  uint16_t code[kUnitPages][256];
};
static_assert(kUnitPages <= 256, "page numbers fit a byte");

constexpr GbkPages MakeGbkPages() {
  GbkPages pages{};
  for (auto& row : pages.code)
    for (auto& c : row) c = kUnknownGbk;
  int next = 1;
  for (const GbkPair& p : kUnicodeToGbk) {
    unsigned high = p.key >> 8;
    if (pages.page[high] == 0) pages.page[high] = static_cast<uint8_t>(next++);
    pages.code[pages.page[high]][p.key & 0xFF] = p.value;
  }
  return pages;
}

constexpr GbkPages kGbkPages = MakeGbkPages();

// Index of key in a sorted table, or -1; keys outside the table's range are refused
// before searching.
template <size_t N>
int FindSorted(const uint16_t (&table)[N], uint16_t key) {
  if (key < table[0] || key > table[N - 1]) return -1;
  size_t base = 0;
  size_t n = N;
  while (n > 1) {
    size_t half = n / 2;
    base = table[base + half] <= key ? base + half : base;
    n -= half;
  }
  return table[base] == key ? static_cast<int>(base) : -1;
}

constexpr bool StrictlySorted(const uint16_t* t, size_t n) {
  for (size_t i = 1; i < n; ++i)
    if (t[i - 1] >= t[i]) return false;
  return true;
}
static_assert(StrictlySorted(kSimplified, sizeof kSimplified / sizeof kSimplified[0]),
              "simplified code points are searched, so they must be sorted");

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// One UTF-16 character as UTF-8 into buf; returns the byte count and sets the units
// consumed. A surrogate pair is one 4-byte character; a lone surrogate becomes "?".
int EncodeUtf8(const TCHAR* p, unsigned char* buf, int* units) {
  unsigned u = p[0];
  *units = 1;
  if (u < 0x80) {
    buf[0] = static_cast<unsigned char>(u);
    return 1;
  }
  if (u < 0x800) {
    buf[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
    buf[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
    return 2;
  }
  if (u >= 0xD800 && u <= 0xDFFF) {
    unsigned low = p[1];
    if (u > 0xDBFF || low < 0xDC00 || low > 0xDFFF) {
      buf[0] = '?';
      return 1;
    }
    unsigned cp = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
    buf[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    buf[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    buf[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    buf[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    *units = 2;
    return 4;
  }
  buf[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
  buf[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
  buf[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
  return 3;
}

// One UTF-8 character at p; returns the bytes consumed, or 0 where the text ends
// (NUL, a bad lead or continuation byte, an overlong form, a 4-byte sequence).
int DecodeUtf8(const unsigned char* p, TCHAR* ch) {
  unsigned b0 = p[0];
  if (b0 == 0) return 0;
  if (b0 < 0x80) {
    *ch = static_cast<TCHAR>(b0);
    return 1;
  }
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (!IsContinuation(p[1])) return 0;
    *ch = static_cast<TCHAR>(((b0 & 0x1F) << 6) | (p[1] & 0x3F));
    return 2;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (!IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
    if (b0 == 0xE0 && p[1] < 0xA0) return 0;  // overlong: fits in two bytes
    *ch = static_cast<TCHAR>(((b0 & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
    return 3;
  }
  return 0;
}

const TCHAR kEmptyText[1] = {0};

}  // namespace

namespace zg {

WORD GbkCodeToUnicode(WORD code) { return GridLookup(code >> 8, code & 0xFF); }

WORD UnicodeToGbkCode(WORD unit) { return kGbkPages.code[kGbkPages.page[unit >> 8]][unit & 0xFF]; }

}  // namespace zg

extern "C" {

int gbk2unicode(const char* gbk, TCHAR* out, int count) {
  const auto* p = reinterpret_cast<const unsigned char*>(gbk != nullptr ? gbk : "");
  int n = 0;
  if (out == nullptr || count <= 0) {
    for (; *p != 0; ++n) {
      if (*p < 0x80) {
        ++p;
        continue;
      }
      if (p[1] == 0) break;  // a lead byte with no trail ends the text
      p += 2;
    }
    return n;
  }
  // Each step writes one unit, so a run of count - n steps cannot pass the end: the
  // bound is checked once a run instead of once a character.
  while (n < count) {
    for (int run = count - n; run > 0; --run) {
      const unsigned lead = p[0];
      if (lead < 0x80) {
        if (lead == 0) goto done;
        out[n++] = static_cast<TCHAR>(lead);
        ++p;
        continue;
      }
      const unsigned trail = p[1];
      if (trail == 0) goto done;  // a lead byte with no trail ends the text
      out[n++] = GridLookup(lead, trail);
      p += 2;
    }
  }
done:
  if (n < count) out[n] = 0;
  return n;
}

int unicode2gbk(const TCHAR* text, char* out, int count) {
  if (text == nullptr) text = kEmptyText;
  if (out == nullptr || count <= 0) {
    int length = 0;
    for (; *text != 0; ++text) length += *text <= 127 ? 1 : 2;
    return length;
  }
  int w = 0;
  for (; *text != 0; ++text) {
    TCHAR u = *text;
    if (u <= 127) {
      if (w >= count) return count;
      out[w++] = static_cast<char>(u);
      continue;
    }
    if (w + 2 > count) {
      if (w < count) out[w] = 0;  // half a character would not do: end the text here
      return count;
    }
    WORD code = zg::UnicodeToGbkCode(u);
    out[w++] = static_cast<char>(code >> 8);
    out[w++] = static_cast<char>(code & 0xFF);
  }
  if (w < count) out[w] = 0;
  return w;
}

int unicode2utf(const TCHAR* text, char* out, int size) {
  if (text == nullptr) text = kEmptyText;
  const bool writing = out != nullptr && size > 0;
  int total = 0;
  unsigned char buf[4];
  while (*text != 0) {
    int units = 1;
    int len;
    if (writing && size - total >= 4) {
      // Room for the longest character: encode in place.
      len = EncodeUtf8(text, reinterpret_cast<unsigned char*>(out + total), &units);
    } else {
      len = EncodeUtf8(text, buf, &units);
      if (writing) {
        if (total + len > size) break;
        std::memcpy(out + total, buf, static_cast<size_t>(len));
      }
    }
    total += len;
    text += units;
  }
  if (writing && total < size) out[total] = 0;
  return total;
}

int utf2unicode(const char* utf8, TCHAR* out, int count) {
  const bool writing = out != nullptr && count > 0;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8 != nullptr ? utf8 : "");
  int n = 0;
  while (!(writing && n >= count)) {
    TCHAR ch = 0;
    int len = DecodeUtf8(p, &ch);
    if (len == 0) break;
    if (writing) out[n] = ch;
    ++n;
    p += len;
  }
  if (writing && n < count) out[n] = 0;
  return n;
}

TCHAR* jt2ftUnicode(TCHAR* text) {
  if (text == nullptr) return nullptr;
  for (TCHAR* p = text; *p != 0; ++p) {
    if (*p < kFirstSimplified || *p > kLastSimplified) continue;
    int i = FindSorted(kSimplified, *p);
    if (i >= 0) *p = kTraditional[i];
  }
  return text;
}

// The wrappers give the inner function one unit less and terminate the last one
// themselves: callers read the result as a C string even when the text was cut.
char* TChar2Char(const TCHAR* text, char* out, int size) {
  if (out == nullptr || size <= 0) return out;
  if (size > 1) unicode2gbk(text, out, size - 1);
  out[size - 1] = 0;
  return out;
}

TCHAR* Char2TChar(const char* gbk, TCHAR* out, int count) {
  if (out == nullptr || count <= 0) return out;
  if (count > 1) gbk2unicode(gbk, out, count - 1);
  out[count - 1] = 0;
  return out;
}

char* TChar2Utf8(const TCHAR* text, char* out, int size) {
  if (out == nullptr || size <= 0) return out;
  if (size > 1) unicode2utf(text, out, size - 1);
  out[size - 1] = 0;
  return out;
}

TCHAR* Utf8_2TChar(const char* utf8, TCHAR* out, int count) {
  if (out == nullptr || count <= 0) return out;
  if (count > 1) utf2unicode(utf8, out, count - 1);
  out[count - 1] = 0;
  return out;
}

TCHAR* TCharJt2Ft(TCHAR* text) { return jt2ftUnicode(text); }

}  // extern "C"
