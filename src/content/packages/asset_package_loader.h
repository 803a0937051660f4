// Routines that fetch a package, a size, a text or bytes, and then call back once.
#pragma once

#include "engine/packages/asset_package.h"
#include "engine/packages/package_cache.h"
#include "engine/scene/routine.h"

// An error text is empty on success, and a CRC of 0 is not checked.
namespace HotUpdate::AssetPackageLoader {

using PackageCallback = std::function<void(const std::string& error, const Ref<Engine::AssetPackage>& package)>;
using SizeCallback = std::function<void(const std::string& error, int64_t size)>;
// The text is the error's when `ok` is false.
using TextCallback = std::function<void(bool ok, const std::string& text)>;
using BytesCallback = std::function<void(bool ok, const Engine::Bytes& bytes)>;

// From `url`/`packageName`. Afterwards the cache holds this version of it and no other. A `size` above 0 is the
// package's in bytes, and a download past it is refused.
Engine::Routine LoadAssetPackage(std::string url, std::string packageName, Engine::VersionHash versionHash,
                                 uint32_t crc, PackageCallback callback, int64_t size = 0);
// From `url`/`packageName`, past the cache.
Engine::Routine LoadAssetPackage(std::string url, std::string packageName, uint32_t crc, PackageCallback callback);
// From the cache, or else from `url` itself.
Engine::Routine LoadAssetPackage(std::string url, Engine::PackageKey cacheKey, uint32_t crc, PackageCallback callback);
// The package that is named after the server's folder.
Engine::Routine LoadAssetPackageManifest(std::string url, Engine::VersionHash versionHash, uint32_t crc,
                                         PackageCallback callback);

// The size is -1 on failure, and 0 when the server does not say.
Engine::Routine LoadAssetPackageSize(std::string url, SizeCallback callback);
Engine::Routine LoadTextAsset(std::string url, TextCallback callback);
Engine::Routine LoadByteAsset(std::string url, BytesCallback callback);

std::string JoinUrl(const std::string& url, const std::string& name);

}  // namespace HotUpdate::AssetPackageLoader
