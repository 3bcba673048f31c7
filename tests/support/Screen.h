#pragma once
// The screen for tests: input through the real dispatcher, finding nodes, reading the
// screen as text, and the widgets' state. Everything here acts on the running scene of
// the director.
//
//   testsupport::tap(button);                 // began + ended at its world centre
//   testsupport::drag({100, 100}, {400, 100});
//   testsupport::pressBack();                 // back key: pressed, then released
//   auto* exit = testsupport::findPath("Panel_10/btn_exit");
//   EXPECT_EQ(testsupport::dumpScreen(), "Scene ...\n  Layer ...\n");
//   testsupport::typeInto(findPath("Image_input/TextField_3"), "secret", true);
//   EXPECT_EQ(testsupport::imageOf(findPath("btn_ok")), "PassWordBox_1/btn_ok_normal.png");
//
// A tap goes through the dispatcher, so swallowing layers, listeners of hidden nodes and
// a widget's own enabled checks all apply, as on the device. The richer node kinds add
// their own readers with addTextReader (labels, buttons) so textOf works on them too.
//
// The widget part (the end of this file) calls the UI layer's screen probe, which the
// desktop host's scripts use too, so a test drives exactly the code the host drives. It
// is inline: programs that use it link the UI layer; the engine's own tests need not.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScreenProbe.h"

namespace testsupport {

// Whether some listener claimed the touch.
bool tap(const engine::Node* node);
bool tapAt(engine::Point world);
// A touch that begins on the node's centre and is cancelled (e.g. the system took it).
bool tapCancelled(const engine::Node* node);
// Began at `from`, `steps` moves evenly to `to`, ended there.
bool drag(engine::Point from, engine::Point to, int steps = 4);
// Touch phases one by one, for tests that look between them.
bool touchDown(engine::Point world, int id = 0);
void touchMove(engine::Point world, int id = 0);
void touchUp(engine::Point world, int id = 0);

void pressKey(int key);
void pressBack();

// Path segments separated by '/': a name, or "#12" for a tag. Each segment is looked for
// among the direct children first, then through the whole subtree below the previous
// match. An empty path is the root. Null when some segment is missing.
engine::Node* findPath(const engine::Node* root, const std::string& path);
engine::Node* findPath(const std::string& path);  // from the running scene

// The dump of the running scene (the same text the desktop host prints).
std::string dumpScreen();

// Text shown by a node, when some reader knows its kind.
using TextReader = std::function<std::optional<std::string>(const engine::Node*)>;
void addTextReader(TextReader reader);
std::optional<std::string> textOf(const engine::Node* node);

// ---- widgets ----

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
// The node at a name path (each name looked for depth-first below the one before) of the
// running scene, tapped as the host's scripts tap it; false when missing or hidden.
inline bool tapPath(const std::string& path) { return engine::screen::tapPath(path); }
// Taps the box to give it the keyboard (when it lacks it), types, and ends with return
// (edit box) or detaches (text field) when asked.
inline bool typeInto(engine::Node* input, const std::string& text, bool pressReturn) {
  return engine::screen::type(input, text, pressReturn);
}
inline void backspaceIn(engine::Node* input, int count = 1) {
  engine::screen::backspace(input, count);
}

}  // namespace testsupport
