// Finding a module's text by its name, through the module path patterns. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace LuaAdapter {

// Finds the text of a module: the text asset of its path with ".lua" added.
class CustomScriptLoader {
 public:
  explicit CustomScriptLoader(std::vector<std::string> modulePaths) : ModulePaths(std::move(modulePaths)) {}

  // The text as the interpreter's file loader reads it, without a byte-order mark or a first line that starts with
  // "#". Throws `std::out_of_range` naming the file when there is no such text.
  std::string LoadFile(const std::string& file) const;
  bool ScriptFileExists(const std::string&) const { return true; }
  // The first pattern whose candidate exists, with the name's dots made into slashes.
  std::string ResolveModuleName(const std::string& name) const;

  std::vector<std::string> ModulePaths;
};

// The loader of the interpreter's modules, "require", "dofile" and `LuaScript::DoFile` alike.
CustomScriptLoader& ModuleLoader();

}  // namespace LuaAdapter
