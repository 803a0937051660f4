// Keeps sprites as textures of the very size they are shown at, within a bound on memory.
#pragma once

#include <map>
#include <set>
#include <tuple>

#include "engine/draw/canvas.h"

namespace Engine {

class Sprite;

class SpriteCache {
 public:
  explicit SpriteCache(Canvas& canvas, size_t mostBytes = 128 << 20) : _canvas(canvas), _mostBytes(mostBytes) {}

  // Rasterising is slow, so in a hurried picture a sprite whose size is still changing gets a texture of a near size.
  void BeginPicture(bool hurried);
  Texture& Find(const Sprite& sprite, IntVec2 size);
  // False when the picture made do with a near size, and is worth drawing again.
  bool WasExact() const { return _putOff.empty(); }
  size_t Bytes() const { return _bytes; }

 private:
  using Key = std::tuple<uint64_t, int, int>;  // The sprite's id, then width and height.

  struct Entry {
    std::unique_ptr<Texture> texture;
    uint64_t lastPicture = 0;
  };

  Entry* FindNear(uint64_t id, IntVec2 size);
  Entry& Add(const Key& key, const Bitmap& bitmap);

  Canvas& _canvas;
  size_t _mostBytes;
  size_t _bytes = 0;
  std::map<Key, Entry> _entries;
  uint64_t _picture = 0;
  bool _hurried = false;
  std::set<Key> _putOff;
  std::set<Key> _putOffBefore;
};

}  // namespace Engine
