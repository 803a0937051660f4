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

// Logs the error on top of the stack, which already says where in the script it arose, and takes it off.
void LogScriptError(lua_State* state);

}  // namespace LuaAdapter
