/*
 * Turns test gestures into touch and key events on the director's dispatcher, and resolves node
 * paths and node texts. Taps and drags are built from the same touch phases a test can call
 * singly. Path lookups go one segment at a time through findSegment, each starting from the node
 * found before. Text readers sit in one list for the whole program, so a registered reader stays
 * for later tests.
 */
#include "tests/support/Screen.h"

#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneDump.h"

namespace testsupport {
namespace {
engine::EventDispatcher& events() { return engine::Director::instance().events(); }

std::vector<TextReader>& readers() {
  static std::vector<TextReader> all;
  return all;
}

engine::Node* findSegment(const engine::Node* from, const std::string& segment) {
  if (!segment.empty() && segment[0] == '#') {
    // The text after '#' must begin with a number, because std::stoi throws on anything else.
    const int tag = std::stoi(segment.substr(1));
    if (engine::Node* direct = from->childByTag(tag)) return direct;
    return from->findByTag(tag);
  }
  if (engine::Node* direct = from->childByName(segment)) return direct;
  return from->findByName(segment);
}
}  // namespace

bool touchDown(engine::Point world, int id) { return events().touchBegan(id, world); }
void touchMove(engine::Point world, int id) { events().touchMoved(id, world); }
void touchUp(engine::Point world, int id) { events().touchEnded(id, world); }

bool tapAt(engine::Point world) {
  const bool claimed = touchDown(world);
  touchUp(world);
  return claimed;
}

bool tap(const engine::Node* node) {
  if (!node) return false;
  return tapAt(node->worldCenter());
}

bool tapCancelled(const engine::Node* node) {
  if (!node) return false;
  const engine::Point at = node->worldCenter();
  const bool claimed = touchDown(at);
  // Id 0 is touchDown's default, so the cancel ends the same touch that began above.
  events().touchCancelled(0, at);
  return claimed;
}

bool drag(engine::Point from, engine::Point to, int steps) {
  const bool claimed = touchDown(from);
  if (steps < 1) steps = 1;
  // Counting from 1 skips the start point and makes the last move land on the target: x from 100
  // to 400 in 4 steps gives 175, 250, 325, 400.
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    touchMove(from + (to - from) * f);
  }
  touchUp(to);
  return claimed;
}

void pressKey(int key) {
  events().keyPressed(key);
  events().keyReleased(key);
}

void pressBack() { pressKey(engine::keys::kBack); }

engine::Node* findPath(const engine::Node* root, const std::string& path) {
  if (!root) return nullptr;
  const engine::Node* at = root;
  std::size_t start = 0;
  // The bound includes path.size(), so an empty path or a trailing slash yields one empty segment,
  // which is skipped.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string segment =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!segment.empty()) {
      at = findSegment(at, segment);
      if (!at) return nullptr;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<engine::Node*>(at);
}

engine::Node* findPath(const std::string& path) {
  return findPath(engine::Director::instance().runningScene(), path);
}

std::string dumpScreen() { return engine::dumpRunningScene(); }

void addTextReader(TextReader reader) { readers().push_back(std::move(reader)); }

std::optional<std::string> textOf(const engine::Node* node) {
  if (!node) return std::nullopt;
  // Readers are asked in the order they were added; an empty string counts as an answer and ends
  // the search.
  for (const auto& r : readers())
    if (auto text = r(node)) return text;
  return std::nullopt;
}

}  // namespace testsupport
