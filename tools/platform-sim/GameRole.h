#pragma once
// The game part of the stand-in room server, scripted per game kind as the plaza's and the
// room's answers are: rows on main 200 that go out once the table is set up (after the
// game option's answer), and rows that answer a game request of the client.
//
//   GameScript game(208);
//   game.onStart(100, {1, 2, 3});  // once the game starts: send 200/100 with these bytes
//   game.after(3, 101, {9});       // after the client sends 200/3: answer 200/101 with 9
//   InstallGameRole(sim, DefaultRoomScript(), game);
//
// The role also takes the room log-on (1/2) of its own kind only: a client that logs on
// for another kind is refused, so a test sees a room that picked the wrong game.
#include <cstdint>
#include <vector>

#include "tools/platform-sim/RoomRole.h"

namespace zg::sim {

struct GameScript {
  struct Row {
    uint16_t clientSub;  // the client's 200 sub that triggers it; kOnStart: the game option
    uint16_t sub;        // the server's 200 sub
    Bytes body;
  };
  static constexpr uint16_t kOnStart = 0xFFFF;

  explicit GameScript(uint16_t kind) : kindId(kind) {}
  GameScript& onStart(uint16_t sub, Bytes body) {
    rows.push_back({kOnStart, sub, std::move(body)});
    return *this;
  }
  GameScript& after(uint16_t clientSub, uint16_t sub, Bytes body) {
    rows.push_back({clientSub, sub, std::move(body)});
    return *this;
  }

  uint16_t kindId;
  std::vector<Row> rows;  // rows with the same trigger go out in this order, at once
};

// The game kind a room log-on (1/2) asks for; 0 when its body does not decode.
uint16_t RoomLogonKind(const Packet& request);

// The room's answers with the game's rows in: the log-on (1/2) of this kind only, the game
// option (100/1) followed by the start rows, and one answer per client sub of the rows.
std::vector<ScriptRow> GameRoleAnswers(const RoomScript& room, const GameScript& game);
void InstallGameRole(SimServer& server, const RoomScript& room, const GameScript& game);

}  // namespace zg::sim
