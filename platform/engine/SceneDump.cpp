/*
 * Turns a node tree into text by a depth-first walk: each node starts a line with its kind, adds
 * its own fields through describe(), and its children follow one level deeper. The field writers
 * append to one string in call order, so the order of calls is the order on the line.
 */
#include "platform/engine/SceneDump.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"

namespace engine {

std::string DumpLine::formatNumber(double value) {
  if (std::isnan(value)) return "nan";
  // Rounding comes before the zero test so that tiny negatives are caught too: -0.004 rounds to -0
  // and prints as "0".
  double rounded = std::round(value * 100.0) / 100.0;
  if (rounded == 0) rounded = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%.2f", rounded);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The point stops the stripping of zeros, so whole numbers keep theirs: 100 goes from "100.00"
  // to "100." to "100", and 12.5 from "12.50" to "12.5".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

void DumpLine::text(const char* key, const std::string& value) {
  line_ += ' ';
  line_ += key;
  line_ += "=\"";
  // Escaping newlines, quotes and backslashes keeps each value on its node's single line and its
  // closing quote unambiguous.
  for (char c : value) {
    if (c == '\n') {
      line_ += "\\n";
    } else if (c == '"' || c == '\\') {
      line_ += '\\';
      line_ += c;
    } else {
      line_ += c;
    }
  }
  line_ += '"';
}

void DumpLine::integer(const char* key, long long value) {
  line_ += ' ';
  line_ += key;
  line_ += '=';
  line_ += std::to_string(value);
}

void DumpLine::number(const char* key, double value) {
  line_ += ' ';
  line_ += key;
  line_ += '=';
  line_ += formatNumber(value);
}

void DumpLine::point(const char* key, const Point& p) {
  line_ += ' ';
  line_ += key;
  line_ += "=(" + formatNumber(p.x) + "," + formatNumber(p.y) + ")";
}

void DumpLine::size(const char* key, const Size& s) {
  line_ += ' ';
  line_ += key;
  line_ += "=(" + formatNumber(s.width) + "," + formatNumber(s.height) + ")";
}

void DumpLine::flag(const char* word) {
  line_ += ' ';
  line_ += word;
}

namespace {
void dumpInto(const Node* node, int depth, std::string& out) {
  DumpLine line(node->kindName());
  node->describe(line);
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += line.str();
  out += '\n';
  for (const Node* c : node->children()) dumpInto(c, depth + 1, out);
}
}  // namespace

std::string dumpTree(const Node* root) {
  std::string out;
  if (root) dumpInto(root, 0, out);
  return out;
}

std::string dumpRunningScene() {
  const Node* s = Director::instance().runningScene();
  return s ? dumpTree(s) : std::string("(no scene)\n");
}

}  // namespace engine
