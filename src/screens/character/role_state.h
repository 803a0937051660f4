// The attribute page of the character window: the four base attributes, what each gives, and the free points.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class Text;
}

class RoleState final : public Engine::Component {
 public:
  // Raised, without an argument, whenever the role's free or spent points change.
  static constexpr const char* kPointsChanged = "attributePointChange";

  enum class Power : int32_t { Strength = 1, Agile, Health, Knowledge };

  // What `value` points of one base attribute add to the combat attributes.
  static Ref<LogicSer::Attribute> GainOf(Power power, int32_t value);

  void Show();

  Handle<Engine::Text> strengthVal, strengthAttributeVal, agileVal, agileAttributeVal, powerVal, powerAttributeVal,
      knowledgeVal, knowledgeAttributeVal, pointLeftVal, battleCnt;

 private:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void Raise(Power power);
  void Redraw();
};
