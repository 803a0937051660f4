/*
 * Gives each sprite a texture of the size it is drawn at, and keeps those textures within a limit
 * of bytes. BeginPicture must come before the Find calls of a picture, since it sets whether they
 * may hurry and moves on the records of the last one. In a hurried picture Find may lend a texture
 * of a near size, or nothing while a large sprite is still being decoded or written.
 */
#include "engine/draw/sprite_cache.h"

#include <algorithm>
#include <utility>

#include "engine/draw/decode_worker.h"
#include "engine/draw/sprite.h"

namespace Engine {
namespace {

// Making the texture of a large sprite at once would keep a frame waiting as long as decoding it does.
constexpr int64_t kMostPixelsWrittenInPicture = Bitmap::kMostPixelsInFrame / 4;

// The size_t comes first, so the product is not worked out in int.
size_t BytesOf(IntVec2 size) { return sizeof(uint32_t) * size.x * size.y; }
// For 100 wanted pixels, a side of 75 to 300 will do.
bool IsNear(int kept, int wanted) { return kept >= wanted * 0.75f && kept <= wanted * 3; }

}  // namespace

void SpriteCache::BeginPicture(bool hurried) {
  ++_picture;
  _hurried = hurried;
  _putOffBefore = std::exchange(_putOff, {});
  _waited = false;
  const uint64_t decoded = DecodesEnded();
  const bool wasWriting = std::exchange(_writing, false);
  // The exchange stands before wasWriting, so the count seen is brought up to date even when
  // writing alone makes this true.
  _arrived = std::exchange(_decodesSeen, decoded) != decoded || wasWriting;
}

Texture* SpriteCache::Find(const Sprite& sprite, IntVec2 size) {
  size = sprite.RasterSizeFor(size);
  const Key key{sprite.Id(), size.x, size.y};
  const auto exact = _entries.find(key);
  Entry* entry = exact == _entries.end() ? nullptr : &exact->second;
  // A size put off in the last picture is now made exactly. One that changes with every picture
  // has a new key each time, and so goes on being stretched.
  if (!entry && _hurried && !_putOffBefore.contains(key)) {
    entry = FindNear(sprite.Id(), size);
    if (entry) _putOff.insert(key);
  }
  if (!entry && sprite.IsLarge()) {
    std::optional<Bitmap> bitmap = sprite.RasterizeLarge(size, !_hurried);
    if (!bitmap) {
      // A damaged sprite will never come, so nothing waits for it.
      _waited = _waited || !sprite.IsDamaged();
      return nullptr;
    }
    if (!_hurried) {
      entry = &Add(key, *bitmap);
    } else {
      entry = &Add(key, bitmap->size);
      entry->unwritten = std::move(bitmap);
    }
  }
  if (!entry) entry = &Add(key, sprite.Rasterize(size));
  entry->lastPicture = _picture;
  if (entry->unwritten && !WriteMore(*entry)) {
    _waited = true;
    return nullptr;
  }
  // This holds only until a later Find adds an entry, which may erase this one.
  return entry->texture.get();
}

SpriteCache::Entry* SpriteCache::FindNear(uint64_t id, IntVec2 size) {
  const auto end = _entries.lower_bound({id + 1, 0, 0});
  for (auto each = _entries.lower_bound({id, 0, 0}); each != end; ++each) {
    const IntVec2 kept = each->second.texture->Size();
    // A texture with rows still unwritten cannot stand in.
    if (IsNear(kept.x, size.x) && IsNear(kept.y, size.y) && !each->second.unwritten) return &each->second;
  }
  return nullptr;
}

SpriteCache::Entry& SpriteCache::Add(const Key& key, const Bitmap& bitmap) {
  Entry& entry = Add(key, bitmap.size);
  entry.texture->Write(0, 0, bitmap);
  return entry;
}

SpriteCache::Entry& SpriteCache::Add(const Key& key, IntVec2 size) {
  // A texture larger than the whole limit empties the cache and is still added.
  while (!_entries.empty() && _bytes + BytesOf(size) > _mostBytes) {
    const auto oldest = std::ranges::min_element(_entries, {}, [](auto& each) { return each.second.lastPicture; });
    _bytes -= BytesOf(oldest->second.texture->Size());
    _entries.erase(oldest);
  }
  Entry entry{std::make_unique<Texture>(_canvas, size)};
  _bytes += BytesOf(size);
  return _entries[key] = std::move(entry);
}

bool SpriteCache::WriteMore(Entry& entry) {
  // Once a picture for each: the same one may be drawn more than once in it. One that is not hurried writes the rest.
  if (std::exchange(entry.writtenIn, _picture) == _picture && _hurried) return false;
  const Bitmap& whole = *entry.unwritten;
  const int64_t share = _hurried ? kMostPixelsWrittenInPicture / whole.size.x : whole.size.y;
  // At least one row, so that even a very wide picture gets finished, and never more than are
  // left.
  const int rows = std::min<int>(whole.size.y - entry.writtenRows, std::max<int64_t>(share, 1));
  const auto first = whole.pixels.begin() + int64_t{entry.writtenRows} * whole.size.x;
  entry.texture->Write(0, entry.writtenRows, {{whole.size.x, rows}, {first, first + int64_t{rows} * whole.size.x}});
  entry.writtenRows += rows;
  if (entry.writtenRows < whole.size.y) {
    _writing = true;
    return false;
  }
  entry.unwritten.reset();
  return true;
}

}  // namespace Engine
