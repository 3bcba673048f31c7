/*
 * Holds three image sources and picks the one to show from the widget's bright and highlighted
 * states each time it is asked, so no current image has to be kept in step. Loading the normal
 * image also passes its size to the widget.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/Sprite.h"

namespace engine::ui {

Button* Button::create() { return createAndInit<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, ImageKind kind) {
  return createAndInit<Button>(normal, pressed, disabled, kind);
}

bool Button::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, ImageKind kind) {
  if (!init()) return false;
  loadTextures(normal, pressed, disabled, kind);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, ImageKind kind) {
  loadNormalTexture(normal, kind);
  loadPressedTexture(pressed, kind);
  loadDisabledTexture(disabled, kind);
}

void Button::loadNormalTexture(const std::string& name, ImageKind kind) {
  normal_ = ImageSource(name, kind);
  adaptSizeToImage(imageSize(normal_));
}

void Button::loadPressedTexture(const std::string& name, ImageKind kind) {
  pressed_ = ImageSource(name, kind);
  // The measured size is dropped here, so a pressed image of other dimensions does not resize the
  // button.
  imageSize(pressed_);
}

void Button::loadDisabledTexture(const std::string& name, ImageKind kind) {
  disabled_ = ImageSource(name, kind);
  imageSize(disabled_);
}

const ImageSource& Button::shownImage() const {
  // Not being bright outranks the highlight: a dimmed button that is held down still shows its
  // disabled image. A button given only a normal image shows that one in every state.
  if (!isBright()) return disabled_.empty() ? normal_ : disabled_;
  if (isHighlighted() && !pressed_.empty()) return pressed_;
  return normal_;
}

void Button::copyPropertiesTo(Widget* to) const {
  Widget::copyPropertiesTo(to);
  // The cast is unchecked, so the target must be a Button, as createCloneInstance makes it. A
  // property added to the class has to be copied here too, or clones lose it.
  auto* b = static_cast<Button*>(to);
  b->normal_ = normal_;
  b->pressed_ = pressed_;
  b->disabled_ = disabled_;
  b->title_ = title_;
  b->titleFont_ = titleFont_;
  b->titleSize_ = titleSize_;
  b->titleColor_ = titleColor_;
  b->zoomOnPress_ = zoomOnPress_;
  b->zoomScale_ = zoomScale_;
  b->scale9_ = scale9_;
  b->insets_ = insets_;
}

void Button::describe(DumpLine& line) const {
  Widget::describe(line);
  describeImage(line, "image", shownImage());
  if (!title_.empty()) line.text("title", title_);
}

}  // namespace engine::ui
