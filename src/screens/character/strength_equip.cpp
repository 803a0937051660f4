/*
 * Shows the strengthening level of each equipment slot and asks the server to raise the one the
 * player picked. A click on a holder stores its index in curIndex and calls FlashPage, which ends
 * in LoadSlotNeed to move the yellow mark. Strength sends the chosen index, and the answer's level
 * is written into the role's slotList before the page is redrawn. The page keeps no levels itself,
 * so every redraw reads them from the role.
 */
#include "screens/character/strength_equip.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "net/logic_service.h"
#include "net/server_data.h"
#include "screens/character/equip_slots.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

// The role's record of a slot, made when the server has not sent one.
Ref<EquipSlotStrength> SlotOf(AccountInfo& role, EquipIndex index) {
  for (const Ref<EquipSlotStrength>& slot : role.slotList) {
    if (slot->index == index) return slot;
  }
  // The new record joins the role's list, and the returned reference points at that same record,
  // so what the caller writes stays with the role.
  const auto slot = role.slotList.emplace_back(MakeRef<EquipSlotStrength>());
  slot->index = index;
  return slot;
}

// Unlike SlotOf this adds nothing to the role: without a role or a record the level is 0, and the
// holder shows "+0".
int32_t LevelOf(EquipIndex index) {
  const Ref<AccountInfo> role = ServerData::GetRoleData();
  if (!role) return 0;
  for (const Ref<EquipSlotStrength>& slot : role->slotList) {
    if (slot->index == index) return slot->strengthLevel;
  }
  return 0;
}

void Tint(Handle<Node> holder, Color color) {
  if (const Handle<Image> image = holder->GetComponent<Image>()) image->SetColor(color);
}

}  // namespace

void StrengthEquip::Awake() {
  needItem = Utils::FindNode(GetNode(), "needItem");
  attributeContent = Utils::FindNode(GetNode(), "attribute/Viewport/Content");
  needGold = Utils::FindType<Text>(GetNode(), "itemDesc");
  percentAttribute = Utils::FindType<Text>(GetNode(), "attribute/percentAttribute");
  equipIndexMap = FindEquipHolders(Utils::FindNode(GetNode(), "equipGroup"));
  Utils::ButtonEvent(Utils::FindNode(GetNode(), "strengthBtn"), [self = Handle(this)] { self->Strength(); });
  // The page outlives a log-out, and the next character has chosen no slot yet.
  EventCenter::EM::Singleton().Add(UIManager::kGameEntered, this, [this] {
    // Reset before the redraw, because LoadSlotNeed places the mark by curIndex.
    curIndex = EquipIndex::NoneEquip;
    FlashPage();
  });
  FlashPage();
}

// The levels are the role's of the moment, which a log-out replaces.
void StrengthEquip::OnEnable() { FlashPage(); }

void StrengthEquip::FlashPage() {
  for (const auto& [slot, holder] : equipIndexMap) {
    const auto index = slot;
    if (const auto level = Utils::FindType<Text>(holder, "level")) level->SetText(fmt::format("+{}", LevelOf(index)));
    Utils::ButtonEvent(holder, [self = Handle(this), index] {
      self->curIndex = index;
      self->FlashPage();
    });
  }
  if (attributeContent) Utils::CloseAllChild(attributeContent);
  if (percentAttribute) percentAttribute->SetText("");
  if (needGold) needGold->SetText("");
  LoadSlotNeed();
}

void StrengthEquip::LoadSlotNeed() {
  // The old mark is cleared before lastSlot is replaced. If the same slot is still chosen, it
  // turns white and then yellow again; an index without a holder leaves no mark.
  if (lastSlot) Tint(lastSlot, kWhite);
  const auto chosen = equipIndexMap.find(curIndex);
  lastSlot = chosen == equipIndexMap.end() ? nullptr : chosen->second;
  if (lastSlot) Tint(lastSlot, kYellow);
}

void StrengthEquip::Strength() {
  if (curIndex == EquipIndex::NoneEquip) return ExtentOfTips::Fly("请先选择格子");
  // The index is copied at the click, so choosing another slot afterwards does not alter this
  // request.
  const auto fill = [index = curIndex](ReqEquipStrengthSlot& req) { req.index = index; };
  const auto strengthened = [self = Handle(this)](const Ref<ResEquipStrengthSlot>& res) {
    // The slot is taken from the answer and not from curIndex, which may have moved on meanwhile.
    // The level is set, not added to, so it matches the server's figure.
    if (const Ref<AccountInfo> role = ServerData::GetRoleData())
      SlotOf(*role, res->index)->strengthLevel = res->curLevel;
    if (self) self->FlashPage();
  };
  LogicService::GetInstance()->net->SendAndListen<ReqEquipStrengthSlot, ResEquipStrengthSlot>(MsgId::EquipStrengthSlot,
                                                                                              fill, strengthened, true);
}

DESCRIBE(StrengthEquip) {}
