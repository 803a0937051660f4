// Values of the interpreter that host code holds: tables, functions and coroutines, kept alive while held.
#pragma once

#include "engine/core/value.h"

struct lua_State;

namespace LuaAdapter {

// A table, a coroutine or any other value of the interpreter that the host only passes on.
class ScriptObject : public Engine::Foreign {
 public:
  // Takes the value at the top of the stack off it.
  explicit ScriptObject(lua_State* state);
  ScriptObject(const ScriptObject&) = delete;
  ~ScriptObject() override;

  std::string Kind() const override;
  // A sequence becomes a list and any other table a map, whose keys come in order: numbers, texts, then booleans.
  // Throws `Engine::ConversionError` for a key of another kind and for a text that is not UTF-8.
  Engine::Value Contents() const override;

  void Push(lua_State* state) const;
  // Its slot in the interpreter's registry, for the paths that push it often.
  int Reference() const { return _reference; }

 private:
  int _reference;
};

// A script function. Calling it from the host traps the script's errors: they are logged with their position and
// the call gives nil, or the default of the result it was asked for.
class ScriptFunction final : public Engine::Callable {
 public:
  explicit ScriptFunction(lua_State* state) : _function(state) {}

  Engine::Value Call(Engine::Arguments arguments) override;
  void Ask(Engine::Arguments arguments, const std::function<void(const Engine::Value&)>& take) override;
  void Push(lua_State* state) const { _function.Push(state); }

 private:
  ScriptObject _function;
};

// Pushes the value for a script: numbers, texts and flags as themselves, lists and maps as new tables, script values
// as what they were, and host objects, types and functions wrapped.
void Push(lua_State* state, const Engine::Value& value);
// The value at the index, for a parameter of the type when one is given: a table becomes a list or a map only where
// one is wanted. Throws `Engine::ConversionError`.
Engine::Value Read(lua_State* state, int index, const Engine::Type* wanted = nullptr);
// The value at the index with every table in it as a list or a map, as `ScriptObject::Contents` gives it.
Engine::Value ReadContents(lua_State* state, int index);

}  // namespace LuaAdapter
