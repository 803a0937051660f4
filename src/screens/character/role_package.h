// The bag: a row of page tabs over a grid of 8 by 10 cells, with one view an item laid over the cells it covers.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class Text;
}
class ItemSlot;

class RolePackage final : public Engine::Component {
 public:
  using Items = std::vector<Ref<LogicSer::Item>>;

  static constexpr int32_t cellXCount = 8;
  static constexpr int32_t cellYCount = 10;
  // The most tabs that a bag shows, whatever page count the server reports.
  static constexpr int32_t kMostPages = 50;

  // The cell of the grid at a coordinate, empty outside it, and the way back. Every item view reads them.
  static Handle<Engine::Node> XYChild(Engine::IntVec2 xy);
  static std::optional<Engine::IntVec2> ChildXY(Handle<Engine::Node> cell);

  // The counts, the tabs and the page shown.
  void Show();
  // The counts and the page shown, from the role model.
  void FlashCurPage();
  void FlashGoldVal();
  // Lays out one page, at most ten items a frame.
  static Engine::Routine loadPackContent(Handle<RolePackage> self, Items items);
  // The role model's side of using an item that runs for a time.
  static void UseItemFlash(const Ref<LogicSer::Item>& thisItem, int64_t useCnt);
  // Lets the player drag one item cell onto another to combine them.
  void itemEvent(Handle<ItemSlot> slot, const Ref<LogicSer::Item>& item);

  Handle<Engine::Node> content;
  Handle<Engine::Node> packIndexBtn;
  Handle<Engine::Node> packBigItemContent;
  Handle<Engine::Text> goldVal;
  Handle<Engine::Text> diamondVal;
  int32_t curIndex = 0;
  std::vector<Handle<Engine::Node>> packItemSlotList;
  Ref<LogicSer::Item> combineLastItem;
  Handle<Engine::Node> imgObj;

 private:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void SelectPage(int32_t index);
  Handle<Engine::Node> ViewAt(size_t index);
  int32_t PageCount() const;

  bool _started = false;
  Handle<Engine::RoutineRun> _layout;
};
