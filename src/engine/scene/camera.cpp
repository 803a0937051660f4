/*
 * Registers the conversions between world, screen and viewport points, which are inline in the
 * header, under "Camera".
 */
#include "engine/scene/camera.h"

#include "engine/core/describe.h"

namespace Engine::Camera {

DESCRIBE_NAMESPACE("Camera") {
  type.Static("WorldToScreen", WorldToScreen).Static("ScreenToWorld", ScreenToWorld);
  type.Static("WorldToViewport", WorldToViewport).Static("ViewportToWorld", ViewportToWorld);
}

}  // namespace Engine::Camera
