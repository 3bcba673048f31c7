#pragma once
// Frame animations from picture names: the frames are sprite frames, looked up in the
// sprite-frame cache (a missing one becomes a named stand-in), or whole textures of the
// texture cache. The animations themselves and their cache by name are the engine core's
// (FrameAnimation, FrameAnimationCache); sprites show the frames.
#include <string>
#include <vector>

#include "platform/engine/FrameAnimation.h"

namespace engine {

class SpriteFrame;
class Texture;

// The frame of a cached name, or a stand-in carrying the name (logged once).
SpriteFrame* frameOrStandIn(const std::string& frameName);

FrameAnimation* animationOfFrames(const std::vector<std::string>& frameNames, float delay,
                                  unsigned loops = 1);
FrameAnimation* animationOfFiles(const std::vector<std::string>& files, float delay,
                                 unsigned loops = 1);

}  // namespace engine
