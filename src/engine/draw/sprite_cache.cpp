#include "engine/draw/sprite_cache.h"

#include <algorithm>
#include <utility>

#include "engine/draw/sprite.h"

namespace Engine {
namespace {

size_t BytesOf(IntVec2 size) { return sizeof(uint32_t) * size.x * size.y; }
bool IsNear(int kept, int wanted) { return kept >= wanted * 0.75f && kept <= wanted * 3; }

}  // namespace

void SpriteCache::BeginPicture(bool hurried) {
  ++_picture;
  _hurried = hurried;
  _putOffBefore = std::exchange(_putOff, {});
}

Texture& SpriteCache::Find(const Sprite& sprite, IntVec2 size) {
  size = sprite.RasterSizeFor(size);
  const Key key{sprite.Id(), size.x, size.y};
  const auto exact = _entries.find(key);
  Entry* entry = exact == _entries.end() ? nullptr : &exact->second;
  if (!entry && _hurried && !_putOffBefore.contains(key)) {
    entry = FindNear(sprite.Id(), size);
    if (entry) _putOff.insert(key);
  }
  if (!entry) entry = &Add(key, sprite.Rasterize(size));
  entry->lastPicture = _picture;
  return *entry->texture;
}

SpriteCache::Entry* SpriteCache::FindNear(uint64_t id, IntVec2 size) {
  const auto end = _entries.lower_bound({id + 1, 0, 0});
  for (auto each = _entries.lower_bound({id, 0, 0}); each != end; ++each) {
    const IntVec2 kept = each->second.texture->Size();
    if (IsNear(kept.x, size.x) && IsNear(kept.y, size.y)) return &each->second;
  }
  return nullptr;
}

SpriteCache::Entry& SpriteCache::Add(const Key& key, const Bitmap& bitmap) {
  while (!_entries.empty() && _bytes + BytesOf(bitmap.size) > _mostBytes) {
    const auto oldest = std::ranges::min_element(_entries, {}, [](auto& each) { return each.second.lastPicture; });
    _bytes -= BytesOf(oldest->second.texture->Size());
    _entries.erase(oldest);
  }
  Entry entry{std::make_unique<Texture>(_canvas, bitmap)};
  _bytes += BytesOf(bitmap.size);
  return _entries[key] = std::move(entry);
}

}  // namespace Engine
