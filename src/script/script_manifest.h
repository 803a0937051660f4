// The manifest "scripts_p/Manifest": a line "name=path" for each script. Main thread only.
#pragma once

#include <map>
#include <string>

namespace LuaAdapter {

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

}  // namespace LuaAdapter
