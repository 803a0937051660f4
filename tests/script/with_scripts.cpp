/*
 * Prepares the script host over two scratch folders and turns the interpreter's results into what
 * tests can check: Run gives a value or throws, while Failure gives the logged error as text.
 */
#include "with_scripts.h"

#include "app/script_types.h"
#include "content/packages/hu_resources.h"
#include "engine/assets/resources.h"
#include "engine/device/folders.h"
#include "engine/packages/asset_package.h"
#include "script/lua_script.h"
#include "support/zip.h"

WithScripts::WithScripts() {
  Engine::SetDataFolder(_data.Path());
  Engine::Device::SetHomeFolder(_home.Path());
  PlugScriptHost();
}

// Takes the package of an earlier call out first, so a second call replaces the scripts instead of
// adding to them.
void WithScripts::Package(const std::map<std::string, std::string>& files) {
  HotUpdate::HUResources::RemoveAssetPackage(HotUpdate::HUResources::ManifestPackage, true);
  HotUpdate::HUResources::AddAssetPackage(Engine::AssetPackage::Open(BytesOf(Zip(files))));
}

Engine::Value WithScripts::Run(const std::string& code) {
  const auto result = LuaAdapter::LuaScript::DoString(code);
  if (!result) throw std::runtime_error(code + "\nfailed: " + (_log.Errors().empty() ? "" : _log.Errors().back()));
  return *result;
}

std::string WithScripts::Failure(const std::string& code) {
  // Old errors must go first, or the last one in the log could belong to earlier code.
  _log.Clear();
  if (LuaAdapter::LuaScript::DoString(code)) return "";
  const auto errors = _log.Errors();
  return errors.empty() ? "failed unlogged" : errors.back();
}
