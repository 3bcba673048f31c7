#pragma once
// The three stand-in platform servers side by side, each with its role's scripted answers.
#include "tools/platform-sim/SimServer.h"

namespace zg::sim {

// One scripted answer of a role: the request it answers and what it does.
struct ScriptRow {
  uint16_t main;
  uint16_t sub;
  Answer answer;
};

// The standing answers of a role; InstallRoleAnswers puts them on a server.
std::vector<ScriptRow> RoleAnswers(Role role);
void InstallRoleAnswers(SimServer& server);

class PlatformSim {
 public:
  PlatformSim();
  SimServer& logon() { return logon_; }
  SimServer& plaza() { return plaza_; }
  SimServer& room() { return room_; }

 private:
  SimServer logon_{Role::kLogon};
  SimServer plaza_{Role::kPlaza};
  SimServer room_{Role::kRoom};
};

}  // namespace zg::sim
