#pragma once
// A picture on the stage: a texture file or a frame of the sprite-frame cache. Its
// content size is the image's size (the placeholder's for a missing image). Frame
// animations drive it through FrameTarget: a frame is a SpriteFrame or a Texture.
#include <string>

#include "platform/engine/FrameAnimation.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/Texture.h"

namespace engine {


class Sprite : public Node, public FrameTarget {
 public:
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* createWithFrameName(const std::string& frameName);
  static Sprite* createWithFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture* texture);

  bool init() override;
  bool init(const ImageSource& image);

  void setTexture(const std::string& file);
  void setTexture(Texture* texture);
  void setSpriteFrame(const std::string& frameName);
  void setSpriteFrame(SpriteFrame* frame);
  void setImage(const ImageSource& image);

  const ImageSource& image() const { return image_; }
  Texture* texture() const { return texture_.get(); }
  // The frame shown, or null when the sprite shows a whole texture.
  SpriteFrame* spriteFrame() const { return frame_.get(); }

  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  void setFlippedX(bool on) { flipX_ = on; }
  void setFlippedY(bool on) { flipY_ = on; }

  // FrameTarget
  void showFrame(Object* frame) override;
  Object* shownFrame() const override;

  const char* kindName() const override { return "Sprite"; }
  void describe(DumpLine& line) const override;

 private:
  ImageSource image_;
  Retained<Texture> texture_;
  Retained<SpriteFrame> frame_;
  bool flipX_ = false, flipY_ = false;
};

// Adds image="name" (or frame="name") to a dump line.
void describeImage(DumpLine& line, const char* key, const ImageSource& image);

}  // namespace engine
