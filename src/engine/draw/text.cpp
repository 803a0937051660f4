/*
 * Lays text out on demand and remembers the results in `_known`, which const methods fill and
 * SizeChanged empties. Preferred sizes come from throwaway layouts that may spill, while drawing,
 * the caret and offsets share one layout fitted to the node's box. Places in a layout count down
 * from the box's top left corner but the node's y runs up, so y is flipped on the way between the
 * two.
 */
#include "engine/draw/text.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/draw/painter.h"
#include "engine/scene/node.h"

namespace Engine {

// The remainder is the column and the quotient the row, each halved to 0, 0.5 or 1. BottomLeft is
// 6, so 6 % 3 = 0 and 6 / 3 = 2 give (0, 1). The order of the enumerators must stay as it is for
// this.
Vec2 SharesOf(TextAlign align) { return Vec2(static_cast<int>(align) % 3, static_cast<int>(align) / 3) / 2.f; }

float Text::PreferredWidth() const {
  if (!_known.width) _known.width = FreeSize(0).x;
  return *_known.width;
}

float Text::PreferredHeightAt(float width) const {
  // Only the last width asked for is kept, so another width means another layout.
  if (!_known.heightAtWidth || _known.heightAtWidth->x != width) _known.heightAtWidth = {width, FreeSize(width).y};
  return _known.heightAtWidth->y;
}

Rect Text::CaretAt(size_t offset) const {
  const TextLayout::Caret caret = Layout().CaretAt(offset);
  // A rectangle's y is its lower edge: with the box's top at 100, a caret 20 below it and 24 high
  // gets y = 100 - 20 - 24 = 56.
  return {TopLeft().x + caret.x, TopLeft().y - caret.top - caret.height, 0, caret.height};
}

size_t Text::OffsetAt(Vec2 point) const { return Layout().OffsetAt({point.x - TopLeft().x, TopLeft().y - point.y}); }

Rect Text::Bounds() const {
  if (_text.empty()) return {};
  const Rect box = Graphic::Bounds();
  if (_format.overflow == TextOverflow::Clip) return box;

  // Most rows of a long list are out of sight, and are spared their layout.
  const bool confined = _format.overflow != TextOverflow::Spill && !box.Empty();
  // Text that may spill, or whose box is empty, needs its true size. If it is 300 wide in a box of
  // 200, the excess of 100 is added on both sides, since the alignment may send all of it to
  // either one.
  const Vec2 excess = confined ? Vec2(0, _format.fontSize + kLargestMarkupSize) : Layout().Size() - box.Size();
  const Vec2 margin = Vec2(std::max(excess.x, 0.f), std::max(excess.y, 0.f)) + _outline;
  return {box.x - margin.x, box.y - margin.y, box.width + 2 * margin.x, box.height + 2 * margin.y};
}

void Text::Draw(Painter& painter) const {
  if (_format.overflow == TextOverflow::Clip) painter.ClipTo(Graphic::Bounds());
  // The rim goes first so that the text lies over it, and fades with the graphic's alpha though
  // its colour is its own.
  if (_outline > 0) painter.DrawOutline(Layout(), TopLeft(), _outline, _outlineColor * kWhite.WithAlpha(Alpha()));
  painter.DrawText(Layout(), TopLeft(), GetColor());
}

void Text::SizeChanged() {
  // Emptied before the base class hears of the change, so that a measure asked for from there is
  // taken anew.
  _known = {};
  Graphic::SizeChanged();
}

const TextLayout& Text::Layout() const {
  const Vec2 box = GetNode()->Size();
  // The box is compared at each call, so a node of another size gets a new layout, and a reference
  // returned earlier then no longer holds.
  if (!_known.layout || _known.box != box) {
    TextFormat format = _format;
    format.alignment = SharesOf(_align);
    _known.layout.emplace(_text, format, box);
    _known.box = box;
  }
  return *_known.layout;
}

Vec2 Text::FreeSize(float width) const {
  TextFormat format = _format;
  // Keeps the ellipsis and shrinking out of the measure, which is of the text at full size.
  format.overflow = TextOverflow::Spill;
  return TextLayout(_text, format, {width, 0}).Size();
}

Vec2 Text::TopLeft() const {
  const Rect box = Graphic::Bounds();
  return {box.x, box.Max().y};
}

DESCRIBE(TextAlign) {
  using enum TextAlign;
  type.Enumerator("top-left", TopLeft).Enumerator("top", Top).Enumerator("top-right", TopRight);
  type.Enumerator("left", Left).Enumerator("center", Center).Enumerator("right", Right);
  type.Enumerator("bottom-left", BottomLeft).Enumerator("bottom", Bottom).Enumerator("bottom-right", BottomRight);
}

DESCRIBE(TextOverflow) {
  using enum TextOverflow;
  type.Enumerator("ellipsis", Ellipsis)
      .Enumerator("shrink", Shrink)
      .Enumerator("clip", Clip)
      .Enumerator("spill", Spill);
}

DESCRIBE(Text) {
  type.Base<Graphic>();
  type.Field("text", &Text::GetText, &Text::SetText);
  type.Field("fontSize", &Text::FontSize, &Text::SetFontSize);
  type.Field("bold", &Text::IsBold, &Text::SetBold);
  type.Field("rich", &Text::IsRich, &Text::SetRich);
  type.Field("align", &Text::Align, &Text::SetAlign);
  type.Field("wrap", &Text::Wraps, &Text::SetWrap);
  type.Field("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing);
  type.Field("overflow", &Text::Overflow, &Text::SetOverflow);
  type.Field("minFontSize", &Text::MinFontSize, &Text::SetMinFontSize);
  type.Field("outline", &Text::Outline, &Text::SetOutline);
  type.Field("outlineColor", &Text::OutlineColor, &Text::SetOutlineColor);
}

}  // namespace Engine
