#include "engine/draw/text_pictures.h"

#include <algorithm>

#include "engine/core/handle.h"

namespace Engine {
namespace {

// A texture may be no longer than this on most graphics devices.
constexpr int kLongestSide = 4096;
constexpr int kMostPixels = 1 << 21;
constexpr size_t kMostBytes = size_t{32} << 20;

struct Rasterized {
  IntVec2 topLeft{0, 0};
  GlyphPicture picture;
  uint32_t color = 0;
};

uint8_t AlphaOf(uint32_t pixel) { return pixel >> 24; }

// Straight colours, one over the other. Glyphs of a line seldom overlap but where their rims do.
uint32_t Over(uint32_t top, uint32_t below) {
  const int topAlpha = AlphaOf(top);
  const int belowAlpha = AlphaOf(below);
  if (topAlpha == 255 || belowAlpha == 0) return top;
  if (topAlpha == 0) return below;
  const int alpha = topAlpha + belowAlpha * (255 - topAlpha) / 255;
  const auto channel = [&](int shift) {
    const int upper = (top >> shift) & 0xFF;
    const int lower = (below >> shift) & 0xFF;
    return static_cast<uint32_t>((upper * topAlpha + lower * belowAlpha * (255 - topAlpha) / 255) / alpha) << shift;
  };
  return static_cast<uint32_t>(alpha) << 24 | channel(16) | channel(8) | channel(0);
}

}  // namespace

void TextPictures::ForgetGone() {
  // Nothing can have gone while no engine object has.
  const uint64_t ended = Tracked::EndedCount();
  if (ended == _ended) return;
  _ended = ended;
  std::erase_if(_entries, [&](const auto& each) {
    if (Tracked::Find(each.first / 2)) return false;
    _bytes -= each.second.bytes;
    return true;
  });
}

std::optional<TextPictures::Picture> TextPictures::Find(uint64_t owner, const std::vector<Placed>& glyphs) {
  Entry& entry = _entries[owner];
  entry.lastUse = ++_uses;
  if (entry.glyphs != glyphs) Compose(entry, glyphs);
  if (!entry.fits) return std::nullopt;
  return Picture{entry.texture.get(), entry.offset};
}

void TextPictures::Compose(Entry& entry, const std::vector<Placed>& glyphs) {
  ++_composed;
  _bytes -= entry.bytes;
  entry = {.glyphs = glyphs, .lastUse = entry.lastUse};

  std::vector<Rasterized> rasterized;
  IntVec2 least(INT32_MAX), most(INT32_MIN);
  for (const Placed& glyph : glyphs) {
    GlyphPicture picture = Font::Get().Draw(glyph.shape);
    if (picture.coverage.empty()) continue;
    // As a glyph on its own is placed: its left column from the whole pixel left of the pen.
    const IntVec2 topLeft = glyph.pen + IntVec2(picture.left, -picture.top);
    least = {std::min(least.x, topLeft.x), std::min(least.y, topLeft.y)};
    most = {std::max(most.x, topLeft.x + picture.width), std::max(most.y, topLeft.y + picture.height)};
    rasterized.push_back({topLeft, std::move(picture), glyph.color});
  }
  if (rasterized.empty()) return;
  const IntVec2 size = most - least;
  if (std::max(size.x, size.y) > kLongestSide || size.x * size.y > kMostPixels) {
    entry.fits = false;
    return;
  }

  Bitmap bitmap{size, std::vector<uint32_t>(static_cast<size_t>(size.x) * size.y, 0)};
  for (const auto& [topLeft, picture, color] : rasterized) {
    const IntVec2 corner = topLeft - least;
    for (int y = 0; y < picture.height; ++y) {
      uint32_t* row = &bitmap.pixels[static_cast<size_t>(corner.y + y) * size.x + corner.x];
      const uint8_t* coverage = &picture.coverage[static_cast<size_t>(y) * picture.width];
      for (int x = 0; x < picture.width; ++x) {
        if (coverage[x] == 0) continue;
        // As the tint is applied to a glyph on its own.
        const uint32_t alpha = coverage[x] * AlphaOf(color) / 255;
        row[x] = Over(alpha << 24 | (color & 0xFFFFFF), row[x]);
      }
    }
  }
  entry.bytes = bitmap.pixels.size() * sizeof(uint32_t);
  MakeRoom(entry.bytes, entry.lastUse);
  entry.texture = std::make_unique<Texture>(_canvas, bitmap);
  entry.offset = least;
  _bytes += entry.bytes;
}

// The pictures used longest ago make way, but for the one in hand.
void TextPictures::MakeRoom(size_t bytes, uint64_t keep) {
  while (_bytes + bytes > kMostBytes) {
    auto oldest = _entries.end();
    for (auto each = _entries.begin(); each != _entries.end(); ++each) {
      if (each->second.lastUse == keep || !each->second.texture) continue;
      if (oldest == _entries.end() || each->second.lastUse < oldest->second.lastUse) oldest = each;
    }
    if (oldest == _entries.end()) return;
    _bytes -= oldest->second.bytes;
    _entries.erase(oldest);
  }
}

}  // namespace Engine
