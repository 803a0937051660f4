// The methods of texts and numbers: a text's string library first, then the host's extensions whose first
// parameter takes a text or a number.
#pragma once

#include <lua.hpp>

namespace LuaAdapter {

// The metatables of texts and numbers, once, on a new interpreter with the string library open.
void InstallPrimitiveMethods(lua_State* state);

}  // namespace LuaAdapter
