#include <lua.hpp>

#include <map>
#include <set>
#include <string>

#include "script/lua_script.h"
#include "with_scripts.h"

namespace LuaAdapter {
namespace {

using Engine::Value;
using testing::HasSubstr, testing::IsEmpty;

using Sandbox = WithScripts;

// What the scripting notes list as left to scripts: the standard libraries that stay whole, the base functions, the
// two functions left of the debug library, what is left of "package", and the host's globals.
constexpr const char* kListed = R"(
  local listed = {}
  for _, library in ipairs({string, table, math, bit32, coroutine, io, os}) do
    for _, f in pairs(library) do listed[#listed + 1] = f end
  end
  for _, name in ipairs({'assert', 'collectgarbage', 'dofile', 'error', 'getmetatable', 'ipairs', 'load',
                         'loadstring', 'module', 'next', 'pairs', 'pcall', 'print', 'rawequal', 'rawget', 'rawlen',
                         'rawset', 'require', 'select', 'setmetatable', 'tonumber', 'tostring', 'type', 'unpack',
                         'xpcall', 'typeof', 'StartCoroutine', 'StopCoroutine', 'NewObject', 'NewBinaryReader',
                         'NewBinaryWriter', 'BitLeftShift', 'BitRightShift', 'BitOr', 'BitAnd', '_'}) do
    listed[#listed + 1] = _G[name]
  end
  listed[#listed + 1] = debug.traceback
  listed[#listed + 1] = debug.getinfo
  listed[#listed + 1] = package.searchpath
  listed[#listed + 1] = package.seeall
  -- A file's methods belong to io; a host member and the names of texts are the host's.
  for _, f in pairs(getmetatable(io.stdout)) do listed[#listed + 1] = f end
  listed[#listed + 1] = Utils.ToJson
  listed[#listed + 1] = getmetatable(getmetatable('').__index).__index
  return listed)";

class Walk {
 public:
  explicit Walk(lua_State* state) : _state(state) {}

  // Every function in the table at the top, and in every table it reaches through keys, values and metatables,
  // under the first path that reaches it. Takes the table off the stack.
  void From(const std::string& path) {
    const int table = lua_gettop(_state);
    if (!lua_istable(_state, table) || !_seen.insert(lua_topointer(_state, table)).second) {
      lua_pop(_state, 1);
      return;
    }
    if (lua_getmetatable(_state, table)) Visit(path + ".<metatable>");
    lua_pushnil(_state);
    while (lua_next(_state, table)) {
      const std::string name = lua_type(_state, -2) == LUA_TSTRING ? lua_tostring(_state, -2)
                                                                   : std::string("<") + luaL_typename(_state, -2) + ">";
      lua_pushvalue(_state, -2);
      Visit(path + "." + name + "<key>");
      Visit(path + "." + name);
    }
    lua_pop(_state, 1);
  }

  std::map<lua_CFunction, std::string> functions;

 private:
  // Takes the value at the top off the stack.
  void Visit(const std::string& path) {
    if (lua_iscfunction(_state, -1)) functions.emplace(lua_tocfunction(_state, -1), path);
    if (lua_istable(_state, -1)) return From(path);
    if (lua_isuserdata(_state, -1) && lua_getmetatable(_state, -1)) {
      Visit(path + ".<metatable>");
    }
    lua_pop(_state, 1);
  }

  lua_State* _state;
  std::set<const void*> _seen;
};

TEST_F(Sandbox, TheDebugLibraryIsTrimmedUnderEachOfItsNames) {
  EXPECT_EQ(Run("return package.loaded.debug == debug and debug.getregistry == nil and debug.getupvalue == nil"
                " and debug.sethook == nil and debug.traceback ~= nil"),
            Value(true));
  EXPECT_THAT(Failure("local f = function() return 1 end"
                      " return package.loaded.debug.getregistry()['jadegate.load'](string.dump(f), 'x', 'b')()"),
              HasSubstr("attempt to call field 'getregistry'"));
}

TEST_F(Sandbox, ScriptsReachNoFunctionBeyondTheListed) {
  lua_State* state = LuaScript::Script();
  std::set<lua_CFunction> listed;
  const Value list = Run(kListed);
  Push(state, list);
  for (lua_Integer i = 1; i <= static_cast<lua_Integer>(lua_rawlen(state, -1)); ++i) {
    lua_rawgeti(state, -1, static_cast<int>(i));
    if (lua_iscfunction(state, -1)) listed.insert(lua_tocfunction(state, -1));
    lua_pop(state, 1);
  }
  lua_pop(state, 1);
  // The operators of host objects, boxed numbers, host members and numbers, and the interpreter's own release of
  // native libraries, of which none is ever loaded.
  for (const char* metatable : {"jadegate.object", "jadegate.whole", "jadegate.forms", "_CLIBS"}) {
    lua_getfield(state, LUA_REGISTRYINDEX, metatable);
    if (std::string(metatable) == "_CLIBS") lua_getmetatable(state, -1);
    lua_pushnil(state);
    while (lua_next(state, -2)) {
      if (lua_iscfunction(state, -1)) listed.insert(lua_tocfunction(state, -1));
      lua_pop(state, 1);
    }
    lua_settop(state, 0);
  }
  lua_pushnumber(state, 0);
  lua_getmetatable(state, -1);
  lua_getfield(state, -1, "__index");
  listed.insert(lua_tocfunction(state, -1));
  lua_settop(state, 0);

  // Reached from the globals, the modules, the metatables of texts and numbers, and the registry itself.
  Walk walk(state);
  lua_pushglobaltable(state);
  walk.From("_G");
  Push(state, LuaScript::GetLoaded());
  walk.From("package.loaded");
  lua_pushliteral(state, "");
  lua_getmetatable(state, -1);
  walk.From("<metatable of texts>");
  lua_pushnumber(state, 0);
  lua_getmetatable(state, -1);
  walk.From("<metatable of numbers>");
  lua_pushvalue(state, LUA_REGISTRYINDEX);
  walk.From("<registry>");
  lua_settop(state, 0);

  std::vector<std::string> unlisted;
  for (const auto& [function, path] : walk.functions) {
    if (!listed.contains(function)) unlisted.push_back(path);
  }
  EXPECT_THAT(unlisted, IsEmpty());
  EXPECT_GT(walk.functions.size(), 150u) << "the walk reaches the libraries";
}

}  // namespace
}  // namespace LuaAdapter
