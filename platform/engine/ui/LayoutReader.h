#pragma once
// Reads a widget tree from our JSON layout format (see README.md in this folder) and
// finds widgets in it.
//
//   ui::Widget* root = ui::LayoutReader::readFile("PassWordBox_1/PassWordBox_1.Json");
//   if (root) addChild(root);
//   auto* ok = ui::findWidgetAs<ui::Button>(root, "btn_ok");
//
// A missing or malformed file gives null and one log line; so does a name that is not
// found. Nothing in a file can crash the reader: wrong field types are ignored, numbers
// are bounded, and nesting deeper than kMaxDepth is cut off (and logged).
#include <string>

#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class LayoutReader {
 public:
  static constexpr int kMaxDepth = 64;
  static constexpr int kMostDefaultItems = 1000;

  // The file is resolved through the file utilities' search paths.
  static Widget* readFile(const std::string& file);
  static Widget* readText(const std::string& json, const std::string& source = "(text)");
};

// Depth-first through the whole tree, the root included; null and one log line when
// nothing has the name.
Widget* findWidget(const Node* root, const std::string& name);
// The same by tag (no log line: tags are often probed).
Widget* findWidgetByTag(const Node* root, int tag);
template <class T>
T* findWidgetAs(const Node* root, const std::string& name) {
  return dynamic_cast<T*>(findWidget(root, name));
}
template <class T>
T* findWidgetByTagAs(const Node* root, int tag) {
  return dynamic_cast<T*>(findWidgetByTag(root, tag));
}

}  // namespace engine::ui
