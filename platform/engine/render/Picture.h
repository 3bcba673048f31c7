#pragma once
// Pictures of the screen: a node tree drawn into an RGBA image, and written as PNG.
//
//   engine::render::Picture picture;
//   std::string error;
//   if (!engine::render::drawRunningScene(picture, error) ||
//       !picture.writePng("shots/001-LogonScene.png", error))
//     log(error);
//
// A tree is drawn in its drawing order (children below zero, the node, the others) with
// every node's transform, visibility, displayed opacity and colour, clipping nodes and
// clipping panels. Images come from their files (PNG, JPEG) when they decode; any other
// image is drawn as its placeholder: a tinted box of the image's size, a thin border and
// the file's base name inside. Text is laid out by the engine's own metrics
// (TextMetrics.h) and drawn with a CJK font found through fontconfig.
//
// UI thread only, like the tree it reads. Nothing of the tree is changed, except that
// images not yet in the texture cache are looked up there.
#include <cstdint>
#include <string>

#include "platform/engine/Geometry.h"

namespace engine {

class Node;

namespace render {

// The largest picture side drawn; bigger asks are refused with an error.
constexpr int kMaxSide = 8192;

struct DrawOptions {
  // Pixels of the picture; 0 takes the drawn area's size in design units.
  int width = 0, height = 0;
  // What lies under the tree: the device's black by default.
  Color4 background{0, 0, 0, 255};
};

class Picture;
bool drawTree(const Node* root, const Rect& area, Picture& out, std::string& error,
              const DrawOptions& options);

// An RGBA picture of width x height pixels, its first row the top of the screen.
class Picture {
 public:
  Picture() = default;
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool empty() const { return surface_ == nullptr; }
  int width() const;
  int height() const;
  // The colour at a pixel, straight (not premultiplied) alpha; (0,0) is the top-left
  // corner. Outside the picture: transparent black.
  Color4 pixel(int x, int y) const;
  // The same at a point of the drawn area, in design units with y up (as the tree sees
  // it): what a test holding node positions asks for.
  Color4 at(const Point& design) const;

  // Writes the picture as a PNG file; false with the reason when it cannot be written.
  bool writePng(const std::string& path, std::string& error) const;

 private:
  friend bool drawTree(const Node*, const Rect&, Picture&, std::string&, const DrawOptions&);
  void* surface_ = nullptr;  // cairo_surface_t, kept out of this header
  Rect area_;                // the design rectangle the picture shows
};

// Draws `root` (its own transform included) with the design rectangle `area` filling
// the picture. False with the reason for no tree, an empty area or a picture side over
// kMaxSide.
bool drawTree(const Node* root, const Rect& area, Picture& out, std::string& error,
              const DrawOptions& options = DrawOptions());

// The running scene over the director's window (its design-unit size, from the origin).
bool drawRunningScene(Picture& out, std::string& error,
                      const DrawOptions& options = DrawOptions());

// Draws the running scene and writes it as PNG in one step.
bool writeRunningScene(const std::string& path, std::string& error,
                       const DrawOptions& options = DrawOptions());

// Forgets the decoded images (tests, host shutdown); files are read again on next use.
void forgetImages();

}  // namespace render
}  // namespace engine
