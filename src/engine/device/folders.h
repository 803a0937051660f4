// The two folders a program works with: the data it was shipped with, and its home on the device.
#pragma once

#include <filesystem>

namespace Engine::Device {

// Read-only. Until it is set, the folder "data" beside the one that holds the executable.
const std::filesystem::path& DataFolder();
void SetDataFolder(const std::filesystem::path& folder);

// Where everything that outlives a run is kept. Throws when none has been set.
const std::filesystem::path& HomeFolder();
bool HasHomeFolder();
// Makes the folder when it is missing. Call it at start-up, before other threads run.
void SetHomeFolder(const std::filesystem::path& folder);

// The folder under which this user's programs have their homes.
std::filesystem::path UserDataFolder();

}  // namespace Engine::Device
