/*
 * With one shared table of slot names, this turns a page's node tree into a map; callers must
 * expect an empty map for a null group and a missing key for an absent holder.
 */
#include "screens/character/equip_slots.h"

#include "foundation/lookup.h"

std::map<LogicSer::EquipIndex, Handle<Engine::Node>> FindEquipHolders(Handle<Engine::Node> group,
                                                                      std::string_view below) {
  std::map<LogicSer::EquipIndex, Handle<Engine::Node>> holders;
  if (!group) return holders;
  for (const EquipSlotName& slot : kEquipSlotNames) {
    if (const Handle<Engine::Node> holder = Utils::FindNode(group, std::string(slot.name).append(below))) {
      holders[slot.index] = holder;
    }
  }
  return holders;
}
