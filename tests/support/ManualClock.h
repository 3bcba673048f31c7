#pragma once
// Drives the engine's director on a clock that only moves when a test says so.
//
//   testsupport::ManualClock clock;   // 60 frames per second unless told otherwise
//   clock.advance(1.0);               // ticks the director in frame steps for one second
//   clock.frame();                    // one frame
//
// Time is split into whole-microsecond frames of the director's animation interval; the
// last step takes what is left, so advance(1.0) moves the engine by exactly 1 000 000 us.
// While the director's animation is stopped the clock moves and nothing is ticked, as on
// a device in the background.
#include <cstdint>

namespace testsupport {

class ManualClock {
 public:
  ManualClock() = default;

  void advance(double seconds);
  void advanceMicros(std::int64_t micros);
  // One frame of the animation interval.
  void frame();
  // n frames.
  void frames(int n);
  // One frame of exactly this length (a long frame).
  void longFrame(double seconds);
  // Frames until no scene change is pending or under way (at most maxSeconds); returns
  // whether the scenes settled.
  bool settle(double maxSeconds = 5.0);

  std::int64_t nowMicros() const { return now_; }
  double now() const { return static_cast<double>(now_) / 1e6; }

 private:
  void tick(std::int64_t micros);
  std::int64_t now_ = 0;
};

}  // namespace testsupport
