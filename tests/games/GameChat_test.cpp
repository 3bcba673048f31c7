// The table's chat: the text rules both chats share, the panel (history, marquee rows,
// emotions, its buttons and touches), the strip of newest lines and the picker, on the
// manual clock. Sending over loopback is in tests/lobby/ChatLoopback_test.cpp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameLobby.h"
#include "app/Notices.h"
#include "app/UINotificationCenter.h"
#include "games/common/ChatText.h"
#include "games/common/NewChatBqLayer.h"
#include "games/common/NewChatGame.h"
#include "games/common/NewestMsg.h"
#include "games/common/StandInTableView.h"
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
#include "tests/support/ScreenPicture.h"
#include "tools/platform-sim/PlazaRole.h"
#include "ui/LanguageText.h"
#include "ui/LayerChat.h"
#include "ui/OrvexUtility.h"
#include "ui/PopupLayer.h"

namespace {

using chattest::kHan;
using chattest::Repeat;

std::string PicturePath(const std::string& name) {
  // Pictures go to the folder named by ZG_PICTURES, or to the test's temporary folder if the
  // variable is not set.
  const char* folder = std::getenv("ZG_PICTURES");
  return (folder ? std::string(folder) : ::testing::TempDir()) + "/" + name;
}

// A token is five characters: "[f", a number two places wide padded with a space, and "]". Only
// faces 1 to 20 count, and text after the token is ignored, so "[f12]abc" is face 12. "[f7]" is
// one character short and stays plain text.
TEST(ChatText, TheEmotionTokenAndItsFace) {
  const struct {
    const char* text;
    int face;
  } cases[] = {
      {"[f 7]", 7}, {"[f12]abc", 12}, {"[f20]", 20}, {"[f 1]", 1}, {"[f1 ]", 1},
      // no face of the picker, or no token: plain text
      {"[f99]", 0}, {"[f21]", 0}, {"[f 0]", 0}, {"[f00]", 0}, {"[fab]", 0}, {"[f7]", 0}, {"[f 7", 0},
      {"(f 7]", 0}, {"[g 7]", 0}, {"", 0}, {"[f", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(chat::ChatFaceOf(c.text), c.face) << c.text;
  // The space before a single digit keeps the token at the five characters ChatFaceOf expects.
  EXPECT_EQ(chat::ChatFaceToken(1), "[f 1]");
  EXPECT_EQ(chat::ChatFaceToken(9), "[f 9]");
  EXPECT_EQ(chat::ChatFaceToken(12), "[f12]");
  EXPECT_EQ(chat::ChatFaceImage(7), "Common/ChatFaceLayer/ChatFace7.png");
}

TEST(ChatText, TheLengthCountsBytesOrAThirdOfThemOnceAnyIsNotAscii) {
  const struct {
    std::string text;
    // One character outside ASCII changes the rule for the whole text: 100 letters and one Chinese
    // character are 103 bytes, and 103 / 3 gives 34, though 100 letters alone would count 100.
    int count;
  } cases[] = {
      {Repeat("a", 40), 40},        {Repeat("a", 41), 41},         {Repeat(kHan, 13), 13},
      {Repeat(kHan, 14), 14},       {Repeat(kHan, 41), 41},        {Repeat("a", 100) + kHan, 34},
      {"[f 7]", 5},                 {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(chat::ChatLengthOf(c.text), c.count) << c.text;
}

TEST(ChatText, TheRecordIsReadBoundedAndCutAtACharacter) {
  chat::ChatLine line;
  const zg::sim::Bytes record = zg::sim::BuildLobbyChatLine(4242, u"Ann", u"hello");
  // The record is the user id (4 bytes), the name (64), 6 bytes that are skipped here, and the
  // text from 74 on (260): 4 + 64 + 6 + 260 = 334.
  ASSERT_EQ(record.size(), 334u);
  ASSERT_TRUE(chat::ReadChatLine(record.data(), record.size(), line));
  EXPECT_EQ(line.userId, 4242u);
  EXPECT_EQ(line.name, "Ann");
  EXPECT_EQ(line.text, "hello");

  // A record a byte short, or none, is refused and leaves the line as it was.
  EXPECT_FALSE(chat::ReadChatLine(record.data(), record.size() - 1, line));
  EXPECT_FALSE(chat::ReadChatLine(nullptr, 334, line));
  EXPECT_EQ(line.text, "hello");

  // Fields without a terminator: 31 name units and 129 text units are kept, and each
  // text is cut inside its 128-byte buffer at a character.
  const zg::sim::Bytes full =
      zg::sim::BuildLobbyChatLine(1, std::u16string(40, u'\u4E2D'), std::u16string(130, u'\u4E2D'));
  zg::sim::Bytes unterminated = full;
  // Writes U+4E2D, low byte first, over every unit of the field including the one that held the
  // terminator, so a reader that looks for the end has to stop by itself.
  for (size_t at = 4; at < 68; at += 2) unterminated[at] = 0x2D, unterminated[at + 1] = 0x4E;
  for (size_t at = 74; at < 334; at += 2) unterminated[at] = 0x2D, unterminated[at + 1] = 0x4E;
  ASSERT_TRUE(chat::ReadChatLine(unterminated.data(), unterminated.size(), line));
  // 31 characters of three bytes are 93 bytes and fit the buffer, so the name is limited by its
  // units and not by the bytes.
  EXPECT_EQ(line.name, Repeat(kHan, 31));
  EXPECT_EQ(line.text, Repeat(kHan, 42)) << "126 bytes: a 43rd character would pass 127";
}

class GameChatTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    chattest::PutChatArt(art.path());
    drainQueue();
    // The chat records sit in a singleton that outlives a test, and a new panel replays them.
    // Without clearing them the row counts would depend on the tests run before.
    OrvexUtility::getInstance()->clearChatRecords();
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
    // Short texts stand in for the language file, so the tests can compare boxes and names with
    // fixed words. TearDown empties the table again.
    ui::SetLanguageTexts({{"SystemPlacard", "System"},
                          {"StringSizeTooLong", "Too long"},
                          {"ChatSendFailed", "Not sent"},
                          {"Emoticons_Tip", "[Emoticon]"}});
    scene = engine::Scene::create();
    runScene(scene);
    clock.frame();
  }
  void TearDown() override {
    OrvexUtility::getInstance()->clearChatRecords();
    ui::SetLanguageTexts({});
    AppFixture::TearDown();
  }

  // The panel is added hidden; it has to collect lines and hear the open notice in that state too.
  NewChatGame* AddPanel() {
    NewChatGame* panel = NewChatGame::create();
    panel->setVisible(false);
    scene->addChild(panel, 90);
    return panel;
  }
  void Receive(uint32_t userId, const std::u16string& name, const std::u16string& text) {
    // The event carries a bare pointer to this local buffer, which is gone when the function
    // returns. A listener has to read the line during the dispatch; the rows that appear 0.05 s
    // later must be made from a copy.
    zg::sim::Bytes record = zg::sim::BuildLobbyChatLine(userId, name, text);
    director().events().dispatchCustom(CGameLobby::kLobbyChatEvent, record.data());
  }
  // The listeners get the address of the parameter, so the text is valid for the length of the
  // dispatch.
  void Marquee(std::string text) { director().events().dispatchCustom(CGameLobby::kMarqueeEvent, &text); }

  static std::string NameOf(engine::Node* row) {
    auto* label = dynamic_cast<engine::Label*>(row->childByName("name"));
    return label ? label->text() : "(none)";
  }
  // An emotion row holds a sprite where a text row holds a label. The "sprite " prefix keeps an
  // image path from being taken for typed text.
  static std::string ContentOf(engine::Node* row) {
    engine::Node* content = row->childByName("content");
    if (auto* label = dynamic_cast<engine::Label*>(content)) return label->text();
    if (auto* sprite = dynamic_cast<engine::Sprite*>(content)) return "sprite " + testsupport::imageOf(sprite);
    return "(none)";
  }
  // For rows that have a name label; the cast is used without a check.
  static bool IsRed(engine::Node* row) {
    auto* name = dynamic_cast<engine::Label*>(row->childByName("name"));
    const engine::Color4 c = name->textColor();
    return c.r == 255 && c.g == 0 && c.b == 0;
  }
  static std::string BoxText() {
    PopupLayer* found = nullptr;
    // Goes through all children and keeps the last box. An older box left open is found as well
    // when no new one came, so close boxes between two checks.
    for (engine::Node* child : engine::Director::instance().runningScene()->children())
      if (auto* box = dynamic_cast<PopupLayer*>(child)) found = box;
    return found && found->getLabelContentText() ? found->getLabelContentText()->text() : "(no box)";
  }

  testsupport::ScratchFolder art{"chat_art"};
  static void CloseBoxes() {
    // The boxes are gathered first and removed afterwards, because removing a child while walking
    // the scene's children would change the list under the loop.
    std::vector<engine::Node*> boxes;
    for (engine::Node* child : engine::Director::instance().runningScene()->children())
      if (dynamic_cast<PopupLayer*>(child)) boxes.push_back(child);
    for (engine::Node* box : boxes) box->removeFromParent();
  }

  engine::Scene* scene = nullptr;
};

TEST_F(GameChatTest, TheOpenChatGameNoticeShowsThePanelAndItsButtonsHideIt) {
  NewChatGame* panel = AddPanel();
  EXPECT_FALSE(panel->isVisible());
  notice::post(notice::kOpenChatGame, 0);
  // A posted notice is delivered with the next frame, so the panel is still hidden until this line
  // has run.
  clock.frame();
  EXPECT_TRUE(panel->isVisible());

  ASSERT_TRUE(testsupport::tap(panel->emotionButton()));
  EXPECT_TRUE(panel->picker()->isVisible());
  ASSERT_TRUE(testsupport::tap(panel->emotionButton()));
  EXPECT_FALSE(panel->picker()->isVisible());

  // A tap on the input bar stays there; one on the panel elsewhere acts as the close.
  ASSERT_TRUE(testsupport::tap(testsupport::findPath(panel, "new_chat_bar")));
  EXPECT_TRUE(panel->isVisible());
  // The picker is opened again so that the tap outside the bar has to hide both, the panel and the
  // picker with it.
  ASSERT_TRUE(testsupport::tap(panel->emotionButton()));
  ASSERT_TRUE(testsupport::tapAt({960, 100}));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(panel->picker()->isVisible());

  notice::post(notice::kOpenChatGame, 0);
  clock.frame();
  ASSERT_TRUE(testsupport::tap(panel->closeButton()));
  EXPECT_FALSE(panel->isVisible());
  // Hidden, it takes no touch.
  EXPECT_FALSE(testsupport::tapAt({960, 100}));
}

TEST_F(GameChatTest, ReceivedLinesMarqueeRowsAndEmotions) {
  NewChatGame* panel = AddPanel();
  std::vector<std::pair<unsigned, std::string>> faces;
  // The callback gets the sender's id and a ready node that has no place yet; giving it a parent
  // is the callback's part.
  panel->setEmotionCallback([&](unsigned userId, engine::Node* face) {
    faces.push_back({userId, testsupport::imageOf(face)});
    scene->addChild(face);
  });

  // Six inputs for the three kinds of row: plain text, a face with and without text behind it, a
  // face number out of range that stays text, and a player who bears the placard's name beside the
  // real placard.
  Receive(7001, u"Ann", u"hello");
  Receive(7002, u"Bob", u"[f 7]");
  Receive(7003, u"Cy", u"[f12]abc");
  Receive(7004, u"Di", u"[f99]");
  Receive(7005, u"System", u"I am only called like it");  // a player named like the placard
  Marquee("Server restarts at noon");
  EXPECT_EQ(panel->historyList()->itemCount(), 0u) << "rows come 0.05 s later";
  clock.advance(0.05);
  ASSERT_EQ(panel->historyList()->itemCount(), 6u);

  const auto& rows = panel->historyList()->items();
  EXPECT_EQ(NameOf(rows[0]), "Ann:");
  EXPECT_EQ(ContentOf(rows[0]), "hello");
  EXPECT_EQ(ContentOf(rows[1]), "sprite Common/ChatFaceLayer/ChatFace7.png");
  EXPECT_EQ(ContentOf(rows[2]), "sprite Common/ChatFaceLayer/ChatFace12.png");
  EXPECT_EQ(ContentOf(rows[3]), "[f99]");
  EXPECT_EQ(NameOf(rows[4]), "System:");
  // The colour follows the event a line came by, not its name, so a player cannot pass for the
  // system by calling himself System.
  EXPECT_FALSE(IsRed(rows[4])) << "only the marquee's rows are the system's";
  EXPECT_EQ(NameOf(rows[5]), "System:");
  EXPECT_EQ(ContentOf(rows[5]), "Server restarts at noon");
  EXPECT_TRUE(IsRed(rows[5]));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(IsRed(rows[i])) << i;

  // The faces go to the seats of their senders, then fade away.
  EXPECT_EQ(faces, (std::vector<std::pair<unsigned, std::string>>{
                       {7002, "Common/ChatFaceLayer/ChatFace7.png"}, {7003, "Common/ChatFaceLayer/ChatFace12.png"}}));

  // The history holds the five lines, not the marquee's.
  const OrvexUtility* utility = OrvexUtility::getInstance();
  // Emotion lines are kept as text and count here, which makes five. The newest line is at the end
  // of the map.
  ASSERT_EQ(utility->m_mapChatText.size(), 5u);
  EXPECT_EQ(utility->m_mapChatText.rbegin()->second, "I am only called like it");

  notice::post(notice::kOpenChatGame, 0);
  clock.advance(0.2);
  ASSERT_TRUE(testsupport::tap(panel->emotionButton()));
  EXPECT_TRUE(engine::screen::picture(PicturePath("game-chat-panel.png")));

  // A panel built again replays the history, without the marquee's row.
  panel->removeFromParent();
  NewChatGame* again = AddPanel();
  // The rows are there as soon as the panel is created; the 0.05 s delay applies to lines that
  // arrive while it is open.
  ASSERT_EQ(again->historyList()->itemCount(), 5u);
  for (engine::ui::Widget* row : again->historyList()->items()) EXPECT_FALSE(IsRed(row));
  EXPECT_EQ(ContentOf(again->historyList()->items()[4]), "I am only called like it");
}

TEST_F(GameChatTest, TheHistoryReplaysInOrderAndKeepsItsCap) {
  for (int i = 0; i < 10; ++i) OrvexUtility::getInstance()->addChatRecord("p" + std::to_string(i), "line " + std::to_string(i));
  NewChatGame* panel = AddPanel();
  ASSERT_EQ(panel->historyList()->itemCount(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ContentOf(panel->historyList()->items()[i]), "line " + std::to_string(i));

  OrvexUtility* utility = OrvexUtility::getInstance();
  for (int i = 10; i < zg::settings::kChatHistoryLines + 5; ++i) utility->addChatRecord("p", "line " + std::to_string(i));
  ASSERT_EQ(utility->m_mapChatText.size(), static_cast<size_t>(zg::settings::kChatHistoryLines));
  ASSERT_EQ(utility->m_mapChatSender.size(), utility->m_mapChatText.size());
  EXPECT_EQ(utility->m_mapChatText.begin()->second, "line 5") << "the oldest went";
  EXPECT_EQ(utility->m_mapChatText.rbegin()->second, "line " + std::to_string(zg::settings::kChatHistoryLines + 4));

  // The list drops its oldest rows the same way.
  for (int i = 0; i < zg::settings::kChatHistoryLines; ++i) Receive(1, u"q", u"more");
  clock.advance(0.05);
  EXPECT_EQ(panel->historyList()->itemCount(), static_cast<size_t>(zg::settings::kChatHistoryLines));
  EXPECT_EQ(ContentOf(panel->historyList()->items().back()), "more");
}

TEST_F(GameChatTest, SendingWithoutAPlazaKeepsTheTextAndSaysSo) {
  NewChatGame* panel = AddPanel();
  notice::post(notice::kOpenChatGame, 0);
  clock.frame();
  // Nothing typed: nothing happens.
  ASSERT_TRUE(testsupport::tap(panel->sendButton()));
  EXPECT_EQ(BoxText(), "(no box)");

  // 41 ASCII characters count as 41, which is over the limit. The refusal happens before any
  // sending and leaves the text in the field to be shortened.
  ASSERT_TRUE(testsupport::typeInto(panel->input(), Repeat("a", 41), false));
  ASSERT_TRUE(testsupport::tap(panel->sendButton()));
  EXPECT_EQ(BoxText(), "Too long");
  EXPECT_EQ(panel->input()->text(), Repeat("a", 41));

  // The first box has to go, or BoxText could still find it after the second attempt.
  CloseBoxes();
  panel->input()->setText("hello");
  ASSERT_TRUE(testsupport::tap(panel->sendButton()));
  // With no plaza connected the line cannot be sent. The field is not cleared, so the player can
  // try again without typing anew.
  EXPECT_EQ(BoxText(), "Not sent");
  EXPECT_EQ(panel->input()->text(), "hello");
}

class NewestMsgTest : public GameChatTest {
 protected:
  void SetUp() override {
    GameChatTest::SetUp();
    // The maker has to be set before the LayerChat is created, because the view makes its strip
    // with it.
    LayerChat::setNewestMsgMaker([]() -> engine::Node* { return NewestMsg::create(); });
    view = engine::createAndInit<LayerChat>();
    scene->addChild(view);
    strip = dynamic_cast<NewestMsg*>(view->getNewestMsg());
    ASSERT_NE(strip, nullptr);
    opened = 0;
    notice::Router* router = new notice::Router(scene, notice::kOpenChatGame);
    // The router takes the place of the chat panel and counts the requests to open it. It refers
    // to this fixture, so TearDown destroys it before the scene goes.
    router->otherwise([this](const CUINotificationHold&) { ++opened; });
    router_.reset(router);
  }
  void TearDown() override {
    router_.reset();
    // The maker is shared by all chat views; left in place it would give later tests a strip they
    // did not ask for.
    LayerChat::setNewestMsgMaker(nullptr);
    GameChatTest::TearDown();
  }
  // Cells hang inside one another, so their own positions cannot be compared. Taken through world
  // coordinates into the strip's space, they all measure against kWindowBottom.
  float WorldY(engine::Node* cell) { return strip->toLocal(cell->worldPosition()).y; }

  LayerChat* view = nullptr;
  NewestMsg* strip = nullptr;
  int opened = 0;
  std::unique_ptr<notice::Router> router_;
};

TEST_F(NewestMsgTest, QuickLinesStackEachCarryingTheOnesBefore) {
  Receive(1, u"Ann", u"one");
  clock.advance(0.05);
  ASSERT_EQ(strip->cells().size(), 1u);
  engine::ui::ImageView* first = strip->cells()[0];
  const float height = first->contentSize().height;
  // A new cell starts one full height below the edge of the window and slides up from there.
  EXPECT_FLOAT_EQ(WorldY(first), NewestMsg::kWindowBottom - height);
  EXPECT_EQ(dynamic_cast<engine::Label*>(first->childByName("name"))->text(), "Ann:");
  EXPECT_EQ(dynamic_cast<engine::Label*>(first->childByName("text"))->text(), "one");

  clock.advance(0.1);
  Receive(2, u"Bob", u"two");
  Receive(3, u"Cy", u"[f 7]");  // an emotion makes no cell
  clock.advance(0.05);
  ASSERT_EQ(strip->cells().size(), 2u);
  engine::ui::ImageView* second = strip->cells()[1];
  EXPECT_EQ(first->parent(), second) << "the first rides on the second";
  // The older cell sits one height up inside the newer one. Moving the newest cell therefore moves
  // the whole stack, and no older cell needs a movement of its own.
  EXPECT_FLOAT_EQ(first->position().y, height);
  Receive(4, u"Di", u"three");
  clock.advance(0.05);
  ASSERT_EQ(strip->cells().size(), 3u);
  engine::ui::ImageView* third = strip->cells()[2];
  EXPECT_EQ(second->parent(), third);
  // Time for the slide to end. The third cell then rests on the edge, the second one height above
  // it and the first two heights above.
  clock.advance(0.3);
  EXPECT_FLOAT_EQ(WorldY(third), NewestMsg::kWindowBottom);
  EXPECT_FLOAT_EQ(WorldY(second), NewestMsg::kWindowBottom + height);
  EXPECT_FLOAT_EQ(WorldY(first), NewestMsg::kWindowBottom + 2 * height);
  EXPECT_TRUE(engine::screen::picture(PicturePath("game-chat-strip.png")));

  // A shown line opens the panel.
  ASSERT_TRUE(testsupport::tap(third));
  clock.frame();
  EXPECT_EQ(opened, 1);

  // All fade out within their second, and the faded lines go.
  clock.advance(2.5);
  EXPECT_TRUE(strip->cells().empty());
  // Cells are children of each other, so the child count is checked as well: no cell may stay in
  // the tree after it has left the list.
  EXPECT_EQ(strip->childCount(), 0u);
}

TEST_F(NewestMsgTest, AFadedLineDoesNotOpenThePanel) {
  Receive(1, u"Ann", u"one");
  // Adds up to 2.34 s, just short of the moment the line is removed, so the cell still exists and
  // can be tapped.
  clock.advance(0.05 + 0.3 + 1.0 + 0.99);
  ASSERT_EQ(strip->cells().size(), 1u);
  engine::ui::ImageView* cell = strip->cells()[0];
  // The fade has to stop first, or it would overwrite the opacity set below and remove the cell in
  // the middle of the test.
  cell->stopAllActions();
  cell->setOpacity(0);
  ASSERT_EQ(cell->displayedOpacity(), 0);
  testsupport::tap(cell);
  clock.frame();
  EXPECT_EQ(opened, 0);
  // The smallest opacity above 0 is enough, so the limit lies at exactly 0 and not at some faint
  // value.
  cell->setOpacity(1);
  testsupport::tap(cell);
  clock.frame();
  EXPECT_EQ(opened, 1) << "a line not quite faded still opens it";
}

TEST_F(NewestMsgTest, AStripLineOpensTheTablesPanelAndTheBackKeyHidesIt) {
  router_.reset();  // the table's panel hears "openChatGame" itself
  StandInTableView* table = StandInTableView::create(nullptr, 999);
  scene->addChild(table);
  // The fixture's own view is still in the scene and has a strip too, so the table's strip is
  // fetched from the table.
  NewestMsg* tableStrip = dynamic_cast<NewestMsg*>(table->getNewestMsg());
  ASSERT_NE(tableStrip, nullptr);
  ASSERT_NE(table->chatPanel(), nullptr);
  EXPECT_FALSE(table->chatPanel()->isVisible());
  Receive(1, u"Ann", u"come and play");
  // Covers the 0.05 s before the cell appears and its slide into the window, where it can be
  // tapped.
  clock.advance(0.4);
  ASSERT_EQ(tableStrip->cells().size(), 1u);
  ASSERT_TRUE(testsupport::tap(tableStrip->cells()[0]));
  clock.frame();
  EXPECT_TRUE(table->chatPanel()->isVisible());
  // The line came in while the panel was hidden, and it is there when the panel opens.
  ASSERT_EQ(table->chatPanel()->historyList()->itemCount(), 1u);
  testsupport::pressBack();
  EXPECT_FALSE(table->chatPanel()->isVisible());
}

TEST_F(GameChatTest, ThePickerHasTwentyFacesInTwoRows) {
  NewChatBqLayer* picker = NewChatBqLayer::create();
  scene->addChild(picker);
  EXPECT_EQ(picker->chatModeType(), 2);
  for (int face = 1; face <= 20; ++face) {
    engine::ui::Button* button = picker->faceButton(face);
    ASSERT_NE(button, nullptr);
    // The tags run from 500 for face 1 to 519 for face 20.
    EXPECT_EQ(button->tag(), 499 + face);
    EXPECT_EQ(testsupport::imageOf(button), chat::ChatFaceImage(face));
  }
  const engine::Size size = picker->faceButton(1)->contentSize();
  EXPECT_FLOAT_EQ(picker->faceButton(1)->position().x, size.width * 0.5f + 36);
  // Ten faces to a row: face 10 is nine steps of one width plus 18 to the right of face 1. Face 11
  // starts the second row, its y larger by one height plus 24.
  EXPECT_FLOAT_EQ(picker->faceButton(10)->position().x, size.width * 0.5f + 36 + (size.width + 18) * 9);
  EXPECT_FLOAT_EQ(picker->faceButton(11)->position().y, size.height * 0.5f + 32 + size.height + 24);
  // Faces are numbered from 1, so 0 and 21 are the first numbers outside the range; both give
  // null.
  EXPECT_EQ(picker->faceButton(0), nullptr);
  EXPECT_EQ(picker->faceButton(21), nullptr);
}

}  // namespace
