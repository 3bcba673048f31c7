/*
 * Declares the widget's state (image source, stretch flag, cap insets); the stretch setters only
 * store their value, while loadTexture also touches the widget's size.
 */
#pragma once
// A picture widget (file or frame), optionally stretchable. Its size follows the image
// unless a size was set.
#include "platform/engine/ui/Texture.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
 public:
  static ImageView* create();
  static ImageView* create(const std::string& name, ImageKind kind = ImageKind::File);
  bool init() override;
  bool init(const std::string& name, ImageKind kind);

  void loadTexture(const std::string& name, ImageKind kind = ImageKind::File);
  const ImageSource& image() const { return image_; }

  void setScale9Enabled(bool on) { scale9_ = on; }
  bool isScale9Enabled() const { return scale9_; }
  // Independent of the scale9 flag: storing insets does not turn stretching on.
  void setCapInsets(const Rect& insets) { insets_ = insets; }
  const Rect& capInsets() const { return insets_; }

  const char* kindName() const override { return "ImageView"; }
  void describe(DumpLine& line) const override;

 protected:
  // Returns an empty ImageView, which fits the cast in copyPropertiesTo.
  Widget* createCloneInstance() const override { return ImageView::create(); }
  void copyPropertiesTo(Widget* to) const override;

 private:
  ImageSource image_;
  bool scale9_ = false;
  Rect insets_;
};

}  // namespace engine::ui
