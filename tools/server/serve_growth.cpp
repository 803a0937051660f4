/*
 * Answers the requests that raise a character's points, skills and gear. The paid handlers look up
 * what is to be raised, pay through Exchange, which throws when something is lacking, and raise
 * the value after that. Exchange pushes attributes while the old value still stands, so refining
 * and strengthening push them again at the end.
 */
#include <algorithm>

#include "content/tables/config_manager.h"
#include "server/local_server.h"

namespace Local {
namespace {

using namespace LogicSer;

constexpr int kPassiveSkill = 2;
constexpr int kRefinePrice = 500;

ResAddAttributePoint SpendPoint(Peer& peer, const ReqAddAttributePoint& request) {
  AccountInfo& info = *peer.GetRole().info;
  RolePowerAttribute& added = *info.extraAttribute;
  // The order gives the numbers of the request, counted from 1: 1 is strength and 4 is knowledge.
  // CheckRequirements in the item handlers uses the same order.
  const std::array points{&added.strength, &added.agile, &added.health, &added.knowledge};
  if (request.attributeType < 1 || request.attributeType > std::ssize(points)) throw Refusal("没有这项属性");
  if (info.attributePoint <= 0) throw Refusal("属性点不足");
  --info.attributePoint;

  ResAddAttributePoint reply;
  // Replies with the spent points alone, without the level's share.
  reply.curPoint = ++*points[request.attributeType - 1];
  PushAttributes(peer);
  return reply;
}

ResSkillList ListSkills(Peer& peer, const ReqSkillList&) {
  ResSkillList reply;
  reply.info = peer.GetRole().skills;
  // Each skill is sent twice, in the full list and in the one for its type.
  for (const auto& skill : reply.info) {
    const bool passive = Row<PlanTable::Magic>(skill->skillId)->SkillType == kPassiveSkill;
    (passive ? reply.passiveSkill : reply.activeSkill).push_back(skill);
  }
  return reply;
}

ResSwitchSkillPosIndex SwitchSkillSet(Peer& peer, const ReqSwitchSkillPosIndex& request) {
  peer.GetRole().info->posIndexNumber = request.tpIndex;
  return {};
}

ResLevelUpSkill LevelUpSkill(Peer& peer, const ReqLevelUpSkill& request) {
  const auto skill = peer.GetRole().Skill(request.skillId);
  // The step is looked up by the level less two, so a skill at level 3 asks for 1. No step means
  // no further level.
  const auto step =
      PlanTable::ConfigManager::GetInstance().GetSkillLevelUpCnfByIdAndLv(skill->skillId, skill->level - 2);
  if (!step) throw Refusal("技能无法继续升级");
  Exchange(peer, NewItems({step->LevelUpNeed.begin(), step->LevelUpNeed.end()}), {});
  ++skill->level;
  return Succeeded<ResLevelUpSkill>();
}

ResEquipRefine Refine(Peer& peer, const ReqEquipRefine& request) {
  // Looks through worn pieces alone, so one in the bag ends in the refusal below.
  for (const auto& equip : peer.GetRole().info->equip) {
    if (!equip->item || equip->item->itemUUID != request.itemUid) continue;
    // Paying replaces the package but leaves info->equip as it is, so the loop's `equip` stays
    // valid.
    Exchange(peer, {NewItem(kCoins, kRefinePrice)}, {});
    ResEquipRefine reply;
    reply.curLv = ++equip->item->strengthRank;
    PushAttributes(peer);
    return reply;
  }
  throw Refusal("只能精炼身上的装备");
}

ResEquipStrengthSlot Strengthen(Peer& peer, const ReqEquipStrengthSlot& request) {
  if (request.index < EquipIndex::Cloth || request.index > EquipIndex::Horse) throw Refusal("没有这个位置");
  auto& slots = peer.GetRole().info->slotList;
  auto slot = std::ranges::find_if(slots, [&](const auto& each) { return each->index == request.index; });
  // A slot without an entry counts as level 0 and asks for the row of level 1.
  const int level = slot == slots.end() ? 1 : (*slot)->strengthLevel + 1;
  const auto step = extendOfConfig::GetConfigById<PlanTable::EquipSlotStrength>(level);
  if (!step) throw Refusal("已经强化到最高等级");
  // Gold and material go in one trade, so a lack of either leaves both untouched.
  Exchange(peer, {NewItem(kCoins, step->NeedGold), NewItems({step->Item}).front()}, {});

  // The entry is made after the payment, so a refusal leaves no empty one behind. Inserting may
  // move the list, hence the new iterator.
  if (slot == slots.end()) slot = slots.insert(slot, MakeRef<EquipSlotStrength>());
  ResEquipStrengthSlot reply;
  reply.index = (*slot)->index = request.index;
  reply.curLevel = (*slot)->strengthLevel = level;
  PushAttributes(peer);
  return reply;
}

}  // namespace

void ServeGrowth(Service& logic) {
  logic.On<ReqAddAttributePoint>(MsgId::AddAttributePoint, SpendPoint);
  logic.On<ReqSkillList>(MsgId::SkillList, ListSkills);
  logic.On<ReqSwitchSkillPosIndex>(MsgId::SwitchSkillPosIndex, SwitchSkillSet);
  logic.On<ReqLevelUpSkill>(MsgId::LevelUpSkill, LevelUpSkill);
  logic.On<ReqEquipRefine>(MsgId::EquipRefine, Refine);
  logic.On<ReqEquipStrengthSlot>(MsgId::EquipStrengthSlot, Strengthen);
}

}  // namespace Local
