/*
 * Tests the lists of game kinds and servers, first directly and then through the server list
 * messages that fill them. Each kind keeps its servers in sort order, while server records are
 * also found by id alone, so inserting, moving and deleting must keep the two views in step. The
 * message tests build bodies byte by byte and check that a wrong size is refused as a whole.
 * Records are packed, which is why fields are copied out before they are compared.
 */
#include "kernel/GameListData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/ServerListMessage.h"
#include "tools/platform-sim/LogonRole.h"

namespace {

// Packed fields are read by value: a reference to one may be misaligned.
template <typename T>
T Value(T v) {
  return v;
}

tagGameKind Kind(WORD kindId, WORD sortId, DWORD online = 0) {
  tagGameKind kind{};
  kind.wKindID = kindId;
  kind.wSortID = sortId;
  kind.dwOnLineCount = online;
  return kind;
}

tagGameServer Server(WORD kindId, WORD serverId, WORD sortId, DWORD online = 0) {
  tagGameServer server{};
  server.wKindID = kindId;
  server.wServerID = serverId;
  server.wSortID = sortId;
  server.dwOnLineCount = online;
  return server;
}

// Reads one kind's servers in list order. The braces make a copy of the id, since push_back would
// otherwise bind a reference to a packed field.
std::vector<WORD> ServerIds(const GameListData& list, WORD kindId) {
  std::vector<WORD> ids;
  for (const tagGameServer& server : list.GetGameServerList(kindId)) ids.push_back(WORD{server.wServerID});
  return ids;
}

// Copies the name by its byte offset into an aligned local array. Building the string relies on a
// terminator within the 32 units.
std::u16string ServerName(const tagGameServer& server) {
  TCHAR name[32];
  std::memcpy(name, reinterpret_cast<const BYTE*>(&server) + offsetof(tagGameServer, szServerName),
              sizeof(name));
  return std::u16string(name);
}

// Sort ids arrive as 3, 1, 3, 0 for servers 1 to 4. The list grows from {1} to {2, 1}, then {2, 1,
// 3} because an equal sort id goes behind, and finally {4, 2, 1, 3}.
TEST(GameListData, ServersKeepSortOrderWithTiesInArrivalOrder) {
  GameListData list;
  const tagGameServer first = Server(208, 1, 3);
  ASSERT_TRUE(list.InsertGameServer(&first));
  const tagGameServer second = Server(208, 2, 1);
  const tagGameServer third = Server(208, 3, 3);
  const tagGameServer fourth = Server(208, 4, 0);
  list.InsertGameServer(&second);
  list.InsertGameServer(&third);
  list.InsertGameServer(&fourth);
  EXPECT_EQ(ServerIds(list, 208), (std::vector<WORD>{4, 2, 1, 3}));

  tagGameServer found{};
  ASSERT_TRUE(list.EmunGameServerItem(208, 2, found));
  EXPECT_EQ(Value(found.wServerID), 1);
  // Four servers occupy indexes 0 to 3, so 4 is the first one refused.
  EXPECT_FALSE(list.EmunGameServerItem(208, 4, found));
  EXPECT_FALSE(list.EmunGameServerItem(122, 0, found)) << "a kind that never had a server";
  EXPECT_FALSE(list.InsertGameServer(nullptr));
}

TEST(GameListData, KindsKeepSortOrderAndUpdatesStayInPlace) {
  GameListData list;
  const tagGameKind kinds[] = {Kind(208, 2), Kind(122, 1), Kind(402, 2)};
  for (const tagGameKind& kind : kinds) list.InsertGameKind(&kind);
  std::vector<WORD> order;
  for (const tagGameKind& kind : list.GetGameKindList()) order.push_back(kind.wKindID);
  EXPECT_EQ(order, (std::vector<WORD>{122, 208, 402}));

  // A repeated kind overwrites its record but keeps its place, whatever its new sort id.
  const tagGameKind moved = Kind(122, 9, 77);
  list.InsertGameKind(&moved);
  tagGameKind first{};
  ASSERT_TRUE(list.EmunGameKindItem(0, first));
  EXPECT_EQ(Value(first.wKindID), 122);
  EXPECT_EQ(Value(first.wSortID), 9);
  EXPECT_EQ(Value(first.dwOnLineCount), 77u);
  EXPECT_FALSE(list.EmunGameKindItem(3, first));
  EXPECT_FALSE(list.InsertGameKind(nullptr));
}

// The total is 10 + 7 = 17. Repeating server 1 with 25 replaces its 10 and gives 32, and its new
// sort id 9 does not move it behind server 2. Setting server 2 to 3 then gives 28.
TEST(GameListData, RepeatedServerReplacesItsOnlineCountAndKeepsItsPlace) {
  GameListData list;
  const tagGameServer a = Server(208, 1, 1, 10);
  const tagGameServer b = Server(208, 2, 5, 7);
  list.InsertGameServer(&a);
  list.InsertGameServer(&b);
  EXPECT_EQ(list.GetServerOnLineTotal(), 17u);
  const tagGameServer again = Server(208, 1, 9, 25);
  list.InsertGameServer(&again);
  EXPECT_EQ(list.GetServerOnLineTotal(), 32u);
  EXPECT_EQ(ServerIds(list, 208), (std::vector<WORD>{1, 2}));

  list.SetServerOnLineCount(2, 3);
  EXPECT_EQ(list.GetServerOnLineTotal(), 28u);
  list.SetServerOnLineCount(99, 1000);
  EXPECT_EQ(list.GetServerOnLineTotal(), 28u) << "an unknown server changes nothing";
}

// Kind 122 goes from 6 to 16, so the sum is 4 + 16 = 20. The count for 999 is dropped, as no such
// kind was inserted.
TEST(GameListData, AllOnLineCountIsTheSumOfTheKinds) {
  GameListData list;
  const tagGameKind a = Kind(208, 1, 4), b = Kind(122, 2, 6);
  list.InsertGameKind(&a);
  list.InsertGameKind(&b);
  list.SetKindOnLineCount(122, 16);
  list.SetKindOnLineCount(999, 50);
  EXPECT_EQ(list.GetAllOnLineCount(), 20u);
}

TEST(GameListData, DeletingServersAndKinds) {
  GameListData list;
  const tagGameKind kind = Kind(208, 1);
  const tagGameServer a = Server(208, 1, 1, 10), b = Server(208, 2, 2, 5);
  list.InsertGameKind(&kind);
  list.InsertGameServer(&a);
  list.InsertGameServer(&b);

  EXPECT_TRUE(list.DeleteGameServer(1));
  EXPECT_FALSE(list.DeleteGameServer(1));
  // The deleted server's 10 players must leave the total as well, not only its place in the order.
  EXPECT_EQ(list.GetServerOnLineTotal(), 5u);
  EXPECT_EQ(ServerIds(list, 208), (std::vector<WORD>{2}));

  // The kind and its order go; its servers stay known by id.
  EXPECT_TRUE(list.DeleteGameKind(208));
  EXPECT_FALSE(list.DeleteGameKind(208));
  tagGameServer found{};
  EXPECT_TRUE(list.SearchGameServer(2, found));
  EXPECT_TRUE(ServerIds(list, 208).empty());
  tagGameKind none{};
  EXPECT_FALSE(list.SearchGameKind(208, none));
}

TEST(GameListData, ServerThatChangedKindIsDeletedFromEveryOrder) {
  GameListData list;
  const tagGameServer first = Server(208, 5, 1);
  list.InsertGameServer(&first);
  const tagGameServer moved = Server(122, 5, 1);  // same id, another kind: stays in 208's order
  list.InsertGameServer(&moved);
  EXPECT_EQ(ServerIds(list, 208), (std::vector<WORD>{5}));
  // Looking only in the server's current kind, 122, would leave id 5 behind in 208's order, so the
  // delete has to go through the orders of other kinds too.
  EXPECT_TRUE(list.DeleteGameServer(5));
  EXPECT_TRUE(ServerIds(list, 208).empty());
}

TEST(GameListData, ServerTextsAreTerminatedInsideTheirFields) {
  GameListData list;
  tagGameServer server = Server(208, 1, 1);
  std::vector<BYTE> raw(sizeof(server));
  std::memcpy(raw.data(), &server, sizeof(server));
  // Writes 'A' into every low byte from the address to the end of the record. The high bytes are
  // already zero, so each unit reads as u'A' and no terminator is left in either text.
  for (size_t i = offsetof(tagGameServer, szServerAddr); i < sizeof(server); i += 2) raw[i] = 'A';
  std::memcpy(&server, raw.data(), sizeof(server));
  list.InsertGameServer(&server);
  tagGameServer found{};
  ASSERT_TRUE(list.SearchGameServer(1, found));
  // The name field has 32 units; the last must have become the terminator, which leaves 31
  // letters.
  EXPECT_EQ(ServerName(found), std::u16string(31, u'A'));
}

// ---- the list messages (main 2) ----

TEST(ServerListMessage, ServerListsMustBeWholeRecords) {
  GameListData list;
  std::vector<zg::sim::ListServer> servers = {
      {208, 3, 11, 1, u"a"}, {208, 1, 12, 1, u"b"}, {122, 1, 21, 1, u"c", zg::sim::kPasswordRoomFlag}};
  zg::sim::Bytes body = zg::sim::BuildGameServers(servers, "127.0.0.1", 9000);
  body.push_back(0);
  EXPECT_FALSE(ApplyServerListMessage(list, SUB_GP_LIST_SERVER, body.data(), static_cast<WORD>(body.size()))
                   .bAccepted);
  EXPECT_TRUE(list.GetGameServerList(208).empty()) << "nothing of a refused list is kept";
  body.pop_back();
  EXPECT_TRUE(ApplyServerListMessage(list, SUB_GP_LIST_SERVER, body.data(), static_cast<WORD>(body.size()))
                  .bAccepted);
  // Server 12 has sort id 1 and server 11 has 3, so the message order is reversed in the list.
  EXPECT_EQ(ServerIds(list, 208), (std::vector<WORD>{12, 11}));
  tagGameServer found{};
  ASSERT_TRUE(list.SearchGameServer(11, found));
  EXPECT_EQ(Value(found.wServerPort), 9000);
  EXPECT_EQ(ServerName(found), u"a");
  EXPECT_EQ(found.cbServerFlags, 0);
  ASSERT_TRUE(list.SearchGameServer(21, found));
  EXPECT_EQ(found.cbServerFlags, SERVER_FLAG_PASSWORD) << "a room that asks for a password";
}

TEST(ServerListMessage, SizeRulesPerSubCommand) {
  // count, then 8-byte entries {u16, u16 id, u32 online}; the size rule wants 2 + 6 x count.
  auto online = [](uint16_t count, std::vector<uint32_t> entries, int extra = 0) {
    zg::sim::Bytes out;
    out.push_back(static_cast<BYTE>(count));
    out.push_back(static_cast<BYTE>(count >> 8));
    // Testing i + 1 skips a last id without a value and ends at once for an empty list, where
    // size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < entries.size(); i += 2) {
      const uint32_t id = entries[i], value = entries[i + 1];
      for (uint32_t v : {0u, id}) {
        out.push_back(static_cast<BYTE>(v));
        out.push_back(static_cast<BYTE>(v >> 8));
      }
      for (int b = 0; b < 4; ++b) out.push_back(static_cast<BYTE>(value >> (8 * b)));
    }
    out.resize(out.size() + static_cast<size_t>(extra), 0);
    return out;
  };
  const zg::sim::Bytes kinds = zg::sim::BuildGameKinds({{208, 1, 0}});
  // One row per size rule. The server row whose count says 2 needs 2 + 12 = 14 bytes and brings
  // 10, so it is refused. An accepted server online list is the one outcome here that reports
  // bServerOnLineFinish.
  struct Case {
    const char* what;
    WORD sub;
    zg::sim::Bytes body;
    bool accepted;
    bool onlineFinish;
  } cases[] = {
      {"whole kinds", SUB_GP_LIST_KIND, kinds, true, false},
      {"kinds cut by one", SUB_GP_LIST_KIND, zg::sim::Bytes(kinds.begin(), kinds.end() - 1), false, false},
      {"empty kinds", SUB_GP_LIST_KIND, {}, true, false},
      {"finish", SUB_GP_LIST_FINISH, {}, true, false},
      {"kind online", SUB_GP_KIND_ONLINE, online(4, {208, 30, 122, 12, 402, 9}), true, false},
      {"kind online one byte over", SUB_GP_KIND_ONLINE, online(4, {208, 30, 122, 12, 402, 9}, 1), false,
       false},
      {"kind online count only", SUB_GP_KIND_ONLINE, {0, 0}, true, false},
      {"kind online one byte", SUB_GP_KIND_ONLINE, {1}, false, false},
      {"server online", SUB_GP_SERVER_ONLINE, online(4, {11, 4, 12, 4, 13, 4}), true, true},
      {"server online count says more", SUB_GP_SERVER_ONLINE, {2, 0, 0, 0, 11, 0, 4, 0, 0, 0}, false, false},
      {"kind finish under 4 bytes", SUB_GP_KIND_FINISH, {1, 2}, true, false},
      {"kind finish odd", SUB_GP_KIND_FINISH, {0, 0, 0, 0, 0}, false, false},
      {"unknown sub", 999, {1, 2, 3}, true, false},
  };
  for (const Case& c : cases) {
    // A new list for each row keeps an accepted message from affecting the next one.
    GameListData list;
    const tagGameKind kind = Kind(208, 1, 0);
    list.InsertGameKind(&kind);
    // An empty body is passed as a null pointer with size 0, so the rows without data also check
    // that null is not read.
    const ServerListOutcome outcome = ApplyServerListMessage(
        list, c.sub, c.body.empty() ? nullptr : c.body.data(), static_cast<WORD>(c.body.size()));
    EXPECT_EQ(outcome.bAccepted, c.accepted) << c.what;
    EXPECT_EQ(outcome.bServerOnLineFinish, c.onlineFinish) << c.what;
  }

  GameListData list;
  const tagGameKind kind = Kind(208, 1, 0);
  list.InsertGameKind(&kind);
  const zg::sim::Bytes body = online(4, {208, 30, 122, 12, 402, 9});
  ApplyServerListMessage(list, SUB_GP_KIND_ONLINE, body.data(), static_cast<WORD>(body.size()));
  // The message names three kinds, but only 208 is in the list, so 30 is counted and the 12 and 9
  // are ignored.
  EXPECT_EQ(list.GetAllOnLineCount(), 30u);
}

}  // namespace
