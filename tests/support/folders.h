// The folders a test works in: a scratch one of its own, and those the build made.
#pragma once

#include <filesystem>
#include <string_view>

// A fresh folder that is removed with the object.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return _path; }
  // Makes the file and the folders above it.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view content) const;

 private:
  std::filesystem::path _path;
};

std::filesystem::path BuildFolder();
// The sample content, as the client finds it.
std::filesystem::path SampleDataFolder();
// The project's own files, such as its documents.
std::filesystem::path SourceFolder();
