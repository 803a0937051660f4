/*
 * Moves, scales, turns or fades a node without end, by one of two means. Floating and PunchScale
 * start endlessly looping tweens once and leave the work to them; the others compute a change at
 * each update, scaled by the frame's time or taken from the clock, so their pace does not hang on
 * the frame rate.
 */
#include "ui/behaviours/motions.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/draw/image.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

using namespace Engine;

namespace {

constexpr float kPunch = 0.1f;
constexpr int kVibrato = 10;
constexpr float kStepsPerSecond = 50;

}  // namespace

void Floating::Start() {
  // The random extras let nodes with equal settings drift out of step, while the axes of one node
  // share them. With a `gap` of 10, a `time` of 1 and extras of 4 and 0.5, a node at 0 goes to 14
  // in 1.5 seconds and back.
  const int extra = Random::Range(0, 10);
  const float longer = Random::Range(0.0f, 2.0f);
  const Handle<Node> node = GetNode();
  const std::pair<bool, Tweens::Axis> axes[] = {{x, Tweens::Axis::X}, {y, Tweens::Axis::Y}, {z, Tweens::Axis::Z}};
  for (const auto& [chosen, axis] : axes) {
    if (!chosen) continue;
    const float from = node->LocalPosition()[static_cast<int>(axis)];
    _tweens.push_back(Tweens::LocalMoveAxis(node, axis, from + static_cast<float>(gap + extra), longer + time)
                          ->SetEase(Ease::InOutSine)
                          ->SetLoops(Tween::kForever, LoopKind::Yoyo));
  }
}

void Floating::OnEnable() {
  // Before Start has run the list is empty, and this does nothing.
  for (const Handle<Tween> tween : _tweens) {
    if (tween) tween->Play();
  }
}

void Floating::OnDisable() {
  for (const Handle<Tween> tween : _tweens) {
    if (tween) tween->Pause();
  }
}

void PunchScale::Awake() {
  // `speed` is the length of one pulse in seconds, so a larger value pulses more slowly.
  Tweens::PunchScale(GetNode(), Vec3(kPunch), speed, kVibrato, 1)
      ->SetEase(Ease::Linear)
      ->SetLoops(Tween::kForever, LoopKind::Restart);
}

void Rolling::LateUpdate() {
  // A `perAngle` of 0.9 turns 90 degrees a second.
  if (z) GetNode()->SetRotation(GetNode()->Rotation() + perAngle * 100 * Clock::DeltaSeconds());
}

void Rotator::Update() {
  GetNode()->SetRotation(GetNode()->Rotation() + rotationsPerSecond * 360 * Clock::DeltaSeconds());
}

void Shrink::Awake() { _image = GetNode()->GetComponent<Image>(); }

void Shrink::Update() {
  if (!_image) return;
  const float alpha = _image->GetColor().a;
  // The default 0.01 makes 0.5 a second, so going from 0 to 1 takes two seconds.
  const float step = perUpdateAlpha * kStepsPerSecond * Clock::DeltaSeconds();
  // The direction turns only once a limit is met or passed; between the limits `_rising` keeps the
  // last one.
  if (alpha >= max) {
    _rising = false;
  } else if (alpha <= min) {
    _rising = true;
  }
  _image->SetAlpha(_rising ? alpha + step : alpha - step);
}

void SineWobble::Update() {
  // Maps the sine from [-1, 1] to [0, 1]: -1 is `StartPos`, 0 the middle and 1 `EndPos`.
  // `WobbleSpeed` is in radians a second, so 2 gives a full swing in about 3.14 seconds.
  const float share = 0.5f + 0.5f * std::sin(Clock::Seconds() * WobbleSpeed);
  GetNode()->SetWorldPosition(StartPos + (EndPos - StartPos) * share);
}

DESCRIBE(Floating) {
  type.Field("x", &Floating::x).Field("y", &Floating::y).Field("z", &Floating::z);
  type.Field("gap", &Floating::gap).Field("time", &Floating::time);
}

DESCRIBE(PunchScale) { type.Field("speed", &PunchScale::speed); }

DESCRIBE(Rolling) {
  type.Field("perAngle", &Rolling::perAngle);
  type.Field("x", &Rolling::x).Field("y", &Rolling::y).Field("z", &Rolling::z);
}

DESCRIBE(Rotator) { type.Field("rotationsPerSecond", &Rotator::rotationsPerSecond); }

DESCRIBE(Shrink) {
  type.Field("min", &Shrink::min).Field("max", &Shrink::max).Field("perUpdateAlpha", &Shrink::perUpdateAlpha);
}

DESCRIBE(SineWobble) {
  type.Field("StartPos", &SineWobble::StartPos).Field("EndPos", &SineWobble::EndPos);
  type.Field("WobbleSpeed", &SineWobble::WobbleSpeed);
}
