#include "script/module_loader.h"

#include <algorithm>

#include "content/packages/hu_resources.h"
#include "engine/assets/asset.h"

using namespace Engine;

namespace LuaAdapter {

CustomScriptLoader& ModuleLoader() {
  static auto& loader = *new CustomScriptLoader({"Scripts"});
  return loader;
}

std::string CustomScriptLoader::LoadFile(const std::string& file) const {
  const auto asset = HotUpdate::HUResources::Load<TextAsset>(file + ".lua");
  if (!asset) throw std::out_of_range(file);
  return asset->text;
}

std::string CustomScriptLoader::ResolveModuleName(const std::string& name) const {
  std::string module = name;
  std::ranges::replace(module, '.', '/');
  for (const std::string& pattern : ModulePaths) {
    std::string candidate = pattern;
    for (size_t at = candidate.find('?'); at != std::string::npos; at = candidate.find('?', at + module.size())) {
      candidate.replace(at, 1, module);
    }
    if (ScriptFileExists(candidate)) return candidate;
  }
  return module;
}

}  // namespace LuaAdapter
