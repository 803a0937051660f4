/*
 * Scrolls by an offset for each axis, which ReachAlong measures afresh from the nodes and MoveTo
 * writes back, so layout changes are picked up without a stored copy. Drags and glides go through
 * Pull, which handles the stretch past an end; the wheel, scrollbars and set positions go through
 * JumpTo, which stops at the ends and clears the velocity. LateUpdate runs the glide and the
 * spring, then updates the bars, and announces a change last.
 */
#include "engine/widgets/scroll_view.h"

#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/describe_signal.h"
#include "engine/input/input.h"
#include "engine/input/pointer_area.h"
#include "engine/layout/layout.h"
#include "engine/tween/tween.h"

namespace Engine {
namespace {

// Rates are of exponential decay, a second.
constexpr float kFrictionRate = 3;
constexpr float kBrakeRate = 30;
constexpr float kSpringRate = 14;
constexpr float kVelocityMemoryRate = 25;

constexpr float kFastestGlide = 5000;
constexpr float kSlowestGlide = 15;
// A press that stops a glide faster than this is not meant for the row that happens to pass.
constexpr float kCatchSpeed = 300;
// Less than this is rounding, or too little to see.
constexpr float kSlack = 0.05f;
constexpr float kSmallestHandle = 0.08f;

// The share left after a time. Shares multiply, so two short frames decay as much as one long one;
// at a rate of 3 about 5% is left after a second.
float Remaining(float rate, float seconds) { return std::exp(-rate * seconds); }

// How far the content follows a pull past its end: half of it at first, and never as far as the limit.
float Stretch(float pull, float limit) { return limit * pull / (std::abs(pull) + 2 * limit); }

// The inverse of Stretch: with a limit of 100 a pull of 100 stretches by 33.3, and 33.3 gives back
// 100. The divisor's floor covers a stretch at or beyond the limit.
float PullFor(float stretch, float limit) { return 2 * limit * stretch / std::max(limit - std::abs(stretch), 1.0f); }

}  // namespace

void ScrollView::SetPosition(Vec2 position) {
  for (const int axis : {0, 1}) {
    if (Scrolls(axis)) SetPositionAlong(axis, position[axis]);
  }
}

void ScrollView::OnEnable() {
  _content = Content();
  PointerArea::Ensure(*GetNode());
}

void ScrollView::OnDisable() {
  _dragging = false;
  _springing = {};
  StopMovement();
}

void ScrollView::LateUpdate() {
  if (!HasContent()) return;
  if (Content()->IsLayoutDirty()) Layout::Now(Content());
  const float seconds = Clock::DeltaSeconds();
  if (_dragging && seconds > 0) {
    const Vec2 present = std::exchange(_pulledThisFrame, {0, 0}) / seconds;
    // The speed is a running average that leans to recent frames: at 60 frames a second about a
    // third of it is replaced each time. A finger that rests adds zeros, so after a tenth of a
    // second some 8% is left and a release hardly flings.
    _velocity = present + (_velocity - present) * Remaining(kVelocityMemoryRate, seconds);
  }
  for (const int axis : {0, 1}) {
    if (Scrolls(axis) && !_dragging) Coast(axis, seconds);
  }

  const std::array reach{ReachAlong(0), ReachAlong(1)};
  UpdateScrollbar(0, horizontalScrollbar);
  UpdateScrollbar(1, verticalScrollbar);
  // Nothing has been announced at first, so the first update with content raises the signal. Reach
  // holds sizes too, so a resize counts as a change.
  if (std::exchange(_announced, reach) != reach) onValueChanged.Raise(Position());
}

// A drag across this view belongs to one further out that runs that way.
DragRole ScrollView::RoleInDrag(const PointerEvent& event) const {
  if (!HasContent()) return DragRole::Pass;
  const Vec2 way = event.position - event.pressPosition;
  // The comparison gives 1, the vertical axis, when the drag is at least as tall as it is wide.
  const int axis = std::abs(way.y) >= std::abs(way.x);
  if (Scrolls(axis)) return DragRole::Own;
  for (Handle<Node> above = GetNode()->Parent(); above; above = above->Parent()) {
    const auto* outer = above->FindComponent<ScrollView>();
    if (outer && outer->IsRunning() && outer->Scrolls(axis)) return DragRole::Pass;
  }
  return DragRole::Own;
}

void ScrollView::OnPressWithin() {
  if (std::hypot(_velocity.x, _velocity.y) > kCatchSpeed) Input::CancelClick();
  StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  _dragging = event.dragged == GetNode();
  _pulledThisFrame = {0, 0};
  // The finger takes over from a scroll that code has set going, as it does from a glide; the two would fight.
  if (_dragging) Tween::KillAllOf(Handle<ScrollView>(this));
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!_dragging || !HasContent()) return;
  // The old point less the new one, as the offset falls when the content moves right or up. Taking
  // both in the viewport's space keeps the content under the finger when the view is scaled.
  const Vec2 way = Viewport()->WorldToLocal(event.position - event.delta) - Viewport()->WorldToLocal(event.position);
  for (const int axis : {0, 1}) {
    if (Scrolls(axis)) Pull(axis, way[axis]);
  }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  if (!std::exchange(_dragging, false)) return;
  _springing = {true, true};
  for (const int axis : {0, 1}) {
    const bool flung = inertia && std::abs(_velocity[axis]) >= kSlowestGlide;
    _velocity[axis] = flung ? std::clamp(_velocity[axis], -kFastestGlide, kFastestGlide) : 0;
  }
}

void ScrollView::OnWheel(const PointerEvent& event) {
  if (!HasContent()) return;
  // Most mice have only the one wheel.
  const Vec2 notches = vertical ? event.wheel : Vec2(event.wheel.x - event.wheel.y, 0);
  for (const int axis : {0, 1}) {
    if (Scrolls(axis) && notches[axis] != 0) JumpTo(axis, ReachAlong(axis).offset + notches[axis] * wheelStep);
  }
}

// A viewport of 300 and content of 500 with their tops level give an offset and a most of 200. For
// content of 180 the difference is -120: a pivot at the top makes that the only resting offset, a
// pivot at the bottom makes it 0.
ScrollView::Reach ScrollView::ReachAlong(int axis) const {
  const Node& content = *Content();
  const Rect view = Viewport()->LocalRect();
  const Rect rect = content.ToParent().Apply(content.LocalRect());
  Reach reach{.offset = (view.Min() - rect.Min())[axis], .view = view.Size()[axis]};
  reach.most = rect.Size()[axis] - reach.view;
  // Content that is all in view rests at the side of its pivot.
  if (reach.most < kSlack) reach.least = reach.most *= content.Pivot()[axis];
  return reach;
}

void ScrollView::MoveTo(int axis, float offset) {
  Vec2 position = Content()->AnchoredPosition();
  position[axis] -= offset - ReachAlong(axis).offset;
  Content()->SetAnchoredPosition(position);
}

void ScrollView::JumpTo(int axis, float offset) {
  const Reach reach = ReachAlong(axis);
  MoveTo(axis, std::max(reach.least, std::min(offset, reach.most)));
  _velocity[axis] = 0;
}

float ScrollView::PositionAlong(int axis) const {
  const Reach reach = ReachAlong(axis);
  // One resting place means no range to divide by. Offsets within the slack of an end read as
  // exactly 0 or 1.
  if (reach.most == reach.least || std::abs(reach.offset) < kSlack) return 0;
  return std::abs(reach.offset - reach.most) < kSlack ? 1 : reach.offset / reach.most;
}

void ScrollView::SetPositionAlong(int axis, float position) {
  // The range is computed from the content's size, which must be up to date first.
  Layout::Now(Content());
  JumpTo(axis, position * ReachAlong(axis).most);
}

void ScrollView::Pull(int axis, float way) {
  const Reach reach = ReachAlong(axis);
  const float limit = std::max(reach.view / 3, 1.0f);
  // The present stretch is turned back into the pull behind it before more is added, so many small
  // pulls end where one large pull would. In a view of 300 the limit is 100: at 33.3 past the end
  // the pull is 100, another 100 makes 200, and the content goes to 50.
  const float pulledTo = reach.offset - reach.Overshoot() + PullFor(reach.Overshoot(), limit) + way;
  const float inside = std::clamp(pulledTo, reach.least, reach.most);
  const float offset = inside + (elastic ? Stretch(pulledTo - inside, limit) : 0);
  // What counts is how far the content really moved, not the finger, and several drags in one
  // frame add up.
  _pulledThisFrame[axis] += offset - reach.offset;
  MoveTo(axis, offset);
}

void ScrollView::Coast(int axis, float seconds) {
  float& velocity = _velocity[axis];
  if (velocity != 0) {
    const bool outward = ReachAlong(axis).Overshoot() * velocity > 0;
    const float rate = outward ? kBrakeRate : kFrictionRate;
    const float slower = velocity * Remaining(rate, seconds);
    // The exact distance covered while the speed decays, whatever the frame length; a glide at
    // 1000 runs about 333 units in all.
    Pull(axis, (velocity - slower) / rate);
    velocity = std::abs(slower) < kSlowestGlide ? 0 : slower;
    _springing[axis] = true;
    // Without elasticity a pull against the end moves nothing, and the glide is over.
    if (!elastic && _pulledThisFrame[axis] == 0) velocity = 0;
    _pulledThisFrame[axis] = 0;
  }

  const Reach reach = ReachAlong(axis);
  const float overshoot = reach.Overshoot();
  const float left = _springing[axis] ? overshoot * Remaining(kSpringRate, seconds) : 0;
  _springing[axis] = std::abs(left) > 2 * kSlack;
  // While springing, a frame of 1/60 s leaves about 79% of the overshoot, so 50 becomes 39.6,
  // until the rest is too small and the content is set on the end. Without the spring it goes
  // there in one step.
  if (std::abs(overshoot) > kSlack) MoveTo(axis, reach.offset - overshoot + (_springing[axis] ? left : 0));
}

void ScrollView::UpdateScrollbar(int axis, Handle<Scrollbar> bar) {
  // The bars are public fields that may be swapped at any time, so the listener moves to the new
  // bar here.
  if (BarLink& link = _barLinks[axis]; link.bar != bar) {
    if (link.bar) link.bar->onValueChanged.Remove(link.listener);
    link.bar = bar;
    if (!bar) return;
    bar->SetDirection(axis == 0 ? TrackDirection::Right : TrackDirection::Up);
    link.listener = bar->onValueChanged.Add([self = Handle(this), axis](float position) {
      if (self) self->SetPositionAlong(axis, position);
    });
  }
  if (!bar) return;
  const Reach reach = ReachAlong(axis);
  const bool needed = reach.most > reach.least;
  // The handle's share is view over content: 300 / (300 + 200) = 0.6.
  if (needed) bar->SetSize(std::max(reach.view / (reach.view + reach.most), kSmallestHandle));
  // If the bar raised its signal here, the listener above would call SetPositionAlong, which ends
  // a glide and pushes a stretched view back to its end.
  bar->SetValueSilently(PositionAlong(axis));
  bar->GetNode()->SetActive(needed);
}

DESCRIBE(ScrollView) {
  type.Field("content", &ScrollView::Content, &ScrollView::SetContent).Property("viewport", &ScrollView::Viewport);
  type.Field("horizontal", &ScrollView::horizontal).Field("vertical", &ScrollView::vertical);
  type.Field("elastic", &ScrollView::elastic).Field("inertia", &ScrollView::inertia);
  type.Field("wheelStep", &ScrollView::wheelStep);
  type.Field("horizontalScrollbar", &ScrollView::horizontalScrollbar);
  type.Field("verticalScrollbar", &ScrollView::verticalScrollbar);
  type.Property("position", &ScrollView::Position, &ScrollView::SetPosition);
  type.Property("horizontalPosition", &ScrollView::HorizontalPosition, &ScrollView::SetHorizontalPosition);
  type.Property("verticalPosition", &ScrollView::VerticalPosition, &ScrollView::SetVerticalPosition);
  type.Property("velocity", &ScrollView::Velocity).Method("StopMovement", &ScrollView::StopMovement);
  DescribeSignal<&ScrollView::onValueChanged>(type, "ValueChanged");
}

}  // namespace Engine
