// Values between the host and scripts: host objects, types and functions as the userdata a script holds, and
// script values as what the host asks for. `Push` and `Read` (script_objects.h) are its entry points.
#pragma once

#include <lua.hpp>

#include <string>

#include "engine/core/value.h"

namespace LuaAdapter {

// The metatable of host objects, types and host functions as scripts hold them.
inline constexpr const char* kObjectMeta = "jadegate.object";
// A table that holds itself must not take the host down.
inline constexpr int kDeepestTable = 64;

// An object, a type or a host function, as a script holds it.
struct HostBox {
  Engine::Value value;
  // A script can call the collector's function itself; the second call does nothing.
  bool collected = false;
};

// The host value at the index, or null when it holds none or has been collected.
HostBox* HostAt(lua_State* state, int index);
// The same, where a script must have passed one: throws `std::invalid_argument` otherwise.
HostBox& HostArgument(lua_State* state, int index);
void PushHost(lua_State* state, Engine::Value value);

// The value at the index, for a parameter of the type when one is given, read `depth` tables deep.
Engine::Value ReadAt(lua_State* state, int index, const Engine::Type* wanted, int depth);
void PushAt(lua_State* state, const Engine::Value& value, int depth);

// A host value as an error names it: its type's name, "a destroyed object" or "nothing".
std::string NameOf(const Engine::Value& value);

}  // namespace LuaAdapter
