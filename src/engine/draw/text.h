// A label: text laid out in its node's rectangle.
#pragma once

#include "engine/draw/graphic.h"
#include "engine/text/text_layout.h"

namespace Engine {

// Row by row.
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The share of the spare room that goes to the left, and above.
Vec2 SharesOf(TextAlign align);

class Text final : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { Remeasure(_text, std::move(text)); }

  float FontSize() const { return _format.fontSize; }
  void SetFontSize(float size) { Remeasure(_format.fontSize, size); }
  bool IsBold() const { return _format.bold; }
  void SetBold(bool bold) { Remeasure(_format.bold, bold); }
  // Whether markup is read.
  bool IsRich() const { return _format.rich; }
  void SetRich(bool rich) { Remeasure(_format.rich, rich); }
  TextAlign Align() const { return _align; }
  void SetAlign(TextAlign align) { Remeasure(_align, align); }
  bool Wraps() const { return _format.wrap; }
  void SetWrap(bool wrap) { Remeasure(_format.wrap, wrap); }
  // A factor on the height of a line, which is 1.2 times the font size.
  float LineSpacing() const { return _format.lineSpacing; }
  void SetLineSpacing(float spacing) { Remeasure(_format.lineSpacing, spacing); }
  TextOverflow Overflow() const { return _format.overflow; }
  void SetOverflow(TextOverflow overflow) { Remeasure(_format.overflow, overflow); }
  // Where shrinking stops.
  float MinFontSize() const { return _format.minFontSize; }
  void SetMinFontSize(float size) { Remeasure(_format.minFontSize, size); }
  // The width of a rim that keeps the text legible over art; 0 for none.
  float Outline() const { return _outline; }
  void SetOutline(float width) { Repaint(_outline, width); }
  Color OutlineColor() const { return _outlineColor; }
  void SetOutlineColor(Color color) { Repaint(_outlineColor, color); }

  // Of the whole text at its full size: the width without wrapping, the height with.
  float PreferredWidth() const override;
  float PreferredHeightAt(float width) const override;

  // Offsets count bytes of the text; places are in the node's space. The caret is a rectangle without width.
  Rect CaretAt(size_t offset) const;
  size_t OffsetAt(Vec2 point) const;

  Rect Bounds() const override;
  void Draw(Painter& painter) const override;

 private:
  // What is known of the text until it or its format changes.
  struct Measures {
    std::optional<TextLayout> layout;
    Vec2 box{0};
    std::optional<float> width;
    std::optional<Vec2> heightAtWidth;
  };

  void SizeChanged() override;
  const TextLayout& Layout() const;
  Vec2 FreeSize(float width) const;
  Vec2 TopLeft() const;

  std::string _text;
  TextFormat _format;
  TextAlign _align = TextAlign::Center;
  float _outline = 0;
  Color _outlineColor = kBlack;
  mutable Measures _known;
};

}  // namespace Engine
