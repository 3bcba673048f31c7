#pragma once
// The ranking dialog. Its own code (rows from the charts answer) has not landed: the
// dialog as the lobby uses it, with a record of its calls.
#include "lobby/DialogStandIn.h"

class Rank : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 11;
  static Rank* create() { return engine::createAndInit<Rank>(); }
  bool init() override { return initStandIn("Ranking", kCloseTag); }
  void updateList() { record("updateList"); }
  template <class T>
  void onCallBack(T* target, void (T::*member)(engine::Object*, engine::ui::TouchEvent)) {
    SetBtnCallBack(target, member);
  }
  const char* kindName() const override { return "Rank"; }
};
