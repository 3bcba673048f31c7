#include "platform/engine/ui/AnimationFrames.h"

#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/Texture.h"
#include "platform/engine/ui/UiLog.h"

namespace engine {

SpriteFrame* frameOrStandIn(const std::string& frameName) {
  if (SpriteFrame* f = SpriteFrameCache::instance().find(frameName)) return f;
  uiLogOnce("frame:" + frameName, "sprite frame missing, placeholder used: " + frameName);
  Texture* blank = Texture::create(frameName, std::string(), Texture::kPlaceholderSize, true);
  return SpriteFrame::create(frameName, blank, Rect(Point(), Texture::kPlaceholderSize), false,
                             Texture::kPlaceholderSize);
}

FrameAnimation* animationOfFrames(const std::vector<std::string>& frameNames, float delay,
                                  unsigned loops) {
  std::vector<Object*> frames;
  for (const std::string& n : frameNames) frames.push_back(frameOrStandIn(n));
  return FrameAnimation::create(frames, delay, loops);
}

FrameAnimation* animationOfFiles(const std::vector<std::string>& files, float delay,
                                 unsigned loops) {
  std::vector<Object*> frames;
  for (const std::string& f : files) frames.push_back(TextureCache::instance().add(f));
  return FrameAnimation::create(frames, delay, loops);
}

}  // namespace engine
