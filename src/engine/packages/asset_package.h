// An open package: a zip file in memory whose one top folder is the package's name.
#pragma once

#include <map>
#include <memory>

#include "engine/assets/asset_source.h"

struct zip;

namespace Engine {

// Paths begin with the package's name: "prefab_p/login/login".
class AssetPackage final : public AssetSource {
 public:
  // Empty when the bytes are no package.
  static Ref<AssetPackage> Open(Bytes file);

  const std::string& Name() const { return _name; }
  // The files' paths without their extensions, in order.
  std::vector<std::string> AssetNames() const;
  std::vector<Ref<Asset>> LoadAllAssets(const Type& type);
  // The parts of an asset lie in the folder of its name.
  std::vector<Ref<Asset>> LoadWithSubAssets(std::string_view path, const Type& type);
  // Nothing can be loaded afterwards. Templates that were loaded stay usable unless `destroyObjects` is set.
  void Unload(bool destroyObjects);

  // Throws for a damaged entry, and for one larger than `kLargestFile`.
  std::optional<std::string> ReadFile(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& folder) override;

 private:
  struct Discard {
    void operator()(zip* archive) const;
  };

  explicit AssetPackage(Bytes file) : _file(std::move(file)) {}
  bool ReadDirectory();

  Bytes _file;
  std::unique_ptr<zip, Discard> _archive;
  std::map<std::string, uint64_t> _entries;
  std::string _name;
};

}  // namespace Engine
