#include <thread>

#include "script/lua_extension.h"
#include "script/lua_register.h"
#include "script/lua_script.h"
#include "script/script_manifest.h"
#include "support/stage.h"
#include "with_scripts.h"

namespace LuaAdapter {
namespace {

using Engine::Value;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::Pair, testing::StartsWith;

using Manifest = WithScripts;

TEST_F(Manifest, ReadsEachLineAsANameAndAPath) {
  EXPECT_FALSE(ScriptPath::Contains("a"));
  EXPECT_THROW(ScriptPath::GetPath("a"), std::runtime_error) << "no manifest yet";

  Package({{"scripts_p/Manifest.txt", "a=scripts_p/a\r\nb = scripts_p/b\nc=x=y\na=scripts_p/again\n\n"}});
  EXPECT_THAT(ScriptPath::Iterator(), ElementsAre(Pair("a", "scripts_p/again"), Pair("b ", " scripts_p/b")));
  EXPECT_THAT(_log.Warnings(), ElementsAre("3 行有问题！", "5 行有问题！", "6 行有问题！"));

  EXPECT_EQ(ScriptPath::GetPath("missing"), "");
  EXPECT_THAT(_log.Errors(), ElementsAre("Not Found missing Path！"));
  EXPECT_THROW(ScriptPath::GetPath(""), std::invalid_argument);
}

TEST_F(Manifest, AScriptPackageWithoutOneIsRefused) {
  Package({{"scripts_p/Manifest.txt", "a=scripts_p/a"}});
  EXPECT_THROW(Package({{"scripts_p/other.lua", ""}}), std::runtime_error);
  EXPECT_TRUE(ScriptPath::Contains("a")) << "the old manifest stays";
}

using Modules = WithScripts;

TEST_F(Modules, RunAnewOnEveryRequire) {
  Package({{"scripts_p/Manifest.txt", "counter=scripts_p/ui/counter\ndotted=scripts_p.ui.counter"},
           {"scripts_p/ui/counter.lua", "runs = (runs or 0) + 1 return {run = runs}"}});
  EXPECT_EQ(Run("local a, b = require('counter'), require('dotted') return a ~= b and b.run"), Value(int64_t{2}));
  EXPECT_EQ(Run("return _('dotted')"), Value("scripts_p.ui.counter"));
  EXPECT_EQ(Run("return Cache == nil and package.loaded.counter == nil"), Value(true)) << "nothing is cached";
}

TEST_F(Modules, RunTheTextOfTheReplacedPackage) {
  Package({{"scripts_p/Manifest.txt", "edition=scripts_p/edition"}, {"scripts_p/edition.lua", "return {n = 1}"}});
  EXPECT_EQ(Run("return require('edition').n"), Value(int64_t{1}));
  Package({{"scripts_p/Manifest.txt", "edition=scripts_p/edition"}, {"scripts_p/edition.lua", "return {n = 2}"}});
  EXPECT_EQ(Run("return require('edition').n"), Value(int64_t{2}));
}

TEST_F(Modules, ThatFailOrGiveNoTableGiveNil) {
  Package({{"scripts_p/Manifest.txt", "number=scripts_p/number\nbroken=scripts_p/broken\nfails=scripts_p/fails"},
           {"scripts_p/number.lua", "return 5"},
           {"scripts_p/broken.lua", "return {"},
           {"scripts_p/fails.lua", "local t = nil\nreturn t.x"}});
  EXPECT_EQ(LuaScript::RequireModule("scripts_p/number", false), Value());
  EXPECT_THAT(_log.Warnings(), ElementsAre("scripts_p/number miss return value!"));

  EXPECT_EQ(Run("return require('broken') == nil and require('fails') == nil"), Value(true));
  EXPECT_THAT(_log.Errors(), ElementsAre(StartsWith("scripts_p/broken.lua:1:"), StartsWith("scripts_p/fails.lua:2:")));

  EXPECT_THROW(LuaScript::RequireModule("scripts_p/none", false), std::out_of_range);
  EXPECT_THAT(Failure("require('unknown')"), StartsWith("chunk:1:"));
}

TEST_F(Modules, LoadAsEditorsSaveThem) {
  Package({{"scripts_p/Manifest.txt", "marked=scripts_p/marked\nheaded=scripts_p/headed\nboth=scripts_p/both"},
           {"scripts_p/marked.lua", "\xEF\xBB\xBFreturn {n = 1}"},
           {"scripts_p/headed.lua", "#!/usr/bin/env lua\r\nreturn {n = 2}"},
           {"scripts_p/both.lua", "\xEF\xBB\xBF# a note\nlocal t = {}\nerror('third line')"},
           {"scripts_p/run.lua", "\xEF\xBB\xBFran = 'yes'"}});
  EXPECT_EQ(Run("return require('marked').n + require('headed').n"), Value(int64_t{3}));
  EXPECT_EQ(Run("dofile('scripts_p/run') return ran"), Value("yes"));
  EXPECT_EQ(Run("return require('both')"), Value());
  EXPECT_THAT(_log.Errors(), ElementsAre("scripts_p/both.lua:3: third line")) << "the lines keep their numbers";
  EXPECT_EQ(Run("return select(2, load('#x\\nreturn 1')) ~= nil"), Value(true)) << "only files skip a first line";
}

TEST_F(Modules, AreTextNeverCompiledCode) {
  const std::string compiled = Run("return string.dump(function() return 1 end)").AsText();
  Package({{"scripts_p/Manifest.txt", "compiled=scripts_p/compiled"}, {"scripts_p/compiled.lua", compiled}});
  EXPECT_EQ(Run("return require('compiled')"), Value());
  EXPECT_THAT(_log.Errors(), ElementsAre(HasSubstr("binary")));
  EXPECT_EQ(Run("local f, error = load(string.dump(function() end), 'dumped', 'b') return error"),
            Value("attempt to load a binary chunk (mode is 't')"));
  EXPECT_EQ(Run("return load('return 7')()"), Value(int64_t{7}));
  EXPECT_EQ(Run("return loadfile == nil and package.loadlib == nil"), Value(true));
  EXPECT_EQ(Run("return select(2, loadstring(string.dump(function() end)))"),
            Value("attempt to load a binary chunk (mode is 't')"));
  EXPECT_EQ(Run("return next(package.loaders) == nil and next(package.searchers) == nil and package.cpath"), Value(""));
}

using Calls = WithScripts;

TEST_F(Calls, IntoScriptsTrapTheirErrors) {
  const Value add = Run("return function(a, b) return a + b end");
  EXPECT_EQ(LuaExtension::FunctionCall(add, int64_t{2}, 3.5), Value(5.5));
  EXPECT_EQ(LuaExtension::FunctionCall(add, "x", true), Value());
  EXPECT_THAT(_log.Errors(), ElementsAre(HasSubstr("attempt to perform arithmetic")));

  EXPECT_EQ(LuaExtension::FunctionCall(Run("return {}")), Value()) << "a table is no function";
  EXPECT_EQ(LuaExtension::FunctionCall(Value(int64_t{1})), Value());

  const Value table =
      Run("local base = {greet = function(self, name) return 'hi ' .. name end}"
          " return setmetatable({}, {__index = base})");
  const Value args[] = {table, Value("you")};
  EXPECT_EQ(LuaExtension::Call(table, "greet", args), Value("hi you"));
  EXPECT_EQ(LuaExtension::GetField(table, "none"), Value());
  EXPECT_THROW(LuaExtension::GetField(table, ""), std::invalid_argument);
  EXPECT_THROW(LuaExtension::GetField(Value(), "greet"), std::invalid_argument);
  EXPECT_THROW(LuaExtension::GetField(Run("return setmetatable({}, {__index = 5})"), "x"), std::invalid_argument);
}

TEST_F(Calls, BecomeHostCallbacksOfAnyShape) {
  const auto twice = Engine::FromValue<std::function<int32_t(int32_t)>>(Run("return function(n) return n * 2 end"));
  EXPECT_EQ(twice(21), 42);
  const auto broken = Engine::FromValue<std::function<int32_t(int32_t)>>(Run("return function(n) error('no') end"));
  EXPECT_EQ(broken(1), 0);
  const auto wrong = Engine::FromValue<std::function<int32_t(int32_t)>>(Run("return function() return 'x' end"));
  EXPECT_EQ(wrong(1), 0);
  EXPECT_THAT(_log.Errors(), ElementsAre(StartsWith("chunk:1: no"), HasSubstr("expected a whole number")));

  // An error inside a callback that the host runs for a script reaches nobody, and the next call works again.
  Run("calls = 0 function tick() calls = calls + 1 if calls == 1 then error('first') end end");
  Run("Utils.Invoker(tick, 0) Utils.Invoker(tick, 0)");
  EXPECT_EQ(Run("return calls"), Value(int64_t{2}));
}

TEST_F(Calls, ReachTheGlobalsPastAnyMetatable) {
  Run("ResourcesLoader = {Load = function() return 'loaded' end}"
      " setmetatable(_G, {__index = function() error('strict') end, __newindex = function() error('strict') end})");
  EXPECT_EQ(LuaScript::Globals("ResourcesLoader").IsNil(), false);
  EXPECT_EQ(LuaScript::Globals("Missing"), Value());
  LuaRegister::RegisterGlobal("given", Value(int64_t{3}));
  LuaRegister::AddGlobalMethod("Helpers", "four", Value(int64_t{4}));
  EXPECT_EQ(Run("return rawget(_G, 'given') + rawget(_G, 'Helpers').four"), Value(int64_t{7}));
  EXPECT_EQ(LuaScript::GetCache(LuaScript::GetCustomLoaded(), "a/b.lua"), Value());
  EXPECT_EQ(LuaScript::GetLoaded().IsNil(), false);
}

TEST_F(Calls, StayOnTheMainThread) {
  auto held = std::make_optional(Run("return function() return 1 end"));
  std::thread([&] {
    EXPECT_THROW(LuaScript::Call(*held, {}), std::logic_error);
    held.reset();
  }).join();
  StepFrames(2);
  EXPECT_EQ(Run("collectgarbage() return 2"), Value(int64_t{2}));
}

}  // namespace
}  // namespace LuaAdapter
