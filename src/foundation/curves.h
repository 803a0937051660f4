// Points along curves, and around a cell of a grid.
#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace Utils {

// Rises `height` above the straight line at t = 0.5. For points of two or three dimensions.
template <class Point>
Point Parabola(Point start, Point end, float height, float t) {
  Point point = start * (1 - t) + end * t;
  point.y += 4 * height * t * (1 - t);
  return point;
}

// Quadratic, whatever the name says; `p1` is the control point.
Engine::Vec3 CalculateCubicBezierPoint(float t, Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2);
// `count` points of a randomly bent curve, without `start` and with `end`.
std::vector<Engine::Vec3> DrawCurve(Engine::Vec3 start, Engine::Vec3 end, int count);

float Distance(Engine::IntVec2 o, Engine::IntVec2 t);
// A cell of a hexagonal grid in cube coordinates, which sum to 0.
Engine::Vec3 convert(Engine::IntVec2 pos);
// The eight points `gap` away.
std::vector<Engine::IntVec2> EightRound(Engine::IntVec2 p, int gap);
std::vector<Engine::Vec2> EightRound(Engine::Vec2 p, float gap);
// Mirrored for every camp but 0.
float GetCampPosX(float x, int camp);

}  // namespace Utils
