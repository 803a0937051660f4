#include "script/stack.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "script/script_objects.h"

using namespace Engine;

namespace LuaAdapter {

Value Take(lua_State* state) {
  Value value = Read(state, -1);
  lua_pop(state, 1);
  return value;
}

void PushTable(lua_State* state, const Value& table, const char* what) {
  Push(state, table);
  if (!lua_istable(state, -1)) throw std::invalid_argument(what);
}

void PushOwnTable(lua_State* state, const std::string& key) {
  lua_pushlstring(state, key.data(), key.size());
  lua_rawget(state, -2);
  if (lua_istable(state, -1)) return;
  lua_pop(state, 1);
  lua_newtable(state);
  lua_pushlstring(state, key.data(), key.size());
  lua_pushvalue(state, -2);
  lua_rawset(state, -4);
}

namespace {

int GetFieldOf(lua_State* state) {
  lua_gettable(state, 1);
  return 1;
}

}  // namespace

bool GetFieldProtected(lua_State* state, int index, const char* key) {
  index = lua_absindex(state, index);
  lua_pushcfunction(state, GetFieldOf);
  lua_pushvalue(state, index);
  lua_pushstring(state, key);
  if (lua_pcall(state, 2, 1, 0) == LUA_OK) return true;
  LogScriptError(state);
  lua_pushnil(state);
  return false;
}

void LogScriptError(lua_State* state) {
  const char* message = lua_tostring(state, -1);
  LogError(message ? message : fmt::format("a script failed with {}", luaL_typename(state, -1)));
  lua_pop(state, 1);
}

}  // namespace LuaAdapter
