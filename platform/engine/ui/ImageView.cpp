/*
 * Builds image widgets, swaps their picture and copies them; a picture given at creation or later
 * passes through loadTexture, which stores the source and then hands that picture's size to the
 * base widget.
 */
#include "platform/engine/ui/ImageView.h"

#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/Sprite.h"

namespace engine::ui {

ImageView* ImageView::create() { return createAndInit<ImageView>(); }

ImageView* ImageView::create(const std::string& name, ImageKind kind) {
  return createAndInit<ImageView>(name, kind);
}

bool ImageView::init() { return Widget::init(); }

bool ImageView::init(const std::string& name, ImageKind kind) {
  if (!init()) return false;
  loadTexture(name, kind);
  return true;
}

void ImageView::loadTexture(const std::string& name, ImageKind kind) {
  image_ = ImageSource(name, kind);
  adaptSizeToImage(imageSize(image_));
}

void ImageView::copyPropertiesTo(Widget* to) const {
  Widget::copyPropertiesTo(to);
  // Unchecked cast: `to` must be an ImageView, such as the one createCloneInstance makes.
  auto* v = static_cast<ImageView*>(to);
  v->image_ = image_;
  v->scale9_ = scale9_;
  v->insets_ = insets_;
}

void ImageView::describe(DumpLine& line) const {
  Widget::describe(line);
  describeImage(line, "image", image_);
}

}  // namespace engine::ui
