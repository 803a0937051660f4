// The read-only data folder, and the assets shipped in its "resources".
#pragma once

#include <filesystem>

#include "engine/assets/asset_source.h"

namespace Engine {

// Call it before anything is loaded. The default is "data" beside the folder that holds the executable.
void SetDataFolder(std::filesystem::path folder);
const std::filesystem::path& DataFolder();

// A path that would leave the folder finds nothing.
AssetSource& Resources();

}  // namespace Engine
