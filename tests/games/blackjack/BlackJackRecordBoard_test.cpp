// The BlackJack history board: where each round's points land, their texts, fonts and
// colours, the banker's total, and a shown board taking every touch of the table.
#include "games/blackjack/BlackJackRecordBoard.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "config/AppContext.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/TableRoom.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "ui/CommonRes.h"
#include "ui/LobbyRes.h"

namespace {

const engine::Color4 kWhite{255, 255, 255, 255};
// Used for the cell of a chair that won, for the banker in a round no chair won, and for a total
// that is not negative.
const engine::Color4 kWon{92, 200, 250, 255};
const engine::Color4 kNegative{234, 62, 247, 255};
// Marks a round the chair sat out. It keeps the chair's list in step with the other lists and
// shows as a blank cell, not as a number.
constexpr BYTE kNone = BlackJackRecordBoard::kNoBet;

class BlackJackBoard : public tablesupport::TableArtFixture {
 protected:
  // The art and the language hook are in place before the board is created, so it finds them
  // whenever it looks them up.
  void SetUp() override {
    TableArtFixture::SetUp();
    // Only the bust key has a text. Another key would give an empty string, so a cell that asked
    // for the wrong one would come out blank and fail.
    zg::appContext().languageText = [](const std::string& key) { return key == "BJ_Record_Bust" ? "Bust" : ""; };
    // The board's picture as the resource pack has it: the cells' places are on it.
    Paint(LobbyRes::getInstance()["blackjack_board"], 1780, 1000, engine::Color4(20, 60, 40, 255));
    Paint(CommonRes::getInstance()["btn_close_normal"], 90, 90, engine::Color4(160, 40, 40, 255));
    board = BlackJackRecordBoard::create();
    ASSERT_NE(board, nullptr);
    // The high order puts the board above the table's other nodes; the touch test relies on this
    // with a button at order 1.
    scene->addChild(board, 98);
  }
  std::string Cell(int line, int column) const { return board->cell(line, column)->text(); }
  engine::Color4 Colour(int line, int column) const { return board->cell(line, column)->textColor(); }

  // Chairs 0..4, then the banker; oldest round first.
  std::list<BYTE> lists[6];
  // A borrowed pointer: the fixture adds it to the scene and does not delete it.
  BlackJackRecordBoard* board = nullptr;
};

// With three rounds, entry i of a list lands in column 2 - i. Chair 0's {20, kNone, 25} becomes
// "20" in column 2, a blank in column 1 and "Bust" in column 0.
TEST_F(BlackJackBoard, ThreeRoundsFillColumnsZeroToTwoNewestFirst) {
  // Round 1: chair 0 won on 20; round 2: chair 0 sat out, chair 2 won; round 3: chair 0 bust.
  lists[0] = {20, kNone, 25};
  lists[2] = {18, 21, 17};
  lists[5] = {19, 22, 21};
  // One byte per round, in the same order as the lists, with bit c set when chair c won. 0x01 is
  // chair 0 and 0x04 is chair 2. 0x00 means no chair won, which colours the banker's cell of that
  // round.
  const std::list<BYTE> winBits = {0x01, 0x04, 0x00};
  board->setRecordValue(lists, winBits, 1500);

  struct Case {
    int line, column;
    std::string text;
    engine::Color4 colour;
  };
  const Case cases[] = {
      // Chair 0 is line 1.
      {1, 2, "20", kWon},   {1, 1, "", kWhite},      {1, 0, "Bust", kWhite},
      // Chair 2 is line 3: its second round is any 21, shown as "BJ".
      {3, 2, "18", kWhite}, {3, 1, "BJ", kWon},      {3, 0, "17", kWhite},
      // The banker is line 0: blue when no chair won that round.
      {0, 2, "19", kWhite}, {0, 1, "Bust", kWhite}, {0, 0, "BJ", kWon},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cell(c.line, c.column), c.text) << c.line << "," << c.column;
    EXPECT_EQ(Colour(c.line, c.column), c.colour) << c.line << "," << c.column;
  }
  // A bust is a word from the language table and uses another font than the points. "BJ" stays in
  // the points' font.
  EXPECT_EQ(board->cell(1, 0)->fontName(), CommonRes::getInstance()["wt014_ttf"]) << "the bust text's font";
  EXPECT_EQ(board->cell(3, 1)->fontName(), BlackJackRecordBoard::kFont);
  for (int line = 0; line < BlackJackRecordBoard::kLines; ++line)
    for (int column = 3; column < BlackJackRecordBoard::kColumns; ++column)
      EXPECT_EQ(Cell(line, column), "") << line << "," << column;
  EXPECT_EQ(board->totalText()->text(), "1500");
  EXPECT_EQ(board->totalText()->textColor(), kWon);

  // The board is made visible first so that the picture has it on it.
  board->setVisible(true);
  engine::screen::picture(PicturePath("blackjack-record-board.png"));

  // The banker's result turns negative.
  board->setRecordValue(lists, winBits, -250);
  EXPECT_EQ(board->totalText()->text(), "-250");
  EXPECT_EQ(board->totalText()->textColor(), kNegative);
}

TEST_F(BlackJackBoard, TenRoundsFillTheLineAndCellsBeyondAListKeepTheirText) {
  for (BYTE round = 0; round < 10; ++round) lists[4].push_back(static_cast<BYTE>(2 + round));
  lists[5] = {20};
  board->setRecordValue(lists, {}, 0);
  for (int column = 0; column < 10; ++column) EXPECT_EQ(Cell(5, column), std::to_string(11 - column)) << column;
  EXPECT_EQ(Cell(0, 0), "20");
  // An update writes only as many cells as the list has entries and clears nothing. Column 1
  // therefore still shows the 10 of the earlier call.
  lists[4] = {9};
  board->setRecordValue(lists, {}, 0);
  EXPECT_EQ(Cell(5, 0), "9");
  EXPECT_EQ(Cell(5, 1), "10") << "not in the list: kept";
  // A null array of lists must be accepted; the check is simply that the call returns.
  board->setRecordValue(nullptr, {}, 0);
}

// The close button is a child of the board's picture, so its position is measured on that picture
// and moves along with it. Cells step 106.2 to the right per column and 95.2 down per line: cell
// (5, 9) is at about (1264.8, 175).
TEST_F(BlackJackBoard, TheBoardIsLaidOutOnItsImage) {
  EXPECT_EQ(board->contentSize().width, 1920);
  EXPECT_EQ(board->closeButton()->parent(), board->boardImage());
  EXPECT_EQ(board->closeButton()->position(), engine::Point(1479, 888));
  EXPECT_EQ(board->totalText()->position(), engine::Point(462, 817));
  EXPECT_EQ(board->totalText()->anchor(), engine::Point(0, 0.5f));
  EXPECT_EQ(board->cell(0, 0)->position(), engine::Point(309, 651));
  EXPECT_NEAR(board->cell(5, 9)->position().x, 309 + 106.2 * 9, 0.01);
  EXPECT_NEAR(board->cell(5, 9)->position().y, 651 - 95.2 * 5, 0.01);
  EXPECT_FLOAT_EQ(board->cell(2, 3)->fontSize(), 36);

  // Editions 3 and 4 move the total 130 to the right.
  for (int edition : {1, 3, 4, 5}) {
    // The hook is set before create(), and each edition gets a new board. The lambda copies the
    // number, because the hook is stored and lives on after the loop variable is gone.
    zg::appContext().edition = [edition] { return edition; };
    BlackJackRecordBoard* other = BlackJackRecordBoard::create();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->totalText()->position().x, edition == 3 || edition == 4 ? 592 : 462) << edition;
  }
}

TEST_F(BlackJackBoard, AShownBoardTakesEveryTouchAndItsCloseButtonHidesIt) {
  int taps = 0;
  engine::ui::Button* beneath = engine::ui::Button::create("under.png");
  beneath->setSize(engine::Size(200, 200));
  beneath->setPosition(960, 300);
  // One tap may raise several touch events, so only the end of the touch is counted.
  beneath->setTouchHandler([&](engine::Object*, engine::ui::TouchEvent e) {
    if (e == engine::ui::TouchEvent::Ended) ++taps;
  });
  scene->addChild(beneath, 1);
  // Hiding the board first proves that the button can be reached at all. Without this step the
  // unchanged count below could come from a badly placed button.
  board->setVisible(false);
  ASSERT_TRUE(testsupport::tap(beneath));
  EXPECT_EQ(taps, 1) << "a hidden board takes nothing";
  board->setVisible(true);
  // The result of this tap is not asserted; what matters is that the button's count stays at 1.
  testsupport::tap(beneath);
  EXPECT_EQ(taps, 1) << "a shown board takes every touch";
  ASSERT_TRUE(testsupport::tap(board->closeButton()));
  EXPECT_FALSE(board->isVisible());
  // After closing, the same tap reaches the button again, so the board blocks touches only while
  // it is visible.
  testsupport::tap(beneath);
  EXPECT_EQ(taps, 2);
}

}  // namespace
