/*
 * Measures and cuts UTF-8 text by arithmetic alone, with no font consulted and no state kept.
 * sequenceAt is the single decoder under the counting, cutting and wrapping code, so they agree on
 * where a character ends even in broken input. layoutLines splits at newlines and then wraps each
 * piece; measure reduces its lines to a size, and labelSize lays fixed dimensions over that.
 * measureCharMap counts cells and does not wrap.
 */
#include "platform/engine/ui/TextMetrics.h"

#include <algorithm>

namespace engine::metrics {

namespace {
// Byte length of the sequence at s[i], or 1 when it is not valid UTF-8.
std::size_t sequenceAt(const std::string& s, std::size_t i, unsigned& cp) {
  // Plain char may be signed; without the cast a byte such as 0xC3 would be negative and pass the
  // ASCII test.
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = 1;
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  if ((b & 0xE0) == 0xC0) {
    n = 2;
    cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3;
    cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4;
    cp = b & 0x07;
  } else {
    cp = b;
    return 1;
  }
  // A sequence cut off by the end of the text counts its lead byte alone. The result is at least 1
  // on every path, which is what lets the callers' loops finish.
  if (i + n > s.size()) {
    cp = b;
    return 1;
  }
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      cp = b;
      return 1;
    }
    // Each continuation byte adds six bits: 0xC3 0xA9 starts with 3, then (3 << 6) | 0x29 gives
    // 0xE9.
    cp = (cp << 6) | (c & 0x3F);
  }
  return n;
}
}  // namespace

std::vector<unsigned> codePoints(const std::string& utf8) {
  std::vector<unsigned> out;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned cp = 0;
    i += sequenceAt(utf8, i, cp);
    out.push_back(cp);
  }
  return out;
}

std::size_t characterCount(const std::string& utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) {
    unsigned cp = 0;
    i += sequenceAt(utf8, i, cp);
  }
  return n;
}

std::string firstCharacters(const std::string& utf8, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < utf8.size(); ++k) {
    unsigned cp = 0;
    i += sequenceAt(utf8, i, cp);
  }
  return utf8.substr(0, i);
}

std::string dropLastCharacter(const std::string& utf8) {
  // last trails i by one character, so "aé" (three bytes) ends with last at 1 and yields "a". An
  // empty text stays empty.
  std::size_t i = 0, last = 0;
  while (i < utf8.size()) {
    last = i;
    unsigned cp = 0;
    i += sequenceAt(utf8, i, cp);
  }
  return utf8.substr(0, last);
}

float advanceOf(unsigned codePoint, float fontSize) {
  return (codePoint < 0x80 ? kNarrowAdvance : kWideAdvance) * fontSize;
}

std::vector<Line> layoutLines(const std::string& utf8, float fontSize, float wrapWidth) {
  std::vector<Line> lines;
  if (utf8.empty()) return lines;
  std::vector<std::string> hard;
  std::size_t start = 0;
  // Runs one step past the end to push the final piece: "a\n" gives "a" and an empty line.
  for (std::size_t i = 0; i <= utf8.size(); ++i) {
    if (i == utf8.size() || utf8[i] == '\n') {
      hard.push_back(utf8.substr(start, i - start));
      start = i + 1;
    }
  }
  const float space = kNarrowAdvance * fontSize;
  for (const std::string& text : hard) {
    Line cur;
    auto flush = [&] {
      // A line that ends at a wrap does not keep its trailing spaces.
      while (!cur.text.empty() && cur.text.back() == ' ') {
        cur.text.pop_back();
        cur.width -= space;
      }
      lines.push_back(cur);
      cur = Line{};
    };
    std::size_t i = 0;
    while (i < text.size()) {
      // A token is one space or a run of other characters.
      std::size_t j = i + 1;
      if (text[i] != ' ')
        while (j < text.size() && text[j] != ' ') ++j;
      const std::string token = text.substr(i, j - i);
      i = j;
      float w = 0;
      for (unsigned cp : codePoints(token)) w += advanceOf(cp, fontSize);
      // At font size 20 and wrap width 40, "ab " is 30 wide and "cd" needs 20 more, so "cd" moves
      // to a new line and the first is trimmed to "ab", 20 wide.
      if (wrapWidth <= 0 || cur.width + w <= wrapWidth) {
        cur.text += token;
        cur.width += w;
      } else if (token == " ") {
        // The space that does not fit is dropped, so the next line does not start with it.
        flush();
      } else if (w <= wrapWidth) {
        flush();
        cur.text = token;
        cur.width = w;
      } else {
        for (std::size_t k = 0; k < token.size();) {
          unsigned cp = 0;
          const std::size_t n = sequenceAt(token, k, cp);
          const float a = advanceOf(cp, fontSize);
          // The empty check lets a character wider than the wrap width stand on a line of its own
          // instead of flushing blank lines.
          if (cur.width + a > wrapWidth && !cur.text.empty()) flush();
          cur.text += token.substr(k, n);
          cur.width += a;
          k += n;
        }
      }
    }
    // Pushed without trimming, so the end of a paragraph keeps its spaces, and an empty paragraph
    // still adds a line of height.
    lines.push_back(cur);
  }
  return lines;
}

Size measure(const std::string& utf8, float fontSize, float wrapWidth) {
  const std::vector<Line> lines = layoutLines(utf8, fontSize, wrapWidth);
  float w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  return {w, static_cast<float>(lines.size()) * kLineHeight * fontSize};
}

Size labelSize(const std::string& utf8, float fontSize, const Size& dimensions) {
  // A fixed width is also the wrap width, so it affects the height too.
  const Size m = measure(utf8, fontSize, dimensions.width);
  return {dimensions.width > 0 ? dimensions.width : m.width,
          dimensions.height > 0 ? dimensions.height : m.height};
}

Size measureCharMap(const std::string& utf8, float cellWidth, float cellHeight) {
  if (utf8.empty()) return {};
  std::size_t lines = 1, cur = 0, widest = 0;
  for (unsigned cp : codePoints(utf8)) {
    if (cp == '\n') {
      ++lines;
      cur = 0;
      continue;
    }
    // "12\n345" in 10 x 16 cells has a widest line of 3 and two lines, giving 30 x 32.
    widest = std::max(widest, ++cur);
  }
  return {static_cast<float>(widest) * cellWidth, static_cast<float>(lines) * cellHeight};
}

}  // namespace engine::metrics
