// Both chats over a real plaza connection on loopback, against the stand-in plaza: what
// a typed text sends (8/101, 330 bytes) and what its broadcast (8/103) shows in the
// lobby's strip and big view, the table's panel and its strip of newest lines; the
// picker's faces; the plaza's system messages in the marquee and the panel.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/GameLobby.h"
#include "app/lib/LobbyRoot.h"
#include "games/common/NewChatBqLayer.h"
#include "games/common/NewChatGame.h"
#include "games/common/NewestMsg.h"
#include "kernel/GlobalUserInfo.h"
#include "kernel/MissionPlaza.h"
#include "lobby/LobbyChat.h"
#include "lobby/MarqueeLayout.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/ChatArt.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Screen.h"
#include "tests/support/ScopedJavaHost.h"
#include "tests/support/Wait.h"
#include "tools/platform-sim/PlazaRole.h"
#include "ui/LayerChat.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"
#include "ui/PopupLayer.h"

namespace {

using namespace std::chrono_literals;
constexpr DWORD kUserID = 10001;

using chattest::kHan;
using chattest::Repeat;

// Turns what a node shows into one string, so a table column can expect a text, a face image or
// nothing at all. A missing node gives "(none)" and a node of another type "(?)", so neither can
// pass for a text.
std::string ShownBy(engine::Node* node) {
  if (!node) return "(none)";
  if (auto* label = dynamic_cast<engine::Label*>(node)) return label->text();
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return "face " + testsupport::imageOf(sprite);
  return "(?)";
}

// Puts the lobby's and the table's chat views into one scene over one connection, so a single
// broadcast can be checked in all of them.
class ChatLoopbackTest : public testsupport::AppFixture {
 protected:
  // The order matters: the art and the plaza's script are ready first, then the root and the user
  // data, then the views, and the connection comes last. Messages that the plaza sends around
  // logon thus find the views already there.
  void SetUp() override {
    AppFixture::SetUp();
    chattest::PutChatArt(art.path());
    drainQueue();
    // The chat records sit in a singleton that outlives a test, so they are cleared here and again
    // in TearDown.
    OrvexUtility::getInstance()->clearChatRecords();
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
    zg::sim::PlazaScript script;
    script.systemMessages = {u"Maintenance at noon"};
    zg::sim::InstallPlazaRole(sim, script);
    StartLobbyRoot();
    CGlobalUserInfo::m_pGlobalUserInfo->SetMachineID(u"MACHINE-1");
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) {
      info.UserData.dwUserID = kUserID;
      const char16_t nick[] = u"Me";
      // Three units are copied for a name of two letters, so the terminating zero goes along.
      std::copy(nick, nick + 3, info.UserData.szNickName);
      const char digest[] = "0123456789ABCDEF0123456789ABCDEF";
      for (size_t i = 0; digest[i]; ++i) info.UserData.szPassword[i] = digest[i];
    });

    scene = engine::Scene::create();
    runScene(scene);
    clock.frame();
    marquee = MarqueeLayout::create();
    marquee->setPosition(220, 800);
    scene->addChild(marquee, 2);
    lobbyChat = LobbyChat::create();
    // The later and higher a view, the more it covers: the table's panel at 90 lies over the
    // lobby's chat at 78, which is why the tests hide or close the panel before they tap the
    // lobby.
    scene->addChild(lobbyChat, 78);
    view = engine::createAndInit<LayerChat>();
    scene->addChild(view, 80);
    strip = dynamic_cast<NewestMsg*>(view->getNewestMsg());
    panel = NewChatGame::create();
    // Hidden, the panel still has to collect lines; the typed text test reads its history while it
    // is not visible.
    panel->setVisible(false);
    scene->addChild(panel, 90);

    // The root's reconnect timer connects the stored server, which logs it on.
    CGlobalUserInfo::m_pGlobalUserInfo->SetLogonServer("127.0.0.1", sim.port());
    // The timer is fired by hand, so the test need not wait for its interval. The server's address
    // and port must be stored before this.
    ASSERT_TRUE(CGameLobby::m_pGameLobby->OnTimer(CGameLobby::kReconnectTimer, 0));
    // Frames have to keep running while waiting, and the wait ends only at logon, so each test
    // starts with a session that can send.
    ASSERT_TRUE(testsupport::waitUntil([] { return CMissionPlaza::m_pMissionPlaza->GetMissionStatus() == PLAZA_STATUS_LOGON; },
                                       [&] { clock.frame(); }));
  }
  // The scene and its views go first, while the objects they use still exist, then the socket,
  // then the root. The plaza pointer is checked because TearDown also runs after a SetUp that
  // failed early.
  void TearDown() override {
    director().reset();
    if (CMissionPlaza::m_pMissionPlaza) CMissionPlaza::m_pMissionPlaza->ReleaseSocket();
    StopLobbyRoot();
    OrvexUtility::getInstance()->clearChatRecords();
    AppFixture::TearDown();
  }

  // The text of the next 8/101 the plaza got (checked to be 330 bytes).
  std::u16string NextSent() {
    // Takes the next chat packet in order, so every send must be read once or the following check
    // gets the wrong text. The marker text makes a missing packet readable in a failed comparison.
    std::optional<zg::sim::Packet> sent = sim.expect(8, 101, 10s);
    if (!sent) return u"(nothing sent)";
    EXPECT_EQ(sent->body.size(), 330u);
    std::u16string text;
    // The text starts at byte 74, which leaves 256 of the 330 bytes, or 128 units, and ends at the
    // first zero unit. Units are little-endian: the bytes 2D 4E give U+4E2D.
    for (size_t at = 74; at + 1 < sent->body.size(); at += 2) {
      const char16_t unit = static_cast<char16_t>(sent->body[at] | sent->body[at + 1] << 8);
      if (!unit) break;
      text.push_back(unit);
    }
    return text;
  }
  // Frames until the big view's list has n lines (the broadcast came back and showed).
  bool BigViewHas(size_t n) {
    // The list does not exist until the big view has been opened, so it is tested for null before
    // it is counted.
    return testsupport::waitUntil([&] { return lobbyChat->bigList() && lobbyChat->bigList()->itemCount() >= n; },
                                  [&] { clock.advance(0.02); });
  }
  // Returns the message of an open popup and also removes every popup, so the box of a refused
  // text does not stay over the inputs for the next step.
  std::string OpenBoxText() {
    std::string text = "(no box)";
    std::vector<engine::Node*> boxes;
    for (engine::Node* child : scene->children())
      if (auto* box = dynamic_cast<PopupLayer*>(child)) {
        boxes.push_back(box);
        if (box->getLabelContentText()) text = box->getLabelContentText()->text();
      }
    // Removal waits until the loop above is done, since it changes the very list of children that
    // the loop walks.
    for (engine::Node* box : boxes) box->removeFromParent();
    return text;
  }
  void OpenBigView() {
    ASSERT_TRUE(testsupport::tap(lobbyChat));
    // Gives the big view time to open before its controls are tapped.
    clock.advance(0.3);
    ASSERT_NE(lobbyChat->bigView(), nullptr);
  }

  // Declared before the plaza and so destroyed after it, as members go in reverse order.
  testsupport::ScopedJavaHost java;  // the socket workers attach to the VM
  zg::sim::SimServer sim{zg::sim::Role::kPlaza};
  testsupport::ScratchFolder art{"chat_art"};
  engine::Scene* scene = nullptr;
  MarqueeLayout* marquee = nullptr;
  LobbyChat* lobbyChat = nullptr;
  LayerChat* view = nullptr;
  NewestMsg* strip = nullptr;
  NewChatGame* panel = nullptr;
};

// Every case is typed twice, in the lobby and at the table, over the same connection. A text that
// is sent empties its input and shows up only through its broadcast; a refused one opens the box
// and stays in the input.
TEST_F(ChatLoopbackTest, WhatEachTypedTextSendsAndWhatItsBroadcastShows) {
  const std::string tip = ui::LanguageText("Emoticons_Tip");
  ASSERT_FALSE(tip.empty()) << "the language file has it";
  // Forty letters go and 41 are refused, while 14 Han characters go although they take 42 bytes in
  // UTF-8. A face token is five characters, with a space before a single digit; text after it is
  // not shown. "[f99]" names no face and stays plain text.
  const struct Case {
    std::string typed;
    bool lobbySends, tableSends;  // the table's input takes at most 50 characters
    std::u16string sent;          // what the plaza gets (the first 64 units travel)
    std::string bigView, lobbyStrip, panel, newest;
  } cases[] = {
      {Repeat("a", 40), true, true, std::u16string(40, u'a'), Repeat("a", 40), Repeat("a", 40), Repeat("a", 40),
       Repeat("a", 40)},
      {Repeat("a", 41), false, false, u"", "", "", "", ""},
      {Repeat(kHan, 13), true, true, std::u16string(13, u'\u4E2D'), Repeat(kHan, 13), Repeat(kHan, 13),
       Repeat(kHan, 13), Repeat(kHan, 13)},
      {Repeat(kHan, 14), true, true, std::u16string(14, u'\u4E2D'), Repeat(kHan, 14), Repeat(kHan, 14),
       Repeat(kHan, 14), Repeat(kHan, 14)},
      {Repeat(kHan, 41), false, false, u"", "", "", "", ""},
      {Repeat("a", 100) + kHan, true, false, std::u16string(64, u'a'), Repeat("a", 64), Repeat("a", 64),
       Repeat("a", 64), Repeat("a", 64)},
      {"[f 7]", true, true, u"[f 7]", "face Common/ChatFaceLayer/ChatFace7.png", tip,
       "face Common/ChatFaceLayer/ChatFace7.png", "(none)"},
      {"[f12]abc", true, true, u"[f12]abc", "face Common/ChatFaceLayer/ChatFace12.png", tip,
       "face Common/ChatFaceLayer/ChatFace12.png", "(none)"},
      {"[f99]", true, true, u"[f99]", "[f99]", "[f99]", "[f99]", "[f99]"},
  };
  OpenBigView();
  // Counts the broadcasts of both inputs together, as each of them adds a line to the same big
  // view.
  size_t lines = 0;
  const std::string tooLong = ui::LanguageText("StringSizeTooLong");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Typed in the lobby's big view.
    panel->setVisible(false);
    ASSERT_TRUE(testsupport::typeInto(lobbyChat->textBox(), c.typed, false));
    ASSERT_TRUE(testsupport::tap(testsupport::findPath(lobbyChat, "bigView/board/send")));
    if (!c.lobbySends) {
      // Reading the text also clears the box away, which the next tap needs.
      EXPECT_EQ(OpenBoxText(), tooLong);
      EXPECT_EQ(lobbyChat->textBox()->text(), c.typed);
    } else {
      // The input is emptied by the send itself, before the broadcast is awaited.
      EXPECT_EQ(lobbyChat->textBox()->text(), "");
      EXPECT_EQ(NextSent(), c.sent);
      // Raised before the wait, so it waits for this very line; without that the checks below
      // could read the line of the case before.
      ASSERT_TRUE(BigViewHas(++lines));
      clock.advance(0.05);
      engine::Node* line = lobbyChat->bigList()->items().back();
      EXPECT_EQ(ShownBy(line->childByName("name")), "Me :");
      EXPECT_EQ(ShownBy(line->childByName("content")), c.bigView);
      EXPECT_EQ(ShownBy(lobbyChat->smallList()->items().back()->childByName("text")), c.lobbyStrip);
      EXPECT_EQ(ShownBy(panel->historyList()->items().back()->childByName("content")), c.panel);
      // A face adds no line to this strip, and back() on an empty list is undefined, so emptiness
      // is tested first.
      EXPECT_EQ(strip->cells().empty() ? "(none)" : ShownBy(strip->cells().back()->childByName("text")), c.newest);
      clock.advance(3.0);  // the strip's lines fade and go
      EXPECT_TRUE(strip->cells().empty());
    }
    // A refused text is still in the box and would otherwise mix with later typing.
    lobbyChat->textBox()->setText("");

    // Typed in the table's panel.
    panel->OnOpenChatGame(nullptr);
    ASSERT_TRUE(testsupport::typeInto(panel->input(), c.typed, false));
    ASSERT_TRUE(testsupport::tap(panel->sendButton()));
    if (!c.tableSends) {
      EXPECT_EQ(OpenBoxText(), tooLong);
      // Only checked for being non-empty: the input keeps at most 50 characters, so the text of
      // 101 need not be there in full.
      EXPECT_FALSE(panel->input()->text().empty());
    } else {
      EXPECT_EQ(panel->input()->text(), "");
      EXPECT_EQ(NextSent(), c.sent);
      // A line sent from the table reaches the lobby's big view too, so the same counter serves as
      // the signal that the broadcast is back.
      ASSERT_TRUE(BigViewHas(++lines));
      clock.advance(0.05);
      EXPECT_EQ(ShownBy(panel->historyList()->items().back()->childByName("content")), c.panel);
      clock.advance(3.0);
    }
    panel->input()->setText("");
  }
  // Nothing else went out: the next send is the next packet.
  panel->setVisible(false);
  // A known text closes the run: had the last refused text slipped out, its packet would be read
  // here in place of "last".
  ASSERT_TRUE(testsupport::typeInto(lobbyChat->textBox(), "last", false));
  ASSERT_TRUE(testsupport::tap(testsupport::findPath(lobbyChat, "bigView/board/send")));
  EXPECT_EQ(NextSent(), u"last");
}

// A tap on a face sends its token at once, without the send button. The table's picker stays open
// from face to face, so it is opened once for all ten taps.
TEST_F(ChatLoopbackTest, ThePickersSendTheirFaces) {
  panel->OnOpenChatGame(nullptr);
  ASSERT_TRUE(testsupport::tap(panel->emotionButton()));
  for (int face = 1; face <= 9; ++face) {
    ASSERT_TRUE(testsupport::tap(panel->picker()->faceButton(face)));
    std::u16string token = u"[f 0]";
    // Position 3 is the digit in "[f 0]", so face 7 becomes "[f 7]". This works for 1 to 9 only; a
    // number of two digits also fills the space, as 12 does below.
    token[3] = static_cast<char16_t>(u'0' + face);
    EXPECT_EQ(NextSent(), token);
  }
  ASSERT_TRUE(testsupport::tap(panel->picker()->faceButton(12)));
  EXPECT_EQ(NextSent(), u"[f12]");
  // The panel lies above the lobby's chat and has to go before that can be tapped.
  ASSERT_TRUE(testsupport::tap(panel->closeButton()));

  // The lobby's picker sends the same way, and the own face coming back closes it.
  OpenBigView();
  ASSERT_TRUE(testsupport::tap(testsupport::findPath(lobbyChat, "bigView/board/emotion")));
  ASSERT_NE(lobbyChat->picker(), nullptr);
  ASSERT_TRUE(testsupport::tap(lobbyChat->picker()->faceButton(3)));
  EXPECT_EQ(NextSent(), u"[f 3]");
  // The picker closes on the broadcast and not on the tap, so frames must run until the plaza has
  // answered.
  ASSERT_TRUE(testsupport::waitUntil([&] { return lobbyChat->picker() == nullptr; }, [&] { clock.advance(0.02); }));
}

TEST_F(ChatLoopbackTest, ThePlazasSystemMessagesReachTheMarqueeAndThePanel) {
  // The marquee holds two messages and the scripted one is the second, so waiting for both keeps
  // at(1) from being read too early.
  ASSERT_TRUE(testsupport::waitUntil([&] { return marquee->messages().size() == 2; }, [&] { clock.advance(0.02); }));
  EXPECT_EQ(marquee->messages().at(1), "Maintenance at noon");
  clock.advance(0.1);
  // Only one row is expected although the marquee has two messages: the scripted message is the
  // one that also reaches the panel.
  ASSERT_EQ(panel->historyList()->itemCount(), 1u);
  engine::Node* row = panel->historyList()->items()[0];
  EXPECT_EQ(ShownBy(row->childByName("name")), ui::LanguageText("SystemPlacard") + ":");
  EXPECT_EQ(ShownBy(row->childByName("content")), "Maintenance at noon");
  EXPECT_TRUE(OrvexUtility::getInstance()->m_mapChatText.empty()) << "the marquee's text is no chat line";
}

}  // namespace
