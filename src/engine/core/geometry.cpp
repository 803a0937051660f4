/*
 * Intersects rectangles, and builds, chains and inverts mappings of the plane. An `Affine` keeps
 * the images of the two unit axes and of the origin, so the operations here are sums of scaled
 * axes. The descriptions at the end give scripts the vectors and `Rect`, but not `Affine`.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/describe.h"

namespace Engine {

// Sides are clamped at 0 when the two lie apart: x from 0 to 10 against 15 to 25 gives left 15 and
// width 0, which `Overlaps` reads as empty.
Rect Rect::Intersection(const Rect& other) const {
  const float left = std::max(x, other.x);
  const float bottom = std::max(y, other.y);
  return {left, bottom, std::max(0.0f, std::min(x + width, other.x + other.width) - left),
          std::max(0.0f, std::min(y + height, other.y + other.height) - bottom)};
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
  // Without rotation the axes come out exact, and the sine and cosine are spared.
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const Vec2 along{std::cos(radians), std::sin(radians)};
  return {along * scale.x, Vec2{-along.y, along.x} * scale.y, position};
}

// Each negative part of an edge moves the corner, while sizes add up absolutely. A 4 by 2
// rectangle at the origin, turned by 90 degrees, has `across` (0, 4) and `up` (-2, 0), hence
// corner (-2, 0) and size 2 by 4.
Rect Affine::Apply(const Rect& rect) const {
  const Vec2 corner = Apply(rect.Min());
  const Vec2 across = xAxis * rect.width;
  const Vec2 up = yAxis * rect.height;
  return {corner.x + std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
          corner.y + std::min(across.y, 0.0f) + std::min(up.y, 0.0f), std::abs(across.x) + std::abs(up.x),
          std::abs(across.y) + std::abs(up.y)};
}

Affine Affine::operator*(const Affine& inner) const {
  return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
          Apply(inner.origin)};
}

Affine Affine::Inverse() const {
  const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
  // Also catches subnormal, infinite and NaN determinants.
  if (!std::isnormal(determinant)) return {Vec2{0}, Vec2{0}, Vec2{0}};
  Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant};
  // `origin` is still zero here, so `Apply` uses the inverted axes alone.
  inverse.origin = -inverse.Apply(origin);
  return inverse;
}

DESCRIBE(Vec2) { type.Field("x", &Vec2::x).Field("y", &Vec2::y); }
DESCRIBE(Vec3) { type.Field("x", &Vec3::x).Field("y", &Vec3::y).Field("z", &Vec3::z); }
DESCRIBE(IntVec2) { type.Field("x", &IntVec2::x).Field("y", &IntVec2::y); }
DESCRIBE(IntVec3) { type.Field("x", &IntVec3::x).Field("y", &IntVec3::y).Field("z", &IntVec3::z); }

DESCRIBE(Rect) {
  type.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  type.Property("center", &Rect::Center);
  type.Method("Contains", &Rect::Contains).Method("Overlaps", &Rect::Overlaps);
}

}  // namespace Engine
