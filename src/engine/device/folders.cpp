/*
 * Holds the process's one home folder, empty until it is set, and works out from the environment
 * where the user's programs keep their data.
 */
#include "engine/device/folders.h"

#include <cstdlib>
#include <stdexcept>

namespace Engine::Device {
namespace {

namespace fs = std::filesystem;

fs::path& Home() {
  static fs::path& folder = *new fs::path;
  return folder;
}

}  // namespace

const fs::path& HomeFolder() {
  if (!HasHomeFolder()) throw std::logic_error("no home folder has been set");
  return Home();
}

bool HasHomeFolder() { return !Home().empty(); }

void SetHomeFolder(const fs::path& folder) {
  fs::create_directories(folder);
  // Made absolute, so that a later change of working directory does not move the home.
  Home() = fs::absolute(folder);
}

fs::path UserDataFolder() {
  // A relative XDG_DATA_HOME is passed over in favour of HOME.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share";
  throw std::runtime_error("the user has no data folder: neither XDG_DATA_HOME nor HOME is set");
}

}  // namespace Engine::Device
