/*
 * Packs the files with libzip in a scratch folder and hands back the bytes of the result.
 */
#include "support/zip.h"

#include <zip.h>

#include "engine/device/files.h"
#include "support/folders.h"

std::string Zip(const std::map<std::string, std::string>& files) {
  const TempFolder scratch;
  const std::filesystem::path file = scratch.Path() / "zip";
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
  for (const auto& [path, content] : files) {
    // libzip reads the content only in zip_close and the 0 leaves it with the map, so the map must
    // live until then.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_set_file_compression(archive, zip_file_add(archive, path.c_str(), source, 0), ZIP_CM_STORE, 0);
  }
  zip_close(archive);
  return Engine::ReadFile(file);
}

Engine::Bytes BytesOf(const std::string& text) { return {text.begin(), text.end()}; }
