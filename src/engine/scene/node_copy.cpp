/*
 * Copies a subtree in two passes. `Copy` builds the nodes and bare components and notes in
 * `Copies` what became of what; only then does `CopyFields` fill the fields, since a reference may
 * point to an object copied later. `Join` comes last, so components wake with their fields set.
 */
#include <unordered_map>

#include "engine/core/type.h"
#include "engine/scene/node.h"

namespace Engine {

// Which object of the original subtree became which of the copy.
struct Node::Copies {
  std::unordered_map<Handle<Tracked>, Handle<Tracked>> copyOf;
  std::vector<std::pair<Handle<Component>, Handle<Component>>> components;

  // A reference to something outside the subtree is kept as it is. Lists are rebuilt element by
  // element, nested ones too.
  Value Redirect(Value value) const {
    if (const auto* handle = value.If<Handle<Tracked>>()) {
      const auto copy = copyOf.find(*handle);
      return copy == copyOf.end() ? value : Value(copy->second);
    }
    if (!value.If<Value::List>()) return value;
    Value::List list;
    for (const Value& element : *value.If<Value::List>()) list.push_back(Redirect(element));
    return Value(std::move(list));
  }

  void CopyFields() const {
    for (const auto& [original, copy] : components) {
      const Value from(Handle<Tracked>{original});
      const Value to(Handle<Tracked>{copy});
      for (const Property* property : Type::Of(*original)->Properties()) {
        if (property->stored) property->Set(to, Redirect(property->Get(from)));
      }
    }
  }
};

Handle<Node> Node::Instantiate(Handle<Node> parent) const {
  Copies copies;
  const Handle<Node> copy = Copy(copies);
  copies.CopyFields();
  return copy->Join(parent);
}

Handle<Node> Node::Copy(Copies& copies) const {
  Node& copy = *CreateDetached(_name);
  copy._tag = _tag;
  copy._place = _place;
  copy._active = _active;
  copies.copyOf[const_cast<Node*>(this)] = &copy;
  for (const Handle<Component> component : _components) {
    const Handle<Component> twin = copy.Attach(component->_create);
    copies.copyOf[component] = twin;
    copies.components.emplace_back(component, twin);
  }
  // Linked by hand, without callbacks or depth checks, as the copy is still detached; `Join`
  // checks its full height.
  for (const Handle<Node> child : _children) copy._children.emplace_back(child->Copy(copies))->_parent = &copy;
  return &copy;
}

}  // namespace Engine
