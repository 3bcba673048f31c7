/*
 * Drives the user manager through its interface and checks both its answers and the calls it makes
 * to a recording sink. Users are activated, found by id, game id or nickname, updated and removed,
 * with the active list keeping activation order. Removed items go to a pool and serve later users,
 * so a pointer kept after a removal may come to describe somebody else.
 */
#include "kernel/ClientUserManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRoomSink.h"

namespace {

// A game id of 0 means "derive one": user 1 gets 1001. The nickname is copied without a length
// check and must leave room for a terminator in szNickName.
tagUserInfo User(DWORD id, const char16_t* nick, DWORD gameId = 0) {
  tagUserInfo info{};
  info.dwUserID = id;
  info.dwGameID = gameId ? gameId : id + 1000;
  // Copies the letters without a terminator; the zeroed record supplies it.
  std::char_traits<char16_t>::copy(info.szNickName, nick, std::char_traits<char16_t>::length(nick));
  info.wTableID = INVALID_TABLE;
  info.wChairID = INVALID_CHAIR;
  info.cbUserStatus = US_FREE;
  return info;
}

// Pairs a manager with the sink it reports to. The sink is set in the constructor body, when both
// members exist, and the manager is released in the destructor body, before the sink goes away.
struct Manager {
  Manager() : manager(static_cast<IPlazaUserManager*>(CreateUserManager(IID_IPlazaUserManager, VER_KERNEL_INTERFACE))) {
    manager->SetUserManagerSink(&sink);
  }
  ~Manager() { manager->Release(); }
  IPlazaUserManager* manager;
  testsupport::RecordingRoomSink sink;
};

TEST(ClientUserManager, FactoryAnswersItsInterfaceOnly) {
  IPlazaUserManager* manager =
      static_cast<IPlazaUserManager*>(CreateUserManager(IID_IPlazaUserManager, VER_KERNEL_INTERFACE));
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(manager->QueryInterface(IID_IUnknownEx, VER_KERNEL_INTERFACE), nullptr);
  manager->Release();
  // Must exist before the failing call below, or its log line would be missed.
  testsupport::LogCapture capture;
  EXPECT_EQ(CreateUserManager(IID_ITCPSocket, VER_KERNEL_INTERFACE), nullptr);
  EXPECT_TRUE(capture.contains("接口查询失败"));
}

TEST(ClientUserManager, ActivatesInOrderAndFindsByEveryKey) {
  Manager m;
  IClientUserItem* a = m.manager->ActiveUserItem(User(1, u"alpha", 71));
  IClientUserItem* b = m.manager->ActiveUserItem(User(2, u"beta", 72));
  EXPECT_EQ(m.sink.log.Lines(), (std::vector<std::string>{"OnUserItemAcitve 1", "OnUserItemAcitve 2"}));
  EXPECT_EQ(m.manager->GetActiveUserCount(), 2u);
  EXPECT_EQ(m.manager->EnumUserItem(0), a);
  EXPECT_EQ(m.manager->EnumUserItem(1), b);
  EXPECT_EQ(m.manager->EnumUserItem(2), nullptr) << "index == count";
  EXPECT_EQ(m.manager->SearchUserByUserID(2), b);
  EXPECT_EQ(m.manager->SearchUserByGameID(71), a);
  EXPECT_EQ(m.manager->SearchUserByNickName("beta"), b);
  EXPECT_EQ(m.manager->SearchUserByNickName("bet"), nullptr);
  EXPECT_EQ(m.manager->SearchUserByUserID(3), nullptr);
  EXPECT_EQ(m.manager->SearchUserByNickName(nullptr), nullptr);
}

TEST(ClientUserManager, ARemovedItemIsReusedForTheNextUser) {
  Manager m;
  IClientUserItem* a = m.manager->ActiveUserItem(User(1, u"alpha"));
  IClientUserItem* b = m.manager->ActiveUserItem(User(2, u"beta"));
  // The first delete takes the item off the active list and tells the sink; the second finds it
  // inactive and is refused.
  EXPECT_TRUE(m.manager->DeleteUserItem(a));
  EXPECT_FALSE(m.manager->DeleteUserItem(a)) << "no longer active";
  EXPECT_TRUE(m.sink.log.Has("OnUserItemDelete 1"));
  IClientUserItem* c = m.manager->ActiveUserItem(User(3, u"gamma"));
  EXPECT_EQ(c, a) << "the pooled item";
  EXPECT_EQ(c->GetUserID(), 3u);
  // Reusing the first item does not give it back index 0: user 2 moved up to 0 and user 3 comes
  // after.
  EXPECT_EQ(m.manager->EnumUserItem(1), c) << "appended behind the others";

  m.sink.log.Clear();
  EXPECT_TRUE(m.manager->DeleteAllUserItem());
  EXPECT_EQ(m.manager->GetActiveUserCount(), 0u);
  EXPECT_TRUE(m.sink.log.Lines().empty()) << "a room's close tells nobody";
  IClientUserItem* d = m.manager->ActiveUserItem(User(4, u"delta"));
  // The manager keeps every item it made: these addresses were never freed.
  EXPECT_TRUE(d == a || d == b) << "a pooled item, not a new one";
}

// The sink is called after the item has changed and receives the previous values, so it can
// compare the two: the score line logs 100 while the item already answers 250.
TEST(ClientUserManager, UpdatesPassTheOldValuesWhileTheItemHoldsTheNew) {
  Manager m;
  tagUserInfo info = User(1, u"alpha");
  info.lScore = 100;
  IClientUserItem* a = m.manager->ActiveUserItem(info);
  tagMobileUserScore score{};
  score.lScore = 250;
  score.dwWinCount = 2;
  ASSERT_TRUE(m.manager->UpdateUserItemScore(a, &score));
  EXPECT_TRUE(m.sink.log.Has("OnUserItemUpdate score 1 100"));
  EXPECT_EQ(a->GetUserScore(), 250);
  EXPECT_EQ(a->GetUserWinCount(), 2u);

  tagUserStatus status{3, 1, US_SIT};
  ASSERT_TRUE(m.manager->UpdateUserItemStatus(a, &status));
  EXPECT_TRUE(m.sink.log.Has("OnUserItemUpdate status 1 1"));
  EXPECT_EQ(a->GetTableID(), 3);
  EXPECT_EQ(a->GetChairID(), 1);
  EXPECT_EQ(a->GetUserStatus(), US_SIT);
  EXPECT_FALSE(m.manager->UpdateUserItemAttrib(a, nullptr));
}

}  // namespace
