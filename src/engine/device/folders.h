// The program's home on the device.
#pragma once

#include <filesystem>

namespace Engine::Device {

// Where everything that outlives a run is kept. Throws when none has been set.
const std::filesystem::path& HomeFolder();
bool HasHomeFolder();
// Makes the folder when it is missing. Call it at start-up, before other threads run.
void SetHomeFolder(const std::filesystem::path& folder);

// The folder under which this user's programs have their homes.
std::filesystem::path UserDataFolder();

}  // namespace Engine::Device
