#pragma once
// A push button: normal, pressed and disabled images (files or frames), a title, an
// optional zoom while pressed and an optional stretchable (nine-slice) mode. It shows
// the disabled image while not bright (the normal one when it has no disabled image),
// the pressed image while highlighted, else the normal one. Its size follows the normal
// image unless a size was set. Touch-enabled from the start.
#include <string>

#include "platform/engine/ui/Texture.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
 public:
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = std::string(),
                        const std::string& disabled = std::string(),
                        ImageKind kind = ImageKind::File);
  bool init() override;
  bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
            ImageKind kind);

  void loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled = std::string(), ImageKind kind = ImageKind::File);
  void loadNormalTexture(const std::string& name, ImageKind kind = ImageKind::File);
  void loadPressedTexture(const std::string& name, ImageKind kind = ImageKind::File);
  void loadDisabledTexture(const std::string& name, ImageKind kind = ImageKind::File);
  const ImageSource& normalImage() const { return normal_; }
  const ImageSource& pressedImage() const { return pressed_; }
  const ImageSource& disabledImage() const { return disabled_; }
  // The image the button shows now.
  const ImageSource& shownImage() const;

  void setTitleText(const std::string& text) { title_ = text; }
  const std::string& titleText() const { return title_; }
  void setTitleFontName(const std::string& font) { titleFont_ = font; }
  const std::string& titleFontName() const { return titleFont_; }
  void setTitleFontSize(float size) { titleSize_ = size; }
  float titleFontSize() const { return titleSize_; }
  void setTitleColor(const Color3& c) { titleColor_ = c; }
  const Color3& titleColor() const { return titleColor_; }

  // The zoom while pressed is kept, not applied: the node's scale stays as set.
  void setPressedZoomEnabled(bool on) { zoomOnPress_ = on; }
  bool isPressedZoomEnabled() const { return zoomOnPress_; }
  void setZoomScale(float extra) { zoomScale_ = extra; }
  float zoomScale() const { return zoomScale_; }

  void setScale9Enabled(bool on) { scale9_ = on; }
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets) { insets_ = insets; }
  const Rect& capInsets() const { return insets_; }

  const char* kindName() const override { return "Button"; }
  void describe(DumpLine& line) const override;

 protected:
  Widget* createCloneInstance() const override { return Button::create(); }
  void copyPropertiesTo(Widget* to) const override;

 private:
  ImageSource normal_, pressed_, disabled_;
  std::string title_, titleFont_;
  float titleSize_ = 14;
  Color3 titleColor_;
  bool zoomOnPress_ = false;
  float zoomScale_ = 0.1f;
  bool scale9_ = false;
  Rect insets_;
};

}  // namespace engine::ui
