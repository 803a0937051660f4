/*
 * Publishes the properties and methods of `Node` by name in its type description. Listing a
 * property here does not make `Instantiate` copy it: `Node::Copy` carries a node's own state over
 * by hand.
 */
#include "engine/core/describe.h"
#include "engine/scene/node.h"

namespace Engine {

DESCRIBE(Node) {
  type.Property("name", &Node::Name, &Node::SetName).Property("tag", &Node::Tag, &Node::SetTag);
  // `activeInTree` has no setter because `RefreshFlags` derives it from the node and its parents.
  type.Property("active", &Node::IsActive, &Node::SetActive).Property("activeInTree", &Node::IsActiveInTree);
  // Assigning the parent keeps the world position, whereas `SetParent` in C++ keeps the anchored
  // position unless told otherwise.
  type.Property("parent", &Node::Parent, [](Node& self, Handle<Node> parent) { self.SetParent(parent, true); });
  type.Property("childCount", &Node::ChildCount).Property("children", &Node::Children);
  type.Property("siblingIndex", &Node::SiblingIndex, &Node::SetSiblingIndex);

  // `SetAnchors` takes both corners, so each property passes the other corner back unchanged.
  type.Property("anchorMin", &Node::AnchorMin, [](Node& self, Vec2 min) { self.SetAnchors(min, self.AnchorMax()); });
  type.Property("anchorMax", &Node::AnchorMax, [](Node& self, Vec2 max) { self.SetAnchors(self.AnchorMin(), max); });
  type.Property("pivot", &Node::Pivot, &Node::SetPivot);
  type.Property("anchoredPosition", &Node::AnchoredPosition, &Node::SetAnchoredPosition);
  type.Property("sizeDelta", &Node::SizeDelta, &Node::SetSizeDelta).Property("size", &Node::Size, &Node::SetSize);
  type.Property("localPosition", &Node::LocalPosition, &Node::SetLocalPosition);
  type.Property("position", &Node::WorldPosition, &Node::SetWorldPosition);
  type.Property("localScale", &Node::LocalScale, &Node::SetLocalScale);
  type.Property("rotation", &Node::Rotation, &Node::SetRotation);
  type.Property("rect", &Node::LocalRect).Property("worldRect", &Node::WorldRect);

  type.Method("Instantiate", &Node::Instantiate).Method("SetActive", &Node::SetActive);
  type.Method("Destroy", &Node::Destroy).Method("DestroyNow", &Node::DestroyNow);
  type.Method("SetParent", &Node::SetParent).Method("Find", &Node::Find).Method("ChildAt", &Node::ChildAt);
  type.Method("SetAsFirstSibling", &Node::SetAsFirstSibling).Method("SetAsLastSibling", &Node::SetAsLastSibling);
  type.Method("LocalToWorld", &Node::LocalToWorld).Method("WorldToLocal", &Node::WorldToLocal);
  // The lambdas pick the overload that takes a type, as the name alone also stands for a template.
  // The type is dereferenced, so it must not be null.
  type.Method("AddComponent", [](Node& self, const Type* kind) { return self.AddComponent(*kind); });
  type.Method("GetComponent", [](Node& self, const Type* kind) { return self.GetComponent(*kind); });
}

}  // namespace Engine
