// Each module's text compiled once: a module runs anew on every require, but its text need not be read anew.
#pragma once

#include <string>

struct lua_State;

namespace LuaAdapter {

// Leaves the module's function on the stack, or its error. The text of a replaced package is compiled again.
bool PushCompiled(lua_State* state, const std::string& file, const std::string& text);

}  // namespace LuaAdapter
