#include "ui/behaviours/btn_press.h"

#include "engine/core/describe.h"
#include "engine/scene/frame.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "foundation/clocks.h"
#include "foundation/lookup.h"
#include "foundation/pointer_events.h"

using namespace Engine;

namespace {

constexpr float kPunchShare = 0.1f;

}  // namespace

void BtnPress::Awake() {
  oldScale = GetNode()->LocalScale();
  Bind();
}

void BtnPress::Bind() {
  const Handle<BtnPress> self = this;
  Utils::OnEvent(GetNode(), PointerEventKind::Down, [self](const PointerEvent&) {
    self->onpree = true;
    self->_repeatedInPress = false;
    if (self->down) self->down();
  });
  // A press too short for any frame to see it held, as a quick tap on a touchpad is, still counts once.
  Utils::OnEvent(GetNode(), PointerEventKind::Up, [self](const PointerEvent&) {
    const bool owed = self->onpree && !self->_repeatedInPress;
    self->onpree = false;
    if (owed) self->Repeat(Utils::CurTimeOfMills());
    if (self && self->up) self->up();
  });
  Utils::OnEvent(GetNode(), PointerEventKind::Drop, [self](const PointerEvent&) { self->onpree = false; });
}

void BtnPress::ResetEvent() {
  onpree = false;
  Utils::EventCancel(GetNode());
  Bind();
}

void BtnPress::OnPressStart(Action action, int64_t gap) {
  press = std::move(action);
  gapMills = gap;
}

void BtnPress::Update() {
  if (!onpree) return;
  const int64_t now = Utils::CurTimeOfMills();
  if (now - last > gapMills) Repeat(now);
  // The next repeat is due the first millisecond past the gap, which a resting loop would reach late.
  RequestFrameBy(Clock::Now() + std::chrono::milliseconds(last + gapMills + 1 - now));
}

void BtnPress::Repeat(int64_t now) {
  last = now;
  _repeatedInPress = true;
  const Handle<Node> node = GetNode();
  const float seconds = static_cast<float>(gapMills) / 2000.0f;
  Tweens::PunchScale(node, oldScale * kPunchShare, seconds)->OnComplete([node, scale = oldScale] {
    if (node) node->SetLocalScale(scale);
  });
  // A copy, since the action may bind the button again.
  if (const Action action = press) action();
}

namespace Utils {

Handle<BtnPress> OnPress(Handle<Node> node, Action action, int32_t gap) {
  const Handle<BtnPress> press = TryFindComponent<BtnPress>(node);
  press->OnPressStart(std::move(action), gap);
  return press;
}

DESCRIBE_NAMESPACE("Utils") { type.Extension("OnPress", OnPress); }

}  // namespace Utils

DESCRIBE(BtnPress) {
  type.Method("OnPressStart", &BtnPress::OnPressStart).Method("OnPreeDown", &BtnPress::OnPreeDown);
  type.Method("OnPressCancel", &BtnPress::OnPressCancel).Method("PressOff", &BtnPress::PressOff);
  type.Method("ResetEvent", &BtnPress::ResetEvent);
}
