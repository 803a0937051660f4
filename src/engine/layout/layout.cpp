/*
 * Settles nodes from the top down, one axis at a time. At each node a content fit sets the length,
 * the group then places the children within it, and then the children are visited. Measuring runs
 * ahead of this: a fitted node asks its group, text or children what they need before any of them
 * is settled.
 */
#include "engine/layout/layout.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "engine/layout/content_fit.h"
#include "engine/layout/layout_group.h"
#include "engine/layout/layout_item.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"

namespace Engine::Layout {
namespace {

template <class T>
T* Enabled(const Node& node) {
  T* component = node.FindComponent<T>();
  return component && component->IsEnabled() ? component : nullptr;
}

const ContentFit* FitOf(const Node& node, int axis) {
  const ContentFit* fit = Enabled<ContentFit>(node);
  return fit && fit->Fits(axis) ? fit : nullptr;
}

// A group decides the length of such a child, so the child's own fit must not set it again and
// undo a stretch or a growth.
bool IsPlacedByParent(const Node& node) {
  return node.Parent() && Enabled<LayoutGroup>(*node.Parent()) && LayoutItem::TakesPart(node);
}

// The least length of its parent with which the child lies inside.
float RoomFor(const Node& child, int axis) {
  const float anchor = child.AnchorMin()[axis];
  const float span = child.AnchorMax()[axis] - anchor;
  // A stretched child's size is its span of the parent plus its size delta. Content of 80 with a
  // delta of -20 and a span of 1 needs (80 + 20) / 1 = 100.
  if (span > 0) return (ContentLength(child, axis) - child.SizeDelta()[axis]) / span;

  const float length = OwnLength(child, axis);
  const float low = child.AnchoredPosition()[axis] - length * child.Pivot()[axis];
  // The low and the high edge each demand a length. An anchor of 0.5, a length of 40, a pivot of
  // 0.5 and a position of 10 put the edges at -10 and 30, which need 20 and 60, so the result is
  // 60. An anchor at 0 or 1 would divide by zero on its own side.
  return std::max(anchor > 0 ? -low / anchor : 0, anchor < 1 ? (low + length) / (1 - anchor) : 0);
}

void Settle(Node& node, int axis) {
  // An unmarked node ends the descent, so a change further down is reached only if every node
  // above it is marked as well.
  if (!node.IsLayoutDirty()) return;
  // This comes before the group arranges, because the group reads the node's size to find its
  // room.
  if (FitOf(node, axis) && !IsPlacedByParent(node)) SetLength(node, axis, OwnLength(node, axis));
  if (const auto* group = Enabled<LayoutGroup>(node)) group->Arrange(axis);
  for (const Handle<Node> child : node.ChildrenView()) {
    if (child->IsActive()) Settle(*child, axis);
  }
  // Last, since resizing anything below has marked this node again.
  if (axis == 1) node.ClearLayoutDirty();
}

void SettleTree(Node& root) {
  // The x pass leaves the marks standing, as the y pass needs them to find the same nodes.
  Settle(root, 0);
  Settle(root, 1);
}

void SettleScene() {
  for (const Handle<Node> root : Scene::Roots()) {
    if (root->IsActive()) SettleTree(*root);
  }
}

const FrameStep kStep(FramePhase::Layout, SettleScene);

}  // namespace

// Climbs to the top, or to the first inactive node on the way. A pass from above would not enter
// that node, so it is settled from there.
void Now(Handle<Node> node) {
  while (node->IsActive() && node->Parent()) node = node->Parent();
  SettleTree(*node);
}

float OwnLength(const Node& node, int axis) {
  const ContentFit* fit = FitOf(node, axis);
  return fit ? fit->LengthFor(ContentLength(node, axis), axis) : node.Size()[axis];
}

float ContentLength(const Node& node, int axis) {
  if (const auto* group = Enabled<LayoutGroup>(node)) return group->Measure(axis);
  if (const auto* text = Enabled<Text>(node)) return axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
  float length = 0;
  for (const Handle<Node> child : node.ChildrenView()) {
    if (LayoutItem::TakesPart(*child)) length = std::max(length, RoomFor(*child, axis));
  }
  return length;
}

void SetLength(Node& node, int axis, float length) {
  // A stretched node's size is a sum, which need not give back exactly what was set.
  constexpr float kTolerance = 0.001f;
  const float present = node.Size()[axis];
  if (std::abs(length - present) < kTolerance) return;
  Vec2 delta = node.SizeDelta();
  // What the anchors contribute is the present size less the delta. At a size of 120 with a delta
  // of 20, a length of 150 needs a delta of 150 - 100 = 50.
  delta[axis] = length - (present - delta[axis]);
  node.SetSizeDelta(delta);
}

DESCRIBE_NAMESPACE("Layout") { type.Static("Now", &Now); }

}  // namespace Engine::Layout
