/*
 * Prepares a paused one-second slide of the node to y 500 and swaps the button's picture whenever
 * a step of the slide completes.
 */
#include "ui/behaviours/sliding_button_list.h"

#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/sprite.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "foundation/lookup.h"

using namespace Engine;

namespace {

constexpr float kListTop = 500;
constexpr float kSlideSeconds = 1;

}  // namespace

void BtnHelper::Awake() {
  _button = Utils::FindType<Image>(GetNode(), "btnShow");
  if (_button) _up = _button->GetSprite();
  Vec3 out = GetNode()->WorldPosition();
  out.y = kListTop;
  // Without auto-kill the tween outlives its first run, so `_slide` can be played again.
  _slide = Tweens::Move(GetNode(), out, kSlideSeconds)->SetAutoKill(false)->Pause();
  _slide->OnStepComplete([self = Handle(this)] { self->Flip(); });
}

void BtnHelper::Flip() {
  _shown = !_shown;
  if (_button) _button->SetSprite(_shown ? down : _up);
}

DESCRIBE(BtnHelper) { type.Field("down", &BtnHelper::down); }
