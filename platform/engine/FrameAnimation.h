#pragma once
// Frame animations and the two small interfaces that actions drive on nodes of the
// richer kinds: a node that shows one picture frame at a time (sprites) and a node that
// shows a percentage (progress timers). The frames themselves are whatever objects the
// picture side uses; an animation only holds and hands them over.
#include <map>
#include <string>

#include "platform/engine/Object.h"

namespace engine {

class FrameTarget {
 public:
  virtual ~FrameTarget() = default;
  virtual void showFrame(Object* frame) = 0;
  virtual Object* shownFrame() const = 0;
};

class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  virtual float percentage() const = 0;
  virtual void setPercentage(float percent) = 0;
};

class FrameAnimation : public Object {
 public:
  // Frames shown `delay` seconds each, the whole run `loops` times.
  static FrameAnimation* create(const std::vector<Object*>& frames, float delay,
                                unsigned loops = 1);
  bool init(const std::vector<Object*>& frames, float delay, unsigned loops);

  const ObjectArray<Object>& frames() const { return frames_; }
  void addFrame(Object* frame) { frames_.push(frame); }
  float delayPerFrame() const { return delay_; }
  void setDelayPerFrame(float delay) { delay_ = delay; }
  unsigned loops() const { return loops_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  // Whether the target goes back to the frame it showed before the animation.
  bool restoresOriginalFrame() const { return restore_; }
  void setRestoresOriginalFrame(bool on) { restore_ = on; }
  float duration() const { return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_); }

 private:
  ObjectArray<Object> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

// Animations kept by name for the life of the program (or until removed).
class FrameAnimationCache {
 public:
  static FrameAnimationCache& shared();
  void add(const std::string& name, FrameAnimation* animation);
  FrameAnimation* find(const std::string& name) const;
  void remove(const std::string& name);
  void clear();
  std::size_t size() const { return byName_.size(); }

 private:
  std::map<std::string, Retained<FrameAnimation>> byName_;
};

}  // namespace engine
