/*
 * Loads single assets and whole sets through one cache keyed by path. The header's templates call
 * Find or FindAll and cast the result to the type asked for. Only a call with `store` set fills
 * the cache, and entries then stay for the life of the process.
 */
#include "content/resources_loader.h"

#include <algorithm>
#include <unordered_map>

#include "content/tables/extend_of_config.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/draw/sprite.h"
#include "foundation/log.h"
#include "foundation/texts.h"

using namespace Engine;

namespace {

// One of the two is empty.
struct Cached {
  Ref<Asset> single;
  std::vector<Ref<Asset>> set;
};

std::unordered_map<std::string, Cached>& PrefabsCache() {
  static auto& prefabsCache = *new std::unordered_map<std::string, Cached>;
  return prefabsCache;
}

// Returning nullopt_t lets both Find and FindAll return this directly, though their optionals
// differ.
std::nullopt_t ReportMissing(const std::string& path) {
  Log::Warning("can not find resources ->" + path);
  return std::nullopt;
}

}  // namespace

std::optional<Ref<Asset>> ResourcesLoader::Find(const std::string& path, const Type& type, bool store) {
  if (const auto cached = PrefabsCache().find(path); cached != PrefabsCache().end()) return cached->second.single;
  const Ref<Asset> asset = Resources().Load(path, type);
  if (!asset) return ReportMissing(path);
  // Only a success is stored, so a missing path is looked up and warned of again on each call.
  if (store) PrefabsCache()[path].single = asset;
  return asset;
}

auto ResourcesLoader::FindAll(const std::string& path, const Type& type, bool sort, bool store)
    -> std::optional<Assets> {
  // A hit returns the set in the order in which it was stored, whatever `sort` says this time.
  if (const auto cached = PrefabsCache().find(path); cached != PrefabsCache().end()) return cached->second.set;
  Assets assets = Resources().LoadAll(path, type);
  if (assets.empty()) return ReportMissing(path);
  // Sorts on a number rather than on text, so 2 comes before 10. Assets with equal numbers end up
  // in no guaranteed order.
  if (sort) std::ranges::sort(assets, {}, [](const Ref<Asset>& asset) { return Utils::FindDigit(asset->name); });
  if (store) PrefabsCache()[path].set = assets;
  return assets;
}

Handle<Node> ResourcesLoader::LoadPrefab(const std::string& path) {
  const Ref<Template> prefab = Load<Template>("prefab_p/" + path, true);
  return prefab ? prefab->Root() : nullptr;
}

Ref<Sprite> ResourcesLoader::LoadItemImg(int32_t itemId) {
  const auto row = extendOfConfig::GetConfigById<PlanTable::Item>(itemId);
  if (!row) return nullptr;
  // Looks 12 gives "item_p/12". The set is unsorted, so the picture used is the first one the
  // resources return.
  const auto pictures = LoadAll<Sprite>("item_p/" + std::to_string(row->Looks), false, true);
  return pictures.empty() ? nullptr : pictures.front();
}
