// Generation-checked references to what the engine owns: nodes, components, routines and tweens.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/object.h"

namespace Engine {

// Made with `new`, ended with `Retire`. Main thread only.
class Tracked : public Object {
 public:
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked() override;

  // Never 0 and never used twice.
  uint64_t InstanceId() const { return _id; }
  // False once retired. Code that has called out asks this before it goes on.
  bool Exists() const { return Find(_id) != nullptr; }

  static Tracked* Find(uint64_t id);
  static size_t LivingCount();
  // How many have ended since the process began.
  static uint64_t EndedCount();
  // Frees what was retired. The frame loop calls it when no object's code is on the stack.
  static void Sweep();

 protected:
  Tracked();
  // Kills every handle at once but keeps the memory until `Sweep`, so `this` outlives any callback.
  void Retire();

 private:
  uint64_t _id;
};

}  // namespace Engine

// False when empty or when the object has been destroyed; using it then throws.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : _id(object ? object->InstanceId() : 0) {}
  template <class U>
  requires std::convertible_to<U*, T*> Handle(Handle<U> other) : _id(other.Id()) {}

  T* Get() const { return static_cast<T*>(Engine::Tracked::Find(_id)); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* object = Get();
    if (!object) Engine::ThrowMissing(typeid(T), _id != 0);
    return *object;
  }
  explicit operator bool() const { return Engine::Tracked::Find(_id) != nullptr; }

  // Handles compare by identity, which they keep after the object's end. Ask `!handle`, not `handle == nullptr`.
  uint64_t Id() const { return _id; }
  auto operator<=>(const Handle&) const = default;
  bool operator==(const Handle&) const = default;
  bool operator==(std::nullptr_t) const = delete;

  // Empty when the object is not a U.
  template <class U>
  Handle<U> As() const {
    return dynamic_cast<U*>(Engine::Tracked::Find(_id));
  }

 private:
  uint64_t _id = 0;
};

template <class T>
struct std::hash<Handle<T>> {
  size_t operator()(Handle<T> handle) const noexcept { return handle.Id(); }
};
