/*
 * Draws the bag from the role model and gives each item of the chosen page a view. Show prepares
 * the tabs and ends in FlashCurPage, which settles on a valid tab and raises its change event; the
 * tab's handler calls SelectPage, which gathers the page's items and starts loadPackContent over
 * several frames. The views are kept and reused from page to page. The grid's cells sit in one
 * static table that Awake fills, so the coordinate lookups find nothing before then.
 */
#include "screens/character/role_package.h"

#include <algorithm>
#include <array>

#include "content/resources_loader.h"
#include "content/tables/extend_of_config.h"
#include "content/tables/rows.h"
#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/clocks.h"
#include "foundation/durations.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "foundation/numbers.h"
#include "foundation/pointer_events.h"
#include "foundation/positions.h"
#include "foundation/wrapping.h"
#include "net/server_data.h"
#include "screens/character/equip_slot_suit.h"
#include "ui/items/item_slot.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::Item;

namespace {

constexpr int kCells = RolePackage::cellXCount * RolePackage::cellYCount;
// The layout pauses for a frame after this many views, which spreads the cost of instantiating
// them.
constexpr int kViewsAFrame = 10;

// Month cards and double time are the two items whose use runs for a while.
constexpr int32_t kMonthCard = 2;
constexpr int32_t kDoubleTime = 1;
constexpr int64_t kMonthCardDays = 30;

// One table serves the whole program, which lets item views look up cells without a handle to the
// bag. A second bag that woke would replace the first one's cells.
std::array<Handle<Node>, kCells>& Cells() {
  static std::array<Handle<Node>, kCells> cells;
  return cells;
}

}  // namespace

Handle<Node> RolePackage::XYChild(IntVec2 xy) {
  if (xy.x < 0 || xy.x >= cellXCount || xy.y < 0 || xy.y >= cellYCount) return nullptr;
  // Cells are numbered row by row: (3, 2) is 3 + 8 * 2 = 19, and ChildXY turns 19 back into 19 % 8
  // = 3 and 19 / 8 = 2.
  return Cells()[xy.x + cellXCount * xy.y];
}

std::optional<IntVec2> RolePackage::ChildXY(Handle<Node> cell) {
  const auto& cells = Cells();
  const auto found = std::find(cells.begin(), cells.end(), cell);
  // The empty handle needs its own test, because entries not yet filled are empty too and would
  // match it.
  if (!cell || found == cells.end()) return std::nullopt;
  const int index = static_cast<int>(found - cells.begin());
  return IntVec2(index % cellXCount, index / cellXCount);
}

void RolePackage::Awake() {
  const Handle<Node> self = GetNode();
  goldVal = Utils::FindType<Text>(self, "goldVal");
  diamondVal = Utils::FindType<Text>(self, "diamondVal");
  // The sell settings wake once, and hide themselves.
  if (const Handle<Node> sellPage = self->Find("itemSellPage")) {
    Utils::ButtonEvent(Utils::FindNode(self, "btnGroup/sellBtn"), [sellPage] { sellPage->SetActive(true); });
    sellPage->SetActive(true);
  }

  content = Utils::FindNode(self, "itemContent/Content");
  packBigItemContent = Utils::FindNode(self, "itemContent");
  packIndexBtn = Utils::FindNode(self, "listOfPack/Viewport/Content");
  const Handle<Node> cellTemplate = content->ChildAt(0);
  for (int index = 0; index < kCells; ++index) {
    Utils::ReloadViewListWithOldChild(content, index, cellTemplate,
                                      [index](Handle<Node> cell) { Cells()[index] = cell; });
  }

  UIManager::SetUI(self, UIManager::UIType::RolePackage, false);
  const Handle<Node> takePart = Utils::FindNode(self, "btnGroup/takePartBtn");
  const UIManager::Gate gate = UIManager::CheckUnlockSystem(takePart, UIManager::SystemType::TakePart, false);
  // The gate is asked at each click, so the page opens as soon as the system is unlocked, without
  // binding the button again.
  Utils::ButtonEvent(takePart, [self, gate] {
    if (!gate()) return;
    if (const Handle<Node> page = self->Find("equipTakePartPage")) page->SetActive(true);
  });
  Utils::FindNode(self, "btnGroup/onekey");
  // The server's notice of changed items may follow the answer that redrew the page, and it alone says what was
  // sold, used or worn, and what the coins and ingots come to.
  EventCenter::EM::Singleton().Add(EventCenter::EType::ItemChangeChange, this, [this] {
    // A hidden bag skips the redraw, since OnEnable shows it afresh when it opens. Before Start
    // the tabs may not be made yet.
    if (_started && GetNode()->IsActiveInTree()) FlashCurPage();
  });
  // The page chosen last was the last role's; the next one opens its bag on the first.
  EventCenter::EM::Singleton().Add(UIManager::kGameEntered, this, [this] { curIndex = 0; });
}

void RolePackage::Start() {
  _started = true;
  Show();
}

void RolePackage::OnEnable() {
  // The first showing waits for the first frame, as the views need the grid laid out.
  if (_started) Show();
}

int32_t RolePackage::PageCount() const {
  const auto role = ServerData::GetRoleData();
  // Without a role there are no pages, and the limits turn a negative size into 0 and a size of 80
  // into 50.
  return role ? std::clamp(role->package->packSize, 0, kMostPages) : 0;
}

void RolePackage::Show() {
  FlashGoldVal();
  const int32_t pages = PageCount();
  if (pages == 0) Utils::CloseAllChild(packIndexBtn);
  const Handle<Node> tabTemplate = packIndexBtn->ChildAt(0);
  for (int32_t i = 0; i < pages; ++i) {
    Utils::ReloadViewListWithOldChild(packIndexBtn, i, tabTemplate, [this, i](Handle<Node> tab) {
      if (const auto label = Utils::FindType<Text>(tab, "Text")) label->SetText(std::to_string(i + 1));
      const Handle<Toggle> toggle = tab->GetComponent<Toggle>();
      // Show runs many times over the same tabs; without clearing, a kept tab would gather another
      // handler each time and lay out its page more than once.
      toggle->onValueChanged.Clear();
      toggle->onValueChanged.Add([this, i](bool on) {
        if (on) SelectPage(i);
      });
    });
  }
  FlashCurPage();
}

void RolePackage::FlashCurPage() {
  FlashGoldVal();
  // Tabs are made by `Show`, which may not have heard of a larger bag yet.
  const int32_t pages = std::min(PageCount(), packIndexBtn->ChildCount());
  if (pages == 0) {
    // A layout still running would go on filling views after they are hidden here, so it is
    // stopped first.
    if (_layout) _layout->Stop();
    for (const Handle<Node> view : packItemSlotList) view->SetActive(false);
    return;
  }
  // The bag may have shrunk since the page was chosen: index 4 with three pages left becomes 2.
  curIndex = std::clamp(curIndex, 0, pages - 1);
  const Handle<Toggle> tab = packIndexBtn->ChildAt(curIndex)->GetComponent<Toggle>();
  // Setting the tab silently and then raising the event by hand runs SelectPage exactly once from
  // here, even when the tab was already on. This is how a redraw of the current page comes about.
  tab->SetOnSilently(true);
  tab->onValueChanged.Raise(true);
}

void RolePackage::FlashGoldVal() {
  if (goldVal) goldVal->SetText("金币:" + Utils::NumShow(ServerData::goldCnt()));
  if (diamondVal) diamondVal->SetText("钻石:" + Utils::NumShow(ServerData::diamondCnt()));
}

void RolePackage::SelectPage(int32_t index) {
  curIndex = index;
  Items items;
  if (const auto role = ServerData::GetRoleData()) {
    // The references are copied into a list of their own, so changes to the bag's list during the
    // layout cannot disturb the loop.
    std::ranges::copy_if(role->package->items, std::back_inserter(items),
                         [index](const Ref<Item>& item) { return item->packSlot == index; });
  }
  // The page chosen last wins over one still being laid out.
  if (_layout) _layout->Stop();
  // The UI manager runs the routine when there is one, and the bag itself otherwise. As that host
  // can outlive the bag, the routine holds a handle and tests it.
  const Handle<UIManager> host = UIManager::GetInstance();
  _layout =
      (host ? Handle<Component>(host) : Handle<Component>(this))->StartRoutine(loadPackContent(this, std::move(items)));
}

// The pool grows by one view at a time, which suffices because the layout asks for indexes in
// order from 0; views are never removed from it.
Handle<Node> RolePackage::ViewAt(size_t index) {
  if (index < packItemSlotList.size()) return packItemSlotList[index];
  const Handle<Node> view = ResourcesLoader::LoadPrefab("item/equipMaskSlot")->Instantiate(packBigItemContent);
  packItemSlotList.push_back(view);
  return view;
}

Routine RolePackage::loadPackContent(Handle<RolePackage> self, Items items) {
  // Everything is hidden first, so that views left over from a fuller page do not stay on show:
  // after 12 items, a page of 5 leaves seven hidden.
  for (const Handle<Node> view : self->packItemSlotList) view->SetActive(false);
  co_await NextFrame{};
  for (size_t k = 0; k < items.size(); ++k) {
    // The bag may have been destroyed during either wait, so the handle is tested before each use.
    if (!self) co_return;
    self->ViewAt(k)->GetComponent<EquipSlotSuit>()->SetItemBean(items[k]);
    // With 25 items the waits come after the 10th and the 20th.
    if ((k + 1) % kViewsAFrame == 0) co_await NextFrame{};
  }
}

void RolePackage::UseItemFlash(const Ref<Item>& thisItem, int64_t useCnt) {
  if (thisItem->itemType != LogicSer::EquipType::ItemTypeItem) return;
  const auto row = extendOfConfig::GetConfigById<PlanTable::Item>(thisItem->itemId);
  const auto role = ServerData::GetRoleData();
  if (!row || !role) return;
  const int64_t now = Utils::CurTimeOfSeconds();
  if (row->Shape == kMonthCard) {
    // A card that has run out counts from now, not from its old end. With ten days left, using two
    // cards gives an end 10 + 2 * 30 = 70 days away.
    if (role->monthCardSecLeft < now) role->monthCardSecLeft = now;
    // The end and the count are the server's numbers, so the sum wraps as its own would.
    role->monthCardSecLeft =
        Utils::WrapAdd(role->monthCardSecLeft, Utils::WrapMul(useCnt, Utils::OneDaySec * kMonthCardDays));
    role->monthCardUser = true;
  } else if (row->Shape == kDoubleTime) {
    if (role->leftDoubleTime < now) role->leftDoubleTime = now;
  }
}

// Binds the cell's pointer events. The drag moves a copy of the picture, so the cell keeps its
// own, and imgObj holds that copy for whichever cell is being dragged.
void RolePackage::itemEvent(Handle<ItemSlot> slot, const Ref<Item>& item) {
  const Handle<Node> cell = slot->GetNode();
  Utils::OnEvent(cell, PointerEventKind::Drag, [this, cell](const PointerEvent&) {
    // Drag events keep coming while the pointer moves, so only the first one makes the copy.
    if (!imgObj) {
      imgObj = cell->At("itemMask/item")->Instantiate(GetNode());
      const Handle<Image> picture = imgObj->GetComponent<Image>();
      // Unmasked, the picture can be seen outside the cell's mask; not blocking the pointer, it
      // lets the cells beneath it go on receiving their enter and exit events.
      picture->SetMaskable(false);
      picture->SetBlocksPointer(false);
      picture->SetNativeSize();
    }
    imgObj->SetLocalPosition2D(Utils::CurClickPosition(GetNode(), true));
  });
  Utils::OnEvent(cell, PointerEventKind::EndDrag, [this, item](const PointerEvent&) {
    if (imgObj) imgObj->Destroy();
    imgObj = nullptr;
    // The notice needs another item of a different itemId; dropping on the item itself or on one
    // of its kind stays silent.
    if (combineLastItem && combineLastItem != item && combineLastItem->itemId != item->itemId) {
      ExtentOfTips::Fly("不同类装备无法合成");
    }
  });
  const auto pointedAt = [this, item](const PointerEvent&) { combineLastItem = item; };
  Utils::OnEvent(cell, PointerEventKind::Enter, pointedAt);
  Utils::OnEvent(cell, PointerEventKind::Exit, pointedAt);
}

DESCRIBE(RolePackage) {
  type.Method("Show", &RolePackage::Show).Method("FlashCurPage", &RolePackage::FlashCurPage);
  type.Method("FlashGoldVal", &RolePackage::FlashGoldVal).Static("UseItemFlash", &RolePackage::UseItemFlash);
  type.Field("curIndex", &RolePackage::curIndex);
}
