// The lobby's answer lists: merges that keep one record per key, mail with its duplicate
// and removals, the lottery draws and history; and that an observer sees a list already
// changed when the notification of the change reaches it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

#include "app/LobbyRecords.h"
#include "tests/app/GameLobbyFixture.h"

namespace {

using lobbytest::Bytes;
using lobbytest::Concat;
using lobbytest::Item;
using lobbytest::Keyed;
using lobbytest::PutU32;

// The u32 keys of a list, read where each record has it (records may sit unaligned).
template <class Record>
std::vector<DWORD> Keys(const std::vector<Record>& list, size_t keyAt) {
  std::vector<DWORD> out;
  for (const Record& r : list) {
    DWORD key;
    std::memcpy(&key, reinterpret_cast<const unsigned char*>(&r) + keyAt, sizeof(key));
    out.push_back(key);
  }
  return out;
}

bool Send(CGameLobby& lobby, bool (CGameLobby::*slot)(const void*, WORD), const Bytes& body) {
  return (lobby.*slot)(body.empty() ? nullptr : body.data(), static_cast<WORD>(body.size()));
}

class LobbyListsTest : public lobbytest::GameLobbyTest {};

TEST_F(LobbyListsTest, FriendsAndFriendMessagesKeepOneRecordPerUser) {
  CGameLobby& lobby = MakeLobby();
  // Keys 7, 3, 7 (the second 7 within the same answer), then 3 again and 9.
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnGetMyFriendsResult,
                   Concat(Concat(Keyed(70, 0, 7, 1), Keyed(70, 0, 3, 2)), Keyed(70, 0, 7, 3))));
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnGetMyFriendsResult, Concat(Keyed(70, 0, 3, 4), Keyed(70, 0, 9, 5))));
  // Friend messages are keyed by the user id at 4, not the value at 0.
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnFriendModifyMessage, Concat(Keyed(146, 4, 20, 1), Keyed(146, 4, 21, 1))));
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnFriendModifyMessage, Keyed(146, 4, 20, 2)));
  EXPECT_TRUE(lobby.GetLists().friends().empty()) << "the lists change on the UI thread";

  EXPECT_TRUE(Frame().empty()) << "friend merges post nothing";
  const LobbyLists& lists = lobby.GetLists();
  EXPECT_EQ(Keys(lists.friends(), offsetof(tagFriendInfo, dwUserID)), (std::vector<DWORD>{7, 3, 9}));
  // The first record of a key stays, whole.
  EXPECT_EQ(WORD{lists.friends()[0].wValue4}, 0x0101);
  EXPECT_EQ(WORD{lists.friends()[1].wValue4}, 0x0202);
  EXPECT_EQ(Keys(lists.friendMessages(), offsetof(tagFriendMessage, dwUserID)), (std::vector<DWORD>{20, 21}));
  EXPECT_EQ(WORD{lists.friendMessages()[0].wValue8}, 0x0101);

  lobby.ClearGameData();
  EXPECT_TRUE(lists.friends().empty());
  EXPECT_TRUE(lists.friendMessages().empty());
}

TEST_F(LobbyListsTest, TwoGroupListsNamingOneGroupKeepOneAndBothPost) {
  CGameLobby& lobby = MakeLobby();
  std::vector<size_t> heldAtDelivery;
  observer->then = [&](const Item&) { heldAtDelivery.push_back(lobby.GetLists().groups().size()); };
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnGetMyGroupListResult, Concat(Keyed(72, 0, 100), Keyed(72, 0, 200))));
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnGetMyGroupListResult, Keyed(72, 0, 100, 0xCD)));
  const std::vector<Item>& items = Frame();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].type, 14);
  EXPECT_EQ(items[1].type, 14);
  EXPECT_EQ(items[1].payload, Keyed(72, 0, 100, 0xCD));
  EXPECT_EQ(heldAtDelivery, (std::vector<size_t>{2, 2}));
  EXPECT_EQ(Keys(lobby.GetLists().groups(), offsetof(tagGroupInfo, dwGroupID)), (std::vector<DWORD>{100, 200}));
  EXPECT_EQ(DWORD{lobby.GetLists().groups()[0].dwValue4}, 0xABABABABu);
}

TEST_F(LobbyListsTest, MailIsHeldOncePerIdAndLeavesOnAwardOrDelete) {
  CGameLobby& lobby = MakeLobby();
  std::vector<std::vector<DWORD>> heldAtDelivery;
  observer->then = [&](const Item&) { heldAtDelivery.push_back(Keys(lobby.GetLists().mails(), offsetof(Mail_Info, dwMailID))); };

  for (DWORD id : {11u, 12u, 13u}) ASSERT_TRUE(Send(lobby, &CGameLobby::OnGetMailResult, Keyed(625, 0, id)));
  // A mail held already is refused at once, before the UI thread took the first one.
  EXPECT_FALSE(Send(lobby, &CGameLobby::OnGetMailResult, Keyed(625, 0, 12, 0xEE)));
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(Keys(lobby.GetLists().mails(), offsetof(Mail_Info, dwMailID)), (std::vector<DWORD>{11, 12, 13}));
  EXPECT_EQ(lobby.GetLists().mails()[1].cbMailData[0], 0xAB) << "the first copy stays";

  // One answer a frame, so each item shows the list as its own change left it.
  Bytes award(44, 0);
  PutU32(award, 0, 12);
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnGetMailAwardResult, award));
  Frame();
  Bytes deleted(4, 0);
  PutU32(deleted, 0, 11);
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnDeleteMailSuccess, deleted));
  Frame();
  PutU32(deleted, 0, 99);  // not held: the list stays, the item still goes out
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnDeleteMailSuccess, deleted));
  const std::vector<Item>& items = Frame();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].type, 38);
  EXPECT_EQ(items[1].type, 39);
  EXPECT_EQ(heldAtDelivery,
            (std::vector<std::vector<DWORD>>{{11, 13}, {13}, {13}}));

  // A mail that left may come again.
  EXPECT_TRUE(Send(lobby, &CGameLobby::OnGetMailResult, Keyed(625, 0, 12)));
  Frame();
  EXPECT_EQ(Keys(lobby.GetLists().mails(), offsetof(Mail_Info, dwMailID)), (std::vector<DWORD>{13, 12}));
}

TEST_F(LobbyListsTest, LotteryDrawsAppendAndHistoryCountsWhatWasHeld) {
  CGameLobby& lobby = MakeLobby();
  std::vector<size_t> drawsAtDelivery;
  observer->then = [&](const Item& item) {
    if (item.type == 42) drawsAtDelivery.push_back(lobby.GetLists().ticketDraws().size());
  };
  Bytes draw(14, 0);
  lobbytest::PutU64(draw, 0, 20261230141ULL);
  draw[8] = 3;
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnUpdateTicket, draw));
  Frame();
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnUpdateTicket, draw));
  Frame();
  EXPECT_EQ(drawsAtDelivery, (std::vector<size_t>{1, 2}));
  ASSERT_EQ(lobby.GetLists().ticketDraws().size(), 2u);
  EXPECT_EQ(SCORE{lobby.GetLists().ticketDraws()[0].lIssue}, 20261230141LL);
  EXPECT_EQ(lobby.GetLists().ticketDraws()[0].cbDrawData[0], 3);

  // A page of three, then one that claims 40: only the 30 it can hold are taken.
  auto page = [](uint32_t count) {
    Bytes out(454, 0);
    PutU32(out, 0, count);
    for (size_t i = 0; i < 30; ++i) out[4 + 15 * i] = static_cast<unsigned char>(i + 1);
    return out;
  };
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnTicketHistoryResult, page(3)));
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnTicketHistoryResult, page(40)));
  std::vector<Item> items = TakeItems();
  items.erase(items.begin(), items.begin() + 2);  // the two draws
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], (Item{notice::kLobbyMission, 45, 0, {3, 0, 0, 0}}));
  EXPECT_EQ(items[1], (Item{notice::kLobbyMission, 45, 3, {40, 0, 0, 0}}));
  const auto& history = lobby.GetLists().ticketHistory();
  ASSERT_EQ(history.size(), 33u);
  EXPECT_EQ(history[2].cbData[0], 3);
  EXPECT_EQ(history[3].cbData[0], 1);
  EXPECT_EQ(history[32].cbData[0], 30);

  ASSERT_TRUE(lobby.OnClearTicketHistory());
  Frame();
  EXPECT_TRUE(lobby.GetLists().ticketHistory().empty());
  ASSERT_TRUE(Send(lobby, &CGameLobby::OnTicketHistoryResult, page(0)));
  items = TakeItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].value, 0);
  EXPECT_TRUE(lobby.GetLists().ticketHistory().empty());
}

// The socket thread only decides; the UI thread changes the list: a reader there never
// sees a list while an answer fills it.
TEST_F(LobbyListsTest, AnswersFromTheSocketThreadChangeListsOnlyOnTheUiThread) {
  CGameLobby& lobby = MakeLobby();
  std::thread socket([&] {
    for (DWORD id = 1; id <= 50; ++id) {
      EXPECT_TRUE(Send(lobby, &CGameLobby::OnGetMailResult, Keyed(625, 0, id)));
      EXPECT_TRUE(Send(lobby, &CGameLobby::OnGetMyFriendsResult, Keyed(70, 0, id % 10)));
    }
    EXPECT_FALSE(Send(lobby, &CGameLobby::OnGetMailResult, Keyed(625, 0, 50)));
  });
  socket.join();
  EXPECT_TRUE(lobby.GetLists().mails().empty());
  Frame();
  EXPECT_EQ(lobby.GetLists().mails().size(), 50u);
  EXPECT_EQ(lobby.GetLists().friends().size(), 10u);
}

}  // namespace
