// Points, rectangles and the mapping between two nodes' spaces. The y axis points up.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using IntVec2 = glm::ivec2;
using IntVec3 = glm::ivec3;

// World, canvas and screen units are the same, with the origin at the bottom left.
inline constexpr int kScreenWidth = 720;
inline constexpr int kScreenHeight = 1280;

// `x` and `y` are the bottom left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Empty() const { return !(width > 0 && height > 0); }
  bool Contains(Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  // Rectangles that only touch do not overlap.
  bool Overlaps(const Rect& other) const { return !Intersection(other).Empty(); }
  Rect Intersection(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

inline constexpr Rect kScreenRect{0, 0, kScreenWidth, kScreenHeight};

// Scaling, rotation and a move in the plane.
struct Affine {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin{0, 0};

  static Affine From(Vec2 position, float degrees, Vec2 scale);

  Vec2 Apply(Vec2 point) const { return xAxis * point.x + yAxis * point.y + origin; }
  // The smallest upright rectangle around the mapped one.
  Rect Apply(const Rect& rect) const;
  // Maps through `inner` first.
  Affine operator*(const Affine& inner) const;
  // A mapping that flattens the plane has none; every point then goes to the origin.
  Affine Inverse() const;
};

}  // namespace Engine
