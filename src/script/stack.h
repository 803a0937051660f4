// Small helpers for the code that works on the interpreter's stack.
#pragma once

#include <lua.hpp>

#include <string>

#include "engine/core/value.h"

namespace LuaAdapter {

// Leaves the stack as it found it, whatever happens between.
class StackGuard {
 public:
  explicit StackGuard(lua_State* state) : _state(state), _top(lua_gettop(state)) {}
  StackGuard(const StackGuard&) = delete;
  ~StackGuard() { lua_settop(_state, _top); }

 private:
  lua_State* _state;
  int _top;
};

// The value on top of the stack, taken off it.
Engine::Value Take(lua_State* state);
// Pushes the table, and throws `std::invalid_argument` of `what` when the value is none.
void PushTable(lua_State* state, const Engine::Value& table, const char* what);
// Pushes the entry of the table at the top, made an empty table when it is none. Raw, as every access of the host
// to the globals: a script may give them a metatable.
void PushOwnTable(lua_State* state, const std::string& key);

// Pushes the table's entry as a script's `table[key]` would read it, metatables included. A failure there is logged,
// and gives nil.
bool GetFieldProtected(lua_State* state, int index, const char* key);

// Logs the error on top of the stack, which already says where in the script it arose, and takes it off.
void LogScriptError(lua_State* state);

}  // namespace LuaAdapter
