/*
 * Builds a layer with a size and a fill, taking the window's size when none is given. The other
 * initialisers end in the three-argument initWithColor. The fill has no field of its own: its RGB
 * is the node's colour and its alpha the node's opacity, so changing either changes the fill.
 */
#include "platform/engine/ui/ColorLayer.h"

#include "platform/engine/Director.h"
#include "platform/engine/SceneDump.h"

namespace engine {

ColorLayer* ColorLayer::create() { return createAndInit<ColorLayer>(); }

ColorLayer* ColorLayer::create(const Color4& color) {
  auto* l = new ColorLayer();
  if (!l->initWithColor(color)) {
    l->release();
    return nullptr;
  }
  // The reference from new goes to the autorelease pool, so a caller must retain the layer or add
  // it to a parent to keep it.
  l->autorelease();
  return l;
}

ColorLayer* ColorLayer::create(const Color4& color, float width, float height) {
  auto* l = new ColorLayer();
  if (!l->initWithColor(color, width, height)) {
    l->release();
    return nullptr;
  }
  l->autorelease();
  return l;
}

bool ColorLayer::init() { return initWithColor(Color4(0, 0, 0, 0)); }

bool ColorLayer::initWithColor(const Color4& color) {
  const Size win = Director::instance().winSize();
  return initWithColor(color, win.width, win.height);
}

bool ColorLayer::initWithColor(const Color4& color, float width, float height) {
  if (!Layer::init()) return false;
  setContentSize({width, height});
  setFillColor(color);
  return true;
}

Color4 ColorLayer::fillColor() const {
  const Color3 c = color();
  return {c.r, c.g, c.b, opacity()};
}

void ColorLayer::setFillColor(const Color4& c) {
  setColor(c.rgb());
  setOpacity(c.a);
}

void ColorLayer::describe(DumpLine& line) const {
  Layer::describe(line);
  const Color3 c = color();
  line.text("fill", std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
}

}  // namespace engine
