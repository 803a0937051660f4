// A character drawn in eight directions from six frame sets of its role id: idle, walk, run, attack, magic and death.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/draw/sprite.h"
#include "engine/scene/component.h"

class SrcAnimator;

// One frame of a set, with the number after the last "_" of its name.
struct RoleBean {
  static RoleBean Get(Ref<Engine::Sprite> sprite);

  Ref<Engine::Sprite> sp;
  int32_t num = 0;
};

class PlayerAnimationController final : public Engine::Component {
 public:
  enum class ActionType : int32_t { Idle, Walk, Run, Attack, Magic, Dead };

  void init();
  // The frame sets of another role take the place of those shown before.
  void InitRole(const std::string& roleId);
  void InsertToActionList(const std::string& path, std::vector<RoleBean>& list);
  // The sprites whose numbers lie from `start` to `end`, in the order of the list.
  static std::vector<Ref<Engine::Sprite>> GetIdle(const std::vector<RoleBean>& list, int32_t start, int32_t end);
  // Directions are "up", "up_right", "right", "down_right", "down" and their mirrors to the left. Anything else, and
  // an action out of range, changes nothing.
  void Control(ActionType action, const std::string& direction);
  void release();

  Handle<Engine::Node> weapon;
  std::string imagePath = "d_000";
  bool isweapon = false;

 private:
  void Awake() override;
  void OnDestroy() override { release(); }

  std::vector<RoleBean>* ListOf(ActionType action);

  Handle<SrcAnimator> animationCtrl;
  std::vector<RoleBean> idleList, walkList, runList, attackList, magicList, deadList;
  bool i = false;
};

// Groups the layers of one character.
class ActionController final : public Engine::Component {
 public:
  Handle<PlayerAnimationController> weaopn, role, wing;
};
