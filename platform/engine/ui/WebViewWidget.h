#pragma once
// A web page over the game's surface, as a widget: it keeps a native web view (which
// records what it is asked) in step with its own position, anchor, size and visibility,
// hides the page while off the stage and takes it away for good when removed with
// clean-up or destroyed.
#include <memory>
#include <string>

#include "platform/engine/services/NativeWebView.h"
#include "platform/engine/ui/Widget.h"

namespace engine::ui {

class WebViewWidget : public Widget {
 public:
  static WebViewWidget* create();
  ~WebViewWidget() override;
  bool init() override;

  void loadUrl(const std::string& url);
  const std::string& url() const { return url_; }
  void setScalesPageToFit(bool on);
  bool scalesPageToFit() const { return fit_; }
  // The device view behind it (null once removed).
  NativeWebView* nativeView() const { return view_.get(); }

  using Widget::setPosition;
  void setPosition(const Point& p) override;
  void setContentSize(const Size& s) override;
  void setAnchor(const Point& a) override;
  void setVisible(bool visible) override;
  void onEnter() override;
  void onExit() override;
  // Removal with clean-up takes the page away for good.
  void cleanup() override;

  const char* kindName() const override { return "WebView"; }
  void describe(DumpLine& line) const override;

 private:
  void sync();
  std::unique_ptr<NativeWebView> view_;
  std::string url_;
  bool fit_ = false;
};

}  // namespace engine::ui
