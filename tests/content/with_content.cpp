/*
 * Points the engine at the fixture's own data and home folders.
 */
#include "with_content.h"

#include "engine/assets/resources.h"
#include "engine/device/files.h"
#include "engine/device/folders.h"

WithContent::WithContent() {
  Engine::SetDataFolder(_data.Path());
  Engine::Device::SetHomeFolder(_home.Path());
}
