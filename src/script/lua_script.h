// The one interpreter of the process, and the calls through which host code runs scripts and modules.
//
// Script values reach host code as `Engine::Value`: tables, coroutines and other script values as a `ScriptObject`,
// functions as a `ScriptFunction`, and host objects, numbers and texts as themselves. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "script/script_objects.h"

namespace LuaAdapter {

// A script's own error, which says where in the script it arose.
class ScriptError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

class LuaScript {
 public:
  // Made, with its whole global environment, at the first use; never replaced or closed.
  static lua_State* Script();
  // Whether the caller runs on the thread that made the interpreter, which alone may use it.
  static bool OnScriptThread();

  // Runs a module anew and gives its table, or nil when it failed or gave none; both are logged. A module whose text
  // is missing throws. With `cache` a module already in "Cache" is given again.
  static Engine::Value RequireModule(const std::string& fileName, bool cache);
  // The module path patterns, in which "?" stands for the module's name.
  static void SetSearchPath(const std::vector<std::string>& paths);
  static Engine::Value Globals(const std::string& name);
  // Nothing when the script failed, which is logged.
  static std::optional<Engine::Value> DoString(const std::string& code, const std::string& chunkName = "chunk");
  // The same for one who answers for the script: its error throws `ScriptError`.
  static Engine::Value Execute(const std::string& code, const std::string& chunkName);
  static std::optional<Engine::Value> DoFile(const std::string& fileName);

  // "package.loaded" and "Cache", keyed by the file's name without folder and extension.
  static Engine::Value GetLoaded();
  static void SetLoaded(const Engine::Value& loaded, const std::string& fileName, const Engine::Value& value);
  static Engine::Value GetCustomLoaded();
  static Engine::Value GetCache(const Engine::Value& loaded, const std::string& fileName);
  static void SetCustomLoaded(const Engine::Value& loaded, const std::string& fileName, const Engine::Value& value);

  // Calls a script or host function; a failure is logged and gives nil. A missing function throws.
  static Engine::Value Call(const Engine::Value& function, Engine::Arguments arguments);
};

}  // namespace LuaAdapter
