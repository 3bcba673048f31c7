#pragma once
// A vertically scrolling grid of reusable cells, built on the engine's scroll view.
//
// The delegate gives the cell size (that of index 0 sizes the whole grid) and the left
// and top margins; the columns are as many cells as fit between the margins, spread
// evenly, and the rows run down from the top. Only the cells of the rows in view exist:
// a cell that leaves the view goes to the reuse queue (the delegate is told first), and
// each index coming into view asks the data source for a cell, which may take one back
// with dequeueCell().
//
//   class Shelf : public CollectionViewDataSource, public CollectionViewDelegate { ... };
//   CollectionView* grid = CollectionView::create(&shelf, &shelf, {1000, 600});
//   grid->setMultipleSelectEnabled(true);
//
// The data source and the delegate are not owned; they must outlive the view or be
// cleared. Nothing in the program makes one yet.
#include <set>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

class CollectionView;

// The grid's arithmetic, kept apart from the widget so that it can be checked alone.
namespace collection {

struct Grid {
  int count = 0;
  int columns = 1;
  int rows = 1;  // count / columns + 1, as the row positions are kept
  float spacing = 0;  // horizontal and vertical
  engine::Size cell;
  float left = 0, top = 0;
  float contentHeight = 0;
};

// The grid for `count` cells of size `cell` in a view `viewWidth` wide. At least one
// column; a single column has no spacing (nothing to spread).
Grid layout(float viewWidth, const engine::Size& cell, float left, float top, int count);

// Where cell `index` starts: x from the left, y from the top of the content, both to the
// cell's top-left corner. Index `count` gives where a next cell would go.
engine::Point cellOffset(const Grid& grid, int index);

// The first and last index of the cells on the rows that the window
// [offsetFromTop, offsetFromTop + viewHeight] touches; empty (first > last) for no cells.
struct Range {
  int first = 0;
  int last = -1;
  bool empty() const { return first > last; }
  bool contains(int index) const { return index >= first && index <= last; }
};
// The index at the start of the row under `offsetFromTop` (binary search over the rows;
// above the first row is the first index, below the last the last index).
int indexAtOffset(const Grid& grid, float offsetFromTop);
Range visibleRange(const Grid& grid, float offsetFromTop, float viewHeight);

// The cell whose box holds the point (content coordinates, from the top-left), or -1
// for a point on the margins or the spacing or past the last cell.
int indexAtPoint(const Grid& grid, const engine::Point& fromTopLeft);

}  // namespace collection

class CollectionViewCell : public engine::Node {
 public:
  static CollectionViewCell* create();
  bool init() override;

  int getIdx() const { return m_nIdx; }
  void setIdx(int idx) { m_nIdx = idx; }
  // Free again (index -1).
  void reset() { m_nIdx = -1; }
  // The size of its first child, at the origin (empty without children).
  void getCellRect(engine::Rect& rect) const;
  // The one item the cell forwards its touches to: it replaces every child, sits centred
  // in its own size and takes the cell's size.
  void addChildrenMenuItem(engine::MenuItem* item, int z);
  engine::MenuItem* getChildrenMenuItm() const { return m_pMenuItem; }
  void removeAllCellChildren();

  void onCellTouched();
  void onCellHighlight();
  void onCellUnhighlight();

  const char* kindName() const override { return "CollectionViewCell"; }
  void describe(engine::DumpLine& line) const override;

 private:
  int m_nIdx = -1;
  engine::MenuItem* m_pMenuItem = nullptr;  // a child: owned by the tree
};

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfCells(CollectionView* view) = 0;
  // The cell to show at idx: a new one, or one from view->dequeueCell().
  virtual CollectionViewCell* cellForIndex(CollectionView* view, int idx) = 0;
};

class CollectionViewDelegate {
 public:
  virtual ~CollectionViewDelegate() = default;
  virtual engine::Size cellSizeForIndex(CollectionView* view, int idx) = 0;
  virtual float marginLeft(CollectionView* view) = 0;
  virtual float marginTop(CollectionView* view) = 0;
  virtual void cellTouched(CollectionView*, CollectionViewCell*) {}
  virtual void cellHighlight(CollectionView*, CollectionViewCell*) {}
  virtual void cellUnhighlight(CollectionView*, CollectionViewCell*) {}
  // Before the cell leaves the view for the reuse queue (it still has its index).
  virtual void cellWillRecycle(CollectionView*, CollectionViewCell*) {}
  virtual void collectionViewDidScroll(CollectionView*) {}
};

class CollectionView : public engine::ui::ScrollView {
 public:
  static CollectionView* create();
  static CollectionView* create(CollectionViewDataSource* source, CollectionViewDelegate* delegate,
                                const engine::Size& size);
  // `container` (may be null) scrolls inside the view and holds the cells.
  static CollectionView* create(CollectionViewDataSource* source, CollectionViewDelegate* delegate,
                                const engine::Size& size, engine::Node* container);
  ~CollectionView() override;
  bool init() override;
  bool init(CollectionViewDataSource* source, CollectionViewDelegate* delegate,
            const engine::Size& size, engine::Node* container);

  // Setting the delegate lays the grid out (with the data source set before it).
  void setDelegate(CollectionViewDelegate* delegate);
  CollectionViewDelegate* getDelegate() const { return m_pDelegate; }
  void setDataSource(CollectionViewDataSource* source) { m_pDataSource = source; }
  CollectionViewDataSource* getDataSource() const { return m_pDataSource; }
  void setMultipleSelectEnabled(bool on) { m_bMultipleSelect = on; }
  bool isMultipleSelectEnabled() const { return m_bMultipleSelect; }
  // A picture behind the cells, centred in the view; it does not scroll.
  void setBackGroundViewWithFile(const char* file);
  engine::Sprite* backGroundView() const { return m_pBackground; }

  // Every cell on screen goes to the reuse queue, the grid is laid out again from the
  // data source and the cells in view are asked for anew.
  void reloadData();
  // The cell on screen at idx, or null.
  CollectionViewCell* cellAtIndex(int idx) const;
  // Asks the data source for the cell at idx again (the old one is recycled).
  void updateCellAtIndex(int idx);
  // Call after the data source has gained the item at idx: the cells from idx on move
  // one place on, and idx is asked for when in view.
  void insertCellAtIndex(int idx);
  // Call after the data source has dropped the item at idx: its cell is recycled and the
  // cells after it move one place back.
  void removeCellAtIndex(int idx);
  // A free cell from the reuse queue (autoreleased, index -1), or null.
  CollectionViewCell* dequeueCell();

  const collection::Grid& grid() const { return m_grid; }
  // The cells on screen, by index.
  const engine::ObjectArray<CollectionViewCell>& cellsOnScreen() const { return m_cellsUsed; }
  std::size_t reuseQueueSize() const { return m_cellsFreed.size(); }
  const std::set<int>& selectedIndices() const { return m_selectedIndices; }
  bool isSelected(int idx) const { return m_selectedIndices.count(idx) != 0; }
  // The selected cells among those on screen.
  std::vector<CollectionViewCell*> selectedCells() const;
  engine::Node* container() const { return m_pContainer; }

  const char* kindName() const override { return "CollectionView"; }

 protected:
  bool onPressBegan(engine::Touch& touch) override;
  void onPressReleased(engine::Touch& touch, bool inside) override;
  void onPressCancelled(engine::Touch& touch) override;

 private:
  void layoutGrid();
  // The content moved: the touched cell is let go, then the cells in view refreshed.
  void onScrolled();
  // Recycles the cells out of view and asks for those coming into it.
  void scrollViewDidScroll();
  int cellCount() const;
  // Distance from the top of the content to the top of the view.
  float offsetFromTop() const;
  engine::Point cellPosition(int idx) const;
  // Asks the data source for idx (the cell there before is recycled); unsorted.
  void addCellAt(int idx);
  void placeCell(CollectionViewCell* cell, int idx);
  void addCellIfNecessary(CollectionViewCell* cell);
  void moveCellOutOfSight(CollectionViewCell* cell);
  void sortCellsIfNeeded();
  void forgetTouchedCell();

  int m_eOldDirection = -1;
  CollectionViewDelegate* m_pDelegate = nullptr;
  CollectionViewDataSource* m_pDataSource = nullptr;
  engine::Sprite* m_pBackground = nullptr;  // a child: owned by the tree
  collection::Grid m_grid;
  CollectionViewCell* m_pTouchedCell = nullptr;  // one of m_cellsUsed
  std::vector<engine::Point> m_vCellsPositions;  // one per index plus one
  std::set<int> m_indices;
  engine::ObjectArray<CollectionViewCell> m_cellsUsed;
  engine::ObjectArray<CollectionViewCell> m_cellsFreed;
  bool m_bMultipleSelect = false;
  std::set<int> m_selectedIndices;
  bool m_bSortNeeded = false;
  engine::Node* m_pContainer = nullptr;  // the inner container or the given node
};
