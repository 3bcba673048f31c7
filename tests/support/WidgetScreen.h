#pragma once
// Screen helpers for widgets, on top of tests/support/Screen.h: read a node's image,
// visibility in the running scene, enabled and bright flags, positions, z-order and
// running actions; type into an edit box or a text field. They call the UI layer's
// screen probe, which the desktop host's scripts use too, so a test drives exactly the
// code the host drives.
//
//   testsupport::typeInto(findPath("Image_input/TextField_3"), "secret", true);
//   EXPECT_EQ(testsupport::imageOf(findPath("btn_ok")), "PassWordBox_1/btn_ok_normal.png");
//
// Header-only (see UiFixture.h).
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/ui/ScreenProbe.h"
#include "tests/support/Screen.h"

namespace testsupport {

// Teaches textOf the labels and widgets (once per program).
inline void useWidgetTextReaders() {
  static const bool done = [] {
    addTextReader([](const engine::Node* n) -> std::optional<std::string> {
      const std::string t = engine::screen::text(n);
      if (!t.empty()) return t;
      // An empty text is still a text for the kinds that have one.
      const std::string kind = n->kindName();
      static const char* const kTexts[] = {"Label", "Text", "TextAtlas", "BitmapText",
                                           "TextField", "EditBox"};
      for (const char* k : kTexts)
        if (kind == k) return std::string();
      return std::nullopt;
    });
    return true;
  }();
  (void)done;
}

inline std::string imageOf(const engine::Node* n) { return engine::screen::image(n); }
inline std::string textIn(const engine::Node* n) { return engine::screen::text(n); }
inline bool isShownOnScreen(const engine::Node* n) { return engine::screen::isShown(n); }
inline bool isEnabledWidget(const engine::Node* n) { return engine::screen::isEnabled(n); }
inline bool isBrightWidget(const engine::Node* n) { return engine::screen::isBright(n); }
inline engine::Point localPosition(const engine::Node* n) { return engine::screen::position(n); }
inline engine::Point worldPosition(const engine::Node* n) {
  return engine::screen::worldPosition(n);
}
inline int zOrderOf(const engine::Node* n) { return engine::screen::zOrder(n); }
inline std::size_t runningActionsOf(const engine::Node* n) {
  return engine::screen::runningActions(n);
}
// Taps the box to give it the keyboard (when it lacks it), types, and ends with return
// (edit box) or detaches (text field) when asked.
inline bool typeInto(engine::Node* input, const std::string& text, bool pressReturn) {
  return engine::screen::type(input, text, pressReturn);
}
inline void backspaceIn(engine::Node* input, int count = 1) {
  engine::screen::backspace(input, count);
}

}  // namespace testsupport
