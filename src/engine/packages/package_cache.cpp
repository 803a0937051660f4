/*
 * Keeps each package version as one file, whose path is made from the package's name and the
 * hexadecimal text of its version. Reading, storing and dropping get their paths from FolderOf and
 * FileOf, which answer with an empty path when the name or the cache folder cannot be used.
 * Lookups then find nothing, while Store throws. No state is held in memory, so each call looks at
 * the disk again.
 */
#include "engine/packages/package_cache.h"

#include <map>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/device/files.h"
#include "engine/device/folders.h"

namespace Engine::PackageCache {
namespace {

namespace fs = std::filesystem;

// Empty when there is no cache or the name is not valid.
fs::path FolderOf(const std::string& name) {
  const std::vector<std::string> folders = Folders();
  return !folders.empty() && IsValidName(name) ? fs::path(folders.front()) / name : fs::path();
}

fs::path FileOf(const PackageKey& key) {
  const fs::path folder = FolderOf(key.name);
  return folder.empty() ? folder : folder / key.version.ToString();
}

}  // namespace

std::vector<std::string> Folders() {
  if (!Device::HasHomeFolder()) return {};
  const fs::path folder = fs::absolute(Device::HomeFolder() / "packages");
  std::error_code error;
  // A folder that already exists is no error, so this can run on each call.
  fs::create_directories(folder, error);
  if (error) return {};
  return {folder.string()};
}

bool IsValidName(std::string_view name) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the zero character in the set; a plain C string would end before it.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == std::string_view::npos;
}

std::vector<VersionHash> Versions(const std::string& name) {
  std::multimap<fs::file_time_type, VersionHash, std::greater<>> byAge;
  std::error_code error;
  // With an error code, a missing folder or an empty path gives no entries instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(FolderOf(name), error)) {
    const VersionHash version = VersionHash::Parse(entry.path().filename().string());
    if (version.IsValid()) byAge.emplace(entry.last_write_time(error), version);
  }
  std::vector<VersionHash> versions;
  for (const auto& [time, version] : byAge) versions.push_back(version);
  return versions;
}

std::optional<Bytes> Read(const PackageKey& key) {
  const fs::path path = FileOf(key);
  std::error_code error;
  if (!fs::exists(path, error)) return std::nullopt;
  std::string content;
  // A failed read leaves the content empty, and the result is then empty bytes, not nullopt, so
  // the caller can tell a bad copy from a missing one.
  Guard("package cache", [&] { content = ReadFile(path); });
  return Bytes(content.begin(), content.end());
}

void Store(const PackageKey& key, const Bytes& file) {
  const fs::path path = FileOf(key);
  if (path.empty()) throw std::runtime_error("the package cache cannot hold " + key.name);
  WriteFileAtomically(path, {reinterpret_cast<const char*>(file.data()), file.size()});
}

void Drop(const PackageKey& key) {
  std::error_code ignored;
  fs::remove(FileOf(key), ignored);
}

void DropOtherVersions(const PackageKey& kept) {
  for (const VersionHash& version : Versions(kept.name)) {
    if (version != kept.version) Drop({kept.name, version});
  }
}

DESCRIBE_NAMESPACE("PackageCache") {
  type.StaticProperty("ready", [] { return true; });
  type.Static("Folders", Folders).Static("Versions", Versions);
  type.Static("DropOtherVersions", [](std::string name, VersionHash kept) { DropOtherVersions({name, kept}); });
}

}  // namespace Engine::PackageCache
