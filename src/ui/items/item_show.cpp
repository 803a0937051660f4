#include "ui/items/item_show.h"

#include "content/tables/extend_of_config.h"
#include "content/tables/rows.h"
#include "engine/core/describe.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "foundation/optional_parts.h"
#include "foundation/pointer_events.h"
#include "ui/items/item_count_page.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::EquipType;
using LogicSer::Item;

namespace {

Handle<ItemShow> dialog;

// Up to two cards fill the width; from three on the content widens by one unit a card.
constexpr float kNarrowWidth = 720;
constexpr float kWideBase = 1078;
constexpr float kContentHeight = 200;

// Whether the node is one of the cards under `cards`, or part of one.
bool IsOnACard(Handle<Node> node, const Handle<Node>& cards) {
  for (; node; node = node->Parent()) {
    if (node->Parent() == cards) return true;
  }
  return false;
}

}  // namespace

Handle<ItemShow> ItemShow::GetInstance() { return dialog; }

void ItemShow::Awake() {
  dialog = this;
  const Handle<Node> self = GetNode();
  // The chooser rests hidden inside the dialog, so it would not wake before its first opening.
  if (const auto held = self->GetComponentInChildren<ItemCountPage>(true)) ItemCountPage::SetInstance(held);
  Utils::HideOnClick(Utils::FindNode(self, "bgMask"), self);
  self->SetActive(false);
  content = Utils::FindNode(self, "view/Viewport/Content");
  if (content) Utils::CloseAllChild(content);
  // The cards' scroll view covers most of the shade, so a tap beside the cards lands on it and closes the dialog
  // as the shade would.
  if (const Handle<Node> view = Utils::FindNode(self, "view"); view && content) {
    Utils::OnEvent(view, PointerEventKind::Click, [self, cards = content](const PointerEvent& tap) {
      if (!IsOnACard(tap.hit, cards)) self->SetActive(false);
    });
  }
  EventCenter::EM::Singleton().Add(EventCenter::EType::ItemChangeChange, this, [this] { OnItemsChanged(); });
}

Handle<ItemShowCell> ItemShow::OpenDailog(const std::vector<Ref<Item>>& list) {
  // The cards fill themselves as the dialog comes into view, so their items are set while it is hidden.
  GetNode()->SetActive(false);
  _where = nullptr;
  Utils::CloseAllChild(content);
  const float width = list.size() < 3 ? kNarrowWidth : static_cast<float>(list.size()) + kWideBase;
  content->SetSizeDelta({width, kContentHeight});

  Handle<ItemShowCell> first;
  const Handle<Node> cardTemplate = content->ChildCount() > 0 ? content->ChildAt(0) : nullptr;
  for (size_t i = 0; i < list.size(); ++i) {
    Utils::ReloadViewListWithOldChild(content, static_cast<int>(i), cardTemplate, [&](Handle<Node> node) {
      const Handle<ItemShowCell> card = node->GetComponent<ItemShowCell>();
      card->setWearing(i > 0);
      card->equip = list[i];
      if (i == 0) first = card;
    });
  }
  GetNode()->SetAsLastSibling();
  GetNode()->SetActive(true);
  Utils::ShowNode(ItemCountPage::GetInstance(), false);
  return first;
}

void ItemShow::Follow(Lookup where) { _where = std::move(where); }

void ItemShow::OnItemsChanged() {
  if (!_where || !GetNode()->IsActive()) return;
  const Ref<Item> now = _where();
  const Handle<ItemShowCell> card =
      content->ChildCount() > 0 ? content->ChildAt(0)->GetComponent<ItemShowCell>() : nullptr;
  if (!now || !card) return GetNode()->SetActive(false);
  card->ShowEquip(now);
  const Handle<ItemCountPage> chooser = ItemCountPage::GetInstance();
  if (chooser && chooser->GetNode()->IsActive()) chooser->SetMaxCount(now->count);
}

EquipType ItemShow::GetItemType(int32_t itemId) {
  const auto row = extendOfConfig::GetConfigById<PlanTable::Item>(itemId);
  return row ? static_cast<EquipType>(row->Type) : EquipType::ItemTypeRubbish;
}

Ref<Item> ItemShow::ItemOf(int32_t itemId, int64_t count) {
  const auto item = MakeRef<Item>();
  item->itemId = itemId;
  item->count = count;
  item->itemType = GetItemType(itemId);
  return item;
}

namespace extendItemShowCell {

Handle<ItemShowCell> OpenDialog(const Ref<Item>& item) {
  if (!dialog) return nullptr;
  return dialog->OpenDailog({item});
}

}  // namespace extendItemShowCell

DESCRIBE(ItemShow) {
  type.Static("GetInstance", &ItemShow::GetInstance).Static("GetItemType", &ItemShow::GetItemType);
  type.Method("OpenDailog", &ItemShow::OpenDailog);
}
