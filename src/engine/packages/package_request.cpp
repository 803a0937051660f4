/*
 * Answers a request from the cache if it can, and otherwise downloads the file. Get either settles
 * the request at once or puts it in the shared Downloading list, which FinishDownloads looks
 * through in the services phase of each frame. Both ways lead through Open, which checks the
 * version and CRC before the bytes are opened as a package. An empty _download is what marks a
 * request as done.
 */
#include "engine/packages/package_request.h"

#include <fmt/format.h>
#include <zlib.h>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/scene/frame.h"

namespace Engine {
namespace {

std::vector<Ref<PackageRequest>>& Downloading() {
  static auto& requests = *new std::vector<Ref<PackageRequest>>;
  return requests;
}

const FrameStep kStep(FramePhase::Services, PackageRequest::FinishDownloads);

}  // namespace

Ref<PackageRequest> PackageRequest::Get(const std::string& url, std::optional<PackageKey> key, uint32_t crc,
                                        int64_t size) {
  const Ref<PackageRequest> request(new PackageRequest(std::move(key), crc));
  if (request->_key && !PackageCache::IsValidName(request->_key->name)) {
    request->_error = fmt::format("\"{}\" is no package name", request->_key->name);
  } else if (!request->OpenCachedCopy()) {
    request->_download = WebRequest::Get(url, size > 0 ? static_cast<uint64_t>(size) : kLargestPackage);
    Downloading().push_back(request);
  }
  return request;
}

void PackageRequest::FinishDownloads() {
  for (const Ref<PackageRequest>& request : Downloading()) {
    if (request->_download->IsDone()) request->FinishDownload();
  }
  // Finished requests are taken out after the loop, since erasing inside it would upset the
  // iteration.
  std::erase_if(Downloading(), [](const Ref<PackageRequest>& request) { return request->IsDone(); });
}

bool PackageRequest::OpenCachedCopy() {
  const std::optional<Bytes> file = _key ? PackageCache::Read(*_key) : std::nullopt;
  if (!file) return false;
  if (Open(*file)) return true;
  // The exchange clears the error, so the download that follows starts without one.
  LogError(fmt::format("The cached copy of {} is dropped: {}", _key->name, std::exchange(_error, "")));
  PackageCache::Drop(*_key);
  return false;
}

void PackageRequest::FinishDownload() {
  // Clearing _download makes IsDone true whichever way this ends; the local reference keeps the
  // body usable until then.
  const Ref<WebRequest> download = std::exchange(_download, nullptr);
  _error = download->Error();
  // Without a key or a cache folder the package is used but not stored.
  if (download->Failed() || !Open(download->Body()) || !_key || PackageCache::Folders().empty()) return;
  if (!Guard("package cache", [&] { PackageCache::Store(*_key, download->Body()); })) {
    // The opened package is given up, so that an error never comes together with a package.
    _package = nullptr;
    _error = "The package could not be stored";
  }
}

std::string PackageRequest::Check(const Bytes& file, const std::optional<VersionHash>& version, uint32_t crc) {
  if (version && VersionHash::Of(file) != *version) return "The package is not version " + version->ToString();
  if (crc != 0 && crc32_z(0, file.data(), file.size()) != crc) return "The package does not match its CRC";
  return "";
}

bool PackageRequest::Open(const Bytes& file) {
  _error = Check(file, _key ? std::optional(_key->version) : std::nullopt, _crc);
  if (_error.empty()) {
    _package = AssetPackage::Open(file);
    if (!_package) _error = "The file is no package";
  }
  return _error.empty();
}

DESCRIBE(PackageRequest) {
  type.Static("Get", [](const std::string& url, uint32_t crc) { return PackageRequest::Get(url, std::nullopt, crc); });
  type.Static("Get", [](const std::string& url, std::string name, VersionHash version, uint32_t crc) {
    return PackageRequest::Get(url, PackageKey{std::move(name), version}, crc);
  });
  type.Property("error", &PackageRequest::Error).Property("package", &PackageRequest::Package);
}

}  // namespace Engine
