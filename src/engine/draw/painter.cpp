/*
 * Turns one graphic's shapes from its node's space into pixel rectangles on the canvas. The
 * constructor splits the node's transform into a scale, which is applied here, and a turn, which
 * is handed to the canvas with each piece, so the rest can reckon as if the node were upright.
 * Text is first tried as one kept picture and otherwise drawn glyph by glyph from the cache. Node
 * space has y pointing up and pixels have it pointing down.
 */
#include "engine/draw/painter.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "engine/draw/shown_graphics.h"
#include "engine/draw/sprite.h"
#include "engine/text/line_breaks.h"

namespace Engine {
namespace {

// Glyph sizes and the places of narrow glyphs are kept to this fraction of a pixel.
constexpr float kGlyphStep = 0.25f;
constexpr float kWidestOutline = 0.25f;  // In ems.

float LengthOf(Vec2 axis) { return std::hypot(axis.x, axis.y); }
// 13.3 becomes 13.25. Close sizes thus share one shape in the caches.
float Stepped(float pixels) { return std::round(pixels / kGlyphStep) * kGlyphStep; }

uint32_t Argb(Color color) {
  const auto byte = [](float channel, int shift) {
    // Clamped first, so that no channel spills into its neighbour's bits.
    return static_cast<uint32_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255)) << shift;
  };
  return byte(color.a, 24) | byte(color.r, 16) | byte(color.g, 8) | byte(color.b, 0);
}

// Markup replaces the colour but fades with it.
Color ColorOf(const TextLayout::Glyph& glyph, float outline, Color color) {
  // An outline keeps its own colour, even around marked letters.
  const bool marked = glyph.style.color && outline == 0;
  return marked ? *glyph.style.color * kWhite.WithAlpha(color.a) : color;
}

// The four lines that cut a length into its two borders and its middle. Borders that do not fit shrink.
std::array<int, 4> Cuts(int start, int length, float before, float after) {
  // Borders of 30 and 50 in a length of 40 shrink by half to 15 and 25, which leaves no middle.
  const float shrink = before + after > length ? length / (before + after) : 1;
  const int first = start + NearestPixel(before * shrink);
  // The max keeps the lines in order when rounding would make the two borders cross.
  return {start, first, std::max(first, start + length - NearestPixel(after * shrink)), start + length};
}

// Even where the borders meet, there must be a middle to stretch.
std::array<int, 4> SourceCuts(int length, float before, float after) {
  std::array<int, 4> cuts = Cuts(0, length, before, after);
  // Cuts 0, 5, 5, 10 become 0, 4, 5, 10. Without a first border the pixel comes from the last one.
  if (cuts[1] == cuts[2]) cuts[1] > 0 ? --cuts[1] : ++cuts[2];
  return cuts;
}

// One of the nine, row by row. The middle row and the middle column reach `overlap` into their neighbours.
PixelRect Cell(const std::array<int, 4>& xs, const std::array<int, 4>& ys, int index, int overlap) {
  const int column = index % 3;
  const int row = index / 3;
  const Vec2 reach(column == 1 ? overlap : 0, row == 1 ? overlap : 0);
  return PixelRect::Between(Vec2(xs[column], ys[row]) - reach, Vec2(xs[column + 1], ys[row + 1]) + reach);
}

}  // namespace

Painter::Painter(Canvas& canvas, SpriteCache& sprites, GlyphCache& glyphs, TextPictures& texts,
                 const Viewport& viewport, const ShownGraphic& shown)
    : _canvas(canvas),
      _sprites(sprites),
      _glyphs(glyphs),
      _texts(texts),
      _viewport(viewport),
      _owner(shown.graphic.Id()),
      _toWorld(shown.toWorld),
      _clip(shown.clip),
      _tint(shown.graphic->Tint() * kWhite.WithAlpha(shown.opacity)) {
  const auto& [xAxis, yAxis, origin] = _toWorld;
  _scale = Vec2(LengthOf(xAxis), LengthOf(yAxis)) * viewport.PixelsPerUnit();
  _turn.origin = viewport.ToPixels(origin);
  // The angle runs anticlockwise where y points up, hence the minus sign.
  _turn.clockwiseDegrees = -std::atan2(xAxis.y, xAxis.x) / std::numbers::pi_v<float> * 180;
  // A negative determinant means a flip. An x axis of (-1, 0) gives a half turn and a mirroring
  // from top to bottom, which together flip left and right.
  _turn.mirrored = xAxis.x * yAxis.y < xAxis.y * yAxis.x;
  _canvas.SetClip(viewport.ToPixels(_clip));
}

void Painter::ClipTo(const Rect& rect) {
  // Intersecting means that a clip can only shrink, so the masks above still hold.
  _clip = _clip.Intersection(_toWorld.Apply(rect));
  _canvas.SetClip(_viewport.ToPixels(_clip));
}

void Painter::Fill(const Rect& rect, Color color) {
  if (rect.Empty()) return;
  PixelRect target = Upright(rect);
  // A hairline must not vanish in a small window.
  target.width = std::max(target.width, 1);
  target.height = std::max(target.height, 1);
  _canvas.Fill(target, color * _tint, _turn);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color color) {
  // The size does not depend on the place, so a moving sprite keeps its texture; rounding it up leaves no seams.
  const Vec2 corner = TopLeftOf(rect);
  // 10.3 becomes 10.79 and rounds to 11, while an exact 10 stays 10.
  const Vec2 size = rect.Size() * _scale + 0.49f;
  const PixelRect target{NearestPixel(corner.x), NearestPixel(corner.y), NearestPixel(size.x), NearestPixel(size.y)};
  if (target.IsEmpty()) return;
  Texture* texture = _sprites.Find(sprite, {target.width, target.height});
  if (!texture) return;
  _canvas.Copy(*texture, {0, 0, texture->Size().x, texture->Size().y}, target, color * _tint, _turn);
}

void Painter::DrawSliced(const Sprite& sprite, const Rect& rect, Color color) {
  const PixelRect target = Upright(rect);
  if (target.IsEmpty()) return;
  // Asked for at the sprite's own size, not the rectangle's, so resizing a panel keeps its texture
  // and the width of its borders.
  const Vec2 native = sprite.Size() * _scale;
  const IntVec2 wanted(std::max(NearestPixel(native.x), 1), std::max(NearestPixel(native.y), 1));
  Texture* found = _sprites.Find(sprite, wanted);
  if (!found) return;
  Texture& texture = *found;

  const auto& [left, top, right, bottom] = sprite.Border();
  // The texture found need not have the wanted size, so borders are measured apart. For a sprite
  // 100 wide with a border of 10, a texture of 50 gives 5 source pixels, and a wanted size of 200
  // gives 20 on the canvas.
  const Vec2 kept = Vec2(texture.Size()) / sprite.Size();
  const Vec2 shown = Vec2(wanted) / sprite.Size();
  const auto sourceXs = SourceCuts(texture.Size().x, left * kept.x, right * kept.x);
  const auto sourceYs = SourceCuts(texture.Size().y, top * kept.y, bottom * kept.y);
  const auto xs = Cuts(target.x, target.width, left * shown.x, right * shown.x);
  const auto ys = Cuts(target.y, target.height, top * shown.y, bottom * shown.y);
  // Slanting pieces do not meet on whole pixels, so they overlap instead.
  const int overlap = _turn.IsOblique() ? 2 : 0;
  for (int i = 0; i < 9; ++i) {
    _canvas.Copy(texture, Cell(sourceXs, sourceYs, i, 0), Cell(xs, ys, i, overlap), color * _tint, _turn);
  }
}

void Painter::DrawText(const TextLayout& layout, Vec2 topLeft, Color color) { DrawGlyphs(layout, topLeft, 0, color); }

void Painter::DrawOutline(const TextLayout& layout, Vec2 topLeft, float width, Color color) {
  DrawGlyphs(layout, topLeft, width, color);
}

PixelRect Painter::Upright(const Rect& rect) const {
  // With y pointing up, the bottom right corner has the greatest x and the least y.
  return PixelRect::Between(TopLeftOf(rect), Upright(Vec2(rect.Max().x, rect.y)));
}

void Painter::DrawGlyphs(const TextLayout& layout, Vec2 topLeft, float outline, Color color) {
  // From a whole pixel, so that the letters of a moving text keep their distances.
  const Vec2 corner(NearestPixel(Upright(topLeft).x), NearestPixel(Upright(topLeft).y));
  // DrawComposed copies nothing before it returns false, so falling through to the loop draws no
  // letter twice.
  if (_turn.IsUpright() && DrawComposed(layout, corner, outline, color)) return;
  const Rect inSight = _toWorld.Inverse().Apply(_clip);
  for (const TextLayout::Line& line : layout.Lines()) {
    const float margin = line.height;
    for (const TextLayout::Glyph& glyph : layout.GlyphsOf(line)) {
      const Vec2 pen(line.left + glyph.x, line.Baseline());
      // A generous box around the pen, one line height to the left and below and two to the right
      // and above, so that a glyph reaching past its advance is not dropped at the clip's edge.
      const Rect around{topLeft.x + pen.x - margin, topLeft.y - pen.y - margin, 3 * margin, 3 * margin};
      if (!around.Overlaps(inSight) || IsBlank(glyph.code) || IsInvisible(glyph.code)) continue;
      DrawGlyph(glyph, corner + pen * _scale, outline, ColorOf(glyph, outline, color));
    }
  }
}

bool Painter::DrawComposed(const TextLayout& layout, Vec2 corner, float outline, Color color) {
  std::vector<TextPictures::Placed> glyphs;
  for (const TextLayout::Line& line : layout.Lines()) {
    for (const TextLayout::Glyph& glyph : layout.GlyphsOf(line)) {
      if (IsBlank(glyph.code) || IsInvisible(glyph.code)) continue;
      // Placed from the corner, so that a moving text keeps its picture.
      const auto placing = Place(glyph, Vec2(line.left + glyph.x, line.Baseline()) * _scale, outline);
      if (!placing) continue;
      // Place sets exactly 1 when no stretching is needed, so comparing floats is sound here.
      if (placing->stretch != Vec2(1)) return false;
      // The shape's shift carries the fraction of x, and y is whole already.
      const IntVec2 pen(static_cast<int>(std::floor(placing->pen.x)), static_cast<int>(placing->pen.y));
      glyphs.push_back({placing->shape, pen, Argb(ColorOf(glyph, outline, color))});
    }
  }
  // Text and outline of one graphic need separate pictures: owner 7 uses keys 14 and 15.
  const auto picture = _texts.Find(_owner * 2 + (outline > 0 ? 1 : 0), glyphs);
  if (!picture) return false;
  // A picture without a texture has nothing to show, yet counts as drawn.
  if (picture->texture) {
    const IntVec2 size = picture->texture->Size();
    const PixelRect target{static_cast<int>(corner.x) + picture->offset.x,
                           static_cast<int>(corner.y) + picture->offset.y, size.x, size.y};
    // Only the tint is applied, as the glyphs' colours are already in the picture.
    _canvas.Copy(*picture->texture, {0, 0, size.x, size.y}, target, _tint, _turn);
  }
  return true;
}

std::optional<Painter::Placing> Painter::Place(const TextLayout::Glyph& glyph, Vec2 pen, float outline) const {
  const Vec2 wanted = glyph.style.size * _scale;
  const float size = Stepped(std::min(wanted.y, GlyphCache::kLargestGlyph));
  // Written this way round, the test turns away NaN as well as sizes too small to draw.
  if (!(size >= 1)) return std::nullopt;
  // Text wanted at 600 pixels is drawn at 256 and stretched by about 2.34; within a quarter pixel
  // on both axes it is shown as it is.
  const bool exact = std::abs(wanted.x - size) <= kGlyphStep && std::abs(wanted.y - size) <= kGlyphStep;

  // Han characters are sharpest on whole pixels, while Latin letters need their even spacing more.
  const bool narrow = glyph.advance < glyph.style.size * 0.9f;
  pen = {narrow ? Stepped(pen.x) : std::round(pen.x), std::round(pen.y)};
  // The floor keeps the shift from 0 up to 1 even left of the origin: -0.25 gives 0.75.
  const float shift = pen.x - std::floor(pen.x);
  // The outline scales with the letters: 2 units on text of size 20 are 0.1 em, so 3 pixels at a
  // glyph size of 30.
  const float rim = Stepped(std::min(outline / glyph.style.size, kWidestOutline) * size);
  return Placing{{glyph.code, size, shift, rim, glyph.style.bold}, pen, exact ? Vec2(1) : wanted / size};
}

void Painter::DrawGlyph(const TextLayout::Glyph& glyph, Vec2 pen, float outline, Color color) {
  const auto placing = Place(glyph, pen, outline);
  if (!placing) return;
  // The reference lasts only until the next Find, so it is used up within this call.
  const GlyphCache::Glyph& kept = _glyphs.Find(placing->shape);
  if (!kept.page) return;

  // The shift is already drawn into the picture, so it comes off the pen. A pen at 10.25 with a
  // shift of 0.25 and a left of 1 starts at pixel 11.
  const Vec2 topLeft = placing->pen + Vec2(kept.left - placing->shape.shift, -kept.top) * placing->stretch;
  const Vec2 bottomRight = topLeft + Vec2(kept.source.width, kept.source.height) * placing->stretch;
  _canvas.Copy(*kept.page, kept.source, PixelRect::Between(topLeft, bottomRight), color * _tint, _turn);
}

}  // namespace Engine
