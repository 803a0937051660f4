// Host calls into script values. Failures inside the scripts are logged, and give nil. Main thread only.
#pragma once

#include <string>

#include "engine/core/convert.h"
#include "engine/core/value.h"

namespace LuaAdapter::LuaExtension {

// Calls nothing unless the value is a script function.
Engine::Value FunctionCall(const Engine::Value& function, Engine::Arguments arguments = {});
template <class... Args>
Engine::Value FunctionCall(const Engine::Value& function, const Args&... args) {
  const Engine::Value values[] = {Engine::ToValue(args)...};
  return FunctionCall(function, Engine::Arguments(values));
}
// The table's method, with the table as first argument if the caller puts it there.
Engine::Value Call(const Engine::Value& table, const std::string& method, Engine::Arguments arguments = {});
// Follows "__index" tables of the metatables. Throws for no table or an empty key.
Engine::Value GetField(const Engine::Value& table, const std::string& filedName);

}  // namespace LuaAdapter::LuaExtension
