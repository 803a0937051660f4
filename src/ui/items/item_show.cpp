#include "ui/items/item_show.h"

#include <fmt/format.h>

#include "content/tables/config_manager.h"
#include "content/tables/extend_of_config.h"
#include "content/tables/rows.h"
#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "engine/input/event_trigger.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/lookup.h"
#include "foundation/pointer_events.h"
#include "foundation/texts.h"
#include "net/role_rules.h"
#include "net/server_data.h"
#include "ui/behaviours/btn_press.h"
#include "ui/items/attribute_lines.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::EquipType;
using LogicSer::Item;

namespace {

Handle<ItemShow> dialog;
Handle<ItemCountPage> chooser;

// Up to two cards fill the width; from three on the content widens by one unit a card.
constexpr float kNarrowWidth = 720;
constexpr float kWideBase = 1078;
constexpr float kContentHeight = 200;

constexpr const char* kRequirementNames[] = {"所需力量{0}", "所需敏捷{0}", "所需体力{0}", "所需智力{0}"};

int32_t PowerOf(const LogicSer::RolePowerAttribute& power, int32_t kind) {
  switch (kind) {
    case 1: return power.strength;
    case 2: return power.agile;
    case 3: return power.health;
    default: return power.knowledge;
  }
}

// The level's attributes with the points the player has added; nothing before a role has logged in.
Ref<LogicSer::RolePowerAttribute> RolePower() {
  const Ref<LogicSer::AccountInfo> role = ServerData::GetRoleData();
  if (!role) return MakeRef<LogicSer::RolePowerAttribute>();
  return Extend::Add(ServerData::getLevelAttribute(), role->extraAttribute);
}

// One line an entry, red while the role falls short of it.
std::string EquipRequirements(const PlanTable::Item& row) {
  const Ref<LogicSer::RolePowerAttribute> power = RolePower();
  std::string lines;
  for (const std::string& entry : row.NeedLevel) {
    const Extend::Requirement need = Extend::SplitAttribute(entry);
    if (need.kind < 1 || need.kind > 4) continue;
    const std::string line = fmt::format(fmt::runtime(kRequirementNames[need.kind - 1]), need.value) + "\n";
    lines += Utils::ColorText(line, PowerOf(*power, need.kind) < need.value ? "red" : "green");
  }
  return lines;
}

// A book names the level it is read at in its first entry.
std::string BookRequirement(const PlanTable::Item& row) {
  if (row.NeedLevel.empty()) return "";
  return fmt::format("需求等级:{}", row.NeedLevel[0]);
}

// Whether the node is one of the cards under `cards`, or part of one.
bool IsOnACard(Handle<Node> node, const Handle<Node>& cards) {
  for (; node; node = node->Parent()) {
    if (node->Parent() == cards) return true;
  }
  return false;
}

void SetText(const Handle<Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

}  // namespace

// ---- The card

void ItemShowCell::Awake() {
  const Handle<Node> self = GetNode();
  itemName = Utils::FindType<Text>(self, "nameString");
  itemNeed = Utils::FindType<Text>(self, "needString");
  itemDesc = Utils::FindType<Text>(self, "desc/Viewport/Content/Text");
  baseAttributeContent = Utils::FindNode(self, "attribute1/Viewport/Content");
  superAttributeContent = Utils::FindNode(self, "attribute2/Viewport/Content");
  baseAttribute = Utils::FindNode(self, "attribute1");
  superAttribute = Utils::FindNode(self, "attribute2");
  btnGroup = Utils::FindNode(self, "btnGroup");
  if (btnGroup) Utils::CloseAllChild(btnGroup);
}

void ItemShowCell::OnEnable() { Fill(); }

void ItemShowCell::OnDisable() {
  if (btnGroup) Utils::CloseAllChild(btnGroup);
  actionList.clear();
  curHeigh = normalSize;
  GetNode()->SetSize({GetNode()->Size().x, curHeigh});
  for (const Handle<Node> page : {baseAttribute, superAttribute}) {
    if (page) page->SetActive(true);
  }
}

void ItemShowCell::Fill() {
  const auto row = equip ? extendOfConfig::GetConfigById<PlanTable::Item>(equip->itemId) : nullptr;
  if (!row) {
    // Of no item, or one that the tables do not know, nothing is told; least of all what the card showed before.
    for (const Handle<Text>& text : {itemName, itemNeed, itemDesc}) SetText(text, "");
    if (baseAttributeContent) Utils::CloseAllChild(baseAttributeContent);
    return;
  }
  SetText(itemName, row->Name);
  const auto desc = PlanTable::ConfigManager::GetInstance().GetItemDescByItemName(row->Name);
  SetText(itemDesc, fmt::format("出售价格:{}\n{}", row->Price, desc.value_or("")));

  if (!Extend::IsEquip(equip)) {
    closePage(baseAttribute);
    closePage(superAttribute);
    SetText(itemNeed, equip->itemType == EquipType::ItemTypeBook ? BookRequirement(*row) : "");
    return;
  }
  SetText(itemNeed, EquipRequirements(*row));
  const auto base = MakeRef<LogicSer::Attribute>();
  Extend::ReadItemCnf(base, row);
  if (baseAttributeContent && baseAttributeContent->ChildCount() > 0) {
    extendItemShowCell::PutAttributeInContentView(baseAttributeContent, baseAttributeContent->ChildAt(0), base);
  }
  closePage(superAttribute);
}

void ItemShowCell::closePage(Handle<Node> page) {
  if (!page || !page->IsActive()) return;
  curHeigh -= page->Size().y;
  GetNode()->SetSize({GetNode()->Size().x, curHeigh});
  page->SetActive(false);
}

void ItemShowCell::setWearing(bool wearing) {
  if (const Handle<Node> badge = GetNode()->Find("wearing")) badge->SetActive(wearing);
}

void ItemShowCell::AddBtnEvent(Action action, const std::string& btnName) {
  const auto close = [action = std::move(action)] {
    if (dialog) dialog->GetNode()->SetActive(false);
    if (action) action();
  };
  actionList.push_back({close, btnName});
  RedrawButtons();
}

void ItemShowCell::AddBtnEvent(CountAction action, const std::string& btnName) {
  const auto choose = [this, action = std::move(action)] {
    if (chooser) chooser->OpenCountPage(equip ? equip->count : 0, action);
  };
  actionList.push_back({choose, btnName});
  RedrawButtons();
}

void ItemShowCell::RedrawButtons() {
  if (!btnGroup || btnGroup->ChildCount() == 0) return;
  const Handle<Node> buttonTemplate = btnGroup->ChildAt(0);
  for (size_t k = 0; k < actionList.size(); ++k) {
    Utils::ReloadViewListWithOldChild(btnGroup, static_cast<int>(k), buttonTemplate, [&](Handle<Node> button) {
      if (const auto label = Utils::FindType<Text>(button, "val")) label->SetText(actionList[k].label);
      Utils::ButtonEvent(button, actionList[k].invoke);
    });
  }
}

// ---- The dialog

Handle<ItemShow> ItemShow::GetInstance() { return dialog; }

void ItemShow::Awake() {
  dialog = this;
  const Handle<Node> self = GetNode();
  // The chooser rests hidden inside the dialog, so it would not wake before its first opening.
  if (const auto held = self->GetComponentInChildren<ItemCountPage>(true)) chooser = held;
  Utils::ButtonEvent(Utils::FindNode(self, "bgMask"), [self] { self->SetActive(false); });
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
}

Handle<ItemShowCell> ItemShow::OpenDailog(const std::vector<Ref<Item>>& list) {
  // The cards fill themselves as the dialog comes into view, so their items are set while it is hidden.
  GetNode()->SetActive(false);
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
  if (chooser) chooser->GetNode()->SetActive(false);
  return first;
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

// ---- The count chooser

Handle<ItemCountPage> ItemCountPage::GetInstance() { return chooser; }

void ItemCountPage::Awake() { chooser = this; }

void ItemCountPage::OpenCountPage(int64_t maxCount, CountAction countInvoke) {
  GetNode()->SetActive(true);
  _count = 1;
  _step = 1;
  _maxCount = maxCount;
  _countInvoke = std::move(countInvoke);
  if (!_countText) _countText = Utils::FindType<Text>(GetNode(), "count");
  ShowCount();
  Hold(Utils::FindNode(GetNode(), "count/desc"), [this] { Raise(); });
  Hold(Utils::FindNode(GetNode(), "count/add"), [this] { Lower(); });
  Utils::ButtonEvent(Utils::FindNode(GetNode(), "bg"), [self = GetNode()] { self->SetActive(false); });
  Utils::ButtonEvent(Utils::FindNode(GetNode(), "btn"), [this] {
    // A copy, since the action may open the chooser again.
    const CountAction invoke = _countInvoke;
    if (invoke) invoke(_count);
    if (dialog) dialog->GetNode()->SetActive(false);
    GetNode()->SetActive(false);
  });
}

void ItemCountPage::Raise() {
  _count = _count + _step > _maxCount ? _maxCount : _count + _step;
  ++_step;
  ShowCount();
}

void ItemCountPage::Lower() {
  // A raise may have brought the count to the server's, which can be the smallest number of all.
  _count = _count > _step ? _count - _step : 1;
  ++_step;
  ShowCount();
}

void ItemCountPage::ShowCount() { SetText(_countText, std::to_string(_count)); }

// Holding a control repeats it; letting go starts the steps over.
void ItemCountPage::Hold(Handle<Node> control, Engine::Action repeat) {
  if (!control) return;
  Utils::OnPress(control, std::move(repeat), kRepeatMillis);
  control->GetComponent<BtnPress>()->OnPressCancel([this] { Release(); });
}

namespace extendItemShowCell {

Handle<ItemShowCell> OpenDialog(const Ref<Item>& item) {
  if (!dialog) return nullptr;
  return dialog->OpenDailog({item});
}

}  // namespace extendItemShowCell

DESCRIBE(ItemShowCell) {
  using Plain = void (ItemShowCell::*)(Engine::Action, const std::string&);
  using Counted = void (ItemShowCell::*)(ItemShowCell::CountAction, const std::string&);
  type.Method("AddBtnEvent", static_cast<Plain>(&ItemShowCell::AddBtnEvent));
  type.Method("AddBtnEvent", static_cast<Counted>(&ItemShowCell::AddBtnEvent));
  type.Method("setWearing", &ItemShowCell::setWearing).Method("ShowEquip", &ItemShowCell::ShowEquip);
  type.Method("closePage", &ItemShowCell::closePage);
}

DESCRIBE(ItemShow) {
  type.Static("GetInstance", &ItemShow::GetInstance).Static("GetItemType", &ItemShow::GetItemType);
  type.Method("OpenDailog", &ItemShow::OpenDailog);
}

DESCRIBE(ItemCountPage) {
  type.Static("GetInstance", &ItemCountPage::GetInstance).Method("OpenCountPage", &ItemCountPage::OpenCountPage);
}
