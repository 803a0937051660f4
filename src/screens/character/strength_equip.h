// The strengthen page: the fourteen equipment slots with their strengthening level, one of which the player raises.
#pragma once

#include <map>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "wire/messages/logic_fwd.h"

namespace Engine {
class Text;
}

class StrengthEquip final : public Engine::Component {
 public:
  void FlashPage();
  void LoadSlotNeed();
  void Strength();

  Handle<Engine::Node> needItem;
  Handle<Engine::Node> attributeContent;
  Handle<Engine::Text> needGold;
  Handle<Engine::Text> percentAttribute;
  // Each slot's holder, with a text "level" and an image that marks the chosen one.
  std::map<LogicSer::EquipIndex, Handle<Engine::Node>> equipIndexMap;
  LogicSer::EquipIndex curIndex{};
  Handle<Engine::Node> lastSlot;

 private:
  void Awake() override;
  void OnEnable() override;
};
