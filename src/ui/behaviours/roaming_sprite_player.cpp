/*
 * Adds a SrcAnimator to the node, feeds it a folder of sprites and uses its completion event to
 * choose a new random place and pace. The event is bound without removal, so it fires on each pass
 * of the loop.
 */
#include "ui/behaviours/roaming_sprite_player.h"

#include "content/resources_loader.h"
#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "ui/animation/src_animator.h"

using namespace Engine;

namespace {

constexpr int kSlowestFrameRate = 3;
constexpr int kFastestFrameRate = 19;

int RandomFrameRate() { return Random::Range(kSlowestFrameRate, kFastestFrameRate + 1); }

}  // namespace

void FadeShow::Awake() {
  const Handle<SrcAnimator> animator = GetNode()->AddComponent<SrcAnimator>();
  // Comes first, since SetClips resets the speed and drops the bound events.
  animator->SetClips(ResourcesLoader::LoadAll<Sprite>(path, true, true), 0, true);
  animator->SetSpeed(static_cast<float>(RandomFrameRate()));
  const Handle<Node> node = GetNode();
  // It stays bound, and moves the picture after every pass.
  animator->OnComplete(
      [node, animator] {
        const int halfWidth = kScreenWidth / 2;
        const int halfHeight = kScreenHeight / 2;
        const int x = Random::Range(-halfWidth, halfWidth);
        const int y = Random::Range(-halfHeight, halfHeight);
        node->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
        // Rates from 3 to 19 hold a sprite for 17 down to 3 fixed steps.
        animator->SetSpeed(static_cast<float>(RandomFrameRate()));
      },
      false);
}

DESCRIBE(FadeShow) { type.Field("path", &FadeShow::path); }
