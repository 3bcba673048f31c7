#pragma once
// A GoogleTest fixture for anything that uses the engine: the test's thread is the UI
// thread, the director starts from its defaults (1920 x 1080 design and frame, exact
// fit, 60 frames per second) and is torn down again afterwards, and a manual clock
// drives it. Derive from it or use it as is:
//
//   class LobbyTest : public testsupport::EngineFixture {};
//   TEST_F(LobbyTest, ...) { runScene(s); clock.advance(1.0); ... }
#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "tests/support/ManualClock.h"

namespace engine {
class Scene;
}

namespace testsupport {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Director& director() { return engine::Director::instance(); }
  // Runs the scene as the first one (or replaces the running one at the next frame).
  void runScene(engine::Scene* scene);

  ManualClock clock;
};

}  // namespace testsupport
