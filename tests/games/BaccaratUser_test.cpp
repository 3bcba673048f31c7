// The baccarat seat widget: empty and taken seats, the score and VIP texts, the custom
// face of a social-network player, and a picture of the five seats.
#include <gtest/gtest.h>

#include <fstream>

#include "app/CustomFaceManage.h"
#include "games/baccarat/BaccaratUser.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/ColorLayer.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/TableRoom.h"

namespace {

using engine::Point;

// Gives the seat tests their own pictures: the default face, the empty-seat picture, the name
// background and the level 3 VIP mark, painted before each test at the paths the seat is expected
// to use. The base set-up runs before the first Paint, which is inherited from it, as is the
// scene.
class BaccaratUserTest : public tablesupport::TableArtFixture {
 protected:
  void SetUp() override {
    TableArtFixture::SetUp();
    Paint("Common/face/lobby_face_0.jpg", 120, 120, {90, 140, 200, 255});
    Paint("122/CoBaccarat/playerEmpty_normal.png", 110, 110, {60, 60, 70, 255});
    Paint("122/CoBaccarat/co_nick_bg.png", 180, 40, {20, 20, 20, 200});
    Paint("Common/VIPDisplay/icon_VIP3-S.png", 40, 30, {230, 180, 40, 255});
  }
};

TEST_F(BaccaratUserTest, ASeatStandsAtItsPlaceAndRefusesAnIndexPastFive) {
  for (WORD index = 0; index < BaccaratUser::kSeatCount; ++index) {
    BaccaratUser* seat = BaccaratUser::create(BaccaratUser::kNoChair, index);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->position(), BaccaratUser::CoUserPos[index]);
    EXPECT_EQ(seat->seatIndex(), index);
  }
  // The loop compares each seat with the same table it may be placed from, so a wrong entry would
  // pass there. This literal pins the middle seat at x 960, half of a 1920 wide table.
  EXPECT_EQ(BaccaratUser::CoUserPos[2], Point(960, 282));
  // 5 is the first index past the end and 0xFFFF the largest a WORD holds. The second call passes
  // an ordinary chair, so the index alone must cause the null.
  EXPECT_EQ(BaccaratUser::create(BaccaratUser::kNoChair, 5), nullptr);
  EXPECT_EQ(BaccaratUser::create(3, 0xFFFF), nullptr);
}

TEST_F(BaccaratUserTest, AnEmptySeatShowsOnlyItsPictureAndATakenOneThePlayer) {
  BaccaratUser* seat = BaccaratUser::create(BaccaratUser::kNoChair, 1);
  scene->addChild(seat);
  // Offsets are from the parent's origin: the name is placed 15 points to one side of the
  // background's centre line and the score 18 to the other.
  EXPECT_EQ(seat->nickBackground()->position(), Point(0, -80));
  EXPECT_EQ(seat->nickText()->position(), Point(0, -65));
  EXPECT_EQ(seat->scoreText()->position(), Point(0, -98));
  EXPECT_EQ(seat->vipSprite()->position(), Point(-73, 40));
  EXPECT_EQ(seat->faceClip()->scale(), 0.6f);
  EXPECT_EQ(seat->faceClip()->alphaThreshold(), 0.05f);

  struct Look {
    bool seated;
    std::uint8_t head;
  };
  // Checks the parts that change together when a player sits or leaves. The VIP mark is left out
  // because its visibility also depends on the level.
  auto expect = [&](Look look) {
    EXPECT_EQ(seat->headButton()->opacity(), look.head);
    EXPECT_TRUE(seat->headButton()->isVisible()) << "the head button takes touches either way";
    for (engine::Node* node : {static_cast<engine::Node*>(seat->scoreText()), static_cast<engine::Node*>(seat->nickText()),
                               static_cast<engine::Node*>(seat->faceClip()), static_cast<engine::Node*>(seat->nickBackground())})
      EXPECT_EQ(node->isVisible(), look.seated);
  };
  // Nothing has been called since create, so kNoChair alone must give the empty look.
  expect({false, 255});
  EXPECT_FALSE(seat->vipSprite()->isVisible());

  // Chair 3 sits in seat index 1: the chair number and the place on screen are independent.
  seat->updateUserInfo(3);
  EXPECT_EQ(seat->getChairID(), 3);
  expect({true, 0});
  // Below the 32-bit minimum of -2147483648; a score cut to 32 bits would read -705032704.
  seat->setUserScore(-5000000000LL);
  EXPECT_EQ(seat->scoreText()->text(), "-5000000000");
  seat->setUserNick("庄家小王");
  EXPECT_EQ(seat->nickText()->text(), "庄家小王");

  seat->updateUserInfo(BaccaratUser::kNoChair);
  expect({false, 255});
}

TEST_F(BaccaratUserTest, TheVipMarkShowsLevelsOneToThreeAndTheThirdAbove) {
  BaccaratUser* seat = BaccaratUser::create(4, 0);
  struct Case {
    int level;
    bool shown;
    const char* image;
  };
  // One seat runs through all rows, so level 0 must hide a mark already showing and level 2 must
  // bring it back. Level 9 is held at the third picture.
  const Case cases[] = {{1, true, "Common/VIPDisplay/icon_VIP1-S.png"},
                        {3, true, "Common/VIPDisplay/icon_VIP3-S.png"},
                        {0, false, nullptr},
                        {2, true, "Common/VIPDisplay/icon_VIP2-S.png"},
                        {9, true, "Common/VIPDisplay/icon_VIP3-S.png"}};
  for (const Case& c : cases) {
    seat->setVipIcon(c.level);
    EXPECT_EQ(seat->vipSprite()->isVisible(), c.shown) << "level " << c.level;
    if (c.image) {
      EXPECT_EQ(seat->vipSprite()->image().name, c.image) << "level " << c.level;
    }
  }
}

TEST_F(BaccaratUserTest, ASocialPlayerWithADownloadedPictureShowsIt) {
  const DWORD stored = 4242;
  // A real picture file under the user's name.
  ASSERT_NO_FATAL_FAILURE(
      tablesupport::PaintPicture(CustomFaceManage::getInstance()->FacePath(stored), 120, 120, {200, 60, 60, 255}));
  BaccaratUser* seat = BaccaratUser::create(1, 0);
  struct Case {
    DWORD user;
    int logonType;
    std::string face;
  };
  // The downloaded face comes first, so the later rows also prove that it is replaced on the same
  // seat.
  const Case cases[] = {
      {stored, 1, CustomFaceManage::getInstance()->FacePath(stored)},
      {stored, 0, "Common/face/lobby_face_0.jpg"},  // an account log-on has no picture
      {4243, 1, "Common/face/lobby_face_0.jpg"},    // nothing downloaded for him
  };
  for (const Case& c : cases) {
    // Hidden first, so the visibility check below can pass only if setFaceID shows the clip again.
    seat->faceClip()->setVisible(false);
    seat->setFaceID(7, c.user, c.logonType);
    EXPECT_EQ(seat->faceSprite()->image().name, c.face) << c.user << " type " << c.logonType;
    EXPECT_TRUE(seat->faceClip()->isVisible());
  }
  // A stored file that is no picture falls back to the default face.
  std::ofstream(CustomFaceManage::getInstance()->FacePath(4244)) << "not a picture";
  // The temporary stream closed at the end of its statement, so the text is on disk before the
  // seat looks for it.
  seat->setFaceID(0, 4244, 1);
  EXPECT_EQ(seat->faceSprite()->image().name, "Common/face/lobby_face_0.jpg");
}

TEST_F(BaccaratUserTest, PictureOfTheFiveSeats) {
  engine::ColorLayer* table = engine::ColorLayer::create({20, 90, 50, 255}, 1920, 1080);
  scene->addChild(table);
  const char* names[] = {"闲家一号", "Banker Bob", "", "李四", "Zed"};
  for (WORD index = 0; index < BaccaratUser::kSeatCount; ++index) {
    BaccaratUser* seat = BaccaratUser::create(BaccaratUser::kNoChair, index);
    table->addChild(seat);
    if (index == 2) continue;  // the middle seat stays empty
    seat->updateUserInfo(index);
    seat->setUserNick(names[index]);
    // Seats 0, 3 and 4 get 123456, 493824 and 617280; seat 1 shows how a long negative score fits.
    seat->setUserScore(index == 1 ? -5000000000LL : 123456LL * (index + 1));
    // The index doubles as the level: seat 0 has no mark, and seat 4 shows the third.
    seat->setVipIcon(index);
    seat->setFaceID(0, 100 + index, 0);
  }
  // Checks only that the call reports success; how the seats look is left to whoever opens the
  // picture.
  EXPECT_TRUE(engine::screen::picture(PicturePath("baccarat-seats.png")));
}

}  // namespace
