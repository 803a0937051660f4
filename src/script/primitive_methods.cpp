#include "script/primitive_methods.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "script/binder.h"
#include "script/member_lookup.h"
#include "script/overloads.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

// Texts and numbers have no members of their own beyond the string library; the extensions whose first parameter
// takes one are its methods.
enum class Primitive : uint8_t { Text, Number };

bool Takes(const Type& parameter, Primitive primitive) {
  const Type* type = &parameter;
  while (type->GetKind() == Type::Kind::Optional) type = type->Element();
  switch (type->GetKind()) {
    case Type::Kind::Any: return true;
    case Type::Kind::Text: return primitive == Primitive::Text;
    case Type::Kind::Integer:
    case Type::Kind::Real:
    case Type::Kind::Enum: return primitive == Primitive::Number;
    default: return false;
  }
}

void PushPrimitiveMeaning(lua_State* state, Primitive primitive, const std::string& name) {
  std::vector<const Method*> methods;
  for (const Type* extensions : ExtensionClasses()) {
    for (const Method* method : extensions->FindMethods(name)) {
      if (method->form == Method::Form::Extension && !method->parameters.empty() &&
          Takes(*method->parameters.front(), primitive)) {
        methods.push_back(method);
      }
    }
  }
  if (methods.empty()) return lua_pushboolean(state, false);
  const char* owner = primitive == Primitive::Text ? "a text:" : "a number:";
  PushForms(state, std::move(methods), owner + name);
}

// The "__index" of the string library's table and of numbers: a name that means nothing is nil, as it was.
template <Primitive primitive>
int PrimitiveIndex(lua_State* state) {
  if (lua_type(state, 2) != LUA_TSTRING) return 0;
  static const char owner = 0;
  PushCached(state, kInstanceMembers, &owner, 2,
             [&] { PushPrimitiveMeaning(state, primitive, lua_tostring(state, 2)); });
  if (lua_isboolean(state, -1)) lua_pushnil(state);
  return 1;
}

}  // namespace

void InstallPrimitiveMethods(lua_State* state) {
  // A text's methods are those of the string library, whose own misses go on to the extensions.
  lua_getglobal(state, LUA_STRLIBNAME);
  if (lua_istable(state, -1)) {
    lua_createtable(state, 0, 1);
    lua_pushcfunction(state, Binder::Guarded<PrimitiveIndex<Primitive::Text>>);
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
  }
  lua_pop(state, 1);
  lua_pushnumber(state, 0);
  lua_createtable(state, 0, 2);
  lua_pushcfunction(state, Binder::Guarded<PrimitiveIndex<Primitive::Number>>);
  lua_setfield(state, -2, "__index");
  lua_pushliteral(state, "number");
  lua_setfield(state, -2, "__metatable");
  lua_setmetatable(state, -2);
  lua_pop(state, 1);
}

}  // namespace LuaAdapter
