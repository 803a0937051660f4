/*
 * Holds the type names that scripts see against the host's own type registry, then uses some of
 * those types from script code. The first test works from a table of names, looking each up both
 * from the host side and inside the interpreter. The second runs one-line scripts through the
 * fixture's Run, which throws when a script fails, so a broken script ends the test with its
 * logged error.
 */
#include "script/lua_globals.h"
#include "with_scripts.h"

namespace Register {
namespace {

using Engine::Value;

using Registration = WithScripts;

// The client's own types under the short names scripts know them by, with the types they stand for.
TEST_F(Registration, EveryTypeOfTheClientIsThereUnderItsShortName) {
  const std::pair<const char*, const char*> types[] = {
      {"ToggleChange_BottomUI", "ToggleChange_BottomUI"},
      {"AdHelper", "AdHelper"},
      {"ProgressBar", "ProgressBar"},
      {"FadeShow", "FadeShow"},
      {"Floating", "Floating"},
      {"PunchScale", "PunchScale"},
      {"Rolling", "Rolling"},
      {"Shrink", "Shrink"},
      {"ScriptLoader", "ScriptLoader"},
      {"ScriptPath", "LuaAdapter::ScriptPath"},
      {"LuaComponent", "LuaAdapter::LuaComponent"},
      {"BinaryReader", "Serializer::BinaryReader"},
      {"BinaryWriter", "Serializer::BinaryWriter"},
      {"HUResources", "HotUpdate::HUResources"},
      {"BtnPress", "BtnPress"},
      {"Utils", "Utils"},
      {"EventArgs", "EventCenter::EventArgs"},
      {"SrcAnimator", "SrcAnimator"},
      {"extendOfConfig", "extendOfConfig"},
      {"LuaTweenSettingsExtensions", "LuaTweenSettingsExtensions"},
      {"Log", "Log"},
      {"EType", "EventCenter::EType"},
      {"ServerInfo", "LoginSer::ServerInfo"},
      {"Socket_Tcp", "Socket_Tcp"},
      {"VideoAd", "VideoAd"},
      {"SceneLoader", "SceneLoader"},
      {"Strings", "Strings"},
      {"Extend", "Extend"},
      // The paged view and the endless list of the engine's kinds.
      {"PageView", "PageView"},
      {"InfiniteScroll", "InfiniteScroll"},
      {"Direction", "InfiniteScroll::Direction"},
  };
  // The first check looks the name up from C++, the second as a global inside the interpreter.
  // Both are EXPECTs that print the short name, so one run reports all the names that fail.
  for (const auto& [shortName, host] : types) {
    EXPECT_EQ(LuaGlobals::GetType(shortName), Engine::Type::Find(host)) << shortName;
    EXPECT_EQ(Run(std::string("return ") + shortName + " ~= nil"), Value(true)) << shortName;
  }
}

TEST_F(Registration, ScriptsReachPublicMembersAndStatics) {
  EXPECT_EQ(Run("return Socket_Tcp.heartBeatId"), Value(int64_t{10}));
  EXPECT_EQ(Run("return EType.LevelUp"), Value(int64_t{7}));
  EXPECT_EQ(Run("return Direction.Bottom"), Value(int64_t{1}));
  EXPECT_EQ(Run("return Extend.getRoleInstance ~= nil and Extend.loadSprite ~= nil"), Value(true));
  // A missing BinaryWriter would make w false, and the method call on it would fail the script. An
  // int32 takes four bytes, so the length is 4 whatever the value written.
  EXPECT_EQ(Run("local w = BinaryWriter ~= nil and NewBinaryWriter() w:LuaWriteInt32(5) return #w:ToBytes()"),
            Value(int64_t{4}));
}

}  // namespace
}  // namespace Register
