#include "foundation/stream_files.h"

#include <fnmatch.h>

#include <algorithm>
#include <map>

#include "engine/assets/resources.h"
#include "engine/core/describe.h"
#include "engine/device/files.h"
#include "engine/device/folders.h"
#include "engine/device/web_request.h"
#include "foundation/json.h"
#include "foundation/log.h"
#include "foundation/strings.h"
#include "foundation/updateable.h"

using namespace Engine;

namespace Utils {
namespace {

std::filesystem::path Locate(std::string_view relative) {
  const auto folder = Device::HomeFolder() / "files";
  std::filesystem::create_directories(folder);
  return PathInside(folder, relative);
}

std::map<std::string, Bytes>& fileDataCache() {
  static auto& cache = *new std::map<std::string, Bytes>;
  return cache;
}

Value GetFileDataAs(const std::string& filePath, const Type* type) {
  const auto text = GetFileData<std::string>(filePath);
  return text && type->GetKind() != Type::Kind::Text ? DecodeJson(*type, *text) : ToValue(text);
}

}  // namespace

const std::string& StreamPath() {
  static const std::string& streamPath = *new std::string(GetConfigPath());
  return streamPath;
}

std::string GetConfigPath() { return "jar:file://" + DataFolder().string() + "!/assets/"; }

std::string ReadStreamFile(std::string_view filePath) { return ReadFile(Locate(filePath)); }

void WriterDecoder(const std::string& filePath, const Value& obj) {
  // What JSON cannot hold fails the write: a "null" in its place would be lost and reported as written.
  const std::string text = obj.If<std::string>() ? obj.AsText() : Json::Write(obj, {}, Json::Unwritable::Refused);
  WriteFileAtomically(Locate(filePath), text);
  LogInfo(filePath + "写入成功!!");
}

std::vector<std::string> LoadAllFiles(std::string_view relativeFilePath, const std::optional<std::string>& mask) {
  // A bracket stands for itself in a mask.
  const std::string pattern = Strings::Replace(mask.value_or("*"), "[", "[[]");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(Locate(relativeFilePath))) {
    const bool matches = fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_NOESCAPE) == 0;
    if (matches && entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

Routine DownlodFile(std::string relativePath, std::string fullPath) {
  const auto request = WebRequest::Get(fullPath);
  co_await request;
  if (request->Failed()) {
    Log::Errors("cannot download", relativePath, request->Error());
  } else if (!fileDataCache().emplace(relativePath, request->Body()).second) {
    throw std::invalid_argument(relativePath + " has been downloaded already");
  }
}

std::optional<Bytes> GetFileData(const std::string& filePath) {
  const auto found = fileDataCache().find(filePath);
  return found == fileDataCache().end() ? std::nullopt : std::optional(found->second);
}

DESCRIBE_NAMESPACE("Utils") {
  type.StaticProperty("StreamPath", StreamPath).Static("GetConfigPath", GetConfigPath);
  type.Static("FileDecoder", FileDecoder<Value>);
  type.Static("FileDecoder",
              [](std::string_view filePath, const Type* kind) { return DecodeJson(*kind, ReadStreamFile(filePath)); });
  type.Static("WriterDecoder", WriterDecoder).Static("LoadAllFiles", LoadAllFiles);
  type.Static("DownlodFile", [](const std::string& relativePath, const std::string& fullPath) {
    return Updateable::RunCoroutine(DownlodFile(relativePath, fullPath));
  });
  type.Static("GetFileData", [](const std::string& filePath) { return GetFileData(filePath); });
  type.Static("GetFileData", GetFileDataAs);
}

}  // namespace Utils
