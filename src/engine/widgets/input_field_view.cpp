/*
 * Draws the state of an input field with a label, a placeholder and two thin images for the caret
 * and the underline. ShowText has to come before ShowCaret, which measures the label's present
 * text, places the bars and slides the label. HideCaret removes the bars and undoes the slide,
 * while Blink, called each frame, only changes the caret's alpha.
 */
#include "engine/widgets/input_field_view.h"

#include <algorithm>

#include "engine/draw/image.h"
#include "engine/draw/mask.h"
#include "engine/draw/text.h"
#include "engine/scene/frame.h"

namespace Engine {
namespace {

constexpr float kBarThickness = 2;
constexpr std::chrono::milliseconds kBlinkPhase{500};
// After this the caret stays lit, so that a field left in focus does not keep the screen redrawing.
constexpr std::chrono::seconds kBlinkTime{10};

}  // namespace

void InputFieldView::ShowText(std::string text, const std::string& hint) {
  if (placeholder) {
    if (!hint.empty()) placeholder->SetText(hint);
    placeholder->GetNode()->SetActive(text.empty());
  }
  if (!label) return;
  // What the player types is never markup.
  label->SetRich(false);
  label->SetWrap(false);
  label->SetOverflow(TextOverflow::Spill);
  label->SetText(std::move(text));
  const Handle<Node> area = label->GetNode()->Parent();
  // Text that spills over is cut off by the parent's mask, which is added once.
  if (area && area->IsActiveInTree() && !area->FindComponent<Mask>()) area->AddComponent<Mask>();
}

void InputFieldView::ShowCaret(size_t compositionStart, size_t caret) {
  if (!label) return;
  const Rect at = label->CaretAt(caret);
  const float start = label->CaretAt(compositionStart).x;
  PlaceBar(_caret, "Caret", {at.x, at.y, kBarThickness, at.height});
  PlaceBar(_underline, "Underline", {start, at.y, at.x - start, kBarThickness});
  _caretMoved = Clock::Now();

  const Rect box = label->GetNode()->LocalRect();
  const float right = box.Max().x - kBarThickness;
  const float least = std::min(label->CaretAt(0).x - box.x, 0.0f);
  const float most = std::max(label->CaretAt(label->GetText().size()).x - right, 0.0f);
  // The slide changes only as far as needed. With a box from 0 to 200 and so a right edge of 198,
  // a caret at 250 takes it from 0 to 52; a caret then at 30 takes it back to 30. As least is at
  // most 0 and most at least 0, the clamp has a valid range.
  SlideTo(std::clamp(std::max(std::min(_slide, at.x - box.x), at.x - right), least, most));
}

void InputFieldView::HideCaret() {
  for (const Handle<Image> bar : {_caret, _underline}) {
    if (bar) bar->GetNode()->DestroyNow();
  }
  if (label) SlideTo(0);
}

void InputFieldView::Blink() {
  if (!_caret) return;
  const Clock::Duration still = Clock::Now() - _caretMoved;
  // At 1200 ms after a move the phase is 2, which is even, so the caret is lit, and the next frame
  // is asked for at 1500 ms.
  _caret->SetAlpha(still >= kBlinkTime || still / kBlinkPhase % 2 == 0 ? 1 : 0);
  if (still < kBlinkTime) RequestFrameBy(_caretMoved + (still / kBlinkPhase + 1) * kBlinkPhase);
}

size_t InputFieldView::OffsetAt(Vec2 screenPoint) const {
  return label ? label->OffsetAt(label->GetNode()->WorldToLocal(screenPoint)) : std::string::npos;
}

std::optional<Rect> InputFieldView::CaretOnScreen() const {
  return _caret ? std::optional(_caret->GetNode()->WorldRect()) : std::nullopt;
}

void InputFieldView::PlaceBar(Handle<Image>& bar, const char* name, const Rect& rect) const {
  if (!bar) {
    bar = Node::Create(name, label->GetNode())->AddComponent<Image>();
    // A press on a bar has to reach the field beneath it.
    bar->SetBlocksPointer(false);
  }
  bar->SetColor(label->GetColor());
  bar->GetNode()->SetSize(rect.Size());
  bar->GetNode()->SetLocalPosition2D(rect.Center());
}

void InputFieldView::SlideTo(float slide) {
  Node& node = *label->GetNode();
  // Only the difference is applied, so the label's own place need not be stored.
  node.SetAnchoredPosition(node.AnchoredPosition() - Vec2(slide - _slide, 0));
  _slide = slide;
}

}  // namespace Engine
