#include "engine/packages/asset_package.h"

#include <zip.h>

#include <filesystem>
#include <set>

#include "engine/assets/template.h"
#include "engine/core/describe.h"

namespace Engine {
namespace {

// An entry can claim any size.
constexpr zip_uint64_t kLargestEntry = 256 << 20;

// A template's root dies with the template, and its users hold only the root.
std::vector<Ref<Template>>& OrphanedTemplates() {
  static auto& templates = *new std::vector<Ref<Template>>;
  return templates;
}

}  // namespace

void AssetPackage::Discard::operator()(zip* archive) const { zip_discard(archive); }

Ref<AssetPackage> AssetPackage::Open(Bytes file) {
  const Ref<AssetPackage> package(new AssetPackage(std::move(file)));
  return package->ReadDirectory() ? package : nullptr;
}

bool AssetPackage::ReadDirectory() {
  zip_source_t* source = zip_source_buffer_create(_file.data(), _file.size(), 0, nullptr);
  if (!source) return false;
  _archive.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
  if (!_archive) {
    zip_source_free(source);
    return false;
  }

  for (zip_int64_t i = 0, count = zip_get_num_entries(_archive.get(), 0); i < count; ++i) {
    const char* name = zip_get_name(_archive.get(), i, ZIP_FL_ENC_RAW);
    const std::string_view path = name ? name : "";
    const size_t slash = path.find('/');
    if (i == 0) _name = path.substr(0, slash);
    if (slash == std::string_view::npos || path.substr(0, slash) != _name) return false;
    if (!path.ends_with('/')) _entries.emplace(path, i);
  }
  return !_name.empty();
}

std::vector<std::string> AssetPackage::AssetNames() const {
  std::set<std::string> names;
  for (const auto& [path, index] : _entries) names.insert(std::filesystem::path(path).replace_extension());
  return {names.begin(), names.end()};
}

std::vector<Ref<Asset>> AssetPackage::LoadAllAssets(const Type& type) {
  std::vector<Ref<Asset>> assets;
  for (const auto& [path, index] : _entries) {
    if (Ref<Asset> asset = Load(path, type)) assets.push_back(std::move(asset));
  }
  return assets;
}

std::vector<Ref<Asset>> AssetPackage::LoadWithSubAssets(std::string_view path, const Type& type) {
  std::vector<Ref<Asset>> assets = LoadAll(path, type);
  if (Ref<Asset> whole = Load(path, type)) assets.insert(assets.begin(), std::move(whole));
  return assets;
}

void AssetPackage::Unload(bool destroyObjects) {
  _entries.clear();
  _archive.reset();
  _file = Bytes();
  for (const Ref<Asset>& asset : ForgetLoaded()) {
    const Ref<Template> loaded = asset.As<Template>();
    if (!loaded || !loaded->Root()) continue;
    if (destroyObjects) {
      loaded->Root()->DestroyNow();
    } else {
      OrphanedTemplates().push_back(loaded);
    }
  }
}

std::optional<std::string> AssetPackage::ReadFile(const std::string& path) {
  const auto entry = _entries.find(path);
  if (entry == _entries.end()) return std::nullopt;

  zip_stat_t stat;
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(_archive.get(), entry->second, 0),
                                                               zip_fclose);
  if (file && zip_stat_index(_archive.get(), entry->second, 0, &stat) == 0 && stat.size <= kLargestEntry) {
    std::string content(stat.size, '\0');
    // The checksum is compared only by a read past the end.
    char beyond = 0;
    if (zip_fread(file.get(), content.data(), content.size()) == std::ssize(content) &&
        zip_fread(file.get(), &beyond, 1) == 0) {
      return content;
    }
  }
  throw std::runtime_error(path + " is damaged");
}

std::vector<std::string> AssetPackage::ListFiles(const std::string& folder) {
  const std::string prefix = folder + '/';
  std::vector<std::string> files;
  for (auto entry = _entries.lower_bound(prefix); entry != _entries.end() && entry->first.starts_with(prefix);
       ++entry) {
    if (entry->first.find('/', prefix.size()) == std::string::npos) files.push_back(entry->first);
  }
  return files;
}

DESCRIBE(AssetPackage) {
  type.Static("Open", AssetPackage::Open).Method("Unload", &AssetPackage::Unload);
  type.Property("name", &AssetPackage::Name).Method("AssetNames", &AssetPackage::AssetNames);
  type.Method("LoadAllAssets", [](AssetPackage& self, const Type* kind) { return self.LoadAllAssets(*kind); });
  type.Method("LoadWithSubAssets", [](AssetPackage& self, std::string_view path, const Type* kind) {
    return self.LoadWithSubAssets(path, *kind);
  });
}

}  // namespace Engine
