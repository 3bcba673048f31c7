/*
 * Keeps a native web view in step with its widget node. Setters update the node first and push the
 * new frame only while it is running; onEnter() then pushes whatever changed off the stage. The
 * view pointer becomes null on cleanup, so later calls check it and still record the url and the
 * fit flag.
 */
#include "platform/engine/ui/WebViewWidget.h"

#include "platform/engine/SceneDump.h"

namespace engine::ui {

WebViewWidget* WebViewWidget::create() { return createAndInit<WebViewWidget>(); }

WebViewWidget::~WebViewWidget() {
  if (view_) view_->remove();
}

bool WebViewWidget::init() {
  if (!Widget::init()) return false;
  view_ = std::make_unique<NativeWebView>();
  view_->setVisible(false);  // shown once on the stage
  return true;
}

void WebViewWidget::sync() {
  if (!view_) return;
  // A position is relative to the parent, so the parent converts it; without a parent it is used
  // as it stands.
  const Point world = parent() ? parent()->toWorld(position()) : position();
  view_->setFrame(world.x, world.y, contentSize().width, contentSize().height);
  view_->setAnchor(anchor().x, anchor().y);
}

void WebViewWidget::loadUrl(const std::string& url) {
  url_ = url;
  if (view_) view_->loadUrl(url);
}

void WebViewWidget::setScalesPageToFit(bool on) {
  fit_ = on;
  if (view_) view_->setScalesPageToFit(on);
}

void WebViewWidget::setPosition(const Point& p) {
  Widget::setPosition(p);
  if (isRunning()) sync();
}

void WebViewWidget::setContentSize(const Size& s) {
  Widget::setContentSize(s);
  if (isRunning()) sync();
}

void WebViewWidget::setAnchor(const Point& a) {
  Widget::setAnchor(a);
  if (isRunning()) sync();
}

void WebViewWidget::setVisible(bool visible) {
  Widget::setVisible(visible);
  if (view_ && isRunning()) view_->setVisible(visible);
}

void WebViewWidget::onEnter() {
  Widget::onEnter();
  sync();
  if (view_) view_->setVisible(isShownOnScreen());
}

void WebViewWidget::onExit() {
  // The page must not stay over the next screen.
  if (view_) view_->setVisible(false);
  Widget::onExit();
}

void WebViewWidget::cleanup() {
  if (view_) {
    view_->remove();
    // Dropping the view here keeps the destructor from removing it a second time and makes dumps
    // show "removed".
    view_.reset();
  }
  Widget::cleanup();
}

void WebViewWidget::describe(DumpLine& line) const {
  Widget::describe(line);
  line.text("url", url_);
  if (!view_) line.flag("removed");
}

}  // namespace engine::ui
