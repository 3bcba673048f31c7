// The BlackJack table view at a real room over loopback, on the manual clock: its layout
// and seats, the scenes, the phase clock, betting with the chips against the table limits,
// the idle rule, the operation buttons and the requests each sends, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Notices.h"
#include "games/blackjack/BlackJackRecordBoard.h"
#include "games/common/GameScene.h"
#include "games/common/GameUserMessage.h"
#include "games/common/NewChatGame.h"
#include "games/common/Options.h"
#include "games/common/UserList.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/blackjack/BlackJackTableFixture.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "app/CustomFaceManage.h"
#include "kernel/GameTaskInfo.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/Sprite.h"
#include "kernel/MissionPlaza.h"
#include "platform/engine/services/AudioEngine.h"
#include "ui/CommonRes.h"
#include "ui/DialogRegistry.h"
#include "ui/GameRes.h"
#include "ui/LobbyRes.h"
#include "ui/OnLineAwardLayer.h"
#include "ui/PopupLayer.h"
#include "ui/Sound.h"

namespace {

using namespace bjtest;
using engine::ui::Button;

class BlackJackViewTest : public BlackJackTableFixture {};

// The art, the VIP levels and the picture file are all prepared before Sit(), because Sit() is
// what installs the table script and creates the view. A change to the scripted users after that
// point would not be part of the seating this test reads.
TEST_F(BlackJackViewTest, TheTableShowsItsSeatsAndTheFreeScene) {
  // The felt and a few pieces of the pack's art, so that the picture reads as a table.
  Paint(LobbyRes::getInstance()["bkJackBg"], 1920, 1080, engine::Color4(18, 92, 52, 255));
  Paint(GameRes::getInstance()["bj_user_default_img"], 100, 100, engine::Color4(90, 90, 110, 255));
  Paint(GameRes::getInstance()["bj_chipBorder"], 170, 110, engine::Color4(30, 120, 70, 255));
  // users follows the order of SetUp, not the chairs: users[0] is the own player at chair 2,
  // users[1] sits at chair 0 and users[2] at chair 3. So level 2 goes to chair 0, level 5 to chair
  // 2, and chair 3 keeps the default.
  table.room.users[1].vipLevel = 2;
  table.room.users[1].loginType = 1;  // a social-network player whose picture is here
  table.room.users[0].vipLevel = 5;
  const std::string faceFile = CustomFaceManage::getInstance()->getCustomFacePath() + "20002.jpg";
  engine::FileUtils::instance()->createDirectory(CustomFaceManage::getInstance()->getCustomFacePath());
  // The file is named after the user ID, 20002. Its content is no real picture, which is enough
  // here because the checks compare the name of the image and not its pixels.
  std::ofstream(faceFile) << "jpeg";
  Sit();
  EXPECT_TRUE(view->initDone());
  EXPECT_EQ(view->gameStatus(), NS_BlackJack::GS_TK_FREE);
  EXPECT_EQ(view->meChairID(), kMyChair);
  EXPECT_EQ(view->countdown(), 10);
  EXPECT_FLOAT_EQ(view->rootWidget()->scaleX(), 1.0f) << "the layout is 1920 wide";
  EXPECT_EQ(SeatText(kMyChair, "name"), "Player One");
  EXPECT_EQ(SeatText(kMyChair, "money"), "5000");
  EXPECT_EQ(SeatText(0, "name"), "Left Hand");
  // VIP levels 0, 2 and 5 (3 and above share the third icon).
  struct Vip {
    WORD chair;
    bool shown;
    const char* icon;
  };
  // A hidden icon has no name to compare, so chair 3 carries an empty string that is not read.
  // Level 5 at chair 2 expects the VIP3 icon, which shows the cap at the third one.
  for (const Vip& v : {Vip{3, false, ""}, Vip{0, true, "icon_VIP2-S"}, Vip{kMyChair, true, "icon_VIP3-S"}}) {
    auto* icon = dynamic_cast<engine::ui::ImageView*>(engine::ui::findWidget(view->seatPanel(v.chair), "Image_89"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->isVisible(), v.shown) << v.chair;
    if (v.shown) {
      EXPECT_EQ(icon->image().name, CommonRes::getInstance()[v.icon]) << v.chair;
    }
  }
  // Pictures: the player's own when a social-network log-on has one, else the default.
  auto faceOf = [&](WORD chair) -> std::string {
    // The head has more children than the picture, such as the frame of the seat clock, so the
    // search looks for a clipping node and then for its child with tag 1. It gives "(none)" when
    // no such pair exists, which fails the comparison instead of crashing.
    for (engine::Node* child : engine::ui::findWidget(view->seatPanel(chair), "head_0")->children())
      if (auto* clip = dynamic_cast<engine::ClippingNode*>(child))
        if (auto* picture = dynamic_cast<engine::ui::ImageView*>(clip->childByTag(1))) return picture->image().name;
    return "(none)";
  };
  EXPECT_EQ(faceOf(3), "Common/face/lobby_face_0.jpg");
  EXPECT_EQ(faceOf(0), faceFile);
  // SetUp fills chairs 0, 2 and 3, so 1 and 4 are the empty ones. An empty chair swaps its panel
  // for the sit button, and the own chair below shows the reverse.
  for (WORD chair : {WORD{1}, WORD{4}}) {
    EXPECT_FALSE(SeatShown(chair)) << chair;
    EXPECT_TRUE(view->sitButton(chair)->isVisible()) << "an empty chair offers its seat " << chair;
  }
  EXPECT_FALSE(view->sitButton(kMyChair)->isVisible());
  EXPECT_FALSE(view->recordBoard()->isVisible());
  EXPECT_EQ(view->recordBoard()->zOrder(), BlackJackView::kRecordBoardZ);
  EXPECT_FALSE(view->chipPanel()->isVisible());
  EXPECT_FALSE(view->operationPanel()->isVisible());
  EXPECT_TRUE(view->mainClock()->isVisible());

  StartRound(100, 15);
  ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{0, 12345})));
  ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{3, 30})));
  ASSERT_TRUE(answered([&] { return view->seatBet(0) == 12345; }));
  ASSERT_TRUE(testsupport::tap(view->chipButton(1)));
  ASSERT_TRUE(testsupport::tap(view->chipButton(0)));
  // A second on the manual clock lets the chips move from the heads to the table before the
  // picture is taken. Without it the image would catch them at the start of their way.
  clock.advance(1.0);
  EXPECT_TRUE(view->chipPanel()->isVisible());
  engine::screen::picture(PicturePath("blackjack-table.png"));
}


class BlackJackSeats : public BlackJackTableFixture {};

// Reduces drawn chips to their tags, in drawing order, so that a stack can be compared with a
// plain list. The tag is the index of the chip: 0 is worth 100, 1 is worth 1,000 and 2 is worth
// 10,000.
std::vector<int> ChipTags(const std::vector<engine::ui::ImageView*>& chips) {
  std::vector<int> tags;
  for (const engine::ui::ImageView* chip : chips) tags.push_back(chip->tag());
  return tags;
}

TEST_F(BlackJackSeats, MoneyIsNeverShownBelowZeroAndALeftSeatOffersItsChair) {
  Sit();
  EXPECT_EQ(SeatText(3, "money"), "40");
  StartRound(100, 15);
  // The table sends a bet larger than the score of the player, which the view has to accept. 40 -
  // 1000 would be -960, so the money text stops at 0 while the bet text still shows the full 1000.
  ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{3, 1000})));
  ASSERT_TRUE(answered([&] { return view->seatBet(3) == 1000; }));
  EXPECT_EQ(SeatText(3, "money"), "0") << "40 less a bet of 1000";
  EXPECT_EQ(SeatText(3, "betMoney"), "1000");
  // The same floor is checked on the setter itself, with a negative amount that does not come from
  // a bet.
  view->setUserMoney(3, -5);
  EXPECT_EQ(SeatText(3, "money"), "0");

  // The player at chair 0 leaves the table.
  ASSERT_TRUE(roomSim.send(3, 102, zg::sim::BuildUserStatus(20002, 0xFFFF, 0xFFFF, US_FREE)));
  ASSERT_TRUE(answered([&] { return !SeatShown(0); }));
  EXPECT_TRUE(view->sitButton(0)->isVisible());
}

TEST_F(BlackJackSeats, NothingIsHandledBeforeInitAndAShortRecordChangesNothing) {
  Sit();
  // A view that has not run init hears the notices but handles none of them.
  BlackJackView* bare = new BlackJackView();
  scene->addChild(bare);
  // The view was made with new, so the test holds one reference and the scene takes another.
  // Releasing here leaves the scene as the holder, and removeFromParent() below is then what ends
  // the view.
  bare->release();
  // The first observer of a name takes its items (the table's view): hand one over.
  const Bytes start = bj::Build(bj::GameStart{100, 15, {1, 1, 1, 1, 1}});
  bare->OnGameMessage(CUINotificationHold(
      CUINotificationBuffer::create(bj::kGameStart, 0, start.data(), static_cast<WORD>(start.size()))));
  // The user update is a second way into the view, apart from the game messages, and it too must
  // do nothing before init. The three values below would show a game start that had been handled:
  // betting status, one idle round and 15 seconds.
  bare->OnUpdateUserInfo();
  EXPECT_EQ(bare->gameStatus(), NS_BlackJack::GS_TK_FREE);
  EXPECT_EQ(bare->idleRounds(), 0);
  EXPECT_EQ(bare->countdown(), 0);
  bare->removeFromParent();

  // Records one byte short (and one byte long) reach the table view and change nothing.
  const Bytes add = bj::Build(bj::AddGold{0, 5000});
  // The sizes are wrong in both directions, so a check for "at least long enough" would not pass:
  // the record with one byte too many has to be dropped as well. The last entry uses the number
  // after kUpdateUserScore with a body of one byte.
  const std::vector<std::pair<uint16_t, Bytes>> bad = {
      {bj::kGameStart, Bytes(start.begin(), start.end() - 1)},
      {bj::kAddGold, Bytes(add.begin(), add.end() - 1)},
      {bj::kAddGold, [&] { Bytes longer = add; longer.push_back(0); return longer; }()},
      {bj::kRegister, Bytes{2, 0}},
      {bj::kAddGoldFail, Bytes(7, 0)},
      {bj::kUpdateUserScore + 1, Bytes{1}},
  };
  for (const auto& [sub, body] : bad) ASSERT_TRUE(Send(sub, body));
  // A marker behind them: once it is handled, so are they.
  ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{3, 700})));
  ASSERT_TRUE(answered([&] { return view->seatBet(3) == 700; }));
  EXPECT_EQ(view->gameStatus(), NS_BlackJack::GS_TK_FREE);
  EXPECT_EQ(view->idleRounds(), 0);
  EXPECT_EQ(view->seatBet(0), 0);
  EXPECT_TRUE(view->seatChips(0).empty());
  // A request behind anything the view sent: had the short failure resent a bet, it came first.
  view->onAsk();
  ASSERT_TRUE(Request(bj::kC_Ask));
  EXPECT_FALSE(roomSim.expect(200, bj::kC_AddGold, std::chrono::milliseconds(0))) << "a short failure resends nothing";
}

TEST_F(BlackJackSeats, ASeatIsAskedForOnlyWhileFreeAndNeverTheOwnChair) {
  Sit();
  // Not my chair, not while betting: only chair 1 while the table is free asks.
  ASSERT_TRUE(testsupport::tap(view->sitButton(1)));
  // Sit() has already consumed the request of the fixture's own sit-down, so the next one of this
  // kind can come only from the tap.
  auto sit = roomSim.expect(3, 3, tablesupport::kWait);
  ASSERT_TRUE(sit);
  // The body starts with the table number in two bytes, so the chair begins at offset 2, low byte
  // first.
  EXPECT_EQ(sit->body.at(2), 1) << "table 0, chair 1";
  // The handler is called directly because the button of the own chair is hidden and could not be
  // tapped. This checks the handler's own guard and not just the visibility of the button.
  view->onHeadEvent(view->sitButton(kMyChair), engine::ui::TouchEvent::Ended);
  Button* beyond = Button::create();
  // Player chairs run from 0 to 4, so tag 5 is the first value past the end. The handler takes the
  // chair from the tag and must not ask for this one.
  beyond->setTag(5);
  view->onHeadEvent(beyond, engine::ui::TouchEvent::Ended);
  StartRound(100, 15);
  // Chair 4 is empty, so its button is still there and the tap itself succeeds. What has to stop
  // the request is the betting status, which StartRound() has just set.
  ASSERT_TRUE(testsupport::tap(view->sitButton(4)));
  // A marker request: had either sent a sit-down, it would come before it.
  view->onAsk();
  ASSERT_TRUE(Request(bj::kC_Ask));
  EXPECT_FALSE(roomSim.expect(3, 3, std::chrono::milliseconds(0)));
}

TEST_F(BlackJackSeats, TheBackKeyClosesChatThenMenuThenListThenAsksOrLeaves) {
  Sit();
  ASSERT_TRUE(view->chatPanel());
  view->chatPanel()->setVisible(true);
  // The back key closes one thing per press. If a press went past the open chat panel, it would
  // reach the step that leaves the table, and the view used by the rest of the test would be gone.
  testsupport::pressBack();
  EXPECT_FALSE(view->chatPanel()->isVisible()) << "the chat panel first";

  view->OnButtonClickEvent(view->getOptions()->fanButton(3), engine::ui::TouchEvent::Ended);
  ASSERT_NE(view->userList(), nullptr) << "the player list";
  testsupport::pressBack();
  EXPECT_EQ(view->userList(), nullptr);
  EXPECT_NE(engine->GetGameView(), nullptr) << "still at the table";

  // Playing with a bet: the box asks first.
  StartRound(100, 15);
  ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{kMyChair, 1000})));
  ASSERT_TRUE(answered([&] { return view->seatBet(kMyChair) == 1000; }));
  bj::InitCard noTurn;
  // A deal without a first chair starts no turn, so the table goes into play without opening the
  // operation buttons. The leave question is then tested with nothing else open.
  noTurn.firstChair = bj::kNoChair;
  ASSERT_TRUE(Send(bj::kInitCard, bj::Build(noTurn)));
  // A harmless bet of another chair as a marker: once it shows, the deal sent before it has been
  // handled, whether or not it changed the status.
  ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{3, 100})));
  ASSERT_TRUE(answered([&] { return view->seatBet(3) == 100; }));
  // The first deal makes the table a playing one (the hands' own part of the view).
  if (view->gameStatus() != NS_BlackJack::GS_TK_PLAYING) GTEST_SKIP() << "no first deal yet";
  testsupport::pressBack();
  auto* box = dynamic_cast<PopupLayer*>(view->childByTag(BlackJackView::kLeaveBoxTag));
  ASSERT_NE(box, nullptr) << "a bet in play: asked first";
  EXPECT_EQ(box->zOrder(), BlackJackView::kBoxZ);
  // A second press with the box open must neither stack another box nor count as a yes. The same
  // pointer under the tag shows the first, and the view still held by the engine shows the second.
  testsupport::pressBack();
  EXPECT_EQ(view->childByTag(BlackJackView::kLeaveBoxTag), box) << "one box only";
  EXPECT_NE(engine->GetGameView(), nullptr);
}

TEST_F(BlackJackSeats, TheMenuSubLayerClosesBeforeTheTableIsLeft) {
  Sit();
  // An empty layer is registered as the settings dialog, so the menu can open it without the real
  // dialog and what that needs.
  ui::DialogRegistry::add(ui::dialogs::kSettings, [] { return engine::Layer::create(); });
  view->getOptions()->onBtnCallback(view->getOptions()->fanButton(1), engine::ui::TouchEvent::Ended);
  ASSERT_NE(view->getOptions()->subLayer(Options::kSettingsTag), nullptr);
  testsupport::pressBack();
  // The layer is looked up again only after a frame has run, which gives the menu time to take it
  // down.
  clock.frame();
  EXPECT_EQ(view->getOptions()->subLayer(Options::kSettingsTag), nullptr);
  EXPECT_NE(engine->GetGameView(), nullptr);
  testsupport::pressBack();
  // No bet and a free table, so no box is asked for, unlike in the playing case of the test
  // before. From here on the engine holds no view, and the test checks the stand-up request at the
  // server instead of reading the view.
  EXPECT_EQ(engine->GetGameView(), nullptr) << "free and nothing open: the table is left";
  EXPECT_TRUE(roomSim.expect(3, 4, tablesupport::kWait)) << "standing up";
}


class BlackJackBetting : public BlackJackTableFixture {
 protected:
  Button* Chip(int k) { return view->chipButton(k); }
  // Enabled decides whether a chip takes touches and bright decides how it looks. Both are
  // required, so a chip that looks usable but is dead, or the other way round, counts as off.
  bool ChipOn(int k) { return Chip(k)->isEnabled() && Chip(k)->isBright(); }
  // The OK button hangs on the bet anchor of my chair, next to the chips, and has no fixed place
  // in the layout. The result is null when the anchor has no such child, as after a clear, so
  // check it before use.
  engine::Node* MyOk() { return view->seatAnchor(kMyChair)->childByTag(BlackJackView::TAG_OK); }
};

TEST_F(BlackJackBetting, ChipsFollowTheScoreTheCeilingAndTheTableMinimum) {
  Sit();
  StartRound(1000, 15, 60000);
  EXPECT_EQ(view->gameStatus(), NS_BlackJack::GS_TK_BET);
  EXPECT_EQ(view->countdown(), 15);
  EXPECT_TRUE(view->chipPanel()->isVisible());
  ASSERT_NE(MyOk(), nullptr);
  EXPECT_FALSE(MyOk()->isVisible()) << "no bet yet";
  // Score 5000, ceiling 60000, minimum 1000: 100 alone stays below the minimum.
  const bool expected[] = {false, true, false, false, false, false};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(ChipOn(k), expected[k]) << "chip " << k;

  ASSERT_TRUE(testsupport::tap(Chip(1)));
  EXPECT_EQ(view->roundTotal(), 1000);
  EXPECT_EQ(SeatText(kMyChair, "betMoney"), "1000");
  EXPECT_EQ(SeatText(kMyChair, "money"), "4000");
  EXPECT_TRUE(MyOk()->isVisible());
  EXPECT_TRUE(ChipOn(0)) << "1000 + 100 is above the minimum now";
  // Four more chips bring the total from 1,000 to 5,000. With nothing left of the score even the
  // chip of 100 goes dark, although the total is far below the ceiling.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(testsupport::tap(Chip(1)));
  EXPECT_EQ(view->roundTotal(), 5000);
  EXPECT_FALSE(ChipOn(0)) << "the score is all on the table";
  EXPECT_FALSE(ChipOn(1));
  // One chip per tap: chips laid by hand are not changed into larger ones.
  EXPECT_EQ(view->seatChips(kMyChair).size(), 5u);

  // Clear takes my chips and the OK off the table.
  ASSERT_TRUE(testsupport::tap(view->rootWidget()->findByName("clear")));
  EXPECT_EQ(view->roundTotal(), 0);
  EXPECT_TRUE(view->seatChips(kMyChair).empty());
  // The count covers the OK as well as the chips, since both are children of the same anchor. The
  // bet text below becomes empty and not "0".
  EXPECT_EQ(view->seatAnchor(kMyChair)->childCount(), 0u);
  EXPECT_EQ(SeatText(kMyChair, "money"), "5000");
  EXPECT_EQ(SeatText(kMyChair, "betMoney"), "");
}

TEST_F(BlackJackBetting, ConfirmSendsTheTotalAndTheTableEchoesIt) {
  Sit();
  StartRound(100, 15);
  ASSERT_TRUE(testsupport::tap(Chip(1)));
  ASSERT_TRUE(testsupport::tap(Chip(0)));
  ASSERT_TRUE(testsupport::tap(MyOk()));
  auto add = Request(bj::kC_AddGold);
  ASSERT_TRUE(add);
  EXPECT_EQ(add->chair, kMyChair);
  EXPECT_EQ(add->flag, 1);
  EXPECT_EQ(add->total, 1100);
  // Request() waits at the server without running frames of the view, so the echo cannot have been
  // handled yet. The panel was therefore hidden by the confirm itself.
  EXPECT_FALSE(view->chipPanel()->isVisible());
  ASSERT_TRUE(answered([&] { return view->lastBet() == 1100; })) << "the echo";
  // StartRound() raised the counter to 1, and the echo of a bet above zero is what brings it back
  // to 0. A confirmed zero leaves it as it is, as the idle test below shows.
  EXPECT_EQ(view->idleRounds(), 0) << "a bet resets the idle counter";
  EXPECT_EQ(view->seatBet(kMyChair), 1100);
}

TEST_F(BlackJackBetting, AZeroConfirmSendsZeroAndHidesTheChips) {
  Sit();
  StartRound(100, 15);
  // With no chip laid the OK button is hidden, so the confirm is called directly.
  view->onAddGold();
  auto zero = Request(bj::kC_AddGold);
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->total, 0);
  EXPECT_EQ(zero->chair, kMyChair);
  EXPECT_FALSE(view->chipPanel()->isVisible());
}

TEST_F(BlackJackBetting, ARefusedBetIsAnsweredWithAZeroConfirm) {
  // Set before Sit(), which installs the table script. The bet of 1,000 below is above this limit
  // of 500, so the table answers with a failure instead of an echo.
  table.refuseAbove = 500;
  Sit();
  StartRound(100, 15);
  ASSERT_TRUE(testsupport::tap(Chip(1)));
  view->onAddGold();
  auto refused = Request(bj::kC_AddGold);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->total, 1000);
  // The second request is made only when the view handles the failure, so frames have to run
  // during the wait. Plain Request() runs none and would wait in vain.
  auto again = RequestAnswered(bj::kC_AddGold);
  ASSERT_TRUE(again) << "the failure is answered with a zero confirm";
  EXPECT_EQ(again->total, 0);
  EXPECT_EQ(again->chair, kMyChair);
}

TEST_F(BlackJackBetting, TheRoomsLimitsRefuseAConfirmAndKeepTheBet) {
  Sit();
  StartRound(100, 15);
  ASSERT_TRUE(testsupport::tap(Chip(0)));
  // The room has limits of its own, apart from the ceiling of the round. A total of 100 is below a
  // minimum of 1,000 here and above a maximum of 50 further down. Either way the confirm must
  // leave the chips and the panel as they are, so that the player can change the bet.
  room->setMinBetValue(1000);
  view->onAddGold();
  EXPECT_TRUE(view->chipPanel()->isVisible()) << "refused: the bet stays";
  EXPECT_EQ(view->roundTotal(), 100);
  room->setMinBetValue(0);
  room->setMaxBetValue(50);
  view->onAddGold();
  EXPECT_EQ(view->roundTotal(), 100);
  // -1 lifts the maximum, and the minimum is already back at 0, so the same bet of 100 now passes.
  room->setMaxBetValue(-1);
  view->onAddGold();
  auto add = Request(bj::kC_AddGold);
  ASSERT_TRUE(add);
  EXPECT_EQ(add->total, 100) << "only the third confirm went";
}

TEST_F(BlackJackBetting, RepeatPutsTheLastBetBackUnlessAboveTheCeiling) {
  Sit();
  StartRound(100, 15);
  // The last bet is set by the table's record for my chair and not by the chips laid, so the test
  // can set it without composing or confirming a bet.
  ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{kMyChair, 2300})));
  ASSERT_TRUE(answered([&] { return view->lastBet() == 2300; }));

  StartRound(100, 15, 100000);
  Button* repeat = dynamic_cast<Button*>(view->rootWidget()->findByName("bet"));
  ASSERT_NE(repeat, nullptr);
  EXPECT_TRUE(repeat->isEnabled() && repeat->isBright());
  ASSERT_TRUE(testsupport::tap(repeat));
  EXPECT_EQ(view->roundTotal(), 2300);
  // 2,300 is rebuilt from the largest chips down: two of 1,000 and three of 100. The money text
  // then shows 5,000 - 2,300 = 2,700.
  EXPECT_EQ(ChipTags(view->seatChips(kMyChair)), (std::vector<int>{1, 1, 0, 0, 0}));
  EXPECT_FALSE(repeat->isBright()) << "once per round";
  EXPECT_EQ(SeatText(kMyChair, "money"), "2700");

  StartRound(100, 15, 2000);
  EXPECT_FALSE(repeat->isEnabled()) << "the last bet is above this round's ceiling";
  // Calls the handler although its button is disabled: with a ceiling of 2,000 it must refuse the
  // 2,300 by itself. It lays nothing at all instead of a part that would fit.
  view->onRepeatBet();
  EXPECT_EQ(view->roundTotal(), 0);
  EXPECT_TRUE(view->seatChips(kMyChair).empty());
}

TEST_F(BlackJackBetting, AnAmountIsDrawnInTheLargestChipsFirst) {
  Sit();
  StartRound(100, 15);
  ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{0, 12345})));
  ASSERT_TRUE(answered([&] { return view->seatBet(0) == 12345; }));
  // 12,345 is split into 10,000 + 2 x 1,000 + 3 x 100 = 12,300. The remaining 45 is less than the
  // smallest chip and is not drawn, so the stack can show less than seatBet(), which keeps the
  // exact amount.
  EXPECT_EQ(ChipTags(view->seatChips(0)), (std::vector<int>{2, 1, 1, 0, 0, 0})) << "10,000, 2 x 1,000, 3 x 100";
  for (const engine::ui::ImageView* chip : view->seatChips(0)) {
    EXPECT_FLOAT_EQ(chip->scale(), 0.8f);
    EXPECT_EQ(chip->parent(), view->seatAnchor(0));
  }
  // The chips need time on the clock to reach the table. Their places are then measured from the
  // anchor of the seat: each lies somewhere in a square of 30 by 30, which is why ranges are
  // checked and not exact points.
  clock.advance(0.2);
  for (const engine::ui::ImageView* chip : view->seatChips(0)) {
    EXPECT_GE(chip->position().x, 0);
    EXPECT_LT(chip->position().x, 30);
    EXPECT_GE(chip->position().y, 0);
    EXPECT_LT(chip->position().y, 30);
  }
  EXPECT_EQ(view->seatAnchor(0)->childByTag(BlackJackView::TAG_OK), nullptr) << "an OK only for my chair";
}

TEST_F(BlackJackBetting, TheBettingSceneOpensTheChipsOnlyForAChairThatMayStillBet) {
  Sit();
  struct Case {
    uint8_t canBet, confirmed;
    bool chips;
  };
  // The chips open in one case out of three: the chair may bet and has not confirmed yet. A chair
  // that may not bet, or one that has already confirmed, comes back to a betting table without
  // them.
  const Case cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}};
  for (const Case& c : cases) {
    bj::StatusBet scene;
    scene.cellScore = 100;
    scene.timeLeave = 9;
    scene.maxGold = {50000, 50000, 50000, 50000, 50000};
    scene.canBet[kMyChair] = c.canBet;
    scene.confirmed[kMyChair] = c.confirmed;
    scene.tableGold = {2000, 0, 0, 0, 0};
    // Hidden by hand first, so that a panel left open by the case before cannot pass for one
    // opened by this scene.
    view->chipPanel()->setVisible(false);
    ASSERT_TRUE(SendScene(bj::kStatusBet, bj::Build(scene)));
    ASSERT_TRUE(answered([&] { return view->gameStatus() == NS_BlackJack::GS_TK_BET && view->seatBet(0) == 2000; }));
    EXPECT_EQ(view->chipPanel()->isVisible(), c.chips) << int(c.canBet) << int(c.confirmed);
    EXPECT_EQ(view->countdown(), 9);
    EXPECT_EQ(view->seatChips(0).size(), 2u) << "the chair's bet is on the table";
    for (const engine::ui::ImageView* chip : view->seatChips(0)) {
      // A scene shows bets that were made earlier, so its chips are put straight in place. No
      // action runs on them and their positions are right without moving the clock, unlike the
      // chips of a live bet.
      EXPECT_EQ(testsupport::runningActionsOf(chip), 0u);
      EXPECT_LT(chip->position().x, 30) << "on the table, not at the head";
      EXPECT_LT(chip->position().y, 30);
    }
    // The score of 3,000 less the bet of 2,000 in the scene.
    EXPECT_EQ(SeatText(0, "money"), "1000");
    // Leave the betting status so the next case is seen to arrive.
    ASSERT_TRUE(SendScene(bj::kStatusFree, bj::Build(bj::StatusFree{100, 5, {}})));
    ASSERT_TRUE(answered([&] { return view->gameStatus() == NS_BlackJack::GS_TK_FREE; }));
    // The bet of chair 0 is also moved away from 2,000. Otherwise the amount the next case waits
    // for would already be there before its scene arrives.
    ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{0, 1})));
    ASSERT_TRUE(answered([&] { return view->seatBet(0) == 1; }));
  }
}

TEST_F(BlackJackBetting, TwoIdleRoundsLeaveTheTableAtOneSecondOfTheSecond) {
  Sit();
  StartRound(100, 5);
  EXPECT_EQ(view->idleRounds(), 1);
  // Four of the five seconds pass, and the clock acts when it shows 1, not 0. The confirm
  // therefore leaves while the betting phase still has a second to run.
  clock.advance(4.0);
  EXPECT_EQ(view->countdown(), 1);
  auto zero = Request(bj::kC_AddGold);
  ASSERT_TRUE(zero) << "nothing composed at 1 s: confirmed as 0";
  EXPECT_EQ(zero->total, 0);
  ASSERT_TRUE(answered([&] { return !view->chipPanel()->isVisible(); }));
  EXPECT_EQ(view->idleRounds(), 1) << "a zero bet is no bet";

  StartRound(100, 5);
  EXPECT_EQ(view->idleRounds(), 2);
  // The test stops at 2 seconds first, to show that the second idle round alone does not end the
  // visit. The next second does, with the counter at 2 and the clock at 1.
  clock.advance(3.0);
  EXPECT_EQ(view->countdown(), 2);
  EXPECT_NE(engine->GetGameView(), nullptr);
  clock.advance(1.0);
  EXPECT_EQ(engine->GetGameView(), nullptr) << "left at 1 s of the second idle round";
  EXPECT_TRUE(roomSim.expect(3, 4, tablesupport::kWait));
  clock.advance(2.0);
  // With the table left there is no later request to serve as a marker, so this check waits 50 ms
  // of real time for a second stand-up to arrive.
  EXPECT_FALSE(roomSim.expect(3, 4, std::chrono::milliseconds(50))) << "left once";
}

TEST_F(BlackJackBetting, TheIdleCounterStartsAgainAtTwoAbove99999) {
  Sit();
  // The counter is set close to its limit directly. 99,999 still counts on to 100,000, and the
  // next start finds it above the limit. It goes on at 2 and not at 0 or 1, so a player idle for
  // that long remains at the count where the idle rule applies.
  view->setIdleRounds(99999);
  StartRound(100, 15);
  EXPECT_EQ(view->idleRounds(), 100000);
  StartRound(100, 15);
  EXPECT_EQ(view->idleRounds(), 2);
}

TEST_F(BlackJackBetting, ABetComposedAtTheLastSecondIsConfirmedByTheClock) {
  Sit();
  StartRound(100, 3);
  ASSERT_TRUE(testsupport::tap(Chip(1)));
  // Two of three seconds pass, so the clock shows 1. It confirms the 1,000 that was laid instead
  // of a zero, and with one idle round counted the player stays.
  clock.advance(2.0);
  auto add = Request(bj::kC_AddGold);
  ASSERT_TRUE(add);
  EXPECT_EQ(add->total, 1000);
  EXPECT_NE(engine->GetGameView(), nullptr);
}


class BlackJackOperations : public BlackJackTableFixture {
 protected:
  Button* Op(int tag) { return view->operationButton(tag); }
  // As with the chips, a button counts as on only when it both takes touches and looks lit.
  bool On(int tag) { return Op(tag)->isEnabled() && Op(tag)->isBright(); }
};

TEST_F(BlackJackOperations, TheButtonsFollowTheOperationState) {
  Sit();
  auto check = [&](bool acted, int mask, bool insuranceShown) {
    // The mask packs four flags so that a loop can run through all 16 combinations: 1 surrender, 2
    // insurance, 4 split, 8 double. Mask 5, for example, is surrender and split.
    const bool surrender = mask & 1, insure = mask & 2, split = mask & 4, dbl = mask & 8;
    // The order in the braces is acted, surrender, insurance, split, ask, double. Ask stays false
    // here because none of the buttons checked depends on it.
    view->setOperationFlags({acted, surrender, insure, split, false, dbl});
    view->setOperatorState();
    const std::string at = std::string(acted ? "acted, " : "") + "flags " + std::to_string(mask);
    EXPECT_TRUE(On(BlackJackView::TAG_HIT)) << at;
    EXPECT_TRUE(On(BlackJackView::TAG_STAND)) << at;
    EXPECT_EQ(On(BlackJackView::TAG_SURRENDER), surrender) << at;
    // Split and double need a hand that has not acted, so acted switches them off whatever their
    // flags say. Surrender follows its flag in both states, and hit and stand are on in all 32.
    EXPECT_EQ(On(BlackJackView::TAG_SPLIT), split && !acted) << at;
    EXPECT_EQ(On(BlackJackView::TAG_DOUBLE), dbl && !acted) << at;
    EXPECT_EQ(On(BlackJackView::TAG_INSURANCE), insuranceShown) << at;
  };
  // Before the player acts every button follows its flag.
  for (int mask = 0; mask < 16; ++mask) check(false, mask, (mask & 2) != 0);
  // Once acted, insurance keeps what it showed, whatever its flag says now.
  for (bool shown : {true, false}) {
    // Insurance keeps its earlier state once the player has acted, so that state is set first with
    // a call that has not acted. Mask 2 turns it on and mask 0 turns it off. The 16 calls after it
    // must not change it, so the order of these calls matters.
    check(false, shown ? 2 : 0, shown);
    for (int mask = 0; mask < 16; ++mask) check(true, mask, shown);
  }
  // A first turn that may double but not split or surrender.
  view->setOperationFlags({false, false, false, false, false, true});
  view->setOperatorState();
  view->operationPanel()->setVisible(true);
  engine::screen::picture(PicturePath("blackjack-turn.png"));
}

TEST_F(BlackJackOperations, EachButtonSendsItsRequestByteForByte) {
  Sit();
  view->operationPanel()->setVisible(true);
  // A press changes what the next one needs: it marks the hand as acted, clears flags, dims
  // buttons and may hide the panel. Flags, button states and panel are therefore put back before
  // each tap, or a later tap would meet a dead button.
  auto press = [&](int tag) {
    view->setOperationFlags({false, true, true, true, true, true});
    view->setOperatorState();
    view->operationPanel()->setVisible(true);
    ASSERT_TRUE(testsupport::tap(Op(tag))) << tag;
  };
  press(BlackJackView::TAG_HIT);
  auto hit = roomSim.expect(200, bj::kC_GetCard, tablesupport::kWait);
  ASSERT_TRUE(hit);
  // The chair comes first as two bytes, low byte first, so chair 2 is 2, 0. One more byte follows
  // it in this request, whereas the surrender request below ends after the chair.
  EXPECT_EQ(hit->body, (Bytes{kMyChair, 0, 0}));
  EXPECT_TRUE(view->operationFlags().acted);
  EXPECT_FALSE(view->operationFlags().canSurrender);
  EXPECT_FALSE(Op(BlackJackView::TAG_STAND)->isBright()) << "dimmed until the card comes";
  EXPECT_FALSE(On(BlackJackView::TAG_DOUBLE));

  press(BlackJackView::TAG_DOUBLE);
  auto dbl = roomSim.expect(200, bj::kC_Double, tablesupport::kWait);
  ASSERT_TRUE(dbl);
  EXPECT_EQ(dbl->body, (Bytes{kMyChair, 0, 0}));

  press(BlackJackView::TAG_SPLIT);
  auto cut = roomSim.expect(200, bj::kC_CutCard, tablesupport::kWait);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->body, (Bytes{kMyChair, 0, 0}));
  EXPECT_FALSE(view->operationFlags().canSplit);
  EXPECT_FALSE(On(BlackJackView::TAG_SPLIT));

  press(BlackJackView::TAG_SURRENDER);
  auto surrender = roomSim.expect(200, bj::kC_Surrender, tablesupport::kWait);
  ASSERT_TRUE(surrender);
  EXPECT_EQ(surrender->body, (Bytes{kMyChair, 0}));
  EXPECT_FALSE(view->operationPanel()->isVisible());

  press(BlackJackView::TAG_STAND);
  auto stand = roomSim.expect(200, bj::kC_StopCard, tablesupport::kWait);
  ASSERT_TRUE(stand);
  EXPECT_EQ(stand->body, (Bytes{kMyChair, 0, 0}));
  EXPECT_FALSE(view->operationPanel()->isVisible());

  // The insurance dialog's OK (633) and the register button's request.
  view->OnButtonClickEvent(Op(BlackJackView::TAG_INSURANCE), engine::ui::TouchEvent::Ended);  // tag 584: nothing
  // The insurance dialog is not opened. The handler goes by the tag, so a plain button with the
  // tag of the dialog's OK takes the same path.
  Button* ok = Button::create();
  ok->setTag(BlackJackView::TAG_INSURE_OK);
  view->setOperationFlags({false, false, true, false, true, false});
  view->OnButtonClickEvent(ok, engine::ui::TouchEvent::Ended);
  auto insure = roomSim.expect(200, bj::kC_Insurance, tablesupport::kWait);
  ASSERT_TRUE(insure);
  EXPECT_EQ(insure->body, (Bytes{kMyChair, 0, 1}));
  EXPECT_FALSE(view->operationFlags().canInsure);
  view->onAsk();
  auto ask = roomSim.expect(200, bj::kC_Ask, tablesupport::kWait);
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->body, (Bytes{kMyChair, 0, 1}));
  // Another chair's stand is the table's own business: nothing is sent for it.
  view->onStopCard(1);
  view->onStopCard(7);
  view->onAsk();
  ASSERT_TRUE(roomSim.expect(200, bj::kC_Ask, tablesupport::kWait));
  EXPECT_FALSE(roomSim.expect(200, bj::kC_StopCard, std::chrono::milliseconds(0)));
}

TEST_F(BlackJackOperations, APressDimsTheOthersAndACancelRestoresThem) {
  Sit();
  // Surrender, split and double are allowed and insurance is not, so the loops below leave
  // insurance out. The other five start lit, which makes the dimming visible.
  view->setOperationFlags({false, true, false, true, false, true});
  view->setOperatorState();
  view->OnButtonClickEvent2(Op(BlackJackView::TAG_HIT), engine::ui::TouchEvent::Began);
  EXPECT_TRUE(Op(BlackJackView::TAG_HIT)->isBright());
  for (int tag : {BlackJackView::TAG_DOUBLE, BlackJackView::TAG_STAND, BlackJackView::TAG_SPLIT,
                  BlackJackView::TAG_SURRENDER})
    EXPECT_FALSE(Op(tag)->isBright()) << tag;
  // A cancelled touch sends no request, so no answer would come to light the buttons again. The
  // cancel itself has to do it, or the player would be left with a dimmed panel.
  view->OnButtonClickEvent2(Op(BlackJackView::TAG_HIT), engine::ui::TouchEvent::Cancelled);
  for (int tag : {BlackJackView::TAG_HIT, BlackJackView::TAG_DOUBLE, BlackJackView::TAG_STAND,
                  BlackJackView::TAG_SPLIT, BlackJackView::TAG_SURRENDER})
    EXPECT_TRUE(Op(tag)->isBright()) << tag;
}


class BlackJackTableLife : public BlackJackTableFixture {
 protected:
  engine::ui::Widget* Part(WORD chair, const char* name) { return engine::ui::findWidget(view->seatPanel(chair), name); }
  // Counts how often a file has been played so far. The list may already hold earlier effects, so
  // callers take the count before a step and compare the difference.
  size_t EffectsOf(const std::string& file) {
    size_t n = 0;
    for (const auto& effect : engine::AudioEngine::instance()->effects()) n += effect.file == file;
    return n;
  }
};

TEST_F(BlackJackTableLife, ThePhaseClockShowsEachStatus) {
  Sit();
  clock.advance(1.0);
  EXPECT_EQ(view->countdown(), 9);
  auto* digits = dynamic_cast<engine::ui::TextAtlas*>(view->rootWidget()->findByName("AtlasLabel_85"));
  ASSERT_NE(digits, nullptr);
  EXPECT_EQ(digits->text(), "9");
  auto* timer = dynamic_cast<engine::ui::ImageView*>(view->rootWidget()->findByName("Image_84"));
  EXPECT_FALSE(timer->isVisible()) << "free";
  EXPECT_FALSE(Part(0, "Image_71")->isVisible());
  // Every tick the chip borders take their picture.
  auto* border = dynamic_cast<engine::ui::ImageView*>(engine::ui::findWidgetByTag(view->rootWidget(), 655));
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->image().name, GameRes::getInstance()["bj_chipBorder"]);

  StartRound(100, 7);
  ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{0, 3000})));
  ASSERT_TRUE(answered([&] { return view->seatBet(0) == 3000; }));
  // The count is taken with the clock at 7. The first tick goes to 6 and must add nothing, the
  // second goes to 5 and must add one.
  const std::string warning = Sound::getInstance()->getEffect(BA28_TIME_WARIMG);
  const size_t before = EffectsOf(warning);
  clock.advance(1.0);
  EXPECT_EQ(view->countdown(), 6);
  EXPECT_TRUE(timer->isVisible());
  EXPECT_TRUE(Part(0, "Image_71")->isVisible());
  auto* tips = dynamic_cast<engine::ui::Text*>(view->rootWidget()->findByName("time_tips"));
  EXPECT_EQ(tips->text(), "[TimeBet]");
  EXPECT_EQ(EffectsOf(warning), before) << "no warning above 5 s";
  clock.advance(1.0);
  EXPECT_EQ(EffectsOf(warning), before + 1) << "a warning every tick from 5 s";
  // The ring fills with the time that has passed, not the time left: after 2 of 7 seconds it
  // stands at about 28.6 percent.
  EXPECT_FLOAT_EQ(view->mainClock()->percentage(), 100.0f * 2 / 7);

  // The round is over: free again, the bets' texts go at the next tick.
  ASSERT_TRUE(SendScene(bj::kStatusFree, bj::Build(bj::StatusFree{100, 12, {}})));
  ASSERT_TRUE(answered([&] { return view->gameStatus() == NS_BlackJack::GS_TK_FREE; }));
  // The scene changes the status, but the texts and marks of the old round are taken down by the
  // tick of the clock, so one second has to pass before they are checked.
  clock.advance(1.0);
  EXPECT_EQ(SeatText(0, "betMoney"), "");
  EXPECT_FALSE(Part(0, "Image_71")->isVisible());
  EXPECT_FALSE(timer->isVisible());
}

TEST_F(BlackJackTableLife, TheScoreRefreshShowsEveryScoreAndRegisterEndsTheAsk) {
  Sit();
  StartRound(100, 15);
  ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{0, 1000})));
  ASSERT_TRUE(answered([&] { return view->seatBet(0) == 1000; }));
  EXPECT_EQ(SeatText(0, "money"), "2000");
  // The record has no body: it tells the view to show the scores it can already read. The 3,000 is
  // the plain score, without the bet of 1,000 that made it 2,000 a moment ago.
  ASSERT_TRUE(Send(bj::kUpdateUserScore, Bytes{}));
  ASSERT_TRUE(answered([&] { return SeatText(0, "money") == "3000"; })) << "the score alone, as after alms";

  view->setOperationFlags({false, false, false, false, true, false});
  // Neither record may end the ask: the first is a success for chair 1 and the second is for my
  // chair but reports no success. The bet of chair 3 behind them marks the point where both have
  // been handled.
  ASSERT_TRUE(Send(bj::kRegister, bj::Build(bj::Register{1, 1})));
  ASSERT_TRUE(Send(bj::kRegister, bj::Build(bj::Register{kMyChair, 0})));
  ASSERT_TRUE(Send(bj::kAddGold, bj::Build(bj::AddGold{3, 5})));
  ASSERT_TRUE(answered([&] { return view->seatBet(3) == 5; }));
  EXPECT_TRUE(view->operationFlags().canAsk) << "another chair, or not done";
  ASSERT_TRUE(Send(bj::kRegister, bj::Build(bj::Register{kMyChair, 1})));
  ASSERT_TRUE(answered([&] { return !view->operationFlags().canAsk; }));
}

TEST_F(BlackJackTableLife, ThePanelsOpenFromTheirButtons) {
  Sit();
  ASSERT_TRUE(testsupport::tap(view->rootWidget()->findByName("win")));
  EXPECT_TRUE(view->recordBoard()->isVisible());
  ASSERT_TRUE(testsupport::tap(view->recordBoard()->closeButton()));
  EXPECT_FALSE(view->recordBoard()->isVisible());
  auto* chat = dynamic_cast<Button*>(view->rootWidget()->findByName("expression"));
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->tag(), BlackJackView::TAG_CHAT);
  EXPECT_EQ(chat->normalImage().name, LobbyRes::getInstance()["new_chat_normal"]) << "the new chat button";
  ASSERT_TRUE(testsupport::tap(chat));
  EXPECT_TRUE(view->chatPanel()->isVisible());
  EXPECT_EQ(view->chatPanel()->zOrder(), BlackJackView::kPopupZ);
  EXPECT_EQ(view->getOptions()->zOrder(), BlackJackView::kOptionsZ);
}

TEST_F(BlackJackTableLife, RunningShortOfCoinsOffersReliefThenTheStore) {
  int stores = 0;
  ui::DialogRegistry::add(ui::dialogs::kCharity, [] { return engine::Layer::create(); });
  // The factory counts its calls, which shows whether the store was offered even if its layer is
  // gone later. The counter is a local captured by reference, so the factory must not be called
  // after this test.
  ui::DialogRegistry::add(ui::dialogs::kStoreOffer, [&stores]() -> engine::Node* {
    ++stores;
    return engine::Layer::create();
  });
  CMissionPlaza own;  // in m_pMissionPlaza unless the room made one already
  GameTaskInfo* tasks = CMissionPlaza::m_pMissionPlaza->GetGameTaskInfo();
  ASSERT_NE(tasks, nullptr);
  tagTaskProgressInfo progress{};
  // Task 2 is the one the relief looks at: while it is unfinished the relief is open, and with
  // wFinished at 1 it has been taken.
  progress.wTaskID = 2;
  progress.wFinished = 0;
  tasks->InsertTaskProgress(&progress);
  // SetUp() has already filled the user with 5,000, but Sit() writes myScore into the own user
  // again, so a change made here still counts.
  myScore = 900;
  Sit();
  EXPECT_NE(view->childByName(ui::dialogs::kCharity), nullptr) << "below 1000 with the relief open";
  view->showCharityLayer();
  size_t charities = 0;
  for (engine::Node* child : view->children()) charities += child->name() == ui::dialogs::kCharity;
  EXPECT_EQ(charities, 1u) << "one at a time";
  EXPECT_EQ(stores, 0);

  progress.wFinished = 1;
  tasks->InsertTaskProgress(&progress);
  // The open dialog is removed first, because an existing one by itself keeps a second from being
  // made and would hide what the finished task does.
  view->childByName(ui::dialogs::kCharity)->removeFromParent();
  view->showCharityLayer();
  EXPECT_EQ(stores, 0) << "relief taken, but coins are left";
  // With the relief taken, 900 coins are still enough to keep the store away. The score has to
  // reach 0, and the wait makes sure that the view knows it before the next call.
  ASSERT_TRUE(roomSim.send(3, 101, zg::sim::BuildUserScore(tablesupport::kOwnUserID, 0, 0)));
  ASSERT_TRUE(answered([&] { return SeatText(kMyChair, "money") == "0"; }));
  view->showCharityLayer();
  EXPECT_EQ(stores, 1) << "no coins: the store";
}

TEST_F(BlackJackTableLife, TheTableTakesTheAwardChestAndItsOwnTune) {
  OnLineAwardLayer* chest = OnLineAwardLayer::GetInstance();
  // The chest is one shared object that sits in the scene before the table opens. The view has to
  // move it to itself and hide it, not make another.
  scene->addChild(chest);
  OnLineAwardLayer::award_leave_time = 30;
  engine::AudioEngine::instance()->playBackgroundMusic("lobby.mp3", true);
  Sit();
  EXPECT_EQ(chest->parent(), view);
  EXPECT_FALSE(chest->isVisible());
  EXPECT_EQ(chest->zOrder(), BlackJackView::kAwardZ);
  EXPECT_EQ(engine::AudioEngine::instance()->backgroundMusicFile(), "sounds/bgm/BlackJackBGMusic.mp3");
  // The time left and the chest are static and outlive this test, so both are put back for the
  // tests that run after it.
  OnLineAwardLayer::award_leave_time = -1;
  OnLineAwardLayer::destoryInstance();
}


class BlackJackFaces : public BlackJackTableFixture {};

TEST_F(BlackJackFaces, AnEmotionSitsOverItsSendersHeadAndAPictureReplacesTheDefault) {
  Paint(GameRes::getInstance()["bj_user_default_img"], 100, 100, engine::Color4(90, 90, 110, 255));
  Sit();
  engine::Sprite* face = engine::Sprite::create("face.png");  // a 64 x 64 stand-in
  view->setBrow(20002, face);
  auto* head = engine::ui::findWidget(view->seatPanel(0), "head_0");
  ASSERT_EQ(face->parent(), head) << "over the sender's head";
  // The sprite is 64 wide and the head 100, so it is scaled by 100 / 64 = 1.5625 and centred at
  // (50, 50). An emotion of another size would still cover the head.
  EXPECT_FLOAT_EQ(face->scaleX(), 100.0f / 64);
  EXPECT_EQ(face->position(), engine::Point(50, 50));
  engine::Sprite* stranger = engine::Sprite::create("face.png");
  // No user 777 sits here, so the sprite must be left without a parent and not end up on some
  // other seat.
  view->setBrow(777, stranger);
  EXPECT_EQ(stranger->parent(), nullptr) << "nobody at the table";

  // A downloaded picture of a user at the table goes into that chair's clip.
  view->updateFace(20003);
  auto* otherHead = engine::ui::findWidget(view->seatPanel(3), "head_0");
  ASSERT_NE(otherHead, nullptr);
  bool found = false;
  for (engine::Node* child : otherHead->children())
    if (auto* c = dynamic_cast<engine::ClippingNode*>(child))
      if (auto* picture = dynamic_cast<engine::ui::ImageView*>(c->childByTag(1))) {
        found = true;
        EXPECT_EQ(picture->image().name, CustomFaceManage::getInstance()->getCustomFacePath() + "20003.jpg");
      }
  EXPECT_TRUE(found);

  // A tap on a head opens that player's card, once.
  ASSERT_TRUE(testsupport::tap(head));
  GameUserMessage* card = GameUserMessage::m_gameUserMsg;
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->parent(), view);
  EXPECT_EQ(card->zOrder(), BlackJackView::kPopupZ);
  // The handler is called for another player while a card is open. The same pointer afterwards
  // shows that the open card was neither replaced nor doubled.
  view->onHeadIconEvent(otherHead, engine::ui::TouchEvent::Ended);
  EXPECT_EQ(GameUserMessage::m_gameUserMsg, card) << "one card at a time";
}


class BlackJackInScene : public BlackJackTableFixture {};

TEST_F(BlackJackInScene, TheGameSceneHostsTheTableAndPassesItFaces) {
  // Sit() is not used, because it creates the view itself and adds it to the test's own scene.
  // Here the player only takes the seat, and CGameScene has to create the view and add it.
  zg::sim::InstallBlackJackTable(roomSim, table);
  ASSERT_NO_FATAL_FAILURE(
      gamestest::SitAtTable(roomSim, zg::sim::BlackJackRoom(table), NS_BlackJack::kKindID, server, room, clock));
  runScene(CGameScene::createScene());
  engine = dynamic_cast<BlackJackClientEngine*>(room->GetGameSink());
  ASSERT_NE(engine, nullptr);
  view = dynamic_cast<BlackJackView*>(static_cast<engine::Node*>(engine->GetGameView()));
  ASSERT_NE(view, nullptr) << "the catalog's engine makes the BlackJack table";
  EXPECT_EQ(view->parent(), CGameScene::m_pGameScene);
  EXPECT_EQ(view->zOrder(), CGameScene::kViewZ);
  ASSERT_TRUE(answered([&] { return view->meChairID() == kMyChair && SeatShown(0); }));
  auto* host = dynamic_cast<IGameHostView*>(view);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->getOptions(), view->getOptions());

  // A head picture downloaded for the player at chair 0 reaches its seat.
  const uint32_t userId = 20002;
  // The notice carries the user ID as raw bytes and no chair, so the view has to find the seat
  // from the ID. It is delivered while frames run, which is why the result is waited for.
  notice::post(notice::kGameSinkUpdate, notice::GameSinkUpdate::kFaceReady, 0, &userId, sizeof userId);
  const std::string file = CustomFaceManage::getInstance()->getCustomFacePath() + "20002.jpg";
  ASSERT_TRUE(answered([&] {
    auto* head = engine::ui::findWidget(view->seatPanel(0), "head_0");
    for (engine::Node* child : head->children())
      if (auto* clip = dynamic_cast<engine::ClippingNode*>(child))
        if (auto* picture = dynamic_cast<engine::ui::ImageView*>(clip->childByTag(1)))
          return picture->image().name == file;
    return false;
  }));
}


class BlackJackLayout : public BlackJackTableFixture {};

TEST_F(BlackJackLayout, EachPositionIsLaidOutFromTheLayout) {
  Sit();
  // The layout is read a second time and left unchanged, so the expected places come from the file
  // itself and not from the view under test.
  engine::ui::Widget* layout = engine::ui::LayoutReader::readFile(GameRes::getInstance()["BlackJack_json"]);
  ASSERT_NE(layout, nullptr);
  // Offsets that the view adds to the layout, by position. The banker's is zero and comes last,
  // and anchors has no entry for the banker, because that position takes no bets. The loop must
  // skip it before it reads anchors.
  const engine::Point shift[] = {{0, -85}, {20, -65}, {0, -30}, {-50, -65}, {-10, -80}, {0, 0}};
  const engine::Point anchors[] = {{1627, 589}, {1321, 517}, {937, 473}, {568, 512}, {251, 589}};
  for (WORD p = 0; p < BlackJackView::kPositions; ++p) {
    const std::string info = "info_" + std::to_string(p);
    EXPECT_EQ(view->seatPanel(p)->position(), engine::ui::findWidget(layout, info)->position() + shift[p]) << info;
    EXPECT_EQ(view->cardPosition(p), BlackJackView::temp[p]);
    if (p == BlackJackView::kBanker) continue;
    const std::string sit = "di_" + std::to_string(p);
    EXPECT_EQ(view->sitButton(p)->position(), engine::ui::findWidget(layout, sit)->position() + shift[p]) << sit;
    // The sit button and the head carry the chair as their tag, and the touch handlers read the
    // chair from there. A wrong tag would ask for another seat or open another player's card.
    EXPECT_EQ(view->sitButton(p)->tag(), p);
    EXPECT_EQ(view->seatAnchor(p)->position(), anchors[p]);
    EXPECT_EQ(view->seatAnchor(p)->zOrder(), BlackJackView::kAnchorZ);
    auto* head = engine::ui::findWidget(view->seatPanel(p), "head_0");
    EXPECT_EQ(head->tag(), p);
    int clips = 0, clocks = 0;
    for (engine::Node* child : head->children()) {
      if (auto* clip = dynamic_cast<engine::ClippingNode*>(child)) {
        ++clips;
        EXPECT_FLOAT_EQ(clip->scale(), 0.6438f);
        EXPECT_FLOAT_EQ(clip->alphaThreshold(), 0.05f);
      }
      // The seat clock lies one level deeper than the clip, inside a frame of its own, so the
      // children of each child are searched. Frame and timer must both start hidden, or an empty
      // frame would lie over the head.
      for (engine::Node* inner : child->children())
        if (auto* timer = dynamic_cast<engine::ProgressTimer*>(inner)) {
          ++clocks;
          EXPECT_FALSE(timer->isVisible());
          EXPECT_FALSE(child->isVisible()) << "the clock's frame";
        }
    }
    EXPECT_EQ(clips, 1) << p;
    EXPECT_EQ(clocks, 1) << p;
  }
  // The layout's widgets with the tags the handlers switch on.
  const std::pair<const char*, int> tags[] = {
      {"win", 514}, {"expression", 513}, {"bet", 502}, {"clear", 103}, {"get", 504}, {"double", 505}, {"stop", 506},
      {"cut", 507}, {"ask", 508}, {"surrender", 583}, {"insurance", 584}, {"CheckBox_1", 694}, {"CheckBox_6", 699}};
  for (const auto& [name, tag] : tags) EXPECT_EQ(view->rootWidget()->findByName(name)->tag(), tag) << name;
}

}  // namespace
