#pragma once
// A picture stretched to any size by its nine slices (the insets keep the corners). Its
// content size is the preferred size once set, else the image's.
#include "platform/engine/ui/Sprite.h"

namespace engine {

class NineSliceSprite : public Sprite {
 public:
  static NineSliceSprite* create(const std::string& file, const Rect& insets = Rect());
  static NineSliceSprite* createWithFrameName(const std::string& frame,
                                              const Rect& insets = Rect());
  bool init() override { return Sprite::init(); }
  bool init(const ImageSource& image, const Rect& insets);

  const Rect& insets() const { return insets_; }
  void setInsets(const Rect& insets) { insets_ = insets; }
  void setPreferredSize(const Size& size);
  const Size& preferredSize() const { return preferred_; }
  void setContentSize(const Size& s) override;

  const char* kindName() const override { return "NineSliceSprite"; }

 private:
  Rect insets_;
  Size preferred_;
  bool sized_ = false;
};

}  // namespace engine
