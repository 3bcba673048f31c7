#pragma once
// The activity page (a web page in the app). Its own code has not landed: the dialog as
// the lobby uses it, with a record of its calls.
#include "lobby/DialogStandIn.h"

class ActivityLayer : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 15;
  static ActivityLayer* create(float scale) { return engine::createAndInit<ActivityLayer>(scale); }
  bool init(float scale) { return initStandIn("Activity", kCloseTag, scale); }
  void removeWebView() { record("removeWebView"); }
  const char* kindName() const override { return "ActivityLayer"; }

 private:
  using DialogStandIn::init;
};
