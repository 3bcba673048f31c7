#pragma once
// Screen helpers for tests: input through the real dispatcher, finding nodes, reading
// the screen as text. Everything here acts on the running scene of the director.
//
//   testsupport::tap(button);                 // began + ended at its world centre
//   testsupport::drag({100, 100}, {400, 100});
//   testsupport::pressBack();                 // back key: pressed, then released
//   auto* exit = testsupport::findPath("Panel_10/btn_exit");
//   EXPECT_EQ(testsupport::dumpScreen(), "Scene ...\n  Layer ...\n");
//
// A tap goes through the dispatcher, so swallowing layers, listeners of hidden nodes and
// a widget's own enabled checks all apply, as on the device. The richer node kinds add
// their own readers with addTextReader (labels, buttons) so textOf works on them too.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Geometry.h"

namespace engine {
class Node;
}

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

}  // namespace testsupport
