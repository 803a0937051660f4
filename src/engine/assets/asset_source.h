// A place that assets are loaded from: a folder or a package.
#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/asset.h"
#include "engine/core/convert.h"

namespace Engine {

class AssetSource : public Shared {
 public:
  using Family = AssetSource;

  // The shipped files are far smaller. A larger one is refused before it is read, so that no file decides how much
  // memory and time the client spends on it.
  static constexpr uint64_t kLargestFile = 16 << 20;

  // By the file's path with its extension. Nothing when there is no such file.
  virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
  // The paths of the files that lie directly in the folder.
  virtual std::vector<std::string> ListFiles(const std::string& folder) = 0;

  // By the file's path, with or without its extension. Empty when there is no asset of that type there, and when the
  // file is damaged, which is logged once with the path and the reason. All but texts are read once and then shared.
  Ref<Asset> Load(std::string_view path, const Type& type);
  // Those of the folder, in the order of their paths.
  std::vector<Ref<Asset>> LoadAll(std::string_view folder, const Type& type);

  template <class T>
  Ref<T> Load(std::string_view path) {
    return Load(path, TypeOf<T>()).template As<T>();
  }
  template <class T>
  std::vector<Ref<T>> LoadAll(std::string_view folder) {
    std::vector<Ref<T>> assets;
    for (const Ref<Asset>& asset : LoadAll(folder, TypeOf<T>())) assets.push_back(asset.As<T>());
    return assets;
  }

 protected:
  // Lets go of what has been read, and returns it.
  std::vector<Ref<Asset>> ForgetLoaded();

 private:
  Ref<Asset> LoadFile(const std::string& path, const AssetFormat& format);
  Ref<Asset> LoadFolder(const std::string& path, const AssetFormat& format);

  std::unordered_map<std::string, Ref<Asset>> _loaded;
  std::unordered_set<std::string> _refused;
};

}  // namespace Engine
