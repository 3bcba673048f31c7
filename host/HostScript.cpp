/*
 * Reads a script line by line into steps, keeping file order and not sorting by time. Each line
 * gives a time, an action looked up in kKinds, and whatever argument that action takes. The first
 * bad line ends the parse.
 */
#include "host/HostScript.h"

#include <map>
#include <sstream>

namespace host {

namespace {

const std::map<std::string, ScriptStep::Kind> kKinds = {
    {"tap", ScriptStep::kTap},       {"taptag", ScriptStep::kTapTag},       {"tapat", ScriptStep::kTapAt},           {"type", ScriptStep::kType},
    {"return", ScriptStep::kReturn}, {"back", ScriptStep::kBack},             {"background", ScriptStep::kBackground},
    {"foreground", ScriptStep::kForeground},
};

}  // namespace

// Steps are appended to the caller's vector, and those before a bad line stay in it when false is
// returned.
bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so the number in an error matches the line in the file.
    ++number;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream in(line);
    ScriptStep step;
    std::string kind;
    auto fail = [&](const char* why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (!(in >> step.at) || step.at < 0) return fail("a time in seconds comes first");
    // The lookup must succeed here, since at() below throws for a missing key.
    if (!(in >> kind) || !kKinds.count(kind)) return fail("unknown action");
    step.kind = kKinds.at(kind);
    switch (step.kind) {
      case ScriptStep::kTap:
        if (!(in >> step.argument)) return fail("tap needs a name path");
        break;
      case ScriptStep::kTapTag:
        if (!(in >> step.tag)) return fail("taptag needs a widget tag");
        break;
      case ScriptStep::kTapAt:
        if (!(in >> step.x >> step.y)) return fail("tapat needs x and y");
        break;
      case ScriptStep::kType: {
        std::string rest;
        // The text is the rest of the line and may hold spaces: "2.5 type ab cd" types "ab cd".
        // Leading blanks are dropped, trailing spaces are kept, and no text at all gives an empty
        // argument.
        std::getline(in, rest);
        size_t start = rest.find_first_not_of(" \t");
        step.argument = start == std::string::npos ? "" : rest.substr(start);
        while (!step.argument.empty() && (step.argument.back() == '\r')) step.argument.pop_back();
        break;
      }
      // Return, back, background and foreground take no argument.
      default:
        break;
    }
    steps.push_back(step);
  }
  return true;
}

}  // namespace host
