/*
 * Shows a long list with a small pool of cells that are moved instead of created. `Init` reads the
 * measures from the source, makes the content large enough for all the data and lays out the pool;
 * scrolling then carries cells from the end that left the view to the other end and has the source
 * fill them. The pool is a ring: from `headItem` round to `tailItem` the cells hold consecutive
 * data indices, and only their places and these two marks change. The source may end the view or
 * itself while it fills a cell, so the loops test for both.
 */
#include "ui/lists/reuse_scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/describe.h"
#include "engine/widgets/scroll_view.h"

using namespace Engine;

void ReuseScrollRect::Init(IReuseScrollRect& source) {
  if (reuseScroll) throw std::logic_error("A recycling view is built once");
  scrollRect = GetNode()->GetComponent<ScrollView>();
  if (!scrollRect) throw std::logic_error("A recycling view needs a scroll view on its node: " + GetNode()->Path());
  content = scrollRect->Content();
  if (!content) throw std::logic_error("A recycling view needs a content: " + GetNode()->Path());

  itemHeight = source.GetItemHeight();
  itemHeightGap = source.GetItemHeightGap();
  itemWidth = source.GetItemWidth();
  itemWidthGap = source.GetItemWidthGap();
  // A negative count is taken as an empty list.
  allDataCount = std::max(source.GetAllDataCount(), 0);
  heightAndGap = itemHeight + itemHeightGap;
  widthAndGap = itemWidth + itemWidthGap;
  const bool across = layoutTp != LayoutType::Vertical;
  const bool down = layoutTp != LayoutType::Horizontal;
  // Written as a negated comparison so that a NaN is refused along with zero and negative sizes,
  // all of which would spoil the divisions below. A grid needs both directions.
  if ((across && !(widthAndGap > 0)) || (down && !(heightAndGap > 0))) {
    throw std::logic_error("A recycling view's cells take no room: " + GetNode()->Path());
  }
  const Vec2 window = scrollRect->Viewport()->Size();
  viewWindowHeight = window.y;
  viewWindowWidth = window.x;

  Vec2 size = content->Size();
  int32_t poolSize = 0;
  switch (layoutTp) {
    case LayoutType::Horizontal:
      size.x = widthAndGap * static_cast<float>(allDataCount);
      // Enough cells to fill the window and three to spare, which cover the cells cut by its edges
      // and the distance a cell travels out of sight before it is moved. A window of 500 with a
      // pitch of 120 gives 5 + 3 = 8.
      poolSize = static_cast<int32_t>(std::ceil(viewWindowWidth / widthAndGap)) + 3;
      break;
    case LayoutType::Vertical:
      size.y = heightAndGap * static_cast<float>(allDataCount);
      poolSize = static_cast<int32_t>(std::ceil(viewWindowHeight / heightAndGap)) + 3;
      break;
    case LayoutType::Grid: {
      // The columns come from the content's width, not the window's: 650 with a pitch of 100 gives
      // 6.
      xCellCount = static_cast<int32_t>(size.x / widthAndGap);
      if (xCellCount < 1) throw std::logic_error("A recycling grid is narrower than one cell: " + GetNode()->Path());
      // Rounds up, so a last row that is not full has its room: 20 items in 6 columns take 4 rows.
      const int32_t rows = (allDataCount + xCellCount - 1) / xCellCount;
      size.y = heightAndGap * static_cast<float>(rows);
      // The same reckoning in cells, with three spare rows: a window of 500, a pitch of 100 and 6
      // columns give 30 + 18 = 48.
      poolSize = static_cast<int32_t>(std::ceil(viewWindowHeight / heightAndGap * static_cast<float>(xCellCount))) +
                 3 * xCellCount;
      break;
    }
  }
  content->SetSize(size);
  content->SetAnchoredPosition({0, 0});

  // Also the mark that the view is built, set after the checks above, so an `Init` that one of
  // them refused can be tried again.
  reuseScroll = &source;
  if (auto* owner = dynamic_cast<Tracked*>(&source)) {
    sourceOwner = owner;
    ownedSource = true;
  }
  // The first movement of a horizontal list goes away from its start, where it is now.
  if (layoutTp == LayoutType::Horizontal) scrollDragX = 0;

  // The size is a request: the ring is built from as many cells as the source returns, as long as
  // there is one.
  uiItems = source.CreateUIItems(poolSize);
  if (uiItems.empty()) throw std::logic_error("A recycling view was given no cells: " + GetNode()->Path());
  scrollListener = scrollRect->onValueChanged.Add([self = Handle<ReuseScrollRect>(this)](Vec2 position) {
    if (self) self->OnScrollRectDrag(position);
  });
  InitItems();
}

// Cell k starts with data k. Places are cell middles, half a cell in from the start and then one
// pitch apart, with y falling: a height of 100 and a gap of 20 give -50, -170, -290.
void ReuseScrollRect::InitItems() {
  itemStructs.clear();
  for (size_t k = 0; k < uiItems.size(); ++k) {
    const auto index = static_cast<int32_t>(k);
    ItemStruct& item = itemStructs.emplace_back(ItemStruct{index, index, uiItems[k]});
    const float at = static_cast<float>(k);
    const Vec3 now = item.transform->LocalPosition();
    switch (layoutTp) {
      case LayoutType::Horizontal:
        item.transform->SetLocalPosition2D({0.5f * itemWidth + widthAndGap * at, now.y});
        break;
      case LayoutType::Vertical:
        item.transform->SetLocalPosition2D({now.x, -(0.5f * itemHeight + heightAndGap * at)});
        break;
      case LayoutType::Grid: item.transform->SetLocalPosition2D(GridPlace(index)); break;
    }
  }
  headItem = 0;
  tailItem = itemStructs.size() - 1;
  for (size_t k = 0; k < itemStructs.size() && Exists(); ++k)
    UpdateUIData(itemStructs[k].itemIndex, itemStructs[k].dataIndex);
}

void ReuseScrollRect::OnScrollRectDrag(Vec2 position) {
  if (itemStructs.empty() || !SourceLives()) return;
  float offset = 0;
  float pitch = 0;
  auto rows = static_cast<int32_t>(itemStructs.size());
  if (layoutTp == LayoutType::Horizontal) {
    isUp = position.x > scrollDragX;
    scrollDragX = position.x;
    // The length scrolled past, from the start of the content. Vertical positions run from 1 at
    // the top to 0, hence the 1 - y below: with content of 2400 in a window of 500, a position of
    // 0.75 is an offset of 475.
    offset = std::clamp(position.x, 0.0f, 1.0f) * (content->Size().x - viewWindowWidth);
    pitch = widthAndGap;
  } else {
    isUp = position.y < scrollDragY;
    scrollDragY = position.y;
    offset = std::clamp(1 - position.y, 0.0f, 1.0f) * (content->Size().y - viewWindowHeight);
    pitch = heightAndGap;
    // From cells to rows, rounded up, since the test for moving the tail counts in rows.
    if (layoutTp == LayoutType::Grid) rows = (rows + xCellCount - 1) / xCellCount;
  }

  // Each pass moves one cell; the moves are bounded by the data, which ends them.
  while (Exists() && SourceLives()) {
    if (isUp) {
      // The last item already has a cell, so there is nothing to bring in below.
      if (TailItem().dataIndex >= allDataCount - 1) return;
      // The head is moved once the offset is over two pitches past its middle. With a pitch of 120
      // the cell at -50 goes when the offset passes 290; the new head is then still more than one
      // pitch behind, so a small movement back does not return the cell.
      if (!(Lead(HeadItem(), offset) > 2 * pitch)) return;
      DownHeadItem();
      UpdateUIData(TailItem().itemIndex, TailItem().dataIndex);
    } else {
      if (HeadItem().dataIndex <= 0) return;
      // With 8 rows and a pitch of 120 the limit is -840, seven pitches, which is how far the tail
      // lies beyond the head. The test therefore holds once the head's middle is inside the
      // window's leading edge and a cell is wanted before it.
      if (!(Lead(TailItem(), offset) < pitch * static_cast<float>(1 - rows))) return;
      UpTailItem();
      UpdateUIData(HeadItem().itemIndex, HeadItem().dataIndex);
    }
  }
}

// Gives the first cell the data after the last one and places it there. In a ring of 8 showing 0
// to 7, cell 0 takes data 8 and becomes the tail, and cell 1 becomes the head.
void ReuseScrollRect::DownHeadItem() {
  ItemStruct& moved = itemStructs.at(headItem);
  const ItemStruct& tail = TailItem();
  moved.dataIndex = tail.dataIndex + 1;
  const Vec3 last = tail.transform->LocalPosition();
  switch (layoutTp) {
    case LayoutType::Horizontal: moved.transform->SetLocalPosition2D({last.x + widthAndGap, last.y}); break;
    case LayoutType::Vertical: moved.transform->SetLocalPosition2D({last.x, last.y - heightAndGap}); break;
    case LayoutType::Grid: moved.transform->SetLocalPosition2D(GridPlace(moved.dataIndex)); break;
  }
  tailItem = headItem;
  // `itemIndex` is the cell's fixed position in `itemStructs`, so the next one round the ring is
  // the new head.
  headItem = (static_cast<size_t>(moved.itemIndex) + 1) % itemStructs.size();
}

// The reverse of `DownHeadItem`: the last cell takes the data before the head's. The caller has
// made sure that the head is not at 0.
void ReuseScrollRect::UpTailItem() {
  ItemStruct& moved = itemStructs.at(tailItem);
  const ItemStruct& head = HeadItem();
  moved.dataIndex = head.dataIndex - 1;
  const Vec3 first = head.transform->LocalPosition();
  switch (layoutTp) {
    case LayoutType::Horizontal: moved.transform->SetLocalPosition2D({first.x - widthAndGap, first.y}); break;
    case LayoutType::Vertical: moved.transform->SetLocalPosition2D({first.x, first.y + heightAndGap}); break;
    case LayoutType::Grid: moved.transform->SetLocalPosition2D(GridPlace(moved.dataIndex)); break;
  }
  headItem = tailItem;
  // The size is added before the 1 is taken off, so the unsigned index does not wrap below zero:
  // in a ring of 8, cell 0 is preceded by cell 7.
  tailItem = (static_cast<size_t>(moved.itemIndex) + itemStructs.size() - 1) % itemStructs.size();
}

void ReuseScrollRect::UpdateUIData(int32_t itemIndex, int32_t dataIndex) {
  if (!SourceLives()) return;
  // A pool larger than the list keeps its spare cells out of sight.
  itemStructs.at(static_cast<size_t>(itemIndex)).transform->SetActive(dataIndex < allDataCount);
  // Spare cells are passed on too, so the source has to accept a data index at or beyond its
  // count.
  reuseScroll->UpdateItem(itemIndex, dataIndex);
}

void ReuseScrollRect::OnDestroy() {
  if (scrollRect) scrollRect->onValueChanged.Remove(scrollListener);
}

// Index 8 in 6 columns is row 1, column 2. Cells of 80 by 100 with gaps of 20 put its middle at
// 240, -170.
Vec2 ReuseScrollRect::GridPlace(int32_t dataIndex) const {
  const int32_t row = dataIndex / xCellCount;
  const int32_t column = dataIndex % xCellCount;
  return {widthAndGap * static_cast<float>(column) + 0.5f * itemWidth,
          -(heightAndGap * static_cast<float>(row) + 0.5f * itemHeight)};
}

// How far the offset has gone past the cell's middle, negative while the cell is still ahead.
// Vertical places are negative, hence the sum: an offset of 475 and a cell at -170 give 305.
float ReuseScrollRect::Lead(const ItemStruct& item, float offset) const {
  const Vec3 at = item.transform->LocalPosition();
  return layoutTp == LayoutType::Horizontal ? offset - at.x : offset + at.y;
}

// A source that is `Tracked` is known to be gone through `sourceOwner`. Any other is taken to be
// alive, so it must outlast the view.
bool ReuseScrollRect::SourceLives() const { return reuseScroll && (!ownedSource || sourceOwner); }

DESCRIBE(ReuseScrollRect::LayoutType) {
  using enum ReuseScrollRect::LayoutType;
  type.Enumerator("Horizontal", Horizontal).Enumerator("Vertical", Vertical).Enumerator("Grid", Grid);
}

DESCRIBE(ReuseScrollRect) {
  type.Field("layoutTp", &ReuseScrollRect::layoutTp);
  type.Method("DownHeadItem", &ReuseScrollRect::DownHeadItem).Method("UpTailItem", &ReuseScrollRect::UpTailItem);
  type.Method("UpdateUIData", &ReuseScrollRect::UpdateUIData);
  type.Method("OnScrollRectDrag", &ReuseScrollRect::OnScrollRectDrag);
}
