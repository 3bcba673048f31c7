/*
 * Computes where equal cells sit in a grid and fills a scroll view with cells for the rows in
 * view, recycling the rest. The collection functions work from a Grid alone, with y counted down
 * from the content's top; the view flips that to the container's upward y when it places cells and
 * reads presses. layoutGrid sets the geometry, then scrollViewDidScroll trades cells between
 * m_cellsUsed and m_cellsFreed, so a change of data or delegate runs them in that order. m_indices
 * mirrors the cells in use and decides which are still to be asked for.
 */
#include "ui/CollectionView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneDump.h"
#include "platform/engine/ui/Menu.h"
#include "platform/engine/ui/Sprite.h"

// --- the grid

namespace collection {

// Example: a view 1000 wide, left 20 and cells 180 by 100 leave room 960, so 5 columns and spacing
// (960 - 900) / 4 = 15. For 12 cells that makes 3 filled rows and a contentHeight of 3 * 115 +
// top.
Grid layout(float viewWidth, const engine::Size& cell, float left, float top, int count) {
  Grid g;
  g.count = std::max(count, 0);
  g.cell = cell;
  g.left = left;
  g.top = top;
  const float room = viewWidth - 2 * left;
  // A cell wider than the room (or of no width) still gets its column: without one the
  // rows below would divide by zero.
  if (cell.width > 0) {
    // Clamped as a double, since converting a value outside int's range would be undefined; a
    // negative room also ends up as one column.
    const double fit = std::floor(static_cast<double>(room) / cell.width);
    g.columns = static_cast<int>(std::clamp(fit, 1.0, 1e6));
  }
  g.spacing = g.columns > 1 ? (room - static_cast<float>(g.columns) * cell.width) /
                                  static_cast<float>(g.columns - 1)
                            : 0.0f;
  g.rows = g.count / g.columns + 1;
  const int filledRows = (g.count + g.columns - 1) / g.columns;
  g.contentHeight = static_cast<float>(filledRows) * (cell.height + g.spacing) + top;
  return g;
}

engine::Point cellOffset(const Grid& g, int index) {
  const int column = index % g.columns;
  const int row = index / g.columns;
  return {static_cast<float>(column) * (g.cell.width + g.spacing) + g.left,
          static_cast<float>(row) * (g.cell.height + g.spacing) + g.top};
}

namespace {

int filledRows(const Grid& g) { return (g.count + g.columns - 1) / g.columns; }
float rowTop(const Grid& g, int row) {
  return static_cast<float>(row) * (g.cell.height + g.spacing) + g.top;
}

}  // namespace

int indexAtOffset(const Grid& g, float offsetFromTop) {
  const int rows = filledRows(g);
  if (rows == 0) return 0;
  // The last row whose top lies at or above the offset.
  int lo = 0, hi = rows - 1;
  // mid rounds up so that lo = mid moves on: with lo 0 and hi 1, mid is 1, where rounding down
  // would repeat 0 for ever. An offset above the first row leaves lo at 0.
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (rowTop(g, mid) <= offsetFromTop)
      lo = mid;
    else
      hi = mid - 1;
  }
  if (lo == rows - 1 && offsetFromTop > rowTop(g, lo) + g.cell.height) return g.count - 1;
  return lo * g.columns;
}

Range visibleRange(const Grid& g, float offsetFromTop, float viewHeight) {
  if (g.count <= 0) return {};
  const int top = indexAtOffset(g, offsetFromTop);
  const int bottom = indexAtOffset(g, offsetFromTop + viewHeight);
  Range r;
  // With 12 cells in 5 columns, rows 115 apart and top 0, an offset of 130 and a height of 110
  // find indices 5 and 10; widened to whole rows and capped at the last cell, that is 5 to 11.
  r.first = top / g.columns * g.columns;
  r.last = std::min(bottom / g.columns * g.columns + g.columns - 1, g.count - 1);
  return r;
}

int indexAtPoint(const Grid& g, const engine::Point& p) {
  const float stepX = g.cell.width + g.spacing;
  const float stepY = g.cell.height + g.spacing;
  if (stepX <= 0 || stepY <= 0 || p.x < g.left || p.y < g.top) return -1;
  const float x = p.x - g.left, y = p.y - g.top;
  const double column = std::floor(x / stepX), row = std::floor(y / stepY);
  if (column >= g.columns || row >= filledRows(g)) return -1;
  if (x - static_cast<float>(column) * stepX > g.cell.width) return -1;  // on the spacing
  if (y - static_cast<float>(row) * stepY > g.cell.height) return -1;
  const int index = static_cast<int>(row) * g.columns + static_cast<int>(column);
  // The last row may be part empty: with 12 cells in 5 columns, a point at column 3 of row 2 gives
  // 13, which is no cell.
  return index < g.count ? index : -1;
}

}  // namespace collection

// --- the cell

CollectionViewCell* CollectionViewCell::create() { return engine::createAndInit<CollectionViewCell>(); }

bool CollectionViewCell::init() {
  if (!Node::init()) return false;
  setAnchor({0, 0});
  return true;
}

void CollectionViewCell::getCellRect(engine::Rect& rect) const {
  rect = children().empty() ? engine::Rect() : engine::Rect({0, 0}, children().front()->contentSize());
}

void CollectionViewCell::addChildrenMenuItem(engine::MenuItem* item, int z) {
  removeAllCellChildren();
  if (!item) return;
  const engine::Size size = item->contentSize();
  item->setAnchor({0.5f, 0.5f});
  item->setPosition(size.width / 2, size.height / 2);
  setContentSize(size);
  addChild(item, z);
  m_pMenuItem = item;
}

void CollectionViewCell::removeAllCellChildren() {
  removeAllChildren(true);
  m_pMenuItem = nullptr;
}

void CollectionViewCell::onCellTouched() {
  if (m_pMenuItem && m_pMenuItem->isEnabled()) m_pMenuItem->activate();
}

void CollectionViewCell::onCellHighlight() {
  if (m_pMenuItem && m_pMenuItem->isEnabled()) m_pMenuItem->selected();
}

void CollectionViewCell::onCellUnhighlight() {
  // No isEnabled test here, so an item disabled during the press still loses its selected look.
  if (m_pMenuItem) m_pMenuItem->unselected();
}

void CollectionViewCell::describe(engine::DumpLine& line) const {
  Node::describe(line);
  line.integer("idx", m_nIdx);
}

// --- the view

CollectionView* CollectionView::create() { return engine::createAndInit<CollectionView>(); }

CollectionView* CollectionView::create(CollectionViewDataSource* source,
                                       CollectionViewDelegate* delegate, const engine::Size& size) {
  return create(source, delegate, size, nullptr);
}

CollectionView* CollectionView::create(CollectionViewDataSource* source,
                                       CollectionViewDelegate* delegate, const engine::Size& size,
                                       engine::Node* container) {
  return engine::createAndInit<CollectionView>(source, delegate, size, container);
}

CollectionView::~CollectionView() = default;

bool CollectionView::init() { return init(nullptr, nullptr, engine::Size(), nullptr); }

bool CollectionView::init(CollectionViewDataSource* source, CollectionViewDelegate* delegate,
                          const engine::Size& size, engine::Node* container) {
  if (!ScrollView::init()) return false;
  setDirection(engine::ui::ScrollDirection::Vertical);
  setAnchor({0, 0});
  setSize(size);
  if (container) {
    container->setAnchor({0, 0});
    container->setPosition(0, 0);
    addScrolledChild(container);
    m_pContainer = container;
  } else {
    m_pContainer = innerContainer();
  }
  setScrollCallback([this](engine::ui::ScrollView&) { onScrolled(); });
  // The data source goes in first: setDelegate lays out the grid and asks for cells at once, using
  // the size, container and callback set above.
  setDataSource(source);
  setDelegate(delegate);
  return true;
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate) {
  m_pDelegate = delegate;
  // With a null delegate layoutGrid does nothing and scrollViewDidScroll sees an empty range, so
  // every cell in use is recycled.
  layoutGrid();
  scrollViewDidScroll();
}

void CollectionView::setBackGroundViewWithFile(const char* file) {
  if (m_pBackground) m_pBackground->removeFromParent(true);
  m_pBackground = nullptr;
  if (!file || !*file) return;
  m_pBackground = engine::Sprite::create(file);
  if (!m_pBackground) return;
  m_pBackground->setPosition(contentSize().width / 2, contentSize().height / 2);
  addChild(m_pBackground, -1);
}

int CollectionView::cellCount() const {
  return m_pDataSource ? std::max(m_pDataSource->numberOfCells(const_cast<CollectionView*>(this)), 0)
                       : 0;
}

void CollectionView::layoutGrid() {
  if (!m_pDelegate) return;
  const int count = cellCount();
  m_grid = collection::layout(contentSize().width, m_pDelegate->cellSizeForIndex(this, 0),
                              m_pDelegate->marginLeft(this), m_pDelegate->marginTop(this), count);
  m_vCellsPositions.clear();
  for (int i = 0; i <= count; ++i) m_vCellsPositions.push_back(collection::cellOffset(m_grid, i));
  // Resizing keeps the top edge where it was, so a grid that grows or shrinks keeps the
  // rows the player was looking at.
  // The container first: resizing the inner one may scroll, and the cells asked for
  // then are placed from the container's height.
  const engine::Size view = contentSize();
  if (m_pContainer != innerContainer())
    m_pContainer->setContentSize({view.width, std::max(m_grid.contentHeight, view.height)});
  setInnerContainerSize({view.width, m_grid.contentHeight});
  // Cell positions are measured from the container's height, so cells kept through a resize must
  // be placed again.
  for (CollectionViewCell* cell : m_cellsUsed) cell->setPosition(cellPosition(cell->getIdx()));
  // -1 marks a grid not laid out before: the first layout with a delegate starts at the top, later
  // ones do not jump.
  if (m_eOldDirection == -1) {
    m_eOldDirection = static_cast<int>(direction());
    jumpToTop();
  }
}

float CollectionView::offsetFromTop() const {
  // Position y rises as the view moves down the content: with 1200 of content in a view of 600, y
  // = -600 gives 0, the top, and y = 0 gives 600, the bottom.
  return innerContainerSize().height + innerContainerPosition().y - contentSize().height;
}

engine::Point CollectionView::cellPosition(int idx) const {
  const engine::Point offset = idx >= 0 && static_cast<std::size_t>(idx) < m_vCellsPositions.size()
                                   ? m_vCellsPositions[static_cast<std::size_t>(idx)]
                                   : collection::cellOffset(m_grid, std::max(idx, 0));
  // The container's y runs upward, so the offset is flipped: height 1200, offset 115 and a cell
  // 100 high put the lower edge at 985.
  const float height = m_pContainer->contentSize().height;
  return {offset.x, height - offset.y - m_grid.cell.height};
}

void CollectionView::onScrolled() {
  // A drag that scrolls is no tap on the cell it began on.
  if (CollectionViewCell* cell = m_pTouchedCell) {
    // Cleared before the callbacks, so a handler that scrolls again does not unhighlight the cell
    // twice.
    forgetTouchedCell();
    cell->onCellUnhighlight();
    if (m_pDelegate) m_pDelegate->cellUnhighlight(this, cell);
  }
  scrollViewDidScroll();
}

void CollectionView::scrollViewDidScroll() {
  const collection::Range range =
      m_pDelegate ? collection::visibleRange(m_grid, offsetFromTop(), contentSize().height)
                  : collection::Range();
  // Collected first because moveCellOutOfSight removes from m_cellsUsed, which must not change
  // while it is walked.
  std::vector<CollectionViewCell*> gone;
  for (CollectionViewCell* cell : m_cellsUsed)
    if (!range.contains(cell->getIdx())) gone.push_back(cell);
  // Recycling comes before asking, so cellForIndex can dequeue the cells that have just left.
  for (CollectionViewCell* cell : gone) moveCellOutOfSight(cell);
  for (int i = range.first; i <= range.last; ++i)
    if (!m_indices.count(i)) addCellAt(i);
  sortCellsIfNeeded();
  if (m_pDelegate) m_pDelegate->collectionViewDidScroll(this);
}

void CollectionView::reloadData() {
  forgetTouchedCell();
  std::vector<CollectionViewCell*> all(m_cellsUsed.begin(), m_cellsUsed.end());
  for (CollectionViewCell* cell : all) moveCellOutOfSight(cell);
  m_indices.clear();
  const int count = cellCount();
  // Selections past the new end go: a count of 10 keeps those from 0 to 9.
  m_selectedIndices.erase(m_selectedIndices.lower_bound(count), m_selectedIndices.end());
  layoutGrid();
  scrollViewDidScroll();
}

CollectionViewCell* CollectionView::cellAtIndex(int idx) const {
  if (!m_indices.count(idx)) return nullptr;
  for (CollectionViewCell* cell : m_cellsUsed)
    if (cell->getIdx() == idx) return cell;
  return nullptr;
}

void CollectionView::updateCellAtIndex(int idx) {
  addCellAt(idx);
  sortCellsIfNeeded();
}

void CollectionView::addCellAt(int idx) {
  if (idx < 0 || idx >= cellCount() || !m_pDataSource) return;
  // The old cell is queued before the data source is asked, so it may be reused for this same
  // index.
  if (CollectionViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
  CollectionViewCell* cell = m_pDataSource->cellForIndex(this, idx);
  // A null answer leaves idx out of m_indices, so the next scrollViewDidScroll with idx in view
  // asks again.
  if (!cell) return;
  // A cell handed back from elsewhere in the grid leaves its old place.
  if (m_cellsUsed.contains(cell)) m_indices.erase(cell->getIdx());
  // The data source may hand back a cell still in the queue; it must not count as free and in use
  // at once.
  m_cellsFreed.remove(cell);
  placeCell(cell, idx);
  addCellIfNecessary(cell);
}

void CollectionView::insertCellAtIndex(int idx) {
  const int count = cellCount();
  if (idx < 0 || idx > count - 1) return;
  for (CollectionViewCell* cell : m_cellsUsed)
    if (cell->getIdx() >= idx) cell->setIdx(cell->getIdx() + 1);
  // Selection follows the items: inserting at 3 turns {2, 3, 5} into {2, 4, 6}.
  std::set<int> moved;
  for (int s : m_selectedIndices) moved.insert(s >= idx ? s + 1 : s);
  m_selectedIndices.swap(moved);
  // The rebuilt set lacks idx, so scrollViewDidScroll sees a gap there and, when it is in view,
  // asks the data source for it.
  m_indices.clear();
  for (CollectionViewCell* cell : m_cellsUsed) m_indices.insert(cell->getIdx());
  layoutGrid();
  scrollViewDidScroll();
}

void CollectionView::removeCellAtIndex(int idx) {
  const int count = cellCount();
  // The item is already gone from the count, so idx may equal count: dropping the last of 10
  // passes 9 with a count of 9.
  if (idx < 0 || idx > count) return;
  if (CollectionViewCell* cell = cellAtIndex(idx)) moveCellOutOfSight(cell);
  for (CollectionViewCell* cell : m_cellsUsed)
    if (cell->getIdx() > idx) cell->setIdx(cell->getIdx() - 1);
  // Removing 3 turns {2, 3, 5} into {2, 4}: the dropped item's selection goes with it.
  std::set<int> moved;
  for (int s : m_selectedIndices)
    if (s != idx) moved.insert(s > idx ? s - 1 : s);
  m_selectedIndices.swap(moved);
  m_indices.clear();
  for (CollectionViewCell* cell : m_cellsUsed) m_indices.insert(cell->getIdx());
  layoutGrid();
  scrollViewDidScroll();
}

CollectionViewCell* CollectionView::dequeueCell() {
  CollectionViewCell* cell = m_cellsFreed.front();
  if (!cell) return nullptr;
  // Holds the cell past the queue's own release; the autorelease means the caller need not release
  // it.
  cell->retain();
  cell->autorelease();
  m_cellsFreed.eraseAt(0);
  return cell;
}

std::vector<CollectionViewCell*> CollectionView::selectedCells() const {
  std::vector<CollectionViewCell*> out;
  for (CollectionViewCell* cell : m_cellsUsed)
    if (isSelected(cell->getIdx())) out.push_back(cell);
  return out;
}

void CollectionView::placeCell(CollectionViewCell* cell, int idx) {
  cell->setIdx(idx);
  cell->setPosition(cellPosition(idx));
}

void CollectionView::addCellIfNecessary(CollectionViewCell* cell) {
  if (cell->parent() != m_pContainer) {
    if (cell->parent()) cell->removeFromParent(false);
    if (m_pContainer == innerContainer())
      addScrolledChild(cell);
    else
      m_pContainer->addChild(cell);
  }
  if (!m_cellsUsed.contains(cell)) m_cellsUsed.push(cell);
  m_indices.insert(cell->getIdx());
  m_bSortNeeded = true;
}

void CollectionView::moveCellOutOfSight(CollectionViewCell* cell) {
  // The delegate hears first, while the cell still has its index and parent.
  if (m_pDelegate) m_pDelegate->cellWillRecycle(this, cell);
  if (cell == m_pTouchedCell) forgetTouchedCell();
  m_cellsFreed.push(cell);
  m_cellsUsed.remove(cell);
  // Must come before reset, which turns the index into -1.
  m_indices.erase(cell->getIdx());
  m_bSortNeeded = true;
  cell->reset();
  if (cell->parent()) cell->removeFromParent(true);
}

void CollectionView::sortCellsIfNeeded() {
  if (!m_bSortNeeded) return;
  m_bSortNeeded = false;
  std::vector<CollectionViewCell*> order(m_cellsUsed.begin(), m_cellsUsed.end());
  std::stable_sort(order.begin(), order.end(), [](const CollectionViewCell* a, const CollectionViewCell* b) {
    return a->getIdx() < b->getIdx();
  });
  engine::ObjectArray<CollectionViewCell> sorted(order.size());
  for (CollectionViewCell* cell : order) sorted.push(cell);
  m_cellsUsed = sorted;
}

void CollectionView::forgetTouchedCell() { m_pTouchedCell = nullptr; }

bool CollectionView::onPressBegan(engine::Touch& touch) {
  if (!ScrollView::onPressBegan(touch)) return false;
  const engine::Point local = m_pContainer->toLocal(touch.location);
  const engine::Point fromTop(local.x, m_pContainer->contentSize().height - local.y);
  CollectionViewCell* cell = cellAtIndex(collection::indexAtPoint(m_grid, fromTop));
  if (!cell) return true;  // the view still scrolls
  m_pTouchedCell = cell;
  const int idx = cell->getIdx();
  if (m_bMultipleSelect) {
    // erase returns 0 when idx was not selected, so the press toggles it. The selection changes on
    // the press; a later drag, cancel or release outside does not undo it.
    if (!m_selectedIndices.erase(idx)) m_selectedIndices.insert(idx);
  } else {
    m_selectedIndices = {idx};
  }
  cell->onCellHighlight();
  if (m_pDelegate) m_pDelegate->cellHighlight(this, cell);
  return true;
}

void CollectionView::onPressReleased(engine::Touch& touch, bool inside) {
  ScrollView::onPressReleased(touch, inside);
  // Read after the base call: if that scrolls the content, onScrolled has already let the cell go
  // and no tap is reported.
  CollectionViewCell* cell = m_pTouchedCell;
  if (!cell) return;
  forgetTouchedCell();
  engine::Retained<CollectionViewCell> keep(cell);  // a handler may reload the grid
  cell->onCellUnhighlight();
  if (m_pDelegate) m_pDelegate->cellUnhighlight(this, cell);
  if (!inside) return;
  cell->onCellTouched();
  if (m_pDelegate) m_pDelegate->cellTouched(this, cell);
}

void CollectionView::onPressCancelled(engine::Touch& touch) {
  ScrollView::onPressCancelled(touch);
  CollectionViewCell* cell = m_pTouchedCell;
  if (!cell) return;
  forgetTouchedCell();
  cell->onCellUnhighlight();
  if (m_pDelegate) m_pDelegate->cellUnhighlight(this, cell);
}
