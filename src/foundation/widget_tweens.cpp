/*
 * Starts tweens that move nodes, scroll views, scrollbars and the numbers in labels. The counting
 * functions take their start from the label's own text and write each step back into it, whole
 * numbers grouped and real ones plain. Scripts reach both kinds through one entry that looks at
 * the value.
 */
#include "foundation/widget_tweens.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/scrollbar.h"
#include "foundation/curves.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"

using namespace Engine;

namespace Utils {
namespace {

constexpr float kArcHeight = 100;

// Grouping commas are dropped, so a label that shows "1,234" is read as 1234.
std::string ShownDigits(Handle<Text> text) { return Strings::Replace(text->GetText(), ",", ""); }

template <class Real>
void CountReal(Handle<Text> text, Real endVal, float duration) {
  // Read once, before the tween begins, because `show` overwrites the very text that the number
  // comes from.
  const Real start = ToNumber<Real>(ShownDigits(text));
  if (start == endVal) return;
  const auto show = [text](Real value) { text->SetText(fmt::to_string(value)); };
  Tweens::To(
      text, [start] { return start; }, show, endVal, duration);
}

// Scripts have one kind of number, so its value picks the form.
Handle<Tween> NumToAny(Handle<Text> text, const Value& endVal, float duration) {
  // 5.0 equals its truncation and counts as an integer, with the tween returned. 5.5 takes the
  // real form, which hands out no tween, so the script gets null.
  if (endVal.AsReal() == std::trunc(endVal.AsReal())) return NumTo(text, FromValue<int64_t>(endVal), duration);
  NumTo(text, FromValue<double>(endVal), duration);
  return nullptr;
}

}  // namespace

Handle<Tween> WaitForSeconds(Handle<Node> form, float secs) { return Tweens::Delay(form, secs); }

Handle<Tween> DoParabola(Handle<Node> self, Vec3 endPosition, float duration) {
  // The start is captured by value at the call, so the arc stays fixed in the world while the node
  // moves along it.
  const auto fly = [=, start = self->WorldPosition()](double progress) {
    self->SetWorldPosition(Parabola(start, endPosition, kArcHeight, static_cast<float>(progress)));
  };
  return Tween::Create(self, duration, [fly] { return fly; })->SetEase(Ease::Linear);
}

Handle<Tween> ScrollToY(Handle<ScrollView> rect, float endVal, float duration) {
  // The scroll view counts from the bottom up, so the end is mirrored: 0 becomes 1, and 0.25
  // becomes 0.75.
  return Tweens::ToProperty(rect, &ScrollView::VerticalPosition, &ScrollView::SetVerticalPosition, 1 - endVal,
                            duration);
}

Handle<Tween> ScrollToX(Handle<ScrollView> rect, float endVal, float duration) {
  return Tweens::ToProperty(rect, &ScrollView::HorizontalPosition, &ScrollView::SetHorizontalPosition, endVal,
                            duration);
}

Handle<Tween> SizeTo(Handle<Scrollbar> bar, float endVal, float duration) {
  // A bar without a handle node, or a handle without an image, falls through to the tween of the
  // size.
  const Handle<Image> image = bar->HandleNode() ? bar->HandleNode()->GetComponent<Image>() : nullptr;
  if (!image || !image->IsFilled())
    return Tweens::ToProperty(bar, &Scrollbar::Size, &Scrollbar::SetSize, endVal, duration);
  bar->SetSize(1);
  // The image is what changes, but the bar is made the target, so that the tween is found under
  // the widget the caller passed.
  return Tweens::Fill(image, endVal, duration)->SetTarget(bar);
}

Handle<Tween> NumTo(Handle<Text> text, int64_t endVal, float duration) {
  // Unlike the real forms, this makes a tween even when the label already shows `endVal`, so a
  // caller can still attach a completion.
  const int64_t start = ParseNumber<int64_t>(ShownDigits(text)).value_or(0);
  const auto show = [text](int64_t value) { text->SetText(NumSplit(value)); };
  return Tweens::To(
      text, [start] { return start; }, show, endVal, duration);
}

void NumTo(Handle<Text> text, float endVal, float duration) { CountReal(text, endVal, duration); }
void NumTo(Handle<Text> text, double endVal, float duration) { CountReal(text, endVal, duration); }

DESCRIBE_NAMESPACE("Utils") {
  type.Extension("WaitForSeconds", WaitForSeconds).Extension("DoParabola", DoParabola).Extension("NumTo", NumToAny);
  type.Extension("ScrollToY", ScrollToY).Extension("ScrollToX", ScrollToX).Extension("SizeTo", SizeTo);
}

}  // namespace Utils
