#include "platform/engine/ui/Panel.h"

#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/Sprite.h"

namespace engine::ui {

Panel* Panel::create() { return createAndInit<Panel>(); }

bool Panel::init() {
  if (!Widget::init()) return false;
  // Panels sit by their lower-left corner, as editors lay them out.
  setAnchor({0, 0});
  return true;
}

void Panel::setBackgroundImage(const std::string& name, ImageKind kind) {
  background_ = ImageSource(name, kind);
  // Touch the cache so a missing image is reported where it is asked for.
  if (!name.empty()) imageSize(background_);
}

void Panel::copyPropertiesTo(Widget* to) const {
  Widget::copyPropertiesTo(to);
  auto* p = static_cast<Panel*>(to);
  p->background_ = background_;
  p->backgroundScale9_ = backgroundScale9_;
  p->insets_ = insets_;
  p->fill_ = fill_;
  p->bgColor_ = bgColor_;
  p->bgEnd_ = bgEnd_;
  p->bgOpacity_ = bgOpacity_;
  p->clipping_ = clipping_;
}

void Panel::describe(DumpLine& line) const {
  Widget::describe(line);
  describeImage(line, "image", background_);
  if (clipping_) line.flag("clip");
}

}  // namespace engine::ui
