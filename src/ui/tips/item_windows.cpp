// The two states of a tips window that list items.
#include "content/resources_loader.h"
#include "engine/scene/node.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/lookup.h"
#include "ui/items/item_show.h"
#include "ui/items/item_slot.h"
#include "ui/tips/tips_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::ChangeType;

namespace {

constexpr int32_t kCellSize = 100;
constexpr int kRowsAFrame = 3;

// Rows outlive a showing, so the check mark left by an earlier pick is taken off here.
Handle<ItemSlot> ShowInRow(Handle<Node> row, const Ref<LogicSer::Item>& item) {
  const Handle<ItemSlot> cell = Utils::TryFindComponent<ItemSlot>(row);
  cell->Show(item)->SetSize(kCellSize, kCellSize)->SetCheck(false);
  return cell;
}

}  // namespace

void TipsNode::ItemShowWindows(const Items& items, const std::string& text, Action afterCall, Action cancelCall) {
  initAllNodeState();
  itemWin->SetActive(true);
  Utils::CloseAllChild(itemLayOut);
  if (cancelCall) {
    OfferTwoButtons();
    BindClosing(yesBtn, std::move(afterCall));
    BindClosing(noBtn, std::move(cancelCall));
  } else {
    OfferOneButton(afterCall, true);
  }
  ShowNotice(text);
  _givesWay = !afterCall && !cancelCall;
  if (!items.empty()) StartRoutine(loadList(itemLayOut, items));
}

// The list is taken by value because the routine goes on in later frames, when the caller's list
// may be gone.
Routine TipsNode::loadList(Handle<Node> content, Items items) {
  const Handle<Node> rowTemplate = ResourcesLoader::getItemSlotPrefab();
  int index = 0;
  for (const Ref<LogicSer::Item>& item : items) {
    if (item->changeType == ChangeType::Del) continue;
    Utils::ReloadViewListWithOldChild(content, &index, rowTemplate, [&](Handle<Node> row) {
      ShowInRow(row, item);
      Utils::ButtonEvent(row, [item] { extendItemShowCell::OpenDialog(item); });
    });
    // With index at 3 or 6 the routine rests until the next frame, so a long list is spread out
    // instead of built in one go.
    if (index % kRowsAFrame == 0) co_await NextFrame{};
  }
}

void TipsNode::ItemShowFunctionWin(const Items& items, const std::string& text,
                                   std::function<void(const Ref<LogicSer::Item>&)> itemSlotFunc, Action cancelCall) {
  initAllNodeState();
  itemWin->SetActive(true);
  Utils::CloseAllChild(itemLayOut);
  OfferTwoButtons();
  // The window is pooled, so a choice from its last showing would otherwise still count as picked.
  _selected = nullptr;
  _selectedCell = nullptr;

  // Bound with Bind and not BindClosing, since a click with nothing picked must leave the window
  // open.
  Bind(yesBtn, [this, itemSlotFunc = std::move(itemSlotFunc)] {
    if (!_selected) return ExtentOfTips::Fly("请先选择物品");
    // CloseTips puts the window back in the pool, and itemSlotFunc may open it again, which clears
    // _selected. The copy keeps the item through that.
    const Ref<LogicSer::Item> chosen = _selected;
    CloseTips();
    if (itemSlotFunc) itemSlotFunc(chosen);
  });
  BindClosing(noBtn, std::move(cancelCall));

  const Handle<Node> rowTemplate = ResourcesLoader::getItemSlotPrefab();
  int index = 0;
  for (const Ref<LogicSer::Item>& item : items) {
    if (item->changeType != ChangeType::Add) continue;
    Utils::ReloadViewListWithOldChild(itemLayOut, &index, rowTemplate, [&](Handle<Node> row) {
      const Handle<ItemSlot> cell = ShowInRow(row, item);
      Utils::ButtonEvent(row, [this, cell, item] {
        // The old mark goes before the new one is set, so a second click on the same cell leaves
        // it checked.
        if (_selectedCell) _selectedCell->SetCheck(false);
        cell->SetCheck(true);
        _selectedCell = cell;
        _selected = item;
      });
    });
  }
  ShowNotice(text);
}
