/*
 * Turns a type's runtime identity into a readable class name, which the missing-object error then
 * carries.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string ClassName(const std::type_info& type) {
  // The demangled text is allocated with `malloc`, hence `free` as its deleter.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                    std::free);
  return name ? name.get() : type.name();
}

void ThrowMissing(const std::type_info& type, bool destroyed) {
  throw MissingObject(ClassName(type) + (destroyed ? " has been destroyed" : " is missing"));
}

}  // namespace Engine
