// The betting tutorial: progress per user and kind from the stored users, its pages over
// a banker game's table view (recording views of kinds 208 and 218 over loopback), and
// what a tap on a page does.
#include "games/common/NewGuide.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/GameLogonSink.h"
#include "games/common/NewGuideManger.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "tests/games/BankerTableFixture.h"
#include "tests/support/ScreenPicture.h"

namespace {

using bankertest::kUserID;
using Calls = std::vector<std::string>;

// The tests share the log-on sink, the logged-on user's global record and the single guide
// manager. A user has to be stored before progress can be expected for that ID, so the tests begin
// with StoreUser.
class NewGuideTest : public bankertest::BankerTableTest {
 protected:
  // Dereferences the lobby's sink without a check, so it needs a live lobby. After the lobby is
  // released, neither this nor Stored may be called.
  CGameLogonSink& Sink() { return *LobbyLogonSink(); }
  // The user's node as a log-on leaves it: current 1 and total 2 for both kinds.
  void StoreUser(DWORD userID) { Sink().StoreLogonUser(userID, "player" + std::to_string(userID), "secret"); }
  std::pair<int, int> Stored(DWORD userID, int kind) {
    // Neither value is a real step or total, so a lookup that fills nothing in shows up as {-1,
    // -1} instead of passing for stored progress.
    int current = -1;
    int total = -1;
    Sink().GetLogonUserCurGuide(userID, kind, current, total);
    return {current, total};
  }
  void LogOnAs(DWORD userID) {
    // Changes just the ID in the global user record. That is enough to switch accounts here,
    // because the guide's progress follows this ID.
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([userID](tagGlobalUserInfo& u) { u.UserData.dwUserID = userID; });
  }
  NewGuideManger* Guide() { return NewGuideManger::getInstance(); }
  template <class View>
  View* TableViewAs() {
    // Gives null when the table shows a view of another class, so callers assert the result before
    // they read its recorded calls.
    return dynamic_cast<View*>(TableView());
  }
  engine::Node* PageWidget(const char* name) {
    // The shown page is asked for on each call, so the same name finds the widget of the new page
    // after a step has turned. Null means either that no page is up or that the page has no such
    // widget.
    NewGuide* page = Guide()->shownPage();
    return page ? testsupport::findPath(page, name) : nullptr;
  }
};

TEST_F(NewGuideTest, ProgressComesFromTheStoredUserAndAFinishedKindShowsNoPage) {
  StoreUser(kUserID);
  DWORD userID = kUserID;
  // The total stays 2, so a current step of 3 lies past the last page and marks the kind as
  // finished.
  Sink().setLogonUserGuide(userID, 208, 3);
  NewGuideManger* guide = Guide();
  EXPECT_EQ(guide->getCurGuide_kind(), 0);
  EXPECT_EQ(guide->getCurGuide_num(), 1) << "before any page";

  EXPECT_FALSE(guide->showGuideLayer(208)) << "stored 3 of 2";
  EXPECT_EQ(guide->shownPage(), nullptr);
  EXPECT_EQ(guide->getCurGuide_kind(), 0) << "nothing changes";
  EXPECT_FALSE(guide->showGuideLayer(122)) << "a kind without a tutorial";

  // Away from a table a page has nowhere to go, but the kind is the current one.
  EXPECT_TRUE(guide->showGuideLayer(218));
  // The kind is taken over even though no table view could carry the page. The refused calls above
  // left it at 0.
  EXPECT_EQ(guide->getCurGuide_kind(), 218);
  EXPECT_EQ(guide->getCurGuide_num(), 1);
  // The page found no parent, so a frame has to pass before the manager can be checked for having
  // let go of it.
  clock.frame();
  EXPECT_EQ(guide->shownPage(), nullptr) << "a page that went is forgotten";

  // Only the current guide kind is written.
  guide->setGuide_num(208, 1);
  // 218 is the current kind by now, so the write of 1 for 208 is dropped and the finished 3 of 2
  // remains.
  EXPECT_EQ(Stored(kUserID, 208), std::make_pair(3, 2));
  guide->setGuide_num(218, 2);
  // For the current kind the new step reaches both the stored user and the manager's own number,
  // which the next check reads.
  EXPECT_EQ(Stored(kUserID, 218), std::make_pair(2, 2));
  EXPECT_EQ(guide->getCurGuide_num(), 2);
}

TEST_F(NewGuideTest, ANiuniuPlayerGoesThroughBothPagesAndBetsOnTheTappedArea) {
  StoreUser(kUserID);
  SitAtTable(208);
  ShowScene();
  auto* view = TableViewAs<bankertest::RecordingNiuniuView>();
  ASSERT_NE(view, nullptr);
  NewGuideManger* guide = Guide();

  ASSERT_TRUE(guide->showGuideLayer(208));
  NewGuide* page = guide->shownPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->parent(), view);
  EXPECT_EQ(page->zOrder(), NewGuide::kViewZ);
  // Putting up step 1 already selects chip 1 on the view; no tap has happened yet.
  EXPECT_EQ(view->calls, Calls{"setSeljetton 1"});
  EXPECT_EQ(testsupport::textOf(PageWidget("text")).value_or(""),
            "Welcome to the table! Tap this chip to pick it for your bets.");
  EXPECT_EQ(testsupport::imageOf(PageWidget("bg")), "Normal/guide/guide_nnbg.png");
  EXPECT_EQ(testsupport::imageOf(PageWidget("chip")), "Common/GUI/vipGUI_img.png");
  // The arrow bobs: 50 down in half a second, then back.
  engine::Node* arrow = PageWidget("arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(testsupport::imageOf(arrow), "Normal/guide/guide_arrow.png");
  const float top = arrow->position().y;
  // One leg of the bob. Its end is the lowest point, with y smaller by kArrowDrop; the second leg
  // must end exactly where the first began, or the arrow would drift with each round.
  clock.advance(NewGuide::kArrowSeconds);
  EXPECT_FLOAT_EQ(arrow->position().y, top - NewGuide::kArrowDrop);
  clock.advance(NewGuide::kArrowSeconds);
  EXPECT_FLOAT_EQ(arrow->position().y, top);

  // Another step of the kind, or another kind, leaves the page alone.
  guide->removeGuideLayer(208, 2);
  // A removal must match both the kind and the step of the shown page. Here (208, 2) has the wrong
  // step and (218, 1) the wrong kind, while 208 at step 1 is up.
  guide->removeGuideLayer(218, 1);
  EXPECT_EQ(guide->shownPage(), page);
  guide->setGuide_num(218, 7);
  // The stored user still has the 1 of 2 that StoreUser left, not the 7.
  EXPECT_EQ(Stored(kUserID, 218), std::make_pair(1, 2)) << "not the current guide kind: nothing written";
  EXPECT_EQ(guide->getCurGuide_num(), 1);

  // The chip (tag 1) turns to step 2 at once.
  ASSERT_EQ(PageWidget("chip")->tag(), NewGuide::TAG_NEXT);
  ASSERT_TRUE(testsupport::tap(PageWidget("chip")));
  // The tap replaces the page. The frame lets the old one leave the tree, so that the search by
  // name below can find just the second.
  clock.frame();
  EXPECT_EQ(Stored(kUserID, 208), std::make_pair(2, 2));
  NewGuide* second = guide->shownPage();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->step(), 2);
  EXPECT_EQ(second->parent(), view);
  EXPECT_EQ(testsupport::findPath("NewGuide"), second) << "the first page is gone";
  // By the time step 2 is up the chip has been selected once more, but nothing has been bet.
  EXPECT_EQ(view->calls, (Calls{"setSeljetton 1", "setSeljetton 1"}));
  EXPECT_EQ(testsupport::textOf(PageWidget("text2")).value_or(""), "Each area is a hand played against the banker.");
  EXPECT_EQ(testsupport::imageOf(PageWidget("light_1")), "Normal/guide/guide_nnlight.png");
  for (const char* name : {"arrow_1", "arrow_2", "arrow_3", "arrow_4"})
    EXPECT_EQ(testsupport::runningActionsOf(PageWidget(name)), 1u) << name;
  EXPECT_TRUE(engine::screen::picture("/tmp/i29-tutorial-niuniu-step2.png"));

  // The third area (tag 4): the page goes, the chip is bet on area 2, step 3 is stored.
  engine::Node* area = PageWidget("light_3");
  // The third light carries tag 4 and the tap ends as a bet on area 2. Neither the number in the
  // widget's name nor the tag is the area itself, so a change to the layout's tags changes where
  // the bet goes.
  ASSERT_EQ(area->tag(), 4);
  ASSERT_TRUE(testsupport::tap(area));
  clock.frame();
  EXPECT_EQ(guide->shownPage(), nullptr);
  EXPECT_EQ(testsupport::findPath("NewGuide"), nullptr);
  EXPECT_EQ(view->calls, (Calls{"setSeljetton 1", "setSeljetton 1", "onJettonScore 2"}));
  // The bet moves the step from 2 to 3, past the total of 2. This is the same finished state as in
  // the first test, so the next showGuideLayer is refused.
  EXPECT_EQ(Stored(kUserID, 208), std::make_pair(3, 2));
  EXPECT_FALSE(guide->showGuideLayer(208)) << "done";
}

TEST_F(NewGuideTest, ATwoEightBarPlayerBetsOnAreasOneToThree) {
  StoreUser(kUserID);
  SitAtTable(218);
  ShowScene();
  auto* view = TableViewAs<bankertest::RecordingBa28GangView>();
  ASSERT_NE(view, nullptr);
  NewGuideManger* guide = Guide();
  ASSERT_TRUE(guide->showGuideLayer(218));
  EXPECT_EQ(testsupport::textOf(PageWidget("text")).value_or(""),
            "Welcome to the table! Tap this chip to pick it for your bets.");
  EXPECT_EQ(testsupport::imageOf(PageWidget("head")), "Normal/guide/ttz_guid_head.png");
  // This kind has its own tag for the chip that turns the page, unlike the TAG_NEXT of kind 208.
  ASSERT_EQ(PageWidget("chip")->tag(), NewGuide::TAG_NEXT_BA28);
  ASSERT_TRUE(testsupport::tap(PageWidget("chip")));
  clock.frame();
  ASSERT_NE(guide->shownPage(), nullptr);
  EXPECT_EQ(guide->shownPage()->step(), 2);
  EXPECT_EQ(testsupport::imageOf(PageWidget("light_2")), "Normal/guide/ttz_guid_light_2.png");
  // A page is known to be up at this point, so null means the layout really has no fourth arrow:
  // this kind offers three areas.
  EXPECT_EQ(PageWidget("arrow_4"), nullptr);
  // Tag 7 on the first light becomes area 1 in the recorded bet. Kind 208 maps differently, with
  // tag 4 giving area 2, so the two kinds cannot share one offset.
  ASSERT_EQ(PageWidget("light_1")->tag(), 7);
  ASSERT_TRUE(testsupport::tap(PageWidget("light_1")));
  clock.frame();
  EXPECT_EQ(view->calls, (Calls{"setSeljetton 1", "setSeljetton 1", "onJettonScore 1"}));
  EXPECT_EQ(Stored(kUserID, 218), std::make_pair(3, 2));
  EXPECT_EQ(Stored(kUserID, 208), std::make_pair(1, 2)) << "the other kind is untouched";
}

TEST_F(NewGuideTest, ThePageLetsTouchesThroughAndGoesWithTheView) {
  StoreUser(kUserID);
  SitAtTable(208);
  ShowScene();
  engine::Node* view = TableView();
  ASSERT_NE(view, nullptr);
  int tableTaps = 0;
  auto* bet = engine::ui::Button::create();
  bet->setSize({200, 200});
  bet->setPosition({1800, 980});  // where no widget of the page lies
  bet->setTouchHandler([&](engine::Object*, engine::ui::TouchEvent e) {
    if (e == engine::ui::TouchEvent::Ended) ++tableTaps;
  });
  // The button is a child of the view, beside the page and not on it. The tap can therefore reach
  // it just when the page above lets touches through.
  view->addChild(bet);
  NewGuideManger* guide = Guide();
  ASSERT_TRUE(guide->showGuideLayer(208));
  ASSERT_TRUE(testsupport::tap(bet));
  EXPECT_EQ(tableTaps, 1) << "the page does not swallow";

  // Betting ends: both steps are removed, the page goes; the next betting shows step 1 again.
  guide->removeGuideLayer(208, 1);
  // Step 1 was up, so the call before took the page away and this one finds nothing. Calling for
  // both steps lets the end of betting clear the page without knowing the step.
  guide->removeGuideLayer(208, 2);
  clock.frame();
  EXPECT_EQ(guide->shownPage(), nullptr);
  ASSERT_TRUE(guide->showGuideLayer(208));
  // Removing a page does not advance the stored progress, so the tutorial resumes at the step it
  // was taken away from.
  EXPECT_EQ(guide->shownPage()->step(), 1);
  // A second call while a page is up leaves one page, not two.
  ASSERT_TRUE(guide->showGuideLayer(208));
  clock.frame();
  int pages = 0;
  // The children are counted by class, since shownPage names a single page and could not reveal a
  // second one left on the view.
  for (engine::Node* child : view->children()) pages += dynamic_cast<NewGuide*>(child) ? 1 : 0;
  EXPECT_EQ(pages, 1);

  // The view goes (the table closes): the page goes with it and is forgotten.
  view->removeFromParent(true);
  clock.frame();
  EXPECT_EQ(guide->shownPage(), nullptr);
  guide->removeGuideLayer(208, 1);  // nothing to remove
}

TEST_F(NewGuideTest, ASecondAccountStartsFromItsOwnStoredSteps) {
  StoreUser(kUserID);
  StoreUser(20002);
  DWORD first = kUserID;
  // The first account stands at step 2 and the second stays at 1, so a step carried over from one
  // account to the other would be seen.
  Sink().setLogonUserGuide(first, 208, 2);
  LogOnAs(kUserID);
  ASSERT_TRUE(Guide()->showGuideLayer(208));
  // Step 2 of 2 still counts as unfinished; a kind is refused once its step is greater than the
  // total.
  EXPECT_EQ(Guide()->getCurGuide_num(), 2);

  LogOnAs(20002);
  NewGuideManger* guide = Guide();
  ASSERT_TRUE(guide->showGuideLayer(208));
  EXPECT_EQ(guide->getCurGuide_num(), 1) << "not the first account's step";
  guide->setGuide_num(208, 2);
  // The write goes to the account logged on at that moment, which is 20002.
  EXPECT_EQ(Stored(20002, 208), std::make_pair(2, 2));
  EXPECT_EQ(Stored(kUserID, 208), std::make_pair(2, 2));

  // Without a log-on sink nothing is known, and nothing is written.
  LogOnAs(kUserID);
  // The sink goes with the lobby. The calls after this must cope with its absence, and the write
  // of 9 is there just to be survived, as no store is left to read back.
  CGameLobby::m_pGameLobby->Release();
  EXPECT_FALSE(Guide()->showGuideLayer(208));
  Guide()->setGuide_num(208, 9);
}

TEST_F(NewGuideTest, TheArrowAnimationRunsItsFourFramesForEver) {
  runScene(engine::Scene::create());
  clock.frame();
  NewGuide* page = NewGuide::create(122, 1);  // a kind without pages: no view, no layout
  ASSERT_NE(page, nullptr);
  // With no children of its own, the page adds no pictures or actions, so the arrow added below is
  // all that is animated.
  EXPECT_TRUE(page->children().empty());
  director().runningScene()->addChild(page);
  auto* arrow = engine::ui::ImageView::create();
  page->addChild(arrow);
  page->playArrowAni(arrow);
  clock.frame();
  // The first picture is read after one frame, when the animation has set it.
  std::vector<std::string> shown{testsupport::imageOf(arrow)};
  // Five more samples make six for a cycle of four: the fifth is arrow_1 again and the sixth
  // arrow_2, which shows that the animation starts over and does not stop at its last frame.
  for (int i = 0; i < 5; ++i) {
    clock.advance(NewGuide::kArrowFrameSeconds);
    shown.push_back(testsupport::imageOf(arrow));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"#arrow_1.png", "#arrow_2.png", "#arrow_3.png", "#arrow_4.png",
                                             "#arrow_1.png", "#arrow_2.png"}));
}

TEST_F(NewGuideTest, AViewThatAnswersNoneOfTheCallsKeepsTheTutorialGoing) {
  // Switched on before the player sits down and the scene is shown, because the view comes out of
  // those steps.
  bankertest::RecordingBankerSink::plainViews = true;
  StoreUser(kUserID);
  SitAtTable(208);
  ShowScene();
  engine::Node* view = TableView();
  ASSERT_NE(view, nullptr);
  NewGuideManger* guide = Guide();
  ASSERT_TRUE(guide->showGuideLayer(208));
  EXPECT_EQ(guide->shownPage()->parent(), view);
  ASSERT_TRUE(testsupport::tap(PageWidget("chip")));
  clock.frame();
  // light_1 belongs to the second page, so a successful tap also shows that the chip turned the
  // step without any answer from the view.
  ASSERT_TRUE(testsupport::tap(PageWidget("light_1")));
  clock.frame();
  EXPECT_EQ(guide->shownPage(), nullptr);
  // Progress ends at 3 of 2 just as with a recording view: storing the step does not depend on the
  // view taking the chip or the bet.
  EXPECT_EQ(Stored(kUserID, 208), std::make_pair(3, 2));
}

}  // namespace
