/*
 * Turns paths into assets by trying the registered formats that give the wanted type. `Load` picks
 * a format, and `LoadFile` or `LoadFolder` reads with it. `_loaded` then answers later calls for
 * all but texts, and `_refused` keeps files that failed from being read again, until
 * `ForgetLoaded` empties both.
 */
#include "engine/assets/asset_source.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/describe.h"
#include "engine/core/log.h"

namespace Engine {

Ref<Asset> AssetSource::Load(std::string_view path, const Type& type) {
  for (const AssetFormat& format : AssetFormat::All()) {
    if (!format.type->IsA(type)) continue;
    // A folder must not hide the file of the same name from those who ask for any asset.
    if (format.extensions.empty() && format.type == &type) return LoadFolder(std::string(path), format);
    for (const std::string& extension : format.extensions) {
      // With ".png", `ui/icon` is tried as `ui/icon.png`, while `ui/icon.png` stays as it is. The
      // first file that loads wins, in the order of the formats and their extensions.
      const std::string file = path.ends_with(extension) ? std::string(path) : std::string(path) + extension;
      if (Ref<Asset> asset = LoadFile(file, format)) return asset;
    }
  }
  return nullptr;
}

std::vector<Ref<Asset>> AssetSource::LoadAll(std::string_view folder, const Type& type) {
  if (folder.ends_with('/')) folder.remove_suffix(1);
  std::vector<std::string> files = ListFiles(std::string(folder));
  // Sorted so that the result does not depend on the order in which the source lists its files.
  std::ranges::sort(files);
  std::vector<Ref<Asset>> assets;
  for (const std::string& file : files) {
    // Files that no format of this type can read give null and are left out.
    if (Ref<Asset> asset = Load(file, type)) assets.push_back(std::move(asset));
  }
  return assets;
}

std::vector<Ref<Asset>> AssetSource::ForgetLoaded() {
  std::vector<Ref<Asset>> assets;
  for (auto& [path, asset] : std::exchange(_loaded, {})) assets.push_back(std::move(asset));
  _refused.clear();
  return assets;
}

Ref<Asset> AssetSource::LoadFile(const std::string& path, const AssetFormat& format) {
  if (const auto known = _loaded.find(path); known != _loaded.end()) return known->second;
  if (_refused.contains(path)) return nullptr;

  Ref<Asset> asset;
  try {
    std::optional<std::string> content = ReadFile(path);
    // A missing file is not put in `_refused`, so it is found if it appears later.
    if (!content) return nullptr;
    asset = format.read({*this, path, std::move(*content)});
  } catch (const std::exception& error) {
    // Whoever asked copes with a missing asset, and may ask again each time it would show it.
    const std::string reason = error.what();
    LogError(reason.starts_with(path) ? reason : path + ": " + reason);
    _refused.insert(path);
    return nullptr;
  }
  asset->name = std::filesystem::path(path).stem();
  // A text is parsed once and may be megabytes long.
  if (!asset.As<TextAsset>()) _loaded[path] = asset;
  return asset;
}

Ref<Asset> AssetSource::LoadFolder(const std::string& path, const AssetFormat& format) {
  // The slash keeps a folder `hero` apart from a file of the same path in `_loaded`.
  const std::string key = path + '/';
  if (const auto known = _loaded.find(key); known != _loaded.end()) return known->second;
  if (ListFiles(path).empty()) return nullptr;

  Ref<Asset> asset = format.read({*this, path});
  asset->name = std::filesystem::path(path).filename();
  return _loaded[key] = asset;
}

DESCRIBE(AssetSource) {
  type.Method("Load", [](AssetSource& self, std::string_view path) { return self.Load<Asset>(path); });
  type.Method("Load",
              [](AssetSource& self, std::string_view path, const Type* kind) { return self.Load(path, *kind); });
}

}  // namespace Engine
