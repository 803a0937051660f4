// The pixels that are drawn on, in a window or in memory, and the textures that are copied onto them.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/draw/bitmap.h"

namespace Engine {

class Canvas;

// It must not outlive its canvas.
class Texture {
 public:
  Texture(Canvas& canvas, const Bitmap& bitmap);
  // Its pixels are unknown until they are written.
  Texture(Canvas& canvas, IntVec2 size);
  Texture(const Texture&) = delete;
  // For pixels that are all opaque, kept in the canvas's own format: such a texture is copied quickest.
  static std::unique_ptr<Texture> Opaque(Canvas& canvas, const Bitmap& bitmap);
  ~Texture();

  IntVec2 Size() const { return _size; }
  void Write(int x, int y, const Bitmap& bitmap);

 private:
  friend class Canvas;
  struct Native;
  Texture(Canvas& canvas, IntVec2 size, uint32_t format);

  std::unique_ptr<Native> _native;
  IntVec2 _size;
};

// How upright pieces are laid on the canvas: mirrored top to bottom about the origin, then turned about it.
struct Turn {
  Vec2 origin{0, 0};
  float clockwiseDegrees = 0;
  bool mirrored = false;

  bool IsUpright() const { return clockwiseDegrees == 0 && !mirrored; }
  bool IsOblique() const { return std::fmod(clockwiseDegrees, 90.f) != 0; }
};

class Canvas {
 public:
  // In memory: it needs no display.
  explicit Canvas(IntVec2 size);
  explicit Canvas(uint32_t windowId);
  ~Canvas();

  IntVec2 Size() const;

  // Blackens all of it, whatever the clip, and lets what follows draw anywhere.
  void Clear();
  // Blackens the area, and keeps what follows within it until the next clear.
  void ClearArea(const PixelRect& area);
  // Keeps what follows within the area until the next clear, for what covers all of it.
  void KeepWithin(const PixelRect& area);
  // Within the area of the last clear.
  void SetClip(const PixelRect& clip);
  void Fill(const PixelRect& target, Color color, const Turn& turn);
  void Copy(Texture& texture, PixelRect source, PixelRect target, Color tint, const Turn& turn);

  // Shows the picture in the window, where it may renew only those areas; none means all. What is drawn afterwards is
  // drawn over it: the picture is kept.
  void Present(const std::vector<PixelRect>& areas = {});
  Bitmap Read();
  Bitmap Read(const PixelRect& area);

 private:
  friend class Texture;
  struct Native;

  void CopyThroughScratch(Texture& texture, const PixelRect& source, const PixelRect& target, Color tint);

  std::unique_ptr<Native> _native;
  std::unique_ptr<Texture> _white;
  PixelRect _area{0, 0, 1 << 30, 1 << 30};
  PixelRect _clip;
};

}  // namespace Engine
