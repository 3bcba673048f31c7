// The baccarat view's round at a real room over loopback (the scripted baccarat table on
// the stand-in room, the real engine and the game scene, the manual clock): the deal of
// every count pair step by step, the opening scene's cards at once, the result popup, the
// score roads from the server's history, a new shoe, the forecast, and the five seats as
// players come, go and change. Records are awaited without moving the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/CustomFaceManage.h"
#include "app/GameRoom.h"
#include "app/UINotificationCenter.h"
#include "games/baccarat/BaccaratUser.h"
#include "games/baccarat/CoBaccaratEngine.h"
#include "games/baccarat/CoBaccaratView.h"
#include "games/common/ComResult.h"
#include "games/common/GameScene.h"
#include "games/common/GameUserMessage.h"
#include "games/common/Result.h"
#include "games/common/UICard.h"
#include "kernel/RoomMessages.h"
#include "platform/engine/render/Picture.h"
#include "platform/engine/services/AudioEngine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ColorLayer.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/ProgressTimer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/TableRoom.h"
#include "tests/games/baccarat/CoBaccaratTableFixture.h"
#include "tests/lobby/PaymentFixture.h"
#include "platform/engine/services/FileUtils.h"
#include "platform/engine/ui/SpriteFrameCache.h"
#include "platform/engine/ui/Texture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "tools/platform-sim/BaccaratTable.h"
#include "ui/Sound.h"

namespace {

using namespace NS_CoBaccarat;
using engine::Point;
using paytest::PaymentFixture;
using zg::sim::BaccaratTable;
namespace sim = zg::sim;

using baccarattest::kMyChair;

// Adds to the baccarat table fixture the start of betting that most hands here begin with, a shoe
// history from a given seed, and painted pictures for the test that takes pictures of the screen.
class CoBaccaratRound : public baccarattest::CoBaccaratTableFixture {
 protected:
  // The wait ends once the view itself has gone over to betting, so the caller can send the hand's
  // end next. A failed assertion leaves only this function; the calling test runs on.
  void StartBetting(CoBaccaratView* view) {
    sim::BaccaratStart start;
    start.timeLeft = 15;
    start.bankerScore = 100000000;
    start.betAllowance = 1000000;
    Send({BaccaratTable::Start(start)});
    ASSERT_TRUE(answered([view] { return view->gameStatus() == GAME_STATUS_BET; }));
  }
  // The history of a shoe as the server sends it on entering the table.
  static std::vector<sim::BaccaratHistoryEntry> Dealt(size_t hands, uint32_t seed) {
    // The arguments change places on the way: the count comes first here, the seed first there.
    return sim::DealHistory(seed, hands);
  }

  // Plain pictures searched before the assets, so a picture of the screen shows the
  // roads' shapes instead of placeholder boxes.
  void Paint(const std::string& name, float width, float height, engine::Color4 colour) {
    // The folder goes on the search path once, with the first picture; later calls only add files
    // to it.
    if (!m_bArtOnPath) {
      engine::FileUtils::instance()->insertSearchPathFirst(m_Art.path());
      m_bArtOnPath = true;
    }
    // The name is joined to the folder as it stands and may bring subfolders of its own, such as
    // 122/RoadImg/.
    tablesupport::PaintPicture(m_Art.path() + name, width, height, colour);
  }
  void PaintFrame(const std::string& frame, float width, float height, engine::Color4 colour) {
    // The file lies under frames/, but the frame is registered under its bare name, such as 7.png,
    // which is also the name DealWatch reports.
    Paint("frames/" + frame, width, height, colour);
    tablesupport::AddFrameOf("frames/" + frame, frame, width, height);
  }
  // The road, card and light pictures at their sizes.
  void PaintTableArt() {
    // In the road and strip pictures red is the banker, blue the player and green the tie; the
    // pair dots take darker shades, so that they stand out on a cell of the same side.
    const engine::Color4 red{210, 40, 40, 255}, blue{40, 80, 210, 255}, green{30, 160, 60, 255};
    struct Art {
      const char* file;
      float w, h;
      engine::Color4 colour;
    };
    const Art art[] = {
        {"122/CoBaccarat/m_panroad.png", 1400, 820, {245, 242, 230, 255}},
        {"122/RoadImg/ZhuZRoadZhuang.png", 54, 54, red},       {"122/RoadImg/ZhuZRoadXian.png", 54, 54, blue},
        {"122/RoadImg/ZhuZRoadHe.png", 54, 54, green},         {"122/RoadImg/ZhuZZhuangPair.png", 12, 12, {120, 0, 0, 255}},
        {"122/RoadImg/ZhuZXianPair.png", 12, 12, {0, 0, 120, 255}},
        {"122/RoadImg/BigRoadZhuang.png", 30, 30, red},        {"122/RoadImg/BigRoadXian.png", 30, 30, blue},
        {"122/RoadImg/BigRoadZhuangPair.png", 8, 8, {120, 0, 0, 255}},
        {"122/RoadImg/BigRoadXianPair.png", 8, 8, {0, 0, 120, 255}},
        {"122/RoadImg/DaYanRoadZhuang.png", 14, 14, red},      {"122/RoadImg/DaYanRoadXian.png", 14, 14, blue},
        {"122/RoadImg/SmallRoadZhuang.png", 14, 14, red},      {"122/RoadImg/SmallRoadXian.png", 14, 14, blue},
        {"122/RoadImg/XiaoQRoadZhuang.png", 14, 14, red},      {"122/RoadImg/XiaoQRoadXian.png", 14, 14, blue},
        {"122/CoBaccarat/banker_img.png", 46, 46, red},        {"122/CoBaccarat/player_img.png", 46, 46, blue},
        {"122/CoBaccarat/draw_img.png", 46, 46, green},        {"122/CoBaccarat/white_bg.png", 140, 320, {250, 250, 250, 255}},
        {"Common/CardImg/cbg.png", 96, 132, {90, 40, 120, 255}},
        {"Common/CardImg/cbg_02.png", 96, 132, {250, 250, 250, 255}},
    };
    // A fatal failure inside Paint would leave only Paint; the wrapper ends the painting at the
    // first picture that fails.
    for (const Art& a : art) ASSERT_NO_FATAL_FAILURE(Paint(a.file, a.w, a.h, a.colour));
    // A baccarat count keeps only its last digit, so ten pictures cover every hand.
    for (int points = 0; points <= 9; ++points)
      ASSERT_NO_FATAL_FAILURE(PaintFrame(std::to_string(points) + ".png", 50, 70, {250, 200, 40, 255}));
    // The lights are partly transparent, with an alpha of 140, so what lies under them still
    // shows.
    for (const char* light : {"tie.png", "banker.png", "player.png", "pp.png", "bp.png"})
      ASSERT_NO_FATAL_FAILURE(PaintFrame(light, 300, 160, {255, 255, 150, 140}));
  }

  testsupport::ScratchFolder m_Art{"baccarat-art"};
  bool m_bArtOnPath = false;
};

// Index 0 is the player's hand and 1 the banker's, in counts and cards alike. In the hands used
// here the low digit of a number card gives its points: 0x25 and 0x32 make 5 + 2 = 7, and 0x05
// with 0x15 makes 10, counted as 0.
sim::BaccaratHands Hands(std::vector<uint8_t> player, std::vector<uint8_t> banker) {
  sim::BaccaratHands hands;
  hands.count = {static_cast<uint8_t>(player.size()), static_cast<uint8_t>(banker.size())};
  std::copy(player.begin(), player.end(), hands.cards[0].begin());
  std::copy(banker.begin(), banker.end(), hands.cards[1].begin());
  return hands;
}

// %g drops trailing zeros, so a whole coordinate reads (620,530) and a half one (389.5,735), the
// form in which the expected events are written.
std::string At(Point p) {
  char text[40];
  std::snprintf(text, sizeof text, "(%g,%g)", p.x, p.y);
  return text;
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name comes back.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// What the screen shows of the deal at each tenth of a second: sounds, cards arriving at
// their places and turning over, the points, the lights, the banner and the popup.
class DealWatch {
 public:
  // Sounds are counted from the sounds'th played.
  DealWatch(CoBaccaratView* view, size_t sounds) : m_View(view), m_nSounds(sounds) {}
  // Samples after each tenth until `seconds` have passed since the start.
  void Run(testsupport::ManualClock& clock, double seconds) {
    // Tenth 0 is sampled before the clock moves, so what the end message itself sets off, such as
    // the first card's sound, is recorded at 0.
    Sample();
    // Adding 0.5 rounds to the nearest tenth, so a product that falls just short of a whole number
    // does not lose the last step. The counter is raised before the sample, and each event carries
    // the tenth at which it was first seen.
    for (m_nTenth = 1; m_nTenth <= static_cast<int>(seconds * 10 + 0.5); ++m_nTenth) {
      clock.advance(0.1);
      Sample();
    }
  }
  // "tenths: event", in order of time, then of name.
  std::vector<std::string> Events() const {
    // Sample looks at sounds before cards and lights; sorting by name within a tenth frees the
    // result from that order. The expected lists must therefore be sorted the same way, as at 96:
    // banner, light gone, sound.
    std::vector<std::pair<int, std::string>> sorted = m_Events;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second < b.second; });
    std::vector<std::string> out;
    for (const auto& [tenth, event] : sorted) out.push_back(std::to_string(tenth) + ": " + event);
    return out;
  }

 private:
  void Add(const std::string& event) { m_Events.emplace_back(m_nTenth, event); }
  // For states that last: a card lying at its place may be seen in many samples but is reported at
  // the first. The key is remembered for the life of the watch, so one watch serves one hand.
  void Once(const std::string& key, const std::string& event) {
    if (m_Seen.insert(key).second) Add(event);
  }
  void Sample() {
    // Sounds go through Add and not Once, since poker_show.mp3 plays again for each card and each
    // playing counts. The index moves on past what was reported.
    const auto& effects = engine::AudioEngine::instance()->effects();
    for (; m_nSounds < effects.size(); ++m_nSounds) Add("sound " + FileName(effects[m_nSounds].file));
    // The popup takes the panel away, so the cards, points and banner are looked at only while it
    // stands; sounds, lights and the popup are sampled without it.
    engine::Node* panel = m_View->cardPanel();
    if (panel) {
      const char* hands = "PB";
      // k runs in dealing order: even for the player, odd for the banker, and k / 2 is the card's
      // index in its hand, so k = 3 is B2.
      for (int k = 0; k < 6; ++k) {
        const int hand = k % 2;
        UICard* card = m_View->card(hand, k / 2);
        if (!card || !card->isVisible()) continue;
        const std::string name = std::string(1, hands[hand]) + std::to_string(k / 2 + 1);
        // A picture other than the back counts as turned over. The second cards fly face up and so
        // report their face before they land; the first cards report it when they are revealed.
        if (card->image().name != "Common/CardImg/cbg.png") Once("face " + name, "face " + name);
        // The places where the cards land: the second 30 to the right of the first, the third 180,
        // so P3 lands at 620 + 180 = 800.
        const float shift[] = {0, 0, 30, 30, 180, 180};
        const Point place = (hand == 0 ? Point(620, 530) : Point(1205, 530)) + Point(shift[k], 0);
        // The comparison is exact, so a card still on its way gives no event. Later moves, such as
        // the spreading of the hand, add nothing, because Once has already taken the key.
        if (card->position() == place) Once("deal " + name, "deal " + name + " " + At(place));
      }
      for (int hand = 0; hand < 2; ++hand) {
        // Tag 100 is the player's points and 101 the banker's. While there is no such child the
        // cast of null gives null, and nothing is recorded.
        auto* points = dynamic_cast<engine::Sprite*>(panel->childByTag(100 + hand));
        if (points && points->spriteFrame())
          Once("points " + std::to_string(hand),
               std::string("points ") + hands[hand] + " " + points->spriteFrame()->name() + " " + At(points->position()));
      }
      for (engine::Node* child : panel->children())
        if (dynamic_cast<ComResult*>(child)) Once("banner", "banner");
    }
    // The set is built anew in each sample from the table's sprites at order 1000, leaving out
    // those whose name begins with press_. Picture and place together identify a light.
    std::set<std::string> lights;
    for (engine::Node* child : m_View->table()->children()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && child->zOrder() == 1000 && sprite->spriteFrame() && child->name().rfind("press_", 0) != 0)
        lights.insert(sprite->spriteFrame()->name() + " " + At(child->position()));
    }
    // Comparing with the sample before gives both the coming and the going of a light, which Once
    // cannot. m_Lights may be replaced only after both loops have read it.
    for (const std::string& light : lights)
      if (!m_Lights.count(light)) Add("light " + light);
    for (const std::string& light : m_Lights)
      if (!lights.count(light)) Add("light gone " + light);
    m_Lights = lights;
    if (m_View->resultPopup()) Once("popup", "popup");
  }

  CoBaccaratView* m_View;
  // Index of the first sound not yet reported. The caller passes the count taken before the hand
  // ended, which keeps the sounds of earlier hands out.
  size_t m_nSounds = 0;
  int m_nTenth = 0;
  std::vector<std::pair<int, std::string>> m_Events;
  std::set<std::string> m_Seen;
  std::set<std::string> m_Lights;
};

// Joins the parts as they stand, without sorting, so a part that follows FirstFour has to begin
// after its last event, at 39.
std::vector<std::string> Merge(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The first four cards and the two reveals, the same for every count pair.
std::vector<std::string> FirstFour() {
  // A card leaves every half second and flies for half a second: P1 starts at 0 and lands at 5,
  // just as B1 starts. The two first cards, dealt face down, are turned over after the last
  // landing, P1 at 21 and B1 at 39.
  return {"0: sound poker_show.mp3",
          "5: deal P1 (620,530)",
          "5: sound poker_show.mp3",
          "10: deal B1 (1205,530)",
          "10: face P2",
          "10: sound poker_show.mp3",
          "15: deal P2 (650,530)",
          "15: face B2",
          "15: sound poker_show.mp3",
          "20: deal B2 (1235,530)",
          "21: face P1",
          "39: face B1"};
}

TEST_F(CoBaccaratRound, EachCountPairIsDealtRevealedCountedAndAnnouncedInItsOrder) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  // The names of the closing sounds are asked of Sound by key, so the expected events follow
  // whatever files it maps them to.
  const std::string bankerWin = FileName(Sound::getInstance()->getEffect(CO_BANKER_WIN));
  const std::string playerWin = FileName(Sound::getInstance()->getEffect(CO_PLAYER_WIN));
  const std::string tie = FileName(Sound::getInstance()->getEffect(CO_TIE));
  struct Case {
    const char* name;
    sim::BaccaratHands hands;
    double seconds;
    std::vector<std::string> events;
  };
  // After the reveals the timing depends only on the number of third cards. With none the points
  // come at 56, and each one adds five tenths: 61, then 66. From there the steps are fixed: lights
  // and the banker's count after 10, the player's count after 15 more, the banner after another
  // 15, the popup after another 25. The points stand at the middle of the spread cards: (620 +
  // 710) / 2 = 665 for two, (620 + 800) / 2 = 710 for three.
  const std::vector<Case> cases = {
      {"player 2 (a pair, 0), banker 2 (7)",
       Hands({0x05, 0x15}, {0x25, 0x32}),
       12.5,
       Merge({FirstFour(),
              {"56: points B 7.png (1250,530)", "56: points P 0.png (665,530)", "66: light banker.png (1230,833)",
               "66: light pp.png (389.5,735)", "66: sound BANKER_7.mp3", "81: sound PLAYER_0.mp3", "96: banner",
               "96: light gone banker.png (1230,833)", "96: light gone pp.png (389.5,735)", "96: sound " + bankerWin,
               "121: popup"}})},
      {"player 3 (6), banker 2 (5): the fifth card is the player's third",
       Hands({0x01, 0x13, 0x02}, {0x23, 0x32}),
       13.0,
       Merge({FirstFour(),
              {"56: face P3", "56: sound poker_show.mp3", "61: deal P3 (800,530)", "61: points B 5.png (1250,530)",
               "61: points P 6.png (710,530)", "71: light player.png (700,830)", "71: sound BANKER_5.mp3",
               "86: sound PLAYER_6.mp3", "101: banner", "101: light gone player.png (700,830)",
               "101: sound " + playerWin, "126: popup"}})},
      {"player 2 (4), banker 3 (8): index 4 is skipped for the banker's third",
       Hands({0x01, 0x13}, {0x25, 0x32, 0x11}),
       13.0,
       Merge({FirstFour(),
              {"56: face B3", "56: sound poker_show.mp3", "61: deal B3 (1385,530)", "61: points B 8.png (1295,530)",
               "61: points P 4.png (665,530)", "71: light banker.png (1230,833)", "71: sound BANKER_8.mp3",
               "86: sound PLAYER_4.mp3", "101: banner", "101: light gone banker.png (1230,833)",
               "101: sound " + bankerWin, "126: popup"}})},
      {"player 3 (6), banker 3 (a pair, 6): a tie",
       Hands({0x01, 0x13, 0x02}, {0x24, 0x34, 0x18}),
       13.5,
       Merge({FirstFour(),
              {"56: face P3", "56: sound poker_show.mp3", "61: deal P3 (800,530)", "61: face B3",
               "61: sound poker_show.mp3", "66: deal B3 (1385,530)", "66: points B 6.png (1295,530)",
               "66: points P 6.png (710,530)", "76: light bp.png (1527,730)", "76: light tie.png (959.5,492)",
               "76: sound BANKER_6.mp3", "91: sound PLAYER_6.mp3", "106: banner",
               "106: light gone bp.png (1527,730)", "106: light gone tie.png (959.5,492)", "106: sound " + tie,
               "131: popup"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartBetting(view);
    // The loop never taps the popup of the hand before, so by now the view itself has taken it
    // away.
    ASSERT_EQ(view->resultPopup(), nullptr);
    // Counted before the end message is sent: the first card's sound plays while that message is
    // handled, with the clock still, and a later count would miss it.
    const size_t sounds = engine::AudioEngine::instance()->effects().size();
    Send({BaccaratTable::End(c.hands)});
    ASSERT_TRUE(answered([view] { return view->cardPanel() != nullptr; }));
    DealWatch watch(view, sounds);
    watch.Run(clock, c.seconds);
    EXPECT_EQ(watch.Events(), c.events);
    EXPECT_EQ(view->cardPanel(), nullptr) << "the popup takes the card panel away";
    Send({BaccaratTable::Free()});
    ASSERT_TRUE(answered([view] { return view->gameStatus() == GAME_STATUS_FREE; }));
  }
  // Each start of betting can add a forecast record as well; the hand's own record takes its
  // place, so four hands leave four.
  EXPECT_EQ(view->roads().records().size(), cases.size()) << "one record a hand";
}

TEST_F(CoBaccaratRound, AtTheDeskTheCardsSlideAwayAndTheNamesFade) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  StartBetting(view);
  Send({BaccaratTable::End(Hands({0x01, 0x13, 0x02}, {0x24, 0x34, 0x18}))});
  ASSERT_TRUE(answered([view] { return view->cardPanel() != nullptr; }));
  clock.advance(7.6);  // the points step is over: the cards go to the desk
  // With two third cards the points came at 6.6 seconds. The places are read a second later, after
  // the cards have spread and before they move, so the checks below measure the slide alone.
  std::vector<Point> before[2];
  for (int hand = 0; hand < 2; ++hand)
    for (int i = 0; i < 3; ++i) before[hand].push_back(view->card(hand, i)->position());
  clock.advance(0.5);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const float fi = static_cast<float>(i);
    // Each card goes 30 further left than the one before it, which narrows the gaps: across, the
    // player's cards move by 50, 20 and -10, the banker's by -60, -90 and -120.
    EXPECT_TRUE(view->card(0, i)->position().near(before[0][i] + Point(50 - 30 * fi, 250)));
    EXPECT_TRUE(view->card(1, i)->position().near(before[1][i] + Point(-60 - 30 * fi, 250)));
    EXPECT_FLOAT_EQ(view->card(0, i)->scale(), 0.6f);
    // The lean falls by one from card to card and is mirrored for the banker: 8, 7, 6 against -8,
    // -7, -6.
    EXPECT_FLOAT_EQ(view->card(0, i)->skewX(), 8 - fi);
    EXPECT_FLOAT_EQ(view->card(1, i)->skewX(), fi - 8);
  }
  EXPECT_EQ(view->cardPanel()->childByTag(100), nullptr) << "the points went";
  // Unlike the points, the names are not removed: their nodes are still on the panel, at opacity
  // 0.
  for (const char* name : {"banker", "player"}) {
    const engine::Node* image = engine::ui::findWidget(view->cardPanel(), name);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->opacity(), 0) << name;
  }
}

TEST_F(CoBaccaratRound, ASecondCardPanelCallKeepsTheDealtCards) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  StartBetting(view);
  Send({BaccaratTable::End(Hands({0x01, 0x13}, {0x25, 0x32}))});
  ASSERT_TRUE(answered([view] { return view->cardPanel() != nullptr; }));
  // At 1.2 seconds P1 and B1 have landed and P2 is under way, so the panel holds landed, flying
  // and undealt cards at once.
  clock.advance(1.2);
  engine::Node* panel = view->cardPanel();
  UICard* dealt = view->card(0, 0);
  const Point at = dealt->position();
  // The call must leave a standing panel alone. One built again would show as other pointers, or
  // as a landed card back at the shoe.
  view->showUICardWidget();
  EXPECT_EQ(view->cardPanel(), panel);
  EXPECT_EQ(view->card(0, 0), dealt);
  EXPECT_EQ(dealt->position(), at);
  EXPECT_EQ(at, Point(620, 530));
  EXPECT_TRUE(dealt->isVisible());
  // The banker has two cards in this hand; the node for a third exists all the same, hidden at the
  // shoe's place.
  EXPECT_FALSE(view->card(1, 2)->isVisible()) << "a card not yet dealt stays in the shoe";
  EXPECT_EQ(view->card(1, 2)->position(), Point(1467, 957));
  EXPECT_EQ(panel->zOrder(), 20);
}

TEST_F(CoBaccaratRound, AnOpeningSceneJoinedLateShowsEveryCardAtOnce) {
  sim::BaccaratPlayScene scene;
  scene.status = GAME_STATUS_OPEN;
  scene.timeLeft = 13;
  scene.banker.systemBanker = 1;
  scene.hands = Hands({0x01, 0x12}, {0x23, 0x34, 0x05});
  // The scene has to be in the room's script before Show, because the view gets it on joining the
  // table.
  BaccaratTable::UsePlayScene(roomScript, scene);
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(answered([view] { return view->cardPanel() != nullptr; }));
  // The cards stand at their spread places, 90 apart, not at the 30 of the landing: the player's
  // second is at 710 and not at 650. The player's unused third stays hidden at the shoe.
  const struct {
    int hand, index;
    Point at;
    bool shown;
  } cards[] = {{0, 0, {620, 530}, true},  {0, 1, {710, 530}, true},  {0, 2, {1467, 957}, false},
               {1, 0, {1205, 530}, true}, {1, 1, {1295, 530}, true}, {1, 2, {1385, 530}, true}};
  for (const auto& c : cards) {
    SCOPED_TRACE(testing::Message() << c.hand << "/" << c.index);
    EXPECT_EQ(view->card(c.hand, c.index)->isVisible(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(view->card(c.hand, c.index)->position(), c.at);
    EXPECT_NE(view->card(c.hand, c.index)->image().name, "Common/CardImg/cbg.png") << "face up";
  }
  auto* points = dynamic_cast<engine::Sprite*>(view->cardPanel()->childByTag(101));
  ASSERT_NE(points, nullptr);
  // The banker's 3 + 4 + 5 makes 12, counted as 2.
  EXPECT_EQ(points->spriteFrame()->name(), "2.png");
  const size_t sounds = engine::AudioEngine::instance()->effects().size();
  clock.advance(1.0);
  ASSERT_GT(engine::AudioEngine::instance()->effects().size(), sounds);
  // The first sound from here on is the banker's count: the view goes straight to the
  // announcement, with no card sound in between.
  EXPECT_EQ(FileName(engine::AudioEngine::instance()->effects()[sounds].file), "BANKER_2.mp3");
  EXPECT_EQ(view->roads().records().size(), 1u) << "the hand is recorded";
}

TEST_F(CoBaccaratRound, ThePopupShowsMyOwnResultOfTheHandInSixtyFourBits) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  StartBetting(view);
  sim::BaccaratEnd end;
  // Both amounts lie outside the 32-bit range, so a narrower value anywhere on the way to the
  // labels would show.
  end.myTotal = -5000000000LL;
  end.popupScore = 7000000000LL;
  Send({BaccaratTable::End(Hands({0x01, 0x13}, {0x25, 0x32}), end)});
  ASSERT_TRUE(answered([view] { return view->cardPanel() != nullptr; }));
  // Two cards each put the popup at 12.1 seconds. The free is sent at 5, in the middle of the
  // deal, and the 8 seconds further down carry the clock past the popup.
  clock.advance(5.0);
  // The hand's free comes before the popup: my result of it still shows.
  Send({BaccaratTable::Free()});
  ASSERT_TRUE(answered([view] { return view->gameStatus() == GAME_STATUS_FREE; }));
  // The running result is already back to 0, so the popup can show the -5000000000 only from a
  // value kept aside for it.
  EXPECT_EQ(view->meTotalResult(), 0);
  clock.advance(8.0);
  Result* popup = view->resultPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->parent(), view->sidePanel());
  EXPECT_EQ(popup->zOrder(), 2);
  EXPECT_EQ(popup->m_MyLabel->text(), "$ -5000000000");
  EXPECT_EQ(popup->m_BankLabel->text(), "$ 7000000000");
  EXPECT_EQ(view->roads().records().size(), 1u);
  EXPECT_FALSE(view->roadSprites().empty()) << "the popup redraws the roads";
  EXPECT_EQ(view->stripNodes().size(), 1u);
  ASSERT_TRUE(testsupport::tap(popup->okButton()));
  EXPECT_EQ(view->resultPopup(), nullptr);
}

// Every sprite drawn straight onto the board: inside it, and no two of a kind on one place.
void ExpectRoadsInsideTheBoard(const CoBaccaratView* view) {
  const engine::Size board = view->roadBoard()->contentSize();
  std::set<std::pair<std::string, std::pair<float, float>>> places;
  for (const auto& node : view->roadSprites()) {
    // A dot's position is measured from its cell, so the board's bounds do not apply to it.
    if (node->parent() != view->roadBoard()) continue;  // a pair dot on its cell
    const Point at = node->position();
    // The bounds are inclusive and are tested for the sprite's position, not for its edges. The
    // first miss ends the helper, so thousands of sprites cannot fill the log.
    ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= board.width && at.y <= board.height) << At(at);
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node.get());
    ASSERT_NE(sprite, nullptr);
    // Beads, big road and derived roads lie in bands of their own; one kind of picture
    // never shares a place.
    ASSERT_TRUE(places.insert({sprite->image().name, {at.x, at.y}}).second) << sprite->image().name << At(at);
  }
}

TEST_F(CoBaccaratRound, TheServersLongestHistoryDrawsEveryRoadInsideTheBoard) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  const std::vector<sim::BaccaratHistoryEntry> entries = Dealt(3275, 11);
  Send({BaccaratTable::History(entries)});
  ASSERT_TRUE(answered([view] { return view->totalRounds() == 3275; }));
  EXPECT_EQ(view->roads().records().size(), 3275u);
  ASSERT_NO_FATAL_FAILURE(ExpectRoadsInsideTheBoard(view));
  EXPECT_LE(view->stripNodes().size(), 12u);
  // The expected counts come from the entries themselves and not from the view's roads. Each
  // comparison adds 1 or 0, and a hand raises exactly one of banker, player and tie; pairs are
  // counted beside them.
  int banker = 0, player = 0, tie = 0, bankerPair = 0, playerPair = 0;
  for (const auto& e : entries) {
    banker += e.bankerPoints > e.playerPoints;
    player += e.playerPoints > e.bankerPoints;
    tie += e.playerPoints == e.bankerPoints;
    bankerPair += e.bankerPair;
    playerPair += e.playerPair;
  }
  // The results appear twice, on the road board and in the three labels named left_, and both sets
  // must agree with the entries.
  const struct {
    const char* path;
    int count;
  } labels[] = {{"La_zhaung", banker},         {"La_xian", player},         {"La_he", tie},
                {"La_zhaungdui", bankerPair},  {"La_xiandui", playerPair},  {"La_zongshu", 3275},
                {"left_zhuang", banker},       {"left_xian", player},       {"left_he", tie}};
  for (const auto& label : labels) {
    const auto text = testsupport::textOf(testsupport::findPath(view, label.path));
    ASSERT_TRUE(text) << label.path;
    EXPECT_EQ(*text, std::to_string(label.count)) << label.path;
  }
}

// The picture of a sprite and of each child, with the child's place.
std::vector<std::string> Drawn(const engine::Node* node) {
  // One level deep and in child order; children that are not sprites are left out.
  std::vector<std::string> out;
  for (const engine::Node* child : node->children())
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(child))
      out.push_back(FileName(sprite->image().name) + " " + At(child->position()));
  return out;
}

TEST_F(CoBaccaratRound, PairDotsAndTieCountsSitOnTheirCells) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  // A banker win with both pairs, then two ties.
  Send({BaccaratTable::History({{0, 1, 1, 2, 6}, {0, 0, 0, 4, 4}, {5, 0, 0, 7, 7}})});
  ASSERT_TRUE(answered([view] { return view->totalRounds() == 3; }));
  // The one banker win gives one sprite of each of the two pictures searched for, so it does not
  // matter that the loop would keep the last match.
  const engine::Node* bead = nullptr;
  const engine::Node* cell = nullptr;
  for (const auto& node : view->roadSprites()) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node.get());
    if (!sprite || node->parent() != view->roadBoard()) continue;
    if (FileName(sprite->image().name) == "ZhuZRoadZhuang.png") bead = sprite;
    if (FileName(sprite->image().name) == "BigRoadZhuang.png") cell = sprite;
  }
  ASSERT_NE(bead, nullptr);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(Drawn(bead), (std::vector<std::string>{"ZhuZZhuangPair.png (12,45)", "ZhuZXianPair.png (45,12)"}));
  // The big road's dots are measured from the cell's right and top edges, so the expected places
  // follow the size of the picture that was loaded. The bead's dots have fixed places.
  const engine::Size size = cell->contentSize();
  EXPECT_EQ(Drawn(cell), (std::vector<std::string>{"BigRoadZhuangPair.png " + At({size.width - 18, size.height - 4}),
                                                   "BigRoadXianPair.png " + At({size.width - 4, size.height - 18})}));
  // The strip has a node for each hand, ties included; the first is the banker win with its two
  // dots.
  ASSERT_EQ(view->stripNodes().size(), 3u);
  EXPECT_EQ(Drawn(view->stripNodes()[0].get()),
            (std::vector<std::string>{"circle_red.png (15,43)", "circle_blue.png (47,11)"}));
  // One label for the two ties, green, on the banker's cell.
  ASSERT_EQ(view->roadNumbers().size(), 1u);
  const auto* label = dynamic_cast<const engine::ui::TextAtlas*>(view->roadNumbers()[0].get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "2");
  EXPECT_EQ(label->position(), cell->position());
  EXPECT_EQ(label->color(), engine::Color3(0, 200, 0));
  EXPECT_EQ(label->cellWidth(), 9);
  EXPECT_EQ(label->cellHeight(), 12);
  EXPECT_EQ(label->firstChar(), "0");
}

TEST_F(CoBaccaratRound, AHistoryOfAnotherSizeIsRefusedAndAnEmptyOneRedraws) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  Send({BaccaratTable::History(Dealt(20, 3))});
  ASSERT_TRUE(answered([view] { return view->totalRounds() == 20; }));
  const size_t sprites = view->roadSprites().size();
  // The first body is seven bytes long, which is not the size of a history; the second is a
  // history without entries. Neither may change the twenty records.
  Send({{200, SUB_S_SEND_RECORD, sim::Bytes(7, 1)}, BaccaratTable::History({})});
  // The empty one is the second: once its pass ran, the refused one has been handled.
  StartBetting(view);
  // Twenty from the history and one for the forecast: had either message changed the records, the
  // sum would differ.
  ASSERT_EQ(view->roads().records().size(), 21u) << "a pending forecast";
  // With a forecast pending the empty history shows its effect: it drops the forecast's record and
  // redraws, but keeps the twenty hands. Emptying those takes a new shoe.
  Send({BaccaratTable::History({})});
  ASSERT_TRUE(answered([view] { return view->roads().records().size() == 20; }));
  EXPECT_EQ(view->roadSprites().size(), sprites);
  EXPECT_EQ(view->totalRounds(), 20);
}

TEST_F(CoBaccaratRound, ANewShoeEmptiesTheHistoryAndTheBoardButNotTheStrip) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  std::vector<sim::BaccaratHistoryEntry> entries = Dealt(30, 5);
  entries.push_back({0, 0, 0, 4, 4});  // a tie: a count label
  Send({BaccaratTable::History(entries)});
  ASSERT_TRUE(answered([view] { return view->totalRounds() == 31; }));
  ASSERT_FALSE(view->roadNumbers().empty());
  // The retained copies keep the nodes alive after the view lets go of them, so that their parents
  // can still be asked below.
  std::vector<engine::Retained<engine::Node>> drawn = view->roadSprites();
  drawn.insert(drawn.end(), view->roadNumbers().begin(), view->roadNumbers().end());
  size_t onBoard = 0;
  // Pair dots hang on their cells and not on the board, so they are left out of the number by
  // which the board's children must fall.
  for (const auto& node : drawn) onBoard += node->parent() == view->roadBoard();
  const size_t strip = view->stripNodes().size();
  const size_t boardChildren = view->roadBoard()->children().size();
  Send({BaccaratTable::NewShoe()});
  ASSERT_TRUE(answered([view] { return view->roads().records().empty(); }));
  EXPECT_TRUE(view->roadSprites().empty());
  EXPECT_TRUE(view->roadNumbers().empty());
  for (const auto& node : drawn) {
    // Off the board; a pair dot stays on its cell, which is off the board too.
    const engine::Node* parent = node->parent();
    EXPECT_TRUE(!parent || !parent->parent());
  }
  // Exactly the road nodes go; the board's other children stay.
  EXPECT_EQ(view->roadBoard()->children().size(), boardChildren - onBoard);
  EXPECT_EQ(view->stripNodes().size(), strip) << "the strip waits for the next pass";
  // The total's label keeps its old number too: the new shoe empties the records without writing
  // it again.
  EXPECT_EQ(*testsupport::textOf(testsupport::findPath(view, "La_zongshu")), "31");
  EXPECT_FALSE(view->roads().playerForecast());
}

TEST_F(CoBaccaratRound, TheForecastAddsOneRecordAndImagesButNoRoadSprite) {
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  // B B P P B: a next banker continues column 2 (red, red), a next player opens column 3
  // (blue, blue); the cockroach road has nothing yet.
  std::vector<sim::BaccaratHistoryEntry> entries;
  // A B gives the player 1 and the banker 5, a P the other way round. There are no ties or pairs,
  // so the roads depend on the order alone.
  for (char c : std::string("BBPPB")) entries.push_back({0, 0, 0, uint8_t(c == 'B' ? 1 : 5), uint8_t(c == 'B' ? 5 : 1)});
  Send({BaccaratTable::History(entries)});
  ASSERT_TRUE(answered([view] { return view->totalRounds() == 5; }));
  const size_t sprites = view->roadSprites().size();
  const size_t boardChildren = view->roadBoard()->children().size();
  StartBetting(view);
  EXPECT_EQ(view->roads().records().size(), 6u);
  EXPECT_TRUE(view->roads().playerForecast());
  EXPECT_EQ(view->roadSprites().size(), sprites);
  // Slots 0 to 2 are for a next banker, 3 to 5 for a next player. With columns counted from 0, the
  // banker would be second in column 2, and columns 1 and 0 both have a second cell: red twice.
  // The player would open column 3, and column 2, with one cell, differs in length from columns 1
  // and 0, with two: blue twice. The third road would need a column before column 0, so its slots
  // stay empty.
  const char* images[] = {"DaYanRoadZhuang", "SmallRoadZhuang", nullptr, "DaYanRoadXian", "SmallRoadXian", nullptr};
  size_t made = 0;
  const engine::ui::Widget* caption = engine::ui::findWidget(view->roadPanel(), "Image_16_2_3");
  ASSERT_NE(caption, nullptr);
  // The slots are laid out from the right end of this caption and from the board's height, so the
  // expected places follow the layout that was loaded.
  const float right = caption->position().x + caption->contentSize().width;
  for (int slot = 0; slot < 6; ++slot) {
    SCOPED_TRACE(slot);
    engine::ui::ImageView* image = view->forecastImage(slot);
    if (!images[slot]) {
      EXPECT_EQ(image, nullptr);
      continue;
    }
    ASSERT_NE(image, nullptr);
    ++made;
    EXPECT_EQ(image->parent(), view->roadBoard());
    EXPECT_EQ(image->image().name, "122/RoadImg/" + std::string(images[slot]) + ".png");
    EXPECT_EQ(image->position(), BaccaratRoads::ForecastSlotAt(slot, right, view->roadBoard()->contentSize().height));
  }
  // Four images are made; the two empty slots add no node.
  EXPECT_EQ(view->roadBoard()->children().size(), boardChildren + made) << "only the forecast images";
  // The hand's own record replaces the forecast.
  Send({BaccaratTable::End(Hands({0x01, 0x13}, {0x25, 0x32}))});
  ASSERT_TRUE(answered([view] { return view->cardPanel() != nullptr; }));
  EXPECT_EQ(view->roads().records().size(), 6u);
  EXPECT_FALSE(view->roads().playerForecast());
  EXPECT_EQ(FrontResultOf(view->roads().records().back()), enFrontResult_Banker);
  // A forecast out of betting takes the images away.
  view->showForecast();
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(view->forecastImage(slot), nullptr) << slot;
  // The count is the one from before the betting: the hand's record is in, but its sprites wait
  // until the popup redraws the roads.
  EXPECT_EQ(view->roadBoard()->children().size(), boardChildren);
}

TEST_F(CoBaccaratRound, SeatsFollowThePlayersComingGoingAndScoring) {
  // Only me in the room: I sit at chair 2, which my own seat shows.
  std::vector<sim::RoomUser> users;
  // The script's other players are dropped before Show, so the other seats start out empty and
  // each later arrival is one sent by this test.
  for (const sim::RoomUser& user : roomScript.users)
    if (user.userId == roomScript.ownUserId) users.push_back(user);
  roomScript.users = users;
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(answered([view] { return view->seat(kMyChair)->getChairID() == kMyChair; }));
  // Seats are numbered by chair, 0 to 4, and mine is the one at index 2. The others hold kNoChair
  // until someone sits down.
  for (WORD i = 0; i < 5; ++i) {
    ASSERT_NE(view->seat(i), nullptr);
    EXPECT_EQ(view->seat(i)->parent(), view->sidePanel());
    EXPECT_EQ(view->seat(i)->position(), BaccaratUser::CoUserPos[i]);
    if (i != kMyChair) {
      EXPECT_EQ(view->seat(i)->getChairID(), BaccaratUser::kNoChair);
    }
  }
  // A social-network player with a downloaded picture, a VIP at chair 4, one at chair 6.
  ASSERT_NO_FATAL_FAILURE(
      tablesupport::PaintPicture(CustomFaceManage::getInstance()->FacePath(40001), 64, 64, {200, 60, 60, 255}));
  // The picture is on disk before its player enters, so the seat can find it when it is filled.
  sim::RoomUser social = tablesupport::Seated(40001, u"\u725B\u725B", 0, 5000);
  social.loginType = 1;
  // The score lies below the 32-bit range, and the seat has to show it whole.
  sim::RoomUser vip = tablesupport::Seated(40002, u"Vip Four", 4, -5000000000LL);
  vip.vipLevel = 2;
  const sim::RoomUser far = tablesupport::Seated(40003, u"Six", 6, 100);
  Send({{3, 100, sim::BuildUserEnter(social)}, {3, 100, sim::BuildUserEnter(vip)}, {3, 100, sim::BuildUserEnter(far)}});
  ASSERT_TRUE(answered([view] { return view->seat(4)->getChairID() == 4; }));
  BaccaratUser* seat0 = view->seat(0);
  EXPECT_EQ(seat0->getChairID(), 0);
  EXPECT_EQ(seat0->nickText()->text(), "\u725B\u725B");
  EXPECT_EQ(seat0->scoreText()->text(), "5000");
  EXPECT_EQ(seat0->faceSprite()->image().name, CustomFaceManage::getInstance()->FacePath(40001));
  EXPECT_FALSE(seat0->vipSprite()->isVisible());
  EXPECT_EQ(view->seat(4)->scoreText()->text(), "-5000000000");
  EXPECT_TRUE(view->seat(4)->vipSprite()->isVisible());
  EXPECT_EQ(view->seat(4)->faceSprite()->image().name, "Common/face/lobby_face_0.jpg");
  // Chairs 0, 2 and 4 are taken, so 1 and 3 are the seats where the player of chair 6 could
  // wrongly turn up.
  for (WORD i : {1, 3}) {
    EXPECT_EQ(view->seat(i)->getChairID(), BaccaratUser::kNoChair) << "chair 6 has no seat";
  }

  // An enter for a seat that shows someone changes nothing.
  seat0->setUserNick("kept");
  auto* engine = dynamic_cast<CoBaccaratEngine*>(GameRoom::m_pGameRoom->GetGameSink());
  ASSERT_NE(engine, nullptr);
  tagUserInfo other{};
  other.dwUserID = 40009;
  // Called on the engine directly, for chair 0, which is already taken.
  engine->OnEventUserEnter(&other, 0, false);
  // Nothing visible is meant to change, so the wait is for the notification queue to run empty;
  // only then has the view had its chance to overwrite the nick.
  ASSERT_TRUE(answered([] { return CUINotificationCenter::getInstance()->pendingCount() == 0; }));
  EXPECT_EQ(seat0->nickText()->text(), "kept");

  // Scores: the seat of the chair; my own also the coins label.
  Send({{3, 101, sim::BuildUserScore(40002, 1, 123)}, {3, 101, sim::BuildUserScore(testsupport::kLogonUserID, 1, 888)}});
  // My score is the second message, so once the coins label shows 888 the score of chair 4 has
  // been handled as well.
  ASSERT_TRUE(answered([view] { return *testsupport::textOf(testsupport::findPath(view, "money")) == "888"; }));
  EXPECT_EQ(view->seat(4)->scoreText()->text(), "123");

  // The head of a taken seat opens the player's card once; an empty seat's opens nothing.
  ASSERT_TRUE(testsupport::tap(view->seat(1)->headButton()));
  EXPECT_EQ(GameUserMessage::m_gameUserMsg, nullptr);
  ASSERT_TRUE(testsupport::tap(view->seat(4)->headButton()));
  ASSERT_NE(GameUserMessage::m_gameUserMsg, nullptr);
  EXPECT_EQ(GameUserMessage::m_gameUserMsg->parent(), view);
  EXPECT_EQ(GameUserMessage::m_gameUserMsg->zOrder(), 100);
  // The card is reached through a static pointer and not through the view, so the test takes it
  // down itself before the player it shows leaves.
  GameUserMessage::destoryInstance();

  // Leaving empties the seat; a leave for a chair the seat does not hold does nothing.
  Send({{3, 102, sim::BuildUserStatus(40002, 0xFFFF, 0xFFFF, 0)}});
  ASSERT_TRUE(answered([view] { return view->seat(4)->getChairID() == BaccaratUser::kNoChair; }));
  EXPECT_FALSE(view->seat(4)->nickText()->isVisible());
  EXPECT_EQ(view->seat(4)->headButton()->opacity(), 255);
  // The leave of chair 4 does not reach the seat of chair 0.
  EXPECT_EQ(seat0->getChairID(), 0);
}

TEST_F(CoBaccaratRound, PictureOfTheDealAndOfTheRoads) {
  // Painted before Show, so that the pictures are there when the view is built.
  ASSERT_NO_FATAL_FAILURE(PaintTableArt());
  CoBaccaratView* view = Show();
  ASSERT_NE(view, nullptr);
  sim::RoomUser left = tablesupport::Seated(40001, u"\u95F2\u5BB6\u4E00", 0, 52000);
  left.vipLevel = 3;
  Send({BaccaratTable::History(Dealt(64, 21)), {3, 100, sim::BuildUserEnter(left)},
        {3, 100, sim::BuildUserEnter(tablesupport::Seated(40002, u"Bob", 3, 1200))}});
  ASSERT_TRUE(answered([view] { return view->totalRounds() == 64 && view->seat(3)->getChairID() == 3; }));
  StartBetting(view);
  sim::BaccaratEnd end;
  end.myTotal = 25000;
  end.popupScore = -1250000;
  Send({BaccaratTable::End(Hands({0x05, 0x15, 0x02}, {0x29, 0x3B}), end)});
  ASSERT_TRUE(answered([view] { return view->cardPanel() != nullptr; }));
  // With one third card the points come at 6.1 seconds and the lights at 7.1, so at 6.3 the
  // picture has the counted cards and no light yet.
  clock.advance(6.3);  // dealt, revealed and counted
  EXPECT_TRUE(engine::screen::picture(picturePath("cobaccarat-deal.png")));
  // 6.3 + 6.5 = 12.8 seconds, just past the popup's 12.6.
  clock.advance(6.5);
  ASSERT_NE(view->resultPopup(), nullptr);
  EXPECT_TRUE(engine::screen::picture(picturePath("cobaccarat-result.png")));
  ASSERT_TRUE(testsupport::tap(view->resultPopup()->okButton()));
  ASSERT_TRUE(testsupport::tap(view->loseRoad()));
  ASSERT_TRUE(testsupport::isShownOnScreen(view->roadPanel()));
  EXPECT_TRUE(engine::screen::picture(picturePath("cobaccarat-road-board.png")));
}

}  // namespace
