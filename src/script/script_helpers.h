// The few helpers of `Utils` and `Strings` that reach into scripts: a script-bound component by path, an asset
// through the scripts' loader, and a text cut into a script table.
#pragma once

#include "engine/core/value.h"
#include "engine/scene/node.h"
#include "script/lua_bridge.h"

namespace Utils {

// The component or the script-bound table under the node at the path, as `GetLuaComponent` finds it; nil, and
// logged, when the node or the path is missing.
Engine::Value FindObject(Handle<Engine::Node> transform, const std::string& path, const std::string& component);

// Calls a function of the script global "ResourcesLoader" as scripts do, with the path, no folder, the wish to keep
// what is loaded and the kind, so that the packages are looked in before the shipped resources. Empty when there is
// no such global.
template <class Result>
Result CallScriptLoader(const std::string& function, const std::string& path, const Engine::Type* kind) {
  const Engine::Value args[] = {Engine::ToValue(path), Engine::Value(), Engine::Value(true), Engine::Value(kind)};
  return Bridge::LuaBridge::Class("ResourcesLoader").Method<Result>(function, Engine::Arguments(args));
}

// Through the function "Load" of the script global "ResourcesLoader"; null when there is no such global.
template <class T>
Ref<T> loadByType(const std::string& path) {
  return CallScriptLoader<Ref<T>>("Load", path, &Engine::TypeOf<T>());
}

}  // namespace Utils

namespace Strings {

// The pieces of the text at every occurrence of the character, empty ones included, as a new script table.
Engine::Value Split(const std::string& str, const std::string& c);

}  // namespace Strings
