// The forms of a host member that a script calls, and the choice among them of the one that takes its arguments.
#pragma once

#include <lua.hpp>

#include <string>
#include <vector>

#include "engine/core/type.h"

namespace LuaAdapter {

// Pushes the script function that calls the best of the forms; `call` is the member as a script writes it, for
// errors: "Node:Find".
void PushForms(lua_State* state, std::vector<const Engine::Method*> methods, std::string call);

// Their metatable, once, on a new interpreter.
void InstallForms(lua_State* state);

}  // namespace LuaAdapter
