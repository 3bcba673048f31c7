#pragma once
// The friends dialog. Its own code has not landed: the dialog as the lobby's chat-service
// handler uses it (it records the groups it is given). Nothing in the lobby opens it yet.
#include <cstdio>
#include <string>

#include "lobby/DialogStandIn.h"
#include "net/KernelTypes.h"

class FriendLayer : public DialogStandIn {
 public:
  static constexpr int kCloseTag = 3;
  static FriendLayer* create() { return engine::createAndInit<FriendLayer>(); }
  bool init() override { return initStandIn("Friends", kCloseTag); }
  void InsertANewGroupToGroupList(DWORD groupId, const std::string& name, DWORD value) {
    char line[64];
    std::snprintf(line, sizeof line, "group %u %u ", static_cast<unsigned>(groupId), static_cast<unsigned>(value));
    record(line + name);
  }
  const char* kindName() const override { return "FriendLayer"; }
};
