/*
 * Maps progress through an animation to an eased value. easeValue settles both ends itself and
 * hands only 0 < t < 1 to shape, which picks the formula; that makes 0 and 1 exact, since some
 * formulas only come near them. Between the ends, the back and elastic curves may leave the range
 * 0 to 1.
 */
#include "platform/engine/Ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

// Four parabolas that join at height 1. 7.5625 is 2.75 squared, so the first reaches 1 at t =
// 1/2.75; the others dip to 0.75, 0.9375 and 0.984375, and the last is back at 1 when t = 1.
float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t, float period) {
  // A quarter-period shift puts the sine at -1 for t = 0, giving -1 + 1 = 0. At t = 1 with period
  // 0.3 the result is about 1.0005, not 1.
  const float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

// Equals 1 - elasticOut(1 - t) for the same period, so the swings grow towards the end.
float elasticIn(float t, float period) {
  const float s = period / 4;
  t -= 1;
  return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float shape(Ease ease, float t, float p) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::In:
      return std::pow(t, p > 0 ? p : 2);
    case Ease::Out:
      // The inverse function of In, not its mirror image: at rate 2, In takes 0.5 to 0.25 and this
      // takes 0.25 back to 0.5.
      return std::pow(t, 1 / (p > 0 ? p : 2));
    case Ease::InOut: {
      const float r = p > 0 ? p : 2;
      t *= 2;
      return t < 1 ? 0.5f * std::pow(t, r) : 1 - 0.5f * std::pow(2 - t, r);
    }
    case Ease::SineIn:
      return 1 - std::cos(t * kPi / 2);
    case Ease::SineOut:
      return std::sin(t * kPi / 2);
    case Ease::SineInOut:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::ExponentialIn:
      // Near t = 0 this is about 0.001 (2^-10), so a curve starts with a tiny step up from
      // easeValue's 0.
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::ExponentialOut:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::ExponentialInOut:
      t *= 2;
      return t < 1 ? 0.5f * std::pow(2.0f, 10 * (t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
    case Ease::ElasticIn:
      return elasticIn(t, p > 0 ? p : 0.3f);
    case Ease::ElasticOut:
      return elasticOut(t, p > 0 ? p : 0.3f);
    case Ease::ElasticInOut: {
      const float period = p > 0 ? p : 0.45f;
      return t < 0.5f ? 0.5f * elasticIn(t * 2, period) : 0.5f * elasticOut(t * 2 - 1, period) + 0.5f;
    }
    case Ease::BounceIn:
      return 1 - bounceOut(1 - t);
    case Ease::BounceOut:
      return bounceOut(t);
    case Ease::BounceInOut:
      return t < 0.5f ? (1 - bounceOut(1 - t * 2)) * 0.5f : bounceOut(t * 2 - 1) * 0.5f + 0.5f;
    case Ease::BackIn:
      // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::BackOut:
      t -= 1;
      return t * t * ((kBack + 1) * t + kBack) + 1;
    case Ease::BackInOut: {
      const float s = kBack * 1.525f;
      t *= 2;
      if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    }
    case Ease::QuadIn:
      return t * t;
    case Ease::QuadOut:
      return -t * (t - 2);
    case Ease::QuadInOut:
      t *= 2;
      if (t < 1) return 0.5f * t * t;
      t -= 1;
      return -0.5f * (t * (t - 2) - 1);
    case Ease::CubicIn:
      return t * t * t;
    case Ease::CubicOut:
      t -= 1;
      return t * t * t + 1;
    case Ease::CubicInOut:
      t *= 2;
      if (t < 1) return 0.5f * t * t * t;
      t -= 2;
      return 0.5f * (t * t * t + 2);
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}
}  // namespace

float easeValue(Ease ease, float t, float parameter) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  return shape(ease, t, parameter);
}

Ease mirrored(Ease ease) {
  switch (ease) {
    case Ease::In: return Ease::Out;
    case Ease::Out: return Ease::In;
    case Ease::SineIn: return Ease::SineOut;
    case Ease::SineOut: return Ease::SineIn;
    case Ease::ExponentialIn: return Ease::ExponentialOut;
    case Ease::ExponentialOut: return Ease::ExponentialIn;
    case Ease::ElasticIn: return Ease::ElasticOut;
    case Ease::ElasticOut: return Ease::ElasticIn;
    case Ease::BounceIn: return Ease::BounceOut;
    case Ease::BounceOut: return Ease::BounceIn;
    case Ease::BackIn: return Ease::BackOut;
    case Ease::BackOut: return Ease::BackIn;
    case Ease::QuadIn: return Ease::QuadOut;
    case Ease::QuadOut: return Ease::QuadIn;
    case Ease::CubicIn: return Ease::CubicOut;
    case Ease::CubicOut: return Ease::CubicIn;
    default: return ease;
  }
}

const char* easeName(Ease ease) {
  // The enum value is the index, so the order must match Ease. A negative value becomes a large
  // unsigned one and also yields "?".
  static const char* const kNames[] = {
      "linear",    "in",         "out",          "in-out",      "sine-in",     "sine-out",
      "sine-in-out", "exponential-in", "exponential-out", "exponential-in-out", "elastic-in",
      "elastic-out", "elastic-in-out", "bounce-in", "bounce-out", "bounce-in-out", "back-in",
      "back-out",  "back-in-out", "quad-in",    "quad-out",    "quad-in-out", "cubic-in",
      "cubic-out", "cubic-in-out"};
  const auto i = static_cast<unsigned>(ease);
  return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "?";
}

}  // namespace engine
