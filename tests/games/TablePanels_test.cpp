// The table's panels: the player list and the banker list read the players of a real
// room over loopback (the stand-in room server seats them), the round banner plays on
// the manual clock and keeps touches from the table, and the score pop-up hands its
// buttons to the view. Each keeps a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/common/BankerList.h"
#include "games/common/ComResult.h"
#include "games/common/Result.h"
#include "games/common/TableUsers.h"
#include "games/common/UserList.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "platform/engine/ui/Texture.h"
#include "tests/games/TableRoom.h"
#include "ui/LanguageText.h"

namespace {

using engine::Point;
using engine::ui::TouchEvent;
using tablesupport::Seated;

// The label of a row's player button, by name.
std::string LabelText(const engine::Node* button, const std::string& name) {
  // A cast of a missing child or of a child that is no label gives null either way, so the caller
  // compares against "(none)" and the test fails with a readable text instead of crashing.
  auto* label = dynamic_cast<engine::Label*>(button->childByName(name));
  return label ? label->text() : "(none)";
}
// The nickname label: the one without a name.
std::string NameOf(const engine::Node* node) {
  // Looks at direct children only and stops at the first label whose name is empty. It serves both
  // lists: the player list passes a button inside a row, the banker list passes the row itself.
  for (const engine::Node* child : node->children())
    if (auto* label = dynamic_cast<const engine::Label*>(child); label && label->name().empty()) return label->text();
  return "(none)";
}

// Declared here because the picture tests of both fixtures call it, while its body stands at the
// end.
void PaintPanels(tablesupport::TableArtFixture& fixture);

// ---- the player list and the banker list at a table ----

class TablePanelsAtTableTest : public tablesupport::TableRoomFixture {
 protected:
  void SetUp() override {
    // The base set-up has to run first: it replaces the script with the default one, clears its
    // users and adds the player's own entry. Users pushed before it would be lost.
    TableRoomFixture::SetUp();
    ui::SetLanguageTexts({{"userList", "本桌玩家"}, {"WaitingList", "上庄列表"}});
    // Seven at table 0 with chair gaps (the player sits at chair 2), one at table 1.
    script.users.push_back(Seated(20002, u"东家", 0, 1200));
    // The scores cover a negative, a zero and a nine-digit number, which the rows must show as
    // plain decimal text without grouping.
    script.users.push_back(Seated(20003, u"Bob", 1, -40));
    script.users.push_back(Seated(20005, u"南风", 4, 880));
    script.users.push_back(Seated(20006, u"Dora", 5, 0));
    script.users.push_back(Seated(20008, u"西门庆之", 7, 123456789));
    script.users.push_back(Seated(20010, u"Zed", 9, 64));
    zg::sim::RoomUser elsewhere = Seated(30001, u"Elsewhere", 1, 10);
    // Seated puts everyone at table 0, so the table is changed afterwards. This user's chair 1 is
    // also Bob's chair at table 0, so only the table number tells the two apart.
    elsewhere.table = 1;
    script.users.push_back(elsewhere);
  }
  void SitAndSettle() {
    // An ASSERT inside a called function only leaves that function. The wrapper makes this one
    // stop too when sitting down failed.
    ASSERT_NO_FATAL_FAILURE(SitAtTable());
    std::vector<GameUserSnapshot> users;
    // Seven are the six users pushed for table 0 and the player himself; the user at table 1 must
    // not count. Each poll runs a clock frame, so that the room's messages are worked off while
    // waiting.
    ASSERT_TRUE(testsupport::waitUntil([&] { return table_users::SeatedAt(0, users) && users.size() == 7; },
                                       [&] { clock.frame(); }));
  }
  // Makes the stand-in room say that a user left the room, and waits until the game
  // has let the user go.
  void Leaves(DWORD userId) {
    const zg::sim::Bytes gone = zg::sim::BuildUserStatus(userId, 0xFFFF, 0xFFFF, US_NULL);
    ASSERT_TRUE(roomSim.send(MDM_GR_USER, SUB_GR_USER_STATUS, gone));
    GameUserSnapshot user;
    // The status message comes over the socket some time after it was sent. Only when the lookup
    // fails is the user really gone, and only then may a test refill a list and expect no row.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !table_users::FindUser(userId, user); }, [&] { clock.frame(); }));
  }
};

TEST_F(TablePanelsAtTableTest, SevenPlayersWithChairGapsMakeRowsOfThreeThreeAndOne) {
  ASSERT_NO_FATAL_FAILURE(SitAndSettle());
  UserList* list = UserList::create();
  ASSERT_NE(list, nullptr);
  scene->addChild(list);
  // The result tells success, not the number of players or rows: seven players in three rows still
  // give 1.
  EXPECT_EQ(list->addItem(0), 1);

  // Rows follow chair order and are filled without holes: the empty chairs 3, 6 and 8 take no
  // place, so chair 7 directly follows chair 5. Each button carries its chair number as its tag.
  const std::vector<std::vector<int>> chairs = {{0, 1, 2}, {4, 5, 7}, {9}};
  const std::vector<std::vector<std::string>> names = {
      {"东家", "Bob", "Player One"}, {"南风", "Dora", "西门庆之"}, {"Zed"}};
  const std::vector<std::vector<std::string>> scores = {{"1200", "-40", "5000"}, {"880", "0", "123456789"}, {"64"}};
  // Asserted, not merely expected, because the loop below indexes the rows by these counts. The
  // same holds for the child count of each row.
  ASSERT_EQ(list->list()->itemCount(), chairs.size());
  for (size_t r = 0; r < chairs.size(); ++r) {
    engine::ui::Widget* row = list->list()->item(r);
    EXPECT_EQ(row->contentSize(), engine::Size(550, 230));
    ASSERT_EQ(row->childCount(), chairs[r].size());
    for (size_t n = 0; n < chairs[r].size(); ++n) {
      SCOPED_TRACE(testing::Message() << "row " << r << ", place " << n);
      engine::Node* button = row->children()[n];
      EXPECT_EQ(button->tag(), chairs[r][n]);
      // The place in the row sets the position, not the chair: places 0, 1 and 2 start at x 14,
      // 536 and 1058. Chair 4 therefore stands at 14 again. The row's own width stays 550, so the
      // third button starts beyond it.
      EXPECT_EQ(button->position(), Point(522.0f * static_cast<float>(n) + 14, 7));
      EXPECT_EQ(button->anchor(), Point(0, 0));
      EXPECT_EQ(NameOf(button), names[r][n]);
      EXPECT_EQ(LabelText(button, "score_text"), scores[r][n]);
    }
  }

  // The score is addressed by chair. Chair 5 is the second button of the second row, whose "0"
  // becomes "-777"; an empty chair such as 3 must be ignored without touching a neighbour.
  list->setUserScore(5, -777);
  list->setUserScore(3, 1);  // nobody sits there
  EXPECT_EQ(LabelText(list->list()->item(1)->children()[1], "score_text"), "-777");
  // Checks the other six buttons too, since a wrong mapping from chair to button would change one
  // of them.
  for (size_t r = 0; r < chairs.size(); ++r)
    for (size_t n = 0; n < chairs[r].size(); ++n)
      if (chairs[r][n] != 5) {
        EXPECT_EQ(LabelText(list->list()->item(r)->children()[n], "score_text"), scores[r][n]);
      }

  // A refused table leaves the rows already shown in place; emptying the list takes a call to
  // removeAllItem.
  EXPECT_EQ(list->addItem(99), 0) << "no such table";
  EXPECT_EQ(list->addItem(-1), 0);
  EXPECT_EQ(list->list()->itemCount(), 3u);
  list->removeAllItem();
  EXPECT_EQ(list->list()->itemCount(), 0u);
}

TEST_F(TablePanelsAtTableTest, AQueuedPlayerWhoLeftAddsNoRowAndTheOthersKeepTheirOrder) {
  ASSERT_NO_FATAL_FAILURE(SitAndSettle());
  BankerList* panel = BankerList::create();
  ASSERT_NE(panel, nullptr);
  scene->addChild(panel);
  // The queue runs against the chair order (chairs 7, 1, 0), so the check on the rows shows that
  // they keep the order of the calls and are not sorted by chair.
  const std::vector<DWORD> queue = {20008, 20003, 20002};
  for (DWORD userId : queue) EXPECT_NE(panel->addItem(userId), nullptr);
  ASSERT_EQ(panel->list()->itemCount(), 3u);

  ASSERT_NO_FATAL_FAILURE(Leaves(20003));
  // The list is emptied and refilled from the same queue, with the id of the player who left still
  // in it. That id must give null and no blank row between the other two.
  panel->removeAllItem();
  std::vector<std::string> rows;
  for (DWORD userId : queue) {
    engine::ui::Widget* row = panel->addItem(userId);
    if (userId == 20003) {
      EXPECT_EQ(row, nullptr);
    }
  }
  for (engine::ui::Widget* row : panel->list()->items()) {
    EXPECT_EQ(row->contentSize(), engine::Size(600, 145));
    rows.push_back(NameOf(row));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"西门庆之", "东家"}));
  // This user is in the room and still known to it, but sits at table 1, so a lookup limited to
  // the own table finds nobody.
  EXPECT_EQ(panel->addItem(30001), nullptr) << "a player at another table is not this game's";

  panel->removeAllItem();
  EXPECT_EQ(panel->list()->itemCount(), 0u) << "an empty queue leaves an empty list";
}

TEST_F(TablePanelsAtTableTest, PictureOfThePlayerListAndTheBankerList) {
  // The art must be painted before the panels are created, as they load their images by file name.
  PaintPanels(*this);
  ASSERT_NO_FATAL_FAILURE(SitAndSettle());
  UserList* list = UserList::create();
  scene->addChild(list);
  list->addItem(0);
  const std::string players = PicturePath("table-player-list.png");
  EXPECT_TRUE(engine::screen::picture(players)) << players;

  // Taken off the scene so that the second picture shows the banker list alone over the table.
  list->removeFromParent();
  BankerList* panel = BankerList::create();
  scene->addChild(panel);
  // The last id is the player's own, who may stand in the queue like anyone else.
  for (DWORD userId : {20008, 20002, 10001}) panel->addItem(userId);
  const std::string bankers = PicturePath("table-banker-list.png");
  EXPECT_TRUE(engine::screen::picture(bankers)) << bankers;
}

// ---- without a game ----

class TablePanelsTest : public tablesupport::TableArtFixture {};

// No room is entered here, so there is no table to read. Both lists must still be creatable and
// answer 0 or null, leaving no row behind.
TEST_F(TablePanelsTest, WithoutAGameTheListsShowNobody) {
  UserList* list = UserList::create();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->addItem(0), 0);
  EXPECT_EQ(list->list()->itemCount(), 0u);
  BankerList* panel = BankerList::create();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->addItem(20002), nullptr);
  EXPECT_EQ(panel->list()->itemCount(), 0u);
}

TEST_F(TablePanelsTest, EachPanelHandsItsButtonsToTheView) {
  ui::SetLanguageTexts({{"resultOk", "确定"}, {"userList", "本桌玩家"}, {"WaitingList", "上庄列表"}});
  std::vector<int> heard;
  auto handler = [&](engine::Object* sender, TouchEvent event) {
    // A tap also reports its press, so only the Ended event is noted; otherwise each tap would add
    // its tag twice.
    if (event == TouchEvent::Ended) heard.push_back(dynamic_cast<engine::Node*>(sender)->tag());
  };
  UserList* list = UserList::create();
  list->onCallback(handler);
  BankerList* bankers = BankerList::create();
  bankers->onCallback(handler);
  Result* result = Result::create();
  ASSERT_NE(result, nullptr);
  result->onCallback(handler);
  EXPECT_FALSE(result->backButton()->isVisible());
  EXPECT_EQ(result->okButton()->titleText(), "确定");
  ASSERT_NE(result->m_MyLabel, nullptr);
  ASSERT_NE(result->m_BankLabel, nullptr);

  // The panels go on the scene one at a time, each removed before the next, so that none lies over
  // another's button when it is tapped.
  for (engine::Node* panel : {static_cast<engine::Node*>(list), static_cast<engine::Node*>(bankers),
                              static_cast<engine::Node*>(result)}) {
    scene->addChild(panel);
    engine::ui::Widget* button = panel == list      ? static_cast<engine::ui::Widget*>(list->closeButton())
                                 : panel == bankers ? static_cast<engine::ui::Widget*>(bankers->closeButton())
                                                    : static_cast<engine::ui::Widget*>(result->okButton());
    EXPECT_TRUE(testsupport::tap(button));
    panel->removeFromParent();
  }
  // The back button is hidden, so its event is fired on the widget directly instead of by a tap on
  // the screen. It comes last, which is why its tag ends the expected list.
  result->backButton()->fireTouchEvent(TouchEvent::Ended);
  EXPECT_EQ(heard, (std::vector<int>{UserList::kCloseTag, BankerList::kCloseTag, Result::kOkTag, Result::kBackTag}));
}

// The frame a banner's sprite shows.
std::string FrameOf(const ComResult* banner) {
  // Relies on the banner's sprite being its last child. Adding another child after it in the
  // banner would make this answer "(no banner)".
  auto* sprite = dynamic_cast<engine::Sprite*>(banner->children().back());
  return sprite ? sprite->image().name : "(no banner)";
}

TEST_F(TablePanelsTest, TheBannerPlaysItsFramesAtOnceOrAfterItsDelay) {
  ComResult* banner = ComResult::create();
  scene->addChild(banner);
  // The arguments are the type, the number of runs and the delay in seconds before the first
  // frame.
  ASSERT_TRUE(banner->setResult(COM_RESULT_PASS_LOST, 1, ComResult::kNoDelay));
  auto* sprite = dynamic_cast<engine::Sprite*>(banner->children().back());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->position(), Point(960, 540));
  EXPECT_EQ(sprite->scale(), 1.5f);
  EXPECT_TRUE(sprite->isVisible());
  // The half step keeps every later check in the middle of a frame, away from its edges. The
  // checks fall at 0.05 s (frame 1), 0.15 s (frame 2), 2.15 s (frame 22, shown from 2.1 to 2.2)
  // and 2.25 s, when the run is over.
  clock.advance(0.05);
  EXPECT_EQ(FrameOf(banner), "Common/ComResult/pass_lost_1.png");
  clock.advance(0.1);
  EXPECT_EQ(FrameOf(banner), "Common/ComResult/pass_lost_2.png");
  clock.advance(2.0);
  EXPECT_EQ(FrameOf(banner), "Common/ComResult/pass_lost_22.png");
  EXPECT_EQ(sprite->runningActionCount(), 1u);
  clock.advance(0.1);
  EXPECT_EQ(sprite->runningActionCount(), 0u) << "22 frames at 0.1 s, once";
  EXPECT_EQ(banner->parent(), scene) << "the view removes the banner";

  ComResult* tie = ComResult::create();
  scene->addChild(tie);
  // Two runs of 17 frames after 2 s: the first lasts from 2.0 to 3.7 s, the second from 3.7 to 5.4
  // s. The checks below fall at 1.95, 2.05, 3.65, 3.75 and 5.45 s, and the last frame stays on
  // show at the end.
  ASSERT_TRUE(tie->setResult(COM_RESULT_TIE, 2, 2));
  auto* tieSprite = dynamic_cast<engine::Sprite*>(tie->children().back());
  clock.advance(1.95);
  EXPECT_FALSE(tieSprite->isVisible()) << "nothing for 2 s";
  clock.advance(0.1);
  EXPECT_TRUE(tieSprite->isVisible());
  EXPECT_EQ(FrameOf(tie), "Common/ComResult/Tie_1.png");
  clock.advance(1.6);
  EXPECT_EQ(FrameOf(tie), "Common/ComResult/Tie_17.png");
  clock.advance(0.1);
  EXPECT_EQ(FrameOf(tie), "Common/ComResult/Tie_1.png") << "the second run";
  clock.advance(1.7);
  EXPECT_EQ(tieSprite->runningActionCount(), 0u);
  EXPECT_EQ(FrameOf(tie), "Common/ComResult/Tie_17.png");
}

TEST_F(TablePanelsTest, ATypeOutsideTheTableAddsNothing) {
  ComResult* banner = ComResult::create();
  for (int type : {4, -1, 100}) {
    EXPECT_FALSE(banner->setResult(type, 1, -1));
    EXPECT_EQ(ComResult::frameCount(type), 0);
  }
  EXPECT_EQ(banner->childCount(), 0u);
  // The counts for types 0 to 3, in that order. They match the last frame numbers in the pre-cache
  // test, and the two must change together.
  const int counts[] = {16, 22, 15, 17};
  for (int type = 0; type < 4; ++type) EXPECT_EQ(ComResult::frameCount(type), counts[type]);
}

TEST_F(TablePanelsTest, TouchesStopAtTheBanner) {
  int taps = 0;
  auto* under = engine::ui::Button::create();
  under->setSize({300, 300});
  under->setPosition(960, 540);
  under->setTouchHandler([&](engine::Object*, TouchEvent event) { taps += event == TouchEvent::Ended ? 1 : 0; });
  scene->addChild(under);
  // Shows first that the button hears a tap when nothing covers it, so that the silence later can
  // only come from the banner.
  ASSERT_TRUE(testsupport::tap(under));
  EXPECT_EQ(taps, 1);
  ComResult* banner = ComResult::create();
  scene->addChild(banner, 5);
  EXPECT_TRUE(testsupport::tap(under)) << "the banner takes it";
  // This point lies outside the button. The banner has been given no result and so has no sprite,
  // yet it takes touches in the screen's corner as well.
  EXPECT_TRUE(testsupport::tapAt({20, 20}));
  EXPECT_EQ(taps, 1);
  banner->removeFromParent();
  clock.frame();
  ASSERT_TRUE(testsupport::tap(under));
  EXPECT_EQ(taps, 2);
}

TEST_F(TablePanelsTest, ThePreCachesLoadEachBannersFramesFromOne) {
  struct Case {
    void (*load)();
    const char* first;
    const char* last;
    const char* beyond;
  };
  const Case cases[] = {
      {&ComResult::preCacheBa28GangBankerWinImages, "pass_kill_1", "pass_kill_16", "pass_kill_17"},
      {&ComResult::preCacheBa28GangPlayerWinImages, "pass_lost_1", "pass_lost_22", "pass_lost_23"},
      {&ComResult::preCacheCoBaccaratBankerWinImages, "banker_win_1", "banker_win_15", "banker_win_16"},
      {&ComResult::preCacheCoBaccaratTieImages, "Tie_1", "Tie_17", "Tie_18"},
  };
  engine::TextureCache& cache = engine::TextureCache::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const std::string folder = "Common/ComResult/";
    // Without this check a frame cached earlier would let the test pass even if the loader did
    // nothing.
    EXPECT_FALSE(cache.contains(folder + c.first + ".png"));
    c.load();
    EXPECT_TRUE(cache.contains(folder + c.first + ".png"));
    EXPECT_TRUE(cache.contains(folder + c.last + ".png"));
    EXPECT_FALSE(cache.contains(folder + c.beyond + ".png"));
    // Cuts the final "1" off the first name and puts "0" there, so "pass_kill_1" gives
    // "pass_kill_0.png". This works only while each first name ends in a single digit.
    EXPECT_FALSE(cache.contains(folder + std::string(c.first).substr(0, std::string(c.first).size() - 1) + "0.png"));
  }
}

TEST_F(TablePanelsTest, PictureOfTheScorePopUpAndABanner) {
  ui::SetLanguageTexts({{"resultOk", "确定"}});
  PaintPanels(*this);
  // One picture for each of the 15 frames, with red rising from 156 to 240, so the shade in the
  // saved picture tells which frame was showing. More than 17 frames would overflow the byte.
  for (int n = 1; n <= 15; ++n)
    Paint("Common/ComResult/banker_win_" + std::to_string(n) + ".png", 640, 220,
          {static_cast<uint8_t>(150 + 6 * n), 40, 40, 255});
  Result* result = Result::create();
  scene->addChild(result);
  result->m_MyLabel->setText("$ 1200");
  result->m_BankLabel->setText("$ -300");
  const std::string score = PicturePath("table-result.png");
  EXPECT_TRUE(engine::screen::picture(score)) << score;

  result->removeFromParent();
  ComResult* banner = ComResult::create();
  scene->addChild(banner);
  ASSERT_TRUE(banner->setResult(COM_RESULT_BANKER_WIN, 1, ComResult::kNoDelay));
  // At 0.75 s the eighth frame is up (0.7 to 0.8 s), painted with red 198.
  clock.advance(0.75);
  const std::string path = PicturePath("table-banner.png");
  EXPECT_TRUE(engine::screen::picture(path)) << path;
}

// Backgrounds and boards of the panels, so the picture shows their shapes.
void PaintPanels(tablesupport::TableArtFixture& fixture) {
  struct Art {
    const char* file;
    float w, h;
    engine::Color4 colour;
  } const art[] = {
      {"Common/table.png", 1920, 1080, {20, 90, 50, 255}},
      {"Common/UserList_1/ul_ulbg.png", 1660, 900, {40, 30, 60, 255}},
      {"Common/UserList_1/ul_top.png", 1660, 130, {90, 60, 120, 255}},
      {"Common/UserList_1/ul_ubg.png", 500, 215, {70, 55, 100, 255}},
      {"Common/UserList_1/ul_user.png", 150, 150, {200, 200, 220, 255}},
      {"Common/UserList_1/ul_jet.png", 50, 50, {230, 180, 40, 255}},
      {"Common/BankerList_1/bg.png", 760, 880, {60, 40, 30, 255}},
      {"Common/BankerList_1/bg-2.png", 680, 700, {90, 65, 45, 255}},
      {"Common/BankerList_1/user.png", 120, 120, {200, 200, 220, 255}},
      {"Normal/Common/Game/resultBg.png", 900, 560, {50, 40, 90, 255}},
      {"Normal/Common/Game/resultOk.png", 240, 90, {60, 160, 70, 255}},
  };
  // Paint writes into the scratch folder, which is searched first, so these plain shapes are found
  // ahead of other art of the same name. The table sprite below needs its file from this loop.
  for (const Art& a : art) fixture.Paint(a.file, a.w, a.h, a.colour);
  auto* table = engine::Sprite::create("Common/table.png");
  // Anchored at its lower left corner, the sprite covers the screen from the origin. Its order of
  // -1 keeps it beneath panels added before or after it, and a scene must already be running.
  table->setAnchor({0, 0});
  engine::Director::instance().runningScene()->addChild(table, -1);
}

}  // namespace
