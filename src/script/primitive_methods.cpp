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

// Pushes the extension that the name means for a text or a number, or false.
template <Primitive primitive>
void PushExtension(lua_State* state, int nameIndex) {
  static const char owner = 0;
  PushCached(state, kInstanceMembers, &owner, nameIndex,
             [&] { PushPrimitiveMeaning(state, primitive, lua_tostring(state, nameIndex)); });
}

// The "__index" of the table behind texts: the string library's own names first, as the interpreter has them, then
// the extensions; nil for a name that means nothing, which the interpreter's own errors then name.
int TextIndex(lua_State* state) {
  lua_pushvalue(state, 2);
  lua_rawget(state, lua_upvalueindex(1));
  if (!lua_isnil(state, -1) || lua_type(state, 2) != LUA_TSTRING) return 1;
  PushExtension<Primitive::Text>(state, 2);
  if (lua_isboolean(state, -1)) lua_pushnil(state);
  return 1;
}

// The "__index" of numbers, which have no members but the extensions: any other name is the interpreter's error.
int NumberIndex(lua_State* state) {
  if (lua_type(state, 2) == LUA_TSTRING) {
    PushExtension<Primitive::Number>(state, 2);
    if (!lua_isboolean(state, -1)) return 1;
  }
  return luaL_error(state, "attempt to index a number value");
}

// The interpreter's "getmetatable", except that a number has none, as for the interpreter.
int GetMetatable(lua_State* state) {
  luaL_checkany(state, 1);
  if (lua_type(state, 1) == LUA_TNUMBER || !lua_getmetatable(state, 1)) {
    lua_pushnil(state);
    return 1;
  }
  luaL_getmetafield(state, 1, "__metatable");
  return 1;
}

}  // namespace

void InstallPrimitiveMethods(lua_State* state) {
  // The string library's table stays as the interpreter made it, so that a script's "string.x or f" is f. Texts
  // look names up in a table of their own, whose misses go to the library, then to the extensions.
  lua_pushliteral(state, "");
  if (lua_getmetatable(state, -1)) {
    lua_newtable(state);
    lua_createtable(state, 0, 1);
    lua_getglobal(state, LUA_STRLIBNAME);
    lua_pushcclosure(state, Binder::Guarded<TextIndex>, 1);
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
    lua_setfield(state, -2, "__index");
    lua_pop(state, 1);
  }
  lua_pop(state, 1);
  lua_pushnumber(state, 0);
  lua_createtable(state, 0, 1);
  lua_pushcfunction(state, Binder::Guarded<NumberIndex>);
  lua_setfield(state, -2, "__index");
  lua_setmetatable(state, -2);
  lua_pop(state, 1);
  lua_pushcfunction(state, GetMetatable);
  lua_setglobal(state, "getmetatable");
}

}  // namespace LuaAdapter
