// The character window: five tabs over the bag, the worn equipment, the skills, the attributes and the storage.
#pragma once

#include "engine/scene/component.h"

class RolePackage;
class RoleState;
class WearingEquip;

class RolePage final : public Engine::Component {
 public:
  Handle<WearingEquip> equipPage;
  Handle<RolePackage> packageData;
  Handle<RoleState> statePage;

 private:
  void Awake() override;
};
