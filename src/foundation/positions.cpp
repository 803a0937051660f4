#include "foundation/positions.h"

#include <glm/geometric.hpp>

#include "engine/core/describe.h"
#include "engine/input/input.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"

using namespace Engine;

namespace Utils {
namespace {

constexpr Vec3 kLiftAboveHit{0, 0.1f, 0};

Vec2 PointerPosition() { return Input::FirstTouch().value_or(Input::MousePosition()); }

Vec3 ScreenPoint(Handle<Node> node) { return Camera::WorldToScreen(node->WorldPosition()); }

Rect CentredBox(Handle<Node> node) {
  const Vec2 size = node->Size();
  const Vec2 corner = Vec2(node->WorldPosition()) - size / 2.f;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace

Vec2 TouchPosition() {
  if (const auto touch = Input::FirstTouch()) return *touch;
  throw std::out_of_range("no touch is down");
}

Vec2 CurClickPosition(Handle<Node> parent, bool worldCamera) {
  const Vec3 point(PointerPosition(), 0);
  return parent->WorldToLocal(worldCamera ? Camera::ScreenToWorld(point) : point);
}

Vec3 ObjPositonToUILocalPosition(Handle<Node> obj, Handle<Node> parentOfChild) {
  const Vec3 point = ScreenPoint(obj);
  return {parentOfChild->WorldToLocal(point), point.z - parentOfChild->WorldPosition().z};
}

Vec3 ObjPositonToUILocalPosition(Handle<Node> obj) { return Camera::ScreenToWorld(ScreenPoint(obj)); }

bool CheckIsInCarmera(Handle<Node> transform) {
  const Vec3 point = Camera::WorldToViewport(transform->WorldPosition());
  return point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
}

bool CheckInRange(Handle<Node> self, Handle<Node> other) {
  const float reach = glm::length((self->SizeDelta() + other->SizeDelta()) / 2.f);
  return glm::distance(ScreenPoint(self), ScreenPoint(other)) <= reach;
}

bool IsRectTransformOverlap(Handle<Node> rect1, Handle<Node> rect2) {
  return CentredBox(rect1).Overlaps(CentredBox(rect2));
}

void ObjCastRayPosition(Handle<Node> transform, std::string_view tag) {
  const auto hit = CastRay(PointerPosition());
  if (hit && hit->node->Tag() == tag) transform->SetWorldPosition(hit->point + kLiftAboveHit);
}

DESCRIBE_NAMESPACE("Utils") {
  type.Static("TouchPosition", TouchPosition).Extension("CurClickPosition", CurClickPosition);
  type.Extension("ObjPositonToUILocalPosition", [](Handle<Node> obj) { return ObjPositonToUILocalPosition(obj); });
  type.Extension("ObjPositonToUILocalPosition",
                 [](Handle<Node> obj, Handle<Node> parent) { return ObjPositonToUILocalPosition(obj, parent); });
  type.Static("CheckIsInCarmera", CheckIsInCarmera).Static("CheckInRange", CheckInRange);
  type.Extension("IsRectTransformOverlap", IsRectTransformOverlap).Extension("ObjCastRayPosition", ObjCastRayPosition);
}

}  // namespace Utils
