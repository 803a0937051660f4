// The skill tab of the character window: the role's skills with their costs and levels, and the three position sets.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class Text;
class Toggle;
}  // namespace Engine
class Socket_Tcp;

// One row of the skill list.
class SkillSlot final : public Engine::Component {
 public:
  // The texts a row shows, apart from its widgets, so that they can be checked alone.
  static std::string ProgressText(const LogicSer::SkillInfo& info);
  static std::string DamageText(const LogicSer::SkillInfo& info);
  static std::string getSkillDmg(const LogicSer::SkillInfo& info);

  void Show(const Ref<LogicSer::SkillInfo>& info);
  void load();
  void SetActiveSkill(bool on);

  Handle<Engine::Text> skillName, skillDesc, skillProgress, skillDamageText;
  Handle<Engine::Node> lvBtn, activeObj;

 private:
  void LevelUp(const Ref<LogicSer::SkillInfo>& info);

  bool load_ = false;
};

class SkillPage final : public Engine::Component {
 public:
  void flashSkillList();
  void loadPosList();

  Ref<Socket_Tcp> net;
  Handle<SkillSlot> lastSlot;
  Ref<LogicSer::SkillInfo> _selected;

 private:
  void Awake() override;
  void OnEnable() override;

  void TakeSkillList(const Ref<LogicSer::ResSkillList>& res);
  void SwitchTo(LogicSer::SkillOnPosIndex set);
  void Select(Handle<SkillSlot> slot, const Ref<LogicSer::SkillInfo>& skill);

  // The toggles of the three position sets, in set order.
  std::vector<Handle<Engine::Toggle>> _sets;
};
