/*
 * Keeps the size of a nine-slice picture: setContentSize follows the caller until setPreferredSize
 * has been called, and from then on the preferred size wins.
 */
#include "platform/engine/ui/NineSliceSprite.h"

namespace engine {

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& insets) {
  return createAndInit<NineSliceSprite>(ImageSource(file, ImageKind::File), insets);
}

NineSliceSprite* NineSliceSprite::createWithFrameName(const std::string& frame,
                                                      const Rect& insets) {
  return createAndInit<NineSliceSprite>(ImageSource(frame, ImageKind::Frame), insets);
}

bool NineSliceSprite::init(const ImageSource& image, const Rect& insets) {
  if (!Sprite::init(image)) return false;
  insets_ = insets;
  return true;
}

void NineSliceSprite::setPreferredSize(const Size& size) {
  sized_ = true;
  preferred_ = size;
  Node::setContentSize(size);
}

// With a preferred size of 200 x 60, a later call with 50 x 50 still leaves 200 x 60. Nothing here
// clears sized_, so only setPreferredSize changes the size afterwards.
void NineSliceSprite::setContentSize(const Size& s) {
  // A new image does not undo a size chosen by the owner.
  if (sized_) {
    Node::setContentSize(preferred_);
    return;
  }
  Node::setContentSize(s);
}

}  // namespace engine
