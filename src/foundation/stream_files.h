// JSON files of the scripts' own, and downloads kept in memory. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "foundation/bytes.h"
#include "foundation/json_helpers.h"

namespace Utils {

// The address of the assets inside the installed application. The first is worked out once.
const std::string& StreamPath();
std::string GetConfigPath();

// These work in the folder "files" of the home folder. They throw for a path that leaves it, and for a file or folder
// that cannot be read or written.
std::string ReadStreamFile(std::string_view filePath);
template <class T>
Decoded<T> FileDecoder(std::string_view filePath) {
  return DecodeJson<T>(ReadStreamFile(filePath));
}
void WriterDecoder(const std::string& filePath, const Engine::Value& obj);
// The full paths, sorted, of the files directly in the folder. The mask may hold "*" and "?".
std::vector<std::string> LoadAllFiles(std::string_view relativeFilePath, const std::optional<std::string>& mask = {});

// For `Updateable::RunCoroutine`: fetches the address `fullPath` and keeps the body under the key `relativePath`.
// A failed request is logged and keeps nothing. A key that is taken fails the routine and keeps its earlier bytes.
Engine::Routine DownlodFile(std::string relativePath, std::string fullPath);

std::optional<Bytes> GetFileData(const std::string& filePath);
// The bytes as a text when T is one, and otherwise as `DecodeJson` reads them.
template <class T>
Decoded<T> GetFileData(const std::string& filePath) {
  const auto bytes = GetFileData(filePath);
  if (!bytes) return {};
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(AsText(*bytes));
  } else {
    return DecodeJson<T>(AsText(*bytes));
  }
}

}  // namespace Utils
