// A room visit over loopback against the stand-in room server: log-on, seats, the game
// client and its packets, and every way a visit ends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "kernel/ParameterGlobal.h"
#include "net/TextConvert.h"
#include "net/XZelm.h"
#include "tests/support/RoomFixture.h"
#include "tools/platform-sim/LogonRole.h"

namespace {

using testsupport::kRoomWait;
using zg::sim::Bytes;

// Adds nothing to the fixture beyond the suite name. The script, sink and user members are plain
// inputs: a test that wants another server or client setting changes them before Enter() or
// InitGameRoom, because the log-on exchange reads them.
class RoomScenario : public testsupport::RoomFixture {};

// Reads two bytes, low byte first: 0x70 0x00 gives 0x70, the letter p. The shift binds tighter
// than the or, so no extra brackets are needed. Nothing checks the range, so the body must hold at
// least at + 2 bytes.
uint16_t U16At(const Bytes& body, size_t at) { return static_cast<uint16_t>(body[at] | body[at + 1] << 8); }

TEST_F(RoomScenario, LogOnReachesServingWithUsersTablesAndRights) {
  // Both values are set before Enter(), so that they are part of the log-on answers. They come
  // back further down: the rule 0x10 as the 16 in the ConfigTableFrame line, and the right 0x8
  // through bits 0, 1 and 20 being clear.
  script.userRight = 0x8;
  script.serverRule = 0x10;
  Enter();
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);

  // The result is empty when no such packet arrives within the wait, so it is asserted before it
  // is dereferenced. The same pattern holds for the other expect calls whose body is read.
  auto logon = sim.expect(1, 2, kRoomWait);
  ASSERT_TRUE(logon);
  XZelm::xmessage message;
  ASSERT_TRUE(message.decode(logon->body.data(), static_cast<uint32_t>(logon->body.size())));
  EXPECT_EQ(message.get_uint16("gid", 0), 208);
  // 0x07000000 is 117440512 in decimal, the form in which the key lists of the next two tests show
  // it.
  EXPECT_EQ(message.get_uint32("pv", 0), 0x07000000u) << "the sink's game version";
  EXPECT_EQ(message.get_uint8("dt", 0), 16);
  EXPECT_EQ(message.get_uint16("bf", 0), 1);
  EXPECT_EQ(message.get_uint16("ptc", 0), 12);
  EXPECT_EQ(message.get_uint32("id", 0), testsupport::kLogonUserID);
  EXPECT_STREQ(message.get_charptr("P", ""), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_STREQ(message.get_charptr("MID", ""), "MACHINE-1");
  // The typed getters return their second argument when a key is missing, so they can't tell an
  // absent key from one holding that value. The plain get returns null for an absent key, which is
  // what is checked here.
  EXPECT_EQ(message.get("ss"), nullptr);
  EXPECT_EQ(message.get("mb"), nullptr);
  auto rule = sim.expect(3, 1, kRoomWait);
  ASSERT_TRUE(rule) << "user right bit 20 clear: the user-rule request follows the log-on";
  EXPECT_EQ(rule->body, Bytes(13, 0));

  // The text matches both the success and the finish line, and a failure line would match as well.
  // Comparing the whole list therefore proves the order, the absence of a failure, and that
  // neither line came twice.
  EXPECT_EQ(sink.log.Matching("OnGameLogon"),
            (std::vector<std::string>{"OnGameLogonSuccess 0", "OnGameLogonFinish 208"}));
  EXPECT_TRUE(sink.log.Has("OnConfigFinish"));
  // The table count 10 and chair count 4 set the bounds used in later tests: tables 0 to 9 and
  // chairs 0 to 3.
  EXPECT_EQ(frame.log.Matching("ConfigTableFrame"), (std::vector<std::string>{"ConfigTableFrame 10 4 16 0 11"}));

  IPlazaUserManager* users = room->GetClientUserManager();
  // The three users are 20002, seated at table 0 chair 1, the logged-on user 10001, and 30003, who
  // has no seat. They stand in script.users in that order, which the tests that edit the list by
  // index rely on.
  EXPECT_EQ(users->GetActiveUserCount(), 3u);
  ASSERT_NE(room->GetMyselftUserItem(), nullptr);
  EXPECT_EQ(room->GetMyselftUserItem()->GetUserID(), testsupport::kLogonUserID)
      << "the logged-on user, though the server announced another first";
  EXPECT_EQ(users->SearchUserByUserID(20002), frame.GetClientUserItem(0, 1)) << "a seated user takes its chair";
  // Table 1 is playing from the start in this script. The seat rule test depends on it when it
  // expects a sit-down there to be refused.
  EXPECT_TRUE(frame.GetPlayFlag(1));
  EXPECT_FALSE(frame.GetPlayFlag(0));
  EXPECT_EQ(user.GetGlobalUserData().lUserInsure, 700) << "the own user's bank block";
  // The room also writes its user count back to the server list, under server id 11, so the list
  // entry must agree with the user manager.
  tagGameServer listed{};
  ASSERT_TRUE(lists.SearchGameServer(11, listed));
  EXPECT_EQ(+listed.dwOnLineCount, 3u);
  // Others' sit and look-on rights follow the room's user right: bit 0 and 1 are clear here.
  EXPECT_TRUE(room->PerformLookonAction(0, 1));
}

// The keys of an XZelm body in the order it holds them: "name kind value".
std::vector<std::string> KeysAndValues(const Bytes& body) {
  // A body that can't be decoded becomes a one-line list instead of an assertion, since a helper
  // that returns a value can't use ASSERT. The caller's comparison then fails and prints the word.
  XZelm::xmessage message;
  if (!message.decode(body.data(), static_cast<uint32_t>(body.size()))) return {"undecodable"};
  std::vector<std::string> out;
  for (const auto& field : message.fields()) {
    const XZelm::xvalue& v = field.second;
    std::string line = field.first + " ";
    // The width is part of the line, so 208 sent as 16 bits and 208 sent as 32 bits compare as
    // different. A change of a field's type fails the test even when its value stays the same.
    switch (v.kind()) {
      case XZelm::kUint8: line += "u8 " + std::to_string(v.asUint8()); break;
      case XZelm::kUint16: line += "u16 " + std::to_string(v.asUint16()); break;
      case XZelm::kUint32: line += "u32 " + std::to_string(v.asUint32()); break;
      case XZelm::kCharText: line += std::string("text ") + v.text(); break;
      case XZelm::kWideText: {
        // Each 16-bit unit is narrowed to one char, which keeps ASCII text such as an account name
        // intact but mangles other characters. Compare wide values outside ASCII in another way.
        const std::u16string wide = v.wideText();
        line += "wide " + std::string(wide.begin(), wide.end());
        break;
      }
      // Kinds not listed above show their kind number but not their value, so two different values
      // of such a kind would look equal here.
      default: line += "kind " + std::to_string(v.kind()); break;
    }
    out.push_back(line);
  }
  return out;
}

TEST_F(RoomScenario, TheLogOnCarriesItsOptionalKeysOnlyWhenTheyAreSet) {
  // Zero in these two sink settings drops the keys bf and ptc, which the next test shows present
  // as 1 and 12.
  sink.behaviorFlags = 0;
  sink.pageTableCount = 0;
  // The role is installed by hand because the room password has to be passed to InitGameRoom
  // directly. The handlers must be in place before the room connects and sends its log-on.
  zg::sim::InstallRoomRole(sim, script);
  ASSERT_TRUE(room->InitGameRoom(&server, &frame, &sink, u"r"));
  auto bare = sim.expect(1, 2, kRoomWait);
  ASSERT_TRUE(bare);
  EXPECT_EQ(KeysAndValues(bare->body),
            (std::vector<std::string>{"gid u16 208", "pv u32 117440512", "dt u8 16", "id u32 10001",
                                      "P text 0123456789ABCDEF0123456789ABCDEF", "MID text MACHINE-1"}))
      << "no flags, no page tables, a one-character room password and no phone";
}

TEST_F(RoomScenario, TheLogOnCarriesEveryKeyThatIsSet) {
  user.ModifyUserInfo([](tagGlobalUserInfo& u) {
    // The loop stops at the terminator without copying it, so the phone field must already be zero
    // after the tenth character for the text to end there.
    const char16_t phone[] = u"0912345678";
    for (size_t i = 0; phone[i]; ++i) u.IndividualUserData.szMobilePhone[i] = phone[i];
  });
  zg::sim::InstallRoomRole(sim, script);
  // Two characters are enough for the password to be sent as rp; the single character in the test
  // above is not.
  ASSERT_TRUE(room->InitGameRoom(&server, &frame, &sink, u"rp"));
  auto first = sim.expect(1, 2, kRoomWait);
  ASSERT_TRUE(first);
  EXPECT_EQ(KeysAndValues(first->body),
            (std::vector<std::string>{"gid u16 208", "pv u32 117440512", "dt u8 16", "bf u16 1", "ptc u16 12", "rp text rp", "id u32 10001",
                                      "P text 0123456789ABCDEF0123456789ABCDEF", "MID text MACHINE-1", "mb text 0912345678"}));
  // The first log-on has to be complete before another is sent by hand, so that the second packet
  // can't mix with the first exchange.
  ASSERT_TRUE(sink.log.WaitFor("OnGameLogonFinish"));

  ASSERT_TRUE(room->SendLogonPacket(u"pw"));
  // A packet that expect has returned is used up, so this second call for the same commands gets
  // the new log-on and not the one already checked.
  auto again = sim.expect(1, 2, kRoomWait);
  ASSERT_TRUE(again);
  EXPECT_EQ(KeysAndValues(again->body),
            (std::vector<std::string>{"gid u16 208", "pv u32 117440512", "dt u8 16", "bf u16 1", "ptc u16 12", "ss text pw", "id u32 10001",
                                      "P text 0123456789ABCDEF0123456789ABCDEF", "MID text MACHINE-1", "mb text 0912345678"}))
      << "the password argument; the room password went with the first log-on only";
}

TEST_F(RoomScenario, UserRightBit20LeavesOutTheUserRuleRequest) {
  // 0x00100000 is 1 shifted left by 20, the bit that the first test leaves clear when it does
  // receive the request.
  script.userRight = 0x00100000;
  Enter();
  // Absence can be shown only by waiting, so this test spends the full 300 milliseconds when it
  // passes.
  EXPECT_FALSE(sim.expect(3, 1, std::chrono::milliseconds(300)));
}

TEST_F(RoomScenario, SitDownSendsTheSeatAndTheSeatAnswerStartsTheGame) {
  Enter();
  ASSERT_TRUE(room->PerformSitDownAction(0, 2, "pw"));
  auto sit = sim.expect(3, 3, kRoomWait);
  ASSERT_TRUE(sit);
  // Two bytes of table, two of chair and 66 for the password: the text sits in a field of fixed
  // size, so the length is 70 whatever the password is. The size is asserted first because the
  // reads below don't check it.
  ASSERT_EQ(sit->body.size(), 70u);
  EXPECT_EQ(U16At(sit->body, 0), 0);
  EXPECT_EQ(U16At(sit->body, 2), 2);
  EXPECT_EQ(U16At(sit->body, 4), u'p');
  EXPECT_EQ(U16At(sit->body, 6), u'w');
  EXPECT_TRUE(frame.log.Has("VisibleTable 0"));

  // The role's answer to the seat request arrives on the socket side, so the engine's start has to
  // be waited for. After this line the kernel is bound to the engine but not yet serving, the
  // state the next checks look at.
  ASSERT_TRUE(engine.log.WaitFor("OnInitClientKernel"));
  EXPECT_TRUE(sink.log.Has("OnStartGameClient"));
  ASSERT_NE(kernel(), nullptr);
  EXPECT_FALSE(kernel()->IsServiceStatus()) << "serving only once the view is there";
  // A refused send has its own return value, while a send that went out returns 0, as the frame
  // and game packet test shows.
  EXPECT_EQ(kernel()->SendData(200, 1), KERNEL_SEND_REFUSED);

  // This call moves the kernel from bound to serving: it sends the game option, reports the users
  // at the table to the engine, and lets the server answer with the scene.
  ASSERT_TRUE(room->StartClientFinish());
  auto option = sim.expect(100, 1, kRoomWait);
  ASSERT_TRUE(option);
  EXPECT_EQ(option->body, (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The own user comes first although 20002 was seated earlier. User 30003 is in the room but not
  // at table 0, so no line appears for it.
  EXPECT_EQ(engine.log.Matching("OnEventUserEnter"),
            (std::vector<std::string>{"OnEventUserEnter 10001 2 0", "OnEventUserEnter 20002 1 0"}));
  EXPECT_TRUE(sink.log.Has("OnUserFaceUpdate 20002"));
  ASSERT_TRUE(engine.log.WaitFor("OnEventSceneMessage"));
  EXPECT_EQ(engine.log.Matching("OnEventSceneMessage"), (std::vector<std::string>{"OnEventSceneMessage 0 0 4"}));
  EXPECT_EQ(kernel()->GetMeChairID(), 2);
  EXPECT_EQ(kernel()->GetTableUserItem(1)->GetUserID(), 20002u);
  // Chair 200 lies far beyond the table's four chairs and gives null instead of a read outside the
  // seats.
  EXPECT_EQ(kernel()->GetTableUserItem(200), nullptr);
  EXPECT_EQ(frame.GetClientUserItem(0, 2), room->GetMyselftUserItem());
}

TEST_F(RoomScenario, AWaitNoticeReachesABoundEngineBeforeItServesAndNeedsNone) {
  Enter();
  sim.send(3, 12, Bytes{1});
  // A system message serves as a marker. Packets are handled in the order they were sent, so once
  // its line is logged the notice before it has been handled, and the check that the engine heard
  // nothing means something.
  sim.send(1000, 1, zg::sim::BuildSystemMessage(2, u"before"));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage 2 before"));
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng) << "no engine yet: the notice keeps the room";
  EXPECT_TRUE(frame.log.Has("SetGlobalStatus 1"));
  EXPECT_FALSE(engine.log.Has("OnShowWaitDistribute"));

  ASSERT_TRUE(room->PerformSitDownAction(0, 2, ""));
  ASSERT_TRUE(engine.log.WaitFor("OnInitClientKernel"));
  // The notice has to arrive in the gap between the engine being bound and StartClientFinish, so
  // this asserts that the kernel is still in that gap.
  ASSERT_FALSE(kernel()->IsServiceStatus());
  sim.send(3, 12, Bytes{1});
  sim.send(1000, 1, zg::sim::BuildSystemMessage(2, u"bound"));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage 2 bound"));
  EXPECT_EQ(engine.log.Matching("OnShowWaitDistribute"), (std::vector<std::string>{"OnShowWaitDistribute 1"}))
      << "the engine that is starting shows the wait";
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);
}

TEST_F(RoomScenario, FrameAndGamePacketsReachTheEngineWithTheirSubCommands) {
  EnterAndPlay();
  sim.send(200, 5, Bytes{1, 2, 3});
  sim.send(100, 10, Bytes(20, 0));
  sim.send(100, 200, zg::sim::BuildFrameSystemMessage(0x10, u"roll"));
  sim.send(100, 200, zg::sim::BuildFrameSystemMessage(0x11, u"both"));
  sim.send(100, 9, Bytes{1});
  sim.send(100, 404, Bytes{7});
  // The match packet was sent last, so when its line is there the five packets before it have been
  // handled and can be checked without further waits.
  ASSERT_TRUE(engine.log.WaitFor("OnEventMatchMessage"));
  EXPECT_TRUE(engine.log.Has("OnEventGameMessage 5 3"));
  EXPECT_TRUE(engine.log.Has("OnEventChatMessage 10 20"));
  // The types are logged in decimal: 0x10 is 16 and 0x11 is 17.
  EXPECT_EQ(engine.log.Matching("AddGameTableMessage"),
            (std::vector<std::string>{"AddGameTableMessage 16 roll", "AddGameTableMessage 17 both"}));
  EXPECT_EQ(engine.log.Matching("OnSystemMessage"), (std::vector<std::string>{"OnSystemMessage 17 both"}))
      << "type 0x11 also reaches the system message";
  EXPECT_TRUE(engine.log.Has("OnGetAlmsResult 1"));
  EXPECT_TRUE(engine.log.Has("OnEventMatchMessage 404 1"));

  // The views' game requests go out as main 200.
  BYTE bet[3] = {9, 8, 7};
  EXPECT_EQ(kernel()->SendData(200, 3, bet, sizeof(bet)), 0);
  auto sent = sim.expect(200, 3, kRoomWait);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->body, (Bytes{9, 8, 7}));
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);
}

TEST_F(RoomScenario, AGamePacketTheEngineRefusesDropsTheRoom) {
  EnterAndPlay();
  // Makes the recording engine refuse the game packet. The room treats that refusal like a
  // malformed packet and drops the connection with reason 4, the same number as in the size rule
  // test.
  engine.gameResult = false;
  sim.send(200, 1, Bytes{0});
  ASSERT_TRUE(sink.log.WaitFor("OnEventTCPSocketShut"));
  EXPECT_EQ(sink.log.Matching("OnEventTCPSocketShut"), (std::vector<std::string>{"OnEventTCPSocketShut 4"}));
  EXPECT_EQ(Status(), ServiceStatus_NetworkDown);
  // Has does not wait, so this also requires the engine to have been closed before the sink was
  // told of the shutdown.
  EXPECT_TRUE(engine.log.Has("OnCloseClientKernel"));
  EXPECT_FALSE(kernel()->IsServiceStatus());
  EXPECT_TRUE(sim.waitForClientClose(kRoomWait));
}

TEST_F(RoomScenario, AClosingSystemMessageClosesTheRoomBeforeTheTextIsShown) {
  EnterAndPlay();
  BYTE statusAtMessage = 0xFF;
  // The status has to be sampled inside the callback. Read after the message it would be down in
  // either order, and the test could not tell whether the close came first.
  sink.onSystemMessage = [&](WORD) { statusAtMessage = room->GetServiceStatus(); };
  sim.send(1000, 1, zg::sim::BuildSystemMessage(0x100, u"bye"));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage"));
  EXPECT_EQ(sink.log.Matching("OnSystemMessage"), (std::vector<std::string>{"OnSystemMessage 256 bye"}));
  EXPECT_EQ(statusAtMessage, ServiceStatus_NetworkDown);
  EXPECT_TRUE(engine.log.Has("OnCloseClientKernel"));
  EXPECT_FALSE(sink.log.Has("OnEventTCPSocketShut")) << "closed by us, without notice";
  EXPECT_TRUE(sim.waitForClientClose(kRoomWait));
  // After a close the owner closes the room before the next one.
  EXPECT_FALSE(room->InitGameRoom(&server, &frame, &sink, nullptr));
  // CloseGameRoom takes the room from the network-down state back to unknown, the state from which
  // InitGameRoom is accepted again.
  EXPECT_TRUE(room->CloseGameRoom());
  EXPECT_EQ(Status(), ServiceStatus_Unknow);
}

TEST_F(RoomScenario, AGameClosingMessageEndsOnlyTheGame) {
  EnterAndPlay();
  // 0x200 ends the game while the room goes on serving; 0x100 in the test above takes down the
  // room as well.
  sim.send(1000, 1, zg::sim::BuildSystemMessage(0x200, u"game over"));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage"));
  EXPECT_TRUE(engine.log.Has("OnCloseClientKernel"));
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);
}

TEST_F(RoomScenario, ARequestFailureClearsTheRequestedSeat) {
  Enter();
  // Replaces the role's seat answer with silence, which leaves the request pending. With the
  // normal answer the user would be seated and there would be nothing to fail.
  sim.on(3, 3, [](zg::sim::Session&, const zg::sim::Packet&) {});  // no answer
  ASSERT_TRUE(room->PerformSitDownAction(0, 3, ""));
  ASSERT_TRUE(sim.expect(3, 3, kRoomWait));
  // The frame shows the own user in the chair as soon as the request is sent, before any answer.
  // That is why a failure has to take the user off again.
  EXPECT_EQ(frame.GetClientUserItem(0, 3), room->GetMyselftUserItem());
  EXPECT_FALSE(room->PerformSitDownAction(0, 3, "")) << "the seat already asked for";

  sim.send(3, 103, zg::sim::BuildRequestFailure(u"table full"));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage"));
  EXPECT_EQ(sink.log.Matching("OnSystemMessage"), (std::vector<std::string>{"OnSystemMessage 2 table full"}));
  EXPECT_EQ(frame.GetClientUserItem(0, 3), nullptr);
  // The same call was refused while the request was open. That it succeeds now proves that the
  // failure cleared the remembered seat as well as the picture in the frame.
  EXPECT_TRUE(room->PerformSitDownAction(0, 3, "")) << "nothing is requested any more";
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);
}

TEST_F(RoomScenario, AServerCloseEndsTheGameAndTheRoom) {
  EnterAndPlay();
  sim.closeClient();
  ASSERT_TRUE(sink.log.WaitFor("OnEventTCPSocketShut"));
  // Reason 2 stands for a close by the server, as opposed to 4, which the room reports when it
  // drops the connection over a packet it can't accept.
  EXPECT_EQ(sink.log.Matching("OnEventTCPSocketShut"), (std::vector<std::string>{"OnEventTCPSocketShut 2"}));
  EXPECT_EQ(Status(), ServiceStatus_NetworkDown);
  EXPECT_TRUE(engine.log.Has("OnCloseClientKernel"));
}

TEST_F(RoomScenario, LeavingKillsTheEnginesTimersAndStandsUp) {
  EnterAndPlay();
  // The engine's and the room's timers are counted by the same manager, which is why two different
  // ids give a count of 2 and why closing the kernel must remove one and keep the other.
  ASSERT_TRUE(kernel()->SetTimer(5, 1000, 1, 0));
  ASSERT_TRUE(room->SetTimer(7, 1000, 1, 0));
  EXPECT_EQ(timers->GetActiveCount(), 2);
  // An id of 3000 is out of range for the room, and both setting and killing it report failure;
  // the count checked below is not disturbed by it.
  EXPECT_FALSE(room->SetTimer(3000, 1000, 1, 0));
  EXPECT_FALSE(room->KillTimer(3000));

  kernel()->CloseClientKernel(true);
  EXPECT_EQ(timers->GetActiveCount(), 1) << "the engine's timer went with its kernel, the room's stays";
  EXPECT_TRUE(engine.log.Has("OnCloseClientKernel"));
  auto standUp = sim.expect(3, 4, kRoomWait);
  ASSERT_TRUE(standUp);
  // Table 0 and chair 2, two bytes each with the low byte first, then a final 1. The plain
  // stand-up request in the layout test ends in 0 instead.
  EXPECT_EQ(standUp->body, (Bytes{0, 0, 2, 0, 1}));
  EXPECT_TRUE(frame.log.Has("SetGlobalStatus 0"));
  EXPECT_FALSE(kernel()->SetTimer(5, 1000, 1, 0)) << "no engine: nothing would hear it";
}

TEST_F(RoomScenario, ASecondRoomOnTheSameObjectWorks) {
  EnterAndPlay();
  ASSERT_TRUE(room->CloseGameRoom());
  EXPECT_EQ(Status(), ServiceStatus_Unknow);
  EXPECT_EQ(room->GetMyselftUserItem(), nullptr);
  // Closing must empty the user list, or users of the first room would be counted in the second.
  EXPECT_EQ(room->GetClientUserManager()->GetActiveUserCount(), 0u);

  zg::sim::SimServer second{zg::sim::Role::kRoom};
  zg::sim::RoomScript other = zg::sim::DefaultRoomScript();
  // Dropping the third user makes the expected count 2 instead of 3, so a user left over from the
  // first room would show.
  other.users.resize(2);  // the seated stranger and the logged-on user
  other.chairCount = 3;
  zg::sim::InstallRoomRole(second, other);
  // Server id 12 and game id 122 both differ from the first room's 11 and 208. The finish line
  // below must carry 122, which proves that the new record is used.
  tagGameServer next = testsupport::RoomServerRecord(12, second.port(), 122);
  // The lines of the first visit would satisfy the waits below at once, so both logs are emptied
  // before the second log-on.
  sink.log.Clear();
  engine.log.Clear();
  ASSERT_TRUE(room->InitGameRoom(&next, &frame, &sink, nullptr));
  ASSERT_TRUE(sink.log.WaitFor("OnGameLogonFinish"));
  EXPECT_EQ(sink.log.Matching("OnGameLogonFinish"), (std::vector<std::string>{"OnGameLogonFinish 122"}));
  EXPECT_EQ(room->GetClientUserManager()->GetActiveUserCount(), 2u);
  ASSERT_TRUE(room->PerformSitDownAction(0, 0, ""));
  ASSERT_TRUE(engine.log.WaitFor("OnInitClientKernel"));
  ASSERT_TRUE(room->StartClientFinish());
  ASSERT_TRUE(engine.log.WaitFor("OnEventSceneMessage"));
  EXPECT_EQ(kernel()->GetMeChairID(), 0);
  // The option packet must reach the second server, not the one the room was connected to before.
  EXPECT_TRUE(second.expect(100, 1, kRoomWait));
}

TEST_F(RoomScenario, ALogOnFinishForAUserAtATableStartsTheGameAtOnce) {
  // Entry 1 is the logged-on user. With a table, a chair and status 2 already in the announcement,
  // the game has to start without any sit-down request from the client.
  script.users[1].table = 0;
  script.users[1].chair = 3;
  script.users[1].status = 2;
  Enter();
  ASSERT_TRUE(engine.log.WaitFor("OnInitClientKernel"));
  EXPECT_TRUE(sink.log.Has("OnStartGameClient"));
}

TEST_F(RoomScenario, ALogOnFailureClosesTheRoomWithItsText) {
  // A canned answer takes the place of the normal log-on handling; its code 7 and its text must
  // both arrive at the sink unchanged.
  sim.on(1, 2, zg::sim::Reply(1, 101, zg::sim::BuildRoomLogonFailure(7, u"room full")));
  room->SetClientKernelSink(&engine);
  ASSERT_TRUE(room->InitGameRoom(&server, &frame, &sink, nullptr));
  ASSERT_TRUE(sink.log.WaitFor("OnGameLogonFailure"));
  EXPECT_EQ(sink.log.Matching("OnGameLogonFailure"), (std::vector<std::string>{"OnGameLogonFailure 7 room full"}));
  EXPECT_EQ(Status(), ServiceStatus_NetworkDown);
}

TEST_F(RoomScenario, AnswersThatBreakTheirSizeRuleDropTheConnection) {
  struct Case {
    const char* name;
    WORD main, sub;
    Bytes body;
  };
  // Each body breaks one rule. The table list claims three entries in a body of four bytes, and
  // the system message claims a length of 9 with two bytes of text behind it. The last two have
  // main command 100 and need a running game to be read at all.
  const std::vector<Case> cases = {
      {"user enter of 51 bytes", 3, 100, Bytes(51, 0)},
      {"table list whose size misses its count", 4, 100, Bytes{3, 0, 0, 0}},
      {"system message whose length misses its size", 1000, 1, Bytes{0, 0, 9, 0, 65, 0}},
      {"alms result without its byte", 100, 9, Bytes{}},
      {"frame system message shorter than its head", 100, 200, Bytes{1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::RecordingRoomSink fresh;
    // Every case ends with a dropped connection, so each gets its own server, sink and record. A
    // shared sink would still hold the shutdown line of the case before and satisfy the wait too
    // early.
    zg::sim::SimServer own{zg::sim::Role::kRoom};
    zg::sim::InstallRoomRole(own, script);
    tagGameServer record = testsupport::RoomServerRecord(11, own.port());
    // A room whose connection went down refuses InitGameRoom until it has been closed.
    room->CloseGameRoom();
    room->SetClientKernelSink(&engine);
    ASSERT_TRUE(room->InitGameRoom(&record, &frame, &fresh, nullptr));
    ASSERT_TRUE(fresh.log.WaitFor("OnGameLogonFinish"));
    // Frame packets are read on behalf of the engine, so the user has to sit and the game has to
    // be serving first. Waiting for the option packet makes sure that the server side has seen the
    // game start.
    if (c.main == 100) {
      ASSERT_TRUE(room->PerformSitDownAction(0, 2, ""));
      ASSERT_TRUE(engine.log.WaitFor("OnInitClientKernel"));
      ASSERT_TRUE(room->StartClientFinish());
      ASSERT_TRUE(own.expect(100, 1, kRoomWait));
    }
    own.send(c.main, c.sub, c.body);
    ASSERT_TRUE(fresh.log.WaitFor("OnEventTCPSocketShut"));
    EXPECT_EQ(fresh.log.Matching("OnEventTCPSocketShut"), (std::vector<std::string>{"OnEventTCPSocketShut 4"}));
    // The room was given the addresses of fresh and record, which die at the end of this pass, so
    // it is closed while they still exist.
    room->CloseGameRoom();
    // The engine is shared by the cases, and its old start line would satisfy the wait of the next
    // frame packet case.
    engine.log.Clear();
  }
}

TEST_F(RoomScenario, SeatRequestsFollowTheTableRulesAndRights) {
  Enter();
  // A chair the table frame does not track: sent without the frame or the rule.
  frame.log.Clear();
  // Without an answer from the server, whatever the logs hold comes from the client's own handling
  // of the request.
  sim.on(3, 3, [](zg::sim::Session&, const zg::sim::Packet&) {});
  ASSERT_TRUE(room->PerformSitDownAction(1, 200, ""));
  auto sit = sim.expect(3, 3, kRoomWait);
  ASSERT_TRUE(sit);
  EXPECT_EQ(U16At(sit->body, 2), 200);
  EXPECT_TRUE(frame.log.Lines().empty());

  // A playing table refuses a player unless the room allows joining it.
  ASSERT_TRUE(room->CloseGameRoom());
  // A new visit leaves no seat request open from the first half, so the refusal below can come
  // only from the table's state.
  Enter();
  sim.on(3, 3, [](zg::sim::Session&, const zg::sim::Packet&) {});
  EXPECT_FALSE(room->PerformSitDownAction(1, 0, ""));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage 2"));
  // Table 10 is the first index past 0 to 9, and chair 4 the first past 0 to 3. Both calls also
  // show that the text buffer may be null when the table or chair is out of range.
  EXPECT_FALSE(room->EfficacyTableRule(10, 0, false, nullptr)) << "a table past the count";
  EXPECT_FALSE(room->EfficacyTableRule(0, 4, false, nullptr)) << "a chair past the count";
  char text[128];
  EXPECT_TRUE(room->EfficacyTableRule(0, 0, false, text)) << "a free table with the switches off";
  EXPECT_TRUE(room->EfficacyTableRule(1, 0, true, text)) << "the skip flag";
}

TEST_F(RoomScenario, RightBitZeroForbidsSittingAndAskingForAChair) {
  script.userRight = UR_CANNOT_PLAY;
  Enter();
  EXPECT_FALSE(room->PerformSitDownAction(0, 0, ""));
  EXPECT_FALSE(room->UserChairReq());
  // Each of the two refused calls shows its own message of type 2, hence two lines.
  EXPECT_EQ(sink.log.Count("OnSystemMessage 2"), 2u);
  EXPECT_FALSE(sim.expect(3, 10, std::chrono::milliseconds(200)));
}

TEST_F(RoomScenario, AUserWhoMaySitAsksTheServerForAChair) {
  Enter();
  EXPECT_TRUE(room->UserChairReq());
  auto ask = sim.expect(3, 10, kRoomWait);
  ASSERT_TRUE(ask);
  EXPECT_TRUE(ask->body.empty());
}

TEST_F(RoomScenario, UsersComeGoAndMoveBetweenChairs) {
  EnterAndPlay();
  // A stranger sits down at the own table: the engine hears the enter.
  sim.send(3, 102, zg::sim::BuildUserStatus(30003, 0, 3, 2));
  // The status packet carries user, table, chair and status. Chair 3 at table 0 is the own user's
  // table, so the running engine is told.
  ASSERT_TRUE(engine.log.WaitFor("OnEventUserEnter 30003"));
  EXPECT_EQ(frame.GetClientUserItem(0, 3)->GetUserID(), 30003u);
  // Its score changes: the engine and the sink hear it, with the old score.
  sim.send(3, 101, zg::sim::BuildUserScore(30003, 1, 4242));
  ASSERT_TRUE(sink.log.WaitFor("OnUserItemUpdate score 30003 0"));
  EXPECT_TRUE(engine.log.Has("OnEventUserScore 30003"));
  // It leaves the room: removed, off its chair, the engine told, the count updated.
  sim.send(3, 102, zg::sim::BuildUserStatus(30003, 0xFFFF, 0xFFFF, 0));
  // 0xFFFF stands for no table and no chair. Status 0 with it means that the user left the room,
  // whereas status 1, used for the own user below, means standing but still present.
  ASSERT_TRUE(sink.log.WaitFor("OnUserItemDelete 30003"));
  // The line names chair 3, so the engine is told the chair the user had before the message, not
  // the 0xFFFF it carried.
  EXPECT_TRUE(engine.log.Has("OnEventUserLeave 30003 3 0"));
  EXPECT_EQ(frame.GetClientUserItem(0, 3), nullptr);
  EXPECT_EQ(room->GetClientUserManager()->GetActiveUserCount(), 2u);
  tagGameServer listed{};
  ASSERT_TRUE(lists.SearchGameServer(11, listed));
  EXPECT_EQ(+listed.dwOnLineCount, 2u);
  // A message about a user the room does not know changes nothing.
  sim.send(3, 102, zg::sim::BuildUserStatus(99999, 0, 0, 2));
  sim.send(3, 101, zg::sim::BuildUserScore(99999, 0, 1));
  // A known user announced again changes nothing either.
  sim.send(3, 100, zg::sim::BuildUserEnter(script.users[0]));
  // The own user stands up: the engine's frame is reset.
  sim.send(3, 102, zg::sim::BuildUserStatus(testsupport::kLogonUserID, 0xFFFF, 0xFFFF, 1));
  // This wait also covers the messages about the unknown user and the repeated enter, which were
  // sent earlier, so the count below includes their effect.
  ASSERT_TRUE(engine.log.WaitFor("ResetGameFrame"));
  EXPECT_EQ(room->GetClientUserManager()->GetActiveUserCount(), 2u);
  EXPECT_FALSE(engine.log.Has("OnEventUserLeave 10001"));
}

TEST_F(RoomScenario, BankAnswersReachTheSinkAndTheLoggedOnUser) {
  Enter();
  // One leading byte, the score in bytes 1 to 8 and the bank in bytes 9 to 16, low byte first; the
  // text starts at byte 17. Setting bytes 1 and 9 is enough for the small values 44 and 55. The
  // sink's line names the bank before the score.
  Bytes success(17, 0);
  success[1] = 44;  // score 44
  success[9] = 55;  // bank 55
  Bytes text = zg::sim::WideBytes(u"ok");
  success.insert(success.end(), text.begin(), text.end());
  sim.send(5, 101, success);
  // The body is 2 + 76 = 78 bytes, room for a single record, while its count says 3. The room must
  // report the one that is there and still finish, without reading past the end.
  Bytes ranking{0, 3};
  ranking.resize(2 + 76, 0);  // claims three records, holds one
  sim.send(8, 100, ranking);
  ASSERT_TRUE(sink.log.WaitFor("OnRankingFinish"));
  EXPECT_TRUE(sink.log.Has("OnInsureSuccess 55 44 ok"));
  EXPECT_EQ(sink.log.Matching("OnRankingResult"), (std::vector<std::string>{"OnRankingResult 0"}));
  EXPECT_EQ(user.GetGlobalUserData().lUserScore, 44);
  EXPECT_EQ(user.GetGlobalUserData().lUserInsure, 55);
  EXPECT_TRUE(room->InsureSaveScore(10));
  EXPECT_FALSE(room->InsureSaveScore(0));
  auto save = sim.expect(5, 2, kRoomWait);
  ASSERT_TRUE(save);
  // A leading zero byte, then the amount 10 as eight bytes with the low byte first.
  EXPECT_EQ(save->body, (Bytes{0, 10, 0, 0, 0, 0, 0, 0, 0}));
  // A property failure cut after its code still shows, with an empty text.
  sim.send(3, 302, Bytes{0, 0, 1, 0, 0, 0});
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage 34"));
}

TEST_F(RoomScenario, ServiceAndNoticeAnswersReachTheirReceivers) {
  script.serverRule = SR_CLEAR_ON_OWN_START;
  EnterAndPlay();
  // A starting total of 10 and the rate 5 in the payment give 15, so the check below tells adding
  // from overwriting.
  user.ModifyUserInfo([](tagGlobalUserInfo& u) { u.UserData.dwDescribe21 = 10; });

  // The overload chosen by each argument fixes the field's kind, so the explicit integer types
  // here are part of the message.
  XZelm::xmessage order("");
  order.set("errc", int32_t{0});
  order.set("cTal", uint16_t{2});
  order.set("amot", uint32_t{990});
  order.set("oid", "A-1");
  order.set("Desc", u"fine");
  XZelm::xmessage paid("");
  paid.set("orat", int32_t{5});
  paid.set("errc", int32_t{0});
  paid.set("st", uint8_t{1});
  paid.set("pays", int64_t{300});
  Bytes trumpet(USER_TRUMPET_SIZE, 0);
  // 18 is 0x12, the low byte of the leading field. The sender's name begins at byte 14 and the
  // text at byte 78, 64 bytes later; the zeros around the two letters end both texts.
  trumpet[0] = 18;
  trumpet[14] = 'S';
  trumpet[78] = 'T';
  Bytes invite{0, 0, 0x22, 0x4E, 0, 0};  // table 0, user 20002

  sim.send(7, 400, Bytes{4, 5});
  sim.send(9, 101, order.encode());
  // A body that can't be decoded still gives the engine a result: the line with code -1, amount 0
  // and an empty order number.
  sim.send(9, 101, Bytes{0xFF, 1});
  sim.send(9, 103, paid.encode());
  sim.send(3, 5, invite);
  sim.send(3, 12, Bytes{1});
  sim.send(2, 104, Bytes{0x10, 0, 0, 0});
  sim.send(3, 305, trumpet);
  sim.send(4, 101, zg::sim::BuildTableStatus(0, 0, 1));
  // The room has no handling of its own for this command or for 55/1 below. Both are passed to the
  // sink as main command, sub command and size: 3 201 2 and 55 1 1.
  sim.send(3, 201, Bytes{1, 2});
  sim.send(55, 1, Bytes{3});
  sim.send(1, 102);
  // Type 2, a length of 3 units, the number 7 in four bytes, then a, b and the terminator, which
  // the length counts: 2 + 2 + 4 + 6 = 14 bytes.
  sim.send(1000, 3, Bytes{2, 0, 3, 0, 7, 0, 0, 0, 'a', 0, 'b', 0, 0, 0});
  sim.send(1000, 1, zg::sim::BuildSystemMessage(2, u"done"));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage 2 done"));

  auto echo = sim.expect(7, 400, kRoomWait);
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->body, (Bytes{4, 5})) << "a match probe goes back as it came";
  EXPECT_EQ(engine.log.Matching("OnApplyOrderResult"),
            (std::vector<std::string>{"OnApplyOrderResult 0 990 A-1", "OnApplyOrderResult -1 0 "}));
  EXPECT_TRUE(engine.log.Has("OnPayResult 0 1 300"));
  EXPECT_EQ(user.GetGlobalUserData().dwDescribe21, 15u) << "the payment's rate is added to the total";
  EXPECT_TRUE(sink.log.Has("OnUserInvite 20002 0"));
  EXPECT_TRUE(frame.log.Has("SetGlobalStatus 1"));
  EXPECT_TRUE(engine.log.Has("OnShowWaitDistribute 1"));
  EXPECT_TRUE(sink.log.Has("OnConfigUserRight 16"));
  EXPECT_TRUE(sink.log.Has("OnUserTrumpet S T 0"));
  EXPECT_TRUE(engine.log.Has("OnUserTrumpet S")) << "the running game hears it too";
  EXPECT_TRUE(frame.log.Has("SetTableStatus 0 1 0"));
  EXPECT_TRUE(frame.log.Has("SetGlobalStatus 0")) << "the own table started and rule bit 6 is set";
  EXPECT_TRUE(sink.log.Has("OnEventTCPSocketRead 3 201 2"));
  EXPECT_TRUE(sink.log.Has("OnEventTCPSocketRead 55 1 1"));
  EXPECT_TRUE(sink.log.Has("OnValidateSMSCode"));
  EXPECT_TRUE(sink.log.Has("OnActionMessage 2 7 ab"));
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng);
}

// Writes the n lowest bytes of v, lowest first: Le(10000, 2) gives 0x10 0x27. A larger value is
// cut without notice, and n must not exceed 8, since a shift of 64 bits or more is undefined.
Bytes Le(uint64_t v, size_t n) {
  Bytes out;
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(RoomScenario, BankAnswersAreReadAtTheirOffsets) {
  Enter();
  struct Case {
    WORD sub;
    Bytes body;
    const char* line;
  };
  // The field values differ from one another, so a read at a wrong offset shows in the line. In
  // the first case 11 sits at byte 9, 22 at byte 17 and 33 at byte 25, and the 33 must not turn up
  // in the result.
  const std::vector<Case> cases = {
      {100, Cat({Bytes(9, 0), Le(11, 8), Le(22, 8), Le(33, 8), Le(0, 8)}), "OnInsureInfo 11 22"},
      {102, Cat({Bytes{0}, Le(9, 2), Bytes{0, 0}, zg::sim::WideBytes(u"no")}), "OnInsureFailure 9 no"},
      {103, Cat({Bytes{0}, Le(20002, 4), zg::sim::WideBytes(u"Seated Two"), Bytes(44, 0)}),
       "OnInsureTransferUserInfo 20002 Seated Two"},
      {104, Cat({Le(0, 4), Le(6, 4), Le(70, 8), Le(80, 8), zg::sim::WideBytes(u"ok")}),
       "OnInsureExchangeResult 0 6 70 80 ok"},
      {106, Bytes{1}, "OnGetOnlineAwardResult 1"},
      {107, Bytes(13, 0), "OnVipInfoResult 13"},
      {108, Bytes(30, 0), "OnStoreInfoResult 30"},
  };
  for (const Case& c : cases) sim.send(5, c.sub, c.body);
  sim.send(1000, 1, zg::sim::BuildSystemMessage(2, u"done"));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage 2 done"));
  for (const Case& c : cases) EXPECT_TRUE(sink.log.Has(c.line)) << c.line;
  // These checks depend on the order of sending. Sub command 100 first sets score 11 and bank 22,
  // then the exchange in sub command 104 replaces the bank with 70 and leaves the score alone.
  EXPECT_EQ(user.GetGlobalUserData().lUserInsure, 70) << "a good exchange keeps the new bank";
  EXPECT_EQ(user.GetGlobalUserData().lSecondInsure, 80);
  EXPECT_EQ(user.GetGlobalUserData().lUserScore, 11);
}

TEST_F(RoomScenario, RequestsHaveTheirLayouts) {
  Enter();
  struct Case {
    const char* name;
    std::function<bool()> send;
    WORD main, sub;
    Bytes body;
  };
  // Texts fill fixed fields padded with zeros. User info puts the user id before the table, the
  // reverse of its arguments, and the ranking request adds the game id 208 and server id 11 by
  // itself. PerformStandUpAction returns false here although its packet goes out, so its entry
  // negates the result to fit the assertion in the loop.
  const std::vector<Case> cases = {
      {"look on", [&] { return room->PerformLookonAction(3, 1); }, 3, 2, Bytes{3, 0, 1, 0}},
      {"stand up", [&] { return !room->PerformStandUpAction(3, 2); }, 3, 4, Bytes{3, 0, 2, 0, 0}},
      {"user info", [&] { return room->UserInfoReq(5, 0x01020304); }, 3, 9, Bytes{4, 3, 2, 1, 5, 0}},
      {"chair user info", [&] { return room->ChairUserInfoReq(2, 3); }, 3, 11, Bytes{2, 0, 3, 0}},
      {"bank query", [&] { return room->InsureQueryInfo(); }, 5, 1, Bytes{0}},
      {"bank take", [&] { return room->InsureTakeScore(7, u"pw", u"123"); }, 5, 3,
       Cat({Bytes{0}, Le(7, 8), zg::sim::WideBytes(u"pw"), Bytes(60, 0), zg::sim::WideBytes(u"123"), Bytes(6, 0)})},
      {"bank transfer", [&] { return room->InsureTransferScore(1, "bob", 9, "pw"); }, 5, 4,
       Cat({Bytes{0, 1}, Le(9, 8), zg::sim::WideBytes(u"bob"), Bytes(56, 0), zg::sim::WideBytes(u"pw"), Bytes(60, 0),
            Bytes(14, 0)})},
      {"exchange", [&] { return room->InsureCheckAndGoldExchange(2, 8, u"pw"); }, 5, 6,
       Cat({Bytes{0}, Le(2, 4), Le(8, 8), zg::sim::WideBytes(u"pw"), Bytes(60, 0)})},
      {"sms code", [&] { return room->GetSmsCode(); }, 5, 7, Bytes{0}},
      {"coin", [&] { return room->AddCoinAfterGoogle(10000); }, 5, 10, Le(10000, 8)},
      {"online award", [&] { return room->GetOnlineAward(); }, 5, 11, Bytes{}},
      {"vip", [&] { return room->QueryVIPInformation(4); }, 5, 12, Cat({Le(testsupport::kLogonUserID, 4), Le(4, 4)})},
      {"store", [&] { return room->QueryStoreInformation(6); }, 5, 13, Bytes{6}},
      {"ranking", [&] { return room->RankingQueryInfo(3, 1); }, 8, 100,
       Cat({Le(3, 4), Le(208, 2), Le(11, 2), Bytes{1}})},
  };
  for (const Case& c : cases) {
    // Each request is sent and received before the next one, so a failure names the request that
    // caused it.
    ASSERT_TRUE(c.send()) << c.name;
    auto sent = sim.expect(c.main, c.sub, kRoomWait);
    ASSERT_TRUE(sent) << c.name;
    EXPECT_EQ(sent->body, c.body) << c.name;
  }
  // Amounts of zero or less are refused before anything is sent.
  EXPECT_FALSE(room->InsureTakeScore(0, u"pw", nullptr));
  EXPECT_FALSE(room->InsureTransferScore(0, "bob", 0, "pw"));
  EXPECT_FALSE(room->InsureCheckAndGoldExchange(0, -1, u"pw"));
  EXPECT_FALSE(room->InsureTransferQueryUser());
  EXPECT_EQ(room->GetGameVerision(), 0u);

  user.ModifyUserInfo([](tagGlobalUserInfo& u) { u.UserData.dwAgencyID = 9; });
  // The second argument is 0, yet the packet must carry the 9 just stored as the user's agency id.
  ASSERT_TRUE(room->SendTrumpet(18, 0, 3, u"hey"));
  auto trumpet = sim.expect(3, 306, kRoomWait);
  ASSERT_TRUE(trumpet);
  EXPECT_EQ(trumpet->body, Cat({Le(18, 2), Le(9, 4), zg::sim::WideBytes(u"hey"), Bytes(248, 0), Bytes(5, 0)}))
      << "the logged-on user's agent id, whatever the caller passed";
  user.ModifyUserInfo([](tagGlobalUserInfo& u) {
    const char16_t account[] = u"player";
    for (size_t i = 0; account[i]; ++i) u.UserData.szAccounts[i] = account[i];
  });
  ASSERT_TRUE(room->ApplyOrder(11, 1, 2, 3, 500, "aid-1"));
  auto order = sim.expect(9, 100, kRoomWait);
  ASSERT_TRUE(order);
  // User id, agency id and account name come from the logged-on user; the rest are the call's
  // arguments. The account is sent as wide text, the extra text as narrow.
  EXPECT_EQ(KeysAndValues(order->body), (std::vector<std::string>{"sID u16 11", "Ieg u8 1", "CTid u16 2", "cTal u16 3", "amot u32 500",
                                                                  "usid u32 10001", "Agid u32 9", "Acc wide player", "aid text aid-1"}));
  ASSERT_TRUE(room->ApplyOrder(11, 1, 2, 3, 500, ""));
  order = sim.expect(9, 100, kRoomWait);
  ASSERT_TRUE(order);
  // One key fewer than the nine above: an empty extra text leaves the key out instead of sending
  // it empty.
  EXPECT_EQ(KeysAndValues(order->body).size(), 8u) << "no empty extra text";
  EXPECT_FALSE(room->ApplyOrder(11, 1, 2, 3, 500, std::string(600, 'a').c_str())) << "over 512 bytes";

  ASSERT_TRUE(room->OnPayResult(11, 2, 3, 500, "A-1", "receipt"));
  auto receipt = sim.expect(9, 102, kRoomWait);
  ASSERT_TRUE(receipt);
  EXPECT_EQ(KeysAndValues(receipt->body), (std::vector<std::string>{"usid u32 10001", "sID u16 11", "CTid u16 2", "cTal u16 3",
                                                                    "amot u32 500", "oid text A-1", "rdat text receipt"}));
  EXPECT_FALSE(room->OnPayResult(11, 2, 3, 500, "A-1", std::string(600, 'r').c_str())) << "over 512 bytes";
  // The deadline is the present moment, so these two calls look at what has already arrived
  // instead of waiting. The valid requests were used up above, so a match here would come from a
  // refused call.
  EXPECT_FALSE(sim.expect(9, 100, zg::sim::Clock::now()));
  EXPECT_FALSE(sim.expect(9, 102, zg::sim::Clock::now()));
}

TEST_F(RoomScenario, ARoomWithoutAnEngineLogsOnButOpensNoGame) {
  zg::sim::InstallRoomRole(sim, script);
  // Cleared before the room is opened, so the whole visit runs without an engine. The sink is
  // still asked to start the game client, but there is nothing to bind a kernel to.
  room->SetClientKernelSink(nullptr);
  ASSERT_TRUE(room->InitGameRoom(&server, &frame, &sink, nullptr));
  ASSERT_TRUE(sink.log.WaitFor("OnGameLogonFinish"));
  ASSERT_TRUE(room->PerformSitDownAction(0, 2, ""));
  ASSERT_TRUE(sink.log.WaitFor("OnStartGameClient"));
  sim.send(1000, 1, zg::sim::BuildSystemMessage(2, u"done"));
  ASSERT_TRUE(sink.log.WaitFor("OnSystemMessage 2 done"));
  EXPECT_EQ(Status(), ServiceStatus_ServiceIng) << "the room stays";
  EXPECT_TRUE(engine.log.Lines().empty());
}

TEST_F(RoomScenario, AnUpdateNoticeClosesTheConnection) {
  Enter();
  Bytes notice(15, 0);
  // The second byte of the notice comes out as the middle number of the sink's line.
  notice[1] = 1;
  sim.send(1, 200, notice);
  ASSERT_TRUE(sink.log.WaitFor("OnUpdateNotify"));
  EXPECT_TRUE(sink.log.Has("OnUpdateNotify 0 1 0"));
  EXPECT_TRUE(sim.waitForClientClose(kRoomWait));
}

TEST_F(RoomScenario, OtherGuestsShowOnlyTheGuestPrefix) {
  script.users[2].nickname = u"\u6E38\u5BA2123";  // the guest prefix and a number
  script.users[1].nickname = u"\u6E38\u5BA2456";  // the logged-on user keeps the whole name
  Enter();
  EXPECT_EQ(std::u16string(room->GetClientUserManager()->SearchUserByUserID(30003)->GetNickName()), u"\u6E38\u5BA2");
  EXPECT_EQ(std::u16string(room->GetMyselftUserItem()->GetNickName()), u"\u6E38\u5BA2456");
}

TEST_F(RoomScenario, AChatIsCutTo127UnitsAndItsTerminator) {
  EnterAndPlay();
  const std::u16string longText(300, u'z');
  ASSERT_TRUE(kernel()->SendUserChatMessage(20002, longText.c_str(), 0x00FF00));
  auto chat = sim.expect(100, 10, kRoomWait);
  ASSERT_TRUE(chat);
  // The text begins at byte 10 and takes 128 units, or 256 bytes; the other two of the 12 extra
  // bytes follow it. The last z is unit 126, at byte 262, and the terminator is at byte 264.
  ASSERT_EQ(chat->body.size(), 12u + 2u * 128u);
  EXPECT_EQ(U16At(chat->body, 0), 128) << "127 units and the terminator";
  EXPECT_EQ(U16At(chat->body, 10 + 2 * 126), u'z');
  EXPECT_EQ(U16At(chat->body, 10 + 2 * 127), 0);
  ASSERT_TRUE(kernel()->SendUserChatMessage(20002, u"hi", 7));
  chat = sim.expect(100, 10, kRoomWait);
  ASSERT_TRUE(chat);
  // Two characters and a terminator make 3 units, so a short chat is sent at its own length and
  // not padded to the limit: 12 + 6 = 18 bytes.
  EXPECT_EQ(chat->body.size(), 12u + 2u * 3u);
  EXPECT_EQ(U16At(chat->body, 0), 3);
}

TEST_F(RoomScenario, ARuleRefusalNamesTheUserWithinItsBytes) {
  // The longest name: 31 characters of two GBK bytes each.
  script.users[0].nickname = std::u16string(31, u'\u4E2D');
  Enter();
  // These parameters belong to the whole process, not to the fixture, so a switch left on would
  // change the seat checks of tests that run later.
  CParameterGame* rule = CParameterGlobal::GetInstance()->GetParameterGame();
  rule->wWinRateSwitch = 1;
  rule->wRateLimit = 500;
  char message[128];
  // The buffer starts without a single zero byte, so the terminator that strlen finds has to be
  // one that the call wrote.
  std::memset(message, 'x', sizeof(message));
  const bool allowed = room->EfficacyTableRule(0, 0, false, message);
  // The result was kept in a variable so that the defaults are restored before the first check. An
  // early exit from the test then can't leave the switch on.
  CParameterGlobal::GetInstance()->DefaultParameter();
  EXPECT_FALSE(allowed) << "the seated user has no games: a win rate below the limit";
  EXPECT_LT(std::strlen(message), sizeof(message));
  TCHAR start[8];
  Utf8_2TChar("您的胜率太低", start, 8);
  char gbkStart[16];
  TChar2Char(start, gbkStart, sizeof(gbkStart));
  // A reverse search limited to position 0 can match only at the start, which makes it a prefix
  // test. The six characters take 12 bytes in GBK and fit the 16-byte buffer.
  EXPECT_EQ(std::string(message).rfind(gbkStart, 0), 0u) << "GBK text";
  // 31 characters of two bytes are 62 bytes, which with the terminator just fit into 64.
  char gbkNick[64];
  TChar2Char(script.users[0].nickname.c_str(), gbkNick, sizeof(gbkNick));
  EXPECT_NE(std::string(message).find(gbkNick), std::string::npos) << "the whole name, in GBK";
  // The same call with the defaults back is allowed, which ties the refusal above to the win rate
  // switch and not to the table or the user.
  EXPECT_TRUE(room->EfficacyTableRule(0, 0, false, message)) << "switches off again";
}

}  // namespace
