/*
 * Derives a node's rectangle and transforms from its anchors, pivot, offset, rotation and scale.
 * Results are not stored: queries ask the parents anew, up to the root or to a node whose size is
 * its own. Setters act only on a real change, through `Moved` for a redraw or `Resized` for a new
 * layout as well.
 */
#include <utility>

#include "engine/scene/frame.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

template <class T>
bool Change(T& field, const T& value) {
  return std::exchange(field, value) != value;
}

}  // namespace

void Node::SetAnchors(Vec2 min, Vec2 max) {
  // Stored in a statement of its own, since `||` would skip the second store once the first had
  // reported a change.
  const bool minChanged = Change(_place.anchorMin, min);
  if (Change(_place.anchorMax, max) || minChanged) Resized();
}

void Node::SetPivot(Vec2 pivot) {
  if (Change(_place.pivot, pivot)) Resized();
}

void Node::SetAnchoredPosition(Vec2 position) {
  if (Change(_place.anchoredPosition, position)) Moved();
}

void Node::SetSizeDelta(Vec2 delta) {
  if (Change(_place.sizeDelta, delta)) Resized();
}

Vec2 Node::Size() const {
  // A size of its own asks nothing of the parents.
  if (_place.anchorMin == _place.anchorMax) return _place.sizeDelta;
  return SizeIn(ParentRect());
}

Vec2 Node::SizeIn(const Rect& parent) const {
  if (_place.anchorMin == _place.anchorMax) return _place.sizeDelta;
  // In a parent 400 wide, anchors at 0.25 and 0.75 with a delta of 20 give 400 * 0.5 + 20 = 220.
  return parent.Size() * (_place.anchorMax - _place.anchorMin) + _place.sizeDelta;
}

// The reverse of `SizeIn`: 220 in that parent stores a delta of 220 - 200 = 20.
void Node::SetSize(Vec2 size) { SetSizeDelta(size - ParentRect().Size() * (_place.anchorMax - _place.anchorMin)); }

Vec3 Node::LocalPosition() const { return {AnchorPoint() + _place.anchoredPosition, _place.depth}; }

void Node::SetLocalPosition(Vec3 position) {
  _place.depth = position.z;
  SetAnchoredPosition(Vec2(position) - AnchorPoint());
}

Vec3 Node::WorldPosition() const {
  float depth = _place.depth;
  // Depths simply add up; rotation and scale do not touch them.
  for (Handle<Node> above = _parent; above; above = above->_parent) depth += above->_place.depth;
  return {ToWorld().origin, depth};
}

void Node::SetWorldPosition(Vec3 position) {
  if (!_parent) return SetLocalPosition(position);
  // Depth is converted apart from the plane: 7 under a parent at 5 is stored as 2.
  SetLocalPosition({_parent->WorldToLocal(position), position.z - _parent->WorldPosition().z});
}

void Node::SetLocalScale(Vec3 scale) {
  if (Change(_place.scale, scale)) Moved();
}

void Node::SetRotation(float degrees) {
  if (Change(_place.rotation, degrees)) Moved();
}

Rect Node::LocalRect() const { return RectOfSize(Size()); }

Affine Node::ToParent() const { return ToParentIn(ParentRect()); }

Rect Node::LocalRectIn(const Rect& parent) const { return RectOfSize(SizeIn(parent)); }

Affine Node::ToParentIn(const Rect& parent) const {
  return Affine::From(AnchorPointIn(parent) + _place.anchoredPosition, _place.rotation, _place.scale);
}

// The pivot is the origin, so a size of 100 by 40 with a centred pivot starts at -50, -20.
Rect Node::RectOfSize(Vec2 size) const { return {-size.x * _place.pivot.x, -size.y * _place.pivot.y, size.x, size.y}; }

Affine Node::ToWorld() const { return _parent ? _parent->ToWorld() * ToParent() : ToParent(); }

void Node::MarkLayoutDirty() {
  // Goes on past nodes already marked: a new node starts out marked, which says nothing of those
  // above it.
  for (Node* node = this; node; node = node->_parent.Get()) node->_layoutDirty = true;
  Moved();
}

Rect Node::ParentRect() const { return _parent ? _parent->LocalRect() : kScreenRect; }

Vec2 Node::AnchorPoint() const { return AnchorPointIn(ParentRect()); }

Vec2 Node::AnchorPointIn(const Rect& parent) const {
  // The pivot picks a point between the anchors. With anchors 0.25 and 0.75 and pivot 0.5 that is
  // 0.5, the middle of the parent.
  return parent.Min() + parent.Size() * (_place.anchorMin + (_place.anchorMax - _place.anchorMin) * _place.pivot);
}

void Node::Moved() {
  if (_activeInTree) RequestRedraw();
}

void Node::Resized() {
  MarkLayoutDirty();
  for (const Handle<Node> child : _children) {
    // Children anchored to one point keep their size, so nothing below them needs a new layout.
    if (child->_place.anchorMin != child->_place.anchorMax) child->Resized();
  }
}

}  // namespace Engine
