/*
 * Fades the node's image to clear or to full over two seconds and then runs an optional action.
 * Awake stores the component in a shared handle, which GetInstance returns, so the handle is empty
 * before that.
 */
#include "ui/behaviours/screen_fade.h"

#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

using namespace Engine;

namespace {

constexpr float kFadeSeconds = 2;

Handle<FadeHelper>& Instance() {
  static Handle<FadeHelper> instance;
  return instance;
}

}  // namespace

Handle<FadeHelper> FadeHelper::GetInstance() { return Instance(); }

void FadeHelper::Awake() {
  Instance() = this;
  image = GetNode()->GetComponent<Image>();
}

void FadeHelper::FadeOut(Action action) {
  const Handle<Node> node = GetNode();
  Tweens::Fade(image, 0, kFadeSeconds)->SetEase(Ease::Linear)->OnComplete([node, action = std::move(action)] {
    // The node goes inactive before the action runs, so the action may start FadeIn and leave it
    // shown.
    node->SetActive(false);
    if (action) action();
  });
}

void FadeHelper::FadeIn(Action action) {
  // FadeOut leaves the node inactive, so it is shown again before the fade starts.
  GetNode()->SetActive(true);
  Tweens::Fade(image, 1, kFadeSeconds)->SetEase(Ease::Linear)->OnComplete([action = std::move(action)] {
    if (action) action();
  });
}

DESCRIBE(FadeHelper) {
  type.Static("GetInstance", FadeHelper::GetInstance);
  type.Method("FadeOut", &FadeHelper::FadeOut).Method("FadeIn", &FadeHelper::FadeIn);
}
