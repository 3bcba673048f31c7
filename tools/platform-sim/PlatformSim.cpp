/*
 * Gives each of the three servers the scripted answers of its role. RoleAnswers picks the rows by
 * role and InstallRoleAnswers registers them by main and sub, which the PlatformSim constructor
 * does once for each server. Only the plaza has rows here; the logon and room lists are empty.
 */
#include "tools/platform-sim/PlatformSim.h"

#include "tools/platform-sim/PlazaRole.h"

namespace zg::sim {

namespace {

// Each role's answers, one row per request: {main, sub, Reply(main, sub, body)}.
std::vector<ScriptRow> LogonAnswers() { return {}; }
std::vector<ScriptRow> PlazaAnswers() {
  PlazaScript script = DefaultPlazaScript();
  script.systemMessages = {u"The stand-in platform wishes you good luck at the tables."};
  return PlazaRoleAnswers(script);
}
std::vector<ScriptRow> RoomAnswers() { return {}; }

}  // namespace

std::vector<ScriptRow> RoleAnswers(Role role) {
  switch (role) {
    case Role::kLogon:
      return LogonAnswers();
    case Role::kPlaza:
      return PlazaAnswers();
    case Role::kRoom:
      return RoomAnswers();
  }
  return {};
}

void InstallRoleAnswers(SimServer& server) {
  for (ScriptRow& row : RoleAnswers(server.role())) server.on(row.main, row.sub, std::move(row.answer));
}

PlatformSim::PlatformSim() {
  InstallRoleAnswers(logon_);
  InstallRoleAnswers(plaza_);
  InstallRoleAnswers(room_);
}

}  // namespace zg::sim
