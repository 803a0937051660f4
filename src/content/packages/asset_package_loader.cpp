/*
 * Wraps web and package requests in routines that wait for the answer and then pass it to a
 * callback, which may be empty. The package loaders all end in Fetch and differ in the address and
 * cache key they give it. Failures reach the callback as values.
 */
#include "content/packages/asset_package_loader.h"

#include <algorithm>
#include <filesystem>

#include "engine/packages/package_request.h"
#include "foundation/numbers.h"

using namespace Engine;

namespace HotUpdate::AssetPackageLoader {
namespace {

// The parameters are taken by value because they must live in the coroutine's frame; references to
// a caller's temporaries could dangle once it suspends.
Routine Fetch(std::string url, std::optional<PackageKey> key, uint32_t crc, PackageCallback callback,
              int64_t size = 0) {
  const Ref<PackageRequest> request = PackageRequest::Get(url, key, crc, size);
  co_await request;
  if (callback) callback(request->Error(), request->Package());
}

int64_t SizeOf(const WebRequest& request) {
  if (request.Failed()) return -1;
  // A missing or unreadable header counts as 0, and a negative number is raised to 0, so that -1
  // can only mean a failed request.
  return std::max<int64_t>(Utils::ParseNumber<int64_t>(request.Header("CONTENT-LENGTH").value_or("")).value_or(0), 0);
}

}  // namespace

Routine LoadAssetPackage(std::string url, std::string packageName, VersionHash versionHash, uint32_t crc,
                         PackageCallback callback, int64_t size) {
  const PackageKey key{packageName, versionHash};
  return Fetch(
      JoinUrl(url, packageName), key, crc,
      [key, callback = std::move(callback)](const std::string& error, const Ref<AssetPackage>& package) {
        // Other versions go only once this one has arrived, so a failed download leaves the cache
        // as it was.
        if (package) PackageCache::DropOtherVersions(key);
        if (callback) callback(error, package);
      },
      size);
}

Routine LoadAssetPackage(std::string url, std::string packageName, uint32_t crc, PackageCallback callback) {
  return Fetch(JoinUrl(url, packageName), std::nullopt, crc, std::move(callback));
}

Routine LoadAssetPackage(std::string url, PackageKey cacheKey, uint32_t crc, PackageCallback callback) {
  return Fetch(std::move(url), std::move(cacheKey), crc, std::move(callback));
}

Routine LoadAssetPackageManifest(std::string url, VersionHash versionHash, uint32_t crc, PackageCallback callback) {
  // The last part of the address is used twice: "packages/desktop" asks for
  // "packages/desktop/desktop". The address must not end in a slash, which would leave the name
  // empty.
  return LoadAssetPackage(url, std::filesystem::path(url).stem(), versionHash, crc, std::move(callback));
}

Routine LoadAssetPackageSize(std::string url, SizeCallback callback) {
  const Ref<WebRequest> request = WebRequest::Head(url);
  co_await request;
  if (callback) callback(request->Error(), SizeOf(*request));
}

Routine LoadTextAsset(std::string url, TextCallback callback) {
  const Ref<WebRequest> request = WebRequest::Get(url);
  co_await request;
  if (callback) callback(!request->Failed(), request->Failed() ? request->Error() : request->Text());
}

Routine LoadByteAsset(std::string url, BytesCallback callback) {
  const Ref<WebRequest> request = WebRequest::Get(url);
  co_await request;
  // Stands in for the body after a failure, so the callback gets no bytes from a failed response.
  const Bytes none;
  if (callback) callback(!request->Failed(), request->Failed() ? none : request->Body());
}

std::string JoinUrl(const std::string& url, const std::string& name) {
  // Both "a" and "a/" joined with "b" give "a/b".
  return url.ends_with('/') ? url + name : url + '/' + name;
}

}  // namespace HotUpdate::AssetPackageLoader
