#include "screens/character/storage_page.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "foundation/buttons.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "net/logic_service.h"
#include "net/role_rules.h"
#include "net/server_data.h"
#include "screens/character/item_cells.h"
#include "ui/items/item_slot.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

using Items = ServerData::Items;
using Click = std::function<void(const Ref<Item>&)>;

Ref<Socket_Tcp> Net() { return LogicService::GetInstance()->net; }

// Best first; equals keep their order.
Items Sorted(Items items) {
  std::ranges::stable_sort(items, std::greater(), [](const Ref<Item>& item) { return Extend::ItemPoint(item); });
  return items;
}

// Every cell shows, and the first items take the first cells. A cell that the grid lacks is a copy of its first. The
// cells are not hidden and shown again on the way, which would cost the whole grid's components a turn each.
void ShowIn(Handle<Node> grid, const Items& items, const Click& click) {
  if (!grid || grid->ChildCount() == 0) return;
  const Handle<Node> first = grid->ChildAt(0);
  while (grid->ChildCount() < StoragePage::kCells) first->Instantiate(grid);

  const int shown = std::min<int>(std::ssize(items), StoragePage::kCells);
  for (int index = 0; index < grid->ChildCount(); ++index) {
    const Handle<Node> cell = grid->ChildAt(index);
    cell->SetActive(index < StoragePage::kCells);
    if (index >= shown) {
      if (cell->ChildCount() > 0) cell->ChildAt(0)->SetActive(false);
      continue;
    }
    const Ref<Item>& item = items[index];
    const Handle<ItemSlot> slot = CellIn(cell);
    slot->GetNode()->SetActive(true);
    slot->Show(item)->SetSize();
    Utils::ButtonEvent(slot->GetNode(), [click, item] { click(item); });
  }
}

}  // namespace

void StoragePage::Awake() {
  storageContent = Utils::FindNode(GetNode(), "storage/Viewport/Content");
  packageContent = Utils::FindNode(GetNode(), "package/Viewport/Content");
  // The bag changes with the server's notices too, which may come after this page's own answers.
  EventCenter::EM::Singleton().Add(EventCenter::EType::ItemChangeChange, this, [this] {
    if (GetNode()->IsActiveInTree()) Reload();
  });
}

void StoragePage::OnEnable() { Reload(); }

void StoragePage::Reload() {
  loadPackage();
  loadStorage();
}

void StoragePage::loadPackage() {
  const Ref<AccountInfo> role = ServerData::GetRoleData();
  Items equipment = role ? role->package->items : Items();
  std::erase_if(equipment, [](const Ref<Item>& item) { return !Extend::IsEquip(item); });
  ShowIn(packageContent, Sorted(std::move(equipment)), [self = Handle(this)](const Ref<Item>& item) {
    // A whole copy goes into storage, so that its ranks come back with it. The server's item push takes it out of
    // the bag.
    const auto fill = [item](ReqInsertItemToStorage& req) {
      req.itemUid = item->itemUUID;
      req.count = item->count;
    };
    const auto stored = [self, copy = MakeRef<Item>(*item)](const Ref<ResInsertItemToStorage>&) {
      ServerData::InsertToStorage(copy);
      if (self) self->Reload();
    };
    Net()->SendAndListen<ReqInsertItemToStorage, ResInsertItemToStorage>(MsgId::InsertItemToStorage, fill, stored,
                                                                         true);
  });
}

void StoragePage::loadStorage() {
  ShowIn(storageContent, Sorted(ServerData::GetStorage()), [self = Handle(this)](const Ref<Item>& item) {
    const auto fill = [item](ReqTakeItemFormStorage& req) {
      req.itemUid = item->itemUUID;
      req.count = item->count;
    };
    const auto taken = [self, item](const Ref<ResTakeItemFormStorage>&) {
      ServerData::DelFormStorage(item);
      if (self) self->Reload();
    };
    Net()->SendAndListen<ReqTakeItemFormStorage, ResTakeItemFormStorage>(MsgId::TakeItemFormStorage, fill, taken, true);
  });
}

DESCRIBE(StoragePage) {}
