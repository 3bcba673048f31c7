// The Niuniu table view at a real room over loopback, on the manual clock: the records of
// the room, what the player's taps send, the checks that stop a bet locally, the banker
// queue, the relief offer, the system texts and the back key.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "games/common/BankerList.h"
#include "games/common/NewChatGame.h"
#include "games/common/Options.h"
#include "games/common/UserList.h"
#include "app/CustomFaceManage.h"
#include "kernel/GameTaskInfo.h"
#include "platform/engine/services/FileUtils.h"
#include "lobby/CharityLayer.h"
#include "lobby/StoredLayer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ScrollView.h"
#include "games/niuniu/NiuniuTableKernel.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/niuniu/NiuniuViewFixture.h"
#include "tests/support/ScreenPicture.h"
#include "ui/DialogRegistry.h"
#include "ui/ModalStack.h"

namespace niuniutest {
namespace {

// Set ZG_PICTURES to a folder to keep the pictures; without it they go to the test framework's
// temporary folder.
std::string PicturePath(const std::string& name) {
  const char* folder = std::getenv("ZG_PICTURES");
  return (folder ? std::string(folder) : ::testing::TempDir()) + "/" + name;
}

// A node without text gives "(none)", so it can't be mistaken for a label whose text is empty,
// which several tests expect.
std::string TextOf(engine::Node* node) { return testsupport::textOf(node).value_or("(none)"); }

// What "the table as it was" means: the screen and the round's bets.
std::string Snapshot(const NiuniuClientView& view) {
  const niuniu::BetTable& bets = view.bets();
  // The screen dump catches what is drawn; the fields after it catch changes that might not be
  // drawn yet. Send runs only frames of no length, so the clock does not move between two
  // snapshots and equal strings mean that nothing changed.
  std::string s = testsupport::dumpScreen();
  for (int i = 0; i < niuniu::kAreas; ++i) s += " " + std::to_string(bets.AreaTotal(i)) + "/" + std::to_string(bets.MyBet(i));
  s += " banker " + std::to_string(bets.BankerChair()) + " queue " + std::to_string(bets.BankerQueue().size());
  s += " status " + std::to_string(bets.GameStatus()) + " clock " + std::to_string(view.clockStatus());
  return s;
}

TEST_F(NiuniuViewTest, TheTableShowsItsAreasChipsAndBanker) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  EXPECT_EQ(view->clockStatus(), GAME_STATUS_FREE);
  EXPECT_EQ(TextOf(engine::ui::findWidget(view, "txt_bankname")), "Banker Seven");
  EXPECT_EQ(TextOf(engine::ui::findWidget(view, "me_score")), "2000000");
  ASSERT_NO_FATAL_FAILURE(StartBetting());
  EXPECT_EQ(view->clockStatus(), GAME_STATUS_BET);
  // My label counts my own bets only, while the total counts everybody's: 110000 + 50000 = 160000
  // on area 1. Area 3 holds another player's bet alone, and area 0 stays without any.
  Bet(kOwnChair, 1, 110000);
  Bet(kOtherChair, 1, 50000);
  Bet(kOtherChair, 3, 9999900);
  Tick(1.0);
  EXPECT_EQ(TextOf(view->myBetLabel(1)), "110000");
  EXPECT_EQ(TextOf(view->totalLabel(1)), "160000");
  EXPECT_EQ(TextOf(view->totalLabel(3)), "9999900");
  EXPECT_EQ(TextOf(view->totalLabel(0)), "") << "zero totals stay empty";
  // Betting opened with the 20 seconds that StartBetting gives by default, and one second has been
  // ticked off.
  EXPECT_EQ(view->secondsLeft(), 19);
  EXPECT_TRUE(engine::screen::picture(PicturePath("niuniu-table.png")));
}

TEST_F(NiuniuViewTest, ThePlaySceneRestoresTheBetsOrTheOpening) {
  sim::StatusPlay play;
  // Area 0 holds only my 1000, while the 50000 on area 2 is all from others. A view that mixed up
  // the two arrays would show it in the labels below.
  play.lAllJettonScore = {1000, 0, 50000, 0};
  play.lUserJettonScore = {1000, 0, 0, 0};
  play.lAreaLimitScore = 20000000;
  play.wBankerUser = kBankerChair;
  play.lBankerScore = kBankerScore;
  play.cbBankerTime = 4;
  play.cbTimeLeave = 12;
  play.cbGameStatus = NS_Niuniu::GS_PLACE_JETTON;
  ASSERT_NO_FATAL_FAILURE(Seat(NS_Niuniu::GS_PLACE_JETTON, sim::BuildStatusPlay(play)));
  EXPECT_EQ(view->clockStatus(), GAME_STATUS_BET);
  EXPECT_EQ(view->secondsLeft(), 12);
  // The status has to reach the table functions as well as the view's own clock.
  EXPECT_EQ(niuniu::table::GameStatus(), NS_Niuniu::GS_PLACE_JETTON);
  EXPECT_EQ(view->bankerRounds(), 4);
  EXPECT_EQ(TextOf(view->totalLabel(2)), "50000");
  EXPECT_EQ(TextOf(view->myBetLabel(0)), "1000");
  EXPECT_TRUE(testsupport::isEnabledWidget(view->chipButton(0)));
  EXPECT_TRUE(view->bets().HasMyBets()) << "the back key would ask first";
}

TEST_F(NiuniuViewTest, ThePlaySceneOfTheOpeningClosesTheChips) {
  sim::StatusPlay play;
  play.wBankerUser = kBankerChair;
  play.cbTimeLeave = 8;
  // The same play record serves the betting and the opening phase; this field and the room's
  // status tell them apart.
  play.cbGameStatus = NS_Niuniu::GS_GAME_END;
  ASSERT_NO_FATAL_FAILURE(Seat(NS_Niuniu::GS_GAME_END, sim::BuildStatusPlay(play)));
  EXPECT_EQ(view->clockStatus(), GAME_STATUS_OPEN);
  EXPECT_EQ(niuniu::table::GameStatus(), NS_Niuniu::GS_GAME_END);
  for (int i = 0; i < niuniu::kChipButtons; ++i) EXPECT_FALSE(testsupport::isEnabledWidget(view->chipButton(i)));
}

TEST_F(NiuniuViewTest, TheBankersOwnFacePictureShowsOnceItIsThere) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  auto* banker = engine::ui::findWidget(view, "face_id");
  ASSERT_NE(banker, nullptr);
  // Walks the whole subtree under the face widget, parents before children, and keeps the last
  // image it meets. The picture is found however deeply it is nested.
  auto faceShown = [&] {
    std::string shown;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
      for (engine::Node* c : n->children()) {
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(c)) shown = testsupport::imageOf(image);
        walk(c);
      }
    };
    walk(banker);
    return shown;
  };
  EXPECT_EQ(faceShown(), "Common/face/lobby_face_0.jpg") << "no picture yet";
  const std::string path = CustomFaceManage::getInstance()->FacePath(kBankerID);
  // The folder may not exist yet. The file written next holds just three letters, so the test
  // checks which path is shown and not a decoded picture.
  engine::FileUtils::instance()->createDirectory(path.substr(0, path.find_last_of('/')));
  { std::ofstream(path, std::ios::binary) << "jpg"; }
  // The banker's file already exists at this point, so the default face staying shows that an
  // update for another user does not reload the banker's picture.
  view->updateFace(kOtherID);
  EXPECT_EQ(faceShown(), "Common/face/lobby_face_0.jpg") << "another user's picture";
  view->updateFace(kBankerID);
  EXPECT_EQ(faceShown(), path);
}

TEST_F(NiuniuViewTest, MyOwnEmotionShowsOverTheTable) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  engine::Node* mine = engine::Node::create();
  engine::Node* theirs = engine::Node::create();
  view->setBrow(bankertest::kUserID, mine);
  view->setBrow(kOtherID, theirs);
  // Fatal, because the position and order checks below mean something only once the node hangs on
  // the table's root.
  ASSERT_EQ(mine->parent(), view->rootWidget());
  EXPECT_EQ(mine->position(), engine::Point(960, 250));
  EXPECT_EQ(mine->zOrder(), NiuniuClientView::kLabelZ);
  EXPECT_EQ(theirs->parent(), nullptr);
}

TEST_F(NiuniuViewTest, TotalsChangeOnlyWithTheRoomsBetsAndARefusedBetChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  ASSERT_NO_FATAL_FAILURE(StartBetting());
  // Chip 1 is worth 1000, as the request shows. A tap only sends the request; the area's total
  // moves when the room's own record comes back.
  ASSERT_NO_FATAL_FAILURE(TapBet(1, 2));
  const auto bet = Request(NS_Niuniu::SUB_C_PLACE_JETTON);
  ASSERT_TRUE(bet);
  EXPECT_EQ(bet->cbJettonArea, 2);
  EXPECT_EQ(bet->lJettonScore, 1000);
  EXPECT_EQ(view->bets().AreaTotal(2), 0) << "not before the room confirms";
  EXPECT_EQ(TextOf(view->totalLabel(2)), "");

  // Taken after the tap, so the chosen chip and area are already in it and only the room's refusal
  // could make a difference.
  const std::string before = Snapshot(*view);
  Send(NS_Niuniu::SUB_S_PLACE_JETTON_FAIL, sim::BuildPlaceJettonFail(2, 1000));
  EXPECT_EQ(Snapshot(*view), before) << "a refused bet";

  Bet(kOwnChair, 2, 1000);
  Bet(kOtherChair, 2, 100);
  EXPECT_EQ(view->bets().AreaTotal(2), 1100);
  EXPECT_EQ(view->bets().MyBet(2), 1000);
  EXPECT_EQ(TextOf(view->myBetLabel(2)), "1000");
  EXPECT_EQ(TextOf(view->totalLabel(2)), "1100");
  // Holds my confirmed bets only; the other player's 100 went into the total of 1100 but not here.
  EXPECT_EQ(view->bets().CurrentAmounts(), (std::vector<SCORE>{1000}));
}

TEST_F(NiuniuViewTest, RecordsOneByteShortOrNamingNoUserLeaveTheTableAsItWas) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  ASSERT_NO_FATAL_FAILURE(StartBetting());
  Bet(kOwnChair, 0, 1000);
  Bet(kOtherChair, 3, 50000);
  // Gives the table something to lose: bets on two areas, one of them mine, and a user in the
  // queue. The records below would each find something to alter.
  Send(NS_Niuniu::SUB_S_APPLY_BANKER, sim::BuildApplyBanker(kOtherChair));
  ASSERT_EQ(view->bets().BankerQueue().size(), 1u);
  const std::string before = Snapshot(*view);

  // The values differ from the running round (another banker, 30 seconds instead of 20), so a
  // record taken by mistake would show in the snapshot.
  sim::GameStart start;
  start.wBankerUser = kOtherChair;
  start.cbTimeLeave = 30;
  sim::GameEnd end;
  end.cbTimeLeave = 20;
  // Each body has to hold at least one byte, because the loop takes the last one off and pop_back
  // on an empty vector is undefined.
  const struct {
    WORD sub;
    Bytes body;
  } whole[] = {
      {NS_Niuniu::SUB_S_GAME_FREE, sim::BuildGameFree()},
      {NS_Niuniu::SUB_S_GAME_START, sim::BuildGameStart(start)},
      {NS_Niuniu::SUB_S_PLACE_JETTON, sim::BuildPlaceJetton(kOtherChair, 1, 100)},
      {NS_Niuniu::SUB_S_GAME_END, sim::BuildGameEnd(end)},
      {NS_Niuniu::SUB_S_APPLY_BANKER, sim::BuildApplyBanker(kBankerChair)},
      {NS_Niuniu::SUB_S_CHANGE_BANKER, sim::BuildChangeBanker(kOtherChair, 5)},
      {NS_Niuniu::SUB_S_CANCEL_BANKER, sim::BuildCancelBanker(u"Player Eight", kOtherChair)},
      {NS_Niuniu::SUB_S_CANCEL_PLACE_BET, sim::BuildCancelPlaceBet(kOwnChair, {1000, 0, 0, 0})},
  };
  for (const auto& record : whole) {
    // Both neighbours of the right length are tried, so a check for "at least this long" would not
    // pass. The one snapshot serves the whole loop, and any change would stay visible in the later
    // rounds.
    Bytes shorter = record.body;
    shorter.pop_back();
    // Send waits for noticesHeard to rise, so a record that the view drops has to count as heard
    // too. Without that the wait would run out.
    Send(record.sub, shorter);
    EXPECT_EQ(Snapshot(*view), before) << "sub " << record.sub << " one byte short";
    Bytes longer = record.body;
    longer.push_back(0);
    Send(record.sub, longer);
    EXPECT_EQ(Snapshot(*view), before) << "sub " << record.sub << " one byte long";
  }
  // 50 lies within the hundred chairs but nobody sits there, 0xFFFE is far past them, and 0xFFFF
  // is the value used for no chair.
  for (WORD chair : {WORD{50}, WORD{0xFFFE}, WORD{0xFFFF}}) {
    Send(NS_Niuniu::SUB_S_APPLY_BANKER, sim::BuildApplyBanker(chair));
    EXPECT_EQ(Snapshot(*view), before) << "103 naming chair " << chair;
    Send(NS_Niuniu::SUB_S_CANCEL_BANKER, sim::BuildCancelBanker(u"Nobody", chair));
    EXPECT_EQ(Snapshot(*view), before) << "108 naming chair " << chair;
  }
  // The record has the right length here and only the area is wrong: areas run from 0 to 3, so 4
  // is the first one past the end.
  Send(NS_Niuniu::SUB_S_PLACE_JETTON, sim::BuildPlaceJetton(kOtherChair, 4, 100));
  EXPECT_EQ(Snapshot(*view), before) << "a fifth area";
  // The scenes the same way (the room's status first, then the scene).
  ASSERT_TRUE(roomSim.send(100, 100, zg::sim::BuildGameStatus(NS_Niuniu::GS_FREE, 1)));
  Bytes scene = sim::BuildStatusFree(free);
  scene.pop_back();
  const int heard = view->noticesHeard();
  ASSERT_TRUE(roomSim.send(100, 101, scene));
  ASSERT_TRUE(Heard(heard + 1));
  EXPECT_EQ(Snapshot(*view), before) << "a free scene one byte short";
}

TEST_F(NiuniuViewTest, AChipMarksItselfAndAnIndexPastTheSixChipsFallsBackToTheFirst) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  ASSERT_NO_FATAL_FAILURE(StartBetting());
  ASSERT_TRUE(testsupport::tap(view->chipButton(3)));
  EXPECT_EQ(view->selectedChip(), 3);
  EXPECT_TRUE(view->chipMarker()->isVisible());
  // Compared in world coordinates, because the marker and the button need not share a parent.
  EXPECT_EQ(testsupport::worldPosition(view->chipMarker()), testsupport::worldPosition(view->chipButton(3)));
  // A chip button's tag past the six (110 + 6) or a tutorial's stray index: chip 0, with
  // the marker on it but not shown.
  for (int index : {6, 7, 200, -1}) {
    // Never added to the view: the handler is called directly, and the chip is worked out from the
    // tag alone. Index -1 gives a tag just below the first chip's.
    engine::ui::Widget stray;
    stray.setTag(NiuniuClientView::TAG_CHIP + index);
    view->onSelectJetton(&stray, engine::ui::TouchEvent::Ended);
    EXPECT_EQ(view->selectedChip(), 0) << index;
    EXPECT_FALSE(view->chipMarker()->isVisible()) << index;
    EXPECT_EQ(testsupport::worldPosition(view->chipMarker()), testsupport::worldPosition(view->chipButton(0)));
    // Chip 3 is chosen again first, so a 0 afterwards comes from this call and is not left over
    // from the tap handler above.
    view->setSeljetton(3);
    view->setSeljetton(index);
    EXPECT_EQ(view->selectedChip(), 0) << index;
  }
  // The tutorial's chip and area.
  view->setSeljetton(2);
  // The last stray index left the marker hidden, so this also checks that a valid chip brings it
  // back.
  EXPECT_TRUE(view->chipMarker()->isVisible());
  // Bets on an area by its number, without a tap. Chip 2 is still chosen, hence the 10000 in the
  // request.
  view->onJettonScore(static_cast<unsigned char>(1));
  const auto bet = Request(NS_Niuniu::SUB_C_PLACE_JETTON);
  ASSERT_TRUE(bet);
  EXPECT_EQ(bet->cbJettonArea, 1);
  EXPECT_EQ(bet->lJettonScore, 10000);
  view->onJettonScore(static_cast<unsigned char>(4));
  EXPECT_TRUE(NoRequest(NS_Niuniu::SUB_C_PLACE_JETTON)) << "no fifth area";
}

TEST_F(NiuniuViewTest, TheRoomsLeastAndMostBetStopABetWithABox) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  // The limits are in place before the betting phase opens, and the chips are expected to follow
  // them from its start.
  room->setMinBetValue(1000);
  room->setMaxBetValue(50000);
  ASSERT_NO_FATAL_FAILURE(StartBetting());
  EXPECT_FALSE(testsupport::isEnabledWidget(view->chipButton(0))) << "100 is below the room's least bet";
  EXPECT_FALSE(testsupport::isEnabledWidget(view->chipButton(4))) << "100000 is above its most";
  EXPECT_TRUE(testsupport::isEnabledWidget(view->chipButton(3)));

  // A chip selected before the limits applied still meets them at the area.
  view->setSeljetton(0);
  ASSERT_TRUE(testsupport::tap(view->areaButton(1)));
  EXPECT_EQ(ViewBox(), "Min bet  1000");
  // The box has to go before the next tap: ViewBox reads the newest box, and an open one could
  // stand in the way of the area button.
  ASSERT_TRUE(ui::ModalStack::closeTop());
  view->setSeljetton(5);
  ASSERT_TRUE(testsupport::tap(view->areaButton(1)));
  EXPECT_EQ(ViewBox(), "Max bet  50000");
  ASSERT_TRUE(ui::ModalStack::closeTop());
  // Covers both refused taps at once, since a request from either would still be waiting at the
  // room.
  EXPECT_TRUE(NoRequest(NS_Niuniu::SUB_C_PLACE_JETTON));

  // Chip 5 is still selected, so the amount that was just refused with a box now goes out as
  // 1000000.
  room->setMaxBetValue(-1);
  ASSERT_TRUE(testsupport::tap(view->areaButton(1)));
  const auto bet = Request(NS_Niuniu::SUB_C_PLACE_JETTON);
  ASSERT_TRUE(bet) << "-1: no most bet";
  EXPECT_EQ(bet->lJettonScore, 1000000);
  EXPECT_EQ(view->selectedArea(), 1);

  // The tutorial's bet knows only the area limit.
  room->setMaxBetValue(50000);
  // The same 1000000 chip against a most bet of 50000: the bet is sent all the same, where a tap
  // on the area would have opened the box.
  view->onJettonScore(static_cast<unsigned char>(3));
  ASSERT_TRUE(Request(NS_Niuniu::SUB_C_PLACE_JETTON));
}

TEST_F(NiuniuViewTest, ChipsAreOfferedWithinTheBankersAndMyScore) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  // The banker covers twice the table: 2 x 10000.
  ASSERT_NO_FATAL_FAILURE(StartBetting(20, 20000));
  // Chip 2 is worth 10000, and 2 x 10000 meets the banker's 20000 exactly, which is still allowed.
  // The chips above it are too dear for the banker, although my own 2000000 would cover them.
  const bool expected[] = {true, true, true, false, false, false};
  for (int i = 0; i < niuniu::kChipButtons; ++i)
    EXPECT_EQ(testsupport::isEnabledWidget(view->chipButton(i)), expected[i]) << "chip " << i;
  // The limit pictures stay away as long as at least one chip can be played.
  for (int i = 0; i < niuniu::kAreas; ++i) EXPECT_FALSE(view->areaLimitImage(i)->isVisible());

  Bet(kOtherChair, 0, 9900);
  EXPECT_TRUE(testsupport::isEnabledWidget(view->chipButton(0))) << "2 x (9900 + 100) fits";
  // One coin more decides it: 2 x (9901 + 100) = 20002, which is over the banker's 20000. With the
  // smallest chip gone, none is left to offer.
  Bet(kOtherChair, 0, 1);
  EXPECT_FALSE(testsupport::isEnabledWidget(view->chipButton(0)));
  for (int i = 0; i < niuniu::kAreas; ++i) EXPECT_TRUE(view->areaLimitImage(i)->isVisible()) << "nothing affordable";
}

TEST_F(NiuniuViewTest, AnAreaAtItsLimitShowsTheLimitAndTakesNoMoreBets) {
  // Set before Seat, because the scene that carries the limit is built there.
  free.lAreaLimitScore = 2000;
  ASSERT_NO_FATAL_FAILURE(Seat());
  ASSERT_NO_FATAL_FAILURE(StartBetting());
  Bet(kOtherChair, 2, 1000);
  // 1000 on the area and 1000 from the chip make exactly 2000, and that is already refused: the
  // total has to stay below the limit. The area button closes along with it.
  ASSERT_NO_FATAL_FAILURE(TapBet(1, 2));
  EXPECT_TRUE(view->areaLimitImage(2)->isVisible());
  EXPECT_FALSE(testsupport::isEnabledWidget(view->areaButton(2)));
  EXPECT_TRUE(NoRequest(NS_Niuniu::SUB_C_PLACE_JETTON));
  // The free message is what clears the limit picture and opens the area button again.
  Free();
  EXPECT_FALSE(view->areaLimitImage(2)->isVisible()) << "a new round";
  EXPECT_TRUE(testsupport::isEnabledWidget(view->areaButton(2)));
}

// The table's own cases, one round after another.
TEST_F(NiuniuViewTest, ARoundByRoundScriptOfTheTablesCases) {
  // Equal to my score, which sets up the boundary case of the banker application further down.
  free.lApplyBankerCondition = static_cast<uint32_t>(kOwnScore);
  free.cbBankerTime = 5;
  free.lBankerWinScore = 777;
  ASSERT_NO_FATAL_FAILURE(Seat());
  EXPECT_EQ(view->bankerRounds(), 5);
  EXPECT_EQ(view->bankerWinnings(), 777);

  // A change naming the banker again still starts the banker's count afresh.
  Send(NS_Niuniu::SUB_S_CHANGE_BANKER, sim::BuildChangeBanker(kBankerChair, kBankerScore));
  EXPECT_EQ(view->bets().BankerChair(), kBankerChair);
  // Down from the 5 rounds and the 777 of winnings that the scene brought, though the banker is
  // the same user.
  EXPECT_EQ(view->bankerRounds(), 0);
  EXPECT_EQ(view->bankerWinnings(), 0);

  // Applying with exactly the least score: the shortfall is 0.
  ASSERT_TRUE(testsupport::tap(view->bankerButton()));
  // Having the least score is not enough, it must be exceeded: 2000000 - 2000000 leaves 0 to ask
  // for, and still no application is sent.
  EXPECT_EQ(ViewBox(), "You need 0 more coins to apply for the bank");
  ASSERT_TRUE(ui::ModalStack::closeTop());
  EXPECT_TRUE(NoRequest(NS_Niuniu::SUB_C_APPLY_BANKER));

  ASSERT_NO_FATAL_FAILURE(StartBetting(20));
  // An area without a chip does nothing.
  ASSERT_TRUE(testsupport::tap(view->areaButton(0)));
  // The tapped area is remembered even though no chip is chosen and no bet goes out.
  EXPECT_EQ(view->selectedArea(), 0);
  ASSERT_TRUE(testsupport::tap(view->areaButton(3)));
  EXPECT_EQ(view->selectedArea(), 3) << "the area is kept";
  EXPECT_TRUE(NoRequest(NS_Niuniu::SUB_C_PLACE_JETTON));

  // I bet, withdraw, and bet again: the next round repeats the new bets only.
  Bet(kOwnChair, 1, 1000);
  Bet(kOwnChair, 3, 100);
  // The button only asks. My bets leave the table when the room answers with the amounts by area,
  // here 1000 on area 1 and 100 on area 3.
  ASSERT_TRUE(testsupport::tap(testsupport::findPath(view, "btn_clear")));
  ASSERT_TRUE(Request(NS_Niuniu::SUB_C_CANCEL_BET));
  Send(NS_Niuniu::SUB_S_CANCEL_PLACE_BET, sim::BuildCancelPlaceBet(kOwnChair, {0, 1000, 0, 100}));
  EXPECT_EQ(view->bets().MyTotal(), 0);
  EXPECT_EQ(TextOf(view->myBetLabel(1)), "");
  Bet(kOwnChair, 2, 10000);
  Bet(kOwnChair, 0, 100);
  Free();
  EXPECT_EQ(view->bets().RepeatAreas(), (std::vector<BYTE>{2, 0}));
  EXPECT_EQ(view->bets().RepeatAmounts(), (std::vector<SCORE>{10000, 100}));

  // The first manual bet of a round drops the repeat.
  ASSERT_NO_FATAL_FAILURE(StartBetting(20));
  ASSERT_NO_FATAL_FAILURE(TapBet(0, 1));
  ASSERT_TRUE(Request(NS_Niuniu::SUB_C_PLACE_JETTON));
  // The repeat is gone as soon as the bet is sent; the room has not confirmed anything yet.
  EXPECT_FALSE(view->bets().HasRepeatBets());
  ASSERT_TRUE(testsupport::tap(testsupport::findPath(view, "btn_cjet")));
  EXPECT_TRUE(NoRequest(NS_Niuniu::SUB_C_PLACE_JETTON)) << "nothing left to repeat";

  // With a second left an area does nothing.
  Free();
  // Opens with two seconds, so one tick leaves exactly one.
  ASSERT_NO_FATAL_FAILURE(StartBetting(2));
  Tick(1.0);
  ASSERT_EQ(view->secondsLeft(), 1);
  ASSERT_NO_FATAL_FAILURE(TapBet(0, 1));
  EXPECT_TRUE(NoRequest(NS_Niuniu::SUB_C_PLACE_JETTON));
}

TEST_F(NiuniuViewTest, TheRepeatButtonBetsLastRoundsSumsPerAreaOnce) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  ASSERT_NO_FATAL_FAILURE(StartBetting());
  // Two bets on area 2 with one on area 0 between them, to show that the repeat adds up per area:
  // 1000 + 10000 = 11000.
  Bet(kOwnChair, 2, 1000);
  Bet(kOwnChair, 0, 100);
  Bet(kOwnChair, 2, 10000);
  Free();
  ASSERT_NO_FATAL_FAILURE(StartBetting());
  engine::Node* repeat = testsupport::findPath(view, "btn_cjet");
  EXPECT_TRUE(testsupport::isEnabledWidget(repeat));
  ASSERT_TRUE(testsupport::tap(repeat));
  // The repeat goes out by area number, so area 0 comes first although area 2 was bet on first.
  const auto first = Request(NS_Niuniu::SUB_C_PLACE_JETTON);
  const auto second = Request(NS_Niuniu::SUB_C_PLACE_JETTON);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->cbJettonArea, 0);
  EXPECT_EQ(first->lJettonScore, 100);
  EXPECT_EQ(second->cbJettonArea, 2);
  EXPECT_EQ(second->lJettonScore, 11000);
  // Closed by the press itself, before the room has confirmed either bet.
  EXPECT_FALSE(testsupport::isEnabledWidget(repeat)) << "once a round";
}

TEST_F(NiuniuViewTest, TheBankerQueueAndADeferredCancelSentOnceAtTheNextFree) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  ASSERT_TRUE(testsupport::tap(view->bankerButton()));
  ASSERT_TRUE(Request(NS_Niuniu::SUB_C_APPLY_BANKER));
  // The button turns into its cancel form as soon as the request is sent, before the room has put
  // me on the queue.
  EXPECT_EQ(testsupport::imageOf(view->bankerButton()), "208/game/other/Niu_cancelD_normal.png");
  Send(NS_Niuniu::SUB_S_APPLY_BANKER, sim::BuildApplyBanker(kOtherChair));
  Send(NS_Niuniu::SUB_S_APPLY_BANKER, sim::BuildApplyBanker(kOwnChair));
  Send(NS_Niuniu::SUB_S_APPLY_BANKER, sim::BuildApplyBanker(kBankerChair));
  // The queue keeps user ids in the order the room named them. The third record names the chair of
  // the sitting banker and is left out.
  EXPECT_EQ(view->bets().BankerQueue(), (std::vector<DWORD>{kOtherID, bankertest::kUserID})) << "not the banker";
  EXPECT_TRUE(view->bets().m_bInQueue);
  EXPECT_EQ(TextOf(view->waitCountLabel()), "2");
  ASSERT_TRUE(testsupport::tap(testsupport::findPath(view, "btn_banker_list")));
  ASSERT_NE(view->bankerList(), nullptr);
  EXPECT_EQ(view->bankerList()->list()->items().size(), 2u);
  EXPECT_TRUE(engine::screen::picture(PicturePath("niuniu-banker-list.png")));
  ASSERT_TRUE(testsupport::tap(view->bankerList()->closeButton()));
  EXPECT_EQ(view->bankerList(), nullptr);
  // Opened again so that the list is on screen for the queue changes that follow; the check for an
  // empty list further down needs it.
  ASSERT_TRUE(testsupport::tap(testsupport::findPath(view, "btn_banker_list")));

  // Twice while queued: one box, and the cancel waits for the free message.
  ASSERT_TRUE(testsupport::tap(view->bankerButton()));
  ASSERT_TRUE(testsupport::tap(view->bankerButton()));
  EXPECT_EQ(ViewBoxes(), 1);
  EXPECT_EQ(ViewBox(), "You will leave the banker queue when this round ends");
  EXPECT_TRUE(NoRequest(NS_Niuniu::SUB_C_CANCEL_BANKER));
  // The free message sends the cancel and uses it up, so the second one finds nothing left to
  // send.
  Free();
  ASSERT_TRUE(Request(NS_Niuniu::SUB_C_CANCEL_BANKER));
  Free();
  EXPECT_TRUE(NoRequest(NS_Niuniu::SUB_C_CANCEL_BANKER)) << "once";

  // The room takes me off the queue; the one before me becomes banker.
  Send(NS_Niuniu::SUB_S_CANCEL_BANKER, sim::BuildCancelBanker(u"Player One", 0x12340000u | kOwnChair));
  // The record gave the chair as 0x12340002. Only the low 16 bits count, so it still names chair
  // 2, which is mine.
  EXPECT_FALSE(view->bets().m_bInQueue);
  EXPECT_EQ(testsupport::imageOf(view->bankerButton()), "208/game/NewUi_1/Niu_btn_banker.png");
  Send(NS_Niuniu::SUB_S_CHANGE_BANKER, sim::BuildChangeBanker(kOtherChair, 0));
  // The new banker was the last one waiting. Taking the bank also takes them off the queue, with
  // no cancel record needed.
  EXPECT_TRUE(view->bets().BankerQueue().empty());
  EXPECT_EQ(view->bankerList()->list()->items().size(), 0u);
  EXPECT_EQ(TextOf(engine::ui::findWidget(view, "txt_bankname")), "Player Eight");
  engine::Node* banner = view->childByTag(NiuniuClientView::kChangeBankerTag);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(testsupport::imageOf(banner), "208/game/other/Niu_CHANGE_BANKER.png");
  // Just past the two seconds, so that the test does not hang on the exact frame in which the
  // banner goes.
  Tick(2.1);
  EXPECT_EQ(view->childByTag(NiuniuClientView::kChangeBankerTag), nullptr) << "gone after 2 s";

  // Me as banker, then nobody.
  Send(NS_Niuniu::SUB_S_CHANGE_BANKER, sim::BuildChangeBanker(kOwnChair, 0));
  // The flag is set for the banker too, not only for someone waiting, and a change to no banker
  // clears it again.
  EXPECT_TRUE(view->bets().m_bInQueue);
  EXPECT_EQ(testsupport::imageOf(view->childByTag(NiuniuClientView::kChangeBankerTag)), "208/game/other/Niu_ME_BANKER.png");
  Send(NS_Niuniu::SUB_S_CHANGE_BANKER, sim::BuildChangeBanker(0xFFFF, 0));
  EXPECT_FALSE(view->bets().m_bInQueue);
  EXPECT_EQ(testsupport::imageOf(view->childByTag(NiuniuClientView::kChangeBankerTag)), "208/game/other/Niu_NO_BANKER.png");
  EXPECT_EQ(TextOf(engine::ui::findWidget(view, "txt_bankname")), "None");
}

TEST_F(NiuniuViewTest, AShortScoreOpensTheReliefOfferAndWithoutCoinsTheStoreOnce) {
  // Both offers are looked up by name, so their makers have to be registered before a free message
  // can open either of them.
  ui::DialogRegistry::add(ui::dialogs::kCharity, [] { return CharityLayer::create(1.0f); });
  ui::DialogRegistry::add(ui::dialogs::kStoreOffer, [] { return StoredLayer::autoCreate(1.0f); });
  // Done before sitting down, so the table starts with a score short enough for the relief offer.
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) { info.UserData.lUserScore = 999; });
  ASSERT_NO_FATAL_FAILURE(Seat());
  GameTaskInfo* tasks = CMissionPlaza::m_pMissionPlaza->GetGameTaskInfo();
  ASSERT_NE(tasks, nullptr);
  // Zeroed apart from the task number, so the relief task counts as not yet taken.
  tagTaskProgressInfo progress{};
  progress.wTaskID = 2;
  tasks->InsertTaskProgress(&progress);
  Free();
  engine::Node* charity = view->childByName("charityLayer");
  ASSERT_NE(charity, nullptr);
  EXPECT_EQ(charity->zOrder(), 100);
  Free();
  int offers = 0;
  for (engine::Node* child : view->children()) offers += child->name() == "charityLayer" ? 1 : 0;
  EXPECT_EQ(offers, 1) << "one offer at a time";
  // Taken away so that a layer found by this name later on could only be a new offer.
  charity->removeFromParent();

  // Relief taken today and no coins: the store, once in the process.
  progress.wFinished = 1;
  // Puts the same task in again, now finished, which stands for relief already taken.
  tasks->InsertTaskProgress(&progress);
  Send(NS_Niuniu::SUB_S_RELIEF, {});
  Free();
  EXPECT_EQ(view->childByName("charityLayer"), nullptr) << "999: relief done, coins left";
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) { info.UserData.lUserScore = 0; });
  // The room says my score is 0 (the view reads its user item on relief).
  ASSERT_TRUE(roomSim.send(3, 101, zg::sim::BuildUserScore(bankertest::kUserID, 0, 0)));
  // The score arrives over the socket, so frames are run until the user item shows it. The relief
  // notice makes the view read that item, and sent earlier it could still find the old score.
  ASSERT_TRUE(testsupport::waitUntil([&] { return niuniu::table::Me() && niuniu::table::Me()->lScore == 0; },
                                     [this] { clock.longFrame(0); }));
  Send(NS_Niuniu::SUB_S_RELIEF, {});
  EXPECT_EQ(view->bets().MyScore(), 0);
  Free();
  auto stores = [&] {
    int n = 0;
    for (engine::Node* child : view->children()) n += dynamic_cast<StoredLayer*>(child) ? 1 : 0;
    return n;
  };
  // The once-only mark outlasts the view and the test, so another test run earlier in the same
  // process that opened the store would make this one fail.
  EXPECT_EQ(stores(), 1);
  // Removal is put off because the loop is still walking the children; the frame after it carries
  // the removal out.
  for (engine::Node* child : view->children())
    if (dynamic_cast<StoredLayer*>(child)) child->removeFromParentLater();
  clock.longFrame(0);
  Free();
  EXPECT_EQ(stores(), 0) << "offered once per process";
}

TEST_F(NiuniuViewTest, ReliefCoinsShowMyScoreGrowingBack) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  // The room raises my score from 2000000 to 2500000. The label is checked after the relief record
  // that follows, not after this one.
  ASSERT_TRUE(roomSim.send(3, 101, zg::sim::BuildUserScore(bankertest::kUserID, 0, 2500000)));
  ASSERT_TRUE(testsupport::waitUntil([&] { return niuniu::table::Me() && niuniu::table::Me()->lScore == 2500000; },
                                     [this] { clock.longFrame(0); }));
  Send(NS_Niuniu::SUB_S_RELIEF, {});
  engine::Node* score = engine::ui::findWidget(view, "me_score");
  EXPECT_EQ(TextOf(score), "2500000");
  // The new number is there at once, drawn at double size; over the next two seconds it shrinks
  // back to normal.
  EXPECT_FLOAT_EQ(score->scale(), 2.0f);
  Tick(2.0);
  EXPECT_FLOAT_EQ(score->scale(), 1.0f);
}

TEST_F(NiuniuViewTest, SystemTextThreeShowsABoxAnd547LeavesTheTable) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  NiuniuClientEngine* engine = niuniu::table::Engine();
  ASSERT_NE(engine, nullptr);
  int heard = view->noticesHeard();
  // Called on the engine directly, without the room. The notice still reaches the view through the
  // frames, hence the wait for the count.
  engine->OnSystemMessage(3, u"桌子维护中");
  ASSERT_TRUE(Heard(heard + 1));
  EXPECT_EQ(ViewBox(), "桌子维护中");
  heard = view->noticesHeard();
  engine->OnSystemMessage(2, u"ignored");
  ASSERT_TRUE(Heard(heard + 1));
  // Type 2 was heard as a notice but opened nothing; the one box is still that of type 3.
  EXPECT_EQ(ViewBoxes(), 1);
  heard = view->noticesHeard();
  engine->OnSystemMessage(547, u"closed");
  ASSERT_TRUE(Heard(heard + 1));
  EXPECT_TRUE(Leaving()) << "the table is left";
}

TEST_F(NiuniuViewTest, TheBackKeyClosesWhatIsOpenFirstThenAsksBeforeLeavingWithBets) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  ASSERT_NO_FATAL_FAILURE(StartBetting());
  Bet(kOwnChair, 0, 1000);
  // Chat panel, then the user list, each closed by one back key.
  view->chatPanel()->setVisible(true);
  view->onBtnEventListener(nullptr, engine::ui::TouchEvent::Ended);  // no sender: nothing
  engine::ui::Widget list;
  // A loose widget with the list's tag is enough to open the user list through the view's handler.
  list.setTag(NiuniuClientView::TAG_USER_LIST);
  view->onBtnEventListener(&list, engine::ui::TouchEvent::Ended);
  // The chat panel goes first although the list was opened after it, so the order is fixed and
  // does not follow what was opened last.
  testsupport::pressBack();
  EXPECT_FALSE(view->chatPanel()->isVisible());
  testsupport::pressBack();
  bool listOpen = false;
  for (engine::Node* child : view->children()) listOpen = listOpen || dynamic_cast<UserList*>(child);
  EXPECT_FALSE(listOpen);
  // Bets on the table: the box, and nothing more while it shows.
  testsupport::pressBack();
  EXPECT_EQ(ViewBox(), "Your bets stay on the table if you leave now. Leave anyway?");
  // A second press neither adds a box nor counts as a yes.
  testsupport::pressBack();
  EXPECT_EQ(ViewBoxes(), 1);
  // Gives a leave that had been started the chance to show before the check that the scene is not
  // closing.
  clock.longFrame(0);
  EXPECT_FALSE(CGameScene::m_pGameScene->closing());
}

TEST_F(NiuniuViewTest, WithoutBetsTheBackKeyLeavesTheTable) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  testsupport::pressBack();
  EXPECT_TRUE(Leaving());
}

}  // namespace
}  // namespace niuniutest
