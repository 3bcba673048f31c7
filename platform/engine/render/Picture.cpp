/*
 * Renders a node tree into an in-memory cairo image and lets the result be sampled or saved as
 * PNG. drawTree checks the request, creates the surface, paints the background, sets up a y-up
 * design space and hands the tree to a Painter; only after cairo reports success does the surface
 * pass to the caller's Picture. That Picture is then its sole owner and destroys it. The
 * running-scene functions are thin wrappers that pass on the error text of the step that failed.
 */
#include "platform/engine/render/Picture.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/UiThread.h"
#include "platform/engine/render/Painter.h"

namespace engine::render {

namespace {
cairo_surface_t* surfaceOf(void* s) { return static_cast<cairo_surface_t*>(s); }
}  // namespace

Picture::~Picture() {
  if (surface_) cairo_surface_destroy(surfaceOf(surface_));
}

Picture::Picture(Picture&& other) noexcept : surface_(other.surface_), area_(other.area_) {
  other.surface_ = nullptr;
}

Picture& Picture::operator=(Picture&& other) noexcept {
  // Without this test a self-move would destroy the surface and then keep the pointer to it.
  if (this != &other) {
    if (surface_) cairo_surface_destroy(surfaceOf(surface_));
    surface_ = other.surface_;
    area_ = other.area_;
    other.surface_ = nullptr;
  }
  return *this;
}

int Picture::width() const { return surface_ ? cairo_image_surface_get_width(surfaceOf(surface_)) : 0; }
int Picture::height() const { return surface_ ? cairo_image_surface_get_height(surfaceOf(surface_)) : 0; }

Color4 Picture::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return Color4(0, 0, 0, 0);
  cairo_surface_t* s = surfaceOf(surface_);
  // Pending drawing has to reach memory before the pixel data is read directly.
  cairo_surface_flush(s);
  std::uint32_t argb;
  // Rows are found through the stride, which cairo may make longer than width * 4.
  std::memcpy(&argb, cairo_image_surface_get_data(s) +
                         static_cast<std::size_t>(y) * cairo_image_surface_get_stride(s) + x * 4u,
              4);
  const unsigned a = argb >> 24;
  // Avoids a division by zero below, which undoes the premultiplication with rounding: a stored 64
  // at alpha 128 becomes (64 * 255 + 64) / 128 = 128.
  if (a == 0) return Color4(0, 0, 0, 0);
  // cairo keeps colours premultiplied by alpha.
  auto straight = [a](unsigned v) { return static_cast<std::uint8_t>((v * 255 + a / 2) / a); };
  return Color4(straight((argb >> 16) & 0xFF), straight((argb >> 8) & 0xFF), straight(argb & 0xFF),
                static_cast<std::uint8_t>(a));
}

Color4 Picture::at(const Point& design) const {
  if (!surface_ || area_.size.width <= 0 || area_.size.height <= 0) return Color4(0, 0, 0, 0);
  // For an 800 x 600 area from the origin drawn at 400 x 300, the point (200, 450) gives fx = 100
  // and fy = 75.
  const double fx = (design.x - area_.minX()) / area_.size.width * width();
  const double fy = (area_.maxY() - design.y) / area_.size.height * height();
  // Floor, not truncation, sends -0.5 to -1 and so outside the picture. Points exactly on the
  // right or bottom edge also fall outside.
  return pixel(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
}

bool Picture::writePng(const std::string& path, std::string& error) const {
  if (!surface_) {
    error = "no picture to write to " + path;
    return false;
  }
  const cairo_status_t status = cairo_surface_write_to_png(surfaceOf(surface_), path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write the picture " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

// On failure `out` keeps its former picture and only `error` is written.
bool drawTree(const Node* root, const Rect& area, Picture& out, std::string& error,
              const DrawOptions& options) {
  ENGINE_UI_THREAD_ONLY();
  if (!root) {
    error = "no tree to draw";
    return false;
  }
  // Written as a negated comparison so that a NaN size is refused too.
  if (!(area.size.width > 0 && area.size.height > 0)) {
    error = "nothing to draw: an empty area";
    return false;
  }
  // Each side is chosen by itself, so giving only one can change the proportions. The values stay
  // double until the limit check, because converting an oversized one to int would be undefined.
  const double w = options.width > 0 ? options.width : std::round(area.size.width);
  const double h = options.height > 0 ? options.height : std::round(area.size.height);
  if (!(w >= 1 && h >= 1) || w > kMaxSide || h > kMaxSide) {
    error = "a picture of " + std::to_string(static_cast<long long>(w)) + " x " +
            std::to_string(static_cast<long long>(h)) + " is refused: at most " +
            std::to_string(kMaxSide) + " pixels on a side";
    return false;
  }
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    error = std::string("no picture: ") + cairo_status_to_string(cairo_surface_status(surface));
    // On failure cairo returns an error surface, not null, and it is released like any other.
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  const Color4& bg = options.background;
  // SOURCE replaces the pixels, so a translucent background is stored as given; OVER must be back
  // before the tree is blended on top.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, bg.r / 255.0, bg.g / 255.0, bg.b / 255.0, bg.a / 255.0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // Design units with y up onto pixels with y down.
  cairo_translate(cr, 0, h);
  // Points pass through these calls from last to first. For an area at (100, 50) of 200 x 100 and
  // a 400 x 200 picture, (100, 150) moves to (0, 100), scales to (0, -200) and ends at pixel (0,
  // 0).
  cairo_scale(cr, w / area.size.width, -h / area.size.height);
  cairo_translate(cr, -area.minX(), -area.minY());
  {
    // The inner block ends the painter, which holds the raw context pointer, before that context
    // is destroyed.
    Painter painter(cr);
    painter.drawNode(root);
  }
  // A cairo context keeps its first error, so one check after drawing covers all the calls; it
  // must be read before cairo_destroy.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("drawing failed: ") + cairo_status_to_string(status);
    cairo_surface_destroy(surface);
    return false;
  }
  Picture picture;
  picture.surface_ = surface;
  picture.area_ = area;
  // The move hands the surface over and frees whatever picture `out` held before.
  out = std::move(picture);
  return true;
}

bool drawRunningScene(Picture& out, std::string& error, const DrawOptions& options) {
  const Director& director = Director::instance();
  const Scene* scene = director.runningScene();
  if (!scene) {
    error = "no running scene to draw";
    return false;
  }
  return drawTree(scene, Rect(Point(), director.winSize()), out, error, options);
}

bool writeRunningScene(const std::string& path, std::string& error, const DrawOptions& options) {
  Picture picture;
  return drawRunningScene(picture, error, options) && picture.writePng(path, error);
}

}  // namespace engine::render
