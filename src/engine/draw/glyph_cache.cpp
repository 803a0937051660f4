/*
 * Turns a glyph shape into a place on a texture page and remembers it, so that only a miss reaches
 * the font. The picture is then framed, given room on the last page and written there. Pages fill
 * row by row and give back no single glyph, so room is won only by dropping everything.
 */
#include "engine/draw/glyph_cache.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr int kPageSide = 1024;
constexpr size_t kMostPages = 6;
// Blank glyphs fill no page, so their number is bounded too.
constexpr size_t kMostGlyphs = 50'000;
constexpr uint32_t kClearWhite = 0x00FFFFFF;

// White, to be tinted, inside a clear frame that keeps the neighbours out of a stretched glyph.
Bitmap Framed(const GlyphPicture& picture) {
  Bitmap bitmap{{picture.width + 2, picture.height + 2}};
  bitmap.pixels.assign(bitmap.size.x * bitmap.size.y, kClearWhite);
  for (int y = 0; y < picture.height; ++y) {
    uint32_t* row = &bitmap.pixels[(y + 1) * bitmap.size.x + 1];
    const uint8_t* coverage = &picture.coverage[y * picture.width];
    // The frame colour has alpha 0, so the OR makes the coverage the alpha and leaves the colour
    // white.
    for (int x = 0; x < picture.width; ++x) row[x] |= uint32_t{coverage[x]} << 24;
  }
  return bitmap;
}

}  // namespace

size_t GlyphCache::Hash::operator()(const GlyphShape& shape) const {
  const size_t measures = shape.size * 64 + shape.shift * 4 + shape.outline * 8 + shape.bold;
  // A code point fits in 21 bits, so the measures sit above it.
  return measures << 21 | shape.character;
}

const GlyphCache::Glyph& GlyphCache::Find(const GlyphShape& shape) {
  if (const auto known = _glyphs.find(shape); known != _glyphs.end()) return known->second;

  if (_pages.size() > kMostPages || _glyphs.size() > kMostGlyphs) {
    // Both go together, because the glyphs point into the pages.
    _glyphs.clear();
    _pages.clear();
  }
  const Glyph glyph = Store(Font::Get().Draw(shape));
  return _glyphs[shape] = glyph;
}

GlyphCache::Glyph GlyphCache::Store(const GlyphPicture& picture) {
  // Find keeps this empty entry too, so a blank is not rasterised again.
  if (picture.coverage.empty() || std::max(picture.width, picture.height) + 2 > kPageSide) return {};

  const Bitmap bitmap = Framed(picture);
  const PixelRect source = Reserve(bitmap.size);
  _pages.back().Write(source.x, source.y, bitmap);
  return {&_pages.back(), source, picture.left - 1, picture.top + 1};
}

PixelRect GlyphCache::Reserve(IntVec2 size) {
  // With 1000 pixels filled, a piece 30 wide would end at 1030, so a new row starts.
  if (_shelf.width + size.x > kPageSide) _shelf = {0, _shelf.Bottom()};
  if (_pages.empty() || _shelf.y + size.y > kPageSide) {
    _pages.emplace_back(_canvas, Bitmap{{kPageSide, kPageSide}, std::vector(kPageSide * kPageSide, kClearWhite)});
    _shelf = {};
  }
  const PixelRect place{_shelf.width, _shelf.y, size.x, size.y};
  _shelf.width += size.x;
  _shelf.height = std::max(_shelf.height, size.y);
  return place;
}

}  // namespace Engine
