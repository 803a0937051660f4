#include "script/lua_register.h"

#include "script/binder.h"
#include "script/lua_script.h"
#include "script/stack.h"

using namespace Engine;

namespace LuaAdapter::LuaRegister {

void RegisterGlobal(const std::string& name, const Value& value) {
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  lua_pushglobaltable(state);
  lua_pushlstring(state, name.data(), name.size());
  Push(state, value);
  lua_rawset(state, -3);
}

void AddGlobalMethod(const std::string& name, const std::string& key, const Value& value) {
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  lua_pushglobaltable(state);
  PushOwnTable(state, name);
  lua_pushlstring(state, key.data(), key.size());
  Push(state, value);
  lua_rawset(state, -3);
}

void RegisterType(const Type& type, const std::string& shortName) { RegisterGlobal(shortName, Value(&type)); }

void RegisterType(const Type& type) { RegisterType(type, type.ShortName()); }

void RegisterExtensionType(const Type& type) {
  Binder::AddExtensionClass(LuaScript::Script(), type);
  RegisterType(type);
}

}  // namespace LuaAdapter::LuaRegister
