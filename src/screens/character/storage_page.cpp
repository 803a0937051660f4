#include "screens/character/storage_page.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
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

// Every cell shows, empty, and the first items take the first cells.
void ShowIn(Handle<Node> grid, const Items& items, const Click& click) {
  if (!grid || grid->ChildCount() == 0) return;
  for (int index = 0; index < StoragePage::kCells;) {
    Utils::ReloadViewListWithOldChild(grid, &index, [](Handle<Node> cell) {
      if (cell->ChildCount() > 0) cell->ChildAt(0)->SetActive(false);
    });
  }
  const int shown = std::min<int>(std::ssize(items), StoragePage::kCells);
  for (int index = 0; index < shown; ++index) {
    const Ref<Item>& item = items[index];
    const Handle<ItemSlot> slot = CellIn(grid->ChildAt(index));
    slot->GetNode()->SetActive(true);
    slot->Show(item)->SetSize();
    Utils::ButtonEvent(slot->GetNode(), [click, item] { click(item); });
  }
}

}  // namespace

void StoragePage::Awake() {
  storageContent = Utils::FindNode(GetNode(), "storage/Viewport/Content");
  packageContent = Utils::FindNode(GetNode(), "package/Viewport/Content");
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
