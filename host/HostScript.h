#pragma once
// A host script: timed input for the running scene, one step a line.
//
//   # seconds  action  argument
//   2.0  tap   Panel_14/btn_mian_login
//   2.5  type  player01
//   3.0  return
//   4.0  back
//   5.0  tapat 960 540
//   5.5  taptag 208        (the first widget with that tag: buttons without names)
//   6.0  background
//   6.5  foreground
//
// Blank lines and lines starting with "#" are skipped. Times are seconds from start-up;
// steps run in file order once their time has come.
#include <string>
#include <vector>

namespace host {

struct ScriptStep {
  enum Kind { kTap, kTapTag, kTapAt, kType, kReturn, kBack, kBackground, kForeground };
  double at = 0;
  Kind kind = kTap;
  std::string argument;  // the name path or the text
  float x = 0, y = 0;
  int tag = 0;  // taptag
};

// Parses a script; on a bad line returns false and names the line in `error`.
bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

}  // namespace host
