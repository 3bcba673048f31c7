// The client kernel on its own: users by chair, the frame rules and the engine calls. The
// room is a real room object that is not connected, so the kernel's sends go nowhere.
#include "kernel/ClientKernel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/GameServerItem.h"
#include "kernel/GlobalUserInfo.h"
#include "tests/support/RecordingGameEngine.h"

namespace {

// Init gives the kernel this id as the logged-on user, so entering an item with it is what fills
// GetMeUserItem and GetMeChairID; other ids count as other players.
constexpr DWORD kOwn = 10001;

// Members initialise in declaration order, so the logon user, the room and the engine exist before
// the kernel is created. The fixture owns the items too; the kernel only gets raw pointers to
// them.
class ClientKernelTest : public ::testing::Test {
 protected:
  ClientKernelTest()
      : kernel(static_cast<IClientKernel*>(CreateClientKernel(IID_IClientKernel, VER_KERNEL_INTERFACE))) {}
  // The destructor body runs before any member is destroyed, so the kernel is released while the
  // room, engine and items it was given are still alive.
  ~ClientKernelTest() override { kernel->Release(); }

  // The chair count becomes the room's upper bound for OnGameUserEnter: with 4, chairs 0 to 3 are
  // accepted. The assertion inside leaves only this helper, so a test that calls it would run on
  // after a failure here.
  void Init(WORD chairs = 4) {
    ASSERT_TRUE(kernel->InitClientKernel(&room, &engine));
    tagUserAttribute user{};
    user.dwUserID = kOwn;
    tagMBServerAttribute server{};
    server.wChairCount = chairs;
    server.wKindID = 208;
    kernel->OnConfigServerInfo(user, server);
  }
  // Builds a user at table 0 and returns a pointer that stays valid as more users are added: the
  // vector may move its unique_ptrs, but not the items they own. Tests change the item through
  // this pointer afterwards when they need another table or status.
  IClientUserItem* User(DWORD id, WORD chair, BYTE status = US_SIT) {
    items.emplace_back(new ClientUserItem());
    tagUserInfo* info = items.back()->GetUserInfo();
    *info = tagUserInfo{};
    info->dwUserID = id;
    // Keeps the game id different from the user id, so a search by the wrong key fails: user 2 has
    // game id 9.
    info->dwGameID = id + 7;
    info->wTableID = 0;
    info->wChairID = chair;
    info->cbUserStatus = status;
    // The array was zeroed above, so the one letter is already terminated. Id 2 gives "c" and
    // 10001 gives "b"; ids 20 apart would share a name.
    info->szNickName[0] = u'a' + static_cast<char16_t>(id % 20);
    return items.back().get();
  }
  // Takes the body by value because the kernel wants a writable buffer; the caller's vector can be
  // reused, as the action text test does. The size is narrowed to a WORD, so bodies must stay
  // under 65536 bytes.
  bool Read(WORD main, WORD sub, std::vector<BYTE> body) {
    return kernel->OnEventTCPSocketRead(main, sub, body.data(), static_cast<WORD>(body.size()));
  }
  // Lays out a text message: type in two little-endian bytes, two zero bytes, then the UTF-16
  // units and a zero unit. Text(0x10, u"roll") is 4 + 8 + 2 = 14 bytes.
  static std::vector<BYTE> Text(WORD type, const std::u16string& text) {
    std::vector<BYTE> out = {static_cast<BYTE>(type), static_cast<BYTE>(type >> 8), 0, 0};
    for (char16_t c : text) {
      out.push_back(static_cast<BYTE>(c));
      out.push_back(static_cast<BYTE>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
  }

  // Not passed to the kernel, yet the trumpet test changes the agency id here and the kernel's
  // filter follows it. It must therefore exist for as long as the kernel does.
  CGlobalUserInfo logonUser;
  GameServerItem room;
  testsupport::RecordingGameEngine engine;
  IClientKernel* kernel;
  std::vector<std::unique_ptr<ClientUserItem>> items;
};

// The two refused calls come first on purpose: they must leave the kernel in a state where the
// full Init still succeeds.
TEST_F(ClientKernelTest, InitNeedsBothAndTellsTheEngine) {
  EXPECT_FALSE(kernel->InitClientKernel(nullptr, &engine));
  EXPECT_FALSE(kernel->InitClientKernel(&room, nullptr));
  Init();
  EXPECT_EQ(engine.kernel, kernel);
  EXPECT_FALSE(kernel->IsServiceStatus());
  EXPECT_EQ(kernel->GetMeChairID(), INVALID_CHAIR);
  EXPECT_TRUE(kernel->IsLookonMode()) << "no own user yet";
  EXPECT_EQ(kernel->SendData(200, 1), KERNEL_SEND_REFUSED) << "not serving: nothing is sent";
}

TEST_F(ClientKernelTest, UsersTakeTheirChairsWithinBothBounds) {
  Init(4);
  EXPECT_TRUE(kernel->OnGameUserEnter(User(kOwn, 2)));
  EXPECT_TRUE(kernel->OnGameUserEnter(User(2, 0)));
  EXPECT_TRUE(kernel->OnGameUserEnter(User(3, 1, US_LOOKON)));
  EXPECT_FALSE(kernel->OnGameUserEnter(User(4, 4))) << "a chair equal to the room's chair count";
  // The helper seats everybody at table 0, so the table is taken away afterwards; chair 0 is
  // within bounds and the missing table is what is under test.
  IClientUserItem* noTable = User(5, 0);
  noTable->GetUserInfo()->wTableID = INVALID_TABLE;
  EXPECT_FALSE(kernel->OnGameUserEnter(noTable));
  // Each line holds user id, chair and the look-on flag. The two refused users must not appear, so
  // the whole list is compared.
  EXPECT_EQ(
      engine.log.Matching("OnEventUserEnter"),
      (std::vector<std::string>{"OnEventUserEnter 10001 2 0", "OnEventUserEnter 2 0 0", "OnEventUserEnter 3 1 1"}));
  EXPECT_EQ(kernel->GetMeChairID(), 2);
  EXPECT_EQ(kernel->GetMeUserItem()->GetUserID(), kOwn);
  EXPECT_FALSE(kernel->IsLookonMode());
  EXPECT_EQ(kernel->GetTableUserItem(0)->GetUserID(), 2u);
  EXPECT_EQ(kernel->GetTableUserItem(1), nullptr) << "a look-on user holds no chair";
  // 199 is the kernel's last chair and empty here, 200 is the first index past it; both must
  // answer null.
  EXPECT_EQ(kernel->GetTableUserItem(199), nullptr);
  EXPECT_EQ(kernel->GetTableUserItem(200), nullptr);
  EXPECT_EQ(kernel->EnumLookonUserItem(0)->GetUserID(), 3u);
  EXPECT_EQ(kernel->EnumLookonUserItem(1), nullptr);
  EXPECT_EQ(kernel->SearchUserByUserID(3)->GetUserID(), 3u) << "look-on users are searched after the table";
  EXPECT_EQ(kernel->SearchUserByGameID(9)->GetUserID(), 2u);
  EXPECT_EQ(kernel->SearchUserByNickName("c")->GetUserID(), 2u);
  EXPECT_EQ(kernel->SearchUserByUserID(77), nullptr);
}

// Two limits apply together. The room allows chairs 0 to 249, but the kernel has 200 places, so
// 199 enters while 200 and 240 are refused without an engine call.
TEST_F(ClientKernelTest, AChairBeyondTheKernelsTwoHundredIsRefusedWhateverTheRoomSays) {
  Init(250);
  EXPECT_TRUE(kernel->OnGameUserEnter(User(2, 199)));
  EXPECT_FALSE(kernel->OnGameUserEnter(User(3, 200)));
  EXPECT_FALSE(kernel->OnGameUserEnter(User(4, 240)));
  EXPECT_EQ(engine.log.Count("OnEventUserEnter"), 1u);
}

TEST_F(ClientKernelTest, FrameMessagesFollowTheirRules) {
  Init();
  EXPECT_FALSE(Read(100, 101, {1, 2})) << "a scene before the own user entered";
  // The first byte is the game status, the second the look-on permission; the scene message below
  // is reported with the status stored here.
  EXPECT_TRUE(Read(100, 100, {3, 1}));
  EXPECT_EQ(kernel->GetGameStatus(), 3);
  EXPECT_TRUE(kernel->IsAllowUserLookon());
  EXPECT_FALSE(Read(100, 100, {3})) << "game status needs two bytes";
  kernel->OnGameUserEnter(User(kOwn, 1));
  EXPECT_TRUE(Read(100, 101, {1, 2, 3}));
  EXPECT_TRUE(engine.log.Has("OnEventSceneMessage 3 0 3"));
  engine.sceneResult = false;
  EXPECT_FALSE(Read(100, 101, {1})) << "the engine's refusal is the read's";

  EXPECT_TRUE(Read(100, 102, {0, 0}));
  EXPECT_TRUE(engine.log.Has("OnEventLookonMode 1 2"));
  EXPECT_TRUE(engine.log.Has("OnMessage 3"));
  EXPECT_FALSE(Read(100, 9, {})) << "the alms result needs its byte";
  EXPECT_TRUE(Read(100, 9, {1}));
  EXPECT_TRUE(engine.log.Has("OnGetAlmsResult 1"));
  EXPECT_TRUE(Read(100, 2, {}));
  EXPECT_TRUE(Read(100, 77, {})) << "other frame subs are accepted";
  EXPECT_TRUE(Read(5, 1, {})) << "bank answers pass through untouched";
  EXPECT_FALSE(Read(4, 1, {})) << "not a frame message";
}

// The type picks the receivers: 0x10 reaches only the table message call, 0x11 reaches both calls
// and 0x02 only the system message call.
TEST_F(ClientKernelTest, SystemAndActionTextsAreBoundedByTheBody) {
  Init();
  EXPECT_TRUE(Read(100, 200, Text(0x10, u"roll")));
  EXPECT_TRUE(Read(100, 200, Text(0x11, u"both")));
  EXPECT_TRUE(Read(100, 200, Text(0x02, u"plain")));
  EXPECT_EQ(engine.log.Matching("AddGameTableMessage"),
            (std::vector<std::string>{"AddGameTableMessage 16 roll", "AddGameTableMessage 17 both"}));
  EXPECT_EQ(engine.log.Matching("OnSystemMessage"),
            (std::vector<std::string>{"OnSystemMessage 17 both", "OnSystemMessage 2 plain"}));
  // A text without its terminator ends with the body.
  std::vector<BYTE> open = {2, 0, 0, 0, 'a', 0, 'b', 0};
  EXPECT_TRUE(Read(100, 200, open));
  EXPECT_TRUE(engine.log.Has("OnSystemMessage 2 ab"));
  EXPECT_FALSE(Read(100, 200, {2, 0, 0})) << "shorter than the head";

  // The head is 8 bytes: 5 at offset 0, the text length in units at offset 2 and 9 at offset 4.
  // Three units, terminator included, take 6 bytes, which makes the body 14.
  std::vector<BYTE> action = {5, 0, 3, 0, 9, 0, 0, 0, 'x', 0, 'y', 0, 0, 0};
  EXPECT_TRUE(Read(100, 201, action));
  EXPECT_TRUE(engine.log.Has("OnActionMessage 5 9 xy"));
  // 30 units would need 60 bytes after the head and only 6 are there, so the claimed length has to
  // be checked against the body before the text is read.
  action[2] = 30;  // claims 30 units
  EXPECT_FALSE(Read(100, 201, action));
  EXPECT_FALSE(Read(100, 201, {5, 0, 0, 0, 9, 0, 0, 0})) << "8 bytes";
}

// Status changes reach the engine only after StartFinish. The tests put the new status into the
// item first and then call the kernel, and a change to INVALID_TABLE is treated as leaving.
TEST_F(ClientKernelTest, UserStatusWhileServing) {
  Init();
  kernel->OnGameUserEnter(User(kOwn, 1));
  IClientUserItem* other = User(2, 0);
  kernel->OnGameUserEnter(other);
  engine.log.Clear();
  tagUserStatus seated{0, 0, US_READY};
  EXPECT_TRUE(kernel->OnGameUserStatus(other, seated));
  EXPECT_TRUE(engine.log.Lines().empty()) << "not serving: ignored";

  kernel->StartFinish();
  ASSERT_TRUE(kernel->IsServiceStatus());
  other->GetUserInfo()->cbUserStatus = US_READY;
  EXPECT_TRUE(kernel->OnGameUserStatus(other, seated));
  EXPECT_TRUE(engine.log.Has("OnEventUserStatus 2 0 0"));
  other->GetUserInfo()->cbUserStatus = US_FREE;
  EXPECT_TRUE(kernel->OnGameUserStatus(other, tagUserStatus{INVALID_TABLE, INVALID_CHAIR, US_FREE}));
  EXPECT_TRUE(engine.log.Has("OnEventUserLeave 2 0 0"));
  EXPECT_EQ(kernel->GetTableUserItem(0), nullptr);

  IClientUserItem* own = kernel->GetMeUserItem();
  ASSERT_NE(own, nullptr);
  engine.log.Clear();
  own->GetUserInfo()->cbUserStatus = US_READY;
  EXPECT_TRUE(kernel->OnGameUserStatus(own, tagUserStatus{0, 1, US_READY}));
  EXPECT_EQ(engine.log.Lines(), (std::vector<std::string>{"OnShowWaitDistribute 0", "OnEventUserStatus 10001 1 0"}));
  engine.log.Clear();
  // For the own user the exact list shows that no leave event is sent: the engine gets one reset,
  // the game status returns to 0 and the own item is forgotten.
  EXPECT_TRUE(kernel->OnGameUserStatus(own, tagUserStatus{INVALID_TABLE, INVALID_CHAIR, US_FREE}));
  EXPECT_EQ(engine.log.Lines(), (std::vector<std::string>{"ResetGameFrame"}))
      << "the own user leaving resets the frame";
  EXPECT_EQ(kernel->GetGameStatus(), 0);
  EXPECT_EQ(kernel->GetMeUserItem(), nullptr);
}

// The room is not connected, so a true result here means that the guards let the call through, not
// that anything was delivered.
TEST_F(ClientKernelTest, SendersAndTheirGuards) {
  Init();
  EXPECT_FALSE(kernel->SendUserChatMessage(0, u"hi", 0)) << "no own user";
  kernel->OnGameUserEnter(User(kOwn, 1));
  EXPECT_FALSE(kernel->SendUserChatMessage(0, nullptr, 0));
  EXPECT_TRUE(kernel->SendUserChatMessage(0, std::u16string(300, u'z').c_str(), 0)) << "a long text is cut";
  EXPECT_TRUE(kernel->SendUserReady(nullptr, 0));
  // Writing to the item is enough to change the next answer, because the kernel goes by the item's
  // current status.
  kernel->GetMeUserItem()->GetUserInfo()->cbUserStatus = US_PLAYING;
  EXPECT_FALSE(kernel->SendUserReady(nullptr, 0)) << "past seated";
  EXPECT_TRUE(kernel->SendUserExpression(2, 3));
  EXPECT_TRUE(kernel->AllowUserLookon(0, true));
  EXPECT_TRUE(kernel->IsAllowUserLookon());
  EXPECT_TRUE(kernel->GetAlms());
  EXPECT_FALSE(kernel->SetTimer(1, 100, 1, 0)) << "no timer engine";
  EXPECT_FALSE(room.SetTimer(1, 100, 1, 0)) << "the room's setter says so too";
}

TEST_F(ClientKernelTest, CloseForgetsTheEngineAndTheUsers) {
  Init();
  kernel->OnGameUserEnter(User(kOwn, 1));
  kernel->StartFinish();
  EXPECT_TRUE(kernel->CloseClientKernel(false));
  EXPECT_TRUE(engine.log.Has("OnCloseClientKernel"));
  EXPECT_FALSE(kernel->IsServiceStatus());
  EXPECT_EQ(kernel->GetGameStatus(), 1);
  EXPECT_EQ(kernel->GetTableUserItem(1), nullptr);
  // Drops the close call from the log, so that the empty log below proves the refused message
  // never reached the engine.
  engine.log.Clear();
  EXPECT_FALSE(Read(200, 1, {1})) << "no engine: a game message is refused";
  EXPECT_TRUE(engine.log.Lines().empty());
}

TEST_F(ClientKernelTest, TrumpetsAreFilteredByAgent) {
  Init();
  logonUser.ModifyUserInfo([](tagGlobalUserInfo& u) { u.UserData.dwAgencyID = 5; });
  // Kind is at byte 0, the agent at byte 6 and the text at byte 14. Only low bytes are written, so
  // both numbers must stay under 256; the zeros after 'S' end the text.
  auto trumpet = [](WORD kind, DWORD agent) {
    std::vector<BYTE> body(USER_TRUMPET_SIZE, 0);
    body[0] = static_cast<BYTE>(kind);
    body[6] = static_cast<BYTE>(agent);
    body[14] = 'S';
    return body;
  };
  EXPECT_TRUE(Read(3, 305, trumpet(18, 5)));
  // Agent 0 matches no particular agent and is still shown to a user of agent 5.
  EXPECT_TRUE(Read(3, 305, trumpet(19, 0)));
  EXPECT_TRUE(Read(3, 305, trumpet(20, 6))) << "another agent's: accepted, not shown";
  EXPECT_TRUE(Read(3, 305, {1, 2, 3})) << "any 3/305 is accepted";
  EXPECT_FALSE(Read(3, 306, {}));
  // The log is not cleared after Init, so this total runs from the start of the test and is not a
  // count of trumpets alone.
  EXPECT_EQ(engine.log.Lines().size(), 3u);
  EXPECT_TRUE(engine.log.Has("OnUserTrumpet S"));
  EXPECT_TRUE(engine.log.Has("OnUserTyphon S"));
}

}  // namespace
