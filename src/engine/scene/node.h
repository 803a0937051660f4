// One object of the scene tree: its place among the others, its rectangle and its components.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace Engine {

class Type;

class Node final : public Tracked {
 public:
  // Without a parent it is a root of the scene.
  static Handle<Node> Create(std::string name, Handle<Node> parent = nullptr);
  // A root outside the scene. Nothing under it wakes until it is given to `SetParent`.
  static Handle<Node> CreateDetached(std::string name);
  // Copies the subtree with its local placement and its components' fields; references inside it follow the copy.
  // The components wake when all of it stands.
  Handle<Node> Instantiate(Handle<Node> parent = nullptr) const;

  // At the end of the frame. Destroying twice is harmless.
  void Destroy();
  void DestroyNow();

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  // The names from the root down, joined by "/".
  std::string Path() const;

  bool IsActive() const { return _active; }
  void SetActive(bool active);
  // Active itself, under active nodes only, in the scene.
  bool IsActiveInTree() const { return _activeInTree; }

  // The tree. Later siblings are drawn above earlier ones.

  Handle<Node> Parent() const { return _parent; }
  // It becomes the last child, or without a parent a root of the scene.
  void SetParent(Handle<Node> parent, bool keepWorldPosition = false);
  // True of the node itself too.
  bool IsUnder(Handle<Node> ancestor) const;
  int ChildCount() const { return static_cast<int>(_children.size()); }
  // Throws for an index out of range.
  Handle<Node> ChildAt(int index) const;
  // A copy, so the loop over it may change the tree.
  std::vector<Handle<Node>> Children() const { return _children; }
  // For walks that call no game code.
  std::span<const Handle<Node>> ChildrenView() const { return _children; }
  // Child names joined by "/", with ".." for the parent; hidden children count. Empty when there is none.
  Handle<Node> Find(std::string_view path) const;
  // The same for a child that must be there: throws, naming the path.
  Handle<Node> At(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Placement. The anchors are fractions of the parent's rectangle, and the pivot one of the node's own.

  Vec2 AnchorMin() const { return _place.anchorMin; }
  Vec2 AnchorMax() const { return _place.anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return _place.pivot; }
  void SetPivot(Vec2 pivot);
  // The pivot's distance from the anchors.
  Vec2 AnchoredPosition() const { return _place.anchoredPosition; }
  void SetAnchoredPosition(Vec2 position);
  // What the size exceeds the anchors' span by; the size itself when the anchors are one point.
  Vec2 SizeDelta() const { return _place.sizeDelta; }
  void SetSizeDelta(Vec2 delta);
  Vec2 Size() const;
  void SetSize(Vec2 size);
  // The pivot's distance from the parent's pivot. Depth is carried along and draws nothing.
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  void SetLocalPosition2D(Vec2 position) { SetLocalPosition({position, _place.depth}); }
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 position);
  Vec3 LocalScale() const { return _place.scale; }
  void SetLocalScale(Vec3 scale);
  // Degrees, anticlockwise.
  float Rotation() const { return _place.rotation; }
  void SetRotation(float degrees);

  // In the node's own space, whose origin is the pivot.
  Rect LocalRect() const;
  Rect WorldRect() const { return ToWorld().Apply(LocalRect()); }
  Affine ToParent() const;
  // The same two within a parent's rectangle that is known already, as on a walk down the tree.
  Rect LocalRectIn(const Rect& parent) const;
  Affine ToParentIn(const Rect& parent) const;
  Affine ToWorld() const;
  Vec2 LocalToWorld(Vec2 point) const { return ToWorld().Apply(point); }
  Vec2 WorldToLocal(Vec2 point) const { return ToWorld().Inverse().Apply(point); }

  // Says that this node's size, children or content changed. The mark reaches the root, so the layout pass walks
  // only marked paths; it takes the marks as it goes.
  void MarkLayoutDirty();
  bool IsLayoutDirty() const { return _layoutDirty; }
  void ClearLayoutDirty() { _layoutDirty = false; }

  // Components. One added to a node that is active in the tree wakes before the call returns.

  template <class T>
  Handle<T> AddComponent() {
    return Attach([]() -> Object* { return new T(); }).template As<T>();
  }
  Handle<Component> AddComponent(const Type& type);
  // The first that is a T, or empty.
  template <class T>
  Handle<T> GetComponent() const {
    return FindComponent<T>();
  }
  Handle<Component> GetComponent(const Type& type) const;
  // The same as a plain pointer, for interfaces. Not to be kept.
  template <class T>
  T* FindComponent() const {
    for (const Handle<Component> component : _components) {
      if (T* found = dynamic_cast<T*>(component.Get())) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<Handle<T>> GetComponents() const {
    std::vector<Handle<T>> found;
    Collect(found);
    return found;
  }
  // Of this node and those under it, parents first.
  template <class T>
  std::vector<Handle<T>> GetComponentsInChildren(bool hiddenToo = false) const {
    std::vector<Handle<T>> found;
    CollectBelow(found, hiddenToo);
    return found;
  }
  template <class T>
  Handle<T> GetComponentInChildren(bool hiddenToo = false) const {
    const auto found = GetComponentsInChildren<T>(hiddenToo);
    return found.empty() ? Handle<T>() : found.front();
  }
  // Of this node or the nearest above it.
  template <class T>
  Handle<T> GetComponentInParent() const {
    const Handle<T> own = GetComponent<T>();
    return own || !_parent ? own : _parent->GetComponentInParent<T>();
  }
  // For walks that call no game code.
  std::span<const Handle<Component>> ComponentsView() const { return _components; }

 private:
  friend class Component;
  friend class Scene;

  struct Placement {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100};
    Vec3 scale{1};
    float depth = 0;
    float rotation = 0;
  };
  struct Copies;

  explicit Node(std::string name) : _name(std::move(name)) {}

  std::vector<Handle<Node>>* Siblings() const;
  // `SetParent` for a new node, which is destroyed if it is refused.
  Handle<Node> Join(Handle<Node> parent);
  void Unlink();
  int Height() const;
  // Brings `_activeInTree` up to date from here down, then lets the components follow.
  void Refresh();
  void RefreshFlags(std::vector<Handle<Component>>& changed);
  Handle<Component> Attach(Object* (*create)());
  void Detach(Component& component);
  Handle<Node> Copy(Copies& copies) const;

  Rect ParentRect() const;
  Vec2 AnchorPoint() const;
  Vec2 AnchorPointIn(const Rect& parent) const;
  Vec2 SizeIn(const Rect& parent) const;
  Rect RectOfSize(Vec2 size) const;
  void Moved();
  void Resized();

  template <class T>
  void Collect(std::vector<Handle<T>>& found) const {
    for (const Handle<Component> component : _components) {
      if (const Handle<T> match = component.As<T>()) found.push_back(match);
    }
  }
  template <class T>
  void CollectBelow(std::vector<Handle<T>>& found, bool hiddenToo) const {
    Collect(found);
    for (const Handle<Node> child : _children) {
      if (hiddenToo || child->_active) child->CollectBelow(found, hiddenToo);
    }
  }

  std::string _name;
  std::string _tag;
  Handle<Node> _parent;
  std::vector<Handle<Node>> _children;
  std::vector<Handle<Component>> _components;
  Placement _place;
  bool _active = true;
  bool _activeInTree = false;
  bool _isSceneRoot = false;
  bool _survivesSceneChange = false;
  bool _layoutDirty = true;
  bool _dying = false;
};

}  // namespace Engine
