#pragma once
// The sign-in calendar. Its own code (the 31 days) has not landed: the dialog as the
// lobby uses it, with a record of its calls.
#include <cstddef>
#include <string>

#include "lobby/DialogStandIn.h"

class SignInLayer : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 9;
  static SignInLayer* create(float scale) { return engine::createAndInit<SignInLayer>(scale); }
  bool init(float scale) { return initStandIn("Sign in", kCloseTag, scale); }
  // The calendar answer, as the plaza sent it.
  void updateSignUI(const void*, std::size_t size) { record("updateSignUI " + std::to_string(size)); }
  void showTime() { record("showTime"); }
  // The automatic sign-in check has run in this process.
  static inline bool autoShow = false;
  const char* kindName() const override { return "SignInLayer"; }

 private:
  using DialogStandIn::init;
};
