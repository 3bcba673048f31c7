#pragma once
// The per-game help board. Its own code has not landed: a titled board whose close button
// carries tag 31.
#include "lobby/DialogStandIn.h"

class HelpLayer : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 31;

  // Null when it cannot be made.
  static HelpLayer* create();
  bool init() override;
  const char* kindName() const override { return "HelpLayer"; }
};
