/*
 * Makes script values from host data. The table and the coroutine are built on the guarded stack
 * and handed over with Take, while a callback is a host object wrapping the given function and
 * needs no interpreter here.
 */
#include "script/lua_factory.h"

#include "script/lua_script.h"
#include "script/stack.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

class HostFunction final : public Callable {
 public:
  explicit HostFunction(std::function<Value(Arguments)> function) : _function(std::move(function)) {}
  Value Call(Arguments arguments) override { return _function(arguments); }

 private:
  std::function<Value(Arguments)> _function;
};

}  // namespace

namespace LuaFactory {

Value NewTable(Arguments values) {
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  lua_createtable(state, static_cast<int>(values.size()), 0);
  for (size_t i = 0; i < values.size(); ++i) {
    Push(state, values[i]);
    // Script lists count from 1, so values[0] lands under key 1.
    lua_rawseti(state, -2, static_cast<int>(i + 1));
  }
  return Take(state);
}

Value FromObject(const Value& object) { return object; }

Value NewCallback(std::function<Value(Arguments)> function) {
  return Value(Ref<Shared>(new HostFunction(std::move(function))));
}

Value CreateCoroutine(const Value& closure) {
  if (!dynamic_cast<const ScriptFunction*>(closure.GetObject())) throw std::invalid_argument("closure");
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  lua_State* thread = lua_newthread(state);
  // The closure goes on the new thread's own stack, where the first resume finds it as the body to
  // run.
  Push(thread, closure);
  return Take(state);
}

}  // namespace LuaFactory
}  // namespace LuaAdapter
