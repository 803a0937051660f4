// Draws the scene on a canvas.
#pragma once

#include "engine/draw/glyph_cache.h"
#include "engine/draw/sprite_cache.h"

namespace Engine {

class Renderer {
 public:
  explicit Renderer(Canvas& canvas) : _canvas(canvas), _sprites(canvas), _glyphs(canvas) {}

  void Draw();
  // For a picture that another may follow at once: sprites that are changing size are stretched instead of rasterised
  // anew, and a redraw is requested to sharpen them.
  void DrawHurried();

 private:
  void DrawGraphics();

  Canvas& _canvas;
  SpriteCache _sprites;
  GlyphCache _glyphs;
};

// The scene as it would look in a window of that size. It needs no display.
Bitmap TakePicture(IntVec2 size = {kScreenWidth, kScreenHeight});

}  // namespace Engine
