/*
 * Finds entries of script tables along the "__index" chain and calls functions held as values.
 * Call joins the two: GetField finds the method and FunctionCall runs it, and a missing method
 * gives nil.
 */
#include "script/lua_extension.h"

#include "script/lua_script.h"
#include "script/stack.h"

using namespace Engine;

namespace LuaAdapter::LuaExtension {

Value FunctionCall(const Value& function, Arguments arguments) {
  if (!dynamic_cast<const ScriptFunction*>(function.GetObject())) return {};
  return LuaScript::Call(function, arguments);
}

Value Call(const Value& table, const std::string& method, Arguments arguments) {
  const Value function = GetField(table, method);
  return function.IsNil() ? Value() : FunctionCall(function, arguments);
}

Value GetField(const Value& table, const std::string& filedName) {
  if (!dynamic_cast<const ScriptObject*>(table.GetObject())) throw std::invalid_argument("table");
  if (filedName.empty()) throw std::invalid_argument("filedName");
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  PushTable(state, table, "table");
  // A table's own entry, else its metatable's "__index" table's, and so on.
  for (int step = 0; step < 100; ++step) {
    lua_pushlstring(state, filedName.data(), filedName.size());
    lua_rawget(state, -2);
    if (!lua_isnil(state, -1)) return Take(state);
    lua_pop(state, 1);
    if (!lua_getmetatable(state, -1)) return {};
    lua_pushliteral(state, "__index");
    lua_rawget(state, -2);
    if (lua_isnil(state, -1)) return {};
    if (!lua_istable(state, -1)) throw std::invalid_argument("table");
  }
  throw std::invalid_argument("table");
}

}  // namespace LuaAdapter::LuaExtension
