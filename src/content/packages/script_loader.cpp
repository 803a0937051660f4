/*
 * Opens the prefab package and then the script package, and finally instantiates the start-up
 * template under this component's node. For each package, Load tries the cached copy, falls back
 * on the shipped file, and registers what opened with HUResources. Registering the script package
 * also runs the manifest reader, if one is set. A package that opens from neither place is logged,
 * and the boot goes on without it.
 */
#include "content/packages/script_loader.h"

#include <fmt/format.h>

#include "content/packages/asset_package_loader.h"
#include "content/packages/asset_package_update.h"
#include "content/packages/hu_resources.h"
#include "engine/assets/template.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/packages/package_request.h"

using namespace Engine;
using namespace HotUpdate;

namespace {

using OnOpened = std::function<void(const Ref<AssetPackage>&)>;

// A package that the manifest lists must match its entry, as wherever else it is opened.
Routine LoadPackage(const std::string& packageName, const OnOpened& onOpened) {
  LogInfo(packageName + " Load From ShippedAssets");
  return AssetPackageLoader::LoadByteAsset(
      AssetPackageLoader::JoinUrl(AssetPackageUpdate::AssetPackageFolder(), packageName),
      [onOpened, packageName](bool ok, const Bytes& bytes) {
        const std::optional<UpdateItem> entry = ok ? AssetPackageUpdate::ManifestEntry(packageName) : std::nullopt;
        // An empty refusal means that the bytes passed the check or that there was no entry to
        // check against. A refused package is handed on as null, just like a failed read.
        const std::string refusal = entry ? PackageRequest::Check(bytes, entry->GetHash(), entry->CRC) : "";
        if (!refusal.empty()) LogError(packageName + ": " + refusal);
        onOpened(ok && refusal.empty() ? AssetPackage::Open(bytes) : nullptr);
      });
}

Routine LoadCache(const std::string& cacheFolder, const std::string& packageName, VersionHash versionHash,
                  const OnOpened& onOpened) {
  LogInfo(fmt::format("{} {} Load From Cache", cacheFolder, packageName));
  return AssetPackageLoader::LoadAssetPackage(
      cacheFolder, PackageKey{packageName, versionHash}, 0,
      [onOpened](const std::string&, const Ref<AssetPackage>& package) { onOpened(package); });
}

// A cached copy wins over the shipped one, unless it fails to open.
Routine Load(std::string packageName) {
  Ref<AssetPackage> opened;
  // Captures this routine's locals by reference. That holds because both attempts are awaited
  // below, so the locals outlive every call.
  const OnOpened keep = [&](const Ref<AssetPackage>& package) {
    opened = package;
    if (!package) LogError(fmt::format("Load {} Failed", packageName));
  };

  const auto cacheFolder = ScriptLoader::GetCache();
  const auto version = ScriptLoader::GetPackageHash(packageName);
  if (cacheFolder && version) {
    auto cached = LoadCache(*cacheFolder, packageName, VersionHash::Parse(*version), keep);
    co_await cached;
  }
  // Reached with nothing opened either when there was no cached copy to try or when the cached one
  // failed.
  if (!opened) {
    auto shipped = LoadPackage(packageName, keep);
    co_await shipped;
  }
  if (opened) HUResources::AddAssetPackage(opened);
}

}  // namespace

std::optional<std::string> ScriptLoader::GetCache() {
  const auto folders = PackageCache::Folders();
  return folders.empty() ? std::nullopt : std::optional(folders.front());
}

std::optional<std::string> ScriptLoader::GetPackageHash(const std::string& packageName) {
  // Takes the first version that the cache lists. Load parses this text back into a hash, so it
  // must stay in the form that VersionHash::Parse reads.
  const auto versions = PackageCache::Versions(packageName);
  return versions.empty() ? std::nullopt : std::optional(versions.front().ToString());
}

void ScriptLoader::Start() { StartRoutine(Boot()); }

Routine ScriptLoader::Boot() {
  co_await NextFrame{};
  auto templates = Load(HUResources::PrefabPackage);
  co_await templates;
  // Opened second, so the templates are already registered when the manifest reader runs.
  auto scripts = Load(HUResources::ManifestPackage);
  co_await scripts;
  // With the default ScriptName the path is "prefab_p/hotupdate". If the prefab package did not
  // open, the result is null and nothing is instantiated.
  const auto startUp = HUResources::Load<Template>(fmt::format("{}/{}", HUResources::PrefabPackage, ScriptName));
  if (startUp) startUp->Instantiate(GetNode());
}

DESCRIBE(ScriptLoader) {
  type.Field("ScriptName", &ScriptLoader::ScriptName);
  type.Static("GetCache", ScriptLoader::GetCache).Static("GetPackageHash", ScriptLoader::GetPackageHash);
}
