/*
 * Remembers for each module file its text and the function compiled from it, held by a registry
 * reference.
 */
#include "script/compiled_modules.h"

#include <lua.hpp>

#include <map>

#include "script/sandbox.h"

namespace LuaAdapter {
namespace {

struct Compiled {
  std::string text;
  int function;
};

std::map<std::string, Compiled>& CompiledModules() {
  static auto& modules = *new std::map<std::string, Compiled>;
  return modules;
}

}  // namespace

bool PushCompiled(lua_State* state, const std::string& file, const std::string& text) {
  auto& modules = CompiledModules();
  const auto known = modules.find(file);
  if (known != modules.end() && known->second.text == text) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, known->second.function);
    return true;
  }
  if (!LoadText(state, text, "@" + file + ".lua")) return false;
  // luaL_ref pops what it stores, so it gets a copy and the function stays for the caller.
  lua_pushvalue(state, -1);
  const int function = luaL_ref(state, LUA_REGISTRYINDEX);
  if (known != modules.end()) {
    // emplace does not replace an existing key, so the outdated entry goes first, and its
    // reference with it.
    luaL_unref(state, LUA_REGISTRYINDEX, known->second.function);
    modules.erase(known);
  }
  modules.emplace(file, Compiled{text, function});
  return true;
}

}  // namespace LuaAdapter
