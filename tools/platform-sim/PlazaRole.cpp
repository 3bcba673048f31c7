/*
 * Answers the plaza's requests from a script and a small bank. The Build functions lay out the
 * reply bodies byte by byte, and PlazaRoleAnswers ties them to the requests' main and sub numbers.
 * The script is copied once and then only read, so its answers share it without a lock. The bank's
 * amounts change as coins are saved and taken, and are read and written under the bank's own lock.
 */
#include "tools/platform-sim/PlazaRole.h"

#include <algorithm>

#include "tools/platform-sim/BodyBytes.h"
#include "tools/platform-sim/LogonRole.h"

namespace zg::sim {

namespace {

// Little-endian. A body too short for the field reads as 0 rather than failing.
uint32_t U32At(const Bytes& body, size_t offset) {
  if (offset + 4 > body.size()) return 0;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t{body[offset + i]} << (8 * i);
  return v;
}
// Put together unsigned and cast at the end, so negative amounts come through. A body that is too
// short gives 0, which BankMove refuses.
int64_t I64At(const Bytes& body, size_t offset) {
  if (offset + 8 > body.size()) return 0;
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= uint64_t{body[offset + i]} << (8 * i);
  return static_cast<int64_t>(v);
}

// A save (3/400) moves coins into the bank, a take (3/401) out of it; the amount follows
// the user id in both, and both answer 3/405 with the new amounts or 3/406.
Answer BankMove(std::shared_ptr<const PlazaScript> shared, std::shared_ptr<PlazaBank> bank, bool take) {
  // One handler serves both directions, and take turns the signs round. The lock is held through
  // the reply, so the amounts sent are those of this move and not of a later one.
  return [shared, bank, take](Session& session, const Packet& request) {
    const int64_t amount = I64At(request.body, 4);
    std::lock_guard<std::mutex> guard(bank->lock);
    const int64_t from = take ? bank->bank : bank->score;
    // Zero and negative amounts are refused, since a negative save would otherwise work as a take.
    // With 500 in the bank, taking 600 fails and changes nothing.
    if (amount <= 0 || amount > from) {
      session.send(3, 406, BuildInsureFailure(1, take ? shared->takeFailText : shared->saveFailText));
      return;
    }
    // The two changes cancel out, so the sum stays the same: from 1000 carried and 500 banked,
    // taking 200 leaves 1200 and 300.
    bank->score += take ? amount : -amount;
    bank->bank += take ? -amount : amount;
    session.send(3, 405, BuildSaveSuccess(shared->userId, bank->score, bank->bank,
                                          take ? shared->takeOkText : shared->saveOkText));
  };
}

}  // namespace

PlazaScript DefaultPlazaScript() { return PlazaScript(); }

// 32 bytes: the 8 unread ones, then three 64-bit amounts at 8, 16 and 24.
Bytes BuildInsureInfo(int64_t score, int64_t bank, int64_t secondBank) {
  Bytes out(8, 0);  // 0: carried, unread
  PutU64(out, static_cast<uint64_t>(score));
  PutU64(out, static_cast<uint64_t>(bank));
  PutU64(out, static_cast<uint64_t>(secondBank));
  return out;
}

Bytes BuildSaveSuccess(uint32_t userId, int64_t score, int64_t bank, const std::u16string& text) {
  Bytes out;
  PutU32(out, userId);                        // 0
  PutU64(out, static_cast<uint64_t>(score));  // 4
  PutU64(out, static_cast<uint64_t>(bank));   // 12
  Append(out, WideBytes(text));               // 20
  return out;
}

// The code at 0 and the text at 4. The failed log-on (100/104) uses this layout too.
Bytes BuildInsureFailure(int32_t code, const std::u16string& text) {
  Bytes out;
  PutU32(out, static_cast<uint32_t>(code));
  Append(out, WideBytes(text));
  return out;
}

Bytes BuildIndividual(uint32_t userId, const std::vector<std::pair<uint16_t, std::u16string>>& blocks) {
  Bytes out;
  PutU32(out, userId);
  for (const auto& block : blocks) AppendBlock(out, block.first, WideBytes(block.second));
  // An empty block of type 0 closes the list, and is there even when blocks is empty.
  AppendBlock(out, 0, {});
  return out;
}

Bytes BuildTaskList(const std::vector<uint16_t>& taskIds) {
  Bytes out;
  for (uint16_t id : taskIds) {
    const size_t start = out.size();
    PutU16(out, id);
    // Each record is 202 bytes: the id and 200 bytes filled with the id's low byte, so that a
    // record read at a wrong offset shows. Id 5 gives 5, 0 and then 200 fives.
    out.resize(start + 202, static_cast<uint8_t>(id));
  }
  return out;
}

// 104 bytes an entry: the id, 50 UTF-16 units (100 bytes) and a closing zero field. The entries
// follow each other with no count in front.
Bytes BuildTaskProgress(const std::vector<std::pair<uint16_t, std::u16string>>& progress) {
  Bytes out;
  for (const auto& entry : progress) {
    PutU16(out, entry.first);             // 0
    PutWideField(out, entry.second, 50);  // 2
    PutU16(out, 0);                       // 102
  }
  return out;
}

Bytes BuildMail(int index, const PlazaScript::MailFlags& flags) {
  Bytes out;
  // Mail numbers start at 1, so index 0 becomes mail 1.
  PutU32(out, static_cast<uint32_t>(index + 1));
  // The body must have its full 625 bytes before the flags are written by index. What isn't set
  // stays zero.
  out.resize(625, 0);
  out[598] = flags.award ? 1 : 0;
  out[599] = flags.awardTaken ? 1 : 0;
  out[600] = flags.read ? 1 : 0;
  return out;
}

Bytes BuildServerOnline(const std::vector<std::pair<uint16_t, uint32_t>>& servers) {
  // The count's rule reckons 6 bytes an entry; the entries are 8, so the server sends
  // as many as its size rule lets through.
  Bytes out;
  PutU16(out, static_cast<uint16_t>(servers.size()));
  for (const auto& server : servers) {
    PutU16(out, 0);
    PutU16(out, server.first);
    PutU32(out, server.second);
  }
  // Three servers make 2 + 24 = 26 bytes, cut to 20: two whole entries and the first two bytes of
  // the third. With four, 26 of 34 bytes stay, which is three whole entries.
  out.resize(2 + 6 * servers.size());
  return out;
}

Bytes BuildSystemMessage(uint32_t agencyId, uint16_t flags, const std::u16string& text) {
  Bytes out;
  PutU32(out, agencyId);
  PutU16(out, flags);
  // The length counts UTF-16 units, not bytes, so a character outside the basic plane counts as
  // two.
  PutU16(out, static_cast<uint16_t>(text.size()));
  Append(out, WideBytes(text, false));
  return out;
}

// 334 bytes in all: the sender takes 32 units (64 bytes) from 14, and the text 128 units (256
// bytes) from 78.
Bytes BuildTrumpet(uint32_t agencyId, const std::u16string& sender, const std::u16string& text) {
  Bytes out;
  PutU16(out, 20);                // 0 kind
  PutU32(out, 0);                 // 2
  PutU32(out, agencyId);          // 6
  PutU32(out, 0);                 // 10
  PutWideField(out, sender, 32);  // 14
  PutWideField(out, text, 128);   // 78
  return out;
}

Bytes BuildLobbyChatLine(const Bytes& request) {
  // The head (user id, nick, colour, face) and the text as they came; the line's text
  // field is two units longer.
  Bytes out(request.begin(), request.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(request.size(), 330)));
  out.resize(334, 0);
  return out;
}

// The same 334-byte layout as the line made from a request, for a line that no client sent.
Bytes BuildLobbyChatLine(uint32_t userId, const std::u16string& nick, const std::u16string& text) {
  Bytes out;
  PutU32(out, userId);           // 0
  PutWideField(out, nick, 32);   // 4
  PutU32(out, 0);                // 68 colour
  PutU16(out, 0);                // 72 face
  PutWideField(out, text, 130);  // 74
  return out;
}

// The count in the head and the number of records are separate arguments, so a list can announce
// more or fewer records than it carries. recordSize must be at least 1, as the first byte is
// written without a check.
Bytes BuildCountedList(uint8_t kind, uint8_t count, size_t records, size_t recordSize) {
  Bytes out;
  PutU8(out, kind);
  PutU8(out, count);
  for (size_t i = 0; i < records; ++i) {
    Bytes record(recordSize, 0);
    record[0] = static_cast<uint8_t>(i);
    if (recordSize > 1) record[1] = static_cast<uint8_t>(i);  // ranking: user id low byte at 1
    Append(out, record);
  }
  return out;
}

Bytes BuildRanking(const std::vector<PlazaScript::RankEntry>& entries) {
  Bytes out;
  PutU8(out, 0);
  // The count has one byte, so the list stops at 255 entries. The loop below keeps to the same
  // limit, so that the count and the records agree.
  PutU8(out, static_cast<uint8_t>(std::min<size_t>(entries.size(), 255)));
  for (size_t i = 0; i < entries.size() && i < 255; ++i) {
    const PlazaScript::RankEntry& entry = entries[i];
    PutU8(out, 0);                                         // 0
    PutU32(out, entry.userId);                             // 1
    PutU32(out, 0);                                        // 5
    PutU64(out, static_cast<uint64_t>(entry.score));       // 9
    PutU32(out, 0);                                        // 17
    PutU16(out, entry.faceId);                             // 21
    PutU16(out, entry.customFace);                         // 23
    out.insert(out.end(), 62, 0);                          // 25
    PutWideField(out, entry.nickName, 32);                 // 87 .. 151
  }
  return out;
}

// 13 bytes: the level, an empty 16-bit field, two 32-bit values and the last byte.
Bytes BuildVipInfo(uint16_t level, int32_t chargeTotal, int32_t limit, uint8_t value) {
  Bytes out;
  PutU16(out, level);
  PutU16(out, 0);
  PutU32(out, static_cast<uint32_t>(chargeTotal));
  PutU32(out, static_cast<uint32_t>(limit));
  PutU8(out, value);
  return out;
}

Bytes BuildGroupList(const std::vector<PlazaScript::Group>& groups) {
  Bytes out;
  // Each group takes 4 + 4 + 64 = 72 bytes. There is no count, so an empty list is an empty body.
  for (const PlazaScript::Group& group : groups) {
    PutU32(out, group.id);
    PutU32(out, group.value);
    PutWideField(out, group.name, 32);
  }
  return out;
}

// 260 bytes whatever the text, because the text has a field of fixed width, unlike the one in
// BuildInsureFailure.
Bytes BuildCodeText(int32_t code, const std::u16string& text) {
  Bytes out;
  PutU32(out, static_cast<uint32_t>(code));
  PutWideField(out, text, 128);
  return out;
}

Bytes BuildTextOnly(const std::u16string& text) {
  Bytes out;
  PutWideField(out, text, 128);
  return out;
}

// 216 bytes: the requester's 66 units take 132 bytes, from 8 to 140, and the group's 36 units take
// 72, from 144 on.
Bytes BuildJoinGroupRequest(uint32_t value, uint32_t requesterId, const std::u16string& requester, uint32_t groupId,
                            const std::u16string& group) {
  Bytes out;
  PutU32(out, value);               // 0
  PutU32(out, requesterId);         // 4
  PutWideField(out, requester, 66); // 8
  PutU32(out, groupId);             // 140
  PutWideField(out, group, 36);     // 144
  return out;
}

std::vector<ScriptRow> PlazaRoleAnswers(const PlazaScript& script, std::shared_ptr<PlazaBank> bank) {
  auto shared = std::make_shared<const PlazaScript>(script);
  // Without a bank from the caller the rows get one of their own. A caller that passes one can
  // read the amounts as the client moves them.
  if (!bank) bank = std::make_shared<PlazaBank>();
  {
    std::lock_guard<std::mutex> guard(bank->lock);
    // The script's amounts overwrite what a passed bank held, so a caller who wants other amounts
    // must set them after this call.
    bank->score = script.score;
    bank->bank = script.bank;
    bank->secondBank = script.secondBank;
  }
  std::vector<ScriptRow> rows;
  rows.push_back({100, 4, [shared](Session& session, const Packet& request) {
                    // The user id is the first field of the request, and nothing else in it is
                    // checked. A body under 4 bytes counts as user 0.
                    if (U32At(request.body, 0) == shared->userId) {
                      // The success goes out first and the system messages after it, in the
                      // script's order.
                      session.send(100, 102);
                      for (const std::u16string& text : shared->systemMessages)
                        session.send(6, 100, BuildSystemMessage(0, 0x02, text));
                    } else {
                      session.send(100, 104, BuildInsureFailure(1, shared->logonFailText));
                    }
                  }});
  rows.push_back({9, 24, [shared](Session& session, const Packet&) {
                    session.send(9, 25, BuildGroupList(shared->groups));
                  }});
  rows.push_back({9, 28, [shared](Session& session, const Packet&) {
                    session.send(9, 29, BuildTextOnly(shared->joinGroupText));
                  }});
  rows.push_back({14, 104, [shared](Session& session, const Packet&) {
                    session.send(14, 105, BuildCodeText(0, shared->addFriendText));
                  }});
  // Both rows work on the same bank, so what 3/400 saves can be taken out through 3/401 and shows
  // in 3/404.
  rows.push_back({3, 400, BankMove(shared, bank, false)});
  rows.push_back({3, 401, BankMove(shared, bank, true)});
  rows.push_back({3, 404, [bank](Session& session, const Packet&) {
                    std::lock_guard<std::mutex> guard(bank->lock);
                    session.send(3, 403, BuildInsureInfo(bank->score, bank->bank, bank->secondBank));
                  }});
  rows.push_back({3, 302, [shared](Session& session, const Packet&) {
                    session.send(3, 301, BuildIndividual(shared->userId, shared->profile));
                  }});
  rows.push_back({101, 101, [shared](Session& session, const Packet&) {
                    // The list comes first, and the empty 101/102 after it closes the answer.
                    session.sendAll({{101, 101, BuildTaskList(shared->taskIds)}, {101, 102, {}}});
                  }});
  rows.push_back({101, 104, [shared](Session& session, const Packet&) {
                    session.send(101, 104, BuildTaskProgress(shared->progress));
                  }});
  rows.push_back({3, 509, [shared](Session& session, const Packet&) {
                    Bytes mails;
                    for (int i = 0; i < shared->mailCount; ++i) {
                      const size_t at = static_cast<size_t>(i);
                      // The mails go out joined in one body of 625 bytes each. A mail past the end
                      // of mailFlags gets the default flags, so mailCount may be larger than that
                      // list.
                      Append(mails, BuildMail(i, at < shared->mailFlags.size() ? shared->mailFlags[at]
                                                                             : PlazaScript::MailFlags()));
                    }
                    session.send(3, 510, mails);
                  }});
  rows.push_back({101, 105, [shared](Session& session, const Packet&) {
                    session.send(101, 105, BuildRanking(shared->ranking));
                  }});
  rows.push_back({3, 504, [shared](Session& session, const Packet&) {
                    session.send(3, 112, BuildVipInfo(shared->vipLevel, shared->chargeTotal, shared->vipLimit,
                                                      shared->vipValue));
                  }});
  rows.push_back({8, 101, [](Session& session, const Packet& request) {
                    // Broadcast through the server instead of sent on this session alone, so that
                    // the line reaches the lobby's other clients too.
                    session.server().broadcast(8, 103, BuildLobbyChatLine(request.body));
                  }});
  rows.push_back({2, 3, [shared](Session& session, const Packet& request) {
                    std::vector<std::pair<uint16_t, uint32_t>> servers;
                    const size_t count =
                        request.body.size() >= 2 ? (request.body[0] | request.body[1] << 8) : 0;
                    // The client's count is only an upper limit, and the loop also stops where the
                    // body ends. A count of 5 in a 6-byte body gives two ids, at 2 and 4; the
                    // third would need bytes 6 and 7.
                    for (size_t i = 0; i < count && 2 + 2 * i + 1 < request.body.size(); ++i) {
                      const uint16_t id =
                          static_cast<uint16_t>(request.body[2 + 2 * i] | request.body[3 + 2 * i] << 8);
                      // Each id asked for gets the same figure from the script, in the order asked
                      // and with repeats kept.
                      servers.push_back({id, shared->serverOnline});
                    }
                    session.send(2, 301, BuildServerOnline(servers));
                  }});
  return rows;
}

void InstallPlazaRole(SimServer& server, const PlazaScript& script, std::shared_ptr<PlazaBank> bank) {
  // The rows are a temporary that lives through the loop, so each answer can be moved onto the
  // server.
  for (ScriptRow& row : PlazaRoleAnswers(script, std::move(bank)))
    server.on(row.main, row.sub, std::move(row.answer));
}

}  // namespace zg::sim
