/*
 * Builds the log-on server's answers byte by byte and registers the handlers that send them. A
 * log-on or registration passes through refusal, then validation, then success followed by the
 * lists; the SMS and password-reset requests are answered on their own. The handlers share one
 * constant copy of the script and hold no other state, so the same request gets the same answer
 * each time. The order of the Put calls is the wire layout: moving one shifts every field after
 * it.
 */
#include "tools/platform-sim/LogonRole.h"

#include <algorithm>
#include <memory>

#include "tools/platform-sim/BodyBytes.h"
#include "net/XZelm.h"

namespace zg::sim {

namespace {

// Each char becomes one UTF-16 unit without any decoding, which fits ASCII host names.
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The account of a log-on or registration request, or empty when it does not decode.
std::u16string RequestAccount(const Packet& request) {
  XZelm::xmessage message;
  if (!message.decode(request.body.data(), static_cast<uint32_t>(request.body.size()))) return u"";
  const TCHAR* account = message.get_wcharptr("a", u"");
  return account ? std::u16string(account) : std::u16string();
}

// 100/2 and 100/3: refuse, ask for validation, or log the account on and send the lists.
Answer LogonAnswer(std::shared_ptr<const LogonScript> script) {
  // Capturing the shared pointer by value keeps the script alive for as long as the handler,
  // whatever happens to the caller's copy.
  return [script](Session& session, const Packet& request) {
    const std::u16string account = RequestAccount(request);
    const auto& refused = script->refusedAccounts;
    // Refusal is tested first, so an account that is also the validating one is refused. A request
    // that does not decode arrives here with an empty account.
    if (std::find(refused.begin(), refused.end(), account) != refused.end()) {
      session.send(100, 101, BuildLogonFailure(-1, script->failureText));
      return;
    }
    // An unset validateAccount turns validation off; without the first test it would match every
    // request whose account is empty.
    if (!script->validateAccount.empty() && account == script->validateAccount) {
      session.send(100, 103, BuildValidateLogon(1, script->validateKind, 0));
      return;
    }
    // A copy, since the script is shared and constant. The client gets back the account it sent,
    // while the other fields stay the script's; an empty account leaves the script's own in place.
    LogonUser user = script->user;
    if (!account.empty()) user.account = account;
    session.send(100, 100, BuildLogonSuccess(user));
    if (!script->kinds.empty()) session.send(2, 101, BuildGameKinds(script->kinds));
    if (!script->servers.empty())
      session.send(2, 104, BuildGameServers(script->servers, script->roomHost, script->roomPort));
    // Sent even when both lists are empty, and last, because it marks the lists as finished.
    session.send(2, 200);
  };
}

}  // namespace

LogonScript DefaultLogonScript(uint16_t roomPort) {
  LogonScript script;
  script.roomPort = roomPort;
  script.kinds = {{208, 2, 0}, {122, 1, 0}};
  script.servers = {
      {208, 3, 11, 40, u"Niuniu high"},
      {208, 1, 12, 25, u"Niuniu low"},
      {122, 5, 21, 10, u"Baccarat"},
      {208, 3, 13, 5, u"Niuniu high 2"},
  };
  script.refusedAccounts = {u"nobody"};
  return script;
}

Bytes WideBytes(const std::u16string& text, bool terminated) {
  Bytes out;
  // Low byte first: "ab" gives 61 00 62 00, plus 00 00 when terminated.
  for (char16_t unit : text) PutU16(out, unit);
  if (terminated) PutU16(out, 0);
  return out;
}

void AppendBlock(Bytes& out, uint16_t describe, const Bytes& data) {
  // The size counts the data alone, not the four header bytes, so an eight-byte bank block takes
  // twelve bytes in all.
  PutU16(out, static_cast<uint16_t>(data.size()));
  PutU16(out, describe);
  out.insert(out.end(), data.begin(), data.end());
}

Bytes BuildLogonSuccess(const LogonUser& user) {
  // The trailing numbers are byte offsets. The two names take 64 bytes each, so the fixed head
  // ends at 159 and the first block starts there.
  Bytes out;
  PutU16(out, user.faceId);                        // 0
  PutU16(out, user.bindPhone);                     // 2
  PutU8(out, user.gender);                         // 4
  PutU32(out, user.userId);                        // 5
  PutU32(out, user.gameId);                        // 9
  PutU32(out, user.agencyId);                      // 13
  PutU32(out, user.thirdId);                       // 17
  PutU16(out, 0);                                  // 21
  PutU64(out, static_cast<uint64_t>(user.score));  // 23
  PutWideField(out, user.account, 32);             // 31
  PutWideField(out, user.nickname, 32);            // 95
  Bytes bank;
  PutU64(bank, static_cast<uint64_t>(user.bank));
  AppendBlock(out, 3, bank);
  if (!user.mobilePhone.empty()) AppendBlock(out, 17, WideBytes(user.mobilePhone));
  if (!user.redirectHost.empty()) {
    // The host is single-byte text cut to 31 characters, so byte 31 stays zero as its terminator.
    // The port follows at 32, which makes the block's data 34 bytes.
    Bytes redirect(32, 0);
    std::copy_n(user.redirectHost.begin(), std::min<size_t>(user.redirectHost.size(), 31), redirect.begin());
    PutU16(redirect, user.redirectPort);
    AppendBlock(out, 12, redirect);
  }
  // Zero is a real value and is sent; a negative one leaves the block out.
  if (user.onlineSeconds >= 0) {
    Bytes seconds;
    PutU32(seconds, static_cast<uint32_t>(user.onlineSeconds));
    AppendBlock(out, 29, seconds);
  }
  // Four zero bytes, an empty block with describe 0, end the list of blocks.
  AppendBlock(out, 0, {});
  return out;
}

Bytes BuildLogonFailure(int32_t code, const std::u16string& text) {
  Bytes out;
  // The sign survives the cast: -1 goes out as FF FF FF FF, and the text follows at offset 4.
  PutU32(out, static_cast<uint32_t>(code));
  Bytes wide = WideBytes(text);
  out.insert(out.end(), wide.begin(), wide.end());
  return out;
}

Bytes BuildValidateLogon(uint32_t value, uint32_t kind, uint32_t extra) {
  Bytes out;
  PutU32(out, value);
  PutU32(out, kind);
  PutU32(out, extra);
  PutU32(out, 0);  // the servers send a little more than the three values
  return out;
}

Bytes BuildUpdateNotify(uint8_t must, uint8_t advice, uint32_t version, const std::string& text) {
  Bytes out;
  PutU8(out, must);
  PutU8(out, advice);
  PutU32(out, version);
  // Single-byte text with one zero byte after it, unlike the UTF-16 texts of the other answers.
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
  return out;
}

Bytes BuildGameKinds(const std::vector<ListKind>& kinds) {
  Bytes out;
  for (const ListKind& kind : kinds) {
    // The padding is measured from the record's own start: 14 bytes are written and 132 zeros fill
    // it up to 146, so a second record begins at 146 and ends at 292.
    const size_t start = out.size();
    PutU16(out, 1);            // 0 type
    PutU16(out, 0);            // 2
    PutU16(out, kind.sortId);  // 4
    PutU16(out, kind.kindId);  // 6
    PutU16(out, kind.kindId);  // 8
    PutU32(out, kind.online);  // 10
    out.resize(start + 146, 0);
  }
  return out;
}

Bytes BuildGameServers(const std::vector<ListServer>& servers, const std::string& host, uint16_t port) {
  Bytes out;
  // Each record is 163 bytes, the last name field running from 99 to 162. No count is sent, so a
  // field of another width would shift every later record.
  for (const ListServer& server : servers) {
    PutU16(out, server.kindId);                 // 0
    PutU16(out, 0);                             // 2
    PutU16(out, server.sortId);                 // 4
    PutU16(out, server.serverId);               // 6
    PutU16(out, port);                          // 8
    PutU32(out, server.online);                 // 10
    PutU32(out, 500);                           // 14
    PutU32(out, server.minEnterScore);          // 18 lowest entry score
    PutU32(out, 0);                             // 22 no upper bound
    for (int i = 0; i < 8; ++i) PutU8(out, 0);  // 26
    PutU8(out, server.flags);                   // 34 flags
    PutWideField(out, Widen(host), 32);         // 35
    PutWideField(out, server.name, 32);         // 99
  }
  return out;
}

Bytes BuildSMSCodeResult(int32_t code, const std::u16string& text) { return BuildLogonFailure(code, text); }

Bytes BuildOperateResult(uint16_t requestSub, int32_t code, const std::u16string& text) {
  Bytes out;
  // The sub of the request being answered comes first, which puts the code at 2 and the text at 6.
  PutU16(out, requestSub);
  PutU32(out, static_cast<uint32_t>(code));
  Bytes wide = WideBytes(text);
  out.insert(out.end(), wide.begin(), wide.end());
  return out;
}

std::vector<ScriptRow> LogonRoleAnswers(const LogonScript& script) {
  auto shared = std::make_shared<const LogonScript>(script);
  std::vector<ScriptRow> rows;
  rows.push_back({100, 2, LogonAnswer(shared)});
  rows.push_back({100, 3, LogonAnswer(shared)});
  // Reports success without looking at the request.
  rows.push_back({3, 306, [](Session& session, const Packet&) {
                    session.send(3, 305, BuildSMSCodeResult(0, u"code sent"));
                  }});
  rows.push_back({3, 307, [shared](Session& session, const Packet& request) {
                    // The code sits at 68, seven units.
                    std::u16string code;
                    // The bound needs both bytes of a unit, so a short body ends the loop early
                    // instead of being read past its end. The seventh unit is at bytes 80 and 81.
                    for (size_t i = 0; i < 7 && 68 + 2 * i + 1 < request.body.size(); ++i) {
                      const char16_t unit =
                          static_cast<char16_t>(request.body[68 + 2 * i] | request.body[68 + 2 * i + 1] << 8);
                      // A shorter code ends at its zero unit: "123456" fills six units and stops
                      // on the seventh.
                      if (unit == 0) break;
                      code.push_back(unit);
                    }
                    const bool ok = code == shared->resetCode;
                    // A match answers 3/900 with code 0, anything else 3/901 with code 1; both
                    // name 307 as the request.
                    session.send(3, ok ? 900 : 901,
                                 BuildOperateResult(307, ok ? 0 : 1, ok ? u"password reset" : u"wrong code"));
                  }});
  return rows;
}

void InstallLogonRole(SimServer& server, const LogonScript& script) {
  for (ScriptRow& row : LogonRoleAnswers(script)) server.on(row.main, row.sub, std::move(row.answer));
}

}  // namespace zg::sim
