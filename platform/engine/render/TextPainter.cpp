#include "platform/engine/render/TextPainter.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/engine/ui/UiLog.h"

namespace engine::render {

namespace {

// The family setup.sh installs; any other font that covers Chinese will do.
constexpr char kPreferredFamily[] = "WenQuanYi Zen Hei";

std::string findCjkFamily() {
  std::string found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
  FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = pattern && fields ? FcFontList(nullptr, pattern, fields) : nullptr;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
    const std::string name = reinterpret_cast<const char*>(family);
    if (name == kPreferredFamily) {
      found = name;
      break;
    }
    if (found.empty() || name < found) found = name;  // the same choice on every run
  }
  if (fonts) FcFontSetDestroy(fonts);
  if (fields) FcObjectSetDestroy(fields);
  if (pattern) FcPatternDestroy(pattern);
  if (found.empty()) {
    uiLog("pictures: no font for Chinese text (fonts-wqy-zenhei); Chinese draws as boxes");
    found = "Sans";
  }
  return found;
}

void setSource(cairo_t* cr, const Color4& c) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

}  // namespace

const std::string& TextPainter::family() {
  static const std::string name = findCjkFamily();
  return name;
}

TextPainter::TextPainter(cairo_t* cr) : cr_(cr) {
  // fontconfig is set up here, before Pango's font map starts its own thread that loads
  // the same configuration.
  family();
  context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
  // Outlines scale with the picture: no hinting to pull glyphs onto the pixel grid.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  layout_ = pango_layout_new(context_);
}

TextPainter::~TextPainter() {
  if (layout_) g_object_unref(layout_);
  if (context_) g_object_unref(context_);
}

PangoLayout* TextPainter::layoutFor(float fontSize) {
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family().c_str());
  pango_font_description_set_absolute_size(font, std::max(1.0f, fontSize) * PANGO_SCALE);
  pango_layout_set_font_description(layout_, font);
  pango_font_description_free(font);
  pango_layout_set_width(layout_, -1);
  pango_layout_set_height(layout_, -1);
  pango_layout_set_wrap(layout_, PANGO_WRAP_WORD);
  pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
  return layout_;
}

void TextPainter::draw(const TextBlock& b) {
  if (b.text.empty() || b.fontSize <= 0 || b.color.a == 0) return;
  const std::vector<metrics::Line> lines = metrics::layoutLines(b.text, b.fontSize, b.wrapWidth);
  const float lineHeight = metrics::kLineHeight * b.fontSize;
  const float total = lineHeight * static_cast<float>(lines.size());
  const float align = b.hAlign == HAlign::Left ? 0.0f : b.hAlign == HAlign::Center ? 0.5f : 1.0f;
  float top = 0;  // from the box's top edge, downwards
  if (b.vAlign == VAlign::Center) top = (b.box.height - total) / 2;
  if (b.vAlign == VAlign::Bottom) top = b.box.height - total;

  PangoLayout* layout = layoutFor(b.fontSize);
  cairo_save(cr_);
  // Text runs downwards from the box's top edge.
  cairo_translate(cr_, 0, b.box.height);
  cairo_scale(cr_, 1, -1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const metrics::Line& line = lines[i];
    if (line.text.empty()) continue;
    pango_layout_set_text(layout, line.text.c_str(), static_cast<int>(line.text.size()));
    // Laid out for the picture's scale; the squeeze below must not reach Pango, which
    // would lay the line out afresh for it.
    pango_cairo_update_layout(cr_, layout);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    const double height = static_cast<double>(logical.height) / PANGO_SCALE;
    if (width <= 0 || height <= 0) continue;
    // The slot the metrics give the line; a wider or taller font is squeezed into it.
    const double slotX = (b.box.width - line.width) * align;
    const double slotY = top + static_cast<double>(i) * lineHeight;
    const double sx = width > line.width ? line.width / width : 1.0;
    const double sy = height > lineHeight ? lineHeight / height : 1.0;
    const double x = slotX + (line.width - width * sx) * align;
    const double y = slotY + (lineHeight - height * sy) / 2;
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, sx, sy);
    if (b.shadow) {
      cairo_save(cr_);
      cairo_translate(cr_, b.fontSize * 0.06, b.fontSize * 0.06);
      cairo_set_source_rgba(cr_, 0, 0, 0, 0.5 * b.color.a / 255.0);
      pango_cairo_show_layout(cr_, layout);
      cairo_restore(cr_);
    }
    if (b.outlineWidth > 0 && b.outline.a > 0) {
      pango_cairo_layout_path(cr_, layout);
      Color4 o = b.outline;
      o.a = static_cast<std::uint8_t>(o.a * b.color.a / 255);
      setSource(cr_, o);
      cairo_set_line_width(cr_, 2.0 * b.outlineWidth);
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr_);
    }
    setSource(cr_, b.color);
    pango_cairo_show_layout(cr_, layout);
    cairo_restore(cr_);
  }
  cairo_restore(cr_);
}

void TextPainter::caption(const std::string& text, const Rect& box, float fontSize, int lines,
                          const Color4& color) {
  if (text.empty() || box.size.width <= 2 || box.size.height <= 2) return;
  PangoLayout* layout = layoutFor(fontSize);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  pango_layout_set_width(layout, static_cast<int>(box.size.width * PANGO_SCALE));
  pango_layout_set_height(layout, -std::max(1, lines));
  pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  cairo_save(cr_);
  cairo_rectangle(cr_, box.minX(), box.minY(), box.size.width, box.size.height);
  cairo_clip(cr_);
  cairo_translate(cr_, box.minX(), box.maxY());
  cairo_scale(cr_, 1, -1);
  pango_cairo_update_layout(cr_, layout);
  setSource(cr_, color);
  pango_cairo_show_layout(cr_, layout);
  cairo_restore(cr_);
}

int TextPainter::unknownGlyphs(const std::string& text) {
  PangoLayout* layout = layoutFor(20);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  return pango_layout_get_unknown_glyphs_count(layout);
}

}  // namespace engine::render

// What the sanitizers cannot judge inside the font libraries. Pango's font map keeps
// fontconfig's patterns for the life of the thread, where the leak checker cannot see
// them; and Pango hands fontconfig work to threads of its own under glib's futex locks,
// which ThreadSanitizer does not see either, so it takes their hand-overs for races.
#if defined(__SANITIZE_ADDRESS__)
#define ZG_RENDER_LEAK_CHECKED 1
#endif
#if defined(__SANITIZE_THREAD__)
#define ZG_RENDER_RACE_CHECKED 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZG_RENDER_LEAK_CHECKED 1
#endif
#if __has_feature(thread_sanitizer)
#define ZG_RENDER_RACE_CHECKED 1
#endif
#endif
#ifdef ZG_RENDER_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
#ifdef ZG_RENDER_RACE_CHECKED
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libfontconfig.so\n"
         "race:libfontconfig.so\n"
         "race:libpango-1.0.so\n"
         "race:libpangoft2-1.0.so\n"
         "race:libpangocairo-1.0.so\n";
}
#endif
