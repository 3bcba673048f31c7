#pragma once
// The prize-exchange dialog. Its own code (prize list, forms) has not landed: the dialog
// as the lobby uses it, with a record of its calls.
#include "lobby/DialogStandIn.h"

class ExchangeLayer : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 3;
  static ExchangeLayer* create() { return engine::createAndInit<ExchangeLayer>(); }
  bool init() override { return initStandIn("Exchange", kCloseTag); }
  void updateEntity() { record("updateEntity"); }
  void updateView() { record("updateView"); }
  const char* kindName() const override { return "ExchangeLayer"; }
};
