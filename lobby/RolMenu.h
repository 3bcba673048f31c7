#pragma once
// The room carousel of the lobby. Its own code has not landed: a named node the size the
// lobby gives it, with no item selected.
#include "platform/engine/Node.h"

class RolMenu : public engine::Node {
 public:
  static RolMenu* create() { return engine::createAndInit<RolMenu>(); }
  bool init() override {
    if (!engine::Node::init()) return false;
    setName("GameCarousel");
    return true;
  }
  // The tag (the server id) of the selected item; 0 when none is.
  int getItemTag() const { return m_nItemTag; }
  void setItemTag(int tag) { m_nItemTag = tag; }
  const char* kindName() const override { return "RolMenu"; }

 private:
  int m_nItemTag = 0;
};
