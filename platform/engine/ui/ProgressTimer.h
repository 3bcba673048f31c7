#pragma once
// A picture revealed by a percentage: radially (a clock hand sweeping from twelve) or as
// a bar growing from the midpoint along the change rate (rate (1, 0) with midpoint (0, y)
// fills left to right). Its size is the picture's. The progress actions (act::progressTo,
// act::progressFromTo) move the percentage over time.
#include "platform/engine/FrameAnimation.h"
#include "platform/engine/ui/Sprite.h"

namespace engine {

class ProgressTimer : public Node, public ProgressTarget {
 public:
  enum class Type { Radial, Bar };

  static ProgressTimer* create(Sprite* sprite);
  bool init() override { return Node::init(); }
  bool init(Sprite* sprite);

  Sprite* sprite() const { return sprite_.get(); }
  void setSprite(Sprite* sprite);
  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }
  float percentage() const override { return percentage_; }
  void setPercentage(float percent) override;
  const Point& midpoint() const { return midpoint_; }
  void setMidpoint(const Point& p) { midpoint_ = p; }
  const Point& barChangeRate() const { return rate_; }
  void setBarChangeRate(const Point& r) { rate_ = r; }
  bool isReversed() const { return reversed_; }
  void setReversed(bool on) { reversed_ = on; }

  const char* kindName() const override { return "ProgressTimer"; }
  void describe(DumpLine& line) const override;

 private:
  Retained<Sprite> sprite_;
  Type type_ = Type::Radial;
  float percentage_ = 0;
  Point midpoint_{0.5f, 0.5f};
  Point rate_{1, 1};
  bool reversed_ = false;
};

}  // namespace engine
