#pragma once
// A native web page over the game surface, and pages opened in the browser, through the
// host's Java web-view object. Every call fetches that object first and does nothing
// without it.
//
//   CZelmWebView::getInstance()->openWebBrowser(storePage);
#include "platform/engine/Object.h"

class CZelmWebView : public engine::Object {
 public:
  static CZelmWebView* getInstance();
  // Lets the singleton go (tests, shutdown).
  static void destroyInstance();
  static CZelmWebView* create();

  virtual bool init() { return true; }
  ~CZelmWebView() override;

  // Design units, scaled to frame pixels by the view's scale. Nothing for a null url.
  void showWebView(const char* url, float x, float y, float width, float height);
  void _privateShowWebView(const char* url, float x, float y, float width, float height);
  void updateURL(const char* url);
  void removeWebView();
  void openWebBrowser(const char* url);

  static CZelmWebView* m_webView;
};
