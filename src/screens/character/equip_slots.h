// The fourteen places where the role wears equipment, under the names that the pages give their holders.
#pragma once

#include <array>
#include <map>
#include <string_view>

#include "engine/scene/node.h"
#include "wire/messages/logic_fwd.h"

struct EquipSlotName {
  LogicSer::EquipIndex index;
  const char* name;
};

inline constexpr std::array<EquipSlotName, 14> kEquipSlotNames{{
    {LogicSer::EquipIndex::Cloth, "cloth"},
    {LogicSer::EquipIndex::WeaponMainHand, "weapon1"},
    {LogicSer::EquipIndex::WeaponSecondHand, "weapon2"},
    {LogicSer::EquipIndex::Het, "helmat"},
    {LogicSer::EquipIndex::Wing, "chibang"},
    {LogicSer::EquipIndex::Hand, "hand"},
    {LogicSer::EquipIndex::RingLeft, "ring1"},
    {LogicSer::EquipIndex::RingRight, "ring2"},
    {LogicSer::EquipIndex::NeckLace, "necklace"},
    {LogicSer::EquipIndex::LegArm, "leg"},
    {LogicSer::EquipIndex::Medal, "medal"},
    {LogicSer::EquipIndex::Shoes, "shoes"},
    {LogicSer::EquipIndex::Jewel, "drug"},
    {LogicSer::EquipIndex::Horse, "zuoqi"},
}};

// The holders that `group` has, each at its slot's name followed by `below`. A slot without one is left out.
std::map<LogicSer::EquipIndex, Handle<Engine::Node>> FindEquipHolders(Handle<Engine::Node> group,
                                                                      std::string_view below = "");
