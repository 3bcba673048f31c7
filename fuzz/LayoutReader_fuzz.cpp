// Any bytes as a layout file: the reader must refuse or build a tree, never crash, and
// every widget it builds must go away again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/UiThread.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/UiState.h"
#include "platform/log/AndroidLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::declareUiThread();
    platform::log::setSink([](int, const std::string&, const std::string&) {});
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (engine::ui::Widget* root = engine::ui::LayoutReader::readText(text, "fuzz")) {
    // Walk what was built, as a screen would when it looks widgets up.
    engine::ui::findWidget(root, "btn_ok");
    engine::ui::findWidgetByTag(root, 24);
    engine::ui::Widget* copy = root->clone();
    (void)copy;
  }
  engine::AutoreleasePool::shared().drain();
  engine::resetUiState();
  return 0;
}
