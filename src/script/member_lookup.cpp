#include "script/member_lookup.h"

#include "engine/core/describe.h"
#include "script/overloads.h"
#include "script/whole_numbers.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

// The forms a call may take: a type's own, and for an object, the extensions whose first parameter takes it.
std::vector<const Method*> FormsOf(const Type& type, const std::string& name, bool onType) {
  std::vector<const Method*> forms;
  for (const Method* method : type.FindMethods(name)) {
    if (onType ? method->form != Method::Form::Instance : method->form == Method::Form::Instance) {
      forms.push_back(method);
    }
  }
  if (onType) return forms;
  for (const Type* extensions : ExtensionClasses()) {
    for (const Method* method : extensions->FindMethods(name)) {
      if (method->form != Method::Form::Extension || method->parameters.empty()) continue;
      // A first parameter that may be nil takes the object all the same.
      const Type* first = method->parameters.front();
      while (first->GetKind() == Type::Kind::Optional) first = first->Element();
      if (first == &type || type.IsA(*first) || first->GetKind() == Type::Kind::Any) forms.push_back(method);
    }
  }
  return forms;
}

// Finds what the name means for the type, and leaves it on the stack.
void PushMeaning(lua_State* state, const Type& type, const std::string& name, bool onType) {
  if (onType) {
    if (const Property* property = type.FindProperty(name); property && property->isStatic) {
      return lua_pushlightuserdata(state, const_cast<Property*>(property));
    }
    if (const auto number = type.FindEnumerator(name)) return PushInteger(state, *number);
  } else if (const Property* property = type.FindProperty(name); property && !property->isStatic) {
    return lua_pushlightuserdata(state, const_cast<Property*>(property));
  }
  std::vector<const Method*> methods = FormsOf(type, name, onType);
  if (methods.empty()) return lua_pushboolean(state, false);
  PushForms(state, std::move(methods), type.Name() + (onType ? "." : ":") + name);
}

}  // namespace

std::vector<const Type*>& ExtensionClasses() {
  static auto& classes = *new std::vector<const Type*>;
  return classes;
}

void PushMember(lua_State* state, const Type& type, int nameIndex, bool onType) {
  PushCached(state, onType ? kStaticMembers : kInstanceMembers, &type, nameIndex,
             [&] { PushMeaning(state, type, lua_tostring(state, nameIndex), onType); });
}

}  // namespace LuaAdapter
