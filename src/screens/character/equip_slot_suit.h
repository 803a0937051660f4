// One item of the bag, laid over the cells it covers. The player drags it to another cell, and the server decides.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/scene/node.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class GridLayout;
class Image;
struct PointerEvent;
class Text;
class Tween;
}  // namespace Engine

class EquipSlotSuit final : public Engine::Component {
 public:
  // Shows the record, which stays the role model's own, and lays the view over its cells.
  void SetItemBean(const Ref<LogicSer::Item>& item);
  // Sizes the view from the item's cells and binds the pointer to it.
  void FlashSlot();
  // Lays the view over a cell; none means the last one.
  void UpdatePosition(Handle<Engine::Node> cell);
  // The cells of the rectangle, column by column.
  static std::vector<Engine::IntVec2> AllBlockLocation(Engine::IntVec2 start, Engine::IntVec2 sizeRect);
  // Whether no other item of the page covers any of those cells.
  bool CheckPointBlock(const std::vector<Engine::IntVec2>& cells) const;
  void AwakeInit();
  // The dialog with what the player may do with the item.
  void itemEventSlotClickEvent();

  Engine::IntVec2 sizeRect{1};
  Engine::Vec2 sliceSize{1};
  Engine::IntVec2 startAix{0};
  Ref<LogicSer::Item> thisItem;
  Handle<Engine::Image> itemImg;
  Handle<Engine::Image> bgImg;
  Handle<Engine::Text> itemCount;
  Handle<Engine::Text> noEquip;
  bool init = false;
  Handle<Engine::GridLayout> layout;
  Engine::Color redBg;
  Handle<Engine::Node> lastSlotParent;

 private:
  void OnDragged(const Engine::PointerEvent& event);
  void OnDropped(const Engine::PointerEvent& event);
  // The cell under a point of the screen from which the item fits in the page.
  Handle<Engine::Node> CellAt(Engine::Vec2 screenPoint) const;
  void Move(Handle<Engine::Node> cell);

  bool _dragging = false;
  Engine::Vec2 _cellLargeSize{0};
  Handle<Engine::Tween> _fallback;
};
