#pragma once
// The log-on server's part of the stand-in platform: answers the account log-on (100/2)
// and the registration (100/3) with success (the answer's head and blocks), the game
// lists (kinds, servers in no particular order, the finish) or a failure with its text;
// asks for validation; answers SMS-code (3/306) and password-reset (3/307) requests.
// The builders write every answer field by field at its offset, independently of the
// client's record declarations, so tests can also use them to cut answers short.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/platform-sim/PlatformSim.h"

namespace zg::sim {

struct LogonUser {
  uint16_t faceId = 7;
  uint16_t bindPhone = 1;
  uint8_t gender = 1;
  uint32_t userId = 10001;
  uint32_t gameId = 880001;
  uint32_t agencyId = 3;
  uint32_t thirdId = 42;
  int64_t score = 123456789;
  std::u16string account = u"player";
  std::u16string nickname = u"Player One";
  int64_t bank = 5000;         // describe 3
  std::u16string mobilePhone;  // describe 17, when not empty
  std::string redirectHost;    // describe 12, when not empty
  uint16_t redirectPort = 0;
  int32_t onlineSeconds = -1;  // describe 29, when not negative
};

struct ListKind {
  uint16_t kindId;
  uint16_t sortId;
  uint32_t online;
};

struct ListServer {
  uint16_t kindId;
  uint16_t sortId;
  uint16_t serverId;
  uint32_t online;
  std::u16string name;
  uint8_t flags = 0;  // top bit: the room asks for a password
  uint32_t minEnterScore = 100;
};
constexpr uint8_t kPasswordRoomFlag = 0x80;

struct LogonScript {
  LogonUser user;
  std::vector<ListKind> kinds;
  std::vector<ListServer> servers;  // sent as listed: not sorted
  // Host and port every server points at: the room role.
  std::string roomHost = "127.0.0.1";
  uint16_t roomPort = 0;
  // Accounts refused with failureText, and one that must validate first.
  std::vector<std::u16string> refusedAccounts;
  std::u16string failureText = u"wrong account or password";
  std::u16string validateAccount;
  uint32_t validateKind = 17;
  // The SMS code that 3/307 accepts.
  std::u16string resetCode = u"123456";
};

// The default script: one user, two kinds, four servers of the room role.
LogonScript DefaultLogonScript(uint16_t roomPort);

// Answers, field by field.
Bytes BuildLogonSuccess(const LogonUser& user);
Bytes BuildLogonFailure(int32_t code, const std::u16string& text);
Bytes BuildValidateLogon(uint32_t value, uint32_t kind, uint32_t extra);
Bytes BuildUpdateNotify(uint8_t must, uint8_t advice, uint32_t version, const std::string& text);
Bytes BuildGameKinds(const std::vector<ListKind>& kinds);
Bytes BuildGameServers(const std::vector<ListServer>& servers, const std::string& host, uint16_t port);
Bytes BuildSMSCodeResult(int32_t code, const std::u16string& text);
Bytes BuildOperateResult(uint16_t requestSub, int32_t code, const std::u16string& text);
// One extended block (u16 size, u16 describe, the data) appended to out.
void AppendBlock(Bytes& out, uint16_t describe, const Bytes& data);
Bytes WideBytes(const std::u16string& text, bool terminated = true);

// The rows the log-on role answers with, for SimServer::on.
std::vector<ScriptRow> LogonRoleAnswers(const LogonScript& script);
void InstallLogonRole(SimServer& server, const LogonScript& script);

}  // namespace zg::sim
