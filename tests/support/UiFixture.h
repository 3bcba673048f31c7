#pragma once
// The engine fixture plus what screens built from widgets need: the project's assets/
// folder as the asset root, empty UI caches before and after each test, and the widget
// kinds known to testsupport::textOf.
//
//   class BankDialogTest : public testsupport::UiFixture {};
//   TEST_F(BankDialogTest, ...) { auto* root = engine::ui::LayoutReader::readFile(...); }
//
// Header-only on purpose: the shared support library does not link the UI layer; the
// test programs that include this do.
#include <string>

#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/UiState.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screen.h"

namespace testsupport {

// The repository's assets/ folder, found from this header's own place.
inline std::string assetsFolder() {
  std::string here = __FILE__;  // .../tests/support/UiFixture.h
  for (int i = 0; i < 3; ++i) here = here.substr(0, here.find_last_of('/'));
  return here + "/assets/";
}

class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::resetUiState();
    engine::FileUtils::destroyInstance();
    engine::FileUtils::instance()->setAssetRoot(assetsFolder());
    useWidgetTextReaders();
  }
  void TearDown() override {
    // Loads still in flight post their callbacks first, so the director's reset drops
    // them instead of the next test running them.
    engine::resetUiState();
    EngineFixture::TearDown();
    engine::resetUiState();
    engine::FileUtils::destroyInstance();
  }
};

}  // namespace testsupport
