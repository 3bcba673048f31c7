#pragma once
// The fixed text-metrics model. Nothing is rasterised, so sizes used for placement come
// from this model alone and are the same on every machine:
//   - text is UTF-8; a character is one code point (a stray byte counts as one wide
//     character);
//   - a character below U+0080 advances 0.5 x font size, any other 1.0 x font size;
//   - a line is 1.25 x font size high; "\n" starts a new line;
//   - with a wrap width > 0, a line breaks before the word that would pass the width
//     (at spaces), and a word wider than the width breaks between characters;
//   - the measured width is the widest line, the height lines x line height; an empty
//     text measures 0 x 0.
// Bitmap fonts are measured as a font of size kBitmapFontSize; character-map atlases
// advance exactly one glyph cell per character and a line is one cell high.
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

namespace metrics {

constexpr float kNarrowAdvance = 0.5f;
constexpr float kWideAdvance = 1.0f;
constexpr float kLineHeight = 1.25f;
constexpr float kBitmapFontSize = 32.0f;

// Code points of a UTF-8 text (invalid bytes come out one by one).
std::vector<unsigned> codePoints(const std::string& utf8);
std::size_t characterCount(const std::string& utf8);
// The first n characters of a UTF-8 text.
std::string firstCharacters(const std::string& utf8, std::size_t n);
// The text without its last character.
std::string dropLastCharacter(const std::string& utf8);

float advanceOf(unsigned codePoint, float fontSize);
// The lines the text falls into, each with its width.
struct Line {
  std::string text;
  float width = 0;
};
std::vector<Line> layoutLines(const std::string& utf8, float fontSize, float wrapWidth);
// The measured size (see above), before any fixed dimensions are applied.
Size measure(const std::string& utf8, float fontSize, float wrapWidth = 0);
// A label's content size: fixed dimensions win where they are non-zero.
Size labelSize(const std::string& utf8, float fontSize, const Size& dimensions);
// A character-map atlas of cells w x h.
Size measureCharMap(const std::string& utf8, float cellWidth, float cellHeight);

}  // namespace metrics
}  // namespace engine
