/*
 * Updates packages from the remote address and opens shipped ones from the local folder, guided in
 * both cases by the manifest in the data folder. An update reads the manifest, asks for the size
 * of each item and then gives the downloads to a loading queue. Size queries and downloads repeat
 * after growing pauses until they succeed, while LoadPackage tries once. Packages that arrive are
 * added to HUResources before the completion callbacks hear of them.
 */
#include "content/packages/asset_package_update.h"

#include <fmt/format.h>

#include "content/packages/asset_package_loader.h"
#include "content/packages/hu_resources.h"
#include "engine/assets/resources.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/device/files.h"
#include "foundation/json_helpers.h"
#include "foundation/settings.h"
#include "foundation/strings.h"

using namespace Engine;

namespace HotUpdate::AssetPackageUpdate {
namespace {

using namespace AssetPackageLoader;

constexpr float kFirstPauseSeconds = 1;
constexpr float kLongestPauseSeconds = 30;

// Each routine that retries has its own, so every item starts again from the shortest pause.
class RetryPause {
 public:
  // std::exchange returns the old value while storing the doubled one, so the pauses run 1, 2, 4,
  // 8, 16, 30 and then stay at 30 seconds.
  WaitSeconds Next() { return {std::exchange(_seconds, std::min(_seconds * 2, kLongestPauseSeconds))}; }

 private:
  float _seconds = kFirstPauseSeconds;
};

// The log line is written even if nobody listens; the listener gets its own, shorter wording.
void Report(const ExceptionAction& onException, const std::string& logged, const std::string& shown) {
  LogError(logged);
  if (onException) onException(shown);
}

// Made absolute because the results also serve as addresses for the loader's requests.
std::string InDataFolder(const char* name) { return std::filesystem::absolute(DataFolder() / name); }

// The routines below leave their results in variables of the routine that waits for them.

Routine LoadConfig(UpdateManifest& manifest) {
  return LoadTextAsset(InDataFolder(UpdateManifestFile), [&manifest](bool ok, const std::string& text) {
    if (!ok) return LogError(text);
    // Text that does not decode becomes an empty manifest, and a failed read leaves the caller's
    // manifest untouched. Callers that start from an empty one can therefore test Items for both
    // cases.
    manifest = Utils::DecodeJson<UpdateManifest>(text).value_or(UpdateManifest());
  });
}

Routine PackageSize(std::string name, int64_t& size, ExceptionAction onException) {
  // The pause sits in the loop's step, so the first attempt starts at once and only repeats wait.
  for (RetryPause pause;; co_await pause.Next()) {
    auto query = LoadAssetPackageSize(JoinUrl(RemoteAddress(), name), [&](const std::string& error, int64_t answer) {
      size = answer;
      if (!error.empty()) Report(onException, name + ": " + error, name + " 获取文件大小失败");
    });
    co_await query;
    // A size of 0 means that the server did not say, and is accepted; only the -1 of a failure
    // leads to another attempt.
    if (size >= 0) co_return;
  }
}

Routine Download(UpdateItem item, std::function<void(Ref<AssetPackage>)> callback, ExceptionAction onException) {
  Ref<AssetPackage> downloaded;
  // Captures this routine's locals by reference, which holds because every request is awaited
  // before the routine can end.
  const PackageCallback keep = [&](const std::string& error, const Ref<AssetPackage>& package) {
    downloaded = package;
    if (!package) Report(onException, item.Name + ": " + error, item.Name + " 下载失败");
  };
  for (RetryPause pause;; co_await pause.Next()) {
    auto request = LoadAssetPackage(RemoteAddress(), item.Name, item.GetHash(), item.CRC, keep, item.Size);
    co_await request;
    if (downloaded) break;
  }
  // Only now, so that the game keeps the old package for as long as the download fails.
  HUResources::RemoveAssetPackage(downloaded->Name(), false);
  // The new package takes the old one's place before the callback runs, so whoever is told of the
  // download finds the new content.
  HUResources::AddAssetPackage(downloaded);
  callback(downloaded);
}

Routine Start(ProgressAction onUpdate, Action onComplete, ExceptionAction onException) {
  UpdateManifest manifest;
  auto reading = LoadConfig(manifest);
  co_await reading;
  // A manifest that could not be read, did not decode or lists nothing ends here, with the
  // exception callback and without onComplete.
  if (manifest.Items.empty()) {
    if (onException) onException("加载配置文件失败");
    co_return;
  }

  LoadingSystem::FixedLoading<UpdateItem, Ref<AssetPackage>> queue;
  queue.OnComplete() = onComplete;
  queue.OnUpdate() = [&](const UpdateItem&, const Ref<AssetPackage>&, const LoadingSystem::LoadingItem& progress) {
    if (onUpdate) onUpdate(progress);
  };
  // Binds the listener as a third argument, which leaves the two-argument form that the queue
  // calls: the item and the callback for its package.
  queue.OnHandle = std::bind(Download, std::placeholders::_1, std::placeholders::_2, onException);
  // The sizes are asked for one after another, and no download starts until the last is known. The
  // references into the manifest stay valid across the waits, since it lives in this routine's
  // frame.
  for (const auto& [key, item] : manifest.Items) {
    int64_t size = 0;
    auto measuring = PackageSize(item.Name, size, onException);
    co_await measuring;
    // The size is captured by value, because the variable ends with this turn of the loop while
    // the queue keeps the function.
    queue.AddItem(item, [size] { return size; });
  }
  auto downloading = queue.Handle();
  co_await downloading;
}

}  // namespace

std::string AssetPackageFolder() { return InDataFolder("AssetPackages"); }

std::optional<UpdateItem> ManifestEntry(const std::string& packageName) {
  const std::filesystem::path file = InDataFolder(UpdateManifestFile);
  std::optional<std::string> text;
  std::error_code absent;
  // With the error_code form, a check that itself fails counts as an absent file instead of
  // throwing.
  if (std::filesystem::exists(file, absent)) Guard(UpdateManifestFile, [&] { text = ReadFile(file); });
  if (!text) return std::nullopt;
  const UpdateManifest manifest = Utils::DecodeJson<UpdateManifest>(*text).value_or(UpdateManifest());
  // Only the name asked for is lowered, so the manifest's keys must be in lower case: "Town" finds
  // the entry "town".
  const auto entry = manifest.Items.find(Strings::ToLower(packageName));
  return entry == manifest.Items.end() ? std::nullopt : std::optional(entry->second);
}

std::string RemoteAddress() { return Settings::Text("packages.remoteAddress"); }

void AssetUpdate(ProgressAction onUpdate, Action onComplete, ExceptionAction onException) {
  // The routine's handle is not passed on, so the caller learns of progress, completion and
  // failure through the callbacks alone.
  Updateable::RunCoroutine(Start(std::move(onUpdate), std::move(onComplete), std::move(onException)));
}

Routine LoadPackage(std::string packageName, Action onComplete, ExceptionAction onException) {
  UpdateManifest manifest;
  auto reading = LoadConfig(manifest);
  co_await reading;
  const auto entry = manifest.Items.find(Strings::ToLower(packageName));
  if (entry == manifest.Items.end()) {
    // Tells a manifest without entries apart from one that merely lacks this name.
    const std::string text =
        manifest.Items.empty() ? "Load UpdateManifest Failed" : "Not Found PackageName(" + packageName + ")";
    Report(onException, text, text);
    co_return;
  }

  // Refers into the manifest, which stays in this frame until the request has been awaited.
  const UpdateItem& item = entry->second;
  const PackageCallback finish = [&](const std::string& error, const Ref<AssetPackage>& package) {
    if (!package) {
      return Report(onException, packageName + ": " + error,
                    fmt::format(" ({})/{} {} 下载失败", AssetPackageFolder(), packageName, item.Name));
    }
    // Added before onComplete, so that the callback can already load from the package.
    HUResources::AddAssetPackage(package);
    if (onComplete) onComplete();
  };
  auto request = LoadAssetPackage(AssetPackageFolder(), packageName, item.GetHash(), item.CRC, finish, item.Size);
  co_await request;
}

// Scripts start the update, and open a shipped package, on the dispatcher.
DESCRIBE_NAMESPACE("HotUpdate::AssetPackageUpdate") {
  type.Static("AssetPackageFolder", AssetPackageFolder).Static("RemoteAddress", RemoteAddress);
  type.Static("AssetUpdate", AssetUpdate);
  // Returns what RunCoroutine gives, unlike AssetUpdate, so a script gets hold of the running
  // routine.
  type.Static("LoadPackage", [](std::string packageName, Action onComplete, ExceptionAction onException) {
    return Updateable::RunCoroutine(LoadPackage(std::move(packageName), std::move(onComplete), std::move(onException)));
  });
}

DESCRIBE(LoadingSystem::LoadingItem) {
  type.Field("Index", &LoadingSystem::LoadingItem::Index).Field("Length", &LoadingSystem::LoadingItem::Length);
  type.Field("Rate", &LoadingSystem::LoadingItem::Rate).Field("TotalRate", &LoadingSystem::LoadingItem::TotalRate);
}

DESCRIBE(HotUpdate::UpdateItem) {
  type.Field("Name", &UpdateItem::Name).Field("Hash", &UpdateItem::Hash);
  type.Field("CRC", &UpdateItem::CRC).Field("Size", &UpdateItem::Size);
}

DESCRIBE(HotUpdate::UpdateManifest) {
  type.Field("Version", &UpdateManifest::Version).Field("Items", &UpdateManifest::Items);
}

}  // namespace HotUpdate::AssetPackageUpdate
