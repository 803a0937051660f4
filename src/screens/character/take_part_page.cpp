/*
 * Lists the bag's equipment with check marks and sends the ids of the marked pieces to be broken
 * down. Showing the page marks every piece, a click flips one mark, and later bag changes redraw
 * the list with the marks that still apply. An id's presence in `chosen` is the mark; the stored
 * bool is not consulted. Dismantle asks for confirmation before it sends anything.
 */
#include "screens/character/take_part_page.h"

#include <algorithm>
#include <utility>

#include "content/resources_loader.h"
#include "engine/core/describe.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "foundation/settings.h"
#include "net/logic_service.h"
#include "net/role_rules.h"
#include "net/server_data.h"
#include "ui/items/item_slot.h"
#include "ui/tips/tips_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

// The request has no id of its own in the protocol; the operator names the one its servers answer.
constexpr const char* kMessageIdSetting = "dismantle.messageId";

}  // namespace

void TakePartPage::Awake() {
  Utils::HideOnClick(Utils::FindNode(GetNode(), "close"), GetNode());
  EventCenter::EM::Singleton().Add(EventCenter::EType::ItemChangeChange, this, [this] {
    // A hidden page can skip this, since OnEnable redraws it when it is shown again.
    if (GetNode()->IsActiveInTree()) Redraw(false);
  });
}

void TakePartPage::OnEnable() {
  Redraw(true);
  Utils::ButtonEvent(Utils::FindNode(GetNode(), "btn"), [self = Handle(this)] { self->Dismantle(); });
}

void TakePartPage::Redraw(bool chooseAll) {
  // The marks are rebuilt from the pieces still in the bag, so one that has left cannot be sent.
  // With 5 and 8 marked and a bag that now holds 8 and 9, only 8 stays marked; the newcomer 9
  // starts without a mark.
  const std::map<int64_t, bool> before = std::exchange(chosen, {});
  const Handle<Node> list = Utils::FindNode(GetNode(), "equipList/view/con");
  if (list) Utils::CloseAllChild(list);

  ServerData::Items items;
  // Sorting works on this local list, which leaves the bag's own order alone.
  if (const Ref<AccountInfo> role = ServerData::GetRoleData()) items = role->package->items;
  std::ranges::stable_sort(items, std::greater(), [](const Ref<Item>& item) { return Extend::ItemPoint(item); });
  int index = 0;
  for (const Ref<Item>& item : items) {
    if (!list || !Extend::IsEquip(item)) continue;
    const int64_t uid = item->itemUUID;
    const bool on = chooseAll || before.contains(uid);
    if (on) chosen[uid] = true;
    Utils::ReloadViewListWithOldChild(list, &index, ResourcesLoader::getItemSlotPrefab(), [&](Handle<Node> row) {
      const Handle<ItemSlot> slot = Utils::TryFindComponent<ItemSlot>(row);
      slot->Show(item)->SetCheck(on);
      Utils::ButtonEvent(row, [self = Handle(this), slot, uid] {
        // The state after the click: true when the id was not marked before.
        const bool flipped = !self->chosen.contains(uid);
        if (flipped) {
          self->chosen[uid] = true;
        } else {
          self->chosen.erase(uid);
        }
        slot->SetCheck(flipped);
      });
    });
  }
}

void TakePartPage::Dismantle() {
  if (chosen.empty()) return ExtentOfTips::Fly("当前没有选择任何分解物品");
  ExtentOfTips::Confirm("是否确定拆解选中物品", [self = Handle(this)] {
    if (!Settings::Has(kMessageIdSetting)) return ExtentOfTips::Fly("功能暂未开放");
    // A change of the bag while the question was open may have taken every chosen piece away.
    if (!self || self->chosen.empty()) return ExtentOfTips::Fly("当前没有选择任何分解物品");
    // The ids are collected when the player confirms, so marks changed while the answer is awaited
    // do not affect the request.
    std::vector<int64_t> uids;
    for (const auto& [uid, on] : self->chosen) uids.push_back(uid);
    const auto fill = [uids](ReqTakePartEquipRefine& req) { req.itemUid = uids; };
    const auto done = [self](const Ref<ResTakePartEquipRefine>&) {
      ExtentOfTips::Fly("分解成功", kYellow);
      // What is left keeps the marks the player gave it, as after any other change of the bag.
      if (self && self->GetNode()->IsActiveInTree()) self->Redraw(false);
    };
    LogicService::GetInstance()->net->SendAndListen<ReqTakePartEquipRefine, ResTakePartEquipRefine>(
        static_cast<MsgId>(Settings::Integer(kMessageIdSetting)), fill, done, true);
  });
}

DESCRIBE(TakePartPage) {}
