/*
 * Records what a web page was told to do instead of drawing it. Each view stays in a shared list
 * for as long as it exists and adds a line to a shared journal for each call it accepts. Once
 * remove() has run, the setters return early, with neither a state change nor a journal line.
 */
#include "platform/engine/services/NativeWebView.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

unsigned g_nextId = 1;
std::vector<NativeWebView*>& liveViews() {
  static std::vector<NativeWebView*> views;
  return views;
}
std::vector<std::string>& journalLines() {
  static std::vector<std::string> lines;
  return lines;
}

// A format that names fewer than four numbers leaves the rest unused: "anchor %g %g" with 0.5 and
// 1 gives "anchor 0.5 1".
std::string numbers(const char* format, float a, float b, float c = 0, float d = 0) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
  return buffer;
}

}  // namespace

NativeWebView::NativeWebView() : id_(g_nextId++) {
  liveViews().push_back(this);
  note("create");
}

NativeWebView::~NativeWebView() {
  auto& views = liveViews();
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
  // After remove() the line is already in the journal, so a view logs its removal once.
  if (!removed_) note("remove");
}

void NativeWebView::note(const std::string& line) {
  journalLines().push_back(std::to_string(id_) + " " + line);
}

void NativeWebView::loadUrl(const std::string& url) {
  if (removed_) return;
  url_ = url;
  note("load " + url);
}

void NativeWebView::setFrame(float x, float y, float width, float height) {
  if (removed_) return;
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
  note(numbers("frame %g %g %g %g", x, y, width, height));
}

void NativeWebView::setAnchor(float ax, float ay) {
  if (removed_) return;
  anchorX_ = ax;
  anchorY_ = ay;
  note(numbers("anchor %g %g", ax, ay));
}

void NativeWebView::setScalesPageToFit(bool fit) {
  if (removed_) return;
  scalesPageToFit_ = fit;
  note(fit ? "fit 1" : "fit 0");
}

void NativeWebView::setVisible(bool visible) {
  if (removed_) return;
  visible_ = visible;
  note(visible ? "visible 1" : "visible 0");
}

void NativeWebView::remove() {
  if (removed_) return;
  removed_ = true;
  visible_ = false;
  note("remove");
}

std::vector<NativeWebView*> NativeWebView::onScreen() {
  std::vector<NativeWebView*> out;
  // The test is on removed_, not visible_, so a hidden view is still listed.
  for (NativeWebView* v : liveViews())
    if (!v->removed_) out.push_back(v);
  return out;
}

const std::vector<std::string>& NativeWebView::journal() { return journalLines(); }

void NativeWebView::clearJournal() { journalLines().clear(); }

}  // namespace engine
