#pragma once
// A container widget with an optional background (an image, stretchable, or a solid or
// two-colour fill with its own opacity) and optional clipping: a clipping panel hides
// what lies outside it and children take no touches there. Not touch-enabled by default;
// a touch-enabled panel swallows the touches on its area.
#include "platform/engine/ui/Texture.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class Panel : public Widget {
 public:
  enum class Fill { None, Solid, Gradient };

  static Panel* create();
  bool init() override;

  void setBackgroundImage(const std::string& name, ImageKind kind = ImageKind::File);
  const ImageSource& backgroundImage() const { return background_; }
  void removeBackgroundImage() { background_ = ImageSource(); }
  void setBackgroundImageScale9(bool on) { backgroundScale9_ = on; }
  bool isBackgroundImageScale9() const { return backgroundScale9_; }
  void setBackgroundImageInsets(const Rect& insets) { insets_ = insets; }
  const Rect& backgroundImageInsets() const { return insets_; }

  void setFill(Fill fill) { fill_ = fill; }
  Fill fill() const { return fill_; }
  void setBackgroundColor(const Color3& color) {
    bgColor_ = color;
    if (fill_ == Fill::None) fill_ = Fill::Solid;
  }
  void setBackgroundColor(const Color3& start, const Color3& end) {
    bgColor_ = start;
    bgEnd_ = end;
    fill_ = Fill::Gradient;
  }
  const Color3& backgroundColor() const { return bgColor_; }
  const Color3& backgroundEndColor() const { return bgEnd_; }
  void setBackgroundOpacity(std::uint8_t o) { bgOpacity_ = o; }
  std::uint8_t backgroundOpacity() const { return bgOpacity_; }

  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }

  const char* kindName() const override { return "Panel"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override { return Panel::create(); }
  void copyPropertiesTo(Widget* to) const override;

 private:
  ImageSource background_;
  bool backgroundScale9_ = false;
  Rect insets_;
  Fill fill_ = Fill::None;
  Color3 bgColor_, bgEnd_;
  std::uint8_t bgOpacity_ = 255;
  bool clipping_ = false;
};

}  // namespace engine::ui
