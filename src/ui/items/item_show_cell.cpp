/*
 * Fills one card of the item dialog from `equip` each time the card is enabled: texts from the
 * item's table row, attribute lines for equipment, and pages without use folded away. Disabling
 * undoes this, so that the next item starts from a full-height card with both pages and no
 * buttons. The item has to be set before the card is enabled, since setting it draws nothing.
 * Buttons are kept as a list of actions and labels, and the whole list is drawn again at every
 * addition.
 */
#include "ui/items/item_show_cell.h"

#include <fmt/format.h>

#include "content/tables/config_manager.h"
#include "content/tables/extend_of_config.h"
#include "content/tables/rows.h"
#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/lookup.h"
#include "foundation/optional_parts.h"
#include "foundation/texts.h"
#include "net/role_rules.h"
#include "net/server_data.h"
#include "ui/items/attribute_lines.h"
#include "ui/items/item_show.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::EquipType;

namespace {

// Indexed by kind - 1, so the order must stay that of `PowerOf`: strength, agile, health,
// knowledge.
constexpr const char* kRequirementNames[] = {"所需力量{0}", "所需敏捷{0}", "所需体力{0}", "所需智力{0}"};

// Kind 4 falls to the default; `EquipRequirements` lets only 1 to 4 come this far.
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
  // A fresh record rather than null, since `EquipRequirements` dereferences the result without a
  // test.
  if (!role) return MakeRef<LogicSer::RolePowerAttribute>();
  return Extend::Add(ServerData::getLevelAttribute(), role->extraAttribute);
}

// One line an entry, red while the role falls short of it.
std::string EquipRequirements(const PlanTable::Item& row) {
  const Ref<LogicSer::RolePowerAttribute> power = RolePower();
  std::string lines;
  for (const std::string& entry : row.NeedLevel) {
    const Extend::Requirement need = Extend::SplitAttribute(entry);
    // Keeps the index into the names within its four entries; an entry of another kind adds no
    // line.
    if (need.kind < 1 || need.kind > 4) continue;
    const std::string line = fmt::format(fmt::runtime(kRequirementNames[need.kind - 1]), need.value) + "\n";
    // Meeting the value exactly is enough: for a need of 50, a role with 49 gets red and one with
    // 50 green.
    lines += Utils::ColorText(line, PowerOf(*power, need.kind) < need.value ? "red" : "green");
  }
  return lines;
}

// A book names the level it is read at in its first entry.
std::string BookRequirement(const PlanTable::Item& row) {
  if (row.NeedLevel.empty()) return "";
  return fmt::format("需求等级:{}", row.NeedLevel[0]);
}

}  // namespace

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
  // `closePage` counts down from this height, so it goes back together with the pages below.
  // Height alone would not do: a page still hidden is skipped by `closePage`, and the next card
  // would stay too tall.
  curHeigh = normalSize;
  GetNode()->SetSize({GetNode()->Size().x, curHeigh});
  for (const Handle<Node> page : {baseAttribute, superAttribute}) Utils::ShowNode(page, true);
}

void ItemShowCell::Fill() {
  // Null both for a card without an item and for an id without a row, so one branch below handles
  // the two.
  const auto row = equip ? extendOfConfig::GetConfigById<PlanTable::Item>(equip->itemId) : nullptr;
  if (!row) {
    // Of no item, or one that the tables do not know, nothing is told; least of all what the card showed before.
    for (const Handle<Text>& text : {itemName, itemNeed, itemDesc}) Utils::SetText(text, "");
    if (baseAttributeContent) Utils::CloseAllChild(baseAttributeContent);
    return;
  }
  Utils::SetText(itemName, row->Name);
  const auto desc = PlanTable::ConfigManager::GetInstance().GetItemDescByItemName(row->Name);
  Utils::SetText(itemDesc, fmt::format("出售价格:{}\n{}", row->Price, desc.value_or("")));

  if (!Extend::IsEquip(equip)) {
    closePage(baseAttribute);
    closePage(superAttribute);
    // Of the items that are not equipment, only a book has a requirement to tell; the others clear
    // what an earlier item left here.
    Utils::SetText(itemNeed, equip->itemType == EquipType::ItemTypeBook ? BookRequirement(*row) : "");
    return;
  }
  Utils::SetText(itemNeed, EquipRequirements(*row));
  const auto base = MakeRef<LogicSer::Attribute>();
  Extend::ReadItemCnf(base, row);
  // The first child serves as the pattern for the attribute lines, so an empty content gets none.
  if (baseAttributeContent && baseAttributeContent->ChildCount() > 0) {
    extendItemShowCell::PutAttributeInContentView(baseAttributeContent, baseAttributeContent->ChildAt(0), base);
  }
  closePage(superAttribute);
}

// A page that is missing or already hidden takes nothing off, so a second call is harmless. With
// two pages of 200, a card of 1000 shrinks to 600 when both close and to 800 when one does.
void ItemShowCell::closePage(Handle<Node> page) {
  if (!page || !page->IsActive()) return;
  curHeigh -= page->Size().y;
  GetNode()->SetSize({GetNode()->Size().x, curHeigh});
  page->SetActive(false);
}

void ItemShowCell::setWearing(bool wearing) { Utils::ShowNode(GetNode()->Find("wearing"), wearing); }

void ItemShowCell::AddBtnEvent(Action action, const std::string& btnName) {
  // The dialog is hidden before the action runs, so an action that opens it again is not undone.
  // An empty action makes a button that only closes.
  const auto close = [action = std::move(action)] {
    Utils::ShowNode(ItemShow::GetInstance(), false);
    if (action) action();
  };
  actionList.push_back({close, btnName});
  RedrawButtons();
}

void ItemShowCell::AddBtnEvent(CountAction action, const std::string& btnName) {
  // The count is read from `equip` at the click, not when the button is added, so the chooser's
  // limit follows the item the card then holds; without an item it is 0.
  const auto choose = [this, action = std::move(action)] {
    if (const Handle<ItemCountPage> chooser = ItemCountPage::GetInstance())
      chooser->OpenCountPage(equip ? equip->count : 0, action);
  };
  actionList.push_back({choose, btnName});
  RedrawButtons();
}

void ItemShowCell::RedrawButtons() {
  if (!btnGroup || btnGroup->ChildCount() == 0) return;
  // The group's own first child is the pattern for the buttons, which is why a group without
  // children shows none.
  const Handle<Node> buttonTemplate = btnGroup->ChildAt(0);
  for (size_t k = 0; k < actionList.size(); ++k) {
    Utils::ReloadViewListWithOldChild(btnGroup, static_cast<int>(k), buttonTemplate, [&](Handle<Node> button) {
      Utils::SetText(Utils::FindType<Text>(button, "val"), actionList[k].label);
      Utils::ButtonEvent(button, actionList[k].invoke);
    });
  }
}

DESCRIBE(ItemShowCell) {
  using Plain = void (ItemShowCell::*)(Engine::Action, const std::string&);
  using Counted = void (ItemShowCell::*)(ItemShowCell::CountAction, const std::string&);
  // The casts choose between the two overloads, which are described under one name.
  type.Method("AddBtnEvent", static_cast<Plain>(&ItemShowCell::AddBtnEvent));
  type.Method("AddBtnEvent", static_cast<Counted>(&ItemShowCell::AddBtnEvent));
  type.Method("setWearing", &ItemShowCell::setWearing).Method("ShowEquip", &ItemShowCell::ShowEquip);
  type.Method("closePage", &ItemShowCell::closePage);
}
