/*
 * The director is one shared instance, so resetting it on both sides of a test keeps scenes from
 * carrying over.
 */
#include "tests/support/EngineFixture.h"

#include "platform/engine/Node.h"
#include "platform/engine/UiThread.h"

namespace testsupport {

void EngineFixture::SetUp() {
  engine::declareUiThread();
  engine::Director::instance().reset();
}

void EngineFixture::TearDown() { engine::Director::instance().reset(); }

void EngineFixture::runScene(engine::Scene* scene) { engine::Director::instance().runScene(scene); }

}  // namespace testsupport
