// What a name means for a host type, found once and kept in the interpreter: a property, an enumerator, the forms
// of a method, or nothing.
#pragma once

#include <lua.hpp>

#include <vector>

#include "engine/core/type.h"

namespace LuaAdapter {

// Per type, what a name means: a method's function, a property, a number, or false for nothing.
inline constexpr const char* kInstanceMembers = "jadegate.instanceMembers";
inline constexpr const char* kStaticMembers = "jadegate.staticMembers";

// The classes whose extension operations are methods of what their first parameter takes.
std::vector<const Engine::Type*>& ExtensionClasses();

// Leaves the meaning of the name at `nameIndex` at the top, from the cache of the owner's members in the registry
// table `members`, where `find` pushes it first.
template <class Find>
void PushCached(lua_State* state, const char* members, const void* owner, int nameIndex, Find find) {
  luaL_getsubtable(state, LUA_REGISTRYINDEX, members);
  lua_rawgetp(state, -1, owner);
  if (lua_isnil(state, -1)) {
    lua_pop(state, 1);
    lua_newtable(state);
    lua_pushvalue(state, -1);
    lua_rawsetp(state, -3, owner);
  }
  lua_pushvalue(state, nameIndex);
  lua_rawget(state, -2);
  if (lua_isnil(state, -1)) {
    lua_pop(state, 1);
    find();
    lua_pushvalue(state, nameIndex);
    lua_pushvalue(state, -2);
    lua_rawset(state, -4);
  }
  lua_replace(state, -3);
  lua_pop(state, 1);
}

// What the name at `nameIndex` means for the type or, unless `onType`, for its objects: a property as light
// userdata, an enumerator as its number, a method as its function, false for nothing.
void PushMember(lua_State* state, const Engine::Type& type, int nameIndex, bool onType);

}  // namespace LuaAdapter
