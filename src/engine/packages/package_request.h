// Gets a package from the cache or from an address, and opens it only once it is what was asked for.
#pragma once

#include "engine/device/web_request.h"
#include "engine/packages/asset_package.h"
#include "engine/packages/package_cache.h"

namespace Engine {

class PackageRequest final : public Operation {
 public:
  // A download without a size of its own may have this many bytes.
  static constexpr uint64_t kLargestPackage = 128 << 20;

  // `crc` is the CRC-32 of the whole file, or 0 for any. With a key, the file must have that version: a sound cached
  // copy is used, a bad one is logged and dropped, and a download enters the cache. `size` is the file's in bytes, or
  // 0 when it is not known; a download past it is refused as soon as it goes past.
  static Ref<PackageRequest> Get(const std::string& url, std::optional<PackageKey> key, uint32_t crc, int64_t size = 0);

  // Empty when the file has that version and CRC, and else why it has not. Every opening of a package asks this.
  static std::string Check(const Bytes& file, const std::optional<VersionHash>& version, uint32_t crc);

  bool IsDone() const override { return !_download; }
  float Progress() const override { return _download ? _download->Progress() : 1; }
  // Once it is done, exactly one of the two is empty.
  const std::string& Error() const { return _error; }
  Ref<AssetPackage> Package() const { return _package; }

  static void FinishDownloads();

 private:
  PackageRequest(std::optional<PackageKey> key, uint32_t crc) : _key(std::move(key)), _crc(crc) {}

  bool OpenCachedCopy();
  void FinishDownload();
  // Sets the package or the error.
  bool Open(const Bytes& file);

  std::optional<PackageKey> _key;
  uint32_t _crc;
  Ref<WebRequest> _download;
  Ref<AssetPackage> _package;
  std::string _error;
};

}  // namespace Engine
