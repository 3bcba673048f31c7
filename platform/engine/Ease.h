#pragma once
// Easing curves: f(0) = 0 and f(1) = 1 exactly; the shape in between follows the usual
// formulas but is cosmetic for the headless engine.
namespace engine {

enum class Ease {
  Linear,
  In,  // t^rate
  Out,
  InOut,
  SineIn,
  SineOut,
  SineInOut,
  ExponentialIn,
  ExponentialOut,
  ExponentialInOut,
  ElasticIn,  // parameter: period (0.3 when 0)
  ElasticOut,
  ElasticInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
  BackIn,
  BackOut,
  BackInOut,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
};

// The curve at t in [0, 1]; `parameter` is the rate of In/Out/InOut and the period of
// the elastic curves.
float easeValue(Ease ease, float t, float parameter = 0);
// The curve that undoes this one in reverse time (In <-> Out).
Ease mirrored(Ease ease);
const char* easeName(Ease ease);

}  // namespace engine
