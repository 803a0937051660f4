// Finds the node that a pointer event is for, and hands the event to its handlers.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"

namespace Engine {

// The node itself or the nearest above it that handles the kind. Drags have `RoleInDrag` instead.
Handle<Node> FindHandler(Handle<Node> node, PointerEventKind kind);

// The strongest role that any handler on the node takes.
DragRole RoleInDrag(const Node& node, const PointerEvent& event);

// Does nothing for a node that is gone. A handler's failure is logged.
void Deliver(Handle<Node> node, PointerEventKind kind, const PointerEvent& event);

// Tells the drag handlers of the node and of all above it.
void AnnouncePress(Handle<Node> node);

}  // namespace Engine
