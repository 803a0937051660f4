#include "ui/behaviours/bar_helpers.h"

#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/sprite.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/scrollbar.h"
#include "foundation/lookup.h"
#include "foundation/widget_tweens.h"

using namespace Engine;

namespace {

constexpr float kBarSeconds = 0.5f;
constexpr float kListTop = 500;
constexpr float kSlideSeconds = 1;

}  // namespace

void ExpBarHelper::Awake() { bar = Utils::FindType<Scrollbar>(GetNode(), "Scrollbar"); }

void BarHelper::Awake() { bar = GetNode()->GetComponent<Scrollbar>(); }

void BarHelper::Start() {
  if (!bar) bar = GetNode()->GetComponent<Scrollbar>();
}

void BarHelper::SetSize(float cur, float max) { Utils::SizeTo(bar, cur / max, kBarSeconds); }

void BarHelper::ResetPosition(Vec3 p) { GetNode()->SetWorldPosition(p); }

void BtnHelper::Awake() {
  _button = Utils::FindType<Image>(GetNode(), "btnShow");
  if (_button) _up = _button->GetSprite();
  Vec3 out = GetNode()->WorldPosition();
  out.y = kListTop;
  _slide = Tweens::Move(GetNode(), out, kSlideSeconds)->SetAutoKill(false)->Pause();
  _slide->OnStepComplete([self = Handle(this)] { self->Flip(); });
}

void BtnHelper::Flip() {
  _shown = !_shown;
  if (_button) _button->SetSprite(_shown ? down : _up);
}

DESCRIBE(BarHelper) {
  type.Field("bar", &BarHelper::bar).Field("mode", &BarHelper::mode);
  type.Method("SetMode", &BarHelper::SetMode).Method("SetSize", &BarHelper::SetSize);
  type.Method("ResetPosition", &BarHelper::ResetPosition);
}

DESCRIBE(BarHelper::Mode) { type.Constant("HP", BarHelper::Mode::HP).Constant("MP", BarHelper::Mode::MP); }

DESCRIBE(ExpBarHelper) {}

DESCRIBE(BtnHelper) { type.Field("down", &BtnHelper::down); }
