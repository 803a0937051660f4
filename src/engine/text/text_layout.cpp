/*
 * Does all its work in the constructor: characters are read with their styles, flowed into lines,
 * shrunk or shortened if they overflow, and aligned last. A line holds a range of indices into the
 * shared glyph list, not glyphs of its own. Flow rebuilds both lists and can be repeated at
 * another scale, while shortening and aligning change its result in place and so must follow it.
 * The queries for size, caret and offset only read what is left.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <limits>

#include "engine/text/font.h"
#include "engine/text/line_breaks.h"

namespace Engine {
namespace {

// In ems. They are ours and not the font's, so that Han characters sit in the middle of their line in any font.
constexpr float kLineHeight = 1.2f;
constexpr float kAscent = 0.96f;

constexpr float kLargestFontSize = 400;
constexpr char32_t kEllipsis = U'…';
// A box made to the text's own size must hold it in spite of rounding.
constexpr float kSlack = 0.05f;

// A side of 100 gives 100.05 and one of 0 gives infinity, so later comparisons need no special
// case.
float LimitOf(float side) { return side > 0 ? side + kSlack : std::numeric_limits<float>::infinity(); }
// The comparison is false for a NaN too, which becomes 1 like any size below it.
float Bounded(float fontSize) { return fontSize >= 1 ? std::min(fontSize, kLargestFontSize) : 1; }
bool LeavesMark(char32_t code) { return !IsBlank(code) && !IsInvisible(code); }

// The advance is for a size of 1 and is scaled here. An invisible character takes no room but
// keeps its glyph, so its offset can still be found.
TextLayout::Glyph Measure(StyledCharacter character) {
  if (character.code == U'\t') character.code = U' ';
  const float advance = IsInvisible(character.code) ? 0 : Font::Get().Advance(character.code);
  return {character, 0, advance * character.style.size};
}

}  // namespace

float TextLayout::Line::Baseline() const { return top + height * (kAscent / kLineHeight); }

TextLayout::TextLayout(std::string_view text, const TextFormat& format, Vec2 box)
    : _format(format), _limit(LimitOf(box.x), LimitOf(box.y)), _textSize(text.size()) {
  _format.fontSize = Bounded(format.fontSize);
  const CharacterStyle style{_format.fontSize, format.bold};
  const auto characters = format.rich ? ReadMarkup(text, style) : ReadPlain(text, style);

  Flow(characters, 1);
  if (format.overflow == TextOverflow::Shrink && !Fits()) ShrinkToFit(characters);
  if ((format.overflow == TextOverflow::Shrink || format.overflow == TextOverflow::Ellipsis) && !Fits()) Shorten();
  Align(box);
}

std::span<const TextLayout::Glyph> TextLayout::GlyphsOf(const Line& line) const {
  return std::span(_glyphs).subspan(line.begin, line.end - line.begin);
}

Vec2 TextLayout::Size() const {
  // The spacing after the last line is not counted. Flow leaves at least one line, which this
  // relies on.
  return {std::ranges::max(_lines, {}, &Line::width).width, _lines.back().Bottom() - _lines.front().top};
}

TextLayout::Caret TextLayout::CaretAt(size_t offset) const {
  for (const Line& line : _lines) {
    for (const Glyph& glyph : GlyphsOf(line)) {
      // An offset inside a character of several bytes gives the place of the next character.
      if (glyph.offset >= offset) return {line.left + glyph.x, line.top, line.height};
    }
  }
  const Line& line = _lines.back();
  const auto glyphs = GlyphsOf(line);
  return {line.left + (glyphs.empty() ? 0 : glyphs.back().x + glyphs.back().advance), line.top, line.height};
}

size_t TextLayout::OffsetAt(Vec2 point) const {
  // The last line is left out of the search, so it also takes the points below the text.
  const auto line = std::find_if(_lines.begin(), _lines.end() - 1, [&](auto& each) { return point.y < each.Bottom(); });
  const auto glyphs = GlyphsOf(*line);
  for (const Glyph& glyph : glyphs) {
    if (point.x < line->left + glyph.x + glyph.advance / 2) return glyph.offset;
  }
  if (line + 1 == _lines.end()) return _textSize;
  // Where a line breaks without a blank, its far end is the start of the next line. Otherwise the
  // caret stays on this line, before the blank or line feed that ends it.
  return LeavesMark(glyphs.back().code) ? _glyphs[line[1].begin].offset : glyphs.back().offset;
}

void TextLayout::Flow(const std::vector<StyledCharacter>& characters, float scale) {
  _glyphs.clear();
  for (StyledCharacter character : characters) {
    character.style.size *= scale;
    _glyphs.push_back(Measure(character));
  }

  _lines.clear();
  size_t begin = 0;
  float top = 0;
  bool more = true;
  while (more) {
    Line line = MakeLine(begin, EndOfLine(begin));
    if (line.begin == line.end) line.height = _format.fontSize * scale * kLineHeight;
    line.top = top;
    _lines.push_back(line);
    top += line.height * _format.lineSpacing;
    // A final line feed opens an empty line. For "a\n" the lines are 0 to 2 and 2 to 2, and the
    // second ends the loop because its end has not moved.
    more = line.end < _glyphs.size() || (line.end > begin && _glyphs.back().code == U'\n');
    begin = line.end;
  }
}

size_t TextLayout::EndOfLine(size_t begin) const {
  // Zero can stand for none, since a break is noted only after the first glyph of the line.
  size_t betweenWords = 0;
  size_t withinWord = 0;
  float width = 0;
  for (size_t i = begin; i < _glyphs.size(); ++i) {
    const char32_t code = _glyphs[i].code;
    if (code == U'\n') return i + 1;
    width += _glyphs[i].advance;
    // The first glyph stays however narrow the box is, or Flow would never move on. Blanks add to
    // the width but never cause a break, so they hang at the end of the line.
    if (!_format.wrap || i == begin || !LeavesMark(code)) continue;

    if (MayBreakBetween(_glyphs[i - 1].code, code)) betweenWords = i;
    if (MayStartLine(code)) withinWord = i;
    // The glyph that overflows may itself start the next line, so this test follows the two notes.
    // With glyphs 10 wide and a limit of 50.05, "aaa bbb" overflows at index 5 and breaks at 4, if
    // a break is allowed after the blank.
    if (width > _limit.x) return betweenWords ? betweenWords : withinWord ? withinWord : i;
  }
  return _glyphs.size();
}

TextLayout::Line TextLayout::MakeLine(size_t begin, size_t end) {
  Line line{begin, end};
  // Only blanks that wrapping left at the end are not counted: a typed one must move a centred caret.
  const bool wrapped = end < _glyphs.size() && _glyphs[end - 1].code != U'\n';
  float x = 0;
  for (Glyph& glyph : std::span(_glyphs).subspan(begin, end - begin)) {
    glyph.x = x;
    x += glyph.advance;
    if (LeavesMark(glyph.code) || (!wrapped && x <= _limit.x)) line.width = x;
    line.height = std::max(line.height, glyph.style.size * kLineHeight);
  }
  return line;
}

bool TextLayout::Fits() const {
  const Vec2 size = Size();
  return size.x <= _limit.x && (size.y <= _limit.y || _lines.size() == 1);
}

// Halves the range between a size taken to fit and one known not to. From 28 down to 14, with 22
// the largest that fits, it tries 21, 24, 22 and 23. The least size is never tried, so the caller
// has to ask Fits again.
void TextLayout::ShrinkToFit(const std::vector<StyledCharacter>& characters) {
  // Whole sizes only, so that labels share their glyphs.
  int fitting = std::min(Bounded(_format.minFontSize), _format.fontSize);
  int tooLarge = std::ceil(_format.fontSize);
  while (tooLarge - fitting > 1) {
    const int size = (fitting + tooLarge) / 2;
    Flow(characters, size / _format.fontSize);
    (Fits() ? fitting : tooLarge) = size;
  }
  // The last size tried may have been too large, so the lines are made once more.
  Flow(characters, fitting / _format.fontSize);
}

void TextLayout::Shorten() {
  // Starting at the second line keeps the first and makes hidden[-1] valid. What is lost must be
  // worked out before the erasure, which ends the iterator.
  const auto hidden =
      std::find_if(_lines.begin() + 1, _lines.end(), [&](auto& line) { return line.Bottom() > _limit.y; });
  const bool losesText = std::any_of(_glyphs.begin() + hidden[-1].end, _glyphs.end(),
                                     [](const Glyph& glyph) { return LeavesMark(glyph.code); });
  _lines.erase(hidden, _lines.end());
  for (Line& line : _lines) {
    if (line.width > _limit.x || (losesText && &line == &_lines.back())) EndWithEllipsis(line);
  }
}

// The ellipsis takes the place of the first glyph that goes. One always does: a line that is too wide loses some, and
// the last line is followed by the lost ones.
void TextLayout::EndWithEllipsis(Line& line) {
  const float ellipsisWidth = Font::Get().Advance(kEllipsis);
  while (line.end > line.begin) {
    const Glyph& last = _glyphs[line.end - 1];
    // Blanks go too, so that the ellipsis follows a visible character. It is measured at that
    // character's size, because sizes can differ within a line.
    if (LeavesMark(last.code) && last.x + last.advance + ellipsisWidth * last.style.size <= _limit.x) break;
    --line.end;
  }

  const bool alone = line.end == line.begin;
  // A copy, because an ellipsis that stands alone overwrites the very glyph it takes its style
  // from.
  const Glyph model = _glyphs[alone ? line.end : line.end - 1];
  Glyph& ellipsis = _glyphs[line.end++];
  ellipsis = Measure({kEllipsis, ellipsis.offset, model.style});
  ellipsis.x = alone ? 0 : model.x + model.advance;
  line.width = ellipsis.x + ellipsis.advance;
}

void TextLayout::Align(Vec2 box) {
  const float drop = (box.y - Size().y) * _format.alignment.y;
  for (Line& line : _lines) {
    line.left = (box.x - line.width) * _format.alignment.x;
    line.top += drop;
  }
}

}  // namespace Engine
