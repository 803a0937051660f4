// Where the pointer and nodes are: on the screen, in the world and in another node's space.
#pragma once

#include <string_view>

#include "engine/scene/node.h"

namespace Utils {

// Throws `std::out_of_range` when no touch is down.
Engine::Vec2 TouchPosition();
// The first touch, or else the mouse, in the space of `parent`.
Engine::Vec2 CurClickPosition(Handle<Engine::Node> parent, bool worldCamera = false);

Engine::Vec3 ObjPositonToUILocalPosition(Handle<Engine::Node> obj, Handle<Engine::Node> parentOfChild);
Engine::Vec3 ObjPositonToUILocalPosition(Handle<Engine::Node> obj);

// A node on the very edge of the view is outside it.
bool CheckIsInCarmera(Handle<Engine::Node> transform);
// Whether the two are no further apart than they would be if they touched at a corner.
bool CheckInRange(Handle<Engine::Node> self, Handle<Engine::Node> other);
// Of boxes of the nodes' sizes, centred on their world positions. Touching is not overlapping.
bool IsRectTransformOverlap(Handle<Engine::Node> rect1, Handle<Engine::Node> rect2);

// Moves the node to just above where the pointer's ray hits, when it hits a collider with that tag.
void ObjCastRayPosition(Handle<Engine::Node> transform, std::string_view tag);

}  // namespace Utils
