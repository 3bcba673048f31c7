/*
 * Checks how the director turns a frame in device pixels, a design size and a fit policy into
 * scales, a visible area and a window size, and how touches are mapped back through them. It also
 * covers the frame ticks and the return to defaults. Time moves only when a test advances the
 * fixture's clock, so tick counts are exact.
 */
#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::FitPolicy;
using engine::Point;
using engine::Size;

class ViewTest : public testsupport::EngineFixture {};

TEST_F(ViewTest, FitPoliciesGiveScaleVisibleAreaAndWindow) {
  struct Case {
    const char* name;
    Size frame;
    FitPolicy policy;
    float scaleX, scaleY;
    Size visible;
    Point origin;
    Size win;
  };
  // NoBorder takes the larger ratio: for 1280 x 960 these are 0.667 and 0.889, so 1280 / 0.889 =
  // 1440 of the 1920 units show, starting at (1920 - 1440) / 2 = 240. ShowAll takes the smaller.
  // The fixed policies keep one side and let the window grow along the other.
  const Case cases[] = {
      {"exact fit stretches", {1136, 640}, FitPolicy::ExactFit, 1136.f / 1920, 640.f / 1080,
       {1920, 1080}, {0, 0}, {1920, 1080}},
      {"no border crops the long side", {1280, 960}, FitPolicy::NoBorder, 960.f / 1080,
       960.f / 1080, {1280 / (960.f / 1080), 1080}, {(1920 - 1280 / (960.f / 1080)) / 2, 0},
       {1920, 1080}},
      {"show all keeps everything", {1280, 960}, FitPolicy::ShowAll, 1280.f / 1920,
       1280.f / 1920, {1920, 1080}, {0, 0}, {1920, 1080}},
      {"fixed height widens", {2400, 1080}, FitPolicy::FixedHeight, 1, 1, {2400, 1080}, {0, 0},
       {2400, 1080}},
      {"fixed width heightens", {1920, 1440}, FitPolicy::FixedWidth, 1, 1, {1920, 1440}, {0, 0},
       {1920, 1440}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    director().setFrameSize(c.frame);
    director().setDesignSize({1920, 1080}, c.policy);
    EXPECT_FLOAT_EQ(director().viewScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(director().viewScaleY(), c.scaleY);
    EXPECT_NEAR(director().visibleSize().width, c.visible.width, 0.01);
    EXPECT_NEAR(director().visibleSize().height, c.visible.height, 0.01);
    EXPECT_TRUE(director().visibleOrigin().near(c.origin, 0.01f));
    EXPECT_NEAR(director().winSize().width, c.win.width, 0.01);
    EXPECT_NEAR(director().winSize().height, c.win.height, 0.01);
  }
}

TEST_F(ViewTest, FramePixelsBecomeWorldPoints) {
  director().setFrameSize({1136, 640});
  director().setDesignSize({1920, 1080}, FitPolicy::ExactFit);
  // Device touches start at the top-left corner.
  EXPECT_TRUE(director().framePointToWorld({0, 0}).near({0, 1080}));
  // 568 / (1136 / 1920) = 960 and 320 / (640 / 1080) = 540; y is then flipped, as world points
  // count from the bottom.
  EXPECT_TRUE(director().framePointToWorld({568, 320}).near({960, 540}));
  EXPECT_TRUE(director().framePointToWorld({1136, 640}).near({0 + 1920, 0}));

  director().setFrameSize({1920, 1280});
  director().setDesignSize({1920, 1080}, FitPolicy::ShowAll);  // 100-pixel bands above and below
  EXPECT_TRUE(director().framePointToWorld({960, 100}).near({960, 1080}));
}

TEST_F(ViewTest, DefaultsAndAnimationSwitches) {
  EXPECT_EQ(director().designSize(), Size(1920, 1080));
  EXPECT_EQ(director().fitPolicy(), FitPolicy::ExactFit);
  // A sixtieth of a second is 16666.67 microseconds, rounded to the nearest.
  EXPECT_EQ(director().frameMicros(), 16667);
  director().setAnimationInterval(1.0 / 30);
  EXPECT_EQ(director().frameMicros(), 33333);
  director().setAnimationInterval(0);  // refused
  EXPECT_EQ(director().frameMicros(), 33333);

  int ticks = 0;
  director().scheduler().everyFrame(&ticks, [&](float) { ++ticks; });
  director().stopAnimation();
  clock.advance(1.0);
  EXPECT_EQ(ticks, 0) << "a stopped director is not ticked";
  director().startAnimation();
  // Exactly 30 ticks: the second that passed while stopped is not made up for.
  clock.frames(30);
  EXPECT_EQ(ticks, 30);
  // The callback refers to the local counter, so it must be unscheduled before the test returns.
  director().scheduler().stopAll(&ticks);
}

TEST_F(ViewTest, ResetRestoresTheDefaults) {
  // Values other than the defaults, so that the checks below can tell a reset from no change.
  director().setFrameSize({800, 600});
  director().setDesignSize({800, 600}, FitPolicy::ShowAll);
  director().setAnimationInterval(0.1);
  runScene(engine::Scene::create());
  clock.advance(1.0);
  director().reset();
  EXPECT_EQ(director().runningScene(), nullptr);
  EXPECT_EQ(director().clock(), 0);
  EXPECT_EQ(director().frameSize(), Size(1920, 1080));
  EXPECT_EQ(director().fitPolicy(), FitPolicy::ExactFit);
  EXPECT_EQ(director().frameMicros(), 16667);
}

}  // namespace
