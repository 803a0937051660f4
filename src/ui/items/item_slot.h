// The small picture of one item that every list of items shows: icon, name, count, quality and a few marks.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class Image;
class Node;
class Text;
}  // namespace Engine
class SrcAnimator;

// Main thread only. The item a cell is shown is read, never kept; the operations that return the cell return this
// very one, so that callers chain them.
class ItemSlot final : public Engine::Component {
 public:
  // Finds the parts once; later calls do nothing.
  void get();

  // A null item hides the cell. An item without a row shows no name and no icon.
  Handle<ItemSlot> Show(const Ref<LogicSer::Item>& item);
  // For lists that know no more than an id and a count.
  Handle<ItemSlot> Show(int32_t itemId, int32_t itemCnt);

  Handle<ItemSlot> SetCheck(bool check);
  // After a `Show`, which finds the mark.
  void SetTakeMark(bool show);
  Handle<ItemSlot> SetWhite();
  Handle<ItemSlot> SetYellow();
  Handle<ItemSlot> SetBlack();
  Handle<ItemSlot> SetItemScale(Engine::Vec3 scale);
  // As large as the parent; a cell without one keeps its size.
  Handle<ItemSlot> SetSize();
  Handle<ItemSlot> SetSize(int32_t x, int32_t y);
  Handle<ItemSlot> SetSize(Engine::Vec2 size);
  Handle<ItemSlot> ResetSmallSize(int32_t size);
  // The ground of a quality from 0 to 5; the finest one shines. Any other level changes only the shine.
  void flashBg(int32_t lv);

  static constexpr const char* root = "animation/";
  static constexpr const char* bgImgRoot = "common/itemImg/";

 private:
  Handle<ItemSlot> Tint(Engine::Color color);

  Handle<Engine::Image> bgImg;
  Handle<Engine::Image> itemImg;
  Handle<SrcAnimator> effect;
  Handle<SrcAnimator> itemImgAnimation;
  Handle<Engine::Text> count;
  Handle<Engine::Text> lvUp;
  Handle<Engine::Text> itemName;
  bool _found = false;
  Handle<Engine::Node> check;
  Handle<Engine::Node> takeMark;
};
