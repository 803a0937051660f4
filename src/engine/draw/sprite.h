// A picture from an SVG or PNG file, and a folder of them.
#pragma once

#include <memory>
#include <optional>

#include "engine/assets/asset.h"
#include "engine/draw/bitmap.h"

namespace Engine {

class PendingBitmap;

// The edges that keep their size when a sliced picture is stretched, in units.
struct SpriteBorder {
  float left = 0, top = 0, right = 0, bottom = 0;

  bool operator==(const SpriteBorder&) const = default;
};

class Sprite final : public Asset {
 public:
  // These throw when the content is bad. An SVG's border is its root's `data-slice="left top right bottom"`. The
  // path names it in the log when a large one's pixels turn out to be damaged.
  static Ref<Sprite> FromSvg(std::string_view text, std::string path = {});
  static Ref<Sprite> FromPng(std::string_view bytes, std::string path = {});

  // Never used twice.
  uint64_t Id() const { return _id; }
  // The native size, in units.
  Vec2 Size() const { return _size; }
  const SpriteBorder& Border() const { return _border; }

  // The size to rasterise at in order to cover `shown` pixels. A PNG has only its own.
  IntVec2 RasterSizeFor(IntVec2 shown) const;
  Bitmap Rasterize(IntVec2 size) const;
  // Whether no pixel of it lets anything behind show through. Worked out on the first call; a large one says no until
  // its pixels have come.
  bool IsOpaque() const;

  // One that declares more pixels than `Bitmap::kMostPixelsInFrame`. Its file is checked only by its header when it
  // is loaded, and its pixels are decoded on the worker.
  bool IsLarge() const;
  static bool IsLarge(Vec2 size);
  // A large one's pixels at that size: nothing while the worker decodes them, unless `wait`, and nothing ever again
  // once they turn out to be damaged, which is logged once.
  std::optional<Bitmap> RasterizeLarge(IntVec2 size, bool wait) const;
  bool IsDamaged() const { return _damaged; }

 private:
  Sprite(Vec2 size, std::string content, bool isVector, std::string path);

  std::string Source(IntVec2 size) const;
  void Refuse(const std::string& reason) const;

  uint64_t _id;
  Vec2 _size;
  SpriteBorder _border;
  // A PNG's bytes, or what follows "<svg" once the root has lost its width and height.
  std::string _content;
  bool _isVector;
  std::string _path;
  mutable std::optional<bool> _opaque;
  // Of a large one.
  mutable std::shared_ptr<PendingBitmap> _pending;
  mutable IntVec2 _pendingSize{0, 0};
  mutable bool _damaged = false;
};

// Loaded by the path of its folder.
class SpriteAtlas final : public Asset {
 public:
  explicit SpriteAtlas(std::vector<Ref<Sprite>> sprites) : _sprites(std::move(sprites)) {}

  // In the order of their names.
  const std::vector<Ref<Sprite>>& Sprites() const { return _sprites; }
  // Empty when there is none of that name.
  Ref<Sprite> Find(std::string_view spriteName) const;

 private:
  std::vector<Ref<Sprite>> _sprites;
};

}  // namespace Engine
