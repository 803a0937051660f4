// Making script values from the host: tables, host functions the scripts can call, coroutines. Main thread only.
#pragma once

#include <functional>

#include "engine/core/value.h"

namespace LuaAdapter::LuaFactory {

Engine::Value NewTable(Engine::Arguments values = {});
Engine::Value FromObject(const Engine::Value& object);
// A host function as a script value.
Engine::Value NewCallback(std::function<Engine::Value(Engine::Arguments)> function);
Engine::Value CreateCoroutine(const Engine::Value& closure);

}  // namespace LuaAdapter::LuaFactory
