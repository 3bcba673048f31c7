#pragma once
// The bank dialog. Its own code (amount boxes, password, transfers) has not landed: the
// dialog as the lobby uses it, with a record of its calls.
#include "lobby/DialogStandIn.h"

class GiveLayer : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 17;
  static GiveLayer* create(float scale) { return engine::createAndInit<GiveLayer>(scale); }
  bool init(float scale) { return initStandIn("Bank", kCloseTag, scale); }
  // Carried and bank coins shown again, the amount and password boxes emptied.
  void updateView() { record("updateView"); }
  const char* kindName() const override { return "GiveLayer"; }

 private:
  using DialogStandIn::init;
};
