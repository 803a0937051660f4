/*
 * Makes and removes scratch folders, and finds the build's folders from the running program's own
 * path.
 */
#include "support/folders.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = fs::temp_directory_path() / "jadegate-XXXXXX";
  // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
  _path = pattern;
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(_path, ignored);
}

fs::path TempFolder::Write(const fs::path& relative, std::string_view content) const {
  fs::path file = _path / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

// Two levels up from the program: /b/tests/run gives /b.
fs::path BuildFolder() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

fs::path SampleDataFolder() { return BuildFolder() / "data"; }

fs::path SourceFolder() { return JADEGATE_SOURCE_FOLDER; }
