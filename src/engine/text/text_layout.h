// Breaks a text into lines and places its characters in a box.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/text/markup.h"

namespace Engine {

// What becomes of a text that is too large for its box.
enum class TextOverflow {
  Ellipsis,  // It ends in "…". The first line is kept however low the box is.
  Shrink,    // It gets smaller, down to the least size, and only then ends in "…".
  Clip,      // It is cut off at the box's edges.
  Spill,     // It runs past them.
};

struct TextFormat {
  float fontSize = 28;
  float minFontSize = 14;
  float lineSpacing = 1;
  bool bold = false;
  bool rich = true;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Ellipsis;
  Vec2 alignment{0, 0};  // The share of the spare room that goes to the left of the text, and above it.
};

// Lengths are units, from the box's top left corner, y down.
class TextLayout {
 public:
  struct Glyph : StyledCharacter {
    float x = 0;  // From the start of its line.
    float advance = 0;
  };

  struct Line {
    size_t begin = 0;  // Its glyphs, with the blanks and the line feed that end it.
    size_t end = 0;
    float width = 0;
    float height = 0;
    float left = 0;
    float top = 0;

    float Baseline() const;
    float Bottom() const { return top + height; }
  };

  struct Caret {
    float x = 0;
    float top = 0;
    float height = 0;
  };

  // A side of the box that is not above 0 sets no limit.
  TextLayout(std::string_view text, const TextFormat& format, Vec2 box);

  // Even an empty text has one line.
  const std::vector<Line>& Lines() const { return _lines; }
  std::span<const Glyph> GlyphsOf(const Line& line) const;
  Vec2 Size() const;

  // Offsets count bytes of the text. The caret stands before the character at its offset.
  Caret CaretAt(size_t offset) const;
  size_t OffsetAt(Vec2 point) const;

 private:
  void Flow(const std::vector<StyledCharacter>& characters, float scale);
  size_t EndOfLine(size_t begin) const;
  Line MakeLine(size_t begin, size_t end);
  bool Fits() const;
  void ShrinkToFit(const std::vector<StyledCharacter>& characters);
  void Shorten();
  void EndWithEllipsis(Line& line);
  void Align(Vec2 box);

  TextFormat _format;
  Vec2 _limit;
  size_t _textSize;
  std::vector<Glyph> _glyphs;
  std::vector<Line> _lines;
};

}  // namespace Engine
