// The two-eight bar table view at a real room over loopback: the stand-in room seats the
// player at a scripted kind-218 table (tools/platform-sim/Ba28GangTable.h) and the game
// scene shows the engine's view on the manual clock. Waits for a server's answer run frames
// of no length, so the clock only moves where a test moves it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/CustomFaceManage.h"
#include "app/GameCatalog.h"
#include "app/GameLobby.h"
#include "app/GameRoom.h"
#include "app/UINotificationCenter.h"
#include "games/ba28gang/Ba28GangCatalog.h"
#include "games/ba28gang/Ba28GangClientEngine.h"
#include "games/ba28gang/Ba28GangRecordBoard.h"
#include "games/ba28gang/Ba28GangView.h"
#include "games/common/BankerList.h"
#include "games/common/GameScene.h"
#include "games/common/MahjongTiles.h"
#include "games/common/NewGuide.h"
#include "games/common/NewGuideManger.h"
#include "kernel/GlobalUserInfo.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/BankerTableFixture.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/Wait.h"
#include "tools/platform-sim/Ba28GangTable.h"
#include "ui/CommonRes.h"
#include "ui/DialogRegistry.h"
#include "ui/PopupLayer.h"

namespace {

namespace sim = zg::sim;
using sim::Bytes;

constexpr auto kWait = std::chrono::seconds(10);
constexpr WORD kOwnChair = 2;
constexpr WORD kBankerChair = 0;

std::string PicturePath(const std::string& name) {
  const char* folder = std::getenv("ZG_PICTURES");
  return (folder ? std::string(folder) : ::testing::TempDir()) + "/" + name;
}

// A face picture where the head-icon store keeps it (in the test's writable folder).
bool WriteFile(const std::string& path) {
  ::mkdir(path.substr(0, path.find_last_of('/')).c_str(), 0755);
  std::ofstream out(path, std::ios::binary);
  out << "face";
  return static_cast<bool>(out);
}

std::string TextOf(engine::Node* node) {
  if (auto* text = dynamic_cast<engine::ui::Text*>(node)) return text->text();
  if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(node)) return atlas->text();
  if (auto* label = dynamic_cast<engine::Label*>(node)) return label->text();
  return "(no text)";
}

// A player at the scripted table, with the engine and view of the game's own catalog row
// (the banker tables' fixture registers recording ones).
class Ba28GangViewTest : public bankertest::BankerTableTest {
 protected:
  Ba28GangViewTest() {
    table.ownScore = 100000;
    table.free.bankerChair = kBankerChair;
    table.free.bankerScore = 80000;
    table.free.applyCondition = 50000;
    table.free.areaLimit = 1000000;
    table.free.timeLeave = 5;
    carried = table.ownScore;
  }
  void SetUp() override {
    BankerTableTest::SetUp();
    GameCatalog::instance().Clear();
    ASSERT_TRUE(GameCatalog::instance().Add(Ba28GangCatalogRow()));
  }

  // Frames of no length until done: the servers answer meanwhile, the clock stands still.
  bool answered(const std::function<bool()>& done) {
    return testsupport::waitUntil(done, [this] {
      clock.longFrame(0);
      CUINotificationCenter::getInstance()->scheduleSelector(0);
    });
  }

  // Sits at the scripted table and shows the game scene with the view, once it has the
  // free scene.
  void Sit() {
    carried = table.ownScore;
    CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo(
        [this](tagGlobalUserInfo& info) { info.UserData.lUserScore = carried; });
    roomScript = table.Room();
    sim::InstallBa28GangTable(roomSim, table);
    SitAtTable(ba28gang::kKindID);
    ShowScene();
    const BYTE status = table.playing ? table.play.status : BYTE{ba28gang::GAME_STATUS_FREE};
    ASSERT_TRUE(answered([this, status] { return View() && View()->ClockStatus() == status; }));
    View()->m_StartRound = [this] { ++roundsStarted; };
  }
  Ba28GangView* View() {
    IGameEngine* engine = room ? room->GetGameSink() : nullptr;
    return engine ? dynamic_cast<Ba28GangView*>(static_cast<engine::Node*>(engine->GetGameView())) : nullptr;
  }
  // Sends a game record and waits until the view shows what done asks.
  void Send(WORD sub, const Bytes& body, const std::function<bool()>& done) {
    ASSERT_TRUE(roomSim.send(200, sub, body));
    ASSERT_TRUE(answered(done)) << "sub " << sub;
  }
  void Start(SCORE bankerScore = 80000, SCORE allowance = 100000, SCORE limit = 1000000, BYTE seconds = 15) {
    sim::Ba28GangGameStart start;
    start.bankerChair = startBanker;
    start.bankerScore = bankerScore;
    start.userMaxScore = allowance;
    start.timeLeave = seconds;
    start.areaLimit = limit;
    start.bankerTimeLimit = 5;
    Send(100, sim::BuildBa28GangGameStart(start),
         [this] { return View()->GameStatus() == ba28gang::GAME_STATUS_PLACE_JETTON; });
    // The tutorial opens for a player with coins who is not the banker.
    guideShown = NewGuideManger::getInstance()->shownPage() != nullptr;
  }
  // The message box shown last, closed; its text.
  std::string CloseBox() {
    PopupLayer* box = PopupLayer::popLayer;
    if (!box) return "(no box)";
    const std::string text = box->getLabelContentText() ? box->getLabelContentText()->text() : std::string();
    box->removeFromParent();
    return text;
  }
  void Free() {
    Send(99, sim::BuildBa28GangGameFree(), [this] { return View()->GameStatus() == ba28gang::GAME_STATUS_FREE; });
  }
  void End(const sim::Ba28GangGameEnd& end) {
    const int before = roundsStarted;
    Send(102, sim::BuildBa28GangGameEnd(end), [this, before] { return roundsStarted == before + 1; });
  }
  // The client's next request of this game sub, or none within the wait.
  std::optional<sim::Packet> Request(WORD sub) { return roomSim.expect(200, sub, kWait); }
  // No such request was sent: the kernel's ready request (100/2) goes out after anything
  // the view sent before it, so once it has arrived the rest has too.
  bool NoRequest(WORD sub) {
    auto* engine = dynamic_cast<Ba28GangClientEngine*>(room->GetGameSink());
    if (!engine || !engine->SendUserReady(nullptr, 0) || !roomSim.expect(100, 2, kWait)) return false;
    return !roomSim.expect(200, sub, std::chrono::steady_clock::now());
  }
  static void Tap(engine::ui::Widget* widget) { ASSERT_TRUE(testsupport::tap(widget)); }
  // The view's button of this tag (the seats carry chairs as tags: not them).
  void TapTag(int tag) {
    static const std::map<int, const char*> kNames = {
        {Ba28GangView::TAG_CLEAR, "m_btnClean"},  {Ba28GangView::TAG_APPLY, "btn_banker"},
        {Ba28GangView::TAG_GIVE_UP, "btn_bankcel"}, {Ba28GangView::TAG_REPEAT, "m_btnAgain"},
        {Ba28GangView::TAG_RECORD, "m_btnWin"},
    };
    auto* widget = engine::ui::findWidget(View()->Root(), kNames.at(tag));
    ASSERT_NE(widget, nullptr) << tag;
    ASSERT_EQ(widget->tag(), tag);
    Tap(widget);
  }
  // Bets one chip on an area by touch and waits for the echo.
  void Bet(int chip, int area) {
    Tap(View()->ChipButton(chip));
    const SCORE before = View()->MyBet(area);
    Tap(View()->AreaButton(area));
    ASSERT_TRUE(answered([&] { return View()->MyBet(area) != before; }));
  }

  sim::Ba28GangTable table;
  int roundsStarted = 0;
  WORD startBanker = kBankerChair;  // the banker chair the next game start names
  bool guideShown = false;
};

// The Part's table-view edge cases as one visit: chips against half the bank, touch bets,
// the banker queue's deferred cancel, the give-up rules, the record board and the back key.
TEST_F(Ba28GangViewTest, ARoundAtTheTableFollowsTheBetAndBankerRules) {
  Sit();
  Ba28GangView* view = View();
  EXPECT_EQ(view->BankerChair(), kBankerChair);
  for (int chip = 0; chip < 6; ++chip) EXPECT_FALSE(view->ChipButton(chip)->isEnabled()) << "free: chips off";

  // A bank of 80,000: half is 40,000, so 50,000 and up are off, 10,000 stays on.
  Start();
  EXPECT_TRUE(guideShown) << "a banker, 100,000 coins and not the banker: the tutorial";
  for (int chip : {0, 1, 2}) EXPECT_TRUE(view->ChipButton(chip)->isEnabled()) << chip;
  for (int chip : {3, 4, 5}) EXPECT_FALSE(view->ChipButton(chip)->isBright()) << chip;
  EXPECT_EQ(view->TimeLeft(), 15);

  Bet(2, 1);
  auto sent = Request(1);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->body, (Bytes{1, 0x10, 0x27, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(view->MyBet(1), 10000);
  EXPECT_EQ(view->AreaTotal(1), 10000);
  EXPECT_EQ(TextOf(engine::ui::findWidget(view->Root(), "m_txtScore1_1")), "10000");
  EXPECT_EQ(TextOf(engine::ui::findWidget(view->Root(), "m_txtScore0_1")), "10000");
  EXPECT_TRUE(engine::ui::findWidget(view->Root(), "bet_viw1")->isVisible());
  // 10,000 + 10,000 + 20,000 of others reach half the bank: the chips go off, the limit
  // markers show and the areas close.
  Send(101, sim::BuildBa28GangPlaceJetton(3, 2, 30000), [&] { return view->AreaTotal(2) == 30000; });
  for (int area = 1; area <= 3; ++area) {
    EXPECT_FALSE(view->AreaButton(area)->isEnabled()) << area;
    EXPECT_TRUE(engine::ui::findWidget(view->Root(), "img_jetarea_" + std::to_string(area))->isVisible());
  }
  EXPECT_EQ(view->MyBet(2), 0) << "another player's bet";

  // Give-up does nothing while betting (I am not even banker yet).
  TapTag(Ba28GangView::TAG_GIVE_UP);
  EXPECT_TRUE(NoRequest(3));

  // Apply for the bank: the request and the queue; applying again while queued only asks
  // for the cancel, which goes out at the next free phase.
  TapTag(Ba28GangView::TAG_APPLY);
  ASSERT_TRUE(Request(2));
  ASSERT_TRUE(answered([&] { return view->MeInBanker(); }));
  EXPECT_EQ(view->BankerApplyList(), (std::vector<DWORD>{10001}));
  TapTag(Ba28GangView::TAG_APPLY);
  EXPECT_TRUE(view->DeferCancelBanker());
  EXPECT_EQ(CloseBox(), "You will leave the banker queue when this round ends");
  EXPECT_TRUE(NoRequest(3)) << "deferred";

  sim::Ba28GangGameEnd end;
  end.timeLeave = 250;
  end.hands.tiles = {{{4, 10}, {3, 7}, {5, 5}, {9, 8}}};
  end.bankerWinScore = -1500;
  end.bankerTime = 0;
  End(end);
  EXPECT_EQ(view->GameStatus(), ba28gang::GAME_STATUS_GAME_END);
  EXPECT_EQ(view->TimeLeft(), 255) << "250 + 5 does not wrap";
  clock.advance(1.0);
  EXPECT_EQ(view->TimeLeft(), 254);
  view->UpReselt();

  Free();
  ASSERT_TRUE(Request(3)) << "the deferred cancel";
  EXPECT_FALSE(view->DeferCancelBanker());
  ASSERT_TRUE(answered([&] { return !view->MeInBanker(); }));
  EXPECT_TRUE(view->BankerApplyList().empty());

  // The banker queue opened with the application; its close button shuts it.
  auto* queue = dynamic_cast<BankerList*>(view->childByName("BankerList"));
  ASSERT_NE(queue, nullptr);
  Tap(queue->closeButton());
  clock.frame();
  EXPECT_EQ(view->childByName("BankerList"), nullptr);

  // The record board: 4 + white dragon is 4.5, 3 + 7 none, a pair the pair text; the
  // banker's negative winnings in their colour.
  TapTag(Ba28GangView::TAG_RECORD);
  Ba28GangRecordBoard* board = view->RecordBoard();
  ASSERT_TRUE(board->isVisible());
  EXPECT_EQ(board->cell(0, 0)->text(), "4.5");
  EXPECT_EQ(board->cell(1, 0)->text(), "None");
  EXPECT_EQ(board->cell(2, 0)->text(), "Pair");
  EXPECT_EQ(board->cell(3, 0)->text(), "7");
  EXPECT_EQ(board->cell(2, 0)->textColor(), Ba28GangRecordBoard::kHighlight) << "the pair beat the banker";
  EXPECT_EQ(board->cell(1, 0)->textColor(), Ba28GangRecordBoard::kNormal);
  EXPECT_EQ(board->bankerWinScore()->text(), "-1500");
  EXPECT_EQ(board->bankerWinScore()->textColor(), Ba28GangRecordBoard::kNegative);
  EXPECT_EQ(board->bankerName()->text(), "Player A");
  EXPECT_TRUE(engine::screen::picture(PicturePath("ba28gang-record-board.png")));

  // While shown the board takes every touch; its close button hides it.
  Tap(engine::ui::findWidget(view->Root(), "btn_banker"));
  EXPECT_TRUE(NoRequest(2)) << "the apply button under the board heard nothing";
  Tap(board->closeButton());
  EXPECT_FALSE(board->isVisible());

  // The back key with the board open only hides it.
  TapTag(Ba28GangView::TAG_RECORD);
  ASSERT_TRUE(board->isVisible());
  testsupport::pressBack();
  EXPECT_FALSE(board->isVisible());
  EXPECT_EQ(View(), view) << "still at the table";

  // I become banker: give-up does nothing with a turn count of 0, then goes out in the
  // free phase once I have a turn; giving up clears my banker flag.
  Send(104, sim::BuildBa28GangChangeBanker(kOwnChair, 500000), [&] { return view->BankerChair() == kOwnChair; });
  EXPECT_TRUE(view->MeInBanker());
  TapTag(Ba28GangView::TAG_GIVE_UP);
  EXPECT_TRUE(NoRequest(3)) << "turn count 0";
  startBanker = kOwnChair;
  Start(500000);
  TapTag(Ba28GangView::TAG_GIVE_UP);
  EXPECT_TRUE(NoRequest(3)) << "betting";
  end.bankerTime = 2;
  End(end);
  Free();
  TapTag(Ba28GangView::TAG_GIVE_UP);
  ASSERT_TRUE(Request(3));
  EXPECT_FALSE(view->MeInBanker());

  // Another player queues and takes the bank from me: I am no longer banker, only the
  // old banker's id would leave the queue, so the new banker's stays as it came.
  Send(103, sim::BuildBa28GangApplyBanker(1, 0), [&] { return view->BankerApplyList().size() == 1; });
  EXPECT_EQ(view->BankerApplyList(), (std::vector<DWORD>{20002}));
  Send(104, sim::BuildBa28GangChangeBanker(1, 300000), [&] { return view->BankerChair() == 1; });
  EXPECT_FALSE(view->MeInBanker());
  EXPECT_EQ(view->BankerScore(), 300000);
  EXPECT_EQ(view->BankerApplyList(), (std::vector<DWORD>{20002}));
  EXPECT_EQ(view->Seat(0)->tag(), kBankerChair) << "the old banker takes a seat again";
}

// Twelve rounds: the board shows the last ten, newest in column 0.
TEST_F(Ba28GangViewTest, TheRecordBoardKeepsTheLastTenRoundsNewestFirst) {
  Sit();
  Ba28GangView* view = View();
  view->m_StartRound = [this, view] {
    ++roundsStarted;
    view->UpReselt();
  };
  for (BYTE round = 1; round <= 12; ++round) {
    Start();
    sim::Ba28GangGameEnd end;
    const uint8_t dots = static_cast<uint8_t>(round % 9 + 1);
    end.hands.tiles = {{{dots, 10}, {1, 2}, {1, 3}, {1, 4}}};
    End(end);
    Free();
  }
  Ba28GangRecordBoard* board = view->RecordBoard();
  EXPECT_EQ(view->History().Rows().size(), 10u);
  // Round 12 has 4 dots (12 % 9 + 1), round 3 has 4 too, round 11 has 3.
  EXPECT_EQ(board->cell(0, 0)->text(), "4.5");
  EXPECT_EQ(board->cell(0, 1)->text(), "3.5");
  EXPECT_EQ(board->cell(0, 9)->text(), "4.5") << "round 3 in the last column";
  EXPECT_EQ(board->cell(1, 0)->text(), "3");
}

// My withdrawal gives my bets back and empties my labels; another player's takes only
// the area totals down.
TEST_F(Ba28GangViewTest, WithdrawalsOfMineAndOfAnotherPlayer) {
  Sit();
  Ba28GangView* view = View();
  Start(1000000, 100000);
  Bet(1, 2);
  Bet(1, 2);
  Bet(0, 3);
  ASSERT_EQ(view->MyRound(), 2100);
  Send(101, sim::BuildBa28GangPlaceJetton(3, 3, 5000), [&] { return view->AreaTotal(3) == 5100; });

  Send(110, sim::BuildBa28GangCancelPlaceBet(3, {0, 0, 5000}), [&] { return view->AreaTotal(3) == 100; });
  EXPECT_EQ(view->MyBet(3), 100) << "not mine";
  EXPECT_EQ(view->AreaTotal(2), 2000);

  TapTag(Ba28GangView::TAG_CLEAR);
  auto clear = Request(6);
  ASSERT_TRUE(clear);
  EXPECT_TRUE(sim::IsBa28GangClearJetton(clear->body));
  ASSERT_TRUE(answered([&] { return view->MyRound() == 0; }));
  EXPECT_EQ(view->AreaTotal(2), 0);
  EXPECT_EQ(view->AreaTotal(3), 0);
  EXPECT_EQ(view->MyBet(2), 0);
  EXPECT_EQ(view->Allowance(), 102100) << "the withdrawn bets given back to the allowance";
  EXPECT_TRUE(view->OwnBetsThisRound().empty());
  EXPECT_EQ(TextOf(engine::ui::findWidget(view->Root(), "m_txtScore1_2")), "");
  EXPECT_EQ(TextOf(engine::ui::findWidget(view->Root(), "m_txtScore0_2")), "");
}

// The repeat button replays the last round's bets, checked against the whole bank and
// the table limit.
TEST_F(Ba28GangViewTest, RepeatReplaysTheLastRoundWithinTheBankAndTheLimit) {
  Sit();
  Ba28GangView* view = View();
  Start(1000000);
  Bet(1, 1);
  Bet(2, 3);
  ASSERT_TRUE(Request(1));
  ASSERT_TRUE(Request(1));
  sim::Ba28GangGameEnd end;
  End(end);
  Free();

  // The table as the free phase left it (its reset belongs to the end phase's code).
  auto onTable = [view] { return view->AreaTotal(1) + view->AreaTotal(2) + view->AreaTotal(3); };

  // A bank that holds the 11,000 of the last round exactly beside what lies on the table.
  Start(onTable() + 11000);
  EXPECT_EQ(view->OwnBetsLastRound().areas.size(), 2u);
  TapTag(Ba28GangView::TAG_REPEAT);
  auto first = Request(1);
  auto second = Request(1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(sim::ParseBa28GangPlaceJetton(first->body)->area, 1);
  EXPECT_EQ(sim::ParseBa28GangPlaceJetton(first->body)->amount, 1000);
  EXPECT_EQ(sim::ParseBa28GangPlaceJetton(second->body)->area, 3);
  EXPECT_EQ(sim::ParseBa28GangPlaceJetton(second->body)->amount, 10000);
  ASSERT_TRUE(answered([&] { return view->OwnBetsThisRound().areas.size() == 2; }));
  EXPECT_FALSE(engine::ui::findWidget(view->Root(), "m_btnAgain")->isEnabled()) << "repeat is off after use";
  End(end);
  Free();

  // A limit 5,000 above the table: area 1 (1,000) stays below it, area 3 (10,000) does not.
  Start(1000000, 100000, onTable() + 5000);
  TapTag(Ba28GangView::TAG_REPEAT);
  auto only = Request(1);
  ASSERT_TRUE(only);
  EXPECT_EQ(sim::ParseBa28GangPlaceJetton(only->body)->area, 1);
  EXPECT_TRUE(NoRequest(1));
  ASSERT_TRUE(answered([&] { return view->OwnBetsThisRound().areas.size() == 1; }));
  End(end);
  Free();

  // The 1,000 of that round, one short of the bank: nothing is sent.
  Start(onTable() + 999);
  TapTag(Ba28GangView::TAG_REPEAT);
  EXPECT_TRUE(NoRequest(1));
}

// Every record one byte short is dropped: nothing on the table changes. A bet of another
// player marks where the short ones have all been read.
TEST_F(Ba28GangViewTest, EachRecordOneByteShortChangesNothing) {
  Sit();
  Ba28GangView* view = View();
  Start();
  Bet(1, 1);
  sim::Ba28GangGameEnd end;
  const struct {
    WORD sub;
    Bytes body;
  } records[] = {
      {99, sim::BuildBa28GangGameFree()},
      {100, sim::BuildBa28GangGameStart({})},
      {101, sim::BuildBa28GangPlaceJetton(kOwnChair, 1, 100)},
      {102, sim::BuildBa28GangGameEnd(end)},
      {103, sim::BuildBa28GangApplyBanker(kOwnChair, 0)},
      {104, sim::BuildBa28GangChangeBanker(kOwnChair, 5)},
      {106, sim::BuildBa28GangGameRecords({{1, 2, 3, 4}})},
      {107, sim::BuildBa28GangPlaceJettonFail(1, 100)},
      {108, sim::BuildBa28GangCancelBanker(kOwnChair)},
      {110, sim::BuildBa28GangCancelPlaceBet(kOwnChair, {1000, 0, 0})},
  };
  for (const auto& r : records) {
    Bytes shortBody = r.body;
    shortBody.pop_back();
    ASSERT_TRUE(roomSim.send(200, r.sub, shortBody));
  }
  const SCORE marker = view->AreaTotal(3) + 100;
  Send(101, sim::BuildBa28GangPlaceJetton(3, 3, 100), [&] { return view->AreaTotal(3) == marker; });
  EXPECT_EQ(view->GameStatus(), ba28gang::GAME_STATUS_PLACE_JETTON);
  EXPECT_EQ(view->MyBet(1), 1000);
  EXPECT_EQ(view->AreaTotal(1), 1000);
  EXPECT_EQ(view->BankerChair(), kBankerChair);
  EXPECT_EQ(view->BankerScore(), 80000);
  EXPECT_FALSE(view->MeInBanker());
  EXPECT_TRUE(view->BankerApplyList().empty());
  EXPECT_EQ(roundsStarted, 0);
  EXPECT_EQ(view->TimeLeft(), 15);
}

// Five others at the table fill the five seats (the banker aside, me among them); with a
// sixth the last one has no seat. The picture keeps the full table.
TEST_F(Ba28GangViewTest, TheSeatsTakeThePlayersInChairOrderWithoutTheBanker) {
  table.players = 5;
  table.othersSocial = true;
  // Player C (20003) has a custom face already; Player D's (20004) comes later.
  CustomFaceManage* faces = CustomFaceManage::getInstance();
  ASSERT_TRUE(WriteFile(faces->FacePath(20003)));
  Sit();
  Ba28GangView* view = View();
  // Chairs 0 (banker), 1, 2 (me), 3, 4, 5: five seats for 1, 2, 3, 4, 5.
  std::vector<int> tags;
  for (int seat = 0; seat < Ba28GangView::kSeatCount; ++seat) tags.push_back(view->Seat(seat)->tag());
  EXPECT_EQ(tags, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(TextOf(engine::ui::findWidget(view->Seat(0), "n_nickname")), "Player B");
  EXPECT_EQ(TextOf(engine::ui::findWidget(view->Seat(0), "n_userscore")), "200000");
  EXPECT_EQ(TextOf(engine::ui::findWidget(view->Root(), "m_MyScore")), "100000");
  EXPECT_EQ(TextOf(engine::ui::findWidget(view->Root(), "m_MyId")), "UID:880001");
  // Faces and VIP icons: B is VIP 1, C VIP 2 with its own face, D VIP 3, E none.
  auto face = [view](int seat) { return testsupport::imageOf(engine::ui::findWidget(view->Seat(seat), "btn_faceid")); };
  auto vip = [view](int seat) { return engine::ui::findWidget(view->Seat(seat), "vipIcon"); };
  EXPECT_EQ(face(0), "Common/face/lobby_face_0.jpg");
  EXPECT_EQ(face(2), faces->FacePath(20003)) << "seat 2 is chair 3, Player C";
  EXPECT_EQ(testsupport::imageOf(vip(0)), CommonRes::getInstance()["icon_VIP1-S"]);
  EXPECT_EQ(testsupport::imageOf(vip(2)), CommonRes::getInstance()["icon_VIP2-S"]);
  EXPECT_EQ(testsupport::imageOf(vip(3)), CommonRes::getInstance()["icon_VIP3-S"]);
  EXPECT_FALSE(vip(4)->isVisible());
  EXPECT_TRUE(engine::ui::findWidget(view->Root(), "m_BankFace")->isVisible());
  ASSERT_TRUE(WriteFile(faces->FacePath(20004)));
  EXPECT_EQ(face(3), "Common/face/lobby_face_0.jpg");
  view->updateFace(20004);
  EXPECT_EQ(face(3), faces->FacePath(20004)) << "the face that arrived";
  // A received emotion goes over the sender's seat, the banker's face, or my own place.
  engine::Node* seated = engine::Node::create();
  view->setBrow(20002, seated);  // Player B at chair 1, seat 0
  EXPECT_EQ(seated->parent(), view->Root());
  EXPECT_EQ(seated->worldPosition(), view->Seat(0)->worldPosition());
  engine::Node* banker = engine::Node::create();
  view->setBrow(20001, banker);
  EXPECT_EQ(banker->worldPosition(), engine::ui::findWidget(view->Root(), "m_BankFace")->worldPosition());
  engine::Node* mine = engine::Node::create();
  view->setBrow(10001, mine);
  EXPECT_EQ(mine->worldPosition(), engine::Point(960, 270));
  for (engine::Node* face : {seated, banker, mine}) face->removeFromParent();

  Start();
  Tap(view->ChipButton(2));
  EXPECT_TRUE(engine::screen::picture(PicturePath("ba28gang-table.png")));
}

TEST_F(Ba28GangViewTest, ASixthPlayerHasNoSeat) {
  table.players = 6;
  Sit();
  Ba28GangView* view = View();
  std::vector<int> tags;
  for (int seat = 0; seat < Ba28GangView::kSeatCount; ++seat) tags.push_back(view->Seat(seat)->tag());
  EXPECT_EQ(tags, (std::vector<int>{1, 2, 3, 4, 5})) << "chair 6 is left out";
  table.players = 3;
}

// Entering while the bets are open: the totals and my bets from the scene, ten seconds
// more on the clock, chips off until the next start.
TEST_F(Ba28GangViewTest, EnteringDuringTheBetsTakesTheTableFromTheScene) {
  table.playing = true;
  table.play.status = ba28gang::GAME_STATUS_PLACE_JETTON;
  table.play.allBets = {3000, 0, 7000};
  table.play.userBets = {1000, 0, 0};
  table.play.bankerChair = kBankerChair;
  table.play.bankerScore = 90000;
  table.play.timeLeave = 8;
  Sit();
  Ba28GangView* view = View();
  EXPECT_EQ(view->GameStatus(), ba28gang::GAME_STATUS_PLACE_JETTON);
  EXPECT_EQ(view->TimeLeft(), 18);
  EXPECT_EQ(view->AreaTotal(1), 3000);
  EXPECT_EQ(view->AreaTotal(3), 7000);
  EXPECT_EQ(view->MyBet(1), 1000);
  EXPECT_EQ(view->BankerScore(), 90000);
  EXPECT_EQ(TextOf(engine::ui::findWidget(view->Root(), "m_txtScore0_3")), "7000");
  EXPECT_FALSE(view->ChipButton(0)->isEnabled());
  EXPECT_TRUE(view->History().Rows().empty());
}

// Entering during the end phase: twenty seconds more, the hands face up with their
// points, and the round on the record board.
TEST_F(Ba28GangViewTest, EnteringDuringTheEndShowsTheHandsAndTheBoard) {
  table.playing = true;
  table.play.status = ba28gang::GAME_STATUS_GAME_END;
  table.play.hands.tiles = {{{4, 10}, {3, 7}, {5, 5}, {9, 8}}};
  table.play.bankerChair = kBankerChair;
  table.play.bankerWinScore = 2500;
  table.play.timeLeave = 240;
  Sit();
  Ba28GangView* view = View();
  EXPECT_EQ(view->TimeLeft(), 260) << "an int: 240 + 20 does not wrap";
  ASSERT_EQ(view->History().Rows().size(), 1u);
  Ba28GangRecordBoard* board = view->RecordBoard();
  EXPECT_EQ(board->cell(0, 0)->text(), "4.5");
  EXPECT_EQ(board->cell(2, 0)->text(), "Pair");
  EXPECT_EQ(board->bankerWinScore()->text(), "2500");
  EXPECT_EQ(board->bankerWinScore()->textColor(), Ba28GangRecordBoard::kHighlight);
  std::vector<std::string> points;
  for (engine::Node* child : engine::ui::findWidget(view->Root(), "m_panjetton")->children())
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
      if (!dynamic_cast<MahjongTiles*>(child)) points.push_back(testsupport::imageOf(sprite));
  EXPECT_EQ(points, (std::vector<std::string>{"#Te_45.png", "#Te_0.png", "#Te_100.png", "#Te_70.png"}));
  int faceUp = 0;
  for (engine::Node* child : engine::ui::findWidget(view->Root(), "m_panjetton")->children())
    if (auto* tile = dynamic_cast<MahjongTiles*>(child)) faceUp += tile->isVisible() ? 1 : 0;
  EXPECT_EQ(faceUp, 8);
  EXPECT_TRUE(engine::screen::picture(PicturePath("ba28gang-end-scene.png")));
}

// The server's refusal of a bet zeroes my bet on that area; the totals follow the echoes.
// A bet over the room's maximum is refused at the table with a box.
TEST_F(Ba28GangViewTest, RefusedBetsAtTheServerAndAtTheRoomsMaximum) {
  Sit();
  Ba28GangView* view = View();
  room->setMaxBetValue(15000);
  Start();
  Bet(2, 1);
  ASSERT_TRUE(Request(1));
  Send(107, sim::BuildBa28GangPlaceJettonFail(1, 10000), [&] { return view->MyBet(1) == 0; });
  EXPECT_EQ(view->AreaTotal(1), 10000);
  EXPECT_EQ(view->MyRound(), 10000);

  Tap(view->AreaButton(2));  // 10,000 more would make 20,000
  EXPECT_EQ(CloseBox(), "Max bet  15000") << "\"%s %d\" of the text and the maximum";
  EXPECT_TRUE(NoRequest(1));
}

// Granted alms show my new coins, grown and easing back over two seconds; a system
// message of type 3 is shown in a box, one of type 547 leaves the table.
TEST_F(Ba28GangViewTest, AlmsAndSystemMessages) {
  Sit();
  Ba28GangView* view = View();
  auto* mine = engine::ui::findWidget(view->Root(), "m_MyScore");
  ASSERT_TRUE(roomSim.send(3, 101, sim::BuildUserScore(10001, 0, 777)));
  ASSERT_TRUE(answered([&] { return TextOf(mine) == "777"; }));
  ASSERT_TRUE(roomSim.send(100, 9, Bytes{0}));
  ASSERT_TRUE(answered([&] { return mine->scale() == 2.0f; }));
  EXPECT_EQ(TextOf(mine), "777");
  clock.advance(2.1);
  EXPECT_FLOAT_EQ(mine->scale(), 1.0f);

  ASSERT_TRUE(roomSim.send(100, 200, sim::BuildFrameSystemMessage(3, u"the table closes soon")));
  ASSERT_TRUE(answered([] { return PopupLayer::popLayer != nullptr; }));
  EXPECT_EQ(CloseBox(), "the table closes soon");
  ASSERT_TRUE(roomSim.send(100, 200, sim::BuildFrameSystemMessage(547, u"bye")));
  ASSERT_TRUE(answered([this] { return room->GetGameSink() == nullptr || View() == nullptr; }));
}

// The back key with my bets on the table asks first; without bets it leaves.
TEST_F(Ba28GangViewTest, TheBackKeyAsksBeforeLeavingMyBetsBehind) {
  Sit();
  Ba28GangView* view = View();
  Start();
  Bet(1, 2);
  testsupport::pressBack();
  EXPECT_EQ(CloseBox(), "Your bets stay on the table if you leave now. Leave anyway?");
  EXPECT_EQ(View(), view);
  Send(110, sim::BuildBa28GangCancelPlaceBet(kOwnChair, {0, 1000, 0}), [&] { return view->MyRound() == 0; });
  testsupport::pressBack();
  ASSERT_TRUE(answered([this] { return room->GetGameSink() == nullptr || View() == nullptr; }));
}

// At the free phase a player with no coins left is offered the store (the relief is
// finished or unknown without the plaza's task data); with coins nothing opens.
TEST_F(Ba28GangViewTest, APlayerWithoutCoinsIsOfferedTheStoreAtTheFreePhase) {
  int offered = 0;
  ui::DialogRegistry::add(ui::dialogs::kStoreOffer, [&offered]() -> engine::Node* {
    ++offered;
    return engine::Layer::create();
  });
  Sit();
  Start();
  Free();
  EXPECT_EQ(offered, 0);
  CGlobalUserInfo::m_pGlobalUserInfo->ModifyUserInfo([](tagGlobalUserInfo& info) { info.UserData.lUserScore = 0; });
  Start();
  Free();
  EXPECT_EQ(offered, 1);
}

// The tutorial reaches the view through the table framework's interface: its chip picks
// the chip, its light bets it on that area; the bet goes out and comes back as mine.
TEST_F(Ba28GangViewTest, TheTutorialPicksAChipAndBetsItThroughTheView) {
  // The stored user's node as a log-on leaves it: the tutorial at its first step.
  LobbyLogonSink()->StoreLogonUser(bankertest::kUserID, "player", "secret");
  Sit();
  Ba28GangView* view = View();
  Start();
  NewGuideManger* guide = NewGuideManger::getInstance();
  ASSERT_NE(guide->shownPage(), nullptr);
  ASSERT_TRUE(testsupport::tap(engine::ui::findWidget(guide->shownPage(), "chip")));
  clock.frame();
  EXPECT_EQ(view->SelectedChip(), 1);
  ASSERT_NE(guide->shownPage(), nullptr);
  ASSERT_TRUE(testsupport::tap(engine::ui::findWidget(guide->shownPage(), "light_1")));
  auto bet = Request(1);
  ASSERT_TRUE(bet);
  EXPECT_EQ(sim::ParseBa28GangPlaceJetton(bet->body)->amount, 1000);
  ASSERT_TRUE(answered([&] { return view->MyBet(1) == 1000; }));

  // A chip index past the six falls back to the first.
  view->setSeljetton(9);
  EXPECT_EQ(view->SelectedChip(), 0);
}

}  // namespace
