#pragma once
// The game-server (room) part of the stand-in platform: answers the room log-on (1/2) with
// success, the room configuration, the users, the table states and the finish; seats the
// logged-on user on a sit-down (3/3) and frees them on a stand-up (3/4); answers the game
// option (100/1) with the game status and a scene, and a bank withdrawal (5/3) with 5/101
// or 5/102 from the logged-on user's announced coins and bank. The builders write every field at its
// offset, independently of the client's records, so tests can also cut them short.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/platform-sim/PlatformSim.h"

namespace zg::sim {

struct RoomUser {
  uint32_t userId = 0;
  uint32_t gameId = 0;
  uint32_t agencyId = 0;
  uint16_t headWord = 0;
  uint16_t faceId = 0;
  uint8_t gender = 0;
  uint8_t memberOrder = 0;
  uint8_t masterOrder = 0;
  uint8_t status = 1;
  uint16_t table = 0xFFFF;
  uint16_t chair = 0xFFFF;
  int64_t score = 0;
  uint32_t win = 0, lost = 0, draw = 0, flee = 0, experience = 0;
  std::u16string nickname;
  int64_t bank = -1;      // block 3 when not negative
  uint16_t vipLevel = 0;  // block 18 when not 0
  uint16_t loginType = 0;  // block 19 when not 0 (1: a social-network log-on)
};

struct RoomScript {
  uint32_t userRight = 0;
  uint32_t masterRight = 0;
  uint16_t tableCount = 10;
  uint16_t chairCount = 4;
  uint16_t serverType = 0;
  uint32_t serverRule = 0;
  // Announced after the log-on success, in this order.
  std::vector<RoomUser> users;
  // (locked, playing) per table; the rest free.
  std::vector<std::pair<uint8_t, uint8_t>> tables;
  // The logged-on user, whom sit-down and stand-up move.
  uint32_t ownUserId = 10001;
  uint8_t seatedStatus = 2;
  // The game option's answer.
  uint8_t gameStatus = 0;
  std::vector<uint8_t> scene = {1, 2, 3, 4};
  // The answer to the online-award request (5/11): 5/106 with this flag.
  uint8_t awardGranted = 1;
  // When set, every log-on is refused (1/101) with this code and text.
  bool refuseLogon = false;
  uint16_t refuseCode = 1;
  std::u16string refuseText = u"the room refused the log-on";
  // The answers to a withdrawal (5/3): taken, or more than the bank holds.
  std::u16string takeOkText = u"taken";
  std::u16string takeFailText = u"not enough in the bank";
};

// A default room: four chairs a table, the logged-on user 10001 and two others.
RoomScript DefaultRoomScript();

Bytes BuildRoomLogonSuccess(uint32_t userRight, uint32_t masterRight);
Bytes BuildRoomLogonFailure(uint16_t code, const std::u16string& text);
Bytes BuildRoomConfig(uint16_t tables, uint16_t chairs, uint16_t serverType, uint32_t serverRule);
Bytes BuildUserEnter(const RoomUser& user);
Bytes BuildUserScore(uint32_t userId, uint32_t experience, int64_t score);
Bytes BuildUserStatus(uint32_t userId, uint16_t table, uint16_t chair, uint8_t status);
Bytes BuildRequestFailure(const std::u16string& text);
Bytes BuildTableInfo(uint16_t tableCount, const std::vector<std::pair<uint8_t, uint8_t>>& tables);
Bytes BuildTableStatus(uint16_t table, uint8_t locked, uint8_t playing);
// 1000/1 and the frame's 100/200.
Bytes BuildSystemMessage(uint16_t type, const std::u16string& text);
Bytes BuildFrameSystemMessage(uint16_t type, const std::u16string& text);
Bytes BuildGameStatus(uint8_t status, uint8_t allowLookon);
// The room's notices to the sink: 1/200 (the three flag bytes in a 15-byte body); bank
// success 5/101 and failure 5/102; the online award 5/106; VIP information 5/107 (13
// bytes); store information 5/108; a trumpet 3/305 (334 bytes; kind 18 is the trumpet).
Bytes BuildUpdateNotify(uint8_t value, uint8_t mustUpdate, uint8_t adviseUpdate);
Bytes BuildInsureSuccess(int64_t score, int64_t bank, const std::u16string& text);
Bytes BuildInsureFailure(uint16_t code, const std::u16string& text);
Bytes BuildOnlineAwardResult(uint8_t granted);
Bytes BuildVipInfo(uint16_t vipValue, uint8_t vipByte);
// 5/108: the bonus of each of the store's seven price entries, i32 each (28 bytes).
Bytes BuildStoreInfo(const std::vector<int32_t>& additions);
Bytes BuildUserTrumpet(uint16_t kind, uint32_t agentId, uint32_t colour, const std::u16string& sender,
                       const std::u16string& text);

// Everything the room sends after a good log-on, in order.
std::vector<Packet> RoomLogonPackets(const RoomScript& script);
// The answer to the game option (100/1): the game status, then the scene.
std::vector<Packet> GameOptionPackets(const RoomScript& script);
std::vector<ScriptRow> RoomRoleAnswers(const RoomScript& script);
void InstallRoomRole(SimServer& server, const RoomScript& script);

}  // namespace zg::sim
