// One character and what it owns.
#pragma once

#include <set>

#include "server/items.h"

namespace Local {

class Role {
 public:
  // With enough of everything to give each screen something to show.
  Role(int64_t uid, const std::string& name, int job, const std::string& serverName);

  // Takes the first list and gives the second, or refuses and changes nothing. What is taken is named by unique id if
  // it is equipment and by item id if not. Returns the changes as the client is told them.
  std::vector<ItemRef> Exchange(const std::vector<ItemRef>& take, const std::vector<ItemRef>& give);

  // These refuse when there is none.
  ItemRef InBag(int64_t uid) const;
  Ref<LogicSer::SkillInfo> Skill(int skillId) const;

  // The entry of that slot, made on first use.
  Ref<LogicSer::Equip> Worn(LogicSer::EquipIndex slot);
  // The level's base attributes with the points added.
  LogicSer::RolePowerAttribute Power() const;
  void RecountAttributes();

  Ref<LogicSer::AccountInfo> info = MakeRef<LogicSer::AccountInfo>();
  std::vector<ItemRef> storage;
  std::vector<Ref<LogicSer::SkillInfo>> skills;
  std::vector<Ref<LogicSer::Mail>> mail;
  LogicSer::ReqAutoGameOption autoSell;
  bool redeemedCode = false;

 private:
  void GiveStartingKit();
  void AddMail(const std::string& title, const std::string& text, const std::vector<std::string>& items, int days);
  void AddExperience(int64_t amount);
};

}  // namespace Local
