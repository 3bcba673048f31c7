/*
 * Pins down which thread the engine takes for its UI thread: the one that declared itself or, once
 * the role is forgotten, the first to ask. Asking can therefore change state.
 */
#include "platform/engine/UiThread.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Director.h"
#include "tests/support/EngineFixture.h"

namespace {

class UiThreadTest : public testsupport::EngineFixture {};

TEST_F(UiThreadTest, TheDeclaredThreadIsTheOnlyUiThread) {
  EXPECT_TRUE(engine::onUiThread());
  bool onWorker = true;
  std::thread([&] { onWorker = engine::onUiThread(); }).join();
  EXPECT_FALSE(onWorker);
}

TEST_F(UiThreadTest, TheFirstAskerClaimsAnUndeclaredRole) {
  engine::forgetUiThread();
  bool workerClaimed = false;
  std::thread([&] { workerClaimed = engine::onUiThread(); }).join();
  EXPECT_TRUE(workerClaimed);
  EXPECT_FALSE(engine::onUiThread());
  // The worker has ended but still holds the role, so this thread must declare itself to get it
  // back.
  engine::declareUiThread();
  EXPECT_TRUE(engine::onUiThread());
}

#ifndef NDEBUG
TEST_F(UiThreadTest, DebugBuildsStopWhenAWorkerTouchesEngineState) {
  // The threadsafe style runs the death statement in a freshly started process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        engine::declareUiThread();
        std::thread([] {
          int target = 0;
          engine::Director::instance().scheduler().every(&target, "k", [](float) {}, 1.0f);
        }).join();
      },
      "off the UI thread");
}
#endif

}  // namespace
