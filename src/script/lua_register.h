// Putting host values and types among the scripts' globals. Main thread only.
#pragma once

#include <string>

#include "engine/core/value.h"

namespace LuaAdapter::LuaRegister {

void RegisterGlobal(const std::string& name, const Engine::Value& value);
void AddGlobalMethod(const std::string& name, const std::string& key, const Engine::Value& value);
// The global of the type's short name becomes its type object; a later one of the same name replaces it.
void RegisterType(const Engine::Type& type, const std::string& shortName);
void RegisterType(const Engine::Type& type);
// Also makes its extension operations methods of the objects their first parameter takes.
void RegisterExtensionType(const Engine::Type& type);

}  // namespace LuaAdapter::LuaRegister
