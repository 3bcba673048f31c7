// The table frame: the room's tables as the room client fills them, every change posted
// as "ongameroom", and copies for the UI that a rebuild on the socket thread cannot free.
#include "app/TableFrame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/GameRoomNotices.h"
#include "config/AppContext.h"
#include "kernel/ClientUserItem.h"
#include "tests/support/NoticeRecorder.h"

namespace {

using testsupport::Posted;

// Posts() hands back types as plain ints, so the enumerators are cast once here to compare with
// them.
constexpr int kRebuilt = static_cast<int>(roomnotice::GameRoom::kTablesRebuilt);
constexpr int kChanged = static_cast<int>(roomnotice::GameRoom::kTableChanged);

// A user with nothing set but its id, which is the part of a user that table copies are checked
// for below.
struct User : ClientUserItem {
  explicit User(DWORD id) { GetUserInfo()->dwUserID = id; }
};

class TableFrameTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the hook has a live recorder behind it.
  // The destructor body likewise runs before the members go, and by resetting the whole context it
  // drops the hook before the recorder ends.
  TableFrameTest() { zg::appContext().postNotice = notices.hook(); }
  ~TableFrameTest() override { zg::appContext() = zg::AppContext(); }

  // (type, value) of every post since the last call.
  std::vector<std::pair<int, long long>> Posts() {
    // The recorder's list keeps growing, and seen_ is the index of the first post not yet
    // reported. If one call has read 1 post and 2 more follow, the next call starts at index 1 and
    // returns just those 2.
    std::vector<std::pair<int, long long>> out;
    const std::vector<Posted> all = notices.posts();
    for (size_t i = seen_; i < all.size(); ++i) {
      EXPECT_EQ(all[i].name, roomnotice::kGameRoom);
      EXPECT_TRUE(all[i].data.empty()) << "the frame's notices carry no payload";
      out.emplace_back(all[i].type, all[i].value);
    }
    seen_ = all.size();
    return out;
  }

  testsupport::PostRecorder notices;
  CTableFrame frame;
  size_t seen_ = 0;
};

using PostList = std::vector<std::pair<int, long long>>;

TEST_F(TableFrameTest, EveryChangeIsPostedAfterItIsMadeAndOnlyForATableThatExists) {
  EXPECT_EQ(frame.GetCurrentTable(), INVALID_TABLE);
  // The last argument, 77, comes back as the value of the rebuilt notice, so a listener can tell
  // which configuration it belongs to.
  ASSERT_TRUE(frame.ConfigTableFrame(5, 3, 0x40, 1, 77));
  EXPECT_EQ(Posts(), (PostList{{kRebuilt, 77}}));
  EXPECT_EQ(frame.GetTableCount(), 5);
  EXPECT_EQ(frame.GetChairCount(), 3);
  EXPECT_EQ(frame.GetServerRule(), 0x40u);

  User ann(101);
  EXPECT_TRUE(frame.SetClientUserItem(4, 2, &ann));
  EXPECT_EQ(frame.GetClientUserItem(4, 2), &ann);
  EXPECT_FALSE(frame.SetClientUserItem(5, 0, &ann)) << "table 5 of 5";
  EXPECT_TRUE(frame.SetClientUserItem(4, 3, &ann)) << "a chair beyond the count is absent, the call still succeeds";
  EXPECT_EQ(frame.GetClientUserItem(4, 3), nullptr);
  EXPECT_EQ(frame.GetClientUserItem(5, 0), nullptr);
  // Three seatings were tried and two are posted. Table 5 does not exist and posts nothing, while
  // chair 3 of table 4 posts although no user was stored: the notice depends on the table, not on
  // the chair.
  EXPECT_EQ(Posts(), (PostList{{kChanged, 4}, {kChanged, 4}}));

  frame.SetTableStatus(2, true, true);
  frame.SetTableStatus(9, true, true);
  EXPECT_TRUE(frame.GetPlayFlag(2));
  EXPECT_TRUE(frame.GetLockerFlag(2));
  EXPECT_FALSE(frame.GetPlayFlag(9));
  frame.SetTableStatus(true);
  EXPECT_TRUE(frame.GetGlobalStatus());
  frame.SetTableStatus(false);
  EXPECT_FALSE(frame.GetGlobalStatus());
  EXPECT_TRUE(frame.GetPlayFlag(2)) << "the global flag changes no table";
  frame.UpdateTableView(3);
  // Table 9 is missing from the list because it does not exist. The two zeros come from the
  // one-argument overload, which sets the global flag and posts 0 both for true and for false.
  EXPECT_EQ(Posts(), (PostList{{kChanged, 2}, {kChanged, 0}, {kChanged, 0}, {kChanged, 3}}));
  EXPECT_TRUE(frame.VisibleTable(1));
  frame.SetFocusFrame(1, true);
  EXPECT_EQ(frame.QueryInterface(IID_IUnknownEx, VER_KERNEL_INTERFACE), nullptr);
  EXPECT_TRUE(Posts().empty());
}

TEST_F(TableFrameTest, FreeChairs) {
  frame.ConfigTableFrame(2, 2, 0, 0, 1);
  User a(1), b(2);
  // The result is the table number, and the free chair comes back through the reference. Starting
  // at 7, outside the two chairs, shows whether that reference was written.
  WORD chair = 7;
  EXPECT_EQ(frame.GetNullChairCount(0, chair), 0);
  EXPECT_EQ(chair, 0);
  frame.SetClientUserItem(0, 0, &a);
  EXPECT_EQ(frame.GetNullChairCount(0, chair), 0);
  EXPECT_EQ(chair, 1);
  frame.SetClientUserItem(0, 1, &b);
  EXPECT_EQ(frame.GetNullChairCount(0, chair), INVALID_TABLE) << "a full table";
  ITableView* table = frame.GetTableViewItem(0);
  ASSERT_NE(table, nullptr);
  WORD own = 7;
  // The table's own method reports differently from the frame's: it returns a chair, and when full
  // it also writes INVALID_CHAIR to its argument.
  EXPECT_EQ(table->GetNullChairCount(own), INVALID_CHAIR);
  EXPECT_EQ(own, INVALID_CHAIR);
  chair = 7;
  EXPECT_EQ(frame.GetNullChairCount(2, chair), INVALID_TABLE);
  EXPECT_EQ(chair, 7) << "no table: the chair is not written";
  EXPECT_EQ(frame.GetTableViewItem(2), nullptr);
  // Seating null empties the chair. Chair 1 is still taken, so the search finds chair 0 again.
  frame.SetClientUserItem(0, 0, nullptr);
  EXPECT_EQ(frame.GetNullChairCount(0, chair), 0);
  EXPECT_EQ(chair, 0);
}

TEST_F(TableFrameTest, NoTablesLeaveEveryQueryEmpty) {
  // Tables exist first, so the rebuild with a count of 0 has something to drop. The bare Posts()
  // call below discards this first notice.
  frame.ConfigTableFrame(3, 4, 0, 0, 1);
  Posts();
  frame.ConfigTableFrame(0, 4, 0, 0, 9);
  EXPECT_EQ(Posts(), (PostList{{kRebuilt, 9}}));
  WORD chair = 5;
  EXPECT_EQ(frame.GetTableCount(), 0);
  EXPECT_EQ(frame.GetNullChairCount(0, chair), INVALID_TABLE);
  EXPECT_EQ(frame.GetClientUserItem(0, 0), nullptr);
  EXPECT_EQ(frame.GetTableViewItem(0), nullptr);
  EXPECT_FALSE(frame.GetPlayFlag(0));
  EXPECT_TRUE(frame.GetTableCopies().empty());
  TableCopy copy;
  EXPECT_FALSE(frame.GetTableCopy(0, copy));
}

TEST_F(TableFrameTest, EachTableKeepsTheChairCountItWasGivenWithinBounds) {
  // A room that claims 65535 x 65535 chairs gets what its table states can describe.
  frame.ConfigTableFrame(0xFFFF, 0xFFFF, 0, 0, 1);
  EXPECT_EQ(frame.GetTableCount(), kMaxTableCount);
  EXPECT_EQ(frame.GetChairCount(), MAX_CHAIR);
  TableCopy last;
  // The highest index that the capped count allows must be a real table with a full row of chairs.
  ASSERT_TRUE(frame.GetTableCopy(kMaxTableCount - 1, last));
  EXPECT_EQ(last.userIds.size(), MAX_CHAIR);

  // A later, smaller room: its tables have its own chair count, not the earlier one.
  frame.ConfigTableFrame(2, 3, 0, 0, 2);
  User u(5);
  frame.SetClientUserItem(1, 2, &u);
  TableCopy copy;
  ASSERT_TRUE(frame.GetTableCopy(1, copy));
  // There is one entry per chair, with 0 for an empty one, so the user's position in the list is
  // its chair number: id 5 sits in chair 2.
  EXPECT_EQ(copy.userIds, (std::vector<DWORD>{0, 0, 5}));
  EXPECT_EQ(frame.GetTableViewItem(1)->GetClientUserItem(3), nullptr);
  EXPECT_EQ(frame.GetTableViewItem(1)->GetClientUserItem(2), &u);
}

TEST_F(TableFrameTest, CopiesHoldIdsAndFlags) {
  frame.ConfigTableFrame(2, 2, 0, 0, 1);
  User a(11), b(22);
  frame.SetClientUserItem(0, 1, &a);
  frame.SetClientUserItem(1, 0, &b);
  frame.SetTableStatus(1, true, false);
  const std::vector<TableCopy> copies = frame.GetTableCopies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].wTableID, 0);
  EXPECT_EQ(copies[0].userIds, (std::vector<DWORD>{0, 11}));
  EXPECT_FALSE(copies[0].bPlaying);
  EXPECT_EQ(copies[1].wTableID, 1);
  EXPECT_EQ(copies[1].userIds, (std::vector<DWORD>{22, 0}));
  EXPECT_TRUE(copies[1].bPlaying);
  EXPECT_FALSE(copies[1].bLocked);
  // This replaces the tables, yet the copies stay readable because they hold ids and flags rather
  // than pointers to users.
  frame.ConfigTableFrame(1, 2, 0, 0, 2);
  EXPECT_EQ(copies[1].userIds, (std::vector<DWORD>{22, 0})) << "a copy outlives the tables it was made from";
}

// The socket thread rebuilds and seats while the UI thread reads copies: every copy is a
// whole table of one of the rooms, never freed memory (ThreadSanitizer and ASan watch).
TEST_F(TableFrameTest, ARebuildRacingUiReadsGivesWholeCopies) {
  // The recorder would pile up 17 notices a round for 300 rounds, so this hook releases each one
  // as it arrives.
  zg::appContext().postNotice = [](const std::string&, engine::Object* object) { engine::releaseIf(object); };
  frame.ConfigTableFrame(8, 4, 0, 0, 1);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    User users[4] = {User(1), User(2), User(3), User(4)};
    for (int round = 0; round < 300; ++round) {
      // Even rounds build 4 chairs and odd rounds 6. Round 299 is the last, so the frame must end
      // with 6.
      const WORD chairs = round % 2 ? 6 : 4;
      frame.ConfigTableFrame(8, chairs, 0, 0, static_cast<WORD>(round));
      for (WORD table = 0; table < 8; ++table) {
        // The remainder keeps the seat in range for either size: table 5 uses chair 1 of 4 or
        // chair 5 of 6. Ids run from 1 to 4.
        frame.SetClientUserItem(table, table % chairs, &users[table % 4]);
        frame.SetTableStatus(table, round % 3 == 0, false);
      }
    }
    done = true;
  });
  size_t reads = 0;
  bool whole = true;
  // Testing reads as well forces at least one pass even if the writer finishes first.
  while (!done || reads == 0) {
    for (const TableCopy& copy : frame.GetTableCopies()) {
      // A size other than 4 or 6, or an id above 4, would mean a mixed or broken table. Results
      // are gathered in one flag and checked once after the join.
      whole = whole && (copy.userIds.size() == 4 || copy.userIds.size() == 6);
      for (DWORD id : copy.userIds) whole = whole && id <= 4;
    }
    TableCopy one;
    if (frame.GetTableCopy(3, one)) whole = whole && one.wTableID == 3;
    WORD chair = 0;
    const WORD table = frame.GetNullChairCount(5, chair);
    whole = whole && (table == 5 || table == INVALID_TABLE);
    ++reads;
  }
  writer.join();
  EXPECT_TRUE(whole);
  EXPECT_EQ(frame.GetChairCount(), 6);
}

}  // namespace
