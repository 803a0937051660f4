// Brings the packages up to the versions that the shipped manifest lists.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "content/packages/loading_queue.h"
#include "engine/packages/version_hash.h"

namespace HotUpdate {

struct UpdateItem {
  Engine::VersionHash GetHash() const { return Engine::VersionHash::Parse(Hash); }

  std::string Name;
  std::string Hash;
  uint32_t CRC = 0;
  int64_t Size = 0;
};

struct UpdateManifest {
  int32_t Version = 0;
  // By the package's name in lower case.
  std::map<std::string, UpdateItem> Items;
};

namespace AssetPackageUpdate {

using ProgressAction = std::function<void(const LoadingSystem::LoadingItem&)>;
using ExceptionAction = std::function<void(const std::string&)>;

inline constexpr const char* UpdateManifestFile = "UpdateManifest.txt";

// Where the shipped packages lie.
std::string AssetPackageFolder();
// The package server's, from the settings.
std::string RemoteAddress();
// The shipped manifest's entry for the package, by its name in any letter case. None without either.
std::optional<UpdateItem> ManifestEntry(const std::string& packageName);

// Starts the update and returns. A request that fails is reported, and sent again after a growing pause.
void AssetUpdate(ProgressAction onUpdate, Engine::Action onComplete, ExceptionAction onException);
// Opens and registers one shipped package, which must match its entry in the manifest.
Engine::Routine LoadPackage(std::string packageName, Engine::Action onComplete, ExceptionAction onException);

}  // namespace AssetPackageUpdate
}  // namespace HotUpdate
