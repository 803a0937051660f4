/*
 * Keeps the scene tree whole while nodes are made, moved, hidden and destroyed. A node's place is
 * held twice, in its own `_parent` and in the list that `Siblings` picks, so linking and unlinking
 * must change both together. Visibility flows down from the scene's roots: `Refresh` first
 * corrects the flags of a subtree, then has `Lifecycle` settle the components concerned. Those
 * callbacks may change the tree again, so the loops that run them go over copied handles and test
 * each one before use.
 */
#include "engine/scene/node.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/type.h"
#include "engine/scene/frame.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// Walks of the tree recurse, so a script must not be able to make it as deep as it likes.
constexpr int kDeepestTree = 256;

}  // namespace

Handle<Node> Node::Create(std::string name, Handle<Node> parent) {
  return CreateDetached(std::move(name))->Join(parent);
}

Handle<Node> Node::CreateDetached(std::string name) { return new Node(std::move(name)); }

Handle<Node> Node::Join(Handle<Node> parent) {
  try {
    SetParent(parent);
  } catch (const std::exception&) {
    // A refused node is in no list, so nothing else would ever destroy it.
    DestroyNow();
    throw;
  }
  return this;
}

void Node::Destroy() { Lifecycle::DestroyAtEndOfFrame(this); }

void Node::DestroyNow() {
  // Set before any callback runs. It ends a repeated call here, makes `RefreshFlags` hide the
  // node, and stops callbacks from moving it or adding components.
  if (std::exchange(_dying, true)) return;
  // The whole subtree is disabled while it still stands, before the first component is destroyed.
  Refresh();
  for (const Handle<Component> component : GetComponents<Component>()) {
    if (component) component->DestroyNow();
  }
  // From the back, where leaving the list costs nothing.
  const auto children = Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    // Callbacks of the components or of a later sibling may have destroyed this child or moved it
    // away; a moved one lives on.
    if (*child && (*child)->_parent == Handle(this)) (*child)->DestroyNow();
  }
  // Kept because `Unlink` clears `_parent`, and the parent is told only once its list no longer
  // holds this node.
  const Handle<Node> parent = _parent;
  Unlink();
  Retire();
  if (parent) Lifecycle::ChildrenChanged(*parent);
}

std::string Node::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

void Node::SetActive(bool active) {
  if (std::exchange(_active, active) == active) return;
  MarkLayoutDirty();
  Refresh();
}

void Node::SetParent(Handle<Node> parent, bool keepWorldPosition) {
  // A detached node and a scene root both have an empty parent. Only the root is already in place,
  // so a detached node given no parent goes on and joins the scene.
  if (_dying || (parent == _parent && (parent || _isSceneRoot))) return;
  if (parent != Handle<Node>()) {
    if (parent->_dying) ThrowMissing(typeid(Node), true);
    if (parent->IsUnder(this)) throw std::invalid_argument(_name + " cannot be put under itself");
    // The height of what is moved plus the number of nodes from the new parent up. A node with
    // children but no grandchildren has height 2; under a parent at the third level it makes 5.
    // All refusals come before `Unlink`, so a failed call leaves the tree as it was.
    int depth = Height();
    for (Handle<Node> above = parent; above; above = above->_parent) ++depth;
    if (depth > kDeepestTree) throw std::length_error("the scene tree is too deep for " + _name);
  }

  // Read while the former parents still apply. Rotation and scale are not made up for.
  const Vec3 worldPosition = WorldPosition();
  const Handle<Node> former = _parent;
  Unlink();
  _parent = parent;
  _isSceneRoot = !parent;
  // `Siblings` goes by the parent and the root flag, so both must be set by now.
  Siblings()->emplace_back(this);
  if (keepWorldPosition) SetWorldPosition(worldPosition);
  Resized();

  // Callbacks start only here, when the links and the placement are complete.
  Lifecycle::ParentChanged(*this);
  Refresh();
  if (former) Lifecycle::ChildrenChanged(*former);
  if (parent) Lifecycle::ChildrenChanged(*parent);
}

bool Node::IsUnder(Handle<Node> ancestor) const {
  return ancestor.Id() == InstanceId() || (_parent && _parent->IsUnder(ancestor));
}

Handle<Node> Node::ChildAt(int index) const {
  if (index < 0 || index >= ChildCount()) throw std::out_of_range(fmt::format("{} has no child {}", _name, index));
  return _children[index];
}

// For "a/b" the first round takes "a" and leaves "b"; the second takes "b", where `min` keeps the
// cut within the path. An empty path gives the node itself, ".." above a root gives nothing, and
// of children with one name the first is found.
Handle<Node> Node::Find(std::string_view path) const {
  Handle<Node> node = const_cast<Node*>(this);
  while (node && !path.empty()) {
    const std::string_view name = path.substr(0, path.find('/'));
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    if (name == "..") {
      node = node->_parent;
    } else if (name != ".") {
      const auto& children = node->_children;
      const auto child = std::ranges::find_if(children, [name](Handle<Node> each) { return each->_name == name; });
      node = child == children.end() ? nullptr : *child;
    }
  }
  return node;
}

Handle<Node> Node::At(std::string_view path) const {
  const Handle<Node> node = Find(path);
  if (!node) throw MissingObject(fmt::format("{} has no child {}", Path(), path));
  return node;
}

int Node::SiblingIndex() const {
  const auto* siblings = Siblings();
  if (!siblings) return 0;
  return static_cast<int>(std::ranges::find(*siblings, InstanceId(), &Handle<Node>::Id) - siblings->begin());
}

void Node::SetSiblingIndex(int index) {
  auto* siblings = Siblings();
  if (!siblings) return;
  const int from = SiblingIndex();
  // The index counts after the node is taken out: in A, B, C, moving A to 1 gives B, A, C.
  const int to = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
  if (from == to) return;
  siblings->erase(siblings->begin() + from);
  siblings->emplace(siblings->begin() + to, this);
  MarkLayoutDirty();
}

void Node::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Handle<Component> Node::AddComponent(const Type& type) {
  if (!type.IsA(*Type::Find("Component")) || !type.Own().create) {
    throw std::invalid_argument(type.InWords() + " is not a component that can be added");
  }
  return Attach(type.Own().create);
}

Handle<Component> Node::GetComponent(const Type& type) const {
  const auto found = std::ranges::find_if(_components, [&](Handle<Component> each) { return type.Holds(*each); });
  return found == _components.end() ? nullptr : *found;
}

// Null for a detached root, which no list holds.
std::vector<Handle<Node>>* Node::Siblings() const {
  if (_parent) return &_parent->_children;
  return _isSceneRoot ? &Scene::RootList() : nullptr;
}

void Node::Unlink() {
  if (auto* siblings = Siblings()) {
    // `base()` points one past the element found, hence the step back. The node must be in the
    // list. The mark comes before `_parent` is cleared, or it would not reach the former parents.
    siblings->erase(std::find(siblings->rbegin(), siblings->rend(), Handle(this)).base() - 1);
    MarkLayoutDirty();
  }
  _parent = nullptr;
  _isSceneRoot = false;
}

int Node::Height() const {
  int below = 0;
  for (const Handle<Node> child : _children) below = std::max(below, child->Height());
  return below + 1;
}

void Node::Refresh() {
  const bool wasShown = _activeInTree;
  std::vector<Handle<Component>> changed;
  RefreshFlags(changed);
  if (wasShown != _activeInTree) RequestRedraw();
  for (const Handle<Component> component : changed) {
    if (component) Lifecycle::Settle(*component);
  }
}

// Stops where the flag stays the same, since the nodes below depend on it alone. Hiding a node
// under a hidden parent thus changes nothing further down.
void Node::RefreshFlags(std::vector<Handle<Component>>& changed) {
  const bool shown = _active && !_dying && (_parent ? _parent->_activeInTree : _isSceneRoot);
  if (std::exchange(_activeInTree, shown) == shown) return;
  changed.insert(changed.end(), _components.begin(), _components.end());
  for (const Handle<Node> child : _children) child->RefreshFlags(changed);
}

Handle<Component> Node::Attach(Object* (*create)()) {
  if (_dying) ThrowMissing(typeid(Node), true);
  auto* component = static_cast<Component*>(create());
  // Both are set before `Settle`, whose callbacks may use the node. `Copy` later makes the twin
  // with the same `create`.
  component->_node = this;
  component->_create = create;
  _components.emplace_back(component);
  MarkLayoutDirty();
  Lifecycle::Settle(*component);
  return component;
}

void Node::Detach(Component& component) {
  std::erase(_components, Handle(&component));
  MarkLayoutDirty();
}

}  // namespace Engine
