/*
 * Serves assets from a zip archive held in memory, whose entries must all lie under one top folder
 * that names the package. Opening reads the directory once into a sorted map from path to entry
 * index, and lookups and listings work from that map alone. An entry is unpacked only when it is
 * read, with its claimed sizes checked before and its real size during and after. Unloading
 * empties the map, so later lookups find nothing.
 */
#include "engine/packages/asset_package.h"

#include <fmt/format.h>
#include <zip.h>

#include <filesystem>
#include <set>

#include "engine/assets/template.h"
#include "engine/core/describe.h"

namespace Engine {
namespace {

// What an entry's directory claims is outside input too.
constexpr zip_uint64_t kLargestEntry = AssetSource::kLargestFile;
// Deflate makes no more than this of each byte.
constexpr zip_uint64_t kMostInflation = 1032;
constexpr size_t kReadStep = 64 << 10;

// A template's root dies with the template, and its users hold only the root.
std::vector<Ref<Template>>& OrphanedTemplates() {
  // The vector is never freed and nothing is taken out of it, so these templates last until the
  // program ends and no destructor runs for them during static teardown.
  static auto& templates = *new std::vector<Ref<Template>>;
  return templates;
}

}  // namespace

// The archive is only read, so there are no changes to write back.
void AssetPackage::Discard::operator()(zip* archive) const { zip_discard(archive); }

Ref<AssetPackage> AssetPackage::Open(Bytes file) {
  const Ref<AssetPackage> package(new AssetPackage(std::move(file)));
  return package->ReadDirectory() ? package : nullptr;
}

bool AssetPackage::ReadDirectory() {
  // The source reads straight from these bytes and does not free them, so they must stay in place
  // for as long as the archive is open.
  zip_source_t* source = zip_source_buffer_create(_file.data(), _file.size(), 0, nullptr);
  if (!source) return false;
  _archive.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
  if (!_archive) {
    // An open archive owns its source, but after a failed opening it still belongs to the caller.
    zip_source_free(source);
    return false;
  }

  for (zip_int64_t i = 0, count = zip_get_num_entries(_archive.get(), 0); i < count; ++i) {
    const char* name = zip_get_name(_archive.get(), i, ZIP_FL_ENC_RAW);
    const std::string_view path = name ? name : "";
    const size_t slash = path.find('/');
    if (i == 0) _name = path.substr(0, slash);
    // If the first entry is city/a.png, then city/b/c.png is accepted, while town/x.png or a bare
    // readme refuses the whole package. An entry without a name fails here too.
    if (slash == std::string_view::npos || path.substr(0, slash) != _name) return false;
    // A name that ends in a slash is a folder and has no content to load.
    if (!path.ends_with('/')) _entries.emplace(path, i);
  }
  // An archive without entries leaves the name empty and is refused.
  return !_name.empty();
}

std::vector<std::string> AssetPackage::AssetNames() const {
  std::set<std::string> names;
  // Files that differ only in their extension share one name: city/a.png and city/a.json both give
  // city/a. The set also sorts the names.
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
  // The asset itself goes in front of its parts, so callers find it first if it loads.
  if (Ref<Asset> whole = Load(path, type)) assets.insert(assets.begin(), std::move(whole));
  return assets;
}

void AssetPackage::Unload(bool destroyObjects) {
  _entries.clear();
  // The archive goes before the bytes that it reads from.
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
  // A path that is not in the package gives no value, while an entry that is there but cannot be
  // read throws.
  if (entry == _entries.end()) return std::nullopt;

  const auto damaged = [&path](std::string_view why) {
    return std::runtime_error(fmt::format("{} is damaged: {}", path, why));
  };
  zip_stat_t stat;
  constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
  // The library flags which fields it could fill in, so success alone does not mean that all three
  // are there.
  if (zip_stat_index(_archive.get(), entry->second, 0, &stat) != 0 || (stat.valid & kNeeded) != kNeeded) {
    throw damaged("its directory entry cannot be read");
  }
  // The claims are weighed against the bytes that are really there before anything is allocated.
  if (stat.size > kLargestEntry) {
    throw damaged(fmt::format("it claims {} bytes, and an entry may have {} at most", stat.size, kLargestEntry));
  }
  // Packed data cannot be larger than the whole file, and a stored entry has equal sizes. For a
  // deflated one, 100 packed bytes allow a claim of at most 101 * 1032 = 104232.
  if (stat.comp_size > _file.size() || (stat.comp_method == ZIP_CM_STORE && stat.size != stat.comp_size) ||
      (stat.comp_method == ZIP_CM_DEFLATE && stat.size > (stat.comp_size + 1) * kMostInflation)) {
    throw damaged(fmt::format("it claims {} bytes from {} packed ones", stat.size, stat.comp_size));
  }

  // The pointer closes the entry on every way out, the throws below included.
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(_archive.get(), entry->second, 0),
                                                               zip_fclose);
  if (!file) throw damaged(zip_strerror(_archive.get()));
  // The content grows as it arrives, and the checksum is compared only by a read past the end.
  std::string content;
  for (;;) {
    const size_t before = content.size();
    // Makes room for a full step and afterwards cuts it back to what arrived, so a short read
    // leaves no padding behind.
    content.resize(before + kReadStep);
    const zip_int64_t read = zip_fread(file.get(), content.data() + before, kReadStep);
    if (read < 0) throw damaged(zip_file_strerror(file.get()));
    content.resize(before + read);
    // Tested after each read, so the content exceeds its claim by one step at most before this
    // throws.
    if (content.size() > stat.size) throw damaged("it holds more than it claims");
    if (read == 0) break;
  }
  if (content.size() != stat.size) throw damaged("it holds less than it claims");
  return content;
}

std::vector<std::string> AssetPackage::ListFiles(const std::string& folder) {
  // The slash keeps city/ui from matching city/ui2/a.png. Paths with the same prefix are
  // neighbours in the sorted map, so the loop can stop at the first that differs.
  const std::string prefix = folder + '/';
  std::vector<std::string> files;
  for (auto entry = _entries.lower_bound(prefix); entry != _entries.end() && entry->first.starts_with(prefix);
       ++entry) {
    // Another slash after the prefix means a deeper folder: city/ui/a.png is listed,
    // city/ui/x/b.png is not.
    if (entry->first.find('/', prefix.size()) == std::string::npos) files.push_back(entry->first);
  }
  return files;
}

DESCRIBE(AssetPackage) {
  type.Static("Open", AssetPackage::Open).Method("Unload", &AssetPackage::Unload);
  type.Property("name", &AssetPackage::Name).Method("AssetNames", &AssetPackage::AssetNames);
  // The lambdas turn the pointer to a type into the reference that the methods take.
  type.Method("LoadAllAssets", [](AssetPackage& self, const Type* kind) { return self.LoadAllAssets(*kind); });
  type.Method("LoadWithSubAssets", [](AssetPackage& self, std::string_view path, const Type* kind) {
    return self.LoadWithSubAssets(path, *kind);
  });
}

}  // namespace Engine
