/*
 * Shows a character by cutting a range of frames out of preloaded sprite lists and giving it to
 * the node's SrcAnimator. InitRole fills one list for each action, and RoleBean reads each
 * sprite's number once, at loading. Control finds the direction's range in a table and sets the
 * clips, flipping the node for the left side. The lists must be filled before Control has anything
 * to show; Awake does so for imagePath.
 */
#include "ui/animation/player_animation_controller.h"

#include <charconv>

#include "content/resources_loader.h"
#include "engine/core/describe.h"
#include "engine/scene/node.h"
#include "foundation/lookup.h"
#include "ui/animation/src_animator.h"

using namespace Engine;
using ActionType = PlayerAnimationController::ActionType;

namespace {

struct Direction {
  const char* name;
  bool mirrored;
  // The first and last frame of the still sets (idle, death), then of the moving ones.
  int32_t stillFirst, stillLast, movingFirst, movingLast;
};

// Both ends of a range count, so "up" has five still frames and the others four. The left side has
// no frames of its own: walking "left" shows 13 to 18, those of "right", flipped.
constexpr Direction kDirections[] = {
    {"up", false, 0, 4, 0, 6},       {"up_right", false, 5, 8, 7, 12},
    {"right", false, 9, 12, 13, 18}, {"down_right", false, 13, 16, 19, 24},
    {"down", false, 17, 20, 25, 30}, {"up_left", true, 5, 8, 7, 12},
    {"left", true, 9, 12, 13, 18},   {"down_left", true, 13, 16, 19, 24},
};

// The sets by action, with the number in their names: there is no 3 and no 6.
constexpr const char* kSetSuffixes[] = {"_0", "_1", "_2", "_4", "_5", "_7"};

constexpr int32_t kDeathFrameRate = 10;

}  // namespace

RoleBean RoleBean::Get(Ref<Sprite> sprite) {
  const std::string& name = sprite->name;
  const size_t mark = name.rfind('_');
  const std::string_view digits =
      mark == std::string::npos ? std::string_view(name) : std::string_view(name).substr(mark + 1);
  int32_t num = 0;
  // Reads the digits after the last "_", so a name ending in "_00012" gives 12. Without leading
  // digits, or with a number too large, num stays 0, which falls into the "up" ranges.
  std::from_chars(digits.data(), digits.data() + digits.size(), num);
  return {std::move(sprite), num};
}

void PlayerAnimationController::init() {
  // The animator is looked for once, on the first call, and not again even if none was found.
  if (std::exchange(i, true)) return;
  animationCtrl = Utils::TryFindComponent<SrcAnimator>(GetNode());
}

void PlayerAnimationController::InitRole(const std::string& roleId) {
  init();
  // InsertToActionList only appends, so the old role's frames must go first. The clips being shown
  // stay until the next Control.
  release();
  std::vector<RoleBean>* lists[] = {&idleList, &walkList, &runList, &attackList, &magicList, &deadList};
  const std::string layer = isweapon ? "weapon" : "cloth";
  for (size_t set = 0; set < std::size(lists); ++set) {
    // Pairs list and suffix by position, so both arrays must keep the same order. For cloth and
    // role "d_000", the fourth list, attack, loads from "animation/cloth/d_000_4".
    InsertToActionList("animation/" + layer + "/" + roleId + kSetSuffixes[set], *lists[set]);
  }
}

void PlayerAnimationController::InsertToActionList(const std::string& path, std::vector<RoleBean>& list) {
  for (const Ref<Sprite>& sprite : ResourcesLoader::LoadAll<Sprite>(path, false, true))
    list.push_back(RoleBean::Get(sprite));
}

// Serves every action, not just idle; the caller picks the list and the range.
std::vector<Ref<Sprite>> PlayerAnimationController::GetIdle(const std::vector<RoleBean>& list, int32_t start,
                                                            int32_t end) {
  std::vector<Ref<Sprite>> sprites;
  for (const RoleBean& bean : list) {
    if (bean.num >= start && bean.num <= end) sprites.push_back(bean.sp);
  }
  return sprites;
}

std::vector<RoleBean>* PlayerAnimationController::ListOf(ActionType action) {
  switch (action) {
    case ActionType::Idle: return &idleList;
    case ActionType::Walk: return &walkList;
    case ActionType::Run: return &runList;
    case ActionType::Attack: return &attackList;
    case ActionType::Magic: return &magicList;
    case ActionType::Dead: return &deadList;
  }
  // Reached by a number outside the enum, which Control then ignores.
  return nullptr;
}

void PlayerAnimationController::Control(ActionType action, const std::string& direction) {
  const auto* way = std::ranges::find_if(kDirections, [&](const Direction& each) { return direction == each.name; });
  const std::vector<RoleBean>* list = ListOf(action);
  // Tested before anything is touched, so a bad call leaves both the scale and the clips as they
  // were.
  if (way == std::end(kDirections) || !list) return;
  init();
  GetNode()->SetLocalScale({way->mirrored ? -1.0f : 1.0f, 1, 1});
  // Death uses the still ranges although it is a set of its own: dying to the "left" takes frames
  // 9 to 12 of deadList, flipped, at a rate of 10.
  const bool still = action == ActionType::Idle || action == ActionType::Dead;
  const auto frames =
      still ? GetIdle(*list, way->stillFirst, way->stillLast) : GetIdle(*list, way->movingFirst, way->movingLast);
  const bool dying = action == ActionType::Dead;
  animationCtrl->SetClips(frames, dying ? kDeathFrameRate : 0, !dying);
}

// The beans go, and the lists with them, so that the frames of two roles never mix.
void PlayerAnimationController::release() {
  for (std::vector<RoleBean>* list : {&idleList, &walkList, &runList, &attackList, &magicList, &deadList}) {
    // The animator was given a separate vector with its own references, so clearing the lists does
    // not take those sprites away.
    list->clear();
  }
}

void PlayerAnimationController::Awake() {
  InitRole(imagePath);
  // The range is that of "up" standing still in kDirections, written out again, so the two must
  // change together.
  animationCtrl->SetClips(GetIdle(idleList, 0, 4), 0, true);
}

DESCRIBE(PlayerAnimationController::ActionType) {
  using Action = PlayerAnimationController::ActionType;
  type.Constant("Idle", Action::Idle).Constant("Walk", Action::Walk).Constant("Run", Action::Run);
  type.Constant("Attack", Action::Attack).Constant("Magic", Action::Magic).Constant("Dead", Action::Dead);
}

DESCRIBE(PlayerAnimationController) {
  type.Field("weapon", &PlayerAnimationController::weapon).Field("imagePath", &PlayerAnimationController::imagePath);
  type.Field("isweapon", &PlayerAnimationController::isweapon);
  // init is not registered, so a script cannot call it first; InitRole and Control each call it
  // themselves.
  type.Method("InitRole", &PlayerAnimationController::InitRole).Method("Control", &PlayerAnimationController::Control);
  type.Method("release", &PlayerAnimationController::release);
}

DESCRIBE(ActionController) {
  type.Field("weaopn", &ActionController::weaopn).Field("role", &ActionController::role);
  type.Field("wing", &ActionController::wing);
}
