#pragma once
// The web page drawn by the device over the game's surface. Headless, it shows
// nothing: each view keeps its state and every view writes what it was asked to do
// into one shared journal ("load <url>", "frame x y w h", ...), which screens' tests
// read. UI thread only.
#include <string>
#include <vector>

namespace engine {

class NativeWebView {
 public:
  NativeWebView();
  ~NativeWebView();
  NativeWebView(const NativeWebView&) = delete;
  NativeWebView& operator=(const NativeWebView&) = delete;

  unsigned id() const { return id_; }

  void loadUrl(const std::string& url);
  // Position of the anchor point and size, in design units.
  void setFrame(float x, float y, float width, float height);
  void setAnchor(float ax, float ay);
  void setScalesPageToFit(bool fit);
  void setVisible(bool visible);
  // Takes the page off the screen; later calls are ignored.
  void remove();

  const std::string& url() const { return url_; }
  float x() const { return x_; }
  float y() const { return y_; }
  float width() const { return width_; }
  float height() const { return height_; }
  float anchorX() const { return anchorX_; }
  float anchorY() const { return anchorY_; }
  bool scalesPageToFit() const { return scalesPageToFit_; }
  bool visible() const { return visible_; }
  bool removed() const { return removed_; }

  // Views that exist and are not removed, oldest first.
  static std::vector<NativeWebView*> onScreen();
  // Lines of every view, oldest first, each prefixed with "<id> ".
  static const std::vector<std::string>& journal();
  static void clearJournal();

 private:
  void note(const std::string& line);

  unsigned id_;
  std::string url_;
  float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  float anchorX_ = 0.5f, anchorY_ = 0.5f;
  bool scalesPageToFit_ = false;
  bool visible_ = true;
  bool removed_ = false;
};

}  // namespace engine
