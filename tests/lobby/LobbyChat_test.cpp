// The lobby chat (strip, button editions, big view, shared history) and the marquee, on
// the manual clock. Sending over loopback is in ChatLoopback_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameLobby.h"
#include "config/ClientSettings.h"
#include "games/common/NewChatBqLayer.h"
#include "kernel/GlobalUserInfo.h"
#include "lobby/LobbyChat.h"
#include "lobby/MarqueeLayout.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/ChatArt.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "tools/platform-sim/PlazaRole.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"
#include "ui/PopupLayer.h"

namespace {

// Pictures go to the folder named in ZG_PICTURES, or to gtest's temporary folder when it isn't
// set.
std::string PicturePath(const std::string& name) {
  const char* folder = std::getenv("ZG_PICTURES");
  return (folder ? std::string(folder) : ::testing::TempDir()) + "/" + name;
}

// The chat sits on a bare scene without a lobby or a connection. Lines come in through the same
// director event that the application uses, and nothing moves until a test advances the clock, so
// the 0.05 s delay and the animations can be checked exactly.
class LobbyChatTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The art goes in before any chat is created, because the layers load it while they are built.
    chattest::PutChatArt(art.path());
    OrvexUtility::getInstance()->clearChatRecords();
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
    ui::SetLanguageTexts({{"Emoticons_Tip", "[Emoticon]"},
                          {"StringSizeTooLong", "Too long"},
                          {"ChatSendFailed", "Not sent"},
                          {"sysMsg", "Welcome"}});
    scene = engine::Scene::create();
    runScene(scene);
    clock.frame();
  }
  void TearDown() override {
    // History, edition and texts are global and would otherwise leak into the next test.
    OrvexUtility::getInstance()->clearChatRecords();
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
    ui::SetLanguageTexts({});
    AppFixture::TearDown();
  }

  LobbyChat* AddChat() {
    LobbyChat* chat = LobbyChat::create();
    scene->addChild(chat, 78);
    return chat;
  }
  // Builds the line as the plaza role would and hands over a bare pointer to it. The record is
  // gone when this returns, while the lists show the line only 0.05 s later, so listeners have to
  // take what they need during the dispatch.
  void Receive(const std::u16string& name, const std::u16string& text, uint32_t userId = 1) {
    zg::sim::Bytes record = zg::sim::BuildLobbyChatLine(userId, name, text);
    director().events().dispatchCustom(CGameLobby::kLobbyChatEvent, record.data());
  }
  // A line holds either a label or, for a face, a sprite. The sprite is reported by its image, so
  // that both kinds can be compared as strings.
  static std::string Text(engine::Node* line, const char* child) {
    engine::Node* node = line->childByName(child);
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label->text();
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return "sprite " + testsupport::imageOf(sprite);
    return "(none)";
  }
  static std::vector<std::string> Lines(engine::ui::ListView* list, const char* child) {
    std::vector<std::string> out;
    // A strip without lines has no list yet, which counts as no lines here.
    if (!list) return out;
    for (engine::ui::Widget* line : list->items()) out.push_back(Text(line, child));
    return out;
  }
  void Open(LobbyChat* chat) {
    ASSERT_TRUE(testsupport::tap(chat));
    // Lets the big view finish opening, so the board is at its full scale and its buttons can be
    // tapped.
    clock.advance(0.3);
    ASSERT_NE(chat->bigView(), nullptr);
  }

  testsupport::ScratchFolder art{"chat_art"};
  engine::Scene* scene = nullptr;
};

TEST_F(LobbyChatTest, TheStripShowsLinesAndTheTokenTip) {
  LobbyChat* chat = AddChat();
  EXPECT_EQ(chat->position(), engine::Point(5, 170));
  EXPECT_EQ(chat->contentSize(), engine::Size(575, 200));
  EXPECT_TRUE(chat->isClippingEnabled());
  EXPECT_EQ(chat->smallList(), nullptr) << "made with the first line";

  // Four kinds of text: a plain one, a valid face token, a token whose number is no face and stays
  // as written, and an empty one that is neither shown nor stored. That makes three lines in the
  // end.
  Receive(u"Ann", u"hello");
  Receive(u"Bob", u"[f 7]");
  Receive(u"Cy", u"[f99]");
  Receive(u"Di", u"");  // an empty text changes nothing
  EXPECT_EQ(chat->smallList(), nullptr) << "0.05 s later";
  clock.advance(0.05);
  ASSERT_NE(chat->smallList(), nullptr);
  EXPECT_EQ(Lines(chat->smallList(), "name"), (std::vector<std::string>{"Ann：", "Bob：", "Cy："}));
  EXPECT_EQ(Lines(chat->smallList(), "text"), (std::vector<std::string>{"hello", "[Emoticon]", "[f99]"}));
  EXPECT_EQ(OrvexUtility::getInstance()->m_mapChatText.size(), 3u);
  clock.advance(0.5);
  EXPECT_TRUE(engine::screen::picture(PicturePath("lobby-chat-strip.png")));
}

TEST_F(LobbyChatTest, TheBigViewReplaysTheHistoryAndHearsNewLinesInBothLists) {
  // These lines are stored before any chat exists, so they can only appear by being replayed from
  // the shared history.
  for (int i = 0; i < 10; ++i) OrvexUtility::getInstance()->addChatRecord("p" + std::to_string(i), "line " + std::to_string(i));
  LobbyChat* chat = AddChat();
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back("line " + std::to_string(i));
  EXPECT_EQ(Lines(chat->smallList(), "text"), ten) << "a strip made after ten lines shows them in order";

  Open(chat);
  EXPECT_FALSE(chat->isSmallShowing());
  // Strip and big view take turns on screen, but the hidden strip's list goes on taking lines, as
  // the checks below show. Clipping is switched off too, since the big view hangs on the same node
  // and is larger than the strip.
  EXPECT_FALSE(chat->smallList()->isVisible());
  EXPECT_FALSE(chat->isClippingEnabled());
  EXPECT_EQ(Lines(chat->bigList(), "content"), ten);
  EXPECT_EQ(chat->board()->position(), engine::Point(960, 540));
  EXPECT_FLOAT_EQ(chat->board()->scale(), 1.0f);

  Receive(u"Ann", u"while open");
  Receive(u"Bob", u"[f 7]");
  clock.advance(0.05);
  // The big view draws the face itself, where the strip only has room for the tip text.
  EXPECT_EQ(Lines(chat->bigList(), "content").back(), "sprite Common/ChatFaceLayer/ChatFace7.png");
  EXPECT_EQ(Lines(chat->bigList(), "content")[10], "while open");
  EXPECT_EQ(Lines(chat->bigList(), "name")[10], "Ann :");
  EXPECT_EQ(Lines(chat->smallList(), "text")[10], "while open");
  // The ten replayed lines and the two received ones.
  EXPECT_EQ(chat->smallList()->itemCount(), 12u);
  clock.advance(0.3);
  EXPECT_TRUE(engine::screen::picture(PicturePath("lobby-chat-big-view.png")));

  // A tap on the root (outside the board) is its own: the strip beneath hears nothing.
  ASSERT_TRUE(testsupport::tapAt({30, 30}));
  ASSERT_TRUE(testsupport::tap(testsupport::findPath(chat, "bigView/board/close")));
  // The big view is removed only after its closing animation, and the strip comes back with it.
  clock.advance(0.25);
  EXPECT_EQ(chat->bigView(), nullptr);
  EXPECT_TRUE(chat->isSmallShowing());
  EXPECT_TRUE(chat->isClippingEnabled());
  EXPECT_TRUE(chat->smallList()->isVisible());
  clock.advance(0.5);
  // Scrolled to its newest line: the inner container's top above the strip.
  const engine::ui::ListView* strip = chat->smallList();
  EXPECT_FLOAT_EQ(strip->innerContainerPosition().y, 0.0f);
  // Twelve lines are taller than the 200 high strip. Without that, an inner position of 0 would
  // say nothing about scrolling.
  EXPECT_GT(strip->innerContainerSize().height, 200.0f);

  // Opened again, the big view replays everything, the two received lines included.
  Open(chat);
  EXPECT_EQ(chat->bigList()->itemCount(), 12u);
}

TEST_F(LobbyChatTest, BothListsKeepTheNewestLinesUpToTheCap) {
  LobbyChat* chat = AddChat();
  Open(chat);
  const int cap = zg::settings::kChatHistoryLines;
  // Five lines more than the cap, with only the last one different, so the end of each list shows
  // that the oldest lines were the ones dropped. The "%s%n" would be garbled, or worse, if a text
  // were ever used as a format string.
  for (int i = 0; i < cap + 5; ++i) Receive(u"p", i == cap + 4 ? u"%s%n last" : u"line");
  clock.advance(0.05);
  EXPECT_EQ(chat->smallList()->itemCount(), static_cast<size_t>(cap));
  EXPECT_EQ(chat->bigList()->itemCount(), static_cast<size_t>(cap));
  EXPECT_EQ(OrvexUtility::getInstance()->m_mapChatText.size(), static_cast<size_t>(cap));
  EXPECT_EQ(Lines(chat->bigList(), "content").back(), "%s%n last") << "a text is shown as it came";
  EXPECT_EQ(Lines(chat->smallList(), "text").back(), "%s%n last");
}

TEST_F(LobbyChatTest, TheButtonEditionsMarkUnseenLines) {
  // These two editions have a button with a badge in place of the strip, which is why smallList
  // stays null even after a line has come in.
  for (int edition : {OrvexUtility::kBrisca, OrvexUtility::kCendral}) {
    SCOPED_TRACE(edition);
    OrvexUtility::getInstance()->type = edition;
    LobbyChat* chat = AddChat();
    engine::Node* badge = chat->childByName("TopImage");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(badge->position(), edition == OrvexUtility::kBrisca ? engine::Point(95, 430) : engine::Point(95, 320));
    Receive(u"Ann", u"hello");
    clock.advance(0.05);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(chat->smallList(), nullptr);
    // Opening the big view counts as having seen the lines, so it takes the badge away.
    ASSERT_TRUE(testsupport::tap(chat->childByName("LobbyChatBtn")));
    clock.advance(0.3);
    EXPECT_FALSE(badge->isVisible());
    Receive(u"Bob", u"while open");
    clock.advance(0.05);
    EXPECT_FALSE(badge->isVisible()) << "seen in the big view";
    EXPECT_EQ(Lines(chat->bigList(), "content"), (std::vector<std::string>{"hello", "while open"}));
    // The next edition needs an empty history, or its big view would show this round's two lines
    // as well.
    chat->removeFromParent();
    OrvexUtility::getInstance()->clearChatRecords();
  }
}

TEST_F(LobbyChatTest, ThePickerTogglesAndTheOwnFaceClosesIt) {
  // Has to exist before the chat receives lines, as the user's nickname is what marks a face as
  // the player's own.
  CGlobalUserInfo user;  // the logged-on user's block, as the plaza keeps it
  user.ModifyUserInfo([](tagGlobalUserInfo& info) {
    const char16_t nick[] = u"Me";
    // Two letters and the closing zero, hence three units.
    std::copy(nick, nick + 3, info.UserData.szNickName);
  });
  LobbyChat* chat = AddChat();
  Open(chat);
  ASSERT_TRUE(testsupport::tap(testsupport::findPath(chat, "bigView/board/emotion")));
  ASSERT_NE(chat->picker(), nullptr);
  EXPECT_EQ(chat->picker()->chatModeType(), 1);
  EXPECT_EQ(chat->picker()->position(), engine::Point(200, 170));
  // The same button opens and closes the picker.
  ASSERT_TRUE(testsupport::tap(testsupport::findPath(chat, "bigView/board/emotion")));
  EXPECT_EQ(chat->picker(), nullptr);

  ASSERT_TRUE(testsupport::tap(testsupport::findPath(chat, "bigView/board/emotion")));
  // Both lines carry the default user id 1, so only the name can tell the player's own face from
  // another's.
  Receive(u"Other", u"[f 3]");
  clock.advance(0.05);
  EXPECT_NE(chat->picker(), nullptr) << "another player's face leaves it open";
  Receive(u"Me", u"[f 3]");
  clock.advance(0.05);
  EXPECT_EQ(chat->picker(), nullptr);
}

TEST_F(LobbyChatTest, TooLongAndRefusedSendsKeepTheText) {
  LobbyChat* chat = AddChat();
  Open(chat);
  engine::Node* send = testsupport::findPath(chat, "bigView/board/send");
  // Typed without return, so that the tap on the button is the one attempt to send.
  ASSERT_TRUE(testsupport::typeInto(chat->textBox(), std::string(41, 'a'), false));
  ASSERT_TRUE(testsupport::tap(send));
  // Reads the message box on the scene and removes it at once, so that the second call can't pick
  // up the first message.
  auto boxText = [&] {
    PopupLayer* found = nullptr;
    for (engine::Node* child : scene->children())
      if (auto* box = dynamic_cast<PopupLayer*>(child)) found = box;
    std::string text = found && found->getLabelContentText() ? found->getLabelContentText()->text() : "(no box)";
    if (found) found->removeFromParent();
    return text;
  };
  EXPECT_EQ(boxText(), "Too long");
  EXPECT_EQ(chat->textBox()->text(), std::string(41, 'a'));
  chat->textBox()->setText("hi");
  ASSERT_TRUE(testsupport::tap(send));
  EXPECT_EQ(boxText(), "Not sent") << "no plaza here";
  // The box is emptied only when a line really goes out, so a player can try again without
  // retyping.
  EXPECT_EQ(chat->textBox()->text(), "hi");
}

// ---- the marquee ----

class MarqueeTest : public LobbyChatTest {
 protected:
  // Position and z-order are set by the test. The welcome text is already in the list when
  // create() returns.
  MarqueeLayout* AddMarquee() {
    MarqueeLayout* marquee = MarqueeLayout::create();
    marquee->setPosition(220, 800);
    scene->addChild(marquee, 2);
    return marquee;
  }
  // The event carries a pointer to this function's own string, so the marquee has to copy the text
  // during the dispatch.
  void Message(std::string text) { director().events().dispatchCustom(CGameLobby::kMarqueeEvent, &text); }
  // The label's left edge in the clip area.
  float LabelX(MarqueeLayout* m) { return m->label()->position().x; }
};

TEST_F(MarqueeTest, BuiltWithTheWelcomeTextScrollingFromTheRight) {
  MarqueeLayout* marquee = AddMarquee();
  EXPECT_EQ(marquee->contentSize(), engine::Size(1600, 80));
  EXPECT_EQ(marquee->clipArea()->contentSize(), engine::Size(1480, 80));
  EXPECT_TRUE(marquee->clipArea()->isClippingEnabled());
  EXPECT_EQ(marquee->label()->text(), "Welcome");
  ASSERT_EQ(marquee->messages().size(), 1u);
  EXPECT_FLOAT_EQ(LabelX(marquee), 1600.0f) << "the first pass starts at the banner's width";

  // Stored once, whatever arrives twice.
  Message("Maintenance at noon");
  Message("Maintenance at noon");
  Message("Welcome");
  EXPECT_EQ(marquee->messages().size(), 2u);

  clock.advance(7.0);
  EXPECT_LT(LabelX(marquee), 1600.0f);
  EXPECT_GT(LabelX(marquee), 0.0f);
  EXPECT_TRUE(engine::screen::picture(PicturePath("marquee-mid-scroll.png")));
  // The edition is read at creation, so the marquee made earlier keeps its width of 1600 and only
  // the new one gets 1530.
  OrvexUtility::getInstance()->type = OrvexUtility::kCendral;
  MarqueeLayout* cendral = AddMarquee();
  EXPECT_EQ(cendral->contentSize(), engine::Size(1530, 80));
}

TEST_F(MarqueeTest, OnlyTheWelcomeTextShowsEveryFifteenSeconds) {
  MarqueeLayout* marquee = AddMarquee();
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    // Aims at 14.5 s within each 15 s pass. The first round starts at 0; later ones start 0.5 s
    // into their pass because of the extra second below, so they need 14.0: the checks fall at
    // 14.5, 29.5 and 44.5 s.
    clock.advance(pass == 0 ? 14.5 : 14.0);
    EXPECT_FLOAT_EQ(LabelX(marquee), 1480.0f) << "gone on the left, then put back on the right";
    EXPECT_EQ(marquee->label()->text(), "Welcome");
    // Crosses the start of the next pass at 15, 30 or 45 s and stops half a second into it.
    clock.advance(1.0);
    EXPECT_LT(LabelX(marquee), 1480.0f) << "the next pass has started";
  }
}

TEST_F(MarqueeTest, MessagesShowInArrivalOrderRoundAgainEachGoneASecondBeforeTheNext) {
  MarqueeLayout* marquee = AddMarquee();
  Message("short one");
  Message("a message twice as long as that");
  std::vector<std::string> shown;
  std::vector<float> speeds;
  // Four messages and one pass more, to see the list start again from the welcome text. The steps
  // in the loop add up to 7 + 1 + 6.5 + 0.5 = 15 s, exactly one pass.
  for (int pass = 0; pass < 5; ++pass) {
    SCOPED_TRACE(pass);
    clock.advance(7.0);  // the middle of the pass
    shown.push_back(marquee->label()->text());
    const float before = LabelX(marquee);
    clock.advance(1.0);
    speeds.push_back(before - LabelX(marquee));
    const float width = marquee->label()->contentSize().width;
    // The first pass is left out because it starts at 1600, not at the clip width of 1480. In the
    // others the text covers the clip width plus its own width in 14 s: one 200 wide moves (1480 +
    // 200) / 14 = 120 a second.
    if (pass > 0) {
      EXPECT_NEAR(speeds.back(), (1480.0f + width) / 14.0f, 0.01f) << "it crosses in 14 s";
    }
    // Arrives during the second pass while another message is still waiting, so it has to queue
    // behind that one and show in the fourth pass.
    if (pass == 1) Message("added while the first scrolls");
    // At 14.5 s of the pass: off the strip, with the next text waiting on the right.
    clock.advance(6.5);
    EXPECT_FLOAT_EQ(LabelX(marquee), 1480.0f);
    clock.advance(0.5);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Welcome", "short one", "a message twice as long as that",
                                             "added while the first scrolls", "Welcome"}));
  // Index 1 is "short one" and index 2 the longer text. As the crossing time is fixed, width alone
  // sets the speed.
  EXPECT_GT(speeds[2], speeds[1]) << "the wider text moves faster";
}

}  // namespace
