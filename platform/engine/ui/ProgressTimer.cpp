/*
 * Keeps the sprite, percentage and drawing settings of a progress picture and reports them to the
 * scene dump; setSprite() also takes over the sprite's size.
 */
#include "platform/engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneDump.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAndInit<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
  if (!Node::init()) return false;
  setAnchor({0.5f, 0.5f});
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  setContentSize(sprite ? sprite->contentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) {
  // NaN is replaced first because std::clamp would pass it through: both its comparisons are
  // false. After this 130 becomes 100 and -5 becomes 0.
  if (std::isnan(percent)) percent = 0;
  percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressTimer::describe(DumpLine& line) const {
  Node::describe(line);
  if (sprite_) describeImage(line, "image", sprite_->image());
  line.text("type", type_ == Type::Radial ? "radial" : "bar");
  line.number("percent", percentage_);
}

}  // namespace engine
