// The card and tile sprites: one card walked through a table of card bytes, one table of
// tile codes and modes, the raise moves on the manual clock, and a picture of a hand and
// a row of tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/common/MahjongTiles.h"
#include "games/common/UICard.h"
#include "platform/engine/ui/Label.h"
#include "tests/games/TableRoom.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Point;

class TableCardsTest : public tablesupport::TableArtFixture {};

// Reads through the pointer, so a sprite that may be absent, such as a tile's face, has to be
// checked before the call.
std::string ImageOf(const engine::Sprite* sprite) { return sprite->image().name; }

// Looks at direct children and compares kind names as text. A sprite nested deeper does not count.
int CountKind(const engine::Node* node, const char* kind) {
  int n = 0;
  for (const engine::Node* child : node->children()) n += std::string(child->kindName()) == kind ? 1 : 0;
  return n;
}

TEST_F(TableCardsTest, ACardRedrawsForEachByteOfTheTable) {
  struct Step {
    // The high half of the byte is the colour and the low half the point: 0x3D is colour 3, point
    // 13, and 0x21 is colour 2, point 1.
    unsigned char card;
    const char* texture;  // the card's own picture
    bool face;            // the face group shown
    int point;
    int tag;
    // Null in the rows without a face. Those rows skip the comparison, since comparing a
    // std::string with a null pointer is undefined.
    const char* value;     // the value image, when the face is shown
    const char* suit;      // the large suit image
    Point suitAt;
    bool smallSuit;
  };
  const Point plain{34, 30};
  const Point joker{46, 50};
  // The order of the rows matters, because one card runs through all of them and some rows expect
  // what the row before left. 0x40, for example, expects point 15 and tag 0x4F just because 0x4F
  // was drawn before it; moved elsewhere, the row would fail.
  const Step steps[] = {
      {0x21, "Common/CardImg/cbg_02.png", true, 1, 0x21, "Common/CardImg/1.png", "Common/CardImg/_2.png", plain, true},
      // 0: the card keeps its face, point and tag.
      {0x00, "Common/CardImg/cbg_02.png", true, 1, 0x21, "Common/CardImg/1.png", "Common/CardImg/_2.png", plain, true},
      // 255: face down, the point stays.
      {0xFF, "Common/CardImg/cbg.png", false, 1, 0x21, nullptr, nullptr, plain, true},
      // An odd colour takes the second value set.
      {0x3D, "Common/CardImg/cbg_02.png", true, 13, 0x3D, "Common/CardImg/13_.png", "Common/CardImg/_3.png", plain, true},
      {0x4E, "Common/CardImg/cbg_02.png", true, 14, 0x4E, "Common/CardImg/_js_0.png", "Common/CardImg/js_0.png", joker, false},
      // A plain card after a joker puts the large suit back and shows the small one.
      {0x12, "Common/CardImg/cbg_02.png", true, 2, 0x12, "Common/CardImg/2_.png", "Common/CardImg/_1.png", plain, true},
      {0x4F, "Common/CardImg/cbg_02.png", true, 15, 0x4F, "Common/CardImg/_js_1.png", "Common/CardImg/js_1.png", joker, false},
      // Bytes outside the table draw the back and keep what the last face left.
      {0x40, "Common/CardImg/cbg.png", false, 15, 0x4F, nullptr, nullptr, joker, false},
      {0x0E, "Common/CardImg/cbg.png", false, 15, 0x4F, nullptr, nullptr, joker, false},
      {0x30, "Common/CardImg/cbg.png", false, 15, 0x4F, nullptr, nullptr, joker, false},
      {0x55, "Common/CardImg/cbg.png", false, 15, 0x4F, nullptr, nullptr, joker, false},
      {0x0D, "Common/CardImg/cbg_02.png", true, 13, 0x0D, "Common/CardImg/13.png", "Common/CardImg/_0.png", plain, true},
  };
  UICard* card = nullptr;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "card 0x" << std::hex << int(step.card));
    // The first row goes through create and the later ones through updateCard, so both ways of
    // setting a byte are held to the same table.
    if (!card) {
      card = UICard::create(step.card);
      ASSERT_NE(card, nullptr);
      scene->addChild(card);
    } else {
      // True is expected even for 0x00, which changes nothing, and for bytes outside the table.
      // The return value does not tell whether a face was drawn.
      EXPECT_TRUE(card->updateCard(step.card));
    }
    EXPECT_EQ(ImageOf(card), step.texture);
    EXPECT_EQ(card->faceGroup()->isVisible(), step.face);
    EXPECT_EQ(card->getCardPoint(), step.point);
    EXPECT_EQ(card->tag(), step.tag);
    EXPECT_EQ(card->getValueNum(), step.tag);
    // While the back is shown, the value and suit images and the suit's position are not compared;
    // those columns count just in rows with a face.
    if (step.face) {
      EXPECT_EQ(ImageOf(card->valueImage()), step.value);
      EXPECT_EQ(ImageOf(card->largeSuit()), step.suit);
      EXPECT_EQ(card->largeSuit()->position(), step.suitAt);
      EXPECT_EQ(card->smallSuit()->isVisible(), step.smallSuit);
      // A plain card uses one picture for both suits. On a joker the small suit is hidden, and its
      // picture is left unchecked.
      if (step.smallSuit) {
        EXPECT_EQ(ImageOf(card->smallSuit()), step.suit);
      }
    }
  }
}

TEST_F(TableCardsTest, AByteOutsideTheTableIsLoggedOnceAndNamesNoImage) {
  // The capture starts before the card is made, because create draws the byte too and may be the
  // call that logs it.
  testsupport::LogCapture log;
  UICard* card = UICard::create(0x47);
  ASSERT_NE(card, nullptr);
  card->updateCard(0x47);
  card->updateCard(0x47);
  int lines = 0;
  for (const testsupport::LogLine& line : log.lines()) lines += line.text.find("0x47") != std::string::npos ? 1 : 0;
  // The same byte is drawn three times, once by create and twice by updateCard, and yields a
  // single line.
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(ImageOf(card), "Common/CardImg/cbg.png");
  EXPECT_EQ(ImageOf(card->valueImage()), "") << "no image of a card that does not exist";
}

TEST_F(TableCardsTest, RaisingMovesOnlyOnAChangeAndChoosingAlwaysMoves) {
  // Painted before the card is created so that the card takes its size, 180 by 250, from this
  // picture. The raise below is a share of that height.
  Paint("Common/CardImg/cbg_02.png", 180, 250, {250, 250, 250, 255});
  UICard* card = UICard::create(0x05);
  scene->addChild(card);
  card->setPosition(300, 0);
  // 0.15 of 250 is 37.5, the height of a raised card above its resting y of 0.
  const float raised = 0.15f * card->contentSize().height;

  card->movUp(true);
  EXPECT_EQ(card->runningActionCount(), 1u);
  clock.advance(0.2);
  EXPECT_EQ(card->position(), Point(300, raised));
  card->movUp(true);
  EXPECT_EQ(card->runningActionCount(), 0u) << "already up: no move";

  card->setChoose();
  EXPECT_EQ(card->runningActionCount(), 1u);
  // The flag turns at the call, while the card still has its way down ahead of it. isUp tells
  // where the card is going, not where it is.
  EXPECT_FALSE(card->isUp());
  clock.advance(0.2);
  EXPECT_EQ(card->position(), Point(300, 0));
  card->setChoose();
  card->setChoose();
  // The two choices turn the card up and down again before the clock moves. One running action
  // shows that each new move replaces the last and does not run beside it.
  EXPECT_EQ(card->runningActionCount(), 1u) << "each choice moves, the last one wins";

  card->setUp(true);
  // Two moves were just ordered, yet the card stands at exactly 37.5: the jump goes to the raised
  // place and adds nothing to a move under way.
  EXPECT_EQ(card->position(), Point(300, raised)) << "at once, and the move is stopped";
  EXPECT_EQ(card->runningActionCount(), 0u);
}

TEST_F(TableCardsTest, TheLandlordMarkIsMadeOnceInTheTopRightCorner) {
  Paint("Common/CardImg/cbg_02.png", 180, 250, {250, 250, 250, 255});
  UICard* card = UICard::create(0x01);
  EXPECT_EQ(card->landlordMark(), nullptr);
  card->SetLand(true);
  engine::Sprite* mark = card->landlordMark();
  ASSERT_NE(mark, nullptr);
  // The card is 180 by 250, so the mark sits 4 in from the right edge and 5 down from the top.
  // With its anchor at (1, 1), that point is the mark's own top right corner.
  EXPECT_EQ(mark->position(), Point(176, 245));
  EXPECT_EQ(mark->anchor(), Point(1, 1));
  EXPECT_EQ(mark->zOrder(), 9);
  card->SetLand(false);
  card->SetLand(true);
  // Hiding and showing again keeps the same sprite. Making a new one at each SetLand(true) would
  // pile marks up on the card.
  EXPECT_EQ(card->landlordMark(), mark);
  EXPECT_TRUE(mark->isVisible());
  card->SetSel(true);
  EXPECT_TRUE(card->selectionFrame()->isVisible());
}

TEST_F(TableCardsTest, ATileDrawsTheBodyAndFaceOfItsModeAndCode) {
  // Gives the lying body a known size of 100 by 140, so a face in mode 1 is expected at (50,
  // 86.8), 86.8 being 0.62 of 140.
  PaintFrame("mj_ping.png", 100, 140, {240, 235, 215, 255});
  struct Case {
    int mode;
    // The high half picks the family of face and the low half its number: 0x23 is mj_bing_3, 0x37
    // is mj_feng_7 and 0x5A is mj_wan_10. The code matters just in modes that draw a face.
    int code;
    const char* body;  // "" none
    const char* face;  // null: no face sprite
    Point anchor;
    float faceY;  // fraction of the height
  };
  // The mode settles the body, the anchor and whether there is a face. Modes 0, 1 and 8 have one,
  // each at its own height; 2, 6, 9 and 12 show a body alone; 7 and 14 show neither, yet still
  // give a tile.
  const Case cases[] = {
      {0, 0x5A, "mj_zheng.png", "mj_wan_10.png", {0, 0}, 0.38f},
      {1, 0x37, "mj_ping.png", "mj_feng_7.png", {0, 0}, 0.62f},
      {1, 0x23, "mj_ping.png", "mj_bing_3.png", {0, 0}, 0.62f},
      {1, 0x14, "mj_ping.png", "mj_tiao_4.png", {0, 0}, 0.62f},
      {1, 0x42, "mj_ping.png", "mj_hua_2.png", {0, 0}, 0.62f},
      {1, 0x71, "mj_ping.png", "mj_wan_1.png", {0, 0}, 0.62f},
      {8, 0x29, "mj_ping.png", "mj_bing_9.png", {1, 1}, 0.8f},
      {2, 0x21, "mj_east_bg.png", nullptr, {0, 0}, 0},
      {6, 0x21, "mj_bei.png", nullptr, {1, 1}, 0},
      {9, 0x49, "mj_desk_bg.png", nullptr, {0, 0}, 0},
      {12, 0x21, "mj_desk_right.png", nullptr, {0, 0}, 0},
      {7, 0x21, "", nullptr, {0, 0}, 0},
      {14, 0x21, "", nullptr, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", code 0x" << std::hex << c.code);
    MahjongTiles* tile = MahjongTiles::createWithTilesType(c.mode, c.code, 0.5f);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->image().name, c.body);
    EXPECT_EQ(tile->anchor(), c.anchor);
    EXPECT_EQ(tile->scale(), 0.5f);
    // The number label is there in each of these modes, even when the tile draws nothing.
    EXPECT_EQ(CountKind(tile, "Label"), 1);
    if (!c.face) {
      EXPECT_EQ(tile->faceSprite(), nullptr);
      EXPECT_EQ(CountKind(tile, "Sprite"), 0);
      // Without a face there is nothing further to compare, and the checks below would read
      // through a null pointer.
      continue;
    }
    ASSERT_NE(tile->faceSprite(), nullptr);
    EXPECT_EQ(tile->faceSprite()->image().name, c.face);
    EXPECT_EQ(tile->faceSprite()->zOrder(), MahjongTiles::kFaceZ);
    // The expected place is taken from the tile's content size and leaves the scale of 0.5 out,
    // since a child is placed in its parent's own coordinates.
    EXPECT_EQ(tile->faceSprite()->position(),
              Point(tile->contentSize().width / 2, c.faceY * tile->contentSize().height));
  }
}

TEST_F(TableCardsTest, AFaceTheAtlasLacksIsAskedForByNameAndDrawnAsThePlaceholder) {
  MahjongTiles* tile = MahjongTiles::createWithTilesType(1, 0x5A, 1.0f);
  ASSERT_NE(tile->faceSprite(), nullptr);
  ASSERT_NE(tile->faceSprite()->spriteFrame(), nullptr);
  // The frame keeps the name that was asked for although its texture is the placeholder. Missing
  // art therefore cannot be noticed by testing for null.
  EXPECT_EQ(tile->faceSprite()->spriteFrame()->name(), "mj_wan_10.png");
  EXPECT_TRUE(tile->faceSprite()->texture()->isPlaceholder());
}

TEST_F(TableCardsTest, UpdatingATileKeepsOneFaceAndOneLabelAndWhatWasKept) {
  MahjongTiles* tile = MahjongTiles::createWithTilesType(9, 0x49, 0.4f);
  scene->addChild(tile);
  tile->showNum(3);
  // The code comes first and the mode second here, the reverse of createWithTilesType. Both are
  // plain ints, so swapped arguments would compile.
  tile->updateType(0x23, 1, MahjongTiles::kKeepScale);
  EXPECT_EQ(tile->getMode(), 1);
  EXPECT_EQ(tile->getType(), 0x23);
  // Repeated so that a rebuild which adds a face or label without removing the old one would show
  // in the counts below.
  for (int i = 0; i < 3; ++i) tile->updateType(0x37, MahjongTiles::kKeepMode, MahjongTiles::kKeepScale);
  EXPECT_EQ(tile->getMode(), 1);
  // The 0.4 given at creation has lasted through four updates, each made with kKeepScale.
  EXPECT_EQ(tile->getScaleDegree(), 0.4f);
  EXPECT_EQ(tile->scale(), 0.4f);
  EXPECT_EQ(CountKind(tile, "Sprite"), 1);
  EXPECT_EQ(CountKind(tile, "Label"), 1);
  EXPECT_EQ(tile->faceSprite()->image().name, "mj_feng_7.png");
  EXPECT_EQ(tile->numberLabel()->text(), "") << "a rebuilt tile shows no number";

  // Changes the code alone: 0x25 brings up mj_bing_5 on the tile as it stands, with its mode left
  // as it was.
  tile->updateValue(0x25);
  EXPECT_EQ(tile->getType(), 0x25);
  EXPECT_EQ(tile->faceSprite()->image().name, "mj_bing_5.png");
  tile->showNum(-4);
  EXPECT_EQ(tile->numberLabel()->text(), "-4");
}

TEST_F(TableCardsTest, ATileWithoutAFaceOnlyLogsANewValue) {
  testsupport::LogCapture log;
  MahjongTiles* tile = MahjongTiles::createWithTilesType(7, 0x21, 1.0f);
  tile->updateValue(0x22);
  // The new code is remembered although no face can show it; the log line is the one visible sign
  // that the value is not drawn.
  EXPECT_EQ(tile->getType(), 0x22);
  EXPECT_EQ(tile->faceSprite(), nullptr);
  EXPECT_EQ(tile->childCount(), 1u) << "the number label only";
  EXPECT_TRUE(log.contains("error........tiles is nullptr, no value will display"));
}

TEST_F(TableCardsTest, PictureOfAHandAndARowOfTiles) {
  // All the art is painted before any sprite asks for it, so the picture shows these colours and
  // sizes and not the placeholder.
  Paint("Common/CardImg/cbg_02.png", 180, 250, {250, 250, 250, 255});
  Paint("Common/CardImg/cbg.png", 180, 250, {40, 70, 160, 255});
  Paint("Common/CardImg/c_sel.png", 180, 250, {255, 210, 0, 90});
  Paint("Normal/Common/bg.png", 1920, 1080, {20, 90, 50, 255});
  PaintFrame("mj_ping.png", 100, 140, {240, 235, 215, 255});
  PaintFrame("mj_zheng.png", 100, 150, {240, 235, 215, 255});
  PaintFrame("mj_bei.png", 100, 140, {30, 120, 60, 255});
  PaintFrame("mj_desk_bg.png", 100, 130, {200, 190, 160, 255});
  PaintFrame("mj_bing_3.png", 70, 70, {200, 40, 40, 255});
  scene->addChild(engine::Sprite::create("Normal/Common/bg.png"), -1);
  // Relies on the background being the first child, which its z of -1 provides. Anchored at its
  // lower left corner, it fills the window from the origin.
  scene->children().front()->setAnchor({0, 0});

  // One face-down card, one card of each colour from 0 to 3, the two jokers, and 0x40, which is no
  // card and is drawn as a back.
  const unsigned char hand[] = {0xFF, 0x01, 0x1D, 0x2C, 0x33, 0x4E, 0x4F, 0x40};
  float x = 60;
  for (unsigned char byte : hand) {
    UICard* card = UICard::create(byte);
    card->setPosition(x, 0);
    auto* holder = engine::Node::create();
    // The row's height is given to a holder and the card stays at y 0, the level it rests at when
    // lowered. Raising one card then lifts it by its 37.5 relative to the row.
    holder->setPosition(0, 600);
    holder->addChild(card);
    scene->addChild(holder);
    if (byte == 0x2C) card->setUp(true);
    if (byte == 0x33) card->SetSel(true);
    if (byte == 0x4F) card->SetLand(true);
    // Cards 180 wide at steps of 220 leave gaps of 40; the eighth stands at 60 + 7 * 220 = 1600,
    // within the 1920 of the background.
    x += 220;
  }
  const struct {
    int mode, code;
  } tiles[] = {{1, 0x23}, {1, 0x37}, {0, 0x5A}, {8, 0x29}, {6, 0x21}, {9, 0x49}, {7, 0x21}};
  x = 100;
  for (const auto& t : tiles) {
    MahjongTiles* tile = MahjongTiles::createWithTilesType(t.mode, t.code, 1.0f);
    // Modes 6 and 8 are anchored at the top right corner, so their position is moved right by the
    // tile's width of 100. At y 350, a tile 140 high reaches down to 210.
    tile->setPosition(t.mode == 6 || t.mode == 8 ? x + 100 : x, t.mode == 6 || t.mode == 8 ? 350 : 200);
    tile->showNum(static_cast<short>(t.code & 0x0F));
    scene->addChild(tile);
    x += 160;
  }
  const std::string path = PicturePath("table-cards-and-tiles.png");
  EXPECT_TRUE(engine::screen::picture(path)) << path;
}

}  // namespace
