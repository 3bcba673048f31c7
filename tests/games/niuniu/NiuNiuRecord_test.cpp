// The record board: ten columns of the history with the newest at the left, the cells'
// words and colours by the round's win mask, the banker's five texts (the whole user id),
// the editions' shifts, and the touches it keeps from the table while it is shown. Keeps
// a picture of a full board.
#include "games/niuniu/NiuNiuRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "games/niuniu/NiuniuHistory.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/UiFixture.h"
#include "ui/LanguageText.h"
#include "ui/OrvexUtility.h"

namespace {

using engine::Color3;

// Uses the folder named by ZG_PICTURES when it is set, otherwise the test framework's temporary
// directory, so the picture can be kept or left among the temporary files without a code change.
std::string PicturePath(const char* file) {
  const char* folder = std::getenv("ZG_PICTURES");
  return (folder ? std::string(folder) : ::testing::TempDir()) + "/" + file;
}

// Drops the alpha, because the board's colour constants are compared as Color3.
Color3 ColourOf(const engine::ui::Text* text) { return text->textColor().rgb(); }

// Each test gets a new fixture, so history starts empty and holds only the rounds that test
// appends. Nothing reaches the board until fill() passes the history on.
class NiuNiuRecordTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The edition lives in a singleton that outlasts the test. It is set here before a board is
    // created and set back in TearDown, since some tests change it and a leftover value would move
    // the texts or shrink words in later ones.
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
    // Only these three words are supplied; the expected cell texts for types 10 and up below are
    // built from them.
    ui::SetLanguageTexts({{"nn_tz", "炸弹"}, {"nn_wg", "五公"}, {"nn_nn", "牛牛"}});
    scene = engine::Scene::create();
    runScene(scene);
    clock.frame();
  }
  void TearDown() override {
    OrvexUtility::getInstance()->type = OrvexUtility::kNormal;
    ui::SetLanguageTexts({});
    UiFixture::TearDown();
  }
  // A function that returns a value cannot use ASSERT_NE, which returns void, so this only records
  // the failure. Callers must assert on the pointer themselves before using it.
  NiuNiuRecord* show() {
    NiuNiuRecord* board = NiuNiuRecord::create();
    EXPECT_NE(board, nullptr);
    if (board) scene->addChild(board, 90);
    return board;
  }
  // Copies the history into the board in one call: list 0 is the banker's row and lists 1 to 4 are
  // the areas' rows. Rounds, score and winnings are fixed at 3, 5000000 and -120000. Call it again
  // after changing the history or the edition, as the board is not told of either.
  void fill(NiuNiuRecord* board, const std::string& name = "东家", DWORD id = 70001) {
    NiuNiuRecord::TypeLists types;
    for (int hand = 0; hand < 5; ++hand) types[hand] = history.Types(hand);
    board->setRecordValue(types, history.WinMasks(), name, id, 3, 5000000, -120000);
  }
  std::string cellText(NiuNiuRecord* board, int row, int column) { return board->cell(row, column)->text(); }

  engine::Scene* scene = nullptr;
  niuniu::NiuniuHistory history;
};

// Checks both the order of the columns and the limit of ten, then that a shorter history leaves
// nothing of the longer one behind.
TEST_F(NiuNiuRecordTest, TwelveRoundsShowTheLastTenWithTheNewestAtTheLeft) {
  NiuNiuRecord* board = show();
  ASSERT_NE(board, nullptr);
  // Round n: the banker's type is n, the areas' types 1 to 4 more (kept below ten).
  for (int round = 0; round < 12; ++round)
    history.Append(static_cast<BYTE>(round % 16), {round % 10, (round + 1) % 10, (round + 2) % 10, (round + 3) % 10, (round + 4) % 10});
  fill(board);
  for (int column = 0; column < 10; ++column) {
    // Column 0 holds round 11 and column 9 round 2, so rounds 0 and 1 have dropped off. In column
    // 0 the rows read 1, 2, 3, 4, 5, since (11 + 4) % 10 is 5.
    const int round = 11 - column;
    for (int row = 0; row < 5; ++row)
      EXPECT_EQ(cellText(board, row, column), std::to_string((round + row) % 10)) << row << ", " << column;
  }
  // The cells sit on the grid.
  EXPECT_EQ(board->cell(0, 0)->position(), engine::Point(309, 549.6f));
  // Columns step right by 106.1 and rows step down by 95.4, so the last cell is near (1263.9,
  // 168). The tolerance absorbs float rounding.
  EXPECT_NEAR(board->cell(4, 9)->position().x, 309 + 9 * 106.1f, 0.01);
  EXPECT_NEAR(board->cell(4, 9)->position().y, 549.6f - 4 * 95.4f, 0.01);
  // Must come before the history is cleared, while all ten columns are filled.
  EXPECT_TRUE(engine::screen::picture(PicturePath("i37-niuniu-record-board.png")));

  // Three rounds later on a fresh history: the columns behind them are empty again.
  history.Clear();
  // The same board is filled again, so columns 3 to 9 still held digits from the first fill and
  // have to be emptied, not just skipped.
  for (int round = 0; round < 3; ++round) history.Append(0, {1, 2, 3, 4, 5});
  fill(board);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(cellText(board, row, 2), std::to_string(row + 1));
    for (int column = 3; column < 10; ++column) EXPECT_EQ(cellText(board, row, column), "") << row << ", " << column;
  }
}

TEST_F(NiuNiuRecordTest, CellsTakeTheWordsOfTheStrongTypesAndTheColourOfTheirRoundsMask) {
  NiuNiuRecord* board = show();
  ASSERT_NE(board, nullptr);
  // Oldest first: all four areas won; the banker swept; areas 1 and 3 won.
  history.Append(0x0F, {0, 15, 14, 13, 10});
  // Bit n of the mask, counted from 0, belongs to row n + 1. 0x0A has bits 1 and 3 set, which
  // colours rows 2 and 4 blue. With a mask of 0 no area won, and the banker's row turns blue
  // instead.
  history.Append(0x00, {15, 1, 2, 3, 4});
  history.Append(0x0A, {11, 9, 12, 0, 5});
  fill(board);
  struct Cell {
    int row, column;
    const char* text;
    Color3 colour;
  };
  const Color3 white = NiuNiuRecord::kWhite, blue = NiuNiuRecord::kBoardBlue;
  // Types 10 to 13 all give the niu-niu word, 14 and 15 have words of their own, and lower types
  // are shown as digits.
  const Cell kCells[] = {
      // the newest round (column 0): areas 1 and 3 beat the banker
      {0, 0, "牛牛", white}, {1, 0, "9", white}, {2, 0, "牛牛", blue}, {3, 0, "0", white}, {4, 0, "5", blue},
      // the sweep: the banker's row is blue, no area's
      {0, 1, "炸弹", blue}, {1, 1, "1", white}, {2, 1, "2", white}, {3, 1, "3", white}, {4, 1, "4", white},
      // all four won: the banker's row white, every area's blue
      {0, 2, "0", white}, {1, 2, "炸弹", blue}, {2, 2, "五公", blue}, {3, 2, "牛牛", blue}, {4, 2, "牛牛", blue},
  };
  for (const Cell& c : kCells) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.column);
    EXPECT_EQ(cellText(board, c.row, c.column), c.text);
    EXPECT_EQ(ColourOf(board->cell(c.row, c.column)), c.colour);
  }
  EXPECT_EQ(board->cell(0, 0)->fontName(), "") << "words in the system font";
  EXPECT_EQ(board->cell(1, 0)->fontName(), "Roboto-Bold.ttf");
  EXPECT_FLOAT_EQ(board->cell(0, 0)->scale(), 1.0f);

  // Editions 3 and 4 shrink the niu-niu word only.
  OrvexUtility::getInstance()->type = OrvexUtility::kEnglish;
  // The scale is chosen while the cells are filled, so the existing board takes on the new edition
  // only after this second fill.
  fill(board);
  EXPECT_FLOAT_EQ(board->cell(0, 0)->scale(), 0.8f);
  EXPECT_FLOAT_EQ(board->cell(0, 1)->scale(), 1.0f) << "the bomb keeps its size";
  EXPECT_FLOAT_EQ(board->cell(1, 0)->scale(), 1.0f);
}

// Covers a loss, zero winnings with the largest id, and a round without a banker, all on one board
// so that each fill must replace the texts and colours of the one before.
TEST_F(NiuNiuRecordTest, TheBankersTextsShowTheWholeIdAndTheWinningsBySignAndNoBankerEmptiesThem) {
  NiuNiuRecord* board = show();
  ASSERT_NE(board, nullptr);
  history.Append(0x01, {1, 2, 3, 4, 5});
  fill(board, "东家", 70001);
  EXPECT_EQ(board->bankerName()->text(), "东家");
  // 70001 does not fit in 16 bits; cut down to them it would read 4465.
  EXPECT_EQ(board->bankerId()->text(), "70001") << "not its low 16 bits";
  EXPECT_EQ(board->bankerRounds()->text(), "3");
  EXPECT_EQ(board->bankerScore()->text(), "5000000");
  EXPECT_EQ(board->bankerWinnings()->text(), "-120000");
  EXPECT_EQ(ColourOf(board->bankerWinnings()), NiuNiuRecord::kLossColour);
  EXPECT_EQ(ColourOf(board->bankerScore()), NiuNiuRecord::kBoardBlue);
  EXPECT_EQ(ColourOf(board->bankerName()), NiuNiuRecord::kWhite);

  // The id is the largest 32-bit value and would read -1 if printed as signed. Winnings of 0 do
  // not count as a loss, so the colour has to go back from the loss colour to blue.
  board->setRecordValue({}, {}, "Bob", 4294967295u, 65535, -1, 0);
  EXPECT_EQ(board->bankerId()->text(), "4294967295");
  EXPECT_EQ(board->bankerRounds()->text(), "65535");
  EXPECT_EQ(board->bankerWinnings()->text(), "0");
  EXPECT_EQ(ColourOf(board->bankerWinnings()), NiuNiuRecord::kBoardBlue);
  EXPECT_EQ(cellText(board, 0, 0), "") << "an empty history empties the grid";

  // The name is empty and the id 0, yet fill() still passes 3 rounds, a score and winnings. Those
  // texts must be empty too, not show figures that belong to nobody.
  fill(board, "", 0);
  for (engine::ui::Text* text :
       {board->bankerName(), board->bankerId(), board->bankerRounds(), board->bankerScore(), board->bankerWinnings()})
    EXPECT_EQ(text->text(), "");
  EXPECT_EQ(cellText(board, 0, 0), "1") << "the grid is still drawn";
  EXPECT_EQ(cellText(board, 4, 0), "5");
}

// Only x differs between editions. Against the normal one, kVietnam moves the name and id by 50,
// the score by 5 and the winnings by 130, while the rounds text stays at 405.
TEST_F(NiuNiuRecordTest, EditionsThreeAndFourMoveTheBankerTextsByTheirOwnAmounts) {
  struct Case {
    int edition;
    float name, id, rounds, score, winnings;
  };
  const Case kCases[] = {
      {OrvexUtility::kNormal, 405, 405, 405, 1090, 1090},
      {OrvexUtility::kVietnam, 455, 455, 405, 1095, 1220},
      {OrvexUtility::kEnglish, 455, 455, 405, 1190, 1200},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.edition);
    // Set before show(), because no fill follows: the positions checked are those the board has
    // once created.
    OrvexUtility::getInstance()->type = c.edition;
    NiuNiuRecord* board = show();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->bankerName()->position(), engine::Point(c.name, 842));
    EXPECT_EQ(board->bankerId()->position(), engine::Point(c.id, 770));
    EXPECT_EQ(board->bankerRounds()->position(), engine::Point(c.rounds, 698));
    EXPECT_EQ(board->bankerScore()->position(), engine::Point(c.score, 834));
    EXPECT_EQ(board->bankerWinnings()->position(), engine::Point(c.winnings, 734));
    // Takes the board off the scene so that the next edition's board does not stack on top of it.
    board->removeFromParent();
  }
}

TEST_F(NiuNiuRecordTest, WhileShownTheBoardKeepsTouchesFromTheTableAndItsCloseButtonHidesIt) {
  // A table button under the middle of the board.
  int pressed = 0;
  engine::ui::Button* beneath = engine::ui::Button::create("beneath.png");
  beneath->setPosition({960, 300});
  beneath->setTouchHandler([&](engine::Object*, engine::ui::TouchEvent e) {
    // The handler is called with a touch event value, so counting only Ended gives one count per
    // completed press.
    if (e == engine::ui::TouchEvent::Ended) ++pressed;
  });
  // Order 1 puts the button below the board, which show() adds at 90.
  scene->addChild(beneath, 1);
  NiuNiuRecord* board = show();
  ASSERT_NE(board, nullptr);
  clock.frame();

  // tap() returns true here although the button never hears of the touch, so the proof is in the
  // counter, not in the result.
  EXPECT_TRUE(testsupport::tap(beneath));
  EXPECT_EQ(pressed, 0) << "the board took it";
  ASSERT_NE(board->closeButton(), nullptr);
  EXPECT_EQ(board->closeButton()->position(), engine::Point(1479, 888));
  // Closing hides the board but leaves it in the scene, so the same pointer can be shown again
  // below.
  EXPECT_TRUE(testsupport::tap(board->closeButton()));
  EXPECT_FALSE(board->isVisible());
  EXPECT_TRUE(testsupport::tap(beneath));
  EXPECT_EQ(pressed, 1) << "a hidden board lets the table have its touches";

  // Making the board visible is enough for it to hold touches back again; the count stays at 1
  // without a new board or another fill.
  board->setVisible(true);
  EXPECT_TRUE(testsupport::tap(beneath));
  EXPECT_EQ(pressed, 1);
}

}  // namespace
