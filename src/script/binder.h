// How host objects, types and functions look to scripts: their members come from the engine's member tables, and
// every failure of a host operation becomes a script error at the script's position.
#pragma once

#include <lua.hpp>

#include <string>

#include "engine/core/type.h"

namespace LuaAdapter::Binder {

// The metatables, once, on a new interpreter.
void Install(lua_State* state);

// Its extension operations become methods of the objects that their first parameter takes.
void AddExtensionClass(lua_State* state, const Engine::Type& type);
bool IsExtensionClass(const Engine::Type& type);

// The script's own rendering of the value at the index, as "print" shows it.
std::string DebugText(lua_State* state, int index);

// Runs a host operation for a script. A host failure turns into a script error; a script error passes through.
template <int (*body)(lua_State*)>
int Guarded(lua_State* state) {
  std::string failure;
  try {
    return body(state);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  return luaL_error(state, "%s", failure.c_str());
}

}  // namespace LuaAdapter::Binder
