// Keeps sprites as textures of the very size they are shown at, within a bound on memory.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "engine/draw/canvas.h"

namespace Engine {

class Sprite;

class SpriteCache {
 public:
  explicit SpriteCache(Canvas& canvas, size_t mostBytes = 128 << 20) : _canvas(canvas), _mostBytes(mostBytes) {}

  // Rasterising is slow, so in a hurried picture a sprite whose size is still changing gets a texture of a near size,
  // and a large one none until the worker has decoded it.
  void BeginPicture(bool hurried);
  // Nothing while a large sprite's pixels are on their way, and when they are damaged.
  Texture* Find(const Sprite& sprite, IntVec2 size);
  // False when the picture made do with a near size, and is worth drawing again.
  bool WasExact() const { return _putOff.empty(); }
  // Whether the picture went without a sprite whose pixels are on their way; whether more of them have come since
  // the last picture, so that what went without them may be drawn again; and whether some have come that are still
  // being written to their texture, a share each picture, which the next picture goes on with.
  bool Waited() const { return _waited; }
  bool Arrived() const { return _arrived; }
  bool IsWriting() const { return _writing; }
  size_t Bytes() const { return _bytes; }

 private:
  using Key = std::tuple<uint64_t, int, int>;  // The sprite's id, then width and height.

  struct Entry {
    std::unique_ptr<Texture> texture;
    uint64_t lastPicture = 0;
    // A large sprite's pixels that are still to be written, from that row down.
    std::optional<Bitmap> unwritten;
    int writtenRows = 0;
    uint64_t writtenIn = 0;
  };

  Entry* FindNear(uint64_t id, IntVec2 size);
  Entry& Add(const Key& key, const Bitmap& bitmap);
  Entry& Add(const Key& key, IntVec2 size);
  // The share of a large sprite's pixels that one picture writes. False while some are left.
  bool WriteMore(Entry& entry);

  Canvas& _canvas;
  size_t _mostBytes;
  size_t _bytes = 0;
  std::map<Key, Entry> _entries;
  uint64_t _picture = 0;
  bool _hurried = false;
  bool _waited = false;
  bool _arrived = false;
  bool _writing = false;
  uint64_t _decodesSeen = 0;
  std::set<Key> _putOff;
  std::set<Key> _putOffBefore;
};

}  // namespace Engine
