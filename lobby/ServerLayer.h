#pragma once
// The customer-service panel. Its own code has not landed: the dialog as the lobby uses
// it. Its close button carries tag 34.
#include "lobby/DialogStandIn.h"

class ServerLayer : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 34;
  static ServerLayer* create(float scale) { return engine::createAndInit<ServerLayer>(scale); }
  bool init(float scale) { return initStandIn("Customer service", kCloseTag, scale); }
  const char* kindName() const override { return "ServerLayer"; }

 private:
  using DialogStandIn::init;
};
