// A scroll view that shows a long list with a few cells, moved and refilled as the list scrolls.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/node.h"

namespace Engine {
class ScrollView;
}

// What a recycling view asks of the list it shows.
class IReuseScrollRect {
 public:
  virtual ~IReuseScrollRect() = default;

  virtual float GetItemHeight() = 0;
  virtual float GetItemWidth() = 0;
  virtual float GetItemHeightGap() = 0;
  virtual float GetItemWidthGap() = 0;
  virtual int32_t GetAllDataCount() = 0;
  // Makes `count` cells under the scroll view's content. The view places them; their contents are the caller's.
  virtual std::vector<Handle<Engine::Node>> CreateUIItems(int32_t count) = 0;
  // Shows data item `dataIndex` in the cell at pool position `itemIndex`. The index may lie past the data while the
  // pool is larger than the list; that cell is hidden.
  virtual void UpdateItem(int32_t itemIndex, int32_t dataIndex) = 0;
};

// One pooled cell.
struct ItemStruct {
  // Its fixed place in the pool.
  int32_t itemIndex = 0;
  int32_t dataIndex = 0;
  Handle<Engine::Node> transform;
};

// On a node with a `ScrollView` whose content's pivot is its top-left corner. Cell positions are cell centres: x
// grows toward the end of a horizontal list, y falls toward the end of a vertical one.
class ReuseScrollRect final : public Engine::Component {
 public:
  enum class LayoutType { Horizontal, Vertical, Grid };

  // Once. The count, sizes and pool are fixed from then on. A grid needs a content at least one cell wide. A source
  // that is a component is dropped when it goes; any other must outlive the view.
  void Init(IReuseScrollRect& reuseScroll);

  // Takes the normalised scroll position: x 0 at the start, y 1 at the top.
  void OnScrollRectDrag(Engine::Vec2 position);
  // Head to tail, and tail to head. Neither refills the cell.
  void DownHeadItem();
  void UpTailItem();
  void UpdateUIData(int32_t itemIndex, int32_t dataIndex);

  const std::vector<ItemStruct>& ItemStructs() const { return itemStructs; }
  const ItemStruct& HeadItem() const { return itemStructs.at(headItem); }
  const ItemStruct& TailItem() const { return itemStructs.at(tailItem); }
  int32_t CellsPerRow() const { return xCellCount; }

  LayoutType layoutTp = LayoutType::Vertical;

 private:
  void OnDestroy() override;
  void InitItems();
  // Where a grid shows a data item.
  Engine::Vec2 GridPlace(int32_t dataIndex) const;
  // How far a cell's centre lies before the viewport's leading edge when the content is scrolled by `offset`.
  float Lead(const ItemStruct& item, float offset) const;
  bool SourceLives() const;

  IReuseScrollRect* reuseScroll = nullptr;
  Handle<Engine::Tracked> sourceOwner;
  bool ownedSource = false;
  float itemHeight = 0;
  float itemWidth = 0;
  float itemHeightGap = 0;
  float itemWidthGap = 0;
  float heightAndGap = 0;
  float widthAndGap = 0;
  float viewWindowHeight = 0;
  float viewWindowWidth = 0;
  int32_t allDataCount = 0;
  int32_t xCellCount = 1;
  Handle<Engine::ScrollView> scrollRect;
  Handle<Engine::Node> content;
  Engine::ListenerId scrollListener = 0;
  std::vector<Handle<Engine::Node>> uiItems;
  std::vector<ItemStruct> itemStructs;
  size_t headItem = 0;
  size_t tailItem = 0;
  float scrollDragY = 1;
  float scrollDragX = 1;
  bool isUp = true;
};
