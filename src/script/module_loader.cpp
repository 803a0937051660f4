#include "script/module_loader.h"

#include <algorithm>
#include <string_view>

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
  // What editors may save before the code, and the interpreter's own file loader skips: a byte-order mark, then a
  // first line that starts with "#". Its line feed stays, so that errors give the lines as the file has them.
  std::string_view text = asset->text;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.starts_with('#')) text.remove_prefix(std::min(text.find('\n'), text.size()));
  return std::string(text);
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
