/*
 * Scrolls content vertically inside a viewport by pointer, wheel and glide. Drags and wheel turns
 * move the content as they arrive, and Remember keeps their latest movements; on release their
 * average becomes the velocity, which LateUpdate spends frame by frame. These moves all pass
 * through OffsetContent, which holds the bounds and raises the signal.
 */
#include "ui/scrollers/scroll_page.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/describe.h"
#include "engine/core/describe_signal.h"
#include "engine/scene/camera.h"

using namespace Engine;

float ScrollPage::GetVerticalNormalizedPosition() const {
  const float hidden = CaculateDeltaSize();
  return hidden == 0 ? 0 : 1 - Position() / hidden;
}

// The inverse of the getter: with 400 hidden, 0.75 puts the content at 100. Unlike OffsetContent,
// it raises the signal only if the normalised position changed.
void ScrollPage::SetVerticalNormalizedPosition(float value) {
  const float before = GetVerticalNormalizedPosition();
  const float wanted = std::clamp(value, 0.0f, 1.0f);
  content->SetAnchoredPosition({content->AnchoredPosition().x, std::max(0.0f, (1 - wanted) * CaculateDeltaSize())});
  if (GetVerticalNormalizedPosition() != before) onValueChanged.Raise();
}

float ScrollPage::CaculateDeltaSize() const { return std::max(0.0f, content->Size().y - viewport->Size().y); }

void ScrollPage::OffsetContent(float givenOffset) {
  const float now = Position();
  // With 400 hidden, 380 plus 50 stops at 400. An offset of 0 is useful too: if the hidden length
  // shrinks to 300, it pulls content at 400 back to 300.
  const float next = std::max(0.0f, std::min(CaculateDeltaSize(), now + givenOffset));
  if (next != now) content->SetAnchoredPosition({content->AnchoredPosition().x, next});
  onValueChanged.Raise();
}

void ScrollPage::Awake() {
  canvas = GetNode();
  while (canvas->Parent()) canvas = canvas->Parent();
}

void ScrollPage::LateUpdate() {
  if (!viewport || !content) return;
  if (const Rect now = viewport->LocalRect(); now != viewportOld) {
    changesMade = true;
    viewportOld = now;
  }
  if (const Rect now = content->LocalRect(); now != contentOld) {
    changesMade = true;
    contentOld = now;
  }
  // The magnitude is floored, so both directions slow alike: 100 goes to 86, then 74, and -10 goes
  // to -8. At a bound the speed keeps decaying, and the signal keeps firing, though nothing moves.
  if (velocity != 0) {
    changesMade = true;
    // Whole units, so the glide ends by itself once the speed falls below one.
    velocity = std::copysign(std::floor(std::abs(velocity) * (1 - decelration)), velocity);
    offset = velocity;
  }
  if (changesMade) {
    OffsetContent(offset);
    offset = 0;
    changesMade = false;
  }
}

// A press stops a running glide and drops earlier movements, wheel turns included, so they do not
// count in the next release.
void ScrollPage::OnPointerDown(const PointerEvent& event) {
  velocity = 0;
  dragCoordinates.clear();
  offsets.clear();
  dragCoordinates.push_back(ToCanvas(event.position));
}

void ScrollPage::OnDrag(const PointerEvent& event) { Follow(ToCanvas(event.position)); }

// The release adds a last movement before averaging. Drags of 12, 8 and 4 with a still release
// give 24 / 4, a glide starting from 6.
void ScrollPage::OnPointerUp(const PointerEvent& event) {
  Follow(ToCanvas(event.position));
  // Over the full window of movements, so a short flick glides less.
  velocity = std::accumulate(offsets.begin(), offsets.end(), 0.0f) / static_cast<float>(offsetsAveraged);
  dragCoordinates.clear();
  offsets.clear();
}

// Sets no velocity itself, but a turn made while the pointer is down counts towards the glide. At
// the default sensitivity of 0 the content stays put.
void ScrollPage::OnWheel(const PointerEvent& event) {
  const float movement = ToCanvas(event.wheel).y * scrollSensitivity;
  Remember(movement);
  OffsetContent(movement);
}

float ScrollPage::Position() const { return content->AnchoredPosition().y; }

// Scales the viewport fraction by the root node's size: halfway up a root 1080 high is y 540.
// Until Awake has found the root, the point comes back unscaled.
Vec2 ScrollPage::ToCanvas(Vec2 point) const {
  const Vec2 screen = Vec2(Camera::WorldToViewport({point, 0}));
  return canvas ? screen * canvas->Size() : point;
}

void ScrollPage::Follow(Vec2 point) {
  // A release without a press before it, as when the press began elsewhere, counts from where it is.
  const Vec2 previous = dragCoordinates.empty() ? point : dragCoordinates.back();
  dragCoordinates.push_back(point);
  const float movement = point.y - previous.y;
  Remember(movement);
  OffsetContent(movement);
}

void ScrollPage::Remember(float movement) {
  offsets.push_back(movement);
  if (offsets.size() > static_cast<size_t>(offsetsAveraged)) offsets.erase(offsets.begin());
}

// offsetsAveraged is not exposed here, so the averaging window stays at the four set in the class.
DESCRIBE(ScrollPage) {
  type.Field("viewport", &ScrollPage::viewport).Field("content", &ScrollPage::content);
  type.Field("decelration", &ScrollPage::decelration).Field("scrollSensitivity", &ScrollPage::scrollSensitivity);
  type.Property("verticalNormalizedPosition", &ScrollPage::GetVerticalNormalizedPosition,
                &ScrollPage::SetVerticalNormalizedPosition);
  type.Method("CaculateDeltaSize", &ScrollPage::CaculateDeltaSize).Method("OffsetContent", &ScrollPage::OffsetContent);
  DescribeSignal<&ScrollPage::onValueChanged>(type, "ValueChanged");
}
