/*
 * Boots the client on the sample content with an empty home folder, steps frames until the scripts
 * have opened the main scene, and checks that packages and prefabs load from a script without an
 * error being logged.
 */
#include "app/script_types.h"
#include "content/packages/hu_resources.h"
#include "engine/assets/resources.h"
#include "engine/device/folders.h"
#include "engine/scene/scene.h"
#include "script/lua_script.h"
#include "support/folders.h"
#include "support/log_capture.h"
#include "support/stage.h"

namespace {

using Engine::Value;
using testing::IsEmpty;

// The shipped content, from the boot scene on, as the client starts it.
TEST(Boot, OpensThePackagesThenTheScriptsOpenTheMainScene) {
  // Capturing starts before anything else, so errors raised during the boot itself are counted
  // too.
  const LogCapture log;
  const TempFolder home;
  Engine::SetDataFolder(SampleDataFolder());
  Engine::Device::SetHomeFolder(home.Path());
  // The folders and the script host are set up before the boot scene loads, since that scene
  // starts using them.
  PlugScriptHost();
  Engine::Scene::Load("boot");
  StepUntil([] { return Engine::Scene::ActiveName() == "main"; });
  EXPECT_TRUE(HotUpdate::HUResources::Contains("etc_p"));
  EXPECT_EQ(LuaAdapter::LuaScript::Execute("return ResourcesLoader:Load('etc_p/red', nil, true, typeof('Sprite'))"
                                           " ~= nil and ResourcesLoader:LoadPrefab('login/login') ~= nil",
                                           "test"),
            Value(true));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

}  // namespace
