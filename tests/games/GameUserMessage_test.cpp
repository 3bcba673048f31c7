// The player card: filled from a table user over loopback (the stand-in room's users),
// what it shows for a table of values, and its one instance's life.
#include "games/common/GameUserMessage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/CustomFaceManage.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/BankerTableFixture.h"
#include "tests/support/ScreenPicture.h"
#include "ui/OrvexUtility.h"

namespace {

const char kDefaultFace[] = "Common/face/lobby_face_0.jpg";
// The labels the card fills, in the order a row of the table below gives them.
const char* const kLabels[] = {"UserNameText",     "UIDDataLab",       "UserMoney",          "max_win_text",
                               "max_treasure_text", "performance_text", "success_values_text"};

// Reaches the card through its static pointer and reads the labels by node name, so a renamed node
// in the layout shows up as "(none)". Tests that need a real user sit at a table over loopback;
// the others put the card on a bare scene.
class GameUserMessageTest : public bankertest::BankerTableTest {
 protected:
  // The card goes first, while the scene and the engine it hangs in are still up. Its pointer is
  // static, so a card left here would be handed to the next test.
  void TearDown() override {
    GameUserMessage::destoryInstance();
    BankerTableTest::TearDown();
  }
  std::string Label(const char* name) {
    GameUserMessage* card = GameUserMessage::m_gameUserMsg;
    return card ? testsupport::textOf(testsupport::findPath(card, name)).value_or("(none)") : "(no card)";
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> shown;
    for (const char* name : kLabels) shown.push_back(Label(name));
    return shown;
  }
  // A card on a plain running scene.
  GameUserMessage* CardOnScene(unsigned short chair = 0) {
    // A scene that already runs is kept, so a test may call this again after its card was removed.
    if (!director().runningScene()) {
      runScene(engine::Scene::create());
      clock.frame();
    }
    GameUserMessage* card = GameUserMessage::getInstance(chair);
    // getInstance hands back the existing card on later calls, and that one already has a parent,
    // so it is added just once.
    if (card && !card->parent()) director().runningScene()->addChild(card, 50);
    return card;
  }
};

TEST_F(GameUserMessageTest, IsFilledFromTheTableUserAtTheChairAndAnEmptyChairChangesNothing) {
  // The script is changed before SitAtTable, so these values arrive with the user when the room
  // sends its table.
  zg::sim::RoomUser& seated = roomScript.users[0];
  ASSERT_EQ(seated.chair, 1);
  seated.win = 7;
  seated.lost = 2;
  seated.draw = 1;
  seated.flee = 0;
  seated.vipLevel = 5;
  SitAtTable(208);
  CGameScene* scene = ShowScene();
  ASSERT_NE(scene, nullptr);
  auto* kernel = dynamic_cast<CGameSink*>(room->GetGameSink())->GetClientKernel();
  // The user arrives over the socket some time after the scene is up. Asking for the card sooner
  // would find the chair empty and leave the card unfilled, so frames are run until the kernel
  // knows him.
  ASSERT_TRUE(testsupport::waitUntil([&] { return kernel->GetTableUserItem(1) != nullptr; }, [&] { clock.frame(); }));

  GameUserMessage* card = GameUserMessage::getInstance(1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(GameUserMessage::m_gameUserMsg, card);
  card->setPosition({0, 0});
  scene->addChild(card, 50);
  clock.frame();
  // In the order of kLabels: name, id, money, biggest win, biggest treasure, record and rate. The
  // rate is wins over all games, 7 / (7 + 2 + 1 + 0) = 70.00%.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Seated Two", "880002", "1200", "0", "1200",
                                                "7 won, 2 lost, 1 drawn, 0 left", "70.00%"}));
  EXPECT_TRUE(card->head()->isVisible());
  EXPECT_EQ(testsupport::imageOf(card->faceImage()), kDefaultFace);
  EXPECT_TRUE(card->vipImage()->isVisible());
  EXPECT_EQ(testsupport::imageOf(card->vipImage()), "Common/VIPDisplay/icon_VIP3-L.png") << "VIP 5 shows level 3";
  EXPECT_EQ(card->scale(), GameUserMessage::kScale);
  EXPECT_EQ(Label("max_win"), "Biggest win");
  EXPECT_EQ(Label("success_values"), "Win rate");
  EXPECT_TRUE(engine::screen::picture("/tmp/i29-player-card.png"));

  // Chair 3 is empty: the same card, as it was.
  EXPECT_EQ(GameUserMessage::getInstance(3), card);
  EXPECT_EQ(Label("UserNameText"), "Seated Two");
  EXPECT_EQ(Label("success_values_text"), "70.00%");
}

TEST_F(GameUserMessageTest, ASocialUserWithAPictureShowsHisOwnFace) {
  zg::sim::RoomUser& seated = roomScript.users[0];
  seated.loginType = 1;
  SitAtTable(208);
  ShowScene();
  auto* kernel = dynamic_cast<CGameSink*>(room->GetGameSink())->GetClientKernel();
  ASSERT_TRUE(testsupport::waitUntil([&] { return kernel->GetTableUserItem(1) != nullptr; }, [&] { clock.frame(); }));
  const std::string picture = CustomFaceManage::getInstance()->FacePath(seated.userId);
  GameUserMessage* card = GameUserMessage::getInstance(1);
  // The path is known before the file exists; until it does, the card falls back to the default
  // picture.
  EXPECT_EQ(testsupport::imageOf(card->faceImage()), kDefaultFace) << "no picture cached yet";
  // The stream is a temporary, closed at the end of this statement, so the file is on disk before
  // the card looks for it. Its content is no real picture: the check compares the path alone.
  std::ofstream(picture) << "jpeg";
  // Asking again for the same chair fills the existing card anew, which is how it picks up a
  // picture that was cached later.
  GameUserMessage::getInstance(1);
  EXPECT_EQ(testsupport::imageOf(card->faceImage()), picture);
  EXPECT_EQ(picture, CustomFaceManage::getInstance()->getCustomFacePath() + "20002.jpg");
}

// Chair 1 is asked for, but there is no game and so no user to look up. The card is still created,
// with its head hidden and its seven labels empty.
TEST_F(GameUserMessageTest, WithoutAGameTheCardShowsNothing) {
  GameUserMessage* card = CardOnScene(1);
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->head()->isVisible());
  EXPECT_EQ(Labels(), std::vector<std::string>(7, ""));
}

TEST_F(GameUserMessageTest, RecordValuesAsTheCardShowsThem) {
  GameUserMessage* card = CardOnScene();
  ASSERT_NE(card, nullptr);
  struct Case {
    const char* what;
    unsigned win, lost, draw, flee;
    unsigned char vip;
    const char* rate;
    const char* vipIcon;  // null: hidden
  };
  // The rate is win / (win + lost + draw + flee), and no games at all gives 0.00% without a
  // division by zero. Two counts of 4294967295 need a 64-bit sum: in 32 bits it would wrap to
  // 4294967294 and show about 100%, not 50.00%. One win and three flights give 1 / 4 = 25.00%. VIP
  // levels above 3 share the icon of level 3, and level 0 hides it.
  const Case cases[] = {
      {"7/2/1/0", 7, 2, 1, 0, 1, "70.00%", "Common/VIPDisplay/icon_VIP1-L.png"},
      {"no games", 0, 0, 0, 0, 0, "0.00%", nullptr},
      {"counts past 2^32 together", 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 3, "50.00%", "Common/VIPDisplay/icon_VIP3-L.png"},
      {"flee counts", 1, 0, 0, 3, 255, "25.00%", "Common/VIPDisplay/icon_VIP3-L.png"},
  };
  for (const Case& c : cases) {
    // The cases run on one card, so a hidden VIP icon must come back when the next case has a
    // level. The money lies beyond 32 bits and the biggest win is negative, and both must show
    // unchanged.
    card->setRecordValue(0, "Someone", 42, 77, c.vip, 9000000000LL, -5, c.win, c.lost, c.draw, c.flee);
    EXPECT_EQ(Label("success_values_text"), c.rate) << c.what;
    EXPECT_EQ(Label("UserMoney"), "9000000000") << c.what;
    EXPECT_EQ(Label("max_win_text"), "-5") << c.what;
    EXPECT_EQ(card->vipImage()->isVisible(), c.vipIcon != nullptr) << c.what;
    if (c.vipIcon) {
      EXPECT_EQ(testsupport::imageOf(card->vipImage()), c.vipIcon) << c.what;
    }
  }
  // A custom face takes the user's cached picture, any other value the default one.
  card->setRecordValue(GameUserMessage::kCustomFace, "Someone", 42, 77, 0, 1, 1, 0, 0, 0, 0);
  EXPECT_EQ(testsupport::imageOf(card->faceImage()), CustomFaceManage::getInstance()->FacePath(77));
  card->setRecordValue(3, "Someone", 42, 77, 0, 1, 1, 0, 0, 0, 0);
  EXPECT_EQ(testsupport::imageOf(card->faceImage()), kDefaultFace);
  // No nickname: the card is cleared.
  card->setRecordValue(0, "", 42, 77, 2, 1, 1, 1, 1, 1, 1);
  EXPECT_FALSE(card->head()->isVisible());
  EXPECT_FALSE(card->vipImage()->isVisible());
  EXPECT_EQ(Labels(), std::vector<std::string>(7, ""));
}

TEST_F(GameUserMessageTest, OneCardAtATimeAndItIsForgottenWhenItGoes) {
  GameUserMessage* card = CardOnScene();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(GameUserMessage::getInstance(0), card) << "one card";
  // Its close button (tag 95) removes it.
  engine::Node* close = testsupport::findPath(card, "btn_colse");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->tag(), GameUserMessage::kCloseTag);
  ASSERT_TRUE(testsupport::tap(close));
  // The pointer is already null before the next frame runs, so a getInstance right after the tap
  // cannot return the card that is going away.
  EXPECT_EQ(GameUserMessage::m_gameUserMsg, nullptr);
  clock.frame();
  EXPECT_EQ(testsupport::findPath("GameUserMessage"), nullptr);
  // Twice in a row: the second does nothing.
  CardOnScene();
  GameUserMessage::destoryInstance();
  GameUserMessage::destoryInstance();
  clock.frame();
  EXPECT_EQ(testsupport::findPath("GameUserMessage"), nullptr);

  // A card that goes with its parent (a view's end) is forgotten with it.
  engine::Node* view = engine::Node::create();
  director().runningScene()->addChild(view);
  // The card is owned by the view here and nobody calls destoryInstance, so the card itself has to
  // clear the static pointer when it goes. Otherwise the next getInstance would return a freed
  // node.
  view->addChild(GameUserMessage::getInstance(0));
  ASSERT_NE(GameUserMessage::m_gameUserMsg, nullptr);
  view->removeFromParent(true);
  clock.frame();
  EXPECT_EQ(GameUserMessage::m_gameUserMsg, nullptr);
  GameUserMessage::destoryInstance();  // nothing left to remove
  EXPECT_NE(GameUserMessage::getInstance(0), nullptr) << "a new card";
}

TEST_F(GameUserMessageTest, EditionsMoveTheLabels) {
  OrvexUtility* utility = OrvexUtility::getInstance();
  // The edition lives in a shared instance, so the value found here is put back at the end for the
  // tests that follow.
  const int normal = utility->type;
  runScene(engine::Scene::create());
  clock.frame();
  auto x = [](GameUserMessage* card, const char* name) { return testsupport::findPath(card, name)->position().x; };
  // The layout follows the edition at the moment of creation. create is used in place of
  // getInstance because three cards, one for each edition, are compared side by side.
  GameUserMessage* plain = GameUserMessage::create();
  ASSERT_NE(plain, nullptr);
  // This card has no parent to own it, so the test holds a reference until the last comparison and
  // gives it back at the end.
  plain->retain();

  utility->type = OrvexUtility::kEnglish;
  GameUserMessage* wide = GameUserMessage::create();
  // The four record labels move right by 150 in this edition, while the name below keeps its
  // place.
  for (const char* name : {"max_win_text", "max_treasure_text", "performance_text", "success_values_text"})
    EXPECT_EQ(x(wide, name), x(plain, name) + 150) << name;
  EXPECT_EQ(x(wide, "UserNameText"), x(plain, "UserNameText"));

  utility->type = OrvexUtility::kTalvor;
  GameUserMessage* talvor = GameUserMessage::create();
  engine::Node* icon = testsupport::findPath(talvor, "Image_148");
  engine::Node* second = testsupport::findPath(talvor, "UserMoney_0");
  // Here the labels are placed from their neighbours' widths: the name starts 10 past the right
  // end of the icon, UserMoney_0 lines up with the name, and the money follows directly after
  // UserMoney_0.
  EXPECT_EQ(x(talvor, "UserNameText"), icon->position().x + icon->contentSize().width + 10);
  EXPECT_EQ(x(talvor, "UserMoney_0"), x(talvor, "UserNameText"));
  EXPECT_EQ(x(talvor, "UserMoney"), second->position().x + second->contentSize().width);
  auto* id = dynamic_cast<engine::ui::Text*>(testsupport::findPath(talvor, "UIDDataLab"));
  EXPECT_EQ(id->textColor(), engine::Color4(255, 255, 255, 255));
  utility->type = normal;
  plain->release();
}

}  // namespace
