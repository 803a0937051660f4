/*
 * Holds two separate components. FadeHelper fades its node's image over two seconds, hides the
 * node after a fade out, and is reached through a shared handle that Awake fills. FadeShow drives
 * a SrcAnimator over a folder of sprites, and picks a new place and pace on each pass.
 */
#include "ui/behaviours/fades.h"

#include "content/resources_loader.h"
#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/draw/image.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "ui/animation/src_animator.h"

using namespace Engine;

namespace {

constexpr float kFadeSeconds = 2;
constexpr int kSlowestFrameRate = 3;
constexpr int kFastestFrameRate = 19;

Handle<FadeHelper>& Instance() {
  static Handle<FadeHelper> instance;
  return instance;
}

int RandomFrameRate() { return Random::Range(kSlowestFrameRate, kFastestFrameRate + 1); }

}  // namespace

Handle<FadeHelper> FadeHelper::GetInstance() { return Instance(); }

void FadeHelper::Awake() {
  // The handle is empty until a helper wakes, and a later one takes the place of an earlier one.
  Instance() = this;
  image = GetNode()->GetComponent<Image>();
}

void FadeHelper::FadeOut(Action action) {
  const Handle<Node> node = GetNode();
  Tweens::Fade(image, 0, kFadeSeconds)->SetEase(Ease::Linear)->OnComplete([node, action = std::move(action)] {
    // Hidden before the action runs, so an action that shows the node again, as FadeIn does, has
    // the last word.
    node->SetActive(false);
    if (action) action();
  });
}

void FadeHelper::FadeIn(Action action) {
  GetNode()->SetActive(true);
  Tweens::Fade(image, 1, kFadeSeconds)->SetEase(Ease::Linear)->OnComplete([action = std::move(action)] {
    if (action) action();
  });
}

void FadeShow::Awake() {
  const Handle<SrcAnimator> animator = GetNode()->AddComponent<SrcAnimator>();
  animator->SetClips(ResourcesLoader::LoadAll<Sprite>(path, true, true), 0, true);
  // Must follow SetClips, which sets a speed of its own from the rate of 0.
  animator->SetSpeed(static_cast<float>(RandomFrameRate()));
  const Handle<Node> node = GetNode();
  // It stays bound, and moves the picture after every pass.
  animator->OnComplete(
      [node, animator] {
        // Runs as the last sprite is put up, not when its time is over, so that sprite already
        // appears at the new place.
        const int halfWidth = kScreenWidth / 2;
        const int halfHeight = kScreenHeight / 2;
        const int x = Random::Range(-halfWidth, halfWidth);
        const int y = Random::Range(-halfHeight, halfHeight);
        node->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
        animator->SetSpeed(static_cast<float>(RandomFrameRate()));
      },
      false);
}

DESCRIBE(FadeHelper) {
  type.Static("GetInstance", FadeHelper::GetInstance);
  type.Method("FadeOut", &FadeHelper::FadeOut).Method("FadeIn", &FadeHelper::FadeIn);
}

DESCRIBE(FadeShow) { type.Field("path", &FadeShow::path); }
