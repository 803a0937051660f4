// The registry of open packages. The first segment of an asset's path, in lower case, names its package.
#pragma once

#include "engine/core/signal.h"
#include "engine/packages/asset_package.h"

namespace HotUpdate {

// A lookup in a package that is not registered gives nothing, and logs that when it came by a path.
class HUResources {
 public:
  using Assets = std::vector<Ref<Engine::Asset>>;

  static constexpr const char* PackageSuffix = "_p";
  static constexpr const char* ManifestPackage = "scripts_p";
  static constexpr const char* PrefabPackage = "prefab_p";
  static constexpr const char* ManifestPath = "scripts_p/Manifest";

  // The port to the script host: called whenever the script package has been registered.
  static void SetManifestReader(Engine::Action read);

  // Throws for an empty package or a name that is taken. The manifest reader's errors reach the caller.
  static void AddAssetPackage(const Ref<Engine::AssetPackage>& package);
  static void RemoveAssetPackage(const std::string& name, bool unloadObjects);
  static void RemoveAllAssetPackage(bool unloadObjects);
  static bool Contains(const std::string& name);

  static Ref<Engine::Asset> Load(const std::string& path, const Engine::Type& type);
  static std::optional<Assets> LoadAllAssets(const std::string& packageName, const Engine::Type& type);
  // One result, which may be empty, for each asset whose name holds the path and sorts after it.
  static std::optional<Assets> LoadAll(const std::string& path, const Engine::Type& type);
  static std::optional<Assets> LoadAssetWithSubAssets(const std::string& path, const Engine::Type& type);

  template <class T = Engine::Asset>
  static Ref<T> Load(const std::string& path) {
    return Load(path, Engine::TypeOf<T>()).template As<T>();
  }
  template <class T = Engine::Asset>
  static auto LoadAllAssets(const std::string& packageName) {
    return AllAs<T>(LoadAllAssets(packageName, Engine::TypeOf<T>()));
  }
  template <class T = Engine::Asset>
  static auto LoadAll(const std::string& path) {
    return AllAs<T>(LoadAll(path, Engine::TypeOf<T>()));
  }
  template <class T = Engine::Asset>
  static auto LoadAssetWithSubAssets(const std::string& path) {
    return AllAs<T>(LoadAssetWithSubAssets(path, Engine::TypeOf<T>()));
  }

 private:
  template <class T>
  static std::optional<std::vector<Ref<T>>> AllAs(const std::optional<Assets>& assets) {
    if (!assets) return std::nullopt;
    std::vector<Ref<T>> typed;
    for (const auto& asset : *assets) typed.push_back(asset.template As<T>());
    return typed;
  }
};

}  // namespace HotUpdate
