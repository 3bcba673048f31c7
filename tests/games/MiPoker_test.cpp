// The squeeze card: the fold geometry alone, then the card on a running scene under
// drags.
#include "games/common/MiPoker.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/ui/ClippingNode.h"
#include "platform/engine/ui/DrawNode.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "tests/ui/UiAssets.h"

namespace {

using engine::Point;
using Kind = MiPokerFold::Kind;

constexpr float W = MiPoker::kWidth;
constexpr float H = MiPoker::kHeight;

TEST(MiPokerFold, ADragFoldsTheCardAlongTheBisectorOfTheDrag) {
  struct Case {
    const char* what;
    Point start, current;
    Kind kind;
    Point borderX, borderY, symmetry;
    float angle;
  };
  // The fold is the perpendicular bisector of the drag. From (50, 50) to (250, 250) it is x + y =
  // 300, crossing the lower edge at 300 and the left edge at 300. The symmetry point is the card's
  // upper-left corner (0, 780) mirrored in the fold, here (-480, 300), and the angle is twice the
  // drag's lean from the vertical, 2 * 45 = 90. When a corner fold will not fit, it becomes
  // straight through the middle of the drag: (50 + 400) / 2 = 225.
  const Case cases[] = {
      {"corner: the fold meets the lower and the left edge", {50, 50}, {250, 250}, Kind::Corner,
       {300, 0}, {0, 300}, {-480, 300}, 90},
      {"corner: the fold passes the lower edge beyond the card, so meets the right edge",
       {50, 50}, {80, 400}, Kind::Corner, {558, 182.742857f}, {0, 230.571429f},
       {-93.500810f, -310.842788f}, 9.798185f},
      {"corner start, fold meeting the left edge too high up: vertical", {50, 50}, {400, 60},
       Kind::Vertical, {225, 0}, {225, 780}, {450, 780}, 180},
      {"corner start, fold meeting the lower edge left of the card: horizontal", {50, 50},
       {-100, 300}, Kind::Horizontal, {558, 175}, {0, 175}, {0, -430}, 0},
      {"corner start, straight up: the fold never meets the lower edge", {50, 50}, {50, 300},
       Kind::Horizontal, {558, 175}, {0, 175}, {0, -430}, 0},
      {"corner start, straight right", {50, 50}, {300, 50}, Kind::Vertical, {175, 0}, {175, 780},
       {350, 780}, 180},
      {"left third above the lower third", {100, 500}, {300, 520}, Kind::Vertical, {200, 0},
       {200, 780}, {400, 780}, 180},
      {"right of the left third", {300, 50}, {310, 450}, Kind::Horizontal, {558, 250}, {0, 250},
       {0, -280}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fold = MiPoker::miPokerMiDirection(W, H, c.start, c.current);
    ASSERT_TRUE(fold.has_value());
    EXPECT_EQ(fold->kind, c.kind);
    EXPECT_NEAR(fold->point_fold_borderXx, c.borderX.x, 1e-3);
    EXPECT_NEAR(fold->point_fold_borderXy, c.borderX.y, 1e-3);
    EXPECT_NEAR(fold->point_fold_borderYx, c.borderY.x, 1e-3);
    EXPECT_NEAR(fold->point_fold_borderYy, c.borderY.y, 1e-3);
    // Mirroring moves the corner by twice its distance from the fold, so a rounding error in that
    // distance counts double; hence the wider tolerance.
    EXPECT_NEAR(fold->point_symmetryX, c.symmetry.x, 2e-3);
    EXPECT_NEAR(fold->point_symmetryY, c.symmetry.y, 2e-3);
    EXPECT_NEAR(fold->angle, c.angle, 1e-3);
  }
}

// The length of the drag decides, not its x or y alone: 0.6 by 0.6 is about 0.85 long and gives no
// fold, while exactly 1 does. A fold needs a direction, which a drag of length zero does not have.
TEST(MiPokerFold, ADragShorterThanAPointHasNoFold) {
  EXPECT_FALSE(MiPoker::miPokerMiDirection(W, H, {50, 50}, {50, 50}).has_value());
  EXPECT_FALSE(MiPoker::miPokerMiDirection(W, H, {50, 50}, {50.6f, 50.6f}).has_value());
  EXPECT_TRUE(MiPoker::miPokerMiDirection(W, H, {50, 50}, {51, 50}).has_value());
}

TEST(MiPokerFold, TheLiftedPartAndItsPlaceOnTheFace) {
  const MiPokerFold corner = *MiPoker::miPokerMiDirection(W, H, {50, 50}, {250, 250});
  const auto part = MiPoker::liftedPart(corner, W, H);
  EXPECT_EQ(part[0], Point(0, 0));
  EXPECT_EQ(part[1], Point(300, 0));
  EXPECT_EQ(part[2], Point(0, 300));
  // The face picture is seen from the other side, so the same part is flipped top to bottom: y
  // becomes 780 - y, and (0, 300) lands on (0, 480).
  const auto onFace = MiPoker::liftedPartOnFace(corner, W, H);
  EXPECT_EQ(onFace[0], Point(0, 780));
  EXPECT_EQ(onFace[1], Point(300, 780));
  EXPECT_EQ(onFace[2], Point(0, 480));

  // This fold leaves through the right edge, so the lifted part has the card's own lower-right
  // corner between the lower edge and the fold, and four corners instead of three.
  const MiPokerFold beyond = *MiPoker::miPokerMiDirection(W, H, {50, 50}, {80, 400});
  const auto four = MiPoker::liftedPart(beyond, W, H);
  EXPECT_EQ(four[1], Point(558, 0));
  EXPECT_NEAR(four[2].y, 182.742857f, 1e-3);

  // A straight fold at (100 + 300) / 2 = 200 lifts the whole strip left of it, listed from the
  // lower-left corner round to the upper-left one.
  const MiPokerFold side = *MiPoker::miPokerMiDirection(W, H, {100, 500}, {300, 520});
  const auto strip = MiPoker::liftedPart(side, W, H);
  EXPECT_EQ(strip[0], Point(0, 0));
  EXPECT_EQ(strip[1], Point(200, 0));
  EXPECT_EQ(strip[2], Point(200, 780));
  EXPECT_EQ(strip[3], Point(0, 780));
}

// Drives one card by touches given in the card's own coordinates. The two states at rest, covered
// and revealed, are each checked as a whole, so a mask or a position left over from a fold makes
// the check fail.
class MiPokerTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The pictures are made before the card is created, in the size the fold geometry assumes.
    assets.image(MiPoker::kBackPicture, 558, 780);
    assets.image(MiPoker::kFacePicture, 558, 780);
    scene = engine::Scene::create();
    runScene(scene);
    card = MiPoker::create();
    // Centred on the screen; the card's own coordinates start at its lower-left corner.
    card->setPosition(960, 540);
    scene->addChild(card);
  }
  // With the card centred at (960, 540), its own (0, 0) is (681, 150) on the scene. Touches are
  // converted here, so the numbers in the tests match those of the fold geometry.
  Point at(Point local) const { return card->toWorld(local); }
  bool down(Point local) { return testsupport::touchDown(at(local)); }
  void move(Point local) { testsupport::touchMove(at(local)); }
  void up(Point local) { testsupport::touchUp(at(local)); }
  // At rest the face is hidden twice over: its clip sits one card height below, and an empty
  // stencil that is not inverted lets nothing through.
  bool covered() const {
    return card->state() == MiPoker::kStateCover && card->backMask()->shapes().empty() &&
           card->suitMask()->shapes().empty() && card->suitClip()->position() == Point(0, -780) &&
           !card->suitClip()->isInverted();
  }
  // Inverting the clip turns the empty stencil round: nothing is cut away, so the whole face is
  // drawn over the back.
  bool revealed() const {
    return card->state() == MiPoker::kStateReveal && card->backMask()->shapes().empty() &&
           card->suitMask()->shapes().empty() && card->suitClip()->position() == Point(0, 0) &&
           card->suitClip()->rotation() == 0 && card->suitClip()->isInverted();
  }

  uitest::UiAssets assets;
  engine::Scene* scene = nullptr;
  MiPoker* card = nullptr;
};

TEST_F(MiPokerTest, ItStartsCoveredWithTheFaceOverTheBack) {
  EXPECT_EQ(card->contentSize(), engine::Size(558, 780));
  EXPECT_EQ(card->anchor(), Point(0.5f, 0.5f));
  EXPECT_TRUE(covered());
  // The back's clip is inverted from the start, so what the mask draws becomes a hole in the back.
  // With no shapes in it the back is whole.
  EXPECT_TRUE(card->backClip()->isInverted());
  // Children of equal order are drawn in the order they were added, so the face covers the back
  // and the shadow lies on both.
  ASSERT_EQ(card->childCount(), 3u);
  EXPECT_EQ(card->children()[0], card->backClip());
  EXPECT_EQ(card->children()[1], card->suitClip());
  EXPECT_EQ(card->children()[2], card->shadow());
  EXPECT_EQ(card->backClip()->stencil(), card->backMask());
  EXPECT_EQ(card->suitClip()->stencil(), card->suitMask());
}

TEST_F(MiPokerTest, ACornerDragCurlsTheCardAndReleasedHighEnoughRevealsTheFace) {
  ASSERT_TRUE(down({50, 50}));
  EXPECT_EQ(card->direction(), "RIGHT_CORNER");
  move({250, 250});
  EXPECT_EQ(card->state(), MiPoker::kStateCurling);
  ASSERT_EQ(card->backMask()->shapes().size(), 1u);
  const auto& cut = card->backMask()->shapes()[0];
  // The cut in the back is the lifted part itself, and the face's mask below is the same part
  // flipped. Both must come from one fold, or the curl would come apart.
  EXPECT_EQ(cut.points[1], Point(300, 0));
  EXPECT_EQ(cut.fill.a, 0) << "a stencil: no colour of its own";
  ASSERT_EQ(card->suitMask()->shapes().size(), 1u);
  EXPECT_EQ(card->suitMask()->shapes()[0].points[2], Point(0, 480));
  // The face's clip takes the fold's symmetry point as its position and the fold's angle as its
  // rotation.
  EXPECT_NEAR(card->suitClip()->position().x, -480, 1e-3);
  EXPECT_NEAR(card->suitClip()->rotation(), 90, 1e-3);

  move({200, 600});
  up({200, 600});  // 600 >= 2/3 of 780
  EXPECT_FALSE(card->isTouching());
  EXPECT_TRUE(revealed());
  // A revealed card takes no more touches.
  EXPECT_FALSE(down({50, 50}));
  EXPECT_FALSE(down({100, 400}));
  up({100, 400});
  EXPECT_TRUE(revealed());
}

TEST_F(MiPokerTest, EachDirectionRevealsPastItsOwnMark) {
  struct Case {
    const char* what;
    Point start, release;
    const char* direction;
    bool reveals;
  };
  // The results fit marks at two thirds of the card, x 372 and y 520. A corner drag reveals past
  // either one: (300, 500) misses both. A left edge drag counts x alone, a lower edge drag y
  // alone, so (550, 400) falls back. Take the direction strings as plain labels: a drag from the
  // left edge is "BOTTOM", one from the lower edge "RIGHT".
  const Case cases[] = {
      {"corner released far right", {50, 50}, {400, 300}, "RIGHT_CORNER", true},
      {"corner released short", {50, 50}, {300, 500}, "RIGHT_CORNER", false},
      {"left edge released at x 300", {100, 400}, {300, 420}, "BOTTOM", false},
      {"left edge released at x 380", {100, 400}, {380, 420}, "BOTTOM", true},
      {"lower edge released at y 530", {300, 50}, {300, 530}, "RIGHT", true},
      {"lower edge released far right but low", {300, 50}, {550, 400}, "RIGHT", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one card, and a revealed card refuses touches, so it is covered again before
    // the next drag.
    card->_pokerGoToCover();
    ASSERT_TRUE(down(c.start));
    EXPECT_EQ(card->direction(), c.direction);
    move(c.release);
    EXPECT_EQ(card->state(), MiPoker::kStateCurling);
    up(c.release);
    EXPECT_EQ(c.reveals ? revealed() : covered(), true);
  }
}

TEST_F(MiPokerTest, WhereADragMayBegin) {
  struct Case {
    Point touch;
    const char* direction;  // null: refused
  };
  // Outside the card a start still counts 150 to its left and 199 below it, but not 250 to the
  // left, nor 42 past its right edge. Inside, x 120 still belongs to the left band and x 140 no
  // longer does.
  const Case cases[] = {
      {{-150, 50}, "RIGHT_CORNER"},  // within the tolerance left of the card
      {{50, -199}, "RIGHT_CORNER"},
      {{-250, 50}, nullptr},  // too far off
      {{120, 100}, "BOTTOM"},
      {{100, 780}, "BOTTOM"},
      {{140, 100}, "RIGHT"},
      {{558, 139}, "RIGHT"},
      {{300, 300}, nullptr},  // the middle of the card
      {{600, 50}, nullptr},   // right of it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.touch.x << ", " << c.touch.y);
    const bool claimed = down(c.touch);
    EXPECT_EQ(claimed, c.direction != nullptr);
    if (c.direction) {
      EXPECT_EQ(card->direction(), c.direction);
    }
    // A touch that was refused, or that ended without a move, must leave no trace on the card,
    // since the next case starts from the same one.
    up(c.touch);
    EXPECT_TRUE(covered());
  }
  card->setEnabled(false);
  EXPECT_FALSE(down({50, 50}));
}

TEST_F(MiPokerTest, ACardTakenOffWithItsCleanUpAndPutBackStillTakesDrags) {
  // The scene holds the card, so taking it off could free it; this reference keeps it alive until
  // it is added again.
  engine::Retained<MiPoker> keep(card);
  card->removeFromParent(true);
  EXPECT_FALSE(down({50, 50}));
  scene->addChild(card);
  EXPECT_TRUE(down({50, 50}));
  up({50, 50});
}

TEST_F(MiPokerTest, AMoveWithinAPointOfTheStartLeavesTheCardAsItIs) {
  ASSERT_TRUE(down({50, 50}));
  move({50.5f, 50.5f});
  EXPECT_TRUE(covered());
  move({250, 250});
  const std::vector<Point> cut = card->backMask()->shapes()[0].points;
  // A move that gives no fold is ignored and does not reset the card, so the last cut stays. The
  // release decides: y 50 is far below the mark, and the card falls back to covered.
  move({50, 50});  // back onto the start
  EXPECT_EQ(card->state(), MiPoker::kStateCurling);
  EXPECT_EQ(card->backMask()->shapes()[0].points, cut);
  up({50, 50});
  EXPECT_TRUE(covered());
}

TEST_F(MiPokerTest, TheShadowIsDrawnAlongTheFoldWhenAsked) {
  const MiPokerFold fold = *MiPoker::miPokerMiDirection(W, H, {50, 50}, {250, 250});
  card->_drawShadow(fold);
  ASSERT_EQ(card->shadow()->shapes().size(), 1u);
  const auto& shade = card->shadow()->shapes()[0];
  // The strip is the fold line from (300, 0) to (0, 300), then back along the same line shifted by
  // (6, 8), which keeps the four points in order round the shape.
  EXPECT_EQ(shade.points, (std::vector<Point>{{300, 0}, {0, 300}, {6, 308}, {306, 8}}));
  EXPECT_EQ(shade.fill, engine::Color4(0, 0, 0, 50));
}

TEST_F(MiPokerTest, PicturesOfTheCardMidFoldRevealedAndFoldedAtEachEdge) {
  ASSERT_TRUE(down({40, 40}));
  // The bisector of this drag meets the lower edge at about 431 and the left edge at about 368,
  // both on the card, so the picture shows a true corner fold.
  move({330, 380});
  EXPECT_EQ(card->state(), MiPoker::kStateCurling);
  EXPECT_TRUE(engine::screen::picture("/tmp/i31-mipoker-fold.png"));
  move({300, 620});
  up({300, 620});
  EXPECT_TRUE(revealed());
  EXPECT_TRUE(engine::screen::picture("/tmp/i31-mipoker-revealed.png"));
  // The left edge lifted to the right, and the lower edge lifted upwards.
  card->_pokerGoToCover();
  ASSERT_TRUE(down({100, 400}));
  move({300, 420});
  EXPECT_TRUE(engine::screen::picture("/tmp/i31-mipoker-side-fold.png"));
  // Released at x 300, short of 372, the card covers itself again, so the next drag can begin
  // without a reset.
  up({300, 420});
  ASSERT_TRUE(down({300, 50}));
  move({320, 400});
  EXPECT_TRUE(engine::screen::picture("/tmp/i31-mipoker-lower-fold.png"));
  // Here y decides: 400 is below 520, so this fold falls back as well.
  up({320, 400});
  EXPECT_TRUE(covered());
}

}  // namespace
