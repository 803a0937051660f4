#include "script/lua_globals.h"
#include "script/script_manifest.h"
#include "with_scripts.h"

namespace Register {
namespace {

using Engine::Value;
using testing::ElementsAre, testing::IsEmpty, testing::MatchesRegex;

using Globals = WithScripts;

TEST_F(Globals, NameTheClientsTypesAsScriptsExpect) {
  EXPECT_EQ(LuaGlobals::GetType("Utils"), Engine::Type::Find("Utils")) << "not an advertising kit's";
  EXPECT_EQ(Run("return rawequal(typeof('LuaComponent'), LuaComponent) and typeof('Nothing') == nil"), Value(true));
  EXPECT_EQ(Run("return TransformExtension ~= nil and typeof('TransformExtension') == nil"), Value(true));
  EXPECT_EQ(LuaGlobals::GetType("ConfigBase[]")->Element()->ShortName(), "ConfigBase");
  for (const char* name : {"ScriptPath", "BinaryReader", "BinaryWriter", "HUResources", "EType", "ServerInfo",
                           "Socket_Tcp", "SceneLoader", "Strings", "Extend", "Log", "extendOfConfig"}) {
    EXPECT_TRUE(LuaGlobals::GetType(name)) << name;
  }
}

TEST_F(Globals, MakeObjectsFromTheirValues) {
  EXPECT_EQ(Run("local c = NewObject('Color', 1, 0.5, 0.25) return c.a == 0 and c.g == 0.5"), Value(true));
  EXPECT_EQ(Run("return NewObject('Rect', 1, 2, 3, 4) == nil and NewObject('Nothing') == nil"), Value(true));
  EXPECT_EQ(Run("local v = NewObject('IntVec3', 1, 2, 3) local w = NewObject('Vec2', 1) return v.z + w.x"),
            Value(int64_t{3}));
  EXPECT_EQ(Run("local n = NewObject('Node', 'n', typeof('LuaComponent')) return n:GetComponent(LuaComponent) ~= nil"),
            Value(true));
  EXPECT_EQ(Run("return NewObject('WaitSeconds', 2).seconds"), Value(int64_t{2}));
}

TEST_F(Globals, ShiftAndMaskSixtyFourBits) {
  EXPECT_EQ(Run("return BitRightShift(12, 64) + BitLeftShift(1, 65)"), Value(int64_t{14}));
  EXPECT_EQ(Run("return BitRightShift(BitLeftShift(1, 63), 1) == BitLeftShift(1, 62)"), Value(true));
  EXPECT_EQ(Run("return BitOr(5, 2) + BitAnd(6, 3)"), Value(int64_t{9}));
}

TEST_F(Globals, EncodeAndDecodeLittleEndian) {
  EXPECT_EQ(
      Run("local w = NewBinaryWriter() w:LuaWriteInt32(1) w:LuaWriteString('') return Utils.ByesToHex(w:ToBytes())"),
      Value("0100000000"));
  EXPECT_EQ(Run("local w = NewBinaryWriter() w:LuaWriteInt16(-2) w:LuaWriteString('玉')"
                " local r = NewBinaryReader(w:ToBytes())"
                " return r:LuaIsSerialize() == false and r:LuaReadUInt16() == 65534 and r:LuaReadString()"),
            Value("玉"));
}

TEST_F(Globals, PrintDebugTexts) {
  Run("print('a', 1, nil, {}, true, 2.5)");
  Run("print(print)");
  EXPECT_THAT(_log.Infos(), ElementsAre("\"a\" 1 nil (Table) true 2.5", MatchesRegex(R"(\(Function [0-9A-F]{8}\))")));
}

}  // namespace
}  // namespace Register
