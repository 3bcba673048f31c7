/*
 * Adapts the room role's answer rows to one game: the log-on row gains a check of the game kind,
 * the game-option row also sends the start rows, and each client sub in the script gets a row on
 * main 200. The packets sent on success are built once, up front, and kept by the handlers, so a
 * script changed after installation has no effect.
 */
#include "tools/platform-sim/GameRole.h"

#include <map>
#include <memory>

#include "net/XZelm.h"

namespace zg::sim {

namespace {

constexpr uint16_t kGameMain = 200;

// The game rows of one trigger, as packets in script order.
std::vector<Packet> RowsOf(const GameScript& game, uint16_t clientSub) {
  std::vector<Packet> packets;
  for (const GameScript::Row& row : game.rows)
    if (row.clientSub == clientSub) packets.push_back({kGameMain, row.sub, row.body});
  return packets;
}

}  // namespace

uint16_t RoomLogonKind(const Packet& request) {
  XZelm::xmessage message;
  if (!message.decode(request.body.data(), static_cast<uint32_t>(request.body.size()))) return 0;
  return message.get_uint16("gid", 0);
}

std::vector<ScriptRow> GameRoleAnswers(const RoomScript& room, const GameScript& game) {
  std::vector<ScriptRow> rows = RoomRoleAnswers(room);
  const std::vector<Packet> logon = RoomLogonPackets(room);
  std::vector<Packet> start = GameOptionPackets(room);
  // Appended after the option's own packets, so the client gets the table set up before the first
  // game row.
  for (Packet& packet : RowsOf(game, GameScript::kOnStart)) start.push_back(std::move(packet));
  const uint16_t kind = game.kindId;

  for (ScriptRow& row : rows) {
    if (row.main == 1 && row.sub == 2) {
      row.answer = [logon, kind](Session& session, const Packet& request) {
        if (RoomLogonKind(request) == kind)
          session.sendAll(logon);
        else
          session.send(1, 101, BuildRoomLogonFailure(1, u"this room serves another game"));
      };
    } else if (row.main == 100 && row.sub == 1) {
      row.answer = ReplyAll(start);
    }
  }
  std::map<uint16_t, std::vector<Packet>> answers;
  // Rows that share a trigger store the same full list again, which leaves one answer per sub:
  // after(3, 101, ...) and after(3, 102, ...) give a single 200/3 answer that sends both.
  for (const GameScript::Row& row : game.rows)
    if (row.clientSub != GameScript::kOnStart) answers[row.clientSub] = RowsOf(game, row.clientSub);
  for (auto& [clientSub, packets] : answers) rows.push_back({kGameMain, clientSub, ReplyAll(std::move(packets))});
  return rows;
}

void InstallGameRole(SimServer& server, const RoomScript& room, const GameScript& game) {
  for (ScriptRow& row : GameRoleAnswers(room, game)) server.on(row.main, row.sub, std::move(row.answer));
}

}  // namespace zg::sim
