// The log-on sink against the stand-in log-on server over loopback: the polled link
// state and outcome, the stored user of a log-on, the server it connects to, and the
// answers it posts as "onsafety".
#include "app/GameLogonSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Notices.h"
#include "app/UsersTree.h"
#include "kernel/GamePlaza.h"
#include "tests/app/LogonSinkFixture.h"
#include "tests/support/RecordingGamePlazaSink.h"
#include "tests/support/ScopedJavaHost.h"
#include "tools/platform-sim/LogonRole.h"

namespace {

using namespace std::chrono_literals;

// Both log-on requests in this file send this as the password, and FirstLogonOfUser1234 expects
// the same 32 characters back in narrow form, so this literal and that one change together.
const TCHAR kDigest[] = u"0123456789ABCDEF0123456789ABCDEF";

// Catches "onsafety" items at each drain.
class SafetyObserver {
 public:
  // The center is handed this object's plain address, so the destructor takes it back before the
  // object goes. Only the one name is registered; notices under other names do not reach items.
  SafetyObserver() {
    CUINotificationCenter::getInstance()->addObserver(this, &SafetyObserver::onSafety, notice::kOnSafety);
  }
  ~SafetyObserver() { CUINotificationCenter::getInstance()->removeAllObservers(this); }
  // The tests look at items only after scheduleSelector(0) has returned, because that drain is
  // what delivers the queued notices here.
  void onSafety(engine::Object* object) {
    CUINotificationHold hold(object);
    CUINotificationBuffer* buffer = hold.buffer();
    ASSERT_NE(buffer, nullptr);
    // What is kept has to be a copy: items outlives this call, while the buffer is reached only
    // through the hold, which ends with the method. A null data pointer leaves bytes empty, and
    // the notice is still recorded.
    Item item{buffer->type, buffer->value, buffer->size, {}};
    if (buffer->data != nullptr) item.bytes.assign(buffer->data, buffer->data + buffer->size);
    items.push_back(item);
  }
  struct Item {
    int type;
    long long value;
    unsigned size;
    std::vector<char> bytes;
  };
  std::vector<Item> items;
};

// Runs a real sink and log-on mission against a loopback server. A test sets up script and record
// first, then calls MakeSink, then drives the link; outcomes arrive from the socket thread, so
// they are waited for and not read straight after a call.
class GameLogonSinkTest : public apptest::AppFolderTest {
 protected:
  // No sink is made here, because each test first chooses its script, edition, host or hand-over.
  void SetUp() override {
    apptest::AppFolderTest::SetUp();
    plaza_ = static_cast<IGamePlaza*>(CreateGamePlaza(IID_IGamePlaza, VER_KERNEL_INTERFACE));
    // A fatal failure here skips the test body, but TearDown still runs. That is why TearDown
    // checks both pointers before it uses them.
    ASSERT_NE(plaza_, nullptr);
    script = zg::sim::DefaultLogonScript(room.port());
    script.user.userId = 1234;
    script.validateAccount = u"checkme";
    // A fixed clock lets the stored log-on time be compared exactly.
    record.now = apptest::LocalTime(2026, 12, 30, 9, 0);
  }
  // The sink is unbound while the mission still exists, but destroyed only after the plaza is
  // released, so a callback still under way during the release finds a living object.
  void TearDown() override {
    if (sink) sink->UninitLogonMission();
    if (plaza_) plaza_->Release();
    sink.reset();
    apptest::AppFolderTest::TearDown();
  }

  // A sink whose default server is the stand-in, bound to the log-on mission.
  void MakeSink(bool pointAtSim = true) {
    zg::sim::InstallLogonRole(logon, script);
    // With false the recorded host and port stay as they were, and the sink falls back on the
    // default of the edition.
    if (pointAtSim) {
      record.logonHost = "127.0.0.1";
      record.logonPort = logon.port();
    }
    sink = record.makeSink();
    sink->InitLogonMission();
  }
  // The socket thread changes the state, so it is polled. False means the wait ran out, which is
  // why callers assert on the answer.
  bool WaitLink(BYTE state) {
    return record.waitUntil([&] { return sink->GetLinkState() == state; });
  }
  bool WaitResult(BYTE result) {
    return record.waitUntil([&] { return sink->GetLogonResult() == result; });
  }
  // ConnectServer only starts the connection, so the request waits for the link to be up. It goes
  // out through the mission, while the outcome comes back through the sink's callbacks.
  void ConnectAndLogOn(const TCHAR* account) {
    ASSERT_TRUE(sink->ConnectServer());
    ASSERT_TRUE(WaitLink(CGameLogonSink::LINK_CONNECTED));
    ASSERT_TRUE(CMissionLogon::m_pMissionLogon->GameLogon(0, account, kDigest, u"", u"", "td1.0"));
  }
  // Reads the stored head anew at each call, so a test sees the server address that the latest
  // connect wrote there.
  tagGlobalUserHead Head() { return CGlobalUserInfo::m_pGlobalUserInfo->GetUserHead(); }

  testsupport::ScopedJavaHost java_;
  // Outlives the plaza, whose timer thread may still be reporting to it.
  testsupport::RecordingGamePlazaSink plazaSink;
  zg::sim::SimServer room{zg::sim::Role::kRoom};
  zg::sim::SimServer logon{zg::sim::Role::kLogon};
  zg::sim::LogonScript script;
  // Stands for the app around the sink. Tests set the host, port, edition and clock here, and read
  // back the hand-overs, the queued UI tasks and the values those tasks set.
  apptest::RecordingLinks record;
  // Held by reference count: TearDown gives it back with Release, not with delete.
  IGamePlaza* plaza_ = nullptr;
  std::unique_ptr<CGameLogonSink> sink;
};

// A log-on shows up in two steps. The socket thread publishes the outcome, message and server for
// polling; the users file, the last user id and firstEnter follow only when the UI thread runs the
// queued task.
TEST_F(GameLogonSinkTest, FirstLogonOfUser1234) {
  MakeSink();
  EXPECT_EQ(sink->GetLinkState(), CGameLogonSink::LINK_IDLE);
  EXPECT_EQ(sink->GetLogonResult(), CGameLogonSink::RESULT_NONE);
  ConnectAndLogOn(u"player");

  ASSERT_TRUE(WaitResult(CGameLogonSink::RESULT_LOGGED_ON));
  EXPECT_EQ(sink->GetLinkState(), CGameLogonSink::LINK_CLOSED);
  EXPECT_EQ(sink->GetMessage(), "");
  EXPECT_EQ(sink->GetLogonHost(), "127.0.0.1");
  EXPECT_EQ(sink->GetLogonPort(), logon.port());
  EXPECT_EQ(record.handOvers(), 1) << "the plaza takes over";

  // Nothing of the file or the defaults is touched until the UI thread runs the task.
  EXPECT_FALSE(folder.exists(UsersTree::kFileName));
  // The value -1 means not set yet; the task turns it into 1 below.
  EXPECT_EQ(record.firstEnter, -1);
  // Exactly one task carries all the stored changes, so the checks below need no further run.
  ASSERT_EQ(record.runUiTasks(), 1);

  UsersTree tree;
  ASSERT_EQ(tree.load(), UsersTree::Load::Loaded);
  tinyxml2::XMLElement* user = tree.user(1234, false);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->NextSiblingElement(), nullptr);
  // Only the presence of the two attributes is checked here. Their contents are checked at the end
  // of the test, by reading the account and password back through the sink.
  EXPECT_TRUE(user->Attribute("acnt") && user->Attribute("pswd"));
  EXPECT_EQ(user->Int64Attribute("lltm"), record.now);
  EXPECT_EQ(user->IntAttribute("type", -1), 0);
  for (const char* award : {"award_1", "award_2", "award_3"}) EXPECT_STREQ(user->Attribute(award), "false");
  EXPECT_EQ(user->IntAttribute("kindID_208_cur_guide"), 1);
  EXPECT_EQ(user->IntAttribute("kindID_208_total_guide"), 2);
  EXPECT_EQ(user->IntAttribute("kindID_218_cur_guide"), 1);
  EXPECT_EQ(user->IntAttribute("kindID_218_total_guide"), 2);
  EXPECT_EQ(defaults()->getStringForKey("lastLoginUserID"), "1234");
  EXPECT_EQ(record.firstEnter, 1);

  // The id and the type start at values the checks below would reject, so the call has to fill
  // them in.
  DWORD id = 0;
  char account[CGameLogonSink::kCredentialSize];
  char password[CGameLogonSink::kCredentialSize];
  int type = -1;
  ASSERT_TRUE(sink->GetLastLogonUserWithOutLoginType(id, account, password, type));
  EXPECT_EQ(id, 1234u);
  EXPECT_STREQ(account, "player");
  EXPECT_STREQ(password, "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(type, 0);
}

TEST_F(GameLogonSinkTest, ByDefaultTheLogonArmsThePlazaTimer) {
  // The receiver is set before the timer starts, and the timer runs before the log-on arms
  // anything on it. The OnTimer report at this receiver is the only sign of the hand-over that
  // this test looks at.
  ASSERT_TRUE(CMissionPlaza::m_pMissionPlaza->SetGamePlazaSink(&plazaSink));
  ASSERT_TRUE(plaza_->InitTimer());
  zg::sim::InstallLogonRole(logon, script);
  record.logonHost = "127.0.0.1";
  record.logonPort = logon.port();
  sink = record.makeSink(false);  // the default hand-over: the plaza connection's own calls
  sink->InitLogonMission();
  ConnectAndLogOn(u"player");
  ASSERT_TRUE(WaitResult(CGameLogonSink::RESULT_LOGGED_ON));
  EXPECT_TRUE(plazaSink.waitFor("OnTimer", std::chrono::milliseconds(10000))) << "timer 13, one tick later";
}

TEST_F(GameLogonSinkTest, ConnectsToTheDefaultServerUntilAnOutcomeNamesOne) {
  // Edition 5's default is an address, so no name is looked up; it is never reached.
  record.edition = 5;
  MakeSink(false);
  EXPECT_EQ(sink->GetDefaultHost(), "203.0.113.15");
  ASSERT_TRUE(sink->ConnectServer());
  // The address is in the user head as soon as ConnectServer returns; no link has to come up for
  // it.
  EXPECT_EQ(std::string(Head().szLogonServer), "203.0.113.15");
  EXPECT_EQ(Head().wLogonPort, 8200);
  // Ends the attempt at the unreachable address before the same mission is connected elsewhere.
  CMissionLogon::m_pMissionLogon->PerformClose();

  // A refusal from the stand-in: from now on its host and port are used.
  ASSERT_TRUE(CMissionLogon::m_pMissionLogon->Connect("127.0.0.1", logon.port()));
  ASSERT_TRUE(WaitLink(CGameLogonSink::LINK_CONNECTED));
  ASSERT_TRUE(CMissionLogon::m_pMissionLogon->GameLogon(0, u"nobody", kDigest, u"", u"", "td1.0"));
  ASSERT_TRUE(WaitResult(CGameLogonSink::RESULT_REFUSED));
  EXPECT_EQ(sink->GetLinkState(), CGameLogonSink::LINK_CLOSED);
  EXPECT_EQ(sink->GetMessage(), "wrong account or password");
  // A refused user is not passed on to the plaza.
  EXPECT_EQ(record.handOvers(), 0);

  ASSERT_TRUE(sink->ConnectServer());
  EXPECT_EQ(sink->GetMessage(), "") << "emptied by every connect";
  EXPECT_EQ(sink->GetLogonResult(), CGameLogonSink::RESULT_NONE);
  ASSERT_TRUE(WaitLink(CGameLogonSink::LINK_CONNECTED));
  EXPECT_EQ(std::string(Head().szLogonServer), "127.0.0.1");
  EXPECT_EQ(Head().wLogonPort, logon.port());
}

// ConnectServer answers true even though the socket turned the host down, so its return value does
// not prove that a link is coming. The link state does: it stays idle, not closed, as nothing was
// opened.
TEST_F(GameLogonSinkTest, AFailedConnectCallLeavesTheLinkIdle) {
  record.logonHost = "no";  // too short a name for the socket
  record.logonPort = 1;
  sink = record.makeSink();
  sink->InitLogonMission();
  ASSERT_TRUE(sink->ConnectServer());
  EXPECT_EQ(sink->GetLinkState(), CGameLogonSink::LINK_IDLE);
}

// The sink turns a validation kind it does not know into a refusal with a text of its own, and
// closes the link from inside the callback. The second connect shows that closing on that thread
// leaves the mission usable.
TEST_F(GameLogonSinkTest, AnUnknownValidationClosesFromTheSocketsOwnThread) {
  script.validateKind = 5;
  MakeSink();
  ConnectAndLogOn(u"checkme");
  ASSERT_TRUE(WaitResult(CGameLogonSink::RESULT_REFUSED));
  EXPECT_EQ(sink->GetMessage(), "login validate type unknown.");
  EXPECT_EQ(sink->GetLinkState(), CGameLogonSink::LINK_CLOSED);
  EXPECT_TRUE(logon.waitForClientClose(10s)) << "the link really closed";

  // The mission still works afterwards.
  ASSERT_TRUE(sink->ConnectServer());
  ASSERT_TRUE(WaitLink(CGameLogonSink::LINK_CONNECTED));
}

// A validation is a question and not an outcome: the result stays at none and the link stays open,
// so the scene can answer over it. The notice carries the kind, 17, in its value and has no
// payload.
TEST_F(GameLogonSinkTest, AKnownValidationIsPostedForTheScene) {
  script.validateKind = 17;
  MakeSink();
  SafetyObserver observer;
  ConnectAndLogOn(u"checkme");
  // The socket thread posts the notice, so the test waits until it is queued. Draining earlier
  // could find nothing to deliver.
  ASSERT_TRUE(record.waitUntil([] { return CUINotificationCenter::getInstance()->pendingCount() > 0; }));
  CUINotificationCenter::getInstance()->scheduleSelector(0);
  ASSERT_EQ(observer.items.size(), 1u);
  EXPECT_EQ(observer.items[0].type, 2);
  EXPECT_EQ(observer.items[0].value, 17);
  EXPECT_EQ(observer.items[0].size, 0u);
  EXPECT_EQ(sink->GetLogonResult(), CGameLogonSink::RESULT_NONE);
  EXPECT_EQ(sink->GetLinkState(), CGameLogonSink::LINK_CONNECTED) << "the scene answers; the link stays";
}

// The callbacks on their own, as the mission makes them.
class LogonCallbacksTest : public apptest::AppFolderTest {
 protected:
  // The sink is not bound to a mission and no server runs, so the callbacks come only from the
  // tests themselves, and states can be read straight after each call.
  void SetUp() override {
    apptest::AppFolderTest::SetUp();
    sink = record.makeSink();
  }
  void TearDown() override {
    sink.reset();
    apptest::AppFolderTest::TearDown();
  }
  apptest::RecordingLinks record;
  std::unique_ptr<CGameLogonSink> sink;
};

TEST_F(LogonCallbacksTest, OutcomesAndLinkStates) {
  // A link report with an error code is accepted but does not count as a connection: the state
  // stays idle, and only code 0 moves it to connected.
  EXPECT_TRUE(sink->OnEventGameLogonLink(10061));
  EXPECT_EQ(sink->GetLinkState(), CGameLogonSink::LINK_IDLE);
  EXPECT_TRUE(sink->OnEventGameLogonLink(0));
  EXPECT_EQ(sink->GetLinkState(), CGameLogonSink::LINK_CONNECTED);
  EXPECT_TRUE(sink->OnEventGameLogonShut(2));
  EXPECT_EQ(sink->GetLinkState(), CGameLogonSink::LINK_CLOSED);

  // The text passed in is dropped and the sink's own update message is shown. Compare the failure
  // below, whose text is kept as given.
  EXPECT_TRUE(sink->OnUpdateNotify(1, 0, 0x0705030A, "ignored"));
  EXPECT_EQ(sink->GetLogonResult(), CGameLogonSink::RESULT_UPDATE);
  EXPECT_EQ(sink->GetMessage(), "The game hall has been upgraded, recommend you to download the update.");

  EXPECT_TRUE(sink->OnGameLogonFailure(-1, "try later"));
  EXPECT_EQ(sink->GetLogonResult(), CGameLogonSink::RESULT_REFUSED);
  EXPECT_EQ(sink->GetMessage(), "try later");
  EXPECT_EQ(sink->GetLinkState(), CGameLogonSink::LINK_CLOSED);
  // Clearing takes back only the outcome, so a scene that has dealt with one result can wait for
  // the next.
  sink->ClearLogonResult();
  EXPECT_EQ(sink->GetLogonResult(), CGameLogonSink::RESULT_NONE);

  EXPECT_TRUE(sink->OnGameLogonFinish());
  EXPECT_EQ(sink->GetLogonResult(), CGameLogonSink::RESULT_LOGGED_ON);
  // A command the sink has no use for is still answered with true, even with a null body of length
  // 0.
  EXPECT_TRUE(sink->OnEventGameLogonRead(TCP_Command{77, 1}, nullptr, 0));

  // A success without a complete user block stores nothing and hands nothing over.
  EXPECT_TRUE(sink->OnGameLogonSuccess(0, ""));
  EXPECT_EQ(record.runUiTasks(), 0);
  EXPECT_EQ(record.handOvers(), 0);

  // The answer is a void pointer, so it has to be compared with the address of the IGameLogonSink
  // part, which need not be the address of the whole object.
  void* found = sink->QueryInterface(IID_IGameLogonSink, VER_KERNEL_INTERFACE);
  EXPECT_EQ(found, static_cast<IGameLogonSink*>(sink.get()));
  // The right interface id with another version gets null.
  EXPECT_EQ(sink->QueryInterface(IID_IGameLogonSink, 0x07020100), nullptr);
}

// The scene polls from the UI thread while the socket thread writes: whenever it sees an
// outcome, the message, host and port of that outcome are already there.
TEST_F(LogonCallbacksTest, APollerThatSeesAnOutcomeSeesItsMessage) {
  // Each round takes a fresh sink, so the race starts again from no outcome. The round number in
  // the text would expose a message that belongs to another round.
  for (int round = 0; round < 50; ++round) {
    std::unique_ptr<CGameLogonSink> made = record.makeSink();
    CGameLogonSink& polled = *made;
    const std::string text = "refused in round " + std::to_string(round);
    std::thread socket([&] {
      polled.OnEventGameLogonLink(0);
      polled.OnGameLogonFailure(-1, text.c_str());
    });
    for (int sample = 0; sample < 200; ++sample) {
      // The link is read before the result on purpose. The writer sets the result first and the
      // state second, so a reader that has seen the closed state must find the result on its next
      // read. Reading them the other way round could miss an outcome set in between.
      const BYTE link = polled.GetLinkState();
      const BYTE result = polled.GetLogonResult();
      if (result != CGameLogonSink::RESULT_NONE) {
        ASSERT_EQ(polled.GetMessage(), text);
      }
      if (link == CGameLogonSink::LINK_CLOSED) {
        ASSERT_EQ(polled.GetLogonResult(), CGameLogonSink::RESULT_REFUSED) << "the result comes before the state";
      }
    }
    // The thread uses text and the sink by reference, so it has to end before this round's
    // variables go.
    socket.join();
    EXPECT_EQ(polled.GetLinkState(), CGameLogonSink::LINK_CLOSED);
    EXPECT_EQ(polled.GetMessage(), text);
  }
}

// What is left is 3600 less the seconds, held between 0 and 3600: 1200 gives 2400, 5000 gives 0
// and not -1400, and -5 gives 3600 and not 3605.
TEST_F(LogonCallbacksTest, OnlineTimeIsClampedToTheHour) {
  struct Case {
    int seconds;
    int left;
  };
  for (const Case& c : {Case{-5, 3600}, Case{0, 3600}, Case{1200, 2400}, Case{3600, 0}, Case{5000, 0}}) {
    DWORD id = 1234;
    EXPECT_TRUE(sink->OnLogonUserOnlineTime(id, c.seconds));
    EXPECT_EQ(record.awardLeaveTime, -1) << "set on the UI thread";
    EXPECT_EQ(record.runUiTasks(), 1);
    EXPECT_EQ(record.awardLeaveTime, c.left) << c.seconds;
    // Put back to unset, so the next case can again show that nothing changes before its task
    // runs.
    record.awardLeaveTime = -1;
  }
}

// Each text is posted as a block of 384 bytes whatever its length. A null text still posts a
// block, an empty one, so the scene gets its answer either way.
TEST_F(LogonCallbacksTest, SmsAndPasswordResetTextsArePostedAsBlocks) {
  SafetyObserver observer;
  const std::u16string longText(500, u'\u4E2D');  // three UTF-8 bytes each
  EXPECT_TRUE(sink->OnGetSMSCodeResult(-2, u"code sent"));
  EXPECT_TRUE(sink->OnForgetPassword(1, u"password reset"));
  EXPECT_TRUE(sink->OnForgetPassword(0, longText.c_str()));
  EXPECT_TRUE(sink->OnGetSMSCodeResult(0, nullptr));
  CUINotificationCenter::getInstance()->scheduleSelector(0);
  ASSERT_EQ(observer.items.size(), 4u);

  struct Case {
    int type;
    long long value;
    std::string text;
  };
  // The third row's text is only a filler: the loop skips it, and the cut text is checked after
  // the loop.
  const Case expected[] = {{3, -2, "code sent"}, {4, 1, "password reset"}, {4, 0, ""}, {3, 0, ""}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(observer.items[i].type, expected[i].type);
    EXPECT_EQ(observer.items[i].value, expected[i].value);
    // This has to be fatal, since the next line reads byte 383.
    ASSERT_EQ(observer.items[i].size, 384u);
    EXPECT_EQ(observer.items[i].bytes[383], '\0') << "always terminated";
    if (i != 2) {
      EXPECT_STREQ(observer.items[i].bytes.data(), expected[i].text.c_str());
    }
  }
  // Of the 384 bytes one is the terminator, so at most 127 characters of three bytes fit, which is
  // 381 bytes. Filling all 383 would split a character, and the remainder check would catch that.
  const std::string cut(observer.items[2].bytes.data());
  EXPECT_LE(cut.size(), 383u);
  EXPECT_EQ(cut.size() % 3, 0u) << "whole characters only";
  EXPECT_GT(cut.size(), 300u);
}

// Editions 5 and 6 have addresses of their own; 1, 4 and 9 share one host name, so 9 shows that a
// number without an entry of its own gets the common default. Each case makes a new sink after
// setting the edition.
TEST_F(LogonCallbacksTest, EditionsChooseTheDefaultHost) {
  struct Case {
    int edition;
    const char* host;
  };
  for (const Case& c : {Case{1, "logon.zelmgame.net"}, Case{4, "logon.zelmgame.net"}, Case{5, "203.0.113.15"},
                        Case{6, "198.51.100.26"}, Case{9, "logon.zelmgame.net"}}) {
    record.edition = c.edition;
    EXPECT_EQ(record.makeSink()->GetDefaultHost(), c.host) << c.edition;
  }
}

// The task stays queued and is still counted as run, but it has to notice that its sink is gone.
// The award time therefore stays at -1.
TEST_F(LogonCallbacksTest, ATaskLeftForADestroyedSinkDoesNothing) {
  DWORD id = 1;
  sink->OnLogonUserOnlineTime(id, 10);
  sink.reset();
  EXPECT_EQ(record.runUiTasks(), 1);
  EXPECT_EQ(record.awardLeaveTime, -1);
}

}  // namespace
