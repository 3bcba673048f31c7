// The round's result panel: the shade and the board by their tags, my score over the
// banker's in the win or fail digits (a negative score as its magnitude beside the fail
// symbol), and the confirm button that closes both. Keeps a picture.
#include "games/niuniu/NiuniuResultPanel.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/engine/ui/ColorLayer.h"
#include "platform/engine/ui/Menu.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextWidgets.h"
#include "tests/games/TableRoom.h"
#include "tests/games/niuniu/NiuniuArt.h"
#include "ui/CommonRes.h"
#include "ui/GameRes.h"

namespace {

class NiuniuResultPanelTest : public tablesupport::TableArtFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, because the lines below paint into the art folder it provides.
    // The panel's pictures must exist before a test opens the panel.
    TableArtFixture::SetUp();
    Paint("unused.png", 1, 1, {0, 0, 0, 255});  // puts the art folder first on the search path
    niuniutest::PaintResultArt(art.path());
  }
  // Finds the digits by child name, "my" giving "my_num". A missing child and a child of another
  // type both end as null, so the caller has to assert before using the result.
  static const engine::ui::TextAtlas* Number(const engine::Node* board, const char* line) {
    return dynamic_cast<const engine::ui::TextAtlas*>(board->childByName(std::string(line) + "_num"));
  }
  // Returns a marker text instead of failing on a missing symbol, so the comparison reports it as
  // an ordinary mismatch.
  static std::string SymbolOf(const engine::Node* board, const char* line) {
    auto* symbol = dynamic_cast<const engine::Sprite*>(board->childByName(std::string(line) + "_symbol"));
    return symbol ? testsupport::imageOf(symbol) : "(none)";
  }
};

TEST_F(NiuniuResultPanelTest, ShowsBothScoresWithTheirSymbolsAndTheConfirmButtonClosesIt) {
  ui::ResMap& game = GameRes::getInstance();
  struct Case {
    SCORE mine, banker;
    const char *myText, *bankerText;
    bool myWin, bankerWin;
  };
  // The last row takes both ends of the score range. The magnitude of LLONG_MIN is one more than
  // LLONG_MAX, so negating it as a signed value would overflow.
  const Case kCases[] = {
      {1200, -1200, "1200", "1200", true, false},
      {0, 0, "0", "0", false, false},  // no bet of mine: zero, in the fail digits
      {-350, 350, "350", "350", false, true},
      {LLONG_MIN, LLONG_MAX, "9223372036854775808", "9223372036854775807", false, true},
  };
  // The rows share one scene, so each pass has to end with the panel closed, which the checks at
  // its end confirm.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mine);
    engine::Node* board = niuniu::OpenResultPanel(scene, c.mine, c.banker);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(scene->childByTag(niuniu::kResultBoardTag), board);
    auto* shade = dynamic_cast<engine::ColorLayer*>(scene->childByTag(niuniu::kResultShadeTag));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->opacity(), 150);
    EXPECT_EQ(shade->contentSize(), engine::Size(1920, 1080));
    // The middle of the 1920 by 1080 shade. The board's order of 6 keeps it above the shade at 5.
    EXPECT_EQ(board->position(), engine::Point(960, 540));
    EXPECT_EQ(board->zOrder(), 6);
    EXPECT_EQ(shade->zOrder(), 5);
    const engine::ui::TextAtlas* mine = Number(board, "my");
    const engine::ui::TextAtlas* banker = Number(board, "banker");
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(banker, nullptr);
    EXPECT_EQ(mine->text(), c.myText);
    EXPECT_EQ(banker->text(), c.bankerText);
    // The same flag picks both the digit strip and the symbol below, so the two cannot disagree
    // about a win.
    EXPECT_EQ(mine->charMapFile(), game[c.myWin ? "Niu_win_num" : "Niu_fail_num"]);
    EXPECT_EQ(banker->charMapFile(), game[c.bankerWin ? "Niu_win_num" : "Niu_fail_num"]);
    EXPECT_EQ(SymbolOf(board, "my"), game[c.myWin ? "Niu_win_symbol" : "Niu_fail_symbol"]);
    EXPECT_EQ(SymbolOf(board, "banker"), game[c.bankerWin ? "Niu_win_symbol" : "Niu_fail_symbol"]);
    EXPECT_EQ(mine->position(), engine::Point(462.5f, 440));
    EXPECT_EQ(banker->position(), engine::Point(462.5f, 240));
    EXPECT_FLOAT_EQ(mine->scale(), 2.0f);
    EXPECT_EQ(mine->firstChar(), "0");

    // One picture is enough. It is taken from the first row while the panel is still open, before
    // the tap below.
    if (c.mine == 1200) {
      EXPECT_TRUE(engine::screen::picture(PicturePath("i37-niuniu-result-panel.png")));
    }

    engine::Node* confirm = testsupport::findPath(board, "btn_result_confirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->position(), engine::Point(450, 100));
    // A frame runs between opening and tapping, and another before the checks, so the panel may
    // take until the next frame to go.
    clock.frame();
    EXPECT_TRUE(testsupport::tap(confirm));
    clock.frame();
    EXPECT_FALSE(niuniu::ResultPanelOpen(scene));
    // The shade is a separate child of the scene and has to be removed along with the board.
    EXPECT_EQ(scene->childByTag(niuniu::kResultShadeTag), nullptr);
  }
}

TEST_F(NiuniuResultPanelTest, OpeningAgainReplacesTheOpenPanel) {
  niuniu::OpenResultPanel(scene, 1, 2);
  engine::Node* second = niuniu::OpenResultPanel(scene, 3, 4);
  EXPECT_EQ(scene->childByTag(niuniu::kResultBoardTag), second);
  // Lets a frame pass before counting, so a replaced board whose removal waits for the frame is
  // not counted.
  clock.frame();
  int boards = 0;
  // Walks the children because a lookup by tag yields one node and would miss a leftover board
  // with the same tag. A board is recognised by its "my_num" child, and each match adds 1.
  for (const engine::Node* child : scene->children()) boards += child->childByName("my_num") != nullptr;
  EXPECT_EQ(boards, 1);
  niuniu::CloseResultPanel(scene);
  clock.frame();
  // Closing must leave neither board nor shade behind, from the first opening or the second.
  EXPECT_TRUE(scene->children().empty());
}

}  // namespace
