/*
 * Turns calls on a native singleton into method calls on the host's Java web-view object. No page
 * state is kept here: each operation asks Java for the object again and then names one method on
 * it. showWebView scales its rectangle and hands over to _privateShowWebView, while the other
 * calls pass straight through. The static pointer owns one reference, and an instance's destructor
 * also takes the page down.
 */
#include "app/ZelmWebView.h"

#include "config/ClientSettings.h"
#include "net/LvLog.h"
#include "platform/engine/Director.h"
#include "platform/jni/JavaHost.h"

using platform::jni::JavaCallStatus;
using platform::jni::JavaObject;
using platform::jni::JavaValue;

CZelmWebView* CZelmWebView::m_webView = nullptr;

namespace {

JavaObject javaWebView() {
  return platform::jni::callStaticJava(zg::settings::kJavaWebViewClass, "getZelmWebView", "()Ljava/lang/Object;")
      .value.asObject();
}

// A missing method names itself in the log.
void callOn(const JavaObject& view, const char* method, const char* signature, const std::vector<JavaValue>& args,
            const char* missingLine) {
  // Only a missing method or a missing VM is logged; other failures pass silently. The text goes
  // through "%s", so a percent sign in it is not read as a format.
  JavaCallStatus status = platform::jni::callJavaMethod(view, method, signature, args).status;
  if (status == JavaCallStatus::kNoMethod || status == JavaCallStatus::kNoVm) LvLog("%s", missingLine);
}

}  // namespace

CZelmWebView* CZelmWebView::create() {
  auto* view = new CZelmWebView();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  // A caller that wants to keep the result past the frame must retain it, as getInstance does.
  view->autorelease();
  return view;
}

CZelmWebView* CZelmWebView::getInstance() {
  if (!m_webView) {
    m_webView = create();
    // The pool would free it at the end of the frame; the singleton keeps it.
    if (m_webView) m_webView->retain();
  }
  return m_webView;
}

void CZelmWebView::destroyInstance() {
  if (!m_webView) return;
  CZelmWebView* view = m_webView;
  // Cleared before the release, so the pointer does not name a dying object while the destructor
  // calls Java.
  m_webView = nullptr;
  view->release();
}

CZelmWebView::~CZelmWebView() { removeWebView(); }

// With scales of 0.5, x 100 and width 801 become 50 and 400.5; the later cast to int cuts the
// width to 400.
void CZelmWebView::showWebView(const char* url, float x, float y, float width, float height) {
  if (!url) return;
  auto& director = engine::Director::instance();
  float sx = director.viewScaleX();
  float sy = director.viewScaleY();
  _privateShowWebView(url, x * sx, y * sy, width * sx, height * sy);
}

void CZelmWebView::_privateShowWebView(const char* url, float x, float y, float width, float height) {
  JavaObject view = javaWebView();
  if (!view) return;
  callOn(view, "displayWebView", "(IIII)V",
         {JavaValue::integer(static_cast<int>(x)), JavaValue::integer(static_cast<int>(y)),
          JavaValue::integer(static_cast<int>(width)), JavaValue::integer(static_cast<int>(height))},
         "jni:displayWebView is undefined.");
  callOn(view, "updateURL", "(Ljava/lang/String;)V", {JavaValue::string(url ? url : "")},
         "jni:updateURL is undefined.");
}

void CZelmWebView::updateURL(const char* url) {
  JavaObject view = javaWebView();
  if (!view) return;
  callOn(view, "updateURL", "(Ljava/lang/String;)V", {JavaValue::string(url ? url : "")},
         "jni:updateURL is undefined.");
}

void CZelmWebView::removeWebView() {
  JavaObject view = javaWebView();
  if (!view) return;
  callOn(view, "removeWebView", "()V", {}, "jni:removeWebView is undefined.");
}

void CZelmWebView::openWebBrowser(const char* url) {
  JavaObject view = javaWebView();
  if (!view) return;
  callOn(view, "gotoStore", "(Ljava/lang/String;)V", {JavaValue::string(url ? url : "")},
         "jni:gotoStore is undefined.");
}
