// Keeps drawn glyphs on a few textures, so that each is rasterised once and a screen of text is one batch.
#pragma once

#include <deque>
#include <unordered_map>

#include "engine/draw/canvas.h"
#include "engine/text/font.h"

namespace Engine {

class GlyphCache {
 public:
  // In pixels. Larger text is stretched from this size.
  static constexpr float kLargestGlyph = 256;

  struct Glyph {
    Texture* page = nullptr;  // Null when there is nothing to draw.
    PixelRect source;
    int left = 0;
    int top = 0;
  };

  explicit GlyphCache(Canvas& canvas) : _canvas(canvas) {}

  // Good until the next call: when its pages are full, the cache starts afresh.
  const Glyph& Find(const GlyphShape& shape);

 private:
  struct Hash {
    size_t operator()(const GlyphShape& shape) const;
  };

  Glyph Store(const GlyphPicture& picture);
  PixelRect Reserve(IntVec2 size);

  Canvas& _canvas;
  std::unordered_map<GlyphShape, Glyph, Hash> _glyphs;
  std::deque<Texture> _pages;
  PixelRect _shelf;  // The filled part of the last page's lowest row.
};

}  // namespace Engine
