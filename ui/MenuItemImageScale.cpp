/*
 * Remembers the scale found at the first press and works out later presses and releases from it,
 * so repeated presses do not add up.
 */
#include "ui/MenuItemImageScale.h"

#include <cmath>

namespace {
constexpr float kNoScale = 1e-7f;
constexpr float kGrowPoints = 10;
}  // namespace

MenuItemImageScale* MenuItemImageScale::createScaleItem(const std::string& normal,
                                                        const std::string& selected,
                                                        const Callback& callback) {
  return engine::createAndInit<MenuItemImageScale>(
      engine::ImageSource(normal), engine::ImageSource(selected), engine::ImageSource(),
      callback);
}

void MenuItemImageScale::selected() {
  if (std::fabs(m_fScale) < kNoScale) m_fScale = scale();
  const float w = contentSize().width;
  // An item without a picture has no width to grow by.
  if (w > 0) setScale(m_fScale * (w * m_fScale + kGrowPoints) / w);
  engine::MenuItemImage::selected();
}

void MenuItemImageScale::unselected() {
  // A release with no press before it finds no remembered scale and sets 1.
  setScale(std::fabs(m_fScale) < kNoScale ? 1.0f : m_fScale);
  engine::MenuItemImage::unselected();
}
