/*
 * Shows one bag item as a view spanning its cells on the grid, and lets the player drag it to
 * another place. SetItemBean fills the view from the item's record, sizes it and lays it on its
 * starting cell. A drag moves only the view; the drop looks for a cell where the item fits and
 * asks the logic server. The record and the remembered cell change once the server agrees, so
 * until then the view can return to where it was. A click outside a drag opens the item's menu.
 */
#include "screens/character/equip_slot_suit.h"

#include <glm/common.hpp>

#include <algorithm>

#include "content/resources_loader.h"
#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/input/pointer_event.h"
#include "engine/layout/grid_layout.h"
#include "engine/scene/camera.h"
#include "engine/tween/tween.h"
#include "foundation/colors.h"
#include "foundation/lookup.h"
#include "foundation/numbers.h"
#include "foundation/pointer_events.h"
#include "foundation/widget_tweens.h"
#include "foundation/wrapping.h"
#include "net/logic_service.h"
#include "net/role_rules.h"
#include "net/server_data.h"
#include "screens/character/role_package.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::Item;

namespace {

// How long a dropped view waits for the server's answer before it goes back to its last cell.
constexpr float kFallbackSeconds = 0.2f;
constexpr float kEquipmentScale = 1.5f;
// Between a view's top-left corner and its cell's.
constexpr float kInset = 2;
constexpr Color kWearable{0, 0, 0, 0.5f};

// What a server may report as a size, brought within one page.
IntVec2 CellsOf(const Ref<LogicSer::Position>& size) {
  // An item without a size counts as a single cell.
  if (!size) return {1, 1};
  return {std::clamp(size->x, 1, RolePackage::cellXCount), std::clamp(size->y, 1, RolePackage::cellYCount)};
}

IntVec2 CellOf(const Ref<LogicSer::Position>& place) { return place ? IntVec2(place->x, place->y) : IntVec2(-1); }

}  // namespace

// The lookups run once, on the first fill. The grid is searched for from the parent, so the view
// must already hang beside it by then.
void EquipSlotSuit::AwakeInit() {
  if (std::exchange(init, true)) return;
  const Handle<Node> self = GetNode();
  redBg = Utils::HexToColor("e6001280");
  noEquip = Utils::FindType<Text>(self, "not");
  itemImg = Utils::FindType<Image>(self, "img");
  itemCount = Utils::FindType<Text>(self, "val");
  bgImg = self->GetComponent<Image>();
  layout = Utils::FindType<GridLayout>(self->Parent(), "Content");
}

void EquipSlotSuit::SetItemBean(const Ref<Item>& item) {
  AwakeInit();
  if (noEquip) noEquip->GetNode()->SetActive(false);
  GetNode()->SetActive(true);
  if (bgImg) bgImg->SetColor(Extend::CheckCanEquip(item) ? kWearable : redBg);
  thisItem = item;
  if (itemCount) {
    itemCount->GetNode()->SetActive(item->count > 1);
    if (item->count > 1) itemCount->SetText(Utils::NumShow(item->count));
  }
  // Both come before FlashSlot and UpdatePosition: the first sizes the view from sizeRect, and the
  // second needs that size to line up the corners.
  sizeRect = CellsOf(item->sizeRect);
  startAix = CellOf(item->startAxis);
  if (itemImg) {
    itemImg->SetSprite(ResourcesLoader::LoadItemImg(item->itemId));
    itemImg->GetNode()->SetActive(itemImg->GetSprite() != nullptr);
    itemImg->SetNativeSize();
    itemImg->GetNode()->SetLocalScale(Vec3(Extend::IsEquip(item) ? kEquipmentScale : 1.f));
  }
  FlashSlot();
  if (const Handle<Node> cell = RolePackage::XYChild(startAix)) UpdatePosition(cell);
}

void EquipSlotSuit::FlashSlot() {
  const Vec2 pitch = layout ? layout->CellSize() + layout->Spacing() : Vec2(0);
  // With a pitch of 64 and a sliceSize of 4 each way, an item of 2 by 3 cells is 120 by 180.
  GetNode()->SetSize((pitch - sliceSize) * Vec2(sizeRect));
  const Handle<Node> self = GetNode();
  Utils::OnEvent(self, PointerEventKind::Drag, [this](const PointerEvent& event) { OnDragged(event); });
  Utils::OnEvent(self, PointerEventKind::EndDrag, [this](const PointerEvent& event) { OnDropped(event); });
  Utils::OnEvent(self, PointerEventKind::Click, [this](const PointerEvent&) {
    if (!_dragging) itemEventSlotClickEvent();
  });
  _dragging = false;
  _cellLargeSize = pitch / 2.f;
}

void EquipSlotSuit::UpdatePosition(Handle<Node> cell) {
  // No cell means back to the last one; a view that never had one stays where it is.
  if (!cell) cell = lastSlotParent;
  if (!cell) return;
  lastSlotParent = cell;
  const Vec2 half = GetNode()->Size() / 2.f;
  const Vec2 cellHalf = cell->Size() / 2.f;
  const Vec3 at = cell->LocalPosition();
  // Positions are of middles, and y falls downwards. A 120 by 180 view on a 60 by 60 cell at (30,
  // -30) goes to (62, -92), which puts its left edge at 2 and its top at -2, the inset from the
  // cell's corner.
  GetNode()->SetLocalPosition({at.x + (half.x - cellHalf.x + kInset), at.y - (half.y - cellHalf.y + kInset), 0});
}

// Start (3, 1) with size (2, 2) gives (3, 1), (3, 2), (4, 1) and (4, 2).
std::vector<IntVec2> EquipSlotSuit::AllBlockLocation(IntVec2 start, IntVec2 size) {
  std::vector<IntVec2> cells;
  // Another item's start is the server's number, so the cells past it wrap; from the end of the numbers they land
  // far from the grid either way.
  for (int i = 0; i < size.x; ++i) {
    for (int j = 0; j < size.y; ++j) cells.emplace_back(Utils::WrapAdd(start.x, i), Utils::WrapAdd(start.y, j));
  }
  return cells;
}

// True means that no other item with the same packSlot covers any of the cells. Without role data
// or an item there is nothing to compare, and the answer is true as well.
bool EquipSlotSuit::CheckPointBlock(const std::vector<IntVec2>& cells) const {
  const auto role = ServerData::GetRoleData();
  if (!role || !thisItem) return true;
  for (const Ref<Item>& other : role->package->items) {
    // The item may always lie over the cells it leaves.
    if (other == thisItem || other->packSlot != thisItem->packSlot) continue;
    for (const IntVec2 covered : AllBlockLocation(CellOf(other->startAxis), CellsOf(other->sizeRect))) {
      if (std::ranges::find(cells, covered) != cells.end()) return false;
    }
  }
  return true;
}

void EquipSlotSuit::OnDragged(const PointerEvent& event) {
  // The dragged item goes over the others, and lies as it would over the cell under the finger, so that it lands
  // where it is seen.
  if (!std::exchange(_dragging, true)) GetNode()->SetAsLastSibling();
  const Handle<Node> parent = GetNode()->Parent();
  const Vec2 touch = parent->WorldToLocal(Vec2(Camera::ScreenToWorld(Vec3(event.position, 0))));
  const Vec2 half = GetNode()->Size() / 2.f;
  const Vec2 cellHalf = layout ? layout->CellSize() / 2.f : Vec2(0);
  GetNode()->SetLocalPosition2D(touch + Vec2(half.x - cellHalf.x + kInset, -(half.y - cellHalf.y + kInset)));
}

// Finds the cell near the point from which the item still fits on the page: two columns wide, it
// is refused in the last column, where only one remains. Cells under other items are not ruled out
// here; the server's answer settles that.
Handle<Node> EquipSlotSuit::CellAt(Vec2 screenPoint) const {
  if (!layout) return nullptr;
  for (const Handle<Node> cell : layout->GetNode()->ChildrenView()) {
    const Vec2 gap = glm::abs(Vec2(Camera::WorldToScreen(cell->WorldPosition())) - screenPoint);
    if (gap.x > _cellLargeSize.x || gap.y > _cellLargeSize.y) continue;
    const auto xy = RolePackage::ChildXY(cell);
    if (!xy) continue;
    if (RolePackage::cellXCount - xy->x >= sizeRect.x && RolePackage::cellYCount - xy->y >= sizeRect.y) return cell;
  }
  return nullptr;
}

void EquipSlotSuit::OnDropped(const PointerEvent& event) {
  _dragging = false;
  const Handle<Node> cell = CellAt(event.position);
  // Dropped away from the grid, or where it would stick out, the item returns without a request.
  if (!cell) return UpdatePosition(nullptr);
  Move(cell);
}

// The cell must be one that ChildXY can place, as those from CellAt are.
void EquipSlotSuit::Move(Handle<Node> cell) {
  const IntVec2 xy = *RolePackage::ChildXY(cell);
  // An earlier drop's timer would otherwise pull the view back in the middle of this wait.
  if (_fallback) _fallback->Kill();
  _fallback = Utils::WaitForSeconds(GetNode(), kFallbackSeconds);
  // The remembered cell is still the old one here. An agreement that comes after the timer still
  // moves the view to the new cell.
  _fallback->OnComplete([this] { UpdatePosition(nullptr); });

  const Ref<Item> item = thisItem;
  // This one refers to locals of Move and so must run before Move returns; the answer's handler
  // holds copies, since it runs later.
  const auto fill = [&](LogicSer::ReqMoveItem& req) {
    req.itemUid = item->itemUUID;
    req.packIndex = item->packSlot;
    req.startAxis = Extend::Convert(Vec2(xy));
  };
  const Handle<EquipSlotSuit> self = this;
  const auto land = [self, item, xy, cell](const Ref<LogicSer::ResMoveItem>& res) {
    if (!self) return;
    if (self->_fallback) self->_fallback->Kill();
    // The record takes its new place even if the view now shows something else, so the next fill
    // from it starts at the right cell.
    if (res && res->canSet) item->startAxis = Extend::Convert(Vec2(xy));
    // The view may show another item by now, which this answer does not move.
    if (self->thisItem != item) return;
    if (res && res->canSet) {
      self->startAix = xy;
      self->UpdatePosition(cell);
    } else {
      // A refusal or an empty answer may mean that the bag shown is out of date, so the page is
      // drawn again too.
      self->UpdatePosition(nullptr);
      if (const auto bag = UIManager::GetUI<RolePackage>(UIManager::UIType::RolePackage)) bag->FlashCurPage();
    }
  };
  LogicService::GetInstance()->net->SendAndListen<LogicSer::ReqMoveItem, LogicSer::ResMoveItem>(
      LogicSer::MsgId::MoveItem, fill, land, true);
}

DESCRIBE(EquipSlotSuit) {
  type.Field("sliceSize", &EquipSlotSuit::sliceSize);
  type.Method("SetItemBean", &EquipSlotSuit::SetItemBean).Method("UpdatePosition", &EquipSlotSuit::UpdatePosition);
  type.Method("itemEventSlotClickEvent", &EquipSlotSuit::itemEventSlotClickEvent);
}
