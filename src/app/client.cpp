/*
 * Brings the client up in a fixed order and shuts it down in the destructor. The folders come
 * first, because the settings are read from the data folder and the later steps may consult them.
 * The ports and the script host are plugged next, and the first scene loads last, when all of them
 * are in place.
 */
#include "app/client.h"

#include <fmt/format.h>

#include "app/ports.h"
#include "app/screen_ports.h"
#include "app/script_types.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/device/folders.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/text/font.h"
#include "foundation/settings.h"
#include "net/login_service.h"

using namespace Engine;

namespace {

void OpenFolders(const Options& options) {
  if (!options.data.empty()) SetDataFolder(options.data);
  // Checked before the settings are read, so that a wrong folder is answered with the hint about
  // --data.
  if (!is_directory(DataFolder() / "resources")) {
    throw std::runtime_error(
        fmt::format("the game's data is not in {}; name its folder with --data", DataFolder().string()));
  }
  Settings::Load(DataFolder() / "settings.json");
  Device::SetHomeFolder(options.home.empty() ? Device::UserDataFolder() / "jadegate" : options.home);
}

}  // namespace

Client::Client(const Options& options) {
  OpenFolders(options);
  PlugPorts();
  PlugChatAndAdverts();
  PlugScriptHost();
  if (!options.server.empty()) LoginService::UseServer(ServerAddress::Parse(options.server));
  // A missing font is told now, rather than by every label.
  Font::Get();
  // A data folder may start elsewhere than at the login screen.
  Scene::Load(Resources().Load<Template>("scenes/boot") ? "boot" : "main");
}

Client::~Client() { Shutdown(); }
