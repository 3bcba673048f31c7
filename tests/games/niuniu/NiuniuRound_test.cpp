// A Niuniu round's end at a real room over loopback, on the manual clock: the full path's
// deal, hands and settlement in order and on time, the quick path, a clock too short for
// either, the banner and the result panel, a deal that is not one, and the history board
// the fully shown rounds fill. The room's stand-in sends every record; the view is the
// engine's own, in the game scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "games/common/ComResult.h"
#include "games/common/UICard.h"
#include "games/niuniu/NiuNiuRecord.h"
#include "games/niuniu/NiuniuResultPanel.h"
#include "games/niuniu/NiuniuRoundPlan.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/niuniu/NiuniuArt.h"
#include "tests/games/niuniu/NiuniuDeals.h"
#include "tests/games/niuniu/NiuniuViewFixture.h"
#include "tests/support/ScreenPicture.h"
#include "tools/platform-sim/NiuniuRounds.h"
#include "ui/GameRes.h"
#include "ui/LobbyRes.h"

namespace niuniutest {
namespace {

using engine::Point;

// ZG_PICTURES picks the folder when it is set; otherwise the picture goes to the test framework's
// temporary folder. The slash is added in either case.
std::string PicturePath(const std::string& name) {
  const char* folder = std::getenv("ZG_PICTURES");
  return (folder ? std::string(folder) : ::testing::TempDir()) + "/" + name;
}

bool Near(Point a, Point b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

// Hand 0 is the banker and hands 1 to 4 are areas 0 to 3. Card j stands j gaps to the right of its
// hand's first card, so card 0 is at posX[hand] itself.
Point CardPlace(int hand, int card) { return NiuniuClientView::posX[hand] + Point(card * NiuniuClientView::kCardGap, 0); }

// Tests write times as seconds after the last game end. End() sets the two marks this rests on,
// At() moves the manual clock relative to one and Played() reads the sound list from the other, so
// both belong after an End().
class NiuniuRoundTest : public NiuniuViewTest {
 protected:
  void SetUp() override {
    NiuniuViewTest::SetUp();
    engine::FileUtils::instance()->insertSearchPathFirst(art.path());
    PaintResultArt(art.path());
  }
  // Seated with the banker at chair 7 and betting open.
  void SeatAndBet() {
    ASSERT_NO_FATAL_FAILURE(Seat());
    ASSERT_NO_FATAL_FAILURE(StartBetting(20));
  }
  // A bet of mine as the room confirms it.
  void MyBet(BYTE area, SCORE amount) {
    Send(NS_Niuniu::SUB_S_PLACE_JETTON, sim::BuildPlaceJetton(kOwnChair, area, amount));
  }
  // The game end with `seconds` on the server's clock; the time since it starts at 0.
  void End(const Deal& deal, uint8_t seconds, SCORE mine = 0, SCORE banker = 0) {
    // The effect mark is taken before the record is sent, so a sound played while the view handles
    // it still counts. The 777 and the 4 are the banker's figures that the board test reads back
    // as winnings and rounds.
    sim::GameEnd end;
    end.cbTimeLeave = seconds;
    end.cbTableCardArray = deal;
    end.lUserScore = mine;
    end.lBankerScore = banker;
    end.lBankerTotallScore = 777;
    end.nBankerTime = 4;
    mark = engine::AudioEngine::instance()->effects().size();
    Send(NS_Niuniu::SUB_S_GAME_END, sim::BuildGameEnd(end));
    since = 0;
  }
  void Free() { Send(NS_Niuniu::SUB_S_GAME_FREE, sim::BuildGameFree()); }
  // The clock moved on to `t` seconds after the game end.
  void At(double t) {
    // The time is absolute, so only the difference is passed on: At(0.45) after At(0.15) advances
    // 0.3 s. A time before the current one fails and leaves the clock where it was.
    ASSERT_GE(t, since);
    clock.advance(t - since);
    since = t;
  }
  // Effects played since the game end whose file starts with one of the prefixes.
  std::vector<std::string> Played(std::initializer_list<const char*> prefixes) const {
    // The result keeps the order of play. A file matching two of the prefixes would be listed
    // twice, so prefixes given together must not overlap.
    std::vector<std::string> out;
    const auto& effects = engine::AudioEngine::instance()->effects();
    for (size_t i = mark; i < effects.size(); ++i)
      for (const char* prefix : prefixes)
        if (effects[i].file.rfind(prefix, 0) == 0) out.push_back(effects[i].file);
    return out;
  }
  // Two prefixes are needed because the named hands and the plain point hands have their voices in
  // different folders.
  std::vector<std::string> Voices() const { return Played({"sounds/niuniu/tw_", "sounds/public/tw_point_"}); }
  int FacesShown(int hand) const {
    // This counts visible card nodes, whichever side they show: a face-down card counts too, which
    // the repeated-card test relies on.
    int shown = 0;
    for (int j = 0; j < 5; ++j) shown += view->handCard(hand, j)->isVisible();
    return shown;
  }
  int BacksShown(int hand) const {
    int shown = 0;
    for (int j = 0; j < 5; ++j) shown += view->cardBack(hand, j)->isVisible();
    return shown;
  }
  std::string NiuShown(int hand) const {
    // An image that does not exist and one that exists but is hidden both read as "(hidden)".
    engine::ui::ImageView* niu = view->niuImage(hand);
    return niu && niu->isVisible() ? niu->image().name : "(hidden)";
  }
  bool Lit(int area) const { return view->areaLight(area)->isVisible(); }
  // The result is null both when no child carries the tag and when the child is of another type,
  // so a null check is enough to say that no banner is up.
  ComResult* Banner() const { return dynamic_cast<ComResult*>(view->rootWidget()->childByTag(NiuniuClientView::kBannerTag)); }
  bool PanelOpen() const { return niuniu::ResultPanelOpen(view); }
  std::string PanelText(const char* line) const {
    // The panel gives the sign of a score by its digit style and not by a minus, so the digit file
    // is turned into a word: -9000 reads "9000 fail". Any file other than the winning digits reads
    // as fail, and a missing panel or line as "(none)".
    engine::Node* board = view->childByTag(niuniu::kResultBoardTag);
    auto* number = board ? dynamic_cast<engine::ui::TextAtlas*>(board->childByName(std::string(line) + "_num")) : nullptr;
    return number ? number->text() + (number->charMapFile() == GameRes::getInstance()["Niu_win_num"] ? " win" : " fail")
                  : "(none)";
  }
  // One whole round fully shown: betting, the game end with time enough, the free message.
  void FullRound(const Deal& deal) {
    // The 20 s given here select the full path, and 12 s is past the settlement at 10 s, where the
    // round enters the history. An earlier free message would come before that entry.
    StartBetting(20);
    End(deal, 20);
    At(12);
    Free();
    clock.advance(1.0);  // a tick of the free phase clears the lights
  }

  // An index into the engine's effect list, which keeps growing through a test; entries before it
  // belong to earlier rounds.
  size_t mark = 0;
  double since = 0;
  testsupport::ScratchFolder art{"niuniu-art"};
};

// The times checked below add up as follows: five deal rounds of 0.3 s end at 1.5 s, a 1 s pause
// leads to 2.5 s, five hands of 1.5 s end at 10 s with the settlement, and the panel follows at 11
// s.
TEST_F(NiuniuRoundTest, TheFullPathDealsFiveRoundsTurnsTheHandsInOrderAndSettlesMyChips) {
  // A failed ASSERT inside a helper only leaves that helper. The wrapper ends the test as well,
  // before it goes on with a table that was never set up.
  ASSERT_NO_FATAL_FAILURE(SeatAndBet());
  MyBet(0, 1000);   // beaten by the banker: flies to the banker's face
  MyBet(2, 10000);  // area 2 wins: flies to me
  ASSERT_EQ(view->myChips().size(), 2u);
  clock.advance(1.5);  // the chips have landed
  const Deal deal = ThreeBeatenDeal();  // banker niu-niu; area 2 holds the bomb
  // The card order and the later comparison of tags come from this verdict, while the frames,
  // voices and win mask expected below are written out by hand and do not depend on it.
  const niuniu::RoundVerdict verdict = niuniu::JudgeRound(deal.data());
  End(deal, 20, 10000 - 1000, -9000);
  EXPECT_EQ(view->clockStatus(), GAME_STATUS_OPEN);
  // The view adds 5 s to the server's 20.
  EXPECT_EQ(view->secondsLeft(), 25);
  // Entries 0 to 24 of the deal are the five hands of five cards; StartHand works from the two
  // entries after them.
  EXPECT_EQ(view->selectedArea(), niuniu::StartHand(deal[25], deal[26]));

  // The deal: one back per hand per round, 0.3 s a round, from the window's centre.
  At(0.15);
  for (int hand = 0; hand < 5; ++hand) {
    EXPECT_TRUE(view->cardBack(hand, 0)->isVisible()) << hand;
    EXPECT_FALSE(view->cardBack(hand, 1)->isVisible()) << hand;
  }
  // This is the middle of the second deal round, 0.3 to 0.6 s: the first back has arrived, the
  // second is on its way and the third has not appeared.
  At(0.45);
  for (int hand = 0; hand < 5; ++hand) {
    EXPECT_TRUE(Near(view->cardBack(hand, 0)->position(), CardPlace(hand, 0))) << hand;
    EXPECT_TRUE(view->cardBack(hand, 1)->isVisible()) << hand;
    EXPECT_FALSE(view->cardBack(hand, 2)->isVisible()) << hand;
  }
  At(1.6);
  for (int hand = 0; hand < 5; ++hand) {
    EXPECT_EQ(BacksShown(hand), 5) << hand;
    EXPECT_EQ(FacesShown(hand), 0) << hand;
    for (int j = 0; j < 5; ++j) {
      EXPECT_TRUE(Near(view->cardBack(hand, j)->position(), CardPlace(hand, j))) << hand << " " << j;
      EXPECT_FLOAT_EQ(view->cardBack(hand, j)->scale(), 0.75f);
    }
  }
  At(2.45);
  EXPECT_EQ(BacksShown(0), 5) << "a second's pause after the deal";

  // The hands one by one, 1.5 s each from 2.5 s: backs away, faces in, the niu and its voice.
  const char* const kFrames[] = {"ox_niu_10.png", "ox_niu_0.png", "ox_niu_2.png", "ox_niu_12.png", "ox_niu_7.png"};
  for (int hand = 0; hand < 5; ++hand) {
    SCOPED_TRACE(testing::Message() << "hand " << hand);
    // Hand 0 starts at 2.5 s, hand 3 at 7 s and hand 4 at 8.5 s, so the last one is done at 10 s.
    const double start = 2.5 + 1.5 * hand;
    At(start + 0.25);
    // Two backs are gone after 0.25 s, which leaves three. All five are gone before the faces come
    // in, so the check at 0.75 s finds no back and three faces.
    EXPECT_EQ(BacksShown(hand), 3) << "0.1 s a back";
    EXPECT_EQ(FacesShown(hand), 0);
    if (hand + 1 < 5) {
      EXPECT_EQ(BacksShown(hand + 1), 5);
    }
    At(start + 0.75);
    EXPECT_EQ(BacksShown(hand), 0);
    EXPECT_EQ(FacesShown(hand), 3) << "0.1 s a face";
    EXPECT_TRUE(view->brush(hand)->isVisible());
    At(start + 1.05);
    EXPECT_EQ(FacesShown(hand), 5);
    // A card's tag holds its value. It is compared with the verdict's order for the hand, not with
    // the raw entries of the deal.
    for (int j = 0; j < 5; ++j) EXPECT_EQ(view->handCard(hand, j)->tag(), verdict.shown[hand][j]) << j;
    EXPECT_EQ(NiuShown(hand), kFrames[hand]);
    EXPECT_EQ(Voices().size(), static_cast<size_t>(hand + 1));
    // The banker's hand has no light of its own, so hand 0 is skipped and hand h stands for area h
    // - 1.
    if (hand >= 1) {
      EXPECT_FALSE(Lit(hand - 1)) << "the light comes 0.5 s after the niu";
    }
    At(start + 1.45);
    // Area 2 belongs to hand 3. Dark at 1.45 s here and lit at 1.55 s below, its light is pinned
    // to 1.5 s after the hand's start.
    if (hand == 3) {
      EXPECT_FALSE(Lit(2));
    }
    At(start + 1.55);
    if (hand >= 1) {
      EXPECT_EQ(Lit(hand - 1), hand == 3) << "only area 2 beat the banker";
    }
  }
  EXPECT_EQ(Voices(), (std::vector<std::string>{"sounds/niuniu/tw_niuniu.mp3", "sounds/public/tw_point_0.mp3",
                                                "sounds/public/tw_point_2.mp3", "sounds/niuniu/tw_tiezi.mp3",
                                                "sounds/public/tw_point_7.mp3"}));
  // One sound covers the whole deal, not one per card or per round.
  EXPECT_EQ(Played({"sounds/niuniu/nn_card"}).size(), 1u);
  EXPECT_EQ(view->areaLight(2)->image().name, "light_player_3.png");

  // The settlement at 10 s: my chips fly, the history takes the round.
  ASSERT_GE(since, 10.0);
  // The loop's last step was at 8.5 + 1.55 = 10.05 s, just past the settlement.
  EXPECT_EQ(view->history().Size(), 1u);
  // Bit n of the mask stands for area n, so area 2 alone gives 1 << 2 = 0x04.
  EXPECT_EQ(view->history().WinMasks().back(), 0x04);
  At(10.6);
  // A chip's tag is the area it was bet on. Picking by tag keeps the checks independent of the
  // order in which the view holds the chips.
  engine::Sprite* beaten = view->myChips()[0]->tag() == 0 ? view->myChips()[0] : view->myChips()[1];
  engine::Sprite* won = beaten == view->myChips()[0] ? view->myChips()[1] : view->myChips()[0];
  // Chip positions are local to the root widget, so the banker's face is converted from world
  // coordinates before the two are compared.
  const Point face = view->rootWidget()->toLocal(view->bankerFace()->worldPosition());
  EXPECT_TRUE(Near(won->position(), Point(1027, 75)));
  // A chip that has flown is only hidden. It stays in myChips() until the free message empties the
  // list.
  EXPECT_FALSE(won->isVisible());
  EXPECT_TRUE(Near(beaten->position(), face));
  EXPECT_FALSE(beaten->isVisible());
  EXPECT_TRUE(engine::screen::picture(PicturePath("i37-niuniu-round-settled.png")));

  // No banner for a mixed round: the panel after the 1 s pause.
  At(10.95);
  EXPECT_FALSE(PanelOpen());
  At(11.05);
  EXPECT_EQ(Banner(), nullptr);
  ASSERT_TRUE(PanelOpen());
  EXPECT_EQ(PanelText("my"), "9000 win");
  EXPECT_EQ(PanelText("banker"), "9000 fail");
  EXPECT_EQ(Played({"sounds/public/tw_userwin_"}).size(), 1u) << "I won and no banner was shown";
  EXPECT_EQ(view->bets().MyScore(), kOwnScore + 9000);
  EXPECT_TRUE(engine::screen::picture(PicturePath("i37-niuniu-round-panel.png")));

  // The free message: cards and chips go, the lights and the panel's betting tick follow.
  Free();
  for (int hand = 0; hand < 5; ++hand) EXPECT_EQ(FacesShown(hand), 0);
  EXPECT_TRUE(view->myChips().empty());
  clock.advance(1.0);
  EXPECT_FALSE(Lit(2));
}

TEST_F(NiuniuRoundTest, TheClockDecidesThePathAndEveryEdgeOfItShowsAsItShould) {
  ASSERT_NO_FATAL_FAILURE(SeatAndBet());
  MyBet(1, 1000);
  clock.advance(1.5);
  engine::Sprite* chip = view->myChips().at(0);
  const Point landed = chip->position();

  // 9 s on the server's clock: 14 after the + 5 is the quick path, area 0 first, banker last.
  End(SweepDeal(), 9);
  EXPECT_EQ(view->secondsLeft(), 14);
  // These are hand numbers, not areas: 1 to 4 are areas 0 to 3, and 0 is the banker.
  const int kOrder[] = {1, 2, 3, 4, 0};
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    // A hand opens every 1.4 s, with all five faces at once. The fifth opens at 5.6 s, so the
    // banner is already up at 5.65 s.
    At(1.4 * step + 0.05);
    for (int later = step; later < 5; ++later)
      EXPECT_EQ(FacesShown(kOrder[later]), later == step ? 5 : 0) << "hand " << kOrder[later];
    EXPECT_NE(NiuShown(kOrder[step]), "(hidden)");
    EXPECT_EQ(BacksShown(kOrder[step]), 0) << "no deal";
  }
  EXPECT_TRUE(Voices().empty());
  for (int area = 0; area < 4; ++area) EXPECT_FALSE(Lit(area));
  EXPECT_TRUE(chip->isVisible());
  EXPECT_TRUE(Near(chip->position(), landed)) << "no chip moves";
  EXPECT_EQ(view->history().Size(), 0u) << "the quick path adds nothing";
  EXPECT_NE(Banner(), nullptr) << "the banker's sweep shows with the last hand";
  // The banner came with the last hand at 5.6 s and lasts 2.5 s, so 8.05 and 8.15 s lie on either
  // side of its end at 8.1 s.
  At(8.05);
  EXPECT_NE(Banner(), nullptr);
  EXPECT_FALSE(PanelOpen());
  At(8.15);
  EXPECT_EQ(Banner(), nullptr);
  EXPECT_TRUE(PanelOpen()) << "2.5 s after the banner";
  At(14);
  Free();
  EXPECT_TRUE(view->myChips().empty());

  // 1 s: nothing at all until the free message.
  StartBetting(20);
  clock.advance(1.0);  // betting's first tick closes the last round's panel
  MyBet(3, 100);
  // With the 5 s added the view has 6 s, too few even for the quick path.
  End(AllPaidDeal(), 1);
  At(6);
  for (int hand = 0; hand < 5; ++hand) {
    EXPECT_EQ(FacesShown(hand), 0) << hand;
    EXPECT_EQ(BacksShown(hand), 0) << hand;
  }
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(view->myChips().size(), 1u);
  Free();
  EXPECT_TRUE(view->myChips().empty());
  clock.advance(1.0);

  // Three areas beaten and no bet of mine: no banner, the panel after the 1 s pause with 0
  // in the fail digits.
  StartBetting(20);
  clock.advance(1.0);
  End(ThreeBeatenDeal(), 20);
  At(10.95);
  EXPECT_FALSE(PanelOpen());
  At(11.05);
  EXPECT_EQ(Banner(), nullptr);
  ASSERT_TRUE(PanelOpen());
  // A score of 0 is not a win, so it takes the fail digits, and the win voice checked next stays
  // silent.
  EXPECT_EQ(PanelText("my"), "0 fail");
  EXPECT_TRUE(Played({"sounds/public/tw_userwin_"}).empty());
  Free();
  clock.advance(1.0);

  // No banker: no chip flies.
  Send(NS_Niuniu::SUB_S_CHANGE_BANKER, sim::BuildChangeBanker(NS_Niuniu::NO_BANKER, 0));
  sim::GameStart start;
  start.cbTimeLeave = 20;
  Send(NS_Niuniu::SUB_S_GAME_START, sim::BuildGameStart(start));
  MyBet(0, 1000);
  MyBet(2, 1000);
  clock.advance(1.5);
  // The places are noted after the chips have landed; noted earlier, the flight of the bet itself
  // would look like a move at the settlement.
  std::vector<Point> places;
  for (engine::Sprite* mine : view->myChips()) places.push_back(mine->position());
  End(ThreeBeatenDeal(), 20);
  // The settlement at 10 s has passed by now, so chips still in place were not sent anywhere.
  At(12);
  ASSERT_EQ(view->myChips().size(), 2u);
  for (size_t i = 0; i < places.size(); ++i) {
    EXPECT_TRUE(view->myChips()[i]->isVisible()) << i;
    EXPECT_TRUE(Near(view->myChips()[i]->position(), places[i])) << i;
  }
}

TEST_F(NiuniuRoundTest, ASweepAndAnAllPaidRoundShowTheBannerBeforeThePanel) {
  ASSERT_NO_FATAL_FAILURE(SeatAndBet());
  struct Case {
    const char* what;
    Deal deal;
    int banner;
    const char* voice;
    const char* fanfare;
    double panelAt;
  };
  // The banner starts at 11 s in both cases and the panel waits for its end: 11 + 2.5 = 13.5 s for
  // the sweep and 11 + 3.1 = 14.1 s for the all-paid round.
  const Case kCases[] = {
      {"sweep", SweepDeal(), COM_RESULT_PASS_KILL, "sounds/niuniu/nn_ts.mp3", "sounds/BJ/all_win.mp3", 13.5},
      {"all paid", AllPaidDeal(), COM_RESULT_PASS_LOST, "sounds/niuniu/nn_tp.mp3", "sounds/BJ/all_lost.mp3", 14.1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each pass needs betting to be open: SeatAndBet() opened it for the first and the end of the
    // loop opens it for the next.
    MyBet(1, 1000);
    End(c.deal, 20, 500, -500);
    At(10.95);
    EXPECT_EQ(Banner(), nullptr);
    At(11.05);
    ASSERT_NE(Banner(), nullptr);
    EXPECT_EQ(Banner()->zOrder(), 9);
    // The prefix nn_t matches both banner voices but neither the deal's nn_card nor the bet's
    // nn_xiazhu, so the list must be exactly the voice and then the fanfare.
    EXPECT_EQ(Played({"sounds/niuniu/nn_t", "sounds/BJ/"}), (std::vector<std::string>{c.voice, c.fanfare}));
    EXPECT_FALSE(PanelOpen());
    if (c.banner == COM_RESULT_PASS_KILL) {
      EXPECT_TRUE(engine::screen::picture(PicturePath("i37-niuniu-round-banner.png")));
    }
    At(c.panelAt - 0.05);
    EXPECT_NE(Banner(), nullptr);
    EXPECT_FALSE(PanelOpen());
    At(c.panelAt + 0.05);
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(Played({"sounds/public/tw_userwin_"}).empty()) << "no win voice over a banner";
    Free();
    clock.advance(1.0);
    StartBetting(20);
    // Betting's first tick closes the panel; left open, it would fail the next case's check that
    // no panel shows beside the banner.
    clock.advance(1.0);
  }
}

TEST_F(NiuniuRoundTest, AGameEndWithARepeatedCardLightsNothingAndLeavesTheHistory) {
  ASSERT_NO_FATAL_FAILURE(SeatAndBet());
  // A normal round goes first, so the history holds one known entry, 0x04, and a wrongly added or
  // replaced one would show.
  FullRound(ThreeBeatenDeal());
  ASSERT_EQ(view->history().Size(), 1u);
  StartBetting(20);
  MyBet(2, 1000);
  clock.advance(1.5);
  const Point landed = view->myChips().at(0)->position();
  Deal repeated = AllPaidDeal();
  // Each hand takes five entries, so entry 12 is the third card of hand 2, which is area 1, and
  // entry 3 is the banker's fourth.
  repeated[12] = repeated[3];  // area 1 holds the banker's fourth card too
  End(repeated, 20, 1000, -1000);
  At(12);
  for (int hand = 0; hand < 5; ++hand) {
    EXPECT_EQ(FacesShown(hand), 5) << hand;
    // The card nodes are visible but their face groups are not: the cards lie on the table without
    // showing a value.
    for (int j = 0; j < 5; ++j) EXPECT_FALSE(view->handCard(hand, j)->faceGroup()->isVisible()) << "face down";
    EXPECT_EQ(NiuShown(hand), "(hidden)") << "untyped";
  }
  for (int area = 0; area < 4; ++area) EXPECT_FALSE(Lit(area));
  EXPECT_TRUE(Voices().empty());
  EXPECT_TRUE(view->myChips()[0]->isVisible());
  EXPECT_TRUE(Near(view->myChips()[0]->position(), landed));
  EXPECT_EQ(Banner(), nullptr);
  EXPECT_TRUE(PanelOpen()) << "the server's scores still show";
  EXPECT_EQ(view->history().Size(), 1u);
  EXPECT_EQ(view->history().WinMasks().back(), 0x04) << "the round before it";
}

TEST_F(NiuniuRoundTest, EveryConfirmedBetDrawsItsChipsFromTheChipButtonOrTheTablesEdgeIntoItsArea) {
  ASSERT_NO_FATAL_FAILURE(SeatAndBet());
  // The button's box is in world coordinates and the chip's position is local to the root widget,
  // so the chip is converted first. The box's edges count as inside.
  auto insideArea = [this](const engine::Sprite* chip, int area) {
    const engine::Rect box = view->areaButton(area)->worldBoundingBox();
    const Point at = view->rootWidget()->toWorld(chip->position());
    return at.x >= box.minX() && at.x <= box.maxX() && at.y >= box.minY() && at.y <= box.maxY();
  };
  const size_t effects = engine::AudioEngine::instance()->effects().size();

  MyBet(1, 1000);
  ASSERT_EQ(view->myChips().size(), 1u);
  engine::Sprite* mine = view->myChips()[0];
  EXPECT_EQ(mine->image().name, "1k_z.png");
  EXPECT_EQ(mine->tag(), 1);
  EXPECT_EQ(mine->zOrder(), NiuniuClientView::kChipZ);
  // The clock has not moved since the bet was confirmed, so the chip is still at its starting
  // point.
  EXPECT_TRUE(Near(mine->position(), view->rootWidget()->toLocal(view->chipButton(1)->worldPosition())))
      << "from my chip button";

  struct Bet {
    BYTE area;
    SCORE amount;
    std::vector<std::string> images;
  };
  // An amount is broken into chips from the largest down: 1 200 000 is one of 1m and two of 100k,
  // and 250 is two of 100.
  const Bet kBets[] = {
      {3, 250, {"100_z.png", "100_z.png"}},  // the 50 left over draws nothing
      {0, 50000, {LobbyRes::getInstance()["50k_flat"]}},
      {2, 1200000, {"1m_z.png", "100k_z.png", "100k_z.png"}},
  };
  for (const Bet& bet : kBets) {
    SCOPED_TRACE(bet.amount);
    const size_t before = view->otherChips().size();
    Send(NS_Niuniu::SUB_S_PLACE_JETTON, sim::BuildPlaceJetton(kOtherChair, bet.area, bet.amount));
    ASSERT_EQ(view->otherChips().size(), before + bet.images.size());
    for (size_t i = 0; i < bet.images.size(); ++i) {
      engine::Sprite* chip = view->otherChips()[before + i];
      EXPECT_EQ(chip->image().name, bet.images[i]);
      EXPECT_EQ(chip->tag(), bet.area);
      // The start is read before the clock moves. Area 0's chips enter at the left edge, area 3's
      // at the right and those of areas 1 and 2 at the top, each within the middle half of that
      // edge: 270 to 810 of 1080, or 480 to 1440 of 1920.
      const Point from = chip->position();
      if (bet.area == 0 || bet.area == 3) {
        EXPECT_FLOAT_EQ(from.x, bet.area == 0 ? 0 : 1920) << "from the side";
        EXPECT_GE(from.y, 270);
        EXPECT_LT(from.y, 810);
      } else {
        EXPECT_FLOAT_EQ(from.y, 1080) << "from the top";
        EXPECT_GE(from.x, 480);
        EXPECT_LT(from.x, 1440);
      }
    }
  }
  clock.advance(1.05);
  EXPECT_TRUE(insideArea(mine, 1));
  for (engine::Sprite* chip : view->otherChips()) EXPECT_TRUE(insideArea(chip, chip->tag())) << chip->image().name;
  size_t bets = 0;
  for (size_t i = effects; i < engine::AudioEngine::instance()->effects().size(); ++i)
    bets += engine::AudioEngine::instance()->effects()[i].file == "sounds/niuniu/nn_xiazhu.mp3";
  // Seven chips were drawn for my bet and the three others, yet the sound played four times.
  EXPECT_EQ(bets, 4u) << "one per confirmed bet";

  // An amount from the wire draws a bounded number of chips, the largest first.
  const size_t before = view->otherChips().size();
  // In 1m chips this amount would take 1 000 000 000 sprites. That the last one drawn is still a
  // 1m chip shows that the limit cut the list before any smaller chip was reached.
  Send(NS_Niuniu::SUB_S_PLACE_JETTON, sim::BuildPlaceJetton(kOtherChair, 2, 1000000000000000LL));
  ASSERT_EQ(view->otherChips().size(), before + niuniu::kMostChipsDrawnPerBet);
  EXPECT_EQ(view->otherChips().back()->image().name, "1m_z.png");
}

TEST_F(NiuniuRoundTest, TheOpeningSceneUsesItsOwnThresholdsWithoutTheFiveSeconds) {
  ASSERT_NO_FATAL_FAILURE(Seat());
  struct Case {
    uint8_t seconds;
    const char* path;
  };
  // The pairs sit on both sides of each threshold: 22 s is enough for the full path, 21 down to 7
  // s give the quick one, and 6 s shows nothing.
  const Case kCases[] = {{22, "full"}, {21, "quick"}, {7, "quick"}, {6, "none"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    sim::StatusPlay scene;
    scene.wBankerUser = kBankerChair;
    scene.lBankerScore = kBankerScore;
    scene.lAreaLimitScore = 20000000;
    scene.cbTableCardArray = SweepDeal();
    scene.cbTimeLeave = c.seconds;
    scene.cbGameStatus = NS_Niuniu::GS_GAME_END;
    // The room's scene as it comes after the game option: the status, then the record.
    const int before = view->noticesHeard();
    ASSERT_TRUE(roomSim.sendAll({{100, 100, zg::sim::BuildGameStatus(NS_Niuniu::GS_GAME_END, 1)},
                                 {100, 101, sim::BuildStatusPlay(scene)}}));
    // The notice count was read before sending, so the wait is for this scene and not for an
    // earlier record.
    ASSERT_TRUE(Heard(before + 1));
    EXPECT_EQ(view->clockStatus(), GAME_STATUS_OPEN);
    EXPECT_EQ(view->secondsLeft(), c.seconds);
    clock.advance(0.1);
    // After 0.1 s the paths already differ: the full one has dealt its first backs, the quick one
    // has opened hand 1, its first, and otherwise neither is there.
    const std::string shown = BacksShown(0) > 0 ? "full" : FacesShown(1) == 5 ? "quick" : "none";
    EXPECT_EQ(shown, c.path);
    // The free message clears the cards, so the next case is not judged by what this one left
    // behind.
    Free();
  }
}

TEST_F(NiuniuRoundTest, TheBoardShowsTheLastTenFullyShownRoundsNewestLeft) {
  ui::SetLanguageTexts({{"nn_tz", "Bomb"}, {"nn_wg", "Faces"}, {"nn_nn", "NiuNiu"}});
  ASSERT_NO_FATAL_FAILURE(Seat());
  std::vector<niuniu::RoundVerdict> rounds;
  for (int round = 0; round < 12; ++round) {
    const Deal& deal = sim::DemoDealOf(static_cast<size_t>(round)).cards;
    rounds.push_back(niuniu::JudgeRound(deal.data()));
    ASSERT_NO_FATAL_FAILURE(FullRound(deal));
    if (round == 5) {
      // A quick round in between adds nothing.
      StartBetting(20);
      // The view has 8 + 5 = 13 s, which selects the quick path.
      End(SweepDeal(), 8);
      At(8);
      Free();
    }
  }
  // Twelve rounds were fully shown and ten are kept, so rounds 0 and 1 have dropped out.
  ASSERT_EQ(view->history().Size(), 10u);
  NiuNiuRecord* board = view->recordBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->isVisible());
  testsupport::tap(testsupport::findPath(view->rootWidget(), "btn_record"));
  EXPECT_TRUE(board->isVisible());
  for (int column = 0; column < 10; ++column) {
    // Column 0 is round 11, the newest, and column 9 is round 2.
    const niuniu::RoundVerdict& round = rounds[11 - column];
    for (int row = 0; row < 5; ++row) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
      const int type = round.types[row];
      // Types 10 to 13 share one word, 14 and 15 have their own, and lower types show their
      // number.
      const std::string text = type == 15 ? "Bomb" : type == 14 ? "Faces" : type >= 10 ? "NiuNiu" : std::to_string(type);
      EXPECT_EQ(board->cell(row, column)->text(), text);
      // Blue marks a winner. An area's row reads its own bit, row 3 reading bit 2, while the
      // banker's row is blue only when the mask is 0, that is when no area won.
      const bool blue = row == 0 ? round.winMask == 0 : ((round.winMask >> (row - 1)) & 1) != 0;
      EXPECT_EQ(board->cell(row, column)->textColor().rgb(), blue ? NiuNiuRecord::kBoardBlue : NiuNiuRecord::kWhite);
    }
  }
  // The all-paid round (demo deal 2, round 10 at column 1): the banker's row white, the rest blue.
  ASSERT_EQ(rounds[10].winMask, 0x0F);
  EXPECT_EQ(board->cell(0, 1)->textColor().rgb(), NiuNiuRecord::kWhite);
  for (int row = 1; row < 5; ++row) EXPECT_EQ(board->cell(row, 1)->textColor().rgb(), NiuNiuRecord::kBoardBlue);
  EXPECT_EQ(board->bankerName()->text(), "Banker Seven");
  EXPECT_EQ(board->bankerId()->text(), "20007");
  // The 4 and the 777 are the values End() puts into each game end.
  EXPECT_EQ(board->bankerRounds()->text(), "4");
  EXPECT_EQ(board->bankerWinnings()->text(), "777");
  EXPECT_TRUE(engine::screen::picture(PicturePath("i37-niuniu-table-board.png")));

  // The back key hides it first.
  testsupport::pressBack();
  EXPECT_FALSE(board->isVisible());

  // No banker: the five texts empty, the grid stays.
  Send(NS_Niuniu::SUB_S_CHANGE_BANKER, sim::BuildChangeBanker(NS_Niuniu::NO_BANKER, 0));
  EXPECT_EQ(board->bankerName()->text(), "");
  EXPECT_EQ(board->bankerId()->text(), "");
  EXPECT_EQ(board->bankerWinnings()->text(), "");
  // Losing the banker clears the banker's texts only; the rounds already on the grid keep theirs.
  EXPECT_NE(board->cell(0, 0)->text(), "");
}

}  // namespace
}  // namespace niuniutest
