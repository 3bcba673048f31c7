#pragma once
// The treasure-box layout with its online-award countdown. Its own code has not landed:
// a titled panel whose close button goes to the callback the lobby gives it.
#include <functional>
#include <utility>

#include "lobby/DialogStandIn.h"

class AchievementsLayout : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 0;
  static AchievementsLayout* create() { return engine::createAndInit<AchievementsLayout>(); }
  bool init() override { return initStandIn("Missions", kCloseTag); }
  void setCallBackFunc(engine::ui::TouchHandler callback) { setCloseHandler(std::move(callback)); }
  const char* kindName() const override { return "AchievementsLayout"; }
};
