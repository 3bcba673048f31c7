#pragma once
// The slot-game page list of the Cendral edition. Its own code (the slot web service)
// has not landed: a named layer that keeps the callback it calls once the slot total has
// been received.
#include <functional>
#include <utility>

#include "platform/engine/Layer.h"

class LobbyGameList : public engine::Layer {
 public:
  static LobbyGameList* create() { return engine::createAndInit<LobbyGameList>(); }
  bool init() override {
    if (!engine::Layer::init()) return false;
    setName("LobbyGameList");
    return true;
  }
  void setCallBackFuction(std::function<void()> callback) { m_Callback = std::move(callback); }
  // The slot total arrived (and is in the user block).
  void totalReceived() {
    if (m_Callback) m_Callback();
  }
  const char* kindName() const override { return "LobbyGameList"; }

 private:
  std::function<void()> m_Callback;
};
