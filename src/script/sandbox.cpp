#include "script/sandbox.h"

#include <lua.hpp>

#include <new>

#include "script/binder.h"
#include "script/module_loader.h"

namespace LuaAdapter {
namespace {

// The script's "load", which takes no compiled code whatever mode it is asked for. The interpreter's own is its
// upvalue, which no script reaches: not in the registry, where it would be one step from any script.
int LoadTextOnly(lua_State* state) {
  const int given = lua_gettop(state);
  lua_settop(state, 4);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_pushvalue(state, 1);
  lua_pushvalue(state, 2);
  lua_pushliteral(state, "t");
  // An environment that is given, even as nil, replaces the global one.
  if (given >= 4) lua_pushvalue(state, 4);
  lua_call(state, given >= 4 ? 4 : 3, LUA_MULTRET);
  return lua_gettop(state) - 4;
}

int DoFileForScript(lua_State* state) {
  const std::string file = luaL_checkstring(state, 1);
  const std::string text = ModuleLoader().LoadFile(ModuleLoader().ResolveModuleName(file));
  if (!LoadText(state, text, "@" + file)) return lua_error(state);
  lua_call(state, 0, LUA_MULTRET);
  return lua_gettop(state) - 1;
}

}  // namespace

bool LoadText(lua_State* state, const std::string& text, const std::string& chunkName) {
  return luaL_loadbufferx(state, text.data(), text.size(), chunkName.c_str(), "t") == LUA_OK;
}

lua_State* NewSandboxedState() {
  lua_State* state = luaL_newstate();
  if (!state) throw std::bad_alloc();
  luaL_openlibs(state);
  Binder::Install(state);

  // Code comes from the packages alone, and as text.
  lua_getglobal(state, "load");
  lua_pushvalue(state, -1);
  lua_pushcclosure(state, LoadTextOnly, 1);
  lua_setglobal(state, "load");
  // The older name of "load", which the interpreter keeps for old scripts, is the same gate.
  lua_getglobal(state, "loadstring");
  if (!lua_isnil(state, -1)) {
    lua_pushvalue(state, -2);
    lua_pushcclosure(state, LoadTextOnly, 1);
    lua_setglobal(state, "loadstring");
  }
  lua_pop(state, 2);
  lua_pushcfunction(state, Binder::Guarded<DoFileForScript>);
  lua_setglobal(state, "dofile");
  lua_pushnil(state);
  lua_setglobal(state, "loadfile");
  // No searcher is left, under either of its names: the one of native libraries would load machine code.
  lua_getglobal(state, "package");
  lua_pushnil(state);
  lua_setfield(state, -2, "loadlib");
  lua_newtable(state);
  lua_pushvalue(state, -1);
  lua_setfield(state, -3, "searchers");
  lua_setfield(state, -2, "loaders");
  lua_pushliteral(state, "");
  lua_setfield(state, -2, "cpath");
  lua_pop(state, 1);

  // The rest of the debug library reaches past every check of the host: the registry, metatables, upvalues. It
  // goes under both of its names, the global and the loaded module's.
  lua_getglobal(state, "debug");
  lua_createtable(state, 0, 2);
  for (const char* kept : {"traceback", "getinfo"}) {
    lua_getfield(state, -2, kept);
    lua_setfield(state, -2, kept);
  }
  lua_pushvalue(state, -1);
  lua_setglobal(state, "debug");
  luaL_getsubtable(state, LUA_REGISTRYINDEX, "_LOADED");
  lua_insert(state, -2);
  lua_setfield(state, -2, "debug");
  lua_pop(state, 2);
  return state;
}

}  // namespace LuaAdapter
