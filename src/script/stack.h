// Small helpers for the code that works on the interpreter's stack.
#pragma once

#include <lua.hpp>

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

// Pushes the table's entry as a script's `table[key]` would read it, metatables included. A failure there is logged,
// and gives nil.
bool GetFieldProtected(lua_State* state, int index, const char* key);

// Logs the error on top of the stack, which already says where in the script it arose, and takes it off.
void LogScriptError(lua_State* state);

}  // namespace LuaAdapter
