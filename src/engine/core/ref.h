// Shared ownership of records and assets, with a checked arrow.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/object.h"

template <class T>
class Ref;

namespace Engine {

// The count is not atomic: an object may be handed to another thread, but never used by two at once.
class Shared : public Object {
 public:
  Shared() = default;
  Shared(const Shared&) noexcept : Object() {}
  Shared& operator=(const Shared&) noexcept { return *this; }

 private:
  template <class T>
  friend class ::Ref;

  uint32_t _owners = 0;
};

}  // namespace Engine

// T may be incomplete wherever it is only held, so records can refer to each other freely.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // The object must have come from `MakeRef`.
  explicit Ref(T* object) : _object(object) { Retain(); }
  Ref(const Ref& other) : _object(other._object) { Retain(); }
  Ref(Ref&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(Ref<U> other) : _object(std::exchange(other._object, nullptr)) {}
  ~Ref() {
    if (_object && --_object->_owners == 0) Delete(_object);
  }

  Ref& operator=(Ref other) noexcept {
    std::swap(_object, other._object);
    return *this;
  }

  T* Get() const { return static_cast<T*>(_object); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!_object) Engine::ThrowMissing(typeid(T));
    return *Get();
  }
  explicit operator bool() const { return _object != nullptr; }
  auto operator<=>(const Ref&) const = default;

  // Empty when the object is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(_object));
  }

 private:
  template <class U>
  friend class Ref;

  void Retain() {
    if (_object) ++_object->_owners;
  }
  // Out of line, or g++ takes the next release of a shared object for a use after free.
  [[gnu::noinline]] static void Delete(Engine::Shared* object) { delete object; }

  Engine::Shared* _object = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}
