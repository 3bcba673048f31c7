/*
 * Turns a RoomScript into the packets and answer rows with which a SimServer plays a game room.
 * The Build functions each write one body, field after field, and hold no state; RoomLogonPackets
 * and GameOptionPackets put such bodies in sending order. RoomRoleAnswers binds them to request
 * ids as closures, and InstallRoomRole registers those rows on a server. The closures share one
 * copy of the script, and the withdrawal row also keeps a RoomBank, the one thing here that
 * changes between requests.
 */
#include "tools/platform-sim/RoomRole.h"

#include <memory>
#include <mutex>

#include "tools/platform-sim/BodyBytes.h"
#include "tools/platform-sim/LogonRole.h"

namespace zg::sim {

namespace {

// Little-endian. A body too short for the field gives 0xFFFF, the default table and chair of a
// RoomUser, so a sit-down with an empty body is answered with 0xFFFF for both.
uint16_t ReadU16(const Bytes& body, size_t at) {
  return at + 2 <= body.size() ? static_cast<uint16_t>(body[at] | body[at + 1] << 8) : 0xFFFF;
}
// A body too short for the field gives 0, which the withdrawal answer refuses like any amount that
// is not positive.
int64_t ReadI64(const Bytes& body, size_t at) {
  if (at + 8 > body.size()) return 0;
  uint64_t v = 0;
  // Each byte is widened to 64 bits before the shift, since shifting a 32-bit int by 32 or more is
  // undefined.
  for (int i = 0; i < 8; ++i) v |= uint64_t{body[at + i]} << (8 * i);
  return static_cast<int64_t>(v);
}

// The logged-on user's coins and bank as the room has them; withdrawals move between them.
struct RoomBank {
  // Held over the check, the update and the reply of a withdrawal, because each session runs its
  // answers on its own reader thread and all of them share this bank.
  std::mutex lock;
  int64_t score = 0;
  int64_t bank = 0;
};

// Takes the balances from the user entry whose id is ownUserId. With several such entries the last
// one wins; with none both stay 0, so every withdrawal is refused. A negative bank, which leaves
// the bank block out of the user record, counts as 0 here.
std::shared_ptr<RoomBank> BankOf(const RoomScript& script) {
  auto bank = std::make_shared<RoomBank>();
  for (const RoomUser& user : script.users) {
    if (user.userId != script.ownUserId) continue;
    bank->score = user.score;
    bank->bank = user.bank < 0 ? 0 : user.bank;
  }
  return bank;
}

}  // namespace

// The own user stands between the two others, so a client meets its own record neither first nor
// last. Table 1 is marked as playing; the tables beyond the two listed are filled in as free by
// BuildTableInfo.
RoomScript DefaultRoomScript() {
  RoomScript script;
  RoomUser own;
  own.userId = 10001;
  own.gameId = 880001;
  own.nickname = u"Player One";
  own.score = 5000;
  own.bank = 700;
  RoomUser seated;
  seated.userId = 20002;
  seated.gameId = 880002;
  seated.nickname = u"Seated Two";
  seated.status = 2;
  seated.table = 0;
  seated.chair = 1;
  seated.score = 1200;
  RoomUser idle;
  idle.userId = 30003;
  idle.gameId = 880003;
  idle.nickname = u"Idle Three";
  script.users = {seated, own, idle};
  script.tables = {{0, 0}, {0, 1}};
  return script;
}

Bytes BuildRoomLogonSuccess(uint32_t userRight, uint32_t masterRight) {
  Bytes out;
  PutU32(out, userRight);
  PutU32(out, masterRight);
  return out;
}

Bytes BuildRoomLogonFailure(uint16_t code, const std::u16string& text) {
  Bytes out;
  PutU16(out, code);
  PutU16(out, 0);
  Append(out, WideBytes(text));
  return out;
}

Bytes BuildRoomConfig(uint16_t tables, uint16_t chairs, uint16_t serverType, uint32_t serverRule) {
  Bytes out;
  PutU16(out, tables);
  PutU16(out, chairs);
  PutU16(out, serverType);
  PutU32(out, serverRule);
  return out;
}

// The fixed part takes 52 bytes at the offsets noted beside the fields. The optional values follow
// as numbered blocks, so a reader has to go by block number, not by position.
Bytes BuildUserEnter(const RoomUser& u) {
  Bytes out;
  PutU32(out, u.gameId);                        // 0
  PutU32(out, u.userId);                        // 4
  PutU32(out, u.agencyId);                      // 8
  PutU16(out, u.headWord);                      // 12
  PutU16(out, u.faceId);                        // 14
  PutU8(out, u.gender);                         // 16
  PutU8(out, u.memberOrder);                    // 17
  PutU8(out, u.masterOrder);                    // 18
  PutU8(out, u.status);                         // 19
  PutU16(out, u.table);                         // 20
  PutU16(out, u.chair);                         // 22
  PutU64(out, static_cast<uint64_t>(u.score));  // 24
  PutU32(out, u.win);                           // 32
  PutU32(out, u.lost);                          // 36
  PutU32(out, u.draw);                          // 40
  PutU32(out, u.flee);                          // 44
  PutU32(out, u.experience);                    // 48
  if (!u.nickname.empty()) AppendBlock(out, 1, WideBytes(u.nickname));
  // A bank of 0 is a balance and is sent; a negative one leaves the block out.
  if (u.bank >= 0) {
    Bytes bank;
    PutU64(bank, static_cast<uint64_t>(u.bank));
    AppendBlock(out, 3, bank);
  }
  if (u.vipLevel != 0) {
    Bytes vip;
    PutU16(vip, u.vipLevel);
    AppendBlock(out, 18, vip);
  }
  if (u.loginType != 0) {
    Bytes type;
    PutU16(type, u.loginType);
    AppendBlock(out, 19, type);
  }
  // Written even when no other block is, so the block list ends with an empty block 0 in every
  // record.
  AppendBlock(out, 0, {});
  return out;
}

Bytes BuildUserScore(uint32_t userId, uint32_t experience, int64_t score) {
  Bytes out;
  PutU32(out, userId);
  PutU32(out, experience);
  PutU64(out, static_cast<uint64_t>(score));
  return out;
}

Bytes BuildUserStatus(uint32_t userId, uint16_t table, uint16_t chair, uint8_t status) {
  Bytes out;
  PutU32(out, userId);
  PutU16(out, table);
  PutU16(out, chair);
  PutU8(out, status);
  return out;
}

Bytes BuildRequestFailure(const std::u16string& text) {
  Bytes out;
  PutU32(out, 0);
  Append(out, WideBytes(text));
  return out;
}

// The body has 2 + 2 * tableCount bytes whatever the length of tables: missing entries become 0, 0
// and surplus ones are dropped. With 10 tables and {{0, 0}, {0, 1}} it has 22 bytes, and only
// table 1 is playing.
Bytes BuildTableInfo(uint16_t tableCount, const std::vector<std::pair<uint8_t, uint8_t>>& tables) {
  Bytes out;
  PutU16(out, tableCount);
  for (uint16_t i = 0; i < tableCount; ++i) {
    const bool listed = i < tables.size();
    PutU8(out, listed ? tables[i].first : 0);
    PutU8(out, listed ? tables[i].second : 0);
  }
  return out;
}

Bytes BuildTableStatus(uint16_t table, uint8_t locked, uint8_t playing) {
  Bytes out;
  PutU16(out, table);
  PutU8(out, locked);
  PutU8(out, playing);
  return out;
}

Bytes BuildSystemMessage(uint16_t type, const std::u16string& text) {
  Bytes out;
  PutU16(out, type);
  // The length field is one more than the number of UTF-16 units in the text: 6 for a text of
  // five.
  PutU16(out, static_cast<uint16_t>(text.size() + 1));
  Append(out, WideBytes(text));
  return out;
}

Bytes BuildFrameSystemMessage(uint16_t type, const std::u16string& text) {
  Bytes out;
  PutU16(out, type);
  PutU16(out, static_cast<uint16_t>(text.size() + 1));
  Append(out, WideBytes(text));
  return out;
}

Bytes BuildGameStatus(uint8_t status, uint8_t allowLookon) { return Bytes{status, allowLookon}; }

Bytes BuildUpdateNotify(uint8_t value, uint8_t mustUpdate, uint8_t adviseUpdate) {
  Bytes out{value, mustUpdate, adviseUpdate};
  out.resize(15, 0);
  return out;
}

// Score stands at offset 1, bank at 9 and the text at 17, after a leading zero byte.
Bytes BuildInsureSuccess(int64_t score, int64_t bank, const std::u16string& text) {
  Bytes out;
  PutU8(out, 0);
  PutU64(out, static_cast<uint64_t>(score));
  PutU64(out, static_cast<uint64_t>(bank));
  Append(out, WideBytes(text));
  return out;
}

Bytes BuildInsureFailure(uint16_t code, const std::u16string& text) {
  Bytes out;
  PutU8(out, 0);
  PutU16(out, code);
  PutU16(out, 0);
  Append(out, WideBytes(text));
  return out;
}

Bytes BuildOnlineAwardResult(uint8_t granted) { return Bytes{granted}; }

Bytes BuildVipInfo(uint16_t vipValue, uint8_t vipByte) {
  Bytes out;
  PutU16(out, vipValue);
  // Pads the two bytes written so far up to offset 12, where the last byte goes.
  out.resize(12, 0);
  PutU8(out, vipByte);
  return out;
}

Bytes BuildStoreInfo(const std::vector<int32_t>& additions) {
  Bytes out;
  // Seven values are written in any case: a short list is filled up with 0, and entries past the
  // seventh are ignored.
  for (size_t i = 0; i < 7; ++i) PutU32(out, static_cast<uint32_t>(i < additions.size() ? additions[i] : 0));
  return out;
}

Bytes BuildUserTrumpet(uint16_t kind, uint32_t agentId, uint32_t colour, const std::u16string& sender,
                       const std::u16string& text) {
  Bytes out;
  PutU16(out, kind);     // 0
  PutU32(out, 0);        // 2
  PutU32(out, agentId);  // 6
  PutU32(out, colour);   // 10
  PutWideField(out, sender, 32);  // 14
  PutWideField(out, text, 128);   // 78
  return out;
}

// The order is part of the answer: the success comes first, the configuration is closed by an
// empty 2/103 before any user is announced, the table states follow the users, and an empty 1/103
// ends the whole sequence.
std::vector<Packet> RoomLogonPackets(const RoomScript& script) {
  std::vector<Packet> packets;
  packets.push_back({1, 100, BuildRoomLogonSuccess(script.userRight, script.masterRight)});
  packets.push_back(
      {2, 101, BuildRoomConfig(script.tableCount, script.chairCount, script.serverType, script.serverRule)});
  packets.push_back({2, 103, {}});
  for (const RoomUser& user : script.users) packets.push_back({3, 100, BuildUserEnter(user)});
  packets.push_back({4, 100, BuildTableInfo(script.tableCount, script.tables)});
  packets.push_back({1, 103, {}});
  return packets;
}

std::vector<Packet> GameOptionPackets(const RoomScript& script) {
  return {{100, 100, BuildGameStatus(script.gameStatus, 1)}, {100, 101, script.scene}};
}

std::vector<ScriptRow> RoomRoleAnswers(const RoomScript& script) {
  // The closures outlive this call, so they hold a shared copy; later changes to the caller's
  // script do not reach them.
  auto shared = std::make_shared<const RoomScript>(script);
  std::vector<ScriptRow> rows;
  if (script.refuseLogon) {
    rows.push_back({1, 2, Reply(1, 101, BuildRoomLogonFailure(script.refuseCode, script.refuseText))});
  } else {
    // The packets are built once, here. Each log-on gets the same bytes, with the script's coins
    // and bank rather than the balances left by withdrawals.
    rows.push_back({1, 2, ReplyAll(RoomLogonPackets(script))});
  }
  // Table and chair are echoed from offsets 0 and 2 of the request without a look at who sits
  // there, so any seat asked for is granted.
  rows.push_back({3, 3, [shared](Session& session, const Packet& request) {
                    session.send(3, 102,
                                 BuildUserStatus(shared->ownUserId, ReadU16(request.body, 0), ReadU16(request.body, 2),
                                                 shared->seatedStatus));
                  }});
  // 0xFFFF twice and status 1 are the defaults of RoomUser, the state of a user without a seat.
  rows.push_back({3, 4, [shared](Session& session, const Packet&) {
                    session.send(3, 102, BuildUserStatus(shared->ownUserId, 0xFFFF, 0xFFFF, 1));
                  }});
  rows.push_back({5, 11, [shared](Session& session, const Packet&) {
                    session.send(5, 106, BuildOnlineAwardResult(shared->awardGranted));
                  }});
  rows.push_back({100, 1, [shared](Session& session, const Packet&) {
                    session.sendAll(GameOptionPackets(*shared));
                  }});
  // The bank is created with this row, so all sessions of one installation draw on it, and a
  // reconnect finds what earlier withdrawals left.
  rows.push_back({5, 3, [shared, bank = BankOf(script)](Session& session, const Packet& request) {
                    const int64_t amount = ReadI64(request.body, 1);  // after the reserved byte
                    std::lock_guard<std::mutex> guard(bank->lock);
                    // With the default script (bank 700, score 5000) taking 300 answers 5/101 with
                    // score 5300 and bank 400; taking 500 after that gets 5/102 and changes
                    // nothing.
                    if (amount <= 0 || amount > bank->bank) {
                      session.send(5, 102, BuildInsureFailure(1, shared->takeFailText));
                      return;
                    }
                    bank->bank -= amount;
                    bank->score += amount;
                    session.send(5, 101, BuildInsureSuccess(bank->score, bank->bank, shared->takeOkText));
                  }});
  return rows;
}

void InstallRoomRole(SimServer& server, const RoomScript& script) {
  // The rows live in a temporary that lasts for the whole loop, so their answers can be moved out.
  // Installing again replaces the earlier answers and starts a fresh bank.
  for (ScriptRow& row : RoomRoleAnswers(script)) server.on(row.main, row.sub, std::move(row.answer));
}

}  // namespace zg::sim
