// Draws one graphic at a time, given in its node's space, on whole pixels so that it is sharp at any scale.
#pragma once

#include "engine/draw/glyph_cache.h"
#include "engine/draw/sprite_cache.h"
#include "engine/draw/text_pictures.h"
#include "engine/draw/viewport.h"
#include "engine/text/text_layout.h"

namespace Engine {

struct ShownGraphic;

class Painter {
 public:
  Painter(Canvas& canvas, SpriteCache& sprites, GlyphCache& glyphs, TextPictures& texts, const Viewport& viewport,
          const ShownGraphic& shown);

  // Narrows the clip for the rest of this graphic. Clips are upright on the screen.
  void ClipTo(const Rect& rect);

  void Fill(const Rect& rect, Color color);
  void DrawSprite(const Sprite& sprite, const Rect& rect, Color color);
  void DrawSliced(const Sprite& sprite, const Rect& rect, Color color);
  // Markup replaces the colour but fades with it.
  void DrawText(const TextLayout& layout, Vec2 topLeft, Color color);
  void DrawOutline(const TextLayout& layout, Vec2 topLeft, float width, Color color);

 private:
  // In pixels, before the turn.
  Vec2 Upright(Vec2 point) const { return _turn.origin + Vec2(point.x, -point.y) * _scale; }
  Vec2 TopLeftOf(const Rect& rect) const { return Upright(Vec2(rect.x, rect.Max().y)); }
  PixelRect Upright(const Rect& rect) const;
  // A glyph's shape at this scale, and its pen in pixels.
  struct Placing {
    GlyphShape shape;
    Vec2 pen{0};
    Vec2 stretch{1};  // From the shape's size to the size shown.
  };

  void DrawGlyphs(const TextLayout& layout, Vec2 topLeft, float outline, Color color);
  // All of them as one picture, which is possible when none is stretched.
  bool DrawComposed(const TextLayout& layout, Vec2 corner, float outline, Color color);
  std::optional<Placing> Place(const TextLayout::Glyph& glyph, Vec2 pen, float outline) const;
  void DrawGlyph(const TextLayout::Glyph& glyph, Vec2 pen, float outline, Color color);

  Canvas& _canvas;
  SpriteCache& _sprites;
  GlyphCache& _glyphs;
  TextPictures& _texts;
  const Viewport& _viewport;
  uint64_t _owner;
  Affine _toWorld;
  Rect _clip;
  Color _tint;
  Vec2 _scale;  // Pixels to a unit, along the node's own axes.
  Turn _turn;
};

}  // namespace Engine
