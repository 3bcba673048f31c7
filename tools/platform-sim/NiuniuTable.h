#pragma once
// A scripted Niuniu table on the stand-in room: the room's answers, and for a client that
// logged on for kind 208 a table with a banker user seated. Once the client asks for the
// game option, the table sends the free scene with its banker, a free message (99) and a
// betting phase (100); each bet the client sends (200/1) comes back confirmed (200/101)
// from the client's chair; applying for banker (200/2) queues it (103), the cancel (200/3)
// takes it off (108), and taking the bets back (200/7) withdraws what it bet (112).
// Clients of other kinds get the plain room's answers.
//
// Then whole rounds: the game end of the next of the table's deals (NiuniuRounds.h), with
// every player's own bets settled, the free phase and betting again, step by step
// (NiuniuRoundPlayer::Next, for tests on their own clock) or on the real clock (Play, for
// the demo). A bet outside betting is refused (107).
//
//   zg::sim::RoomScript room = zg::sim::DefaultRoomScript();
//   auto rounds = zg::sim::InstallNiuniuTable(sim, room, zg::sim::NiuniuTable());
//   rounds->Next();   // 200/102 to every Niuniu client; then 99, then 100, ...
//   rounds->Play();   // the same by the phases' seconds, until rounds goes
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/platform-sim/NiuniuRecords.h"
#include "tools/platform-sim/RoomRole.h"

namespace zg::sim {

struct NiuniuTable {
  NiuniuTable();
  RoomUser banker;  // seated at table 0 (its chair must be one of the room's)
  uint8_t freeSeconds = 3;
  uint8_t betSeconds = 30;
  uint32_t applyMinimum = 1000000;
  uint32_t areaLimit = 50000000;
  // The game end's seconds (the client's clock shows 5 more: with 15 it plays the deal).
  uint8_t endSeconds = 15;
};

struct NiuniuTableState;

// The table's rounds after its first betting phase. Every step goes to each connection
// that logged on for Niuniu and sat down; a connection that has gone is skipped.
class NiuniuRoundPlayer {
 public:
  enum class Phase { kBetting, kEnd, kFree };
  NiuniuRoundPlayer(std::shared_ptr<NiuniuTableState> state, NiuniuTable table);
  // Stops playing (the thread is gone on return).
  ~NiuniuRoundPlayer();
  NiuniuRoundPlayer(const NiuniuRoundPlayer&) = delete;
  NiuniuRoundPlayer& operator=(const NiuniuRoundPlayer&) = delete;

  // The next phase: betting -> game end (102) -> free (99) -> betting (100) -> ...; the
  // sub sent.
  uint16_t Next();
  Phase phase() const;
  // Rounds ended so far.
  size_t rounds() const;
  // Steps on the real clock, each phase after its seconds (the game end's plus the five
  // the client adds), on a thread of its own, until Stop or destruction.
  void Play();
  void Stop();

 private:
  std::shared_ptr<NiuniuTableState> state_;
  const NiuniuTable table_;
  std::mutex playLock_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread player_;
};

// The free scene, the free message and the start the table sends after the game option.
std::vector<Packet> NiuniuOpeningPackets(const NiuniuTable& table);
// The room's answers with the table in (the banker is added to the room's users).
// The round player comes out through `player` when given.
std::vector<ScriptRow> NiuniuTableAnswers(RoomScript room, const NiuniuTable& table,
                                          std::shared_ptr<NiuniuRoundPlayer>* player = nullptr);
// The rounds' player shares the table's state; whoever plays it must let it go before the
// server (its connections go with the server).
std::shared_ptr<NiuniuRoundPlayer> InstallNiuniuTable(SimServer& server, const RoomScript& room,
                                                      const NiuniuTable& table);

}  // namespace zg::sim
