// The grid of reusable cells: its arithmetic alone, then the widget on a running scene
// with a shelf of cells that records what the view asks of it.
#include "ui/CollectionView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/Menu.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screen.h"
#include "tests/support/ScreenPicture.h"
#include "tests/ui/UiAssets.h"

namespace {

using engine::Point;
using engine::Size;

// --- the arithmetic

TEST(CollectionGrid, ColumnsAndSpacingComeFromTheViewTheMarginsAndTheCell) {
  // The expected spacing is the room the columns leave over, shared among the gaps between them,
  // with the left margin kept on both sides: 1000 - 2 * 20 - 3 * 300 = 60 over two gaps gives 30.
  // A view of 940 leaves 900, just three cells, so the spacing is 0.
  struct Case {
    const char* what;
    float view, cellWidth, left;
    int columns;
    float spacing;
  };
  const Case cases[] = {
      {"three cells spread over the room between the margins", 1000, 300, 20, 3, 30},
      {"a cell that fits once has one column and no spacing", 1000, 700, 20, 1, 0},
      {"a cell wider than the view still gets one column", 1000, 1200, 20, 1, 0},
      {"margins wider than the view", 100, 50, 80, 1, 0},
      {"a cell of no width", 1000, 0, 20, 1, 0},
      {"cells that fill the room exactly", 940, 300, 20, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const collection::Grid g = collection::layout(c.view, {c.cellWidth, 200}, c.left, 20, 7);
    EXPECT_EQ(g.columns, c.columns);
    EXPECT_FLOAT_EQ(g.spacing, c.spacing);
    // The count is divided by the columns, rounded down, and one is added: seven cells give 3 rows
    // in three columns and 8 in one.
    EXPECT_EQ(g.rows, 7 / c.columns + 1);
    // One column has no gap to share the room over, and a cell may have no width; a plain division
    // in either case could carry infinity or NaN into the height.
    EXPECT_TRUE(std::isfinite(g.contentHeight));
  }
}

TEST(CollectionGrid, CellsRunInRowsFromTheTopLeft) {
  // Columns start 300 + 30 apart and rows 200 + 30 apart, measured right and down from the top
  // left corner of the content. Index 4 is row 1, column 1: x = 20 + 330 = 350, y = 20 + 230 =
  // 250.
  const collection::Grid g = collection::layout(1000, {300, 200}, 20, 20, 10);
  EXPECT_EQ(collection::cellOffset(g, 0), Point(20, 20));
  EXPECT_EQ(collection::cellOffset(g, 2), Point(680, 20));
  EXPECT_EQ(collection::cellOffset(g, 4), Point(350, 250));
  EXPECT_EQ(collection::cellOffset(g, 10), Point(350, 710));  // where an eleventh would go
  EXPECT_FLOAT_EQ(g.contentHeight, 4 * 230 + 20);  // four rows of 200 and 30 below each
}

TEST(CollectionGrid, TheRowsInViewAndTheCellUnderAPoint) {
  const collection::Grid g = collection::layout(1000, {300, 200}, 20, 20, 10);
  // Both indices are inclusive and whole rows are taken. For offset 300 and height 600 the view
  // covers 300 to 900, which touches the rows at 250, 480 and 710: cells 3 to 11, cut to 9 as
  // there are ten.
  struct Case {
    float offset, height;
    int first, last;
  };
  // Row tops lie at 20, 250, 480 and 710.
  const Case cases[] = {
      {0, 600, 0, 8},     // rows 0 to 2
      {300, 600, 3, 9},   // rows 1 to 3, the last row short
      {0, 10, 0, 2},      // above the first row: the first row
      {5000, 600, 9, 9},  // past the last cell: the last index
      {480, 0, 6, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    const collection::Range r = collection::visibleRange(g, c.offset, c.height);
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.last, c.last);
  }
  EXPECT_EQ(collection::indexAtOffset(g, 5000), 9);
  EXPECT_TRUE(collection::visibleRange(collection::layout(1000, {300, 200}, 20, 20, 0), 0, 600).empty());

  EXPECT_EQ(collection::indexAtPoint(g, {25, 25}), 0);
  EXPECT_EQ(collection::indexAtPoint(g, {360, 260}), 4);
  // Cell 0 covers x from 20 to 320 and column 1 begins at 350, so 330 hits neither. The point
  // (700, 720) falls in row 3, column 2, which would be index 11 of ten cells.
  EXPECT_EQ(collection::indexAtPoint(g, {330, 25}), -1) << "on the spacing";
  EXPECT_EQ(collection::indexAtPoint(g, {10, 25}), -1) << "on the margin";
  EXPECT_EQ(collection::indexAtPoint(g, {700, 720}), -1) << "past the last cell";
  EXPECT_EQ(collection::indexAtPoint(g, {20, 720}), 9);
}

// --- the widget

// Cells of 300 x 200, each an item with its number on it; it records what it is asked
// and told, in order.
class Shelf : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  int numberOfCells(CollectionView*) override { return count; }
  // The queue is asked first, and a null answer means a new cell has to be built. The log entry is
  // written before that, so "reuse" and "make" tell which way an index was served.
  CollectionViewCell* cellForIndex(CollectionView* view, int idx) override {
    CollectionViewCell* cell = view->dequeueCell();
    log.push_back((cell ? "reuse " : "make ") + std::to_string(idx));
    if (!cell) {
      cell = CollectionViewCell::create();
      ++made;
      auto* item = engine::MenuItemImage::create("Shelf/cell.png", "Shelf/cell_sel.png");
      // The callback holds the cell, not the number, because the same cell may serve other indices
      // later. Reading getIdx() at the moment of the tap gives the current one.
      item->setCallback([this, cell](engine::Object*) { activated.push_back(cell->getIdx()); });
      auto* label = engine::Label::createWithTtf("", "", 60);
      label->setName("number");
      label->setPosition(150, 100);
      item->addChild(label);
      cell->addChildrenMenuItem(item, 0);
    }
    // Set for new and reused cells alike; a cell from the queue still carries the number of its
    // last index.
    cell->getChildrenMenuItm()->childByNameAs<engine::Label>("number")->setText("#" + std::to_string(idx));
    return cell;
  }
  Size cellSizeForIndex(CollectionView*, int) override { return {300, 200}; }
  float marginLeft(CollectionView*) override { return 20; }
  float marginTop(CollectionView*) override { return 20; }
  void cellTouched(CollectionView*, CollectionViewCell* c) override { note("touched", c); }
  void cellHighlight(CollectionView*, CollectionViewCell* c) override { note("highlight", c); }
  void cellUnhighlight(CollectionView*, CollectionViewCell* c) override { note("unhighlight", c); }
  void cellWillRecycle(CollectionView*, CollectionViewCell* c) override { note("recycle", c); }
  void collectionViewDidScroll(CollectionView*) override { ++scrolls; }

  // Writes the index the cell has at the time of the call, so the log also shows whether the view
  // changed an index before or after it told the delegate.
  void note(const char* what, CollectionViewCell* c) {
    log.push_back(std::string(what) + " " + std::to_string(c->getIdx()));
  }
  // Hands over the log and leaves it empty, so a test compares just what happened since the last
  // call. Many tests call it first to drop the entries of the first layout.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  // The tests change this before they call insert, remove or reload, since the view learns the
  // count from the source.
  int count = 20;
  int made = 0;
  int scrolls = 0;
  std::vector<std::string> log;
  std::vector<int> activated;
};

class CollectionViewTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets.image("Shelf/cell.png", 300, 200);
    assets.image("Shelf/cell_sel.png", 300, 200);
    scene = engine::Scene::create();
    runScene(scene);
    view = CollectionView::create(&shelf, &shelf, {1000, 600});
    scene->addChild(view);
  }

  std::set<int> onScreen() const {
    std::set<int> out;
    for (CollectionViewCell* c : view->cellsOnScreen()) out.insert(c->getIdx());
    return out;
  }
  static std::set<int> span(int first, int last) {
    std::set<int> out;
    for (int i = first; i <= last; ++i) out.insert(i);
    return out;
  }
  // Shows the content from `offset` below its top.
  void scrollTo(float offset) {
    // y grows upwards, so the top of the content is in view when the container hangs below the
    // view's origin. For 20 cells, top = 600 - 1630 = -1030, and scrollTo(460) puts the container
    // at -570.
    const float top = view->contentSize().height - view->innerContainerSize().height;
    view->setInnerContainerPosition({0, top + offset});
  }
  // worldPosition() gives the cell's lower left corner, and half of 300 x 200 leads to the middle.
  // The cell must be on screen, as cellAtIndex() answers null for one that is not.
  Point centreOf(int idx) const {
    return testsupport::worldPosition(view->cellAtIndex(idx)) + Point(150, 100);
  }
  std::string numberOn(int idx) const {
    CollectionViewCell* cell = view->cellAtIndex(idx);
    if (!cell) return "(none)";
    return cell->getChildrenMenuItm()->childByNameAs<engine::Label>("number")->text();
  }

  uitest::UiAssets assets;
  Shelf shelf;
  engine::Scene* scene = nullptr;
  CollectionView* view = nullptr;
};

TEST_F(CollectionViewTest, TheFirstLayoutShowsTheTopRowsAndPlacesEachCellOnTheGrid) {
  EXPECT_EQ(view->grid().columns, 3);
  EXPECT_FLOAT_EQ(view->grid().spacing, 30);
  // Twenty cells in three columns fill seven rows, the last with two cells. Three rows, with tops
  // at 20, 250 and 480, begin within the 600 of the view, hence the nine cells made.
  EXPECT_EQ(view->innerContainerSize(), Size(1000, 7 * 230 + 20));
  EXPECT_EQ(onScreen(), span(0, 8));
  EXPECT_EQ(shelf.made, 9);
  // Cell 0 sits 20 in from the left and 20 down from the top of the view.
  EXPECT_EQ(testsupport::worldPosition(view->cellAtIndex(0)), Point(20, 600 - 20 - 200));
  EXPECT_EQ(testsupport::worldPosition(view->cellAtIndex(5)), Point(680, 600 - 250 - 200));
  EXPECT_EQ(numberOn(5), "#5");
  EXPECT_EQ(view->cellAtIndex(9), nullptr);
  // The list on screen is kept by index.
  int last = -1;
  for (CollectionViewCell* c : view->cellsOnScreen()) {
    EXPECT_GT(c->getIdx(), last);
    last = c->getIdx();
  }

  // A view too narrow for two cells lays them out in one column.
  Shelf wide;
  wide.count = 4;
  CollectionView* narrow = CollectionView::create(&wide, &wide, {250, 600});
  scene->addChild(narrow);
  EXPECT_EQ(narrow->grid().columns, 1);
  EXPECT_FLOAT_EQ(narrow->grid().spacing, 0);
  EXPECT_EQ(narrow->innerContainerSize(), Size(250, 4 * 200 + 20));
}

TEST_F(CollectionViewTest, AScrollKeepsTheCellsOfTheRowsInViewAndRecyclesTheOthersThroughTheDelegate) {
  shelf.take();
  // Row 1's cells end at 450, above the new top edge at 460, yet the row stays: it is counted with
  // the 30 of spacing below it, to 480.
  scrollTo(460);  // rows 1 (top 250) to 4 (top 940)
  EXPECT_EQ(onScreen(), span(3, 14));
  const std::vector<std::string> log = shelf.take();
  // The three cells of row 0 are told before they go, and come back for the new rows
  // first; the rest are made.
  const std::vector<std::string> expected = {
      "recycle 0", "recycle 1", "recycle 2", "reuse 9",  "reuse 10",
      "reuse 11",  "make 12",   "make 13",   "make 14",
  };
  // The order shows that cells leaving the view are queued before new ones are asked for. Asking
  // first would find an empty queue and make six cells instead of three.
  EXPECT_EQ(log, expected);
  EXPECT_EQ(view->reuseQueueSize(), 0u);
  EXPECT_EQ(numberOn(9), "#9");
  EXPECT_EQ(testsupport::worldPosition(view->cellAtIndex(9)).y, 600 - (710 - 460) - 200);

  // A drag scrolls the same way; the delegate hears each move.
  const int scrolls = shelf.scrolls;
  testsupport::drag({500, 560}, {500, 100}, 2);  // back to the top
  EXPECT_EQ(onScreen(), span(0, 8));
  EXPECT_GT(shelf.scrolls, scrolls);
  EXPECT_EQ(shelf.made, 12) << "cells are reused, not made again";

  // To the very end: the last row is short.
  view->jumpToBottom();
  // The lowest offset is 1630 - 600 = 1030, inside row 4 (940 to 1170 with its spacing), so the
  // range starts at 12.
  EXPECT_EQ(onScreen(), span(12, 19));
}

TEST_F(CollectionViewTest, InsertingAndRemovingACellMoveTheIndicesAfterIt) {
  CollectionViewCell* three = view->cellAtIndex(3);
  CollectionViewCell* four = view->cellAtIndex(4);
  CollectionViewCell* eight = view->cellAtIndex(8);
  shelf.take();

  // The source changes its count first and the view is told after, here and for the removal below.
  shelf.count = 21;
  view->insertCellAtIndex(3);
  EXPECT_EQ(three->getIdx(), 4);
  EXPECT_EQ(four->getIdx(), 5);
  EXPECT_EQ(view->cellAtIndex(4), three);
  EXPECT_EQ(testsupport::worldPosition(three), Point(350, 600 - 250 - 200));
  // The cell pushed out of view comes back for the new index.
  EXPECT_EQ(shelf.take(), (std::vector<std::string>{"recycle 9", "reuse 3"}));
  // Cell 8 was moved to index 9, whose row begins at 710, outside the view; it was reported under
  // the new index and then served index 3.
  EXPECT_EQ(view->cellAtIndex(3), eight);
  EXPECT_EQ(onScreen(), span(0, 8));
  EXPECT_EQ(view->innerContainerSize().height, 7 * 230 + 20);

  shelf.count = 20;
  CollectionViewCell* inserted = view->cellAtIndex(3);
  view->removeCellAtIndex(3);
  EXPECT_EQ(three->getIdx(), 3);
  EXPECT_EQ(four->getIdx(), 4);
  EXPECT_EQ(view->cellAtIndex(3), three);
  EXPECT_EQ(shelf.take(), (std::vector<std::string>{"recycle 3", "reuse 8"}));
  EXPECT_EQ(view->cellAtIndex(8), inserted);
  EXPECT_EQ(onScreen(), span(0, 8));

  // Indices outside the data change nothing.
  view->insertCellAtIndex(20);
  view->insertCellAtIndex(-1);
  view->removeCellAtIndex(21);
  EXPECT_TRUE(shelf.take().empty());
}

TEST_F(CollectionViewTest, ReloadUpdateAndAShrinkingSource) {
  CollectionViewCell* two = view->cellAtIndex(2);
  shelf.take();
  view->updateCellAtIndex(2);
  EXPECT_EQ(shelf.take(), (std::vector<std::string>{"recycle 2", "reuse 2"}));
  EXPECT_EQ(view->cellAtIndex(2), two) << "the one it gave back, from the queue";
  view->updateCellAtIndex(50);
  EXPECT_TRUE(shelf.take().empty());

  shelf.count = 4;
  view->reloadData();
  const std::vector<std::string> log = shelf.take();
  // Reload gives back all nine cells before it asks for the first new one, so the four that remain
  // come from the queue and nothing is made.
  ASSERT_EQ(log.size(), 9u + 4u);
  EXPECT_EQ(log.front(), "recycle 0");
  EXPECT_EQ(log[8], "recycle 8");
  EXPECT_EQ(log[9], "reuse 0");
  EXPECT_EQ(onScreen(), span(0, 3));
  // Two rows come to 2 * 230 + 20 = 480, less than the view's 600.
  EXPECT_EQ(view->innerContainerSize(), Size(1000, 600)) << "never shorter than the view";

  shelf.count = 0;
  view->reloadData();
  EXPECT_TRUE(view->cellsOnScreen().empty());
}

TEST_F(CollectionViewTest, ATapHighlightsTouchesAndUnhighlightsItsCellAndSelectionFollowsTheMode) {
  shelf.take();
  ASSERT_TRUE(testsupport::touchDown(centreOf(4)));
  CollectionViewCell* four = view->cellAtIndex(4);
  EXPECT_TRUE(four->getChildrenMenuItm()->isSelected()) << "highlighted while held";
  testsupport::touchUp(centreOf(4));
  EXPECT_FALSE(four->getChildrenMenuItm()->isSelected());
  // The cell is unhighlighted before the touch is reported. The item's own callback runs for the
  // same tap and is recorded in activated.
  EXPECT_EQ(shelf.take(), (std::vector<std::string>{"highlight 4", "unhighlight 4", "touched 4"}));
  EXPECT_EQ(shelf.activated, (std::vector<int>{4}));
  EXPECT_EQ(view->selectedIndices(), (std::set<int>{4}));

  // Single selection: the latest cell alone.
  testsupport::tapAt(centreOf(1));
  EXPECT_EQ(view->selectedIndices(), (std::set<int>{1}));

  // Multiple selection toggles each cell.
  view->setMultipleSelectEnabled(true);
  testsupport::tapAt(centreOf(4));
  testsupport::tapAt(centreOf(7));
  EXPECT_EQ(view->selectedIndices(), (std::set<int>{1, 4, 7}));
  testsupport::tapAt(centreOf(4));
  EXPECT_EQ(view->selectedIndices(), (std::set<int>{1, 7}));
  EXPECT_EQ(view->selectedCells().size(), 2u);

  // On the spacing between cells: nothing is touched, and the view still scrolls.
  shelf.take();
  // x = 335 lies between columns 0 and 1 (320 to 350), and y = 500 is 100 below the top, level
  // with row 0.
  testsupport::tapAt(testsupport::worldPosition(view) + Point(335, 500));
  EXPECT_TRUE(shelf.take().empty());
  EXPECT_EQ(shelf.activated.size(), 5u);
}

TEST_F(CollectionViewTest, ADragThatScrollsIsNoTapOnTheCellItBeganOn) {
  shelf.take();
  const Point from = centreOf(1);
  ASSERT_TRUE(testsupport::touchDown(from));
  testsupport::touchMove(from + Point(0, 120));
  testsupport::touchUp(from + Point(0, 120));
  const std::vector<std::string> log = shelf.take();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "highlight 1");
  EXPECT_EQ(log[1], "unhighlight 1");
  for (const std::string& line : log) EXPECT_NE(line, "touched 1");
  EXPECT_TRUE(shelf.activated.empty());

  // Released off the view: unhighlighted, not touched.
  ASSERT_TRUE(testsupport::touchDown(centreOf(2)));
  testsupport::touchUp({1500, 900});
  EXPECT_EQ(shelf.take(), (std::vector<std::string>{"highlight 2", "unhighlight 2"}));
}

TEST_F(CollectionViewTest, CellsGoIntoAGivenContainerWhichScrollsWithTheView) {
  engine::Node* holder = engine::Node::create();
  Shelf few;
  few.count = 12;
  CollectionView* other = CollectionView::create(&few, &few, {1000, 600}, holder);
  scene->addChild(other);
  EXPECT_EQ(other->container(), holder);
  EXPECT_EQ(holder->contentSize(), Size(1000, 4 * 230 + 20));
  ASSERT_NE(other->cellAtIndex(0), nullptr);
  EXPECT_EQ(other->cellAtIndex(0)->parent(), holder);
  EXPECT_EQ(testsupport::worldPosition(other->cellAtIndex(0)), Point(20, 380));
  other->jumpToBottom();
  // At the end the offset is 940 - 600 = 340; row 3 then starts 370 below the top, and 600 - 370 -
  // 200 = 30.
  EXPECT_EQ(testsupport::worldPosition(other->cellAtIndex(9)), Point(20, 30));  // the spacing below

  // A cell's box is its item's, at the origin; without an item it is empty.
  engine::Rect box;
  other->cellAtIndex(9)->getCellRect(box);
  EXPECT_EQ(box, engine::Rect(0, 0, 300, 200));
  CollectionViewCell* bare = CollectionViewCell::create();
  EXPECT_EQ(bare->getIdx(), -1);
  // The box still holds the last cell's 300 x 200, so this shows that getCellRect() clears it.
  bare->getCellRect(box);
  EXPECT_EQ(box, engine::Rect());
  other->cellAtIndex(9)->removeAllCellChildren();
  EXPECT_EQ(other->cellAtIndex(9)->getChildrenMenuItm(), nullptr);
}

TEST_F(CollectionViewTest, APictureOfTheGridWithItsCells) {
  assets.image("Shelf/background.png", 1000, 600);
  view->setBackGroundViewWithFile("Shelf/background.png");
  view->setPosition(460, 240);
  // At 120 the view ends at 720, so 10 units of the row at 710 show and its three cells are on
  // screen.
  scrollTo(120);
  view->setMultipleSelectEnabled(true);
  testsupport::touchDown(centreOf(4));  // held: shows its pressed picture
  EXPECT_EQ(onScreen(), span(0, 11));
  EXPECT_TRUE(engine::screen::picture("/tmp/i31-collection-view.png"));
  testsupport::touchUp(centreOf(4));
}

}  // namespace
