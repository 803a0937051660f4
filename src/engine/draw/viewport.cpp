/*
 * Scales the screen by the tighter of the two directions, splits the spare room evenly, and rounds
 * the origin to a whole pixel.
 */
#include "engine/draw/viewport.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Viewport::Viewport(IntVec2 canvasSize) {
  // At least one pixel each way keeps the scale above zero, as ToUnits divides by it.
  const Vec2 room(std::max(canvasSize.x, 1), std::max(canvasSize.y, 1));
  _scale = std::min(room.x / kScreenWidth, room.y / kScreenHeight);
  const Vec2 bars = (room - kScreenRect.Size() * _scale) / 2.f;
  _corner = {std::round(bars.x), std::round(room.y - bars.y)};
}

PixelRect Viewport::ToPixels(const Rect& rect) const {
  // The top left corner goes first, because pixels count downwards.
  return PixelRect::Between(ToPixels(Vec2(rect.x, rect.Max().y)), ToPixels(Vec2(rect.Max().x, rect.y)));
}

}  // namespace Engine
