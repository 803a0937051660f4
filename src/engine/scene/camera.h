// The main camera. It looks along the depth axis at exactly the screen, so world and screen points are the same.
#pragma once

#include "engine/core/geometry.h"

namespace Engine::Camera {

inline Vec3 WorldToScreen(Vec3 point) { return point; }
inline Vec3 ScreenToWorld(Vec3 point) { return point; }
// The viewport runs from 0 to 1 on both axes.
inline Vec3 WorldToViewport(Vec3 point) { return point / Vec3(kScreenWidth, kScreenHeight, 1); }
inline Vec3 ViewportToWorld(Vec3 point) { return point * Vec3(kScreenWidth, kScreenHeight, 1); }

}  // namespace Engine::Camera
