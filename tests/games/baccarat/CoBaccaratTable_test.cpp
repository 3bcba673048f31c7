// The baccarat table's view at a real room over loopback: the logged-on lobby root, the
// stand-in plaza and a scripted baccarat table on the stand-in room, the real engine and
// the game scene on the manual clock. The player sits at chair 2 and bets through the
// screen; the table echoes the bets and withdrawals as a server does. Also in the
// ThreadSanitizer tree: the engine posts from the room's socket thread.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/GameRoom.h"
#include "app/Notices.h"
#include "games/baccarat/CoBaccaratEngine.h"
#include "games/baccarat/CoBaccaratView.h"
#include "games/common/GameScene.h"
#include "games/common/NewChatGame.h"
#include "games/common/Options.h"
#include "games/common/UserList.h"
#include "kernel/GameTaskInfo.h"
#include "kernel/MissionPlaza.h"
#include "kernel/RoomMessages.h"
#include "lobby/LobbyScene.h"
#include "lobby/StoredLayer.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/baccarat/CoBaccaratTableFixture.h"
#include "tests/lobby/PaymentFixture.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "tools/platform-sim/BaccaratTable.h"
#include "ui/CommonRes.h"
#include "ui/LanguageText.h"
#include "ui/PopupLayer.h"

namespace {

using namespace NS_CoBaccarat;
using paytest::PaymentFixture;
using zg::sim::BaccaratTable;
namespace sim = zg::sim;

using baccarattest::kMyChair;
constexpr auto kQuiet = std::chrono::milliseconds(200);

class CoBaccaratTable : public baccarattest::CoBaccaratTableFixture {
 protected:
  // A hand opens for betting while the system banks: a deep banker, my allowance.
  void StartBetting(CoBaccaratView* view, SCORE allowance = 1000000) {
    sim::BaccaratStart start;
    start.timeLeft = 15;
    start.bankerScore = 100000000;
    start.betAllowance = allowance;
    Send({BaccaratTable::Start(start)});
    ASSERT_TRUE(answered(
        [view] { return view->gameStatus() == GAME_STATUS_BET && view->areaButton(AREA_PLAYER)->isEnabled(); }));
  }
  // The next bet request the table heard within a short while, if any.
  std::optional<sim::BaccaratBet> BetSent(std::chrono::milliseconds within = std::chrono::seconds(10)) {
    auto request = roomSim.expect(MDM_GF_GAME, SUB_C_PLACE_JETTON, within);
    if (!request) return std::nullopt;
    return sim::ParseBaccaratPlaceBet(request->body);
  }
  // Waits until the view has heard count bets this hand.
  bool Heard(CoBaccaratView* view, size_t count) {
    return answered([view, count] { return view->bets().ThisHand().size() == count; });
  }
  static std::string Text(const engine::Node* root, const std::string& path) {
    const auto text = testsupport::textOf(testsupport::findPath(root, path));
    return text ? *text : std::string("<none>");
  }
  void Tap(const engine::Node* node) { ASSERT_TRUE(testsupport::tap(node)); }

  // An opening hand entered late: which of the round's two paths the scene record takes.
  void OpeningSceneTakes(int seconds, const char* expected) {
    sim::BaccaratPlayScene scene;
    scene.status = GAME_STATUS_OPEN;
    scene.timeLeft = static_cast<uint8_t>(seconds);
    scene.banker.systemBanker = 1;
    scene.hands.count = {2, 3};
    scene.hands.cards = {{{0x01, 0x12, 0}, {0x23, 0x34, 0x05}}};
    scene.myTotal = 300;
    BaccaratTable::UsePlayScene(roomScript, scene);
    CoBaccaratView* view = Open();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> calls;
    view->roundHooks().deal = [&] { calls.push_back("deal"); };
    view->roundHooks().dealAtOnce = [&] { calls.push_back("at once"); };
    ASSERT_TRUE(answered([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<std::string>{expected}) << seconds << " s";
    EXPECT_EQ(view->gameStatus(), GAME_STATUS_OPEN);
    EXPECT_EQ(view->cardCount()[INDEX_BANKER], 3);
    EXPECT_EQ(view->meTotalResult(), 300);
    EXPECT_FALSE(view->chipButton(0)->isEnabled());
  }

};

// The open box's button of that tag, or null.
engine::Node* BoxButton(int tag) {
  PopupLayer* box = PopupLayer::popLayer;
  if (!box || !box->getMenuButton()) return nullptr;
  for (engine::Node* button : box->getMenuButton()->children())
    if (button->tag() == tag) return button;
  return nullptr;
}

// A button-like sender carrying a tag, for the handler of a widget the test cannot reach
// by touch.
engine::Node* Tagged(engine::Node* keeper, int tag) {
  engine::Node* node = engine::Node::create();
  node->setTag(tag);
  keeper->addChild(node);
  return node;
}

// One hand through the screen, the way the table is played: what a touch without a chip,
// a chip over the room's maximum, an amount that is no chip, and the withdrawals of
// another chair and of mine do; the game end's clock; the system texts that do and do
// not close the table.
TEST_F(CoBaccaratTable, AHandPlayedThroughTheScreen) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(testsupport::findPath("CoBaccaratView"), view);
  GameRoom* room = GameRoom::m_pGameRoom;
  ASSERT_EQ(room->getMaxBetValue(), -1);

  // A hand with another chair's bet, so the repeat has a last hand.
  StartBetting(view);
  Send({table.Bet(4, AREA_BANKER, 1000), table.End(), BaccaratTable::Free()});
  ASSERT_TRUE(answered([view] { return view->gameStatus() == GAME_STATUS_FREE; }));
  ASSERT_EQ(view->bets().LastHand().size(), 1u);

  StartBetting(view);
  EXPECT_FALSE(testsupport::isShownOnScreen(view->repeatButton())) << "the repeat is never offered";
  EXPECT_TRUE(view->IsAgainJeeton()) << "the last hand would fit, hidden or not";

  // No chip yet: a touch on an area does nothing and the last hand stays.
  Tap(view->areaButton(AREA_PLAYER));
  EXPECT_FALSE(BetSent(kQuiet));
  EXPECT_EQ(view->bets().LastHand().size(), 1u);

  // 50,000 against a room maximum of 10,000: the box, and nothing sent.
  Tap(view->chipButton(3));
  EXPECT_EQ(view->selectedChip(), 3);
  EXPECT_TRUE(testsupport::isShownOnScreen(testsupport::findPath(view, "m_ComeOn")));
  room->setMaxBetValue(10000);
  // While the finger is down the area shows pressed; the release takes it away.
  const engine::Point player = view->areaButton(AREA_PLAYER)->worldCenter();
  ASSERT_TRUE(testsupport::touchDown(player));
  EXPECT_NE(view->table()->childByName("press_0"), nullptr);
  testsupport::touchUp(player);
  EXPECT_EQ(view->table()->childByName("press_0"), nullptr);
  EXPECT_EQ(alertText(), ui::LanguageText("BetMax") + " 10000");
  EXPECT_FALSE(ui::LanguageText("BetMax").empty());
  EXPECT_FALSE(BetSent(kQuiet));
  EXPECT_TRUE(view->bets().LastHand().empty()) << "touching an area with a chip forgets the last hand";
  closeAlert();
  clock.frame();

  // Without a maximum (-1) the chip goes; the table echoes it as my bet.
  room->setMaxBetValue(-1);
  Tap(view->areaButton(AREA_PLAYER));
  auto bet = BetSent();
  ASSERT_TRUE(bet);
  EXPECT_EQ(bet->area, AREA_PLAYER);
  EXPECT_EQ(bet->amount, 50000);
  ASSERT_TRUE(Heard(view, 1));
  EXPECT_TRUE(view->meBet());
  EXPECT_EQ(view->bets().MeBet()[AREA_PLAYER], 50000);
  EXPECT_EQ(view->bets().Allowance(), 950000);
  EXPECT_EQ(view->chipImages().size(), 1u);
  EXPECT_TRUE(view->clearButton()->isEnabled());
  EXPECT_EQ(Text(view, "bet_view0/m_txtScore0_6"), "50000");

  // 2,000 is no chip: totals and list, no chip image; the 1,000 after it draws one.
  Send({table.Bet(4, AREA_TIE, 2000)});
  ASSERT_TRUE(Heard(view, 2));
  EXPECT_EQ(view->bets().AllBet()[AREA_TIE], 2000);
  EXPECT_EQ(view->chipImages().size(), 1u);
  Send({table.Bet(4, AREA_TIE, 1000)});
  ASSERT_TRUE(Heard(view, 3));
  EXPECT_EQ(view->chipImages().size(), 2u) << "exactly one chip for the 1,000";
  Send({table.Bet(5, AREA_BANKER, 10000)});
  ASSERT_TRUE(Heard(view, 4));
  ASSERT_EQ(view->chipImages().size(), 3u);
  EXPECT_EQ(Text(view, "bet_view1/m_txtScore1_6"), "3000");

  // Chair 4 withdraws: its amounts leave the totals, my bet stays.
  Send({table.Cancel(4)});
  ASSERT_TRUE(answered([view] { return view->bets().AllBet()[AREA_TIE] == 0; }));
  EXPECT_EQ(view->bets().MeBet()[AREA_PLAYER], 50000);
  EXPECT_EQ(view->bets().AllBet()[AREA_PLAYER], 50000);
  EXPECT_TRUE(view->meBet());

  // I withdraw: my bet, my chip and my entry go; chair 5's banker bet stays.
  engine::ui::ImageView* myChip = view->chipImages()[0];
  Tap(view->clearButton());
  ASSERT_TRUE(roomSim.expect(MDM_GF_GAME, SUB_C_CANCEL_JETTON, std::chrono::seconds(10)));
  ASSERT_TRUE(answered([view] { return !view->meBet(); }));
  EXPECT_EQ(view->bets().MeBet(), CoBaccaratBets::Areas{});
  EXPECT_EQ(view->bets().AllBet(), (CoBaccaratBets::Areas{0, 0, 10000, 0, 0, 0, 0, 0}));
  EXPECT_EQ(view->bets().Allowance(), 1000000);
  EXPECT_EQ(view->bets().ThisHand().size(), 3u);
  ASSERT_EQ(view->chipImages().size(), 2u);
  for (engine::ui::ImageView* chip : view->chipImages()) EXPECT_NE(chip, myChip);
  EXPECT_TRUE(testsupport::isShownOnScreen(testsupport::findPath(view, "bet_view2")));
  EXPECT_EQ(Text(view, "bet_view2/m_txtScore1_6"), "10000");
  EXPECT_FALSE(testsupport::isShownOnScreen(testsupport::findPath(view, "bet_view0")));
  EXPECT_FALSE(view->clearButton()->isEnabled());

  // A further bet of mine is drawn once: the count of drawn entries followed the cancel.
  Tap(view->chipButton(1));
  Tap(view->areaButton(AREA_BANKER_PAIR));
  ASSERT_TRUE(BetSent());
  ASSERT_TRUE(Heard(view, 4));
  EXPECT_EQ(view->chipImages().size(), 3u);

  // The game end's clock runs five seconds past its record, a byte of 250 included.
  sim::BaccaratEnd end;
  end.timeLeft = 250;
  Send({table.End(end)});
  ASSERT_TRUE(answered([view] { return view->gameStatus() == GAME_STATUS_OPEN; }));
  EXPECT_EQ(view->timeLeave(), 255);
  clock.advance(1.0);
  EXPECT_EQ(Text(view, "AtlasLabel_5"), "254");
  EXPECT_EQ(Text(view, "time_tips"), ui::LanguageText("TimeOpen"));
  EXPECT_FALSE(view->chipButton(0)->isEnabled());

  // 548 is only a text; 547 closes the table and the lobby comes back.
  ASSERT_TRUE(roomSim.send(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, sim::BuildFrameSystemMessage(548, u"notice")));
  Send({BaccaratTable::Free()});
  ASSERT_TRUE(answered([view] { return view->gameStatus() == GAME_STATUS_FREE; }));
  EXPECT_EQ(View(), view);
  ASSERT_TRUE(roomSim.send(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, sim::BuildFrameSystemMessage(547, u"closed")));
  ASSERT_TRUE(answered([] { return View() == nullptr; }));
  EXPECT_TRUE(until([] { return LobbyScene::m_pLobbyScene.load() != nullptr; }));

  // Once the table has left the stage its observers are gone with it: what is still
  // posted under its names reaches no view.
  clock.advance(1.0);
  EXPECT_EQ(testsupport::findPath("CoBaccaratView"), nullptr);
  const BYTE free[1] = {5};
  notice::post("g_g_msg", SUB_S_GAME_FREE, 0, free, sizeof free);
  notice::post("updatetable", 0, kMyChair);
  notice::post("cobaccarat_systemMessage", 16, 547);
  clock.frames(3);
}

// The betting clock: its caption, the seconds counting down, the warning in the last five.
// The table's tune replaces the one that played before it.
TEST_F(CoBaccaratTable, TheBettingClockCountsDownUnderItsCaption) {
  engine::AudioEngine* audio = engine::AudioEngine::instance();
  audio->playBackgroundMusic("sounds/bgm/lobby.mp3", true);
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(audio->backgroundMusicFile(), "sounds/bgm/BaccaratBGMusic.mp3");
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  clock.advance(1.0);
  EXPECT_EQ(Text(view, "time_tips"), ui::LanguageText("TimeOpen")) << "the free scene";
  EXPECT_EQ(Text(view, "AtlasLabel_5"), "4");
  sim::BaccaratStart start;
  start.timeLeft = 7;
  start.bankerScore = 1000000;
  start.betAllowance = 1000000;
  Send({BaccaratTable::Start(start)});
  ASSERT_TRUE(answered([view] { return view->gameStatus() == GAME_STATUS_BET; }));
  EXPECT_EQ(view->clockTimer()->percentage(), 0.0f);
  clock.advance(1.0);
  EXPECT_EQ(Text(view, "time_tips"), ui::LanguageText("TimeBet"));
  EXPECT_FALSE(ui::LanguageText("TimeBet").empty());
  EXPECT_EQ(Text(view, "AtlasLabel_5"), "6");
  clock.advance(7.0);
  EXPECT_EQ(Text(view, "AtlasLabel_5"), "0") << "stops at 0";
  size_t warnings = 0;
  for (const engine::EffectRecord& effect : audio->effects())
    warnings += effect.file == "sounds/public/TIME_WARIMG.mp3" ? 1 : 0;
  EXPECT_EQ(warnings, 5u) << "at 5, 4, 3, 2 and 1 seconds";
  EXPECT_EQ(view->clockTimer()->percentage(), 100.0f);
}

TEST_F(CoBaccaratTable, AnOpeningSceneWithThirteenSecondsLeftShowsTheCardsAtOnce) {
  OpeningSceneTakes(13, "at once");
}

TEST_F(CoBaccaratTable, AnOpeningSceneWithFourteenSecondsLeftDealsThem) {
  OpeningSceneTakes(14, "deal");
}

// The round's parts (the score history, a new shoe, the seats) are called through the
// view's hooks with what the records carry.
TEST_F(CoBaccaratTable, TheRoundsPartsHearTheirRecordsThroughTheHooks) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  std::vector<std::string> calls;
  CoBaccaratView::RoundHooks& hooks = view->roundHooks();
  hooks.gameRecord = [&](const void*, WORD size) { calls.push_back("history " + std::to_string(size)); };
  hooks.newShoe = [&] { calls.push_back("new shoe"); };
  hooks.userInfo = [&](int type, WORD chair) {
    calls.push_back("seat " + std::to_string(type) + " " + std::to_string(chair));
  };
  hooks.userScore = [&](WORD chair, DWORD user) {
    calls.push_back("score " + std::to_string(chair) + " " + std::to_string(user));
  };
  Send({BaccaratTable::History({{0, 1, 0, 5, 3}, {4, 0, 0, 2, 8}}), BaccaratTable::NewShoe()});
  ASSERT_TRUE(roomSim.send(3, 102, sim::BuildUserStatus(30003, 0, 3, 2)));
  ASSERT_TRUE(roomSim.send(3, 101, sim::BuildUserScore(30003, 1, 4242)));
  ASSERT_TRUE(roomSim.send(3, 102, sim::BuildUserStatus(30003, 0xFFFF, 0xFFFF, 0)));
  ASSERT_TRUE(answered([&] { return calls.size() >= 5; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"history 10", "new shoe", "seat 0 3", "score 3 30003", "seat 1 3"}));

  // The end of a hand deals through its hook; the history then takes the hand.
  calls.clear();
  hooks.deal = [&] { calls.push_back("deal"); };
  StartBetting(view);
  Send({BaccaratTable::End({{2, 2}, {{{0x08, 0x1A, 0}, {0x27, 0x3C, 0}}}})});
  ASSERT_TRUE(answered([&] { return !calls.empty(); }));
  EXPECT_EQ(calls, std::vector<std::string>{"deal"});
  EXPECT_EQ(view->cardCount()[INDEX_PLAYER], 2);
}

// Which chips are offered: within the room's limits (a maximum of 0 or less limits
// nothing), and among those the ones my allowance still covers.
TEST_F(CoBaccaratTable, TheChipsOnOfferFollowTheRoomsLimitsAndMyAllowance) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  GameRoom* room = GameRoom::m_pGameRoom;
  struct Case {
    int least, most;
    SCORE allowance;
    std::vector<bool> offered;  // chips 100, 1k, 10k, 50k, 100k, 1m
  } cases[] = {
      {0, -1, 10000000, {true, true, true, true, true, true}},
      {1000, 50000, 10000000, {false, true, true, true, false, false}},
      {0, 0, 10000000, {true, true, true, true, true, true}},
      {100, -1, 20000, {true, true, true, false, false, false}},
  };
  for (const Case& c : cases) {
    room->setMinBetValue(c.least);
    room->setMaxBetValue(c.most);
    StartBetting(view, c.allowance);
    for (int chip = 0; chip < CoBaccaratBets::CHIP_COUNT; ++chip) {
      EXPECT_EQ(view->chipButton(chip)->isEnabled(), c.offered[chip]) << c.least << ".." << c.most << " chip " << chip;
      EXPECT_EQ(view->chipButton(chip)->isBright(), c.offered[chip]) << c.least << ".." << c.most << " chip " << chip;
    }
    for (BYTE area = 0; area < AREA_COUNT; ++area) EXPECT_TRUE(view->areaButton(area)->isEnabled());
    Send({BaccaratTable::Free()});
    ASSERT_TRUE(answered([view] { return view->gameStatus() == GAME_STATUS_FREE; }));
    for (int chip = 0; chip < CoBaccaratBets::CHIP_COUNT; ++chip) EXPECT_FALSE(view->chipButton(chip)->isEnabled());
    EXPECT_FALSE(view->areaButton(AREA_TIE)->isEnabled());
  }
}

TEST_F(CoBaccaratTable, ClearSendsTheWithdrawalOnlyWhileBetting) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  engine::Node* clear = Tagged(view, CoBaccaratView::TAG_CLEAR);
  view->OnButtonClickEvent(clear, engine::ui::TouchEvent::Ended);
  EXPECT_FALSE(roomSim.expect(MDM_GF_GAME, SUB_C_CANCEL_JETTON, kQuiet)) << "the table is free";
  StartBetting(view);
  view->OnButtonClickEvent(clear, engine::ui::TouchEvent::Began);
  EXPECT_FALSE(roomSim.expect(MDM_GF_GAME, SUB_C_CANCEL_JETTON, kQuiet)) << "a release only";
  view->OnButtonClickEvent(clear, engine::ui::TouchEvent::Ended);
  auto withdrawal = roomSim.expect(MDM_GF_GAME, SUB_C_CANCEL_JETTON, std::chrono::seconds(10));
  ASSERT_TRUE(withdrawal);
  EXPECT_EQ(withdrawal->body, sim::Bytes(8, 0));
}

TEST_F(CoBaccaratTable, WithoutABetTheBackKeyLeavesAtOnce) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  StartBetting(view);
  testsupport::pressBack();
  EXPECT_FALSE(alertOpen());
  EXPECT_EQ(View(), nullptr);
  EXPECT_TRUE(until([] { return LobbyScene::m_pLobbyScene.load() != nullptr; }));
}

TEST_F(CoBaccaratTable, WithABetLeavingAsksFirst) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  StartBetting(view);
  Tap(view->chipButton(0));
  Tap(view->areaButton(AREA_TIE));
  ASSERT_TRUE(Heard(view, 1));
  ASSERT_TRUE(view->meBet());

  // The options bar's exit asks; cancel keeps the table.
  Options* options = view->getOptions();
  auto* exit = dynamic_cast<engine::ui::Button*>(testsupport::findPath(options, "Panel_10/btn_exit"));
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(testsupport::imageOf(exit), CommonRes::getInstance()["leave_normal"]);
  Tap(options->menuButton());
  clock.advance(1.0);
  Tap(exit);
  EXPECT_EQ(alertText(), ui::LanguageText("marvik005"));
  EXPECT_FALSE(ui::LanguageText("marvik005").empty());
  Tap(BoxButton(0));
  clock.frame();
  EXPECT_FALSE(alertOpen());
  EXPECT_EQ(View(), view);

  // The back key asks the same; confirm leaves.
  testsupport::pressBack();
  ASSERT_TRUE(alertOpen());
  clock.advance(1.0);  // the box has popped in
  EXPECT_TRUE(engine::screen::picture(picturePath("cobaccarat-leave.png")));
  Tap(BoxButton(1));
  EXPECT_EQ(View(), nullptr);
  EXPECT_TRUE(until([] { return LobbyScene::m_pLobbyScene.load() != nullptr; }));
}

// The back key closes one thing at a time: the chat panel, then the options bar's open
// panel, then the player list; only then does it leave.
TEST_F(CoBaccaratTable, TheBackKeyClosesChatThenTheOptionsPanelThenThePlayerListThenLeaves) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  Options* options = view->getOptions();
  ASSERT_NE(options, nullptr);
  Tap(options->menuButton());
  clock.advance(1.0);
  Tap(options->fanButton(1));  // settings
  clock.frame();
  ASSERT_NE(options->subLayer(Options::kSettingsTag), nullptr);
  view->OnButtonClickEvent(Tagged(view, CoBaccaratView::TAG_USERLIST), engine::ui::TouchEvent::Ended);
  ASSERT_NE(view->userList(), nullptr);
  view->OnButtonClickEvent(Tagged(view, CoBaccaratView::TAG_CHAT), engine::ui::TouchEvent::Ended);
  ASSERT_TRUE(view->chatPanel()->isVisible());

  testsupport::pressBack();
  EXPECT_FALSE(view->chatPanel()->isVisible());
  EXPECT_NE(view->userList(), nullptr);
  testsupport::pressBack();
  clock.frame();
  EXPECT_EQ(options->subLayer(Options::kSettingsTag), nullptr);
  EXPECT_NE(view->userList(), nullptr);
  testsupport::pressBack();
  EXPECT_EQ(view->userList(), nullptr);
  EXPECT_EQ(View(), view);
  testsupport::pressBack();
  EXPECT_EQ(View(), nullptr);
}

TEST_F(CoBaccaratTable, AGameFreeWithMyScoreBelowAThousandOffersTheRelief) {
  for (sim::RoomUser& user : roomScript.users)
    if (user.userId == lobbytest::kPlayerID) user.score = 900;
  GameTaskInfo* tasks = CMissionPlaza::m_pMissionPlaza->GetGameTaskInfo();
  ASSERT_NE(tasks, nullptr);
  tagTaskProgressInfo progress{};
  progress.wTaskID = 2;
  progress.wFinished = 0;
  tasks->InsertTaskProgress(&progress);
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->childByName("charityLayer"), nullptr) << "the free scene offers nothing";
  Send({BaccaratTable::Free()});
  ASSERT_TRUE(answered([view] { return view->childByName("charityLayer") != nullptr; }));
  EXPECT_EQ(testsupport::zOrderOf(view->childByName("charityLayer")), 100);
  Send({BaccaratTable::Free()});
  ASSERT_TRUE(answered([view] { return view->gameStatus() == GAME_STATUS_FREE; }));
  clock.frame();
  size_t offers = 0;
  for (engine::Node* child : view->children()) offers += child->name() == "charityLayer" ? 1 : 0;
  EXPECT_EQ(offers, 1u) << "one offer at a time";
}

// The game scene finds the store the options bar opened through the view, and hands it
// the room's bonus table.
TEST_F(CoBaccaratTable, TheRoomsStoreBonusesReachTheStoreTheOptionsBarOpened) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  Options* options = view->getOptions();
  ASSERT_NE(options, nullptr);
  Tap(options->rechargeButton());
  clock.frame();
  auto* store = dynamic_cast<StoredLayer*>(options->getStoredLayer());
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(roomSim.send(5, 108, sim::BuildStoreInfo({5, 10, 15, 20, 25, 30, -1})));
  ASSERT_TRUE(answered([store] { return store->bonus(0) == 5; }));
  EXPECT_EQ(store->bonus(5), 30);
}

// The table in the middle of a hand, as a person sees it.
TEST_F(CoBaccaratTable, PictureOfABettingHand) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  StartBetting(view);
  Tap(view->chipButton(2));
  Tap(view->areaButton(AREA_BANKER));
  ASSERT_TRUE(BetSent());
  Send({table.Bet(0, AREA_PLAYER, 1000), table.Bet(3, AREA_TIE, 100), table.Bet(6, AREA_PLAYER_PAIR, 100000)});
  ASSERT_TRUE(Heard(view, 4));
  clock.advance(3.0);
  EXPECT_TRUE(engine::screen::picture(picturePath("cobaccarat-betting.png")));
  Tap(testsupport::findPath(view, "LoseRoad"));
  EXPECT_TRUE(testsupport::isShownOnScreen(view->roadPanel()));
  EXPECT_TRUE(engine::screen::picture(picturePath("cobaccarat-roads.png")));
}

}  // namespace
