// The interpreter's sandbox: a state whose scripts reach no file, no machine code and no compiled chunk.
#pragma once

#include <string>

struct lua_State;

namespace LuaAdapter {

// A new state with the standard libraries, the host's binder and the sandbox's gates. Throws `std::bad_alloc`.
lua_State* NewSandboxedState();
// Compiles text only: a package may carry scripts, never compiled code. Leaves the function or the error on the
// stack.
bool LoadText(lua_State* state, const std::string& text, const std::string& chunkName);

}  // namespace LuaAdapter
