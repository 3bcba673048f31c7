/*
 * Draws a node tree depth first onto a cairo context, each node in its own local space, and offers
 * the drawing calls with which the node kinds show their content. The calls that take an image
 * look it up as a decoded surface plus a pixel region; when that fails they draw a named
 * placeholder, otherwise the pixels go through paintRegion. A clipping node renders its content
 * and its stencil into separate groups and masks the first with the second. While a stencil is
 * being drawn, stencilDepth_ and stencilBoxes_ turn opacity, tint and image painting into plain
 * shape cutting.
 */
#include "platform/engine/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/ImageFiles.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/TextMetrics.h"
#include "platform/engine/ui/Widget.h"

namespace engine::render {

// For a rotated frame, region.size is the upright size while the origin is the place in the atlas:
// a 100 x 40 frame covers 40 x 100 pixels of the surface.
struct Painter::Resolved {
  cairo_surface_t* surface = nullptr;  // null: draw the placeholder
  Rect region;                         // pixels of the surface, top-left origin
  bool rotated = false;                // an atlas frame turned a quarter clockwise
  std::string name;
};

namespace {

std::string baseName(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A light colour of its own for each name, so that neighbouring placeholders differ.
Color3 tintForName(const std::string& name, double lightness) {
  // The hash uses only the bytes of the name and wraps at 32 bits, so a name keeps its colour from
  // run to run.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // HSL to RGB, with hue counted in sixths of the circle. A hash remainder of 200 gives hue 3.33;
  // at lightness 0.78, c is 0.198, x is 0.132 and m is 0.681, which ends as (174, 207, 224).
  const double hue = (h % 360) / 60.0, s = 0.45, l = lightness;
  const double c = (1 - std::fabs(2 * l - 1)) * s;
  const double x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  const double m = l - c / 2;
  auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return {byte(r + m), byte(g + m), byte(b + m)};
}

// The determinant leaves out the translation, so tx and ty are tested apart. A NaN or infinity in
// any of the six values makes this false.
bool invertible(const Affine& t) {
  const double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
  return std::isfinite(det) && std::fabs(det) > 1e-12 && std::isfinite(t.tx) && std::isfinite(t.ty);
}

}  // namespace

double Painter::alphaOf(const Node* node) const {
  return stencilDepth_ > 0 ? 1.0 : node->displayedOpacity() / 255.0;
}

Color3 Painter::tintOf(const Node* node) const {
  return stencilDepth_ > 0 ? Color3::white() : node->displayedColor();
}

// Every change to the context, transform and clip alike, sits between the save and the restore, so
// the next sibling starts again from the parent's space.
void Painter::drawNode(const Node* node) {
  if (!node || !node->isVisible()) return;
  const Affine t = node->toParentTransform();
  // A node scaled to nothing shows nothing (and would break the context's matrix).
  if (!invertible(t)) return;
  cairo_save(cr_);
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(cr_, &m);
  // A clipping node without a stencil takes the ordinary branch and its content is not masked.
  if (const auto* clip = dynamic_cast<const ClippingNode*>(node); clip && clip->stencil()) {
    drawClipped(clip);
  } else {
    // The clip is set before drawContent, so it trims the node's own picture as well as its
    // children, and it intersects with any clip inherited from an ancestor.
    if (ui::clipsChildren(node)) {
      cairo_rectangle(cr_, 0, 0, node->contentSize().width, node->contentSize().height);
      cairo_clip(cr_);
    }
    drawContent(node);
  }
  cairo_restore(cr_);
}

// Children below zero, the node, the others: the order the dispatcher hits them in.
void Painter::drawContent(const Node* node) {
  // Relies on children() being ordered by z: the first loop stops at the first child that is not
  // negative, and whatever follows is drawn above the node.
  const auto& kids = node->children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) drawNode(kids[i]);
  drawKind(*this, node);
  for (; i < kids.size(); ++i) drawNode(kids[i]);
}

void Painter::drawClipped(const ClippingNode* clip) {
  // The content is rendered before stencilDepth_ is raised, so it keeps its real opacity and tint.
  // Each group push saves the graphics state and each pop restores it, so an operator set inside
  // stays inside.
  cairo_push_group(cr_);
  drawContent(clip);
  cairo_pattern_t* content = cairo_pop_group(cr_);

  // The stencil's shape as an alpha mask; inverted, the shape is cut out of a full one.
  cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
  if (clip->isInverted()) {
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_OUT);
  }
  // Stencils can nest: the box mode is put back afterwards, and the depth is a counter, so leaving
  // an inner stencil does not end the outer one.
  const bool outerBoxes = stencilBoxes_;
  stencilBoxes_ = clip->alphaThreshold() >= 1;
  ++stencilDepth_;
  // The clipping node's transform is still in force here, so the stencil is placed in that node's
  // local space, like a child.
  drawNode(clip->stencil());
  --stencilDepth_;
  stencilBoxes_ = outerBoxes;
  cairo_pattern_t* shape = cairo_pop_group(cr_);

  // The mask scales the content by the shape's alpha, so a half transparent stencil pixel lets
  // half of the content through.
  cairo_set_source(cr_, content);
  cairo_mask(cr_, shape);
  // Popping a group hands over a reference that must be released here; the context holds its own
  // reference to its source.
  cairo_pattern_destroy(shape);
  cairo_pattern_destroy(content);
}

// Each early return leaves the surface null, which callers read as a request for the placeholder.
// The name is filled in first because the placeholder needs it.
Painter::Resolved Painter::resolve(const ImageSource& source) const {
  Resolved r;
  r.name = source.name;
  if (source.empty()) return r;
  Texture* texture = nullptr;
  const SpriteFrame* frame = nullptr;
  if (source.kind == ImageKind::Frame) {
    frame = SpriteFrameCache::instance().find(source.name);
    if (!frame) return r;
    texture = frame->texture();
  } else {
    texture = TextureCache::instance().add(source.name);
  }
  if (!texture || texture->isPlaceholder()) return r;
  cairo_surface_t* s = decodedFile(texture->path());
  if (!s) return r;
  const Rect whole(0, 0, static_cast<float>(cairo_image_surface_get_width(s)),
                   static_cast<float>(cairo_image_surface_get_height(s)));
  Rect region = whole;
  if (frame) {
    region = frame->rect();
    r.rotated = frame->isRotated();
    // The footprint in the atlas, with the sides swapped for a rotated frame; the bounds test has
    // to use this and not the upright size.
    const float w = r.rotated ? region.size.height : region.size.width;
    const float h = r.rotated ? region.size.width : region.size.height;
    // A frame list that does not fit its atlas shows the placeholder, not stray pixels.
    if (region.minX() < 0 || region.minY() < 0 || region.minX() + w > whole.maxX() ||
        region.minY() + h > whole.maxY() || w <= 0 || h <= 0)
      return r;
  }
  // Set only after the frame has passed the bounds test, so a surface that is not null comes with
  // a usable region.
  r.surface = s;
  r.region = region;
  return r;
}

void Painter::fill(const Rect& box, const Color4& color, double alpha) {
  if (box.size.width <= 0 || box.size.height <= 0) return;
  cairo_rectangle(cr_, box.minX(), box.minY(), box.size.width, box.size.height);
  cairo_set_source_rgba(cr_, color.r / 255.0, color.g / 255.0, color.b / 255.0,
                        color.a / 255.0 * alpha);
  cairo_fill(cr_);
}

void Painter::placeholder(const std::string& name, const Rect& box, double alpha,
                          const Color3& tint, const std::string& caption) {
  if (box.size.width <= 0 || box.size.height <= 0 || alpha <= 0) return;
  const Color3 face = times(tintForName(name, 0.78), tint);
  const Color3 edge = times(tintForName(name, 0.35), tint);
  fill(box, Color4(face.r, face.g, face.b, 255), alpha);
  // A stencil needs only the filled box; border and caption lie within it and would add nothing to
  // the shape.
  if (stencilDepth_ > 0) return;
  // A border one pixel of the picture wide, inside the box.
  double px = 1, py = 1;
  // Measures one device pixel in local units. At a scale of 2 the vector (1, 1) becomes 0.5 by 0.5
  // in size, its length 0.707, and dividing by the root of 2 gives 0.5.
  cairo_device_to_user_distance(cr_, &px, &py);
  const double line = std::min(std::hypot(px, py) / std::sqrt(2.0),
                               std::min(box.size.width, box.size.height) / 2.0);
  // A stroke straddles its path, so the path is inset by half the line width. The cap at half the
  // shorter side keeps this rectangle from turning negative.
  cairo_rectangle(cr_, box.minX() + line / 2, box.minY() + line / 2, box.size.width - line,
                  box.size.height - line);
  cairo_set_source_rgba(cr_, edge.r / 255.0, edge.g / 255.0, edge.b / 255.0, alpha);
  cairo_set_line_width(cr_, line);
  cairo_stroke(cr_);
  // A 100 x 40 box gets min(12, 16) = 12; a 10 x 10 box would get 1.6 and is raised to 6.
  const float size = std::clamp(std::min(box.size.height * 0.3f, box.size.width * 0.16f), 6.0f, 28.0f);
  const float pad = static_cast<float>(line) * 2;
  text_.caption(caption.empty() ? baseName(name) : caption,
                Rect(box.minX() + pad, box.minY() + pad, box.size.width - 2 * pad, box.size.height - 2 * pad),
                size, 3, Color4(edge.r, edge.g, edge.b, static_cast<std::uint8_t>(255 * alpha)));
}

// Common end of all image drawing: maps a region of the surface onto a box. Empty regions and
// boxes are skipped, which lets nineSlice pass slices of no size.
void Painter::paintRegion(const Resolved& img, const Rect& region, const Rect& box, double alpha,
                          const Color3& tint) {
  if (box.size.width <= 0 || box.size.height <= 0 || region.size.width <= 0 ||
      region.size.height <= 0 || alpha <= 0)
    return;
  if (stencilDepth_ > 0 && stencilBoxes_) {
    fill(box, Color4(255, 255, 255, 255), 1);
    return;
  }
  cairo_save(cr_);
  // Pattern pixels (x right, y down) onto the box (y up); a rotated frame's rows run
  // along the box's height.
  cairo_matrix_t m;
  const double bw = box.size.width, bh = box.size.height;
  if (img.rotated) {
    const double kx = bw / region.size.width, ky = bh / region.size.height;
    // Atlas columns become box height and atlas rows box width. With region (10, 20), size 100 x
    // 40 and an equal box at the origin, pixel (10, 20) lands at (0, 0) and (50, 120) at (100,
    // 40).
    cairo_matrix_init(&m, 0, ky, kx, 0, box.minX() - region.minY() * kx, box.minY() - region.minX() * ky);
  } else {
    const double kx = bw / region.size.width, ky = bh / region.size.height;
    // The negative y scale turns the picture upright: the region's first row lands on box.maxY()
    // and its last edge on box.minY().
    cairo_matrix_init(&m, kx, 0, 0, -ky, box.minX() - region.minX() * kx, box.maxY() + region.minY() * ky);
  }
  cairo_transform(cr_, &m);
  if (img.rotated)
    cairo_rectangle(cr_, region.minX(), region.minY(), region.size.height, region.size.width);
  else
    cairo_rectangle(cr_, region.minX(), region.minY(), region.size.width, region.size.height);
  // Painting covers the whole clip, so without this the neighbouring frames of the atlas would
  // show too.
  cairo_clip(cr_);
  cairo_set_source_surface(cr_, img.surface, 0, 0);
  // Repeats the border pixels outside the surface, so that a scaled picture does not fade to
  // transparent along its edges.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  if (tint == Color3::white()) {
    cairo_paint_with_alpha(cr_, alpha);
  } else {
    // The node's colour multiplies the picture; the picture's own alpha is kept.
    cairo_pattern_t* picture = cairo_pattern_reference(cairo_get_source(cr_));
    cairo_push_group(cr_);
    cairo_set_source(cr_, picture);
    cairo_paint(cr_);
    // Multiplying by an opaque colour also fills the transparent parts with the tint; the DEST_IN
    // step below cuts the result back to the picture's alpha. The group keeps both operators away
    // from what is already drawn.
    cairo_set_operator(cr_, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr_, tint.r / 255.0, tint.g / 255.0, tint.b / 255.0);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source(cr_, picture);
    cairo_paint(cr_);
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_pattern_destroy(picture);
  }
  cairo_restore(cr_);
}

void Painter::image(const ImageSource& source, const Rect& box, double alpha, const Color3& tint,
                    bool flipX, bool flipY) {
  if (source.empty()) return;
  const Resolved img = resolve(source);
  if (!img.surface) {
    // Returns before the flip is applied, so a placeholder's caption stays readable.
    placeholder(img.name, box, alpha, tint);
    return;
  }
  cairo_save(cr_);
  if (flipX || flipY) {
    // Mirrors about the centre of the box, so the box itself stays put: in one spanning 10 to 30,
    // x = 12 goes to 28.
    cairo_translate(cr_, box.midX(), box.midY());
    cairo_scale(cr_, flipX ? -1 : 1, flipY ? -1 : 1);
    cairo_translate(cr_, -box.midX(), -box.midY());
  }
  paintRegion(img, img.region, box, alpha, tint);
  cairo_restore(cr_);
}

void Painter::nineSlice(const ImageSource& source, const Rect& insets, const Rect& box,
                        double alpha, const Color3& tint) {
  const Resolved img = resolve(source);
  if (!img.surface) {
    placeholder(img.name, box, alpha, tint);
    return;
  }
  if (img.rotated) {  // slices of a turned frame: stretched whole instead
    paintRegion(img, img.region, box, alpha, tint);
    return;
  }
  const float w = img.region.size.width, h = img.region.size.height;
  Rect centre = insets;
  if (centre.size.width <= 0 || centre.size.height <= 0) centre = Rect(w / 3, h / 3, w / 3, h / 3);
  // Clamping keeps the four margins inside the region even if the insets reach beyond it. With w =
  // 90 and a centre from 30 to 60, left and right are both 30.
  const float left = std::clamp(centre.minX(), 0.0f, w), top = std::clamp(centre.minY(), 0.0f, h);
  const float right = std::clamp(w - centre.maxX(), 0.0f, w - left);
  const float bottom = std::clamp(h - centre.maxY(), 0.0f, h - top);
  // Corners keep their size unless the box is smaller than two of them.
  const float kx = left + right > box.size.width ? box.size.width / (left + right) : 1.0f;
  // The two axes shrink independently. Margins of 30 and 30 in a box 40 wide scale by 2/3 to 20
  // each, and the middle column is left without width.
  const float ky = top + bottom > box.size.height ? box.size.height / (top + bottom) : 1.0f;
  const float srcX[4] = {0, left, w - right, w};
  const float srcY[4] = {0, top, h - bottom, h};  // downwards
  const float dstX[4] = {box.minX(), box.minX() + left * kx, box.maxX() - right * kx, box.maxX()};
  // Runs from the top down to match srcY, since box y points up; a slice therefore has its lower
  // edge at dstY[row + 1].
  const float dstY[4] = {box.maxY(), box.maxY() - top * ky, box.minY() + bottom * ky, box.minY()};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const Rect from(img.region.minX() + srcX[col], img.region.minY() + srcY[row],
                      srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
      const Rect to(dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]);
      paintRegion(img, from, to, alpha, tint);
    }
}

void Painter::charMap(const std::string& atlas, const std::string& text, float cellWidth,
                      float cellHeight, unsigned first, const Rect& box, double alpha,
                      const Color3& tint) {
  if (text.empty() || cellWidth <= 0 || cellHeight <= 0) return;
  const Resolved img = resolve(ImageSource(atlas));
  // Only whole cells count: a region 105 wide with cells of 10 has 10 columns. A missing image
  // gives 0 and so ends in the placeholder below.
  const int columns = img.surface ? static_cast<int>(img.region.size.width / cellWidth) : 0;
  const int rows = img.surface ? static_cast<int>(img.region.size.height / cellHeight) : 0;
  if (columns <= 0 || rows <= 0) {
    placeholder(atlas, box, alpha, tint, text);
    return;
  }
  const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  float x = 0, y = box.size.height - cellHeight;  // the first line at the top
  // Steps by code point and not by byte, so a multi-byte character takes one cell. Lines break
  // only at '\n'; the box width does not wrap them.
  for (unsigned cp : metrics::codePoints(text)) {
    if (cp == '\n') {
      x = 0;
      y -= cellHeight;
      continue;
    }
    // A character before the first cell or past the last one leaves its cell empty.
    if (cp >= first && cp - first < cells) {
      const unsigned index = cp - first;
      // Cells are numbered row by row: with first = 48 and 4 columns, '5' (53) has index 5, which
      // is column 1 of row 1.
      const Rect from(img.region.minX() + static_cast<float>(index % columns) * cellWidth,
                      img.region.minY() + static_cast<float>(index / columns) * cellHeight, cellWidth, cellHeight);
      paintRegion(img, from, Rect(box.minX() + x, box.minY() + y, cellWidth, cellHeight), alpha, tint);
    }
    x += cellWidth;
  }
}

}  // namespace engine::render
