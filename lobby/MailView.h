#pragma once
// The mail dialog. Its own code (rows, awards) has not landed: the dialog as the lobby
// uses it, with a record of its calls.
#include <string>

#include "lobby/DialogStandIn.h"

class MailView : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 36;
  static MailView* create() { return engine::createAndInit<MailView>(); }
  bool init() override { return initStandIn("Mail", kCloseTag); }
  // The row of that mail goes; 0: every row.
  void updateMailView(int mailId) { record("updateMailView " + std::to_string(mailId)); }
  template <class T>
  void onCallBack(T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    SetBtnCallBack(target, member);
  }
  const char* kindName() const override { return "MailView"; }
};
