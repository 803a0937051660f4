// The one interpreter of the process, the script manifest, and the calls through which host code runs scripts.
//
// Script values reach host code as `Engine::Value`: tables, coroutines and other script values as a `ScriptObject`,
// functions as a `ScriptFunction`, and host objects, numbers and texts as themselves. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/convert.h"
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

// The manifest "scripts_p/Manifest": a line "name=path" for each script.
class ScriptPath {
 public:
  // Throws when the script package has no manifest; the old one then stays.
  static void LoadManifest();
  // Empty, and logged, for a name the manifest lacks. Throws before a manifest has been loaded.
  static std::string GetPath(const std::string& name);
  static bool Contains(const std::string& name);
  // Empty before a manifest has been loaded.
  static std::map<std::string, std::string> Iterator();
};

// Finds the text of a module: the text asset of its path with ".lua" added.
class CustomScriptLoader {
 public:
  explicit CustomScriptLoader(std::vector<std::string> modulePaths) : ModulePaths(std::move(modulePaths)) {}

  // Throws `std::out_of_range` naming the file when there is no such text.
  std::string LoadFile(const std::string& file) const;
  bool ScriptFileExists(const std::string&) const { return true; }
  // The first pattern whose candidate exists, with the name's dots made into slashes.
  std::string ResolveModuleName(const std::string& name) const;

  std::vector<std::string> ModulePaths;
};

// Host calls into script values. Failures inside the scripts are logged, and give nil.
namespace LuaExtension {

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

}  // namespace LuaExtension

namespace LuaFactory {

Engine::Value NewTable(Engine::Arguments values = {});
Engine::Value FromObject(const Engine::Value& object);
// A host function as a script value.
Engine::Value NewCallback(std::function<Engine::Value(Engine::Arguments)> function);
Engine::Value CreateCoroutine(const Engine::Value& closure);

}  // namespace LuaFactory

namespace LuaRegister {

void RegisterGlobal(const std::string& name, const Engine::Value& value);
void AddGlobalMethod(const std::string& name, const std::string& key, const Engine::Value& value);
// The global of the type's short name becomes its type object; a later one of the same name replaces it.
void RegisterType(const Engine::Type& type, const std::string& shortName);
void RegisterType(const Engine::Type& type);
// Also makes its extension operations methods of the objects their first parameter takes.
void RegisterExtensionType(const Engine::Type& type);

}  // namespace LuaRegister

}  // namespace LuaAdapter
