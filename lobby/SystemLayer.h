#pragma once
// The settings panel. Its own code (music, effects, the referrer) has not landed: this is
// the panel as the lobby and the options bar use it, with a record of their calls. Its
// close button carries tag 7.
#include "lobby/DialogStandIn.h"

class SystemLayer : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 7;

  // The options bar passes 1.0. Null when it cannot be made.
  static SystemLayer* create(float scale);
  bool init(float scale);

  // The referrer's award arrived: the referrer row shows it.
  void updateSpreaderUI() { record("updateSpreaderUI"); }
  const char* kindName() const override { return "SystemLayer"; }

 private:
  using DialogStandIn::init;
};
