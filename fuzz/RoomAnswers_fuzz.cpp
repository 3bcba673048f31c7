// Answers on the room connection come from the network: whatever their bytes, the room,
// its users and the client kernel must refuse or apply them without reading past the
// body. The first byte picks the command, the rest is the body, copied to a buffer of
// exactly its size. The room is kept logged on with the own user seated and the game
// running, so the user, seat and kernel paths are all reachable.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "kernel/GameListData.h"
#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "tests/support/RecordingGameEngine.h"
#include "tests/support/RecordingRoomSink.h"
#include "tests/support/RecordingTableFrame.h"

namespace {

constexpr DWORD kOwn = 10001;

const TCP_Command kCommands[] = {
    {1, 100},   {1, 101},   {1, 102}, {1, 103},  {1, 200},  {2, 101},  {2, 103},   {2, 104},   {3, 5},     {3, 12},
    {3, 100},   {3, 101},   {3, 102}, {3, 103},  {3, 201},  {3, 301},  {3, 302},   {3, 305},   {4, 100},   {4, 101},
    {5, 100},   {5, 101},   {5, 102}, {5, 103},  {5, 104},  {5, 106},  {5, 107},   {5, 108},   {7, 400},   {7, 401},
    {8, 100},   {9, 101},   {9, 103}, {100, 9},  {100, 10}, {100, 12}, {100, 100}, {100, 101}, {100, 102}, {100, 200},
    {100, 201}, {100, 404}, {200, 1}, {1000, 1}, {1000, 3}, {55, 1},
};

struct World {
  World() {
    user.ModifyUserInfo([](tagGlobalUserInfo& u) { u.UserData.dwUserID = kOwn; });
    // No address: the connect is refused at once, but the sinks are kept.
    server.wKindID = 208;
    server.wServerID = 11;
  }

  void Feed(WORD main, WORD sub, std::vector<uint8_t> body) {
    room.OnEventTCPSocketRead(ROOM_SOCKET_ID, TCP_Command{main, sub}, body.empty() ? nullptr : body.data(),
                              static_cast<WORD>(body.size()));
  }

  // Logged on, configured, the own user seated at table 0 chair 0 and the game running.
  void Setup() {
    room.CloseGameRoom();
    room.SetClientKernelSink(&engine);
    room.InitGameRoom(&server, &frame, &sink, nullptr);
    Feed(1, 100, {0, 0, 0, 0, 0, 0, 0, 0});
    Feed(2, 101, {10, 0, 4, 0, 0, 0, 0, 0, 0, 0});
    std::vector<uint8_t> enter(52, 0);
    enter[4] = kOwn & 0xFF;
    enter[5] = (kOwn >> 8) & 0xFF;
    enter[19] = 2;  // seated at table 0, chair 0
    Feed(3, 100, enter);
    Feed(1, 103, {});
    room.StartClientFinish();
  }

  CGlobalUserInfo user;
  GameListData lists;
  tagGameServer server{};
  testsupport::RecordingRoomSink sink;
  testsupport::RecordingTableFrame frame;
  testsupport::RecordingGameEngine engine;
  GameServerItem room;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();
  if (size == 0 || size > 0xFFFF) return 0;
  IClientKernel* kernel = world->engine.kernel;
  if (world->room.GetServiceStatus() != ServiceStatus_ServiceIng || !kernel || !kernel->IsServiceStatus())
    world->Setup();
  const TCP_Command command = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
  const size_t bodySize = size - 1;
  std::unique_ptr<uint8_t[]> body(new uint8_t[bodySize ? bodySize : 1]);
  if (bodySize) std::memcpy(body.get(), data + 1, bodySize);
  world->room.OnEventTCPSocketRead(ROOM_SOCKET_ID, command, bodySize ? body.get() : nullptr,
                                   static_cast<WORD>(bodySize));
  // Every user's texts stay terminated inside their fields.
  IPlazaUserManager* users = world->room.GetClientUserManager();
  for (WORD i = 0;; ++i) {
    IClientUserItem* item = users->EnumUserItem(i);
    if (!item) break;
    const tagUserInfo* info = item->GetUserInfo();
    if (info->szNickName[31] != 0 || info->szGroupName[31] != 0 || info->szUnderWrite[31] != 0 || info->szFbID[31] != 0)
      __builtin_trap();
  }
  world->sink.log.Clear();
  world->frame.log.Clear();
  world->engine.log.Clear();
  return 0;
}
