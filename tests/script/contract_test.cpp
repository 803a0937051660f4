#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/frame.h"
#include "with_scripts.h"

namespace LuaAdapter {
namespace {

using Engine::Value;
using testing::HasSubstr, testing::IsEmpty;

// Each operation as an operator's script calls it, in the form its contract gives.
using Contract = WithScripts;

struct Call {
  const char* code;
  Value result;
  // A line that the call logs, when it logs one.
  const char* logged = nullptr;
};

TEST_F(Contract, EveryCallGivesWhatItPromises) {
  Run("component = NewObject('Node', 'n', typeof('LuaComponent')):GetComponent(LuaComponent)");
  const Call calls[] = {
      // A script's table is its JSON: a sequence an array, other keys an object, nested, whole numbers exact.
      {"return Utils.ToJson({a = 1, b = {1, 2}})", Value(R"({"a":1,"b":[1,2]})")},
      {"return Utils.EncodeObject({1, 2, 3})", Value("[1,2,3]")},
      {"return Utils.ToJson({id = BitOr(BitLeftShift(1, 60), 3), [2] = {{}, 0.5, 'x'}})",
       Value(R"({"2":[[],0.5,"x"],"id":1152921504606846979})")},
      {"Log.Debug('t', {1, 2})", Value(), R"(["t",[[1,2]]])"},
      // A table with holes is no sequence: its numbers are names, and nothing is lost or made up. Keys come in one
      // order, numbers, texts, then booleans, however the interpreter keeps them.
      {"return Utils.ToJson({1, nil, 3, a = 'x'})", Value(R"({"1":1,"3":3,"a":"x"})")},
      {"return Utils.EncodeObject({10, nil, 30, name = 'hero'})", Value(R"({"1":10,"3":30,"name":"hero"})")},
      {"return Utils.ToJson({[true] = 1, [false] = 0, b = 2, [2.5] = 3, [-1] = 4, a = {nil, 2}})",
       Value(R"({"-1":4,"2.5":3,"a":{"2":2},"b":2,"false":0,"true":1})")},
      // The form whose parameters match the arguments wins over a longer one.
      {"return component:Equals(component)", Value(true)},
      {"return component:Equals(nil)", Value(false)},
      {"return #component:GetComponents(typeof('Image'))", Value(int64_t{0})},
      // Helpers are methods of a text or a number too; a text's own library comes first.
      {"return ('abc'):ColorText('red')", Value("<color=red>abc</color>")},
      {"return ('a/b.txt'):FileOrFolderName()", Value("b.txt")},
      {"return (90):GetDay() .. ('ab'):rep(2) .. (1234):NumSplit()", Value("1分钟30秒abab1,234")},
      {"return ('x').nothing == nil and getmetatable(5) == nil and getmetatable('').__index.rep == string.rep",
       Value(true)},
      // The string library is the interpreter's own: a script's own helper under a host extension's name is its own.
      {"string.ColorText = string.ColorText or function() return 'mine' end return ('abc'):ColorText('red')",
       Value("mine")},
      {"return Utils.IntoBytesBigEnd(258):ByesToHex()", Value("02010000")},
      // The results that the contract gives.
      {"local n = NewObject('Node', 'n') return n:OnPress(function() end, 100) == n:GetComponent(BtnPress)",
       Value(true)},
      {"return tostring(NewObject('Node', 'n'):AddAnimationEvent(nil, print))", Value("AnimationHelper")},
      {"local text, left = Utils.dayStr(3661) return text .. left", Value("1小时61")},
      {"local w = NewBinaryWriter() w:LuaWriteInt32(1) return Utils.Count({5, 6, 7}) + w:ToBytes():Count()",
       Value(int64_t{7})},
      // Design-table rows by a type that a script can name; nil and a logged error for bad text.
      {"return extendOfConfig.DecodeJson(typeof('ConfigBase[]'), '[{\"Id\":7},{\"Id\":8}]')[2].Id", Value(int64_t{8})},
      {"return extendOfConfig.GetConfigById(1, Item) == nil and (1):GetConfigById('Item') == nil", Value(true)},
      {"return extendOfConfig.DecodeJson(Item, '[{\"Id\":1,\"Name\":\"剑\"}]')[1].Name", Value("剑")},
      {"return extendOfConfig.DecodeJson(typeof('ConfigBase[]'), '[{\"Id\":\"one\"}]')", Value(),
       "Table ConfigBase, row 1"},
      // What scripts hand over.
      {"return NewBinaryReader(nil) ~= nil", Value(true)},
      {"local w = NewBinaryWriter()"
       " for _, x in ipairs({1/0, -1/0, 0/0, -0.0, 0.1}) do w:LuaWriteFloat32(x) w:LuaWriteFloat64(x) end"
       " local r, back = NewBinaryReader(w:ToBytes()), NewBinaryWriter()"
       " for i = 1, 5 do back:LuaWriteFloat32(r:LuaReadFloat32()) back:LuaWriteFloat64(r:LuaReadFloat64()) end"
       " return Utils.ByesToHex(back:ToBytes()) == Utils.ByesToHex(w:ToBytes()) and"
       " Utils.ByesToHex(w:ToBytes()):sub(1, 24)",
       Value("0000807f000000000000f07f")},
      {"local d = NewObject('DateTime', 2024, 2, 29, 23, 59, 58, 999, 1, 5)"
       " return d.Year .. d.Month .. d.Day .. d.Hour .. d.Millisecond .. d.Kind .. DateTimeKind.Local",
       Value("2024229239991"
             "2")},
      {"return Utils.ToJson(NewObject('DateTime', 2024, 1, 31))",
       Value(R"({"Year":2024,"Month":1,"Day":31,"Hour":0,"Minute":0,"Second":0,"Millisecond":0,"Kind":0})")},
      {"local ad = NewObject('Node', 'ad', typeof('VideoAd')):GetComponent(VideoAd)"
       " ad:LoadVideoAd(NewObject('AdHelper', print, print)) return AdHelper ~= nil",
       Value(true)},
      {"return typeof('Byte[]') ~= nil and NewBinaryWriter():ToBytes().Length", Value(int64_t{0})},
      {"StartCoroutine(function() coroutine.yield('WaitUntil', 5) end)", Value(),
       "expected a function for WaitUntil, got 5"},
  };
  for (const Call& call : calls) {
    _log.Clear();
    EXPECT_EQ(Run(call.code), call.result) << call.code;
    if (call.logged) {
      EXPECT_TRUE(_log.Mentions(call.logged)) << call.code;
    }
  }
}

TEST_F(Contract, MisusesFailInTheScriptsOwnTerms) {
  const std::pair<const char*, const char*> misuses[] = {
      {"NewObject('DateTime', 2023, 2, 29)", "the year, month and day make no date"},
      {"NewObject('DateTime', 2024)", "the year, month and day make no date"},
      {"NewObject('DateTime', 2024, 1, 1, 24)", "make no time of day"},
      {"NewObject('DateTime', 2024, 1, 31).Month = 2", "the year, month and day make no date"},
      {"NewBinaryReader(nil):LuaReadInt32()", "too short"},
      {"NewBinaryReader('bytes')", "expected a byte array, got a text"},
      {"Utils.Count(5)", "expected a byte array, got 5"},
      {"NewBinaryWriter():LuaWriteFloat32(1e300)", "within the range of a 32-bit float"},
      {"NewBinaryWriter():LuaWriteFloat64('x')", "no form"},
      {"extendOfConfig.DecodeJson(typeof('Node'), '[]')", "Node is no row of a design table"},
      {"Utils.WriterDecoder('f.json', {f = print})", "a function cannot be written as JSON"},
      {"Utils.WriterDecoder('c.json', coroutine.create(print))", "a coroutine cannot be written as JSON"},
      {"local t = {} t[1] = t return Utils.ToJson(t)", "holds itself"},
      // What would be written altered is refused, and says why.
      {"return Utils.ToJson({[1] = 'a', ['1'] = 'b'})", R"(the name "1" would be written twice)"},
      {"return Utils.EncodeObject({name = '\\255\\254'})", "a text that is not UTF-8 cannot be written out"},
      {"return Utils.ToJson({['\\255'] = 1})", "a text that is not UTF-8 cannot be written out"},
      {"return Utils.ToJson({[{}] = 1})", "a table as a key cannot be written out"},
      {"return Utils.ToJson({[print] = 1})", "a function as a key cannot be written out"},
      {"return Utils.ToJson({[1/0] = 1})", "the key inf cannot be written out"},
      {"Utils.WriterDecoder('lost.json', {'\\255\\254'})", "not UTF-8"},
      {"Utils.WriterDecoder('twice.json', {[2] = 1, ['2'] = 2, x = 3})", "written twice"},
      // A slip is the interpreter's error, as it would be without the host's methods of numbers.
      {"local n = 5 return n.x", "chunk:1: attempt to index a number value"},
      {"local n = 5 return n:nothing()", "attempt to index a number value"},
      {"return ('abc'):nothing()", "attempt to call method 'nothing' (a nil value)"},
  };
  for (const auto& [misuse, error] : misuses) {
    EXPECT_THAT(Failure(misuse), HasSubstr(error)) << misuse;
  }
  EXPECT_FALSE(_log.Mentions("写入成功")) << "a failed write is never reported as done";
}

TEST_F(Contract, AWrittenTableIsItsJson) {
  const auto written = [this](const char* name) {
    std::ifstream file(_home.Path() / "files" / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  };
  Run("Utils.WriterDecoder('a.json', {k = 1, list = {'x', BitLeftShift(1, 62)}})");
  EXPECT_EQ(written("a.json"), R"({"k":1,"list":["x",4611686018427387904]})");
  EXPECT_TRUE(_log.Mentions("a.json写入成功!!"));
  Run("Utils.WriterDecoder('holes.json', {1, nil, 3, a = 'x'})");
  EXPECT_EQ(written("holes.json"), R"({"1":1,"3":3,"a":"x"})");
  EXPECT_EQ(Run("return Utils.DecodeJson(Utils.ToJson({1, nil, 3, a = 'x'}))['3']"), Value(int64_t{3}));
  EXPECT_EQ(Run("return Utils.ToJson({[BitLeftShift(1, 62)] = 'far', [2] = 'near'})"),
            Value(std::string(R"({"2":"near","4611686018427387904":"far"})")));

  EXPECT_THAT(Failure("Utils.WriterDecoder('bad.json', {'ok', '\\255\\254'})"), HasSubstr("not UTF-8"));
  EXPECT_FALSE(std::filesystem::exists(_home.Path() / "files" / "bad.json"));
  EXPECT_FALSE(_log.Mentions("bad.json写入成功")) << "nothing altered is reported as written";
}

}  // namespace
}  // namespace LuaAdapter
