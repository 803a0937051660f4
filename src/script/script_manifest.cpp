#include "script/script_manifest.h"

#include <fmt/format.h>

#include <optional>

#include "content/packages/hu_resources.h"
#include "engine/assets/asset.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "foundation/strings.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

std::optional<std::map<std::string, std::string>>& Manifest() {
  static auto& manifest = *new std::optional<std::map<std::string, std::string>>;
  return manifest;
}

std::string_view TrimSpace(std::string_view line) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const size_t first = line.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

void ScriptPath::LoadManifest() {
  const auto asset = HotUpdate::HUResources::Load<TextAsset>(HotUpdate::HUResources::ManifestPath);
  if (!asset) throw std::runtime_error("Not Found Manifest");
  auto& manifest = Manifest().emplace();
  const std::vector<std::string> lines = Strings::SplitOld(asset->text, "\n");
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> parts = Strings::SplitOld(TrimSpace(lines[i]), "=");
    if (parts.size() == 2) {
      manifest[parts[0]] = parts[1];
    } else {
      LogWarning(fmt::format("{} 行有问题！", i + 1));
    }
  }
}

std::string ScriptPath::GetPath(const std::string& name) {
  if (name.empty()) throw std::invalid_argument("name");
  if (!Manifest()) throw std::runtime_error("Not Load Manifest");
  const auto found = Manifest()->find(name);
  if (found != Manifest()->end()) return found->second;
  LogError("Not Found " + name + " Path！");
  return "";
}

bool ScriptPath::Contains(const std::string& name) { return Manifest() && Manifest()->contains(name); }

std::map<std::string, std::string> ScriptPath::Iterator() { return Manifest().value_or(decltype(Iterator())()); }

DESCRIBE_NAMESPACE("LuaAdapter::ScriptPath") {
  type.Static("LoadManifest", ScriptPath::LoadManifest).Static("GetPath", ScriptPath::GetPath);
  type.Static("Contains", ScriptPath::Contains).Static("Iterator", ScriptPath::Iterator);
}

}  // namespace LuaAdapter
