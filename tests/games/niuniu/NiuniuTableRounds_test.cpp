// The room's scripted Niuniu table playing whole rounds with the real view over loopback:
// betting, the game end of the table's next deal with my own bet settled, the free phase
// and betting again, each step sent when the test says (the manual clock shows it).
#include <gtest/gtest.h>

#include <memory>

#include "games/niuniu/NiuniuResultPanel.h"
#include "games/niuniu/NiuniuTableKernel.h"
#include "platform/engine/ui/Button.h"
#include "tests/games/niuniu/NiuniuViewFixture.h"
#include "tools/platform-sim/NiuniuRounds.h"
#include "tools/platform-sim/NiuniuTable.h"

namespace niuniutest {
namespace {

class NiuniuTableRoundsTest : public NiuniuViewTest {
 protected:
  void TearDown() override {
    rounds.reset();  // before the room server it sends through
    NiuniuViewTest::TearDown();
  }
  // Sits at the scripted table; the view has taken its opening (scene, free, start).
  void SitAtScriptedTable() {
    rounds = zg::sim::InstallNiuniuTable(roomSim, roomScript, table);
    ASSERT_NE(rounds, nullptr);
    ASSERT_NO_FATAL_FAILURE(gamestest::SitAtTable(roomSim, roomScript, NS_Niuniu::KIND_ID, server, room, clock, false));
    ShowScene();
    view = dynamic_cast<NiuniuClientView*>(TableView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Heard(3)) << "the opening never came";
  }
  // The table's next phase, once the view has taken it.
  uint16_t Next() {
    const int before = view->noticesHeard();
    const uint16_t sub = rounds->Next();
    EXPECT_TRUE(Heard(before + 1)) << "sub " << sub;
    return sub;
  }

  zg::sim::NiuniuTable table;
  std::shared_ptr<zg::sim::NiuniuRoundPlayer> rounds;
};

TEST_F(NiuniuTableRoundsTest, TheTablePlaysWholeRoundsAndSettlesMyBet) {
  ASSERT_NO_FATAL_FAILURE(SitAtScriptedTable());
  EXPECT_EQ(view->clockStatus(), GAME_STATUS_BET);
  EXPECT_EQ(view->bets().BankerChair(), table.banker.chair);

  for (size_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const zg::sim::niuniu::DemoDeal& deal = zg::sim::niuniu::DemoDealOf(round);
    const SCORE before = view->bets().MyScore();
    // 1 000 on area 1: the first deal lets area 1 win, the second is the banker's sweep.
    const int heard = view->noticesHeard();
    ASSERT_NO_FATAL_FAILURE(TapBet(1, 1));
    ASSERT_TRUE(Heard(heard + 1)) << "the bet came back confirmed";
    EXPECT_EQ(view->bets().MyBet(1), 1000);
    const SCORE won = (deal.winMask >> 1) & 1 ? 1000 : -1000;

    EXPECT_EQ(Next(), NS_Niuniu::SUB_S_GAME_END);
    EXPECT_EQ(view->clockStatus(), GAME_STATUS_OPEN);
    EXPECT_EQ(view->secondsLeft(), table.endSeconds + 5);
    EXPECT_TRUE(view->verdict().valid) << "the table deals real cards";
    EXPECT_EQ(view->verdict().winMask, deal.winMask);
    EXPECT_EQ(view->bets().MyScore(), before + won);
    clock.advance(15);  // the whole opening, the banner and its panel
    EXPECT_EQ(view->history().Size(), round + 1);
    EXPECT_EQ(view->history().WinMasks().back(), deal.winMask);
    EXPECT_TRUE(niuniu::ResultPanelOpen(view));
    EXPECT_EQ(view->myRoundScore(), won);

    EXPECT_EQ(Next(), NS_Niuniu::SUB_S_GAME_FREE);
    EXPECT_EQ(view->clockStatus(), GAME_STATUS_FREE);
    EXPECT_TRUE(view->myChips().empty());
    clock.advance(1);

    EXPECT_EQ(Next(), NS_Niuniu::SUB_S_GAME_START);
    EXPECT_EQ(view->clockStatus(), GAME_STATUS_BET);
    EXPECT_EQ(view->secondsLeft(), table.betSeconds);
    clock.advance(1);
    EXPECT_FALSE(niuniu::ResultPanelOpen(view)) << "betting's tick closes it";
  }
  EXPECT_EQ(rounds->rounds(), 2u);
}

TEST_F(NiuniuTableRoundsTest, ABetOutsideBettingIsRefusedAndPlayingStopsWithThePlayer) {
  ASSERT_NO_FATAL_FAILURE(SitAtScriptedTable());
  EXPECT_EQ(Next(), NS_Niuniu::SUB_S_GAME_END);
  NiuniuClientEngine* engine = niuniu::table::Engine();
  ASSERT_NE(engine, nullptr);
  engine->PlaceJetton(0, 1000);  // the view would not let me; the engine sends it anyway
  ASSERT_TRUE(roomSim.expect(200, NS_Niuniu::SUB_C_PLACE_JETTON, bankertest::kWait));
  const int heard = view->noticesHeard();
  ASSERT_TRUE(Heard(heard + 1)) << "the refusal came";
  EXPECT_EQ(view->bets().MyBet(0), 0) << "a refused bet changes nothing";

  rounds->Play();
  rounds->Play();  // once is enough
  rounds->Stop();  // returns at once, the thread gone
  EXPECT_EQ(rounds->phase(), zg::sim::NiuniuRoundPlayer::Phase::kEnd) << "nothing was played meanwhile";
}

}  // namespace
}  // namespace niuniutest
