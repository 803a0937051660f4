// The root of everything that templates, scripts, bindings and JSON can reach by name.
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {

// An object is either shared (`Shared`, held by `Ref`) or owned by the engine (`Tracked`, held by `Handle`).
class Object {
 public:
  virtual ~Object() = default;
};

// Raised on use of an empty `Ref`, or of a `Handle` that is empty or has outlived its object.
class MissingObject : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

std::string ClassName(const std::type_info& type);
[[noreturn]] void ThrowMissing(const std::type_info& type, bool destroyed = false);

}  // namespace Engine
