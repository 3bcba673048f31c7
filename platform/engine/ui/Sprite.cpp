/*
 * Shows one picture, given by file name, frame name, texture or frame object. The setters keep
 * three things in step: the frame or texture that is shown, the ImageSource naming it and the
 * content size. Names pass through setImage(), which asks the frame or texture cache and hands
 * over to the object setters. Animations can use shownFrame() and showFrame() to save a picture
 * and put it back.
 */
#include "platform/engine/ui/Sprite.h"

#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/UiLog.h"

namespace engine {

Sprite* Sprite::create() { return createAndInit<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  return createAndInit<Sprite>(ImageSource(file, ImageKind::File));
}

Sprite* Sprite::createWithFrameName(const std::string& frameName) {
  return createAndInit<Sprite>(ImageSource(frameName, ImageKind::Frame));
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
  Sprite* s = create();
  s->setSpriteFrame(frame);
  return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  Sprite* s = create();
  s->setTexture(texture);
  return s;
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchor({0.5f, 0.5f});
  return true;
}

bool Sprite::init(const ImageSource& image) {
  if (!init()) return false;
  setImage(image);
  return true;
}

void Sprite::setTexture(const std::string& file) { setImage(ImageSource(file, ImageKind::File)); }

void Sprite::setTexture(Texture* texture) {
  // A leftover frame would still be what shownFrame() returns. A null texture clears the picture:
  // empty name, zero size.
  frame_.reset();
  texture_ = texture;
  image_ = ImageSource(texture ? texture->name() : std::string(), ImageKind::File);
  setContentSize(texture ? texture->size() : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  setImage(ImageSource(frameName, ImageKind::Frame));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  // Unlike a null texture, a null frame changes nothing and the current picture stays.
  if (!frame) return;
  frame_ = frame;
  texture_ = frame->texture();
  image_ = ImageSource(frame->name(), ImageKind::Frame);
  setContentSize(frame->originalSize());
}

void Sprite::setImage(const ImageSource& image) {
  if (image.empty()) {
    frame_.reset();
    texture_.reset();
    image_ = image;
    setContentSize({});
    return;
  }
  if (image.kind == ImageKind::Frame) {
    // The frame's own name becomes the image name in setSpriteFrame(), replacing the one asked
    // for.
    if (SpriteFrame* f = SpriteFrameCache::instance().find(image.name)) {
      setSpriteFrame(f);
      return;
    }
    // A stand-in frame keeps the name, so the screen still tells what was asked for.
    uiLogOnce("frame:" + image.name, "sprite frame missing, placeholder used: " + image.name);
    Texture* blank = Texture::create(image.name, std::string(), Texture::kPlaceholderSize, true);
    frame_ = SpriteFrame::create(image.name, blank, Rect(Point(), Texture::kPlaceholderSize), false,
                                 Texture::kPlaceholderSize);
    texture_ = blank;
    image_ = image;
    setContentSize(Texture::kPlaceholderSize);
    return;
  }
  setTexture(TextureCache::instance().add(image.name));
}

void Sprite::showFrame(Object* frame) {
  // Null or an object of another type fits neither cast and leaves the sprite as it was.
  if (auto* f = dynamic_cast<SpriteFrame*>(frame)) {
    // A stand-in frame is shown by name, as it was made.
    if (f->texture() && f->texture()->isPlaceholder() && f->name() == f->texture()->name()) {
      frame_ = f;
      texture_ = f->texture();
      image_ = ImageSource(f->name(), ImageKind::Frame);
      setContentSize(f->originalSize());
      return;
    }
    setSpriteFrame(f);
  } else if (auto* t = dynamic_cast<Texture*>(frame)) {
    setTexture(t);
  }
}

Object* Sprite::shownFrame() const {
  // The frame comes first because a sprite with a frame also holds that frame's texture; returning
  // the texture would lose which part of it was shown.
  if (frame_) return frame_.get();
  return texture_.get();
}

void describeImage(DumpLine& line, const char* key, const ImageSource& image) {
  // An empty image adds no entry to the dump. Otherwise "#" marks a frame, so a frame and a file
  // of the same name can be told apart.
  if (image.empty()) return;
  line.text(key, image.kind == ImageKind::Frame ? "#" + image.name : image.name);
}

void Sprite::describe(DumpLine& line) const {
  Node::describe(line);
  describeImage(line, "image", image_);
}

}  // namespace engine
