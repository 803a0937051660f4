/*
 * Moves a node along the screen's diagonal and masks input until the tween completes or two
 * seconds have passed.
 */
#include "ui/slide.h"

#include "engine/core/describe.h"
#include "engine/tween/tweens.h"
#include "foundation/lookup.h"
#include "ui/tips/tips_manager.h"

using namespace Engine;

namespace Utils {

void UIAnimation(Handle<Node> node, float timeLong, bool back, Action end) {
  constexpr float kLongestMaskSeconds = 2;
  constexpr Vec3 kDiagonal{kScreenWidth, kScreenHeight, 0};

  // try_emplace leaves an earlier entry alone, so a slide begun while the node is still displaced
  // aims for the first home, not the place it has reached.
  const Vec3 home = animationPositionCache().try_emplace(node, node->LocalPosition()).first->second;
  if (!back) node->SetLocalPosition(home + kDiagonal);
  const auto arrive = [node, home, mask = TipsManager::GetInstance().Mask(kLongestMaskSeconds), end = std::move(end)] {
    node->SetLocalPosition(home);
    mask.EndMask();
    if (end) end();
  };
  Tweens::LocalMove(node, back ? home - kDiagonal : home, timeLong)->SetEase(Ease::InOutExpo)->OnComplete(arrive);
}

DESCRIBE_NAMESPACE("Utils") { type.Extension("UIAnimation", UIAnimation); }

}  // namespace Utils
