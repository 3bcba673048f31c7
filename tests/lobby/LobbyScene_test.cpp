// The lobby scene tells app/ while it is shown: through the up-link the start-up fills,
// from init until it goes, and an older scene going does not hide a newer one; the
// up-links of the award time and of the table framework the start-up points at it.
#include "lobby/LobbyScene.h"

#include <gtest/gtest.h>

#include "app/AppLinks.h"
#include "app/UINotificationBuffer.h"
#include "app/lib/LobbyRoot.h"
#include "app/CustomFaceManage.h"
#include "platform/engine/services/FileUtils.h"
#include "games/common/GameHostLinks.h"
#include "lobby/StoredLayer.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/lobby/LogonFixture.h"
#include "tests/support/Screen.h"
#include "ui/OnLineAwardLayer.h"

namespace {

// Built on the log-on fixture because these tests start the lobby's links themselves and decide
// when a scene comes and goes.
class LobbySceneTest : public lobbytest::LogonFixture {};

TEST_F(LobbySceneTest, TheLobbyIsShownFromInitUntilTheSceneGoes) {
  startLobby();
  // Starting up fills the links but creates no scene, so the lobby does not count as shown yet.
  EXPECT_FALSE(appLinks().LobbyShown());
  // Each held by the test alone once the frame has drained the pool.
  LobbyScene* first = engine::createAndInit<LobbyScene>();
  ASSERT_NE(first, nullptr);
  // The new scene is held by the pool until the next frame. With this retain the test becomes the
  // sole owner after that frame, and a single release destroys the scene at a known moment.
  first->retain();
  clock.frame();
  EXPECT_TRUE(appLinks().LobbyShown());
  EXPECT_EQ(LobbyScene::m_pLobbyScene.load(), first);

  LobbyScene* second = engine::createAndInit<LobbyScene>();
  ASSERT_NE(second, nullptr);
  second->retain();
  clock.frame();
  // By now the static pointer names the second scene. The first must clear it only if it still
  // names itself; otherwise the lobby would count as gone while a newer one is on screen.
  first->release();  // the old scene goes after the new one came
  EXPECT_EQ(LobbyScene::m_pLobbyScene.load(), second);
  EXPECT_TRUE(appLinks().LobbyShown());

  // The last reference goes here, so pointer and link are checked at once, with no frame in
  // between.
  second->release();
  EXPECT_EQ(LobbyScene::m_pLobbyScene.load(), nullptr);
  EXPECT_FALSE(appLinks().LobbyShown());
}


TEST_F(LobbySceneTest, TheRootPointsTheAwardTimeAndTheTableFrameworkAtTheLobby) {
  startLobby();
  appLinks().SetAwardLeaveTime(1234);
  EXPECT_EQ(OnLineAwardLayer::award_leave_time, 1234);
  // A static that later tests also see, so it goes back to the value they start from.
  OnLineAwardLayer::award_leave_time = -1;

  GameHostLinks& links = gameHostLinks();
  // The links are callable objects that can be empty, so they are tested before the first call.
  ASSERT_TRUE(links.lobbyScene && links.lobbyGameRoom && links.openStore);
  EXPECT_EQ(links.openStore(), nullptr);
  {
    // The layer makes itself known when it is constructed, so the link returns this very object.
    // The block ends its life before the lobby is created.
    StoredLayer store;
    EXPECT_EQ(links.openStore(), &store);
  }
  engine::Scene* scene = links.lobbyScene(208);
  ASSERT_NE(scene, nullptr);
  // The scene is needed beyond the reset of the director below, so the test holds a reference of
  // its own.
  scene->retain();
  LobbyScene* lobby = LobbyScene::m_pLobbyScene.load();
  ASSERT_NE(lobby, nullptr);
  const char text[] = "bye";
  runScene(scene);
  clock.frame();
  // The size is that of the array, 4 bytes for "bye" with its terminator. The item is handed over
  // to the link: the test does not free it, either here or in the call with no lobby.
  links.lobbyGameRoom(CUINotificationBuffer::create(7, 1, text, sizeof text));
  PopupLayer* box = PopupLayer::popLayer;
  ASSERT_NE(box, nullptr) << "the lobby shows the room's text";
  ASSERT_NE(box->getLabelContentText(), nullptr);
  EXPECT_EQ(box->getLabelContentText()->text(), "bye");
  // The director lets go first and the test's reference second; after the release no lobby is
  // left, which is the state the next call needs.
  director().reset();
  scene->release();
  // With no lobby the item is freed.
  links.lobbyGameRoom(CUINotificationBuffer::create(7, 1, text, sizeof text));

  // Stopping empties the links again, so nothing can call into a lobby that has been shut down.
  StopLobbyRoot();
  EXPECT_FALSE(gameHostLinks().lobbyScene);
}

using lobbytest::LobbyFixture;

// The function works on text and groups from the right. A leading minus is not a digit: "-1234"
// becomes "-1,234", while "-100" stays without a comma. An empty text stays empty.
TEST(LobbyDigits, IntTransferThreeGroupsByThousands) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},           {"7", "7"},         {"100", "100"},           {"1000", "1,000"},
      {"999999", "999,999"}, {"1234567", "1,234,567"}, {"-1234", "-1,234"}, {"-100", "-100"},
  };
  for (const auto& c : cases) EXPECT_EQ(LobbyScene::IntTransferThree(c.first), c.second) << c.first;
}

class LobbyTest : public LobbyFixture {};

TEST_F(LobbyTest, AFreshLogOnAsksForTheChartsVipMailAndTasks) {
  // The plaza must be connected before the lobby is shown, because the first requests leave while
  // the lobby starts.
  ASSERT_NO_FATAL_FAILURE(connectPlaza());
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->currentView(), LobbyScene::kViewGameList);
  // The stack is compared whole, order and the repeated 1 included, so an extra view opened at the
  // start shows up here.
  EXPECT_EQ(lobby->viewStack(), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(textOf(lobby, "Label_Name"), "Player One");
  EXPECT_EQ(textOf(lobby, "Label_Coin"), "1,234,567");
  EXPECT_TRUE(sent(101, 105)) << "the charts";
  EXPECT_TRUE(sent(101, 101)) << "the tasks";
  EXPECT_EQ(community::calls(), std::vector<std::string>{"login 10001"});
  // 0.9 s is just short of the delay and the 0.1 s below completes it, which pins the query to one
  // second.
  clock.advance(0.9);
  EXPECT_TRUE(notSent(3, 504)) << "the VIP query waits a second";
  clock.advance(0.1);
  EXPECT_TRUE(sent(3, 504));
  // The answers: the ranking fills the badge, the VIP figures the bar (500 of 999).
  ASSERT_TRUE(answered([&] { return textOf(lobby, "txt_vipbar") == "500/999"; }));
  ASSERT_TRUE(answered([&] { return textOf(lobby->mainLayout(), "nickname") == "Lucky"; }));
  auto* bar = engine::ui::findWidget(lobby, "lobby_vipbar");
  // The filled part is a share of 334 on top of a fixed 60: 500 / 999 * 334 + 60 is about 227.17.
  EXPECT_NEAR(bar->contentSize().width, 500.0f / 999.0f * 334 + 60, 0.01);
  EXPECT_EQ(LobbyScene::treasureOrderList.size(), 3u) << "the top three of four";
  // Pictures are taken after the flip, since a scene in motion would not match the stored one.
  clock.advance(LobbyScene::kFlipSeconds);
  EXPECT_TRUE(engine::screen::picture(picturePath("lobby-after-logon.png")));

  // With the second above and the flip, the clock is now past 59 s but short of 60; the next
  // second crosses the mail's interval.
  clock.advance(58.0);
  EXPECT_TRUE(notSent(3, 509));
  clock.advance(1.0);
  EXPECT_TRUE(sent(3, 509)) << "mail every 60 s";
  clock.advance(60.0);
  EXPECT_TRUE(sent(3, 509));
  // A full minute has gone by since, so a chart or VIP query that repeated like the mail would be
  // seen here.
  EXPECT_TRUE(notSent(101, 105)) << "the charts were asked once";
  EXPECT_TRUE(notSent(3, 504)) << "the VIP query was asked once";
}

TEST_F(LobbyTest, RequestsRefusedAtStartAreSentOnceMoreASecondLater) {
  // Nothing is logged on when the lobby starts: the charts and the VIP query fail.
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  // Connected after the lobby has started, so the first request for the charts has already failed
  // while the retry finds a working link.
  ASSERT_NO_FATAL_FAILURE(connectPlaza());
  // Two things fall on this second: the retry of the charts and the first VIP query, which has not
  // been sent before and so needs no retry of its own.
  clock.advance(1.0);
  EXPECT_TRUE(sent(101, 105)) << "the charts' retry";
  EXPECT_TRUE(sent(3, 504)) << "the VIP query at 1 s";
  clock.advance(2.0);
  EXPECT_TRUE(notSent(101, 105));
  EXPECT_TRUE(notSent(3, 504)) << "it went through: no retry";
}

TEST_F(LobbyTest, TheVipQueryIsRetriedOnceAndAFailedRetryIsDropped) {
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  clock.advance(1.0);  // the first VIP query fails: nothing is logged on
  // The connection comes between the failed first query and its retry, so the packet seen below
  // can only be the retry.
  ASSERT_NO_FATAL_FAILURE(connectPlaza());
  clock.advance(1.0);
  EXPECT_TRUE(sent(3, 504)) << "the one retry";
  // Three more seconds would show a second retry, if there were one.
  clock.advance(3.0);
  EXPECT_TRUE(notSent(3, 504));
}

TEST_F(LobbyTest, AReturnFromATableOpensTheDeskOfThatKind) {
  // A game kind in place of kFreshLogon marks the return from a table, and the lobby opens on that
  // kind's desk.
  LobbyScene* lobby = show(208);
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->currentView(), LobbyScene::kViewDesk);
  EXPECT_EQ(lobby->kind(), 208);
}

TEST_F(LobbyTest, TheVipBarFollowsTheChargeTotalUpToItsLevelsThreshold) {
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  auto* bar = engine::ui::findWidget(lobby, "lobby_vipbar");
  ASSERT_NE(bar, nullptr);
  struct Case {
    WORD level;
    int charge;
    int limit;
    float width;
    const char* text;
  };
  // The width stops growing at the limit while the text keeps the real total: 5000 of 999 gives
  // 334 + 60 = 394 and still reads 5000/999. A total of 0 leaves the fixed 60. The row for level 3
  // ends at 364, so the full width is not the same for every level.
  const Case cases[] = {
      {1, 500, 999, 500.0f / 999.0f * 334 + 60, "500/999"},
      {1, 5000, 999, 394, "5000/999"},
      {0, 50, 99, 50.0f / 99.0f * 334 + 60, "50/99"},
      {2, 0, 1999, 60, "0/1999"},
      {3, 2500, 1999, 364, "2500/1999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The level comes from the user data and the amounts from the links; both have to be set
    // before the update reads them.
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([&](tagGlobalUserInfo& info) { info.UserData.wDescribe24 = c.level; });
    appLinks().setVipAmounts(c.charge, c.limit);
    lobby->updateVipProgress();
    EXPECT_NEAR(bar->contentSize().width, c.width, 0.01);
    EXPECT_EQ(textOf(lobby, "txt_vipbar"), c.text);
  }
  // Without a limit the bar stays as it was.
  appLinks().setVipAmounts(10, 0);
  lobby->updateVipProgress();
  EXPECT_EQ(textOf(lobby, "txt_vipbar"), "2500/1999");
  // Puts back the level and amounts the picture shows, since the rows above have left others
  // behind.
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([&](tagGlobalUserInfo& info) { info.UserData.wDescribe24 = 1; });
  appLinks().setVipAmounts(500, 999);
  lobby->updateVipProgress();
  clock.advance(LobbyScene::kFlipSeconds);
  EXPECT_TRUE(engine::screen::picture(picturePath("lobby-vip-bar.png")));
}

TEST_F(LobbyTest, AnOrderListOfTwoFillsOnlyFirstAndSecond) {
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  std::vector<tagGPOrderList> orders(2);
  // Zeroed as a whole, so that every field the test does not set, the nicknames' tails included,
  // has a known value.
  std::memset(orders.data(), 0, sizeof(tagGPOrderList) * orders.size());
  orders[0].dwUserID = 1;
  orders[0].wFaceID = 3;
  std::memcpy(orders[0].szNickName, u"Anna", sizeof(u"Anna"));
  orders[1].dwUserID = 2;
  // Out of range on purpose: 280 - 276 = 4, so the badge shows face 4.
  orders[1].wFaceID = 280;
  // A nickname that fills its field without a terminator is still read inside it.
  for (TCHAR& c : orders[1].szNickName) c = u'b';
  // The list is replaced before the notice is posted, because the notice carries no orders and the
  // badge reads them from the task info.
  CMissionPlaza::m_pMissionPlaza->GetGameTaskInfo()->ReplaceLinessOrder(orders);
  notice::post(notice::kLobbyMission, notice::LobbyMission::kOrderList, 0);
  clock.frame();
  engine::Node* badge = engine::ui::findWidget(lobby, "top");
  ASSERT_NE(badge, nullptr);
  auto face = [&](const char* entry) {
    // The picture sits two levels below the entry: child 1 is the clip and the clip's child 1 the
    // sprite. A missing clip gives null, which the assertion below catches.
    engine::Node* clip = engine::ui::findWidget(badge, entry)->childByTag(1);
    return clip ? clip->childByTagAs<engine::Sprite>(1) : nullptr;
  };
  EXPECT_EQ(textOf(engine::ui::findWidget(badge, "first"), "nickname"), "Anna");
  // The field is full of letters with no zero at its end, so a plain string read would run on into
  // the next field; 31 letters are what the display keeps.
  EXPECT_EQ(textOf(engine::ui::findWidget(badge, "second"), "nickname"), std::string(31, 'b')) << "always ended inside its field";
  EXPECT_EQ(textOf(engine::ui::findWidget(badge, "third"), "nickname"), "");
  ASSERT_TRUE(face("first") && face("second") && face("third"));
  EXPECT_EQ(face("first")->image().name, "Common/face/lobby_face_3.jpg");
  EXPECT_EQ(face("second")->image().name, "Common/face/lobby_face_4.jpg") << "face ids wrap at 276";
  EXPECT_TRUE(face("first")->isVisible());
  // The third place has no order. Its sprite still exists but is hidden, which is why the
  // assertion above asks for all three.
  EXPECT_FALSE(face("third")->isVisible());
  EXPECT_EQ(LobbyScene::treasureOrderList.size(), 2u);
}

TEST_F(LobbyTest, OneAlertAtATime) {
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  lobby->alert("first");
  // The second alert is dropped and not queued: after the first is closed, the next text shown is
  // "third".
  lobby->alert("second");
  EXPECT_EQ(alertText(), "first");
  clock.advance(LobbyScene::kFlipSeconds);
  EXPECT_TRUE(engine::screen::picture(picturePath("lobby-alert.png")));
  closeAlert();
  lobby->alert("third");
  EXPECT_EQ(alertText(), "third");
}

TEST_F(LobbyTest, LogoutEndsInTheLogOnSceneWithThePointerClearedAndTheChestGone) {
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(OnLineAwardLayer::m_pMenuLayer, nullptr);
  // The flip into the lobby must be over before the log-out begins another one.
  clock.advance(LobbyScene::kFlipSeconds);
  lobby->askLogout();
  ASSERT_TRUE(alertOpen());
  PopupLayer* box = PopupLayer::popLayer;
  // The button may hang directly on the box or deeper in its layout, so the whole tree is searched
  // when the direct children do not have it.
  engine::Node* ok = box->childByTag(LobbyScene::TAG_LOGOUT_OK);
  if (!ok) ok = engine::ui::findWidgetByTag(box, LobbyScene::TAG_LOGOUT_OK);
  ASSERT_NE(ok, nullptr);
  clock.advance(0.5);  // the box has popped in
  ASSERT_TRUE(testsupport::tap(ok));
  EXPECT_EQ(LobbyScene::m_pLobbyScene.load(), nullptr) << "cleared before the scene changes";
  EXPECT_EQ(OnLineAwardLayer::m_pMenuLayer, nullptr);
  // The lobby object can still be read here although the static pointer is null, because the flip
  // has not finished.
  EXPECT_FALSE(lobby->listening()) << "the next scene hears the notices during the flip";
  EXPECT_EQ(community::calls().back(), "logout");
  clock.advance(0.6);
  clock.settle();
  engine::Scene* running = engine::Director::instance().runningScene();
  ASSERT_NE(running, nullptr);
  // Both names are looked up among the running scene's children, so this proves that the flip has
  // ended and the lobby has left.
  EXPECT_NE(running->childByName("LogonScene"), nullptr);
  EXPECT_EQ(running->childByName("LobbyScene"), nullptr);
}

TEST_F(LobbyTest, TheTaskListAsksForTheProgressAndPlansTheAutomaticViewOnce) {
  ASSERT_NO_FATAL_FAILURE(connectPlaza());
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  EXPECT_TRUE(sent(101, 101)) << "the task query";
  // The task list's answer (type 19, value 0) asks for the progress list.
  EXPECT_TRUE(until([&] { return SignInLayer::autoShow; }));
  EXPECT_TRUE(sent(101, 104));
  // Its answer (type 19, value 1) asks nothing more, and the plan ran once.
  clock.advance(1.0);
  EXPECT_TRUE(notSent(101, 104));
  // Posted by hand with value 0, as the server's answer would be, to show that the request for the
  // progress is tied to the list and not limited to the first one.
  notice::post(notice::kLobbyMission, notice::LobbyMission::kTaskList, 0);
  clock.frame();
  EXPECT_TRUE(sent(101, 104)) << "every list of kind 0 asks again";
}

// One row of the mail test. Each mail's three flags are, in order, whether it has an award,
// whether the award was taken and whether the mail was read. The button must light up if at least
// one mail is unread or holds an award not yet taken: {true, false, true} lights it, {true, true,
// true} does not.
struct MailCase {
  const char* name;
  std::vector<zg::sim::PlazaScript::MailFlags> flags;
  bool unread;
};

class LobbyMailTest : public LobbyFixture, public ::testing::WithParamInterface<MailCase> {};

TEST_P(LobbyMailTest, TheMailButtonShowsUnreadMailAndUntakenAwards) {
  // The script is filled before the connection, so that the server already has these mails when it
  // is asked.
  script.mailFlags = GetParam().flags;
  ASSERT_NO_FATAL_FAILURE(connectPlaza());
  LobbyScene* lobby = show(208);
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(CMissionPlaza::m_pMissionPlaza->OnGetMail(lobbytest::kPlayerID));
  // Both mails must have arrived before the notice below, or the button would be judged on half a
  // list.
  ASSERT_TRUE(until([] { return CGameLobby::m_pGameLobby->GetLists().mails().size() == 2; }));
  notice::post(notice::kLobbyMission, notice::LobbyMission::kNotifyMail, 0);
  clock.frame();
  engine::Node* button = engine::ui::findWidget(lobby, "Btn_Email");
  ASSERT_NE(button, nullptr);
  engine::Node* icon = button->childByTag(1);
  // A missing icon and a hidden one mean the same here, so the button may create it late or just
  // switch it off.
  EXPECT_EQ(icon != nullptr && icon->isVisible(), GetParam().unread);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Flags, LobbyMailTest,
                         ::testing::Values(MailCase{"ReadNoAward", {{false, false, true}, {false, false, true}}, false},
                                           MailCase{"ReadAwardTaken", {{true, true, true}, {false, false, true}}, false},
                                           MailCase{"ReadAwardNotTaken", {{false, false, true}, {true, false, true}}, true},
                                           MailCase{"NotRead", {{false, false, true}, {false, false, false}}, true}),
                         [](const ::testing::TestParamInfo<MailCase>& info) { return std::string(info.param.name); });

TEST_F(LobbyTest, TheHeadShowsTheBuiltInFaceOrTheDownloadedOne) {
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->faceImage(), nullptr);
  EXPECT_EQ(lobby->faceImage()->image().name, "Common/face/lobby_face_4.jpg") << "face 280 wraps at 276";
  EXPECT_EQ(LobbyScene::g_facePath, "Common/face/lobby_face_4.jpg");

  // A social player whose picture the head-icon store holds.
  appLinks().setPendingIdentity({1, u"123456"});
  appLinks().commitPendingIdentity();
  CustomFaceManage* faces = CustomFaceManage::getInstance();
  const std::string picture = faces->FacePath(lobbytest::kPlayerID);
  engine::FileUtils::instance()->createDirectory(faces->getCustomFacePath());
  // The content need not be a real picture: the test compares the name of the image and not what
  // it shows.
  ASSERT_TRUE(engine::FileUtils::instance()->writeText("jpeg", picture));
  ASSERT_TRUE(faces->isCustomFaceExist(lobbytest::kPlayerID));
  notice::post(notice::kLobbyMission, notice::LobbyMission::kFaceChanged, 0);
  clock.frame();
  EXPECT_EQ(lobby->faceImage()->image().name, picture);
  // A face change through the plaza shows the chosen built-in face.
  notice::post(notice::kLobbyMission, notice::LobbyMission::kFaceChanged, 1);
  clock.frame();
  EXPECT_EQ(lobby->faceImage()->image().name, "Common/face/lobby_face_4.jpg");
  // A new lobby starts with the downloaded picture.
  LobbyScene* next = show(LobbyScene::kFreshLogon);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->faceImage()->image().name, picture);
}

TEST_F(LobbyTest, TheCommunityLogInUpdatesTheProfileOnlyWhenTheNicknameDiffers) {
  LobbyScene* lobby = show(LobbyScene::kFreshLogon);
  ASSERT_NE(lobby, nullptr);
  EXPECT_FALSE(KTPlayC::isEnabled()) << "the stand-in SDK shows nothing";
  // The lobby's start has already recorded a log-in, so the list is emptied to count only what the
  // callback does.
  community::calls().clear();
  community::User same{"1", "10001", "Player One"};
  LobbyScene::loginWithGameUserCallback(true, "10001", &same, nullptr);
  EXPECT_TRUE(community::calls().empty());
  // The names differ, so the community gets the game's nickname and not the other way round.
  community::User other{"1", "10001", "old name"};
  LobbyScene::loginWithGameUserCallback(true, "10001", &other, nullptr);
  EXPECT_EQ(community::calls(), std::vector<std::string>{"updateProfile Player One"});
  community::Error error{7, "no network"};
  // On failure there is no user, just an error, so the callback must look at the success flag
  // before it touches the user.
  LobbyScene::loginWithGameUserCallback(false, "", nullptr, &error);
  EXPECT_EQ(community::calls().size(), 1u) << "a failed log-in is only traced";
}

}  // namespace
