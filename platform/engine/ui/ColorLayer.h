#pragma once
// A filled rectangle, the window's size unless told otherwise, sitting with its
// lower-left corner on its position; a layer, so it can take touches and keys. Views
// and dialogs derive from it.
#include "platform/engine/Layer.h"

namespace engine {

class ColorLayer : public Layer {
 public:
  static ColorLayer* create();
  static ColorLayer* create(const Color4& color);
  static ColorLayer* create(const Color4& color, float width, float height);
  bool init() override;
  virtual bool initWithColor(const Color4& color);
  virtual bool initWithColor(const Color4& color, float width, float height);

  Color4 fillColor() const;
  void setFillColor(const Color4& color);

  const char* kindName() const override { return "ColorLayer"; }
  void describe(DumpLine& line) const override;
};

}  // namespace engine
