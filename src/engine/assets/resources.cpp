/*
 * Finds files under the data folder's "resources" and serves them through one shared
 * `AssetSource`. Each request passes through `Locate`, which yields an empty path for a path it
 * refuses, so the file system call fails and the answer is "no file" or an empty list.
 */
#include "engine/assets/resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "engine/core/describe.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

fs::path& TheDataFolder() {
  // Two levels up from the executable: /opt/game/bin/client gives /opt/game/data. The path is
  // never deleted, so it can still be used while static objects are torn down.
  static fs::path& folder = *new fs::path(fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data");
  return folder;
}

class ShippedResources final : public AssetSource {
 public:
  std::optional<std::string> ReadFile(const std::string& path) override {
    const fs::path file = Locate(path);
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) return std::nullopt;
    // A missing file is an empty answer, but one that is too large or unreadable throws. Exactly
    // `kLargestFile` bytes still pass.
    if (size > kLargestFile) {
      throw std::runtime_error(
          fmt::format("{} has {} bytes, and a file may have {} at most", path, size, kLargestFile));
    }
    std::string content(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(content.data(), std::ssize(content))) {
      throw std::runtime_error("cannot read " + file.string());
    }
    return content;
  }

  std::vector<std::string> ListFiles(const std::string& folder) override {
    std::vector<std::string> files;
    std::error_code error;
    // With `error` passed, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator(Locate(folder), error)) {
      if (entry.is_regular_file(error)) files.push_back(folder / entry.path().filename());
    }
    return files;
  }

 private:
  static fs::path Locate(const fs::path& path) {
    // Whole path parts are compared, so "a..b" is accepted and "a/../b" is not.
    if (path.is_absolute() || std::find(path.begin(), path.end(), "..") != path.end()) return {};
    return DataFolder() / "resources" / path;
  }
};

}  // namespace

void SetDataFolder(fs::path folder) { TheDataFolder() = std::move(folder); }

const fs::path& DataFolder() { return TheDataFolder(); }

AssetSource& Resources() {
  static const auto& resources = *new Ref<AssetSource>(MakeRef<ShippedResources>());
  return *resources;
}

DESCRIBE_NAMESPACE("Resources") {
  type.Static("Load", [](std::string_view path) { return Resources().Load<Asset>(path); });
  type.Static("Load", [](std::string_view path, const Type* kind) { return Resources().Load(path, *kind); });
  type.Static("LoadAll", [](std::string_view folder, const Type* kind) { return Resources().LoadAll(folder, *kind); });
}

}  // namespace Engine
