/*
 * Builds frame animations from a list of frames and keeps them by name in one shared cache, which
 * holds a count on an entry until it is replaced, removed or cleared.
 */
#include "platform/engine/FrameAnimation.h"

#include "platform/engine/UiThread.h"

namespace engine {

FrameAnimation* FrameAnimation::create(const std::vector<Object*>& frames, float delay,
                                       unsigned loops) {
  return createAndInit<FrameAnimation>(frames, delay, loops);
}

bool FrameAnimation::init(const std::vector<Object*>& frames, float delay, unsigned loops) {
  // Null frames are skipped and do not count towards duration(): 5 frames at 0.1 s, looped twice,
  // last 1 s.
  for (Object* f : frames)
    if (f) frames_.push(f);
  delay_ = delay > 0 ? delay : 0;
  loops_ = loops;
  return true;
}

FrameAnimationCache& FrameAnimationCache::shared() {
  // Never deleted, so it stays usable during program exit.
  static FrameAnimationCache* cache = new FrameAnimationCache();
  return *cache;
}

void FrameAnimationCache::add(const std::string& name, FrameAnimation* animation) {
  ENGINE_UI_THREAD_ONLY();
  if (animation) byName_[name] = animation;
}

FrameAnimation* FrameAnimationCache::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

void FrameAnimationCache::remove(const std::string& name) {
  ENGINE_UI_THREAD_ONLY();
  byName_.erase(name);
}

void FrameAnimationCache::clear() {
  std::map<std::string, Retained<FrameAnimation>> old;
  // The map is already empty when the old entries are released.
  old.swap(byName_);
}

}  // namespace engine
