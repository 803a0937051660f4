/*
 * Keeps the open packages in one process-wide map and answers asset lookups from it. Lookups by
 * path go through ParsePath, which cuts out the package's name, finds the package and logs a miss,
 * while LoadAllAssets takes the name itself and misses silently. A package must be added before a
 * lookup can find it, and removing it also unloads it. The script bindings at the end wrap the
 * same functions: AssetType translates the requested type on the way in, and ForScript translates
 * the results on the way out.
 */
#include "content/packages/hu_resources.h"

#include "engine/assets/template.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "foundation/strings.h"

using namespace Engine;

namespace HotUpdate {
namespace {

struct Registry {
  std::map<std::string, Ref<AssetPackage>> mAssetPackages;
  Action readManifest;
};

Registry& TheRegistry() {
  // Allocated once and never deleted, so the registry stays usable while other static objects are
  // destroyed at exit.
  static Registry& registry = *new Registry;
  return registry;
}

// Compares the name exactly as given, letter case included. Path lookups arrive here in lower
// case, so a package is reachable by path only if it was registered under a lower-case name.
Ref<AssetPackage> Registered(const std::string& name) {
  const auto& packages = TheRegistry().mAssetPackages;
  const auto found = packages.find(name);
  return found == packages.end() ? nullptr : found->second;
}

std::string GetPackageName(const std::string& path) {
  // "Item_P/Icons/1" gives "item_p". Without a slash the search returns npos, and the whole path
  // is taken as the name.
  return Strings::ToLower(path.substr(0, path.find_first_of("/\\")));
}

Ref<AssetPackage> ParsePath(const std::string& path) {
  const std::string name = GetPackageName(path);
  Ref<AssetPackage> package = Registered(name);
  if (!package) LogError(name + " Not Found");
  return package;
}

// To a script a template is its root node, and the type may be left out.
const Type& AssetType(std::optional<const Type*> asked) {
  if (!asked) return TypeOf<Asset>();
  return *asked == &TypeOf<Node>() ? TypeOf<Template>() : **asked;
}

Value ForScript(const Ref<Asset>& asset) {
  const Ref<Template> loaded = asset.As<Template>();
  return loaded ? ToValue(loaded->Root()) : ToValue(asset);
}

// The loader is a template argument, so each instantiation is a plain function that can be bound
// directly. A package that is not registered gives an empty value, but a registered one without
// matches gives an empty list, so a script can tell the two apart.
template <std::optional<HUResources::Assets> (*load)(const std::string&, const Type&)>
Value LoadManyForScript(const std::string& path, std::optional<const Type*> type) {
  const auto assets = load(path, AssetType(type));
  if (!assets) return {};
  Value::List list;
  for (const Ref<Asset>& asset : *assets) list.push_back(ForScript(asset));
  return Value(std::move(list));
}

}  // namespace

void HUResources::SetManifestReader(Action read) { TheRegistry().readManifest = std::move(read); }

void HUResources::AddAssetPackage(const Ref<AssetPackage>& package) {
  if (!package) throw std::invalid_argument("the package is missing");
  Registry& registry = TheRegistry();
  // When the name is taken, try_emplace changes nothing, so the earlier package stays registered.
  if (!registry.mAssetPackages.try_emplace(package->Name(), package).second) {
    throw std::invalid_argument("a package named " + package->Name() + " is registered already");
  }
  // Runs after the insertion, so the reader can already load from the new package. If the reader
  // throws, the package remains registered.
  if (package->Name() == ManifestPackage && registry.readManifest) registry.readManifest();
}

void HUResources::RemoveAssetPackage(const std::string& name, bool unloadObjects) {
  // The entry leaves the map before its package is unloaded, so a lookup made meanwhile cannot
  // find it. An unknown name does nothing.
  if (const auto entry = TheRegistry().mAssetPackages.extract(name)) entry.mapped()->Unload(unloadObjects);
}

void HUResources::RemoveAllAssetPackage(bool unloadObjects) {
  // The map is swapped for an empty one first, so the loop walks a private copy that nothing else
  // can change.
  for (const auto& [name, package] : std::exchange(TheRegistry().mAssetPackages, {})) package->Unload(unloadObjects);
}

bool HUResources::Contains(const std::string& name) { return TheRegistry().mAssetPackages.contains(name); }

Ref<Asset> HUResources::Load(const std::string& path, const Type& type) {
  const Ref<AssetPackage> package = ParsePath(path);
  return package ? package->Load(path, type) : nullptr;
}

std::optional<HUResources::Assets> HUResources::LoadAllAssets(const std::string& packageName, const Type& type) {
  const Ref<AssetPackage> package = Registered(packageName);
  return package ? std::optional(package->LoadAllAssets(type)) : std::nullopt;
}

std::optional<HUResources::Assets> HUResources::LoadAll(const std::string& path, const Type& type) {
  const Ref<AssetPackage> package = ParsePath(path);
  if (!package) return std::nullopt;
  Assets assets;
  for (const std::string& name : package->AssetNames()) {
    // For the path "item_p/12" this takes "item_p/12/1" and also "item_p/123", but not "item_p/12"
    // itself, because a name must sort strictly after the path. Each match goes back through Load,
    // which finds the package again from the asset's own name.
    if (name > path && name.find(path) != std::string::npos) assets.push_back(Load(name, type));
  }
  return assets;
}

std::optional<HUResources::Assets> HUResources::LoadAssetWithSubAssets(const std::string& path, const Type& type) {
  const Ref<AssetPackage> package = ParsePath(path);
  return package ? std::optional(package->LoadWithSubAssets(path, type)) : std::nullopt;
}

DESCRIBE_NAMESPACE("HotUpdate::HUResources") {
  type.Constant("PackageSuffix", std::string(HUResources::PackageSuffix));
  type.Constant("ManifestPackage", std::string(HUResources::ManifestPackage));
  type.Constant("PrefabPackage", std::string(HUResources::PrefabPackage));
  type.Constant("ManifestPath", std::string(HUResources::ManifestPath));
  type.Static("AddAssetPackage", HUResources::AddAssetPackage);
  type.Static("RemoveAssetPackage", HUResources::RemoveAssetPackage);
  type.Static("RemoveAllAssetPackage", HUResources::RemoveAllAssetPackage);
  type.Static("Contains", HUResources::Contains);
  type.Static("Load", [](const std::string& path, std::optional<const Type*> kind) {
    return ForScript(HUResources::Load(path, AssetType(kind)));
  });
  type.Static("LoadAllAssets", LoadManyForScript<HUResources::LoadAllAssets>);
  type.Static("LoadAll", LoadManyForScript<HUResources::LoadAll>);
  type.Static("LoadAssetWithSubAssets", LoadManyForScript<HUResources::LoadAssetWithSubAssets>);
}

}  // namespace HotUpdate
