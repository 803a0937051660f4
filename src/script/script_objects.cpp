#include "script/script_objects.h"

#include "engine/core/log.h"
#include "foundation/updateable.h"
#include "script/lua_script.h"
#include "script/stack.h"

using namespace Engine;

namespace LuaAdapter {

ScriptObject::ScriptObject(lua_State* state) : _reference(luaL_ref(state, LUA_REGISTRYINDEX)) {}

ScriptObject::~ScriptObject() {
  // A callback may end on a worker; the interpreter then lets go of the value on its own thread.
  if (!LuaScript::OnScriptThread()) {
    Updateable::Add([reference = _reference] { luaL_unref(LuaScript::Script(), LUA_REGISTRYINDEX, reference); });
  } else {
    luaL_unref(LuaScript::Script(), LUA_REGISTRYINDEX, _reference);
  }
}

void ScriptObject::Push(lua_State* state) const { lua_rawgeti(state, LUA_REGISTRYINDEX, _reference); }

std::string ScriptObject::Kind() const {
  // An error may be worded on a worker, where the interpreter is not to be touched.
  if (!LuaScript::OnScriptThread()) return "a script's value";
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  Push(state);
  switch (lua_type(state, -1)) {
    case LUA_TTABLE: return "a table";
    case LUA_TTHREAD: return "a coroutine";
    default: return std::string("a script's ") + luaL_typename(state, -1);
  }
}

Value ScriptObject::Contents() const {
  if (!LuaScript::OnScriptThread()) throw std::logic_error("scripts run on the main thread only");
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  Push(state);
  return ReadContents(state, -1);
}

Value ScriptFunction::Call(Arguments arguments) { return LuaScript::Call(Value(Ref<Shared>(this)), arguments); }

void ScriptFunction::Ask(Arguments arguments, const std::function<void(const Value&)>& take) {
  const Value answer = Call(arguments);
  if (answer.IsNil()) return;
  // An answer of the wrong kind fails as the script would, and the host goes on with its default.
  Guard("a script's answer", [&] { take(answer); });
}

}  // namespace LuaAdapter
