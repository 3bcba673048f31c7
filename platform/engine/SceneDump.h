#pragma once
// A deterministic text picture of a node tree: one line per node, indented two spaces
// per level, children in drawing order. A line is the node's kind followed by the fields
// its describe() adds, e.g.
//   Scene pos=(0,0) size=(1920,1080)
//     Layer name="popup" z=999 pos=(0,74)
//       Sprite pos=(960,540) image="alertView"
// Numbers are printed with at most two decimals and no trailing zeros. Classes of the
// engine and of the program add their own fields by overriding Node::describe (call the
// base first); the desktop host prints the same text on every scene change.
#include <string>

#include "platform/engine/Geometry.h"

namespace engine {

class Node;

class DumpLine {
 public:
  explicit DumpLine(std::string kind) : line_(std::move(kind)) {}
  void text(const char* key, const std::string& value);
  void integer(const char* key, long long value);
  void number(const char* key, double value);
  void point(const char* key, const Point& p);
  void size(const char* key, const Size& s);
  void flag(const char* word);
  const std::string& str() const { return line_; }

  static std::string formatNumber(double value);

 private:
  std::string line_;
};

std::string dumpTree(const Node* root);
// The running scene, or "(no scene)".
std::string dumpRunningScene();

}  // namespace engine
