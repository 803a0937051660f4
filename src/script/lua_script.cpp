#include "script/lua_script.h"

#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "foundation/strings.h"
#include "script/compiled_modules.h"
#include "script/lua_globals.h"
#include "script/module_loader.h"
#include "script/sandbox.h"
#include "script/stack.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

// The key of "Cache" and "package.loaded".
std::string KeyOf(const std::string& fileName) { return std::filesystem::path(fileName).stem().string(); }

// The thread that made the interpreter, which alone may use it.
std::thread::id& ScriptThread() {
  static std::thread::id thread;
  return thread;
}

}  // namespace

lua_State* LuaScript::Script() {
  static lua_State* state = nullptr;
  if (!state) {
    ScriptThread() = std::this_thread::get_id();
    state = NewSandboxedState();
    SetSearchPath({"?", "?.lua"});
    Register::LuaGlobals::Init();
  }
  return state;
}

Value LuaScript::RequireModule(const std::string& fileName, bool cache) {
  if (cache) {
    Value cached = GetCache(GetCustomLoaded(), fileName);
    if (!cached.IsNil()) return cached;
  }
  lua_State* state = Script();
  const std::string file = ModuleLoader().ResolveModuleName(fileName);
  const std::string text = ModuleLoader().LoadFile(file);

  const StackGuard guard(state);
  if (!PushCompiled(state, file, text) || lua_pcall(state, 0, 1, 0) != LUA_OK) {
    LogScriptError(state);
    return {};
  }
  if (!lua_istable(state, -1)) {
    LogWarning(fileName + " miss return value!");
    return {};
  }
  Value table = Take(state);
  if (cache) SetCustomLoaded(GetCustomLoaded(), fileName, table);
  return table;
}

void LuaScript::SetSearchPath(const std::vector<std::string>& paths) {
  std::vector<std::string> patterns;
  for (const std::string& joined : paths) {
    for (std::string& pattern : Strings::SplitOld(joined, ";")) patterns.push_back(std::move(pattern));
  }
  ModuleLoader().ModulePaths = std::move(patterns);
}

Value LuaScript::Globals(const std::string& name) {
  lua_State* state = Script();
  const StackGuard guard(state);
  lua_pushglobaltable(state);
  lua_pushlstring(state, name.data(), name.size());
  lua_rawget(state, -2);
  return Take(state);
}

std::optional<Value> LuaScript::DoString(const std::string& code, const std::string& chunkName) {
  try {
    return Execute(code, chunkName);
  } catch (const ScriptError& error) {
    LogError(error.what());
  }
  return std::nullopt;
}

Value LuaScript::Execute(const std::string& code, const std::string& chunkName) {
  lua_State* state = Script();
  const StackGuard guard(state);
  if (!LoadText(state, code, chunkName.starts_with('@') ? chunkName : "=" + chunkName) ||
      lua_pcall(state, 0, 1, 0) != LUA_OK) {
    const char* message = lua_tostring(state, -1);
    throw ScriptError(message ? message : "the script failed with no message");
  }
  return Take(state);
}

std::optional<Value> LuaScript::DoFile(const std::string& fileName) {
  Script();
  const std::string file = ModuleLoader().ResolveModuleName(fileName);
  return DoString(ModuleLoader().LoadFile(file), "@" + file + ".lua");
}

Value LuaScript::GetLoaded() {
  lua_State* state = Script();
  const StackGuard guard(state);
  lua_pushglobaltable(state);
  PushOwnTable(state, "package");
  PushOwnTable(state, "loaded");
  return Take(state);
}

void LuaScript::SetLoaded(const Value& loaded, const std::string& fileName, const Value& value) {
  SetCustomLoaded(loaded, fileName, value);
}

Value LuaScript::GetCustomLoaded() {
  lua_State* state = Script();
  const StackGuard guard(state);
  lua_pushglobaltable(state);
  PushOwnTable(state, "Cache");
  return Take(state);
}

Value LuaScript::GetCache(const Value& loaded, const std::string& fileName) {
  lua_State* state = Script();
  const StackGuard guard(state);
  PushTable(state, loaded, "table");
  const std::string key = KeyOf(fileName);
  lua_pushlstring(state, key.data(), key.size());
  lua_rawget(state, -2);
  return Take(state);
}

void LuaScript::SetCustomLoaded(const Value& loaded, const std::string& fileName, const Value& value) {
  lua_State* state = Script();
  const StackGuard guard(state);
  PushTable(state, loaded, "table");
  const std::string key = KeyOf(fileName);
  lua_pushlstring(state, key.data(), key.size());
  Push(state, value);
  lua_rawset(state, -3);
}

Value LuaScript::Call(const Value& function, Arguments arguments) {
  if (function.IsNil()) throw std::invalid_argument("function");
  lua_State* state = Script();
  if (!OnScriptThread()) throw std::logic_error("scripts run on the main thread only");
  const StackGuard guard(state);
  if (!lua_checkstack(state, static_cast<int>(std::min<size_t>(arguments.size(), 1000)) + 2)) {
    throw std::length_error("too many arguments for a script");
  }
  Push(state, function);
  for (const Value& argument : arguments) Push(state, argument);
  if (lua_pcall(state, static_cast<int>(arguments.size()), 1, 0) != LUA_OK) {
    LogScriptError(state);
    return {};
  }
  return Take(state);
}

bool LuaScript::OnScriptThread() { return std::this_thread::get_id() == ScriptThread(); }

}  // namespace LuaAdapter
