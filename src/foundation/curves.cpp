#include "foundation/curves.h"

#include <cmath>

#include "engine/core/describe.h"
#include "engine/core/random.h"

using namespace Engine;

namespace Utils {
namespace {

// The sums are made in `Wide`, so that cells at the edge of the integers wrap instead of overflowing.
template <class Wide, class Point>
std::vector<Point> Around(Point p, Wide gap) {
  constexpr int kDirections[][2] = {{0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}, {-1, 1}, {-1, -1}, {-1, 0}};
  std::vector<Point> points;
  for (const auto& [x, y] : kDirections) points.emplace_back(p.x + x * gap, p.y + y * gap);
  return points;
}

}  // namespace

Vec3 CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
  const float rest = 1 - t;
  return rest * rest * p0 + 2 * rest * t * p1 + t * t * p2;
}

std::vector<Vec3> DrawCurve(Vec3 start, Vec3 end, int count) {
  const Vec3 control = (start + end) * Vec3(1, Random::Range(0.1f, 0.5f), 1);
  std::vector<Vec3> points;
  for (int done = 0; done < count; ++done) {
    points.push_back(CalculateCubicBezierPoint(static_cast<float>(done + 1) / count, start, control, end));
  }
  return points;
}

float Distance(IntVec2 o, IntVec2 t) { return static_cast<float>(std::hypot(1.0 * o.x - t.x, 1.0 * o.y - t.y)); }

Vec3 convert(IntVec2 pos) {
  const int64_t x = pos.x, y = pos.y;
  return Vec3(x - y / 2, y, y / 2 - x - y);
}

std::vector<IntVec2> EightRound(IntVec2 p, int gap) { return Around<int64_t>(p, gap); }
std::vector<Vec2> EightRound(Vec2 p, float gap) { return Around<float>(p, gap); }

float GetCampPosX(float x, int camp) { return camp != 0 ? -x : x; }

DESCRIBE_NAMESPACE("Utils") {
  type.Static("Parabola", Parabola<Vec3>).Static("Parabola", Parabola<Vec2>);
  type.Static("CalculateCubicBezierPoint", CalculateCubicBezierPoint).Static("DrawCurve", DrawCurve);
  type.Extension("Distance", Distance).Extension("convert", convert).Static("GetCampPosX", GetCampPosX);
  type.Extension("EightRound", [](IntVec2 p, int gap) { return EightRound(p, gap); });
  type.Extension("EightRound", [](Vec2 p, float gap) { return EightRound(p, gap); });
}

}  // namespace Utils
