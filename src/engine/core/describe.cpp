/*
 * Appends members to the lists in `Type::Members`, in the order in which they are declared.
 * Constants become static properties, so they share the path of `AddProperty`.
 */
#include "engine/core/describe.h"

namespace Engine {

void MemberAdder::AddProperty(std::string_view name, const Type& type, Storage storage, Invoker getter,
                              Invoker setter) {
  // The new entry must go last, since `Secret` marks whatever is at the back.
  _members.properties.push_back({.name = std::string(name),
                                 .type = &type,
                                 .isStatic = storage == Storage::Static,
                                 .stored = storage == Storage::Stored,
                                 .getter = std::move(getter),
                                 .setter = std::move(setter)});
}

// The getter owns `value` and runs `copy` at every read, so the kept one is not handed out.
// Without a setter argument, the property's setter stays empty.
void MemberAdder::AddConstant(std::string_view name, const Type& type, Value (*copy)(const Value&), Value value) {
  AddProperty(name, type, Storage::Static, [copy, value = std::move(value)](Arguments) { return copy(value); });
}

void MemberAdder::AddMethod(std::string_view name, Method::Form form, std::vector<const Type*> parameters,
                            const Type* result, Invoker call) {
  _members.methods.push_back({.name = std::string(name),
                              .form = form,
                              .parameters = std::move(parameters),
                              .call = std::move(call),
                              .result = result});
}

}  // namespace Engine
