// Where the screen's units lie among a canvas's pixels: as large as fits, in the middle.
#pragma once

#include "engine/draw/bitmap.h"

namespace Engine {

class Viewport {
 public:
  explicit Viewport(IntVec2 canvasSize);

  float PixelsPerUnit() const { return _scale; }
  Vec2 ToPixels(Vec2 point) const { return {_corner.x + point.x * _scale, _corner.y - point.y * _scale}; }
  Vec2 ToUnits(Vec2 pixel) const { return Vec2(pixel.x - _corner.x, _corner.y - pixel.y) / _scale; }
  PixelRect ToPixels(const Rect& rect) const;

 private:
  float _scale;
  Vec2 _corner;  // The pixel of the screen's origin.
};

}  // namespace Engine
