#include "engine/core/convert.h"
#include "script/lua_register.h"
#include "support/http_server.h"
#include "support/stage.h"
#include "with_scripts.h"

namespace Register {
namespace {

using Engine::Value;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::StartsWith;

class Coroutines : public WithScripts {
 protected:
  // The steps the script has taken so far.
  int64_t Steps() { return Engine::FromValue<int64_t>(Run("return steps")); }
};

TEST_F(Coroutines, WaitAFrameForEveryPlainYield) {
  Run("steps = 0 handle = StartCoroutine(function(a) steps = a coroutine.yield() steps = steps + 1"
      " coroutine.yield(5) steps = steps + 1 coroutine.yield('5') steps = steps + 1 coroutine.yield() steps = 99 end, "
      "1)");
  EXPECT_EQ(Steps(), 1) << "the first step runs at once";
  StepFrames(1);
  EXPECT_EQ(Steps(), 1);
  StepFrames(1);
  EXPECT_EQ(Steps(), 2) << "a first yield of nothing waits two frames";
  StepFrames(1);
  EXPECT_EQ(Steps(), 3);
  StepFrames(1);
  EXPECT_EQ(Steps(), 4);
  StepFrames(5);
  EXPECT_EQ(Steps(), 4) << "a later yield of nothing ends the routine";
  EXPECT_EQ(Run("return coroutine.status(handle.LuaCoroutine)"), Value("suspended"));
}

TEST_F(Coroutines, WaitForTimeOrACondition) {
  Run("steps = 0 checks = 0 StartCoroutine(function() coroutine.yield('WaitForSeconds', 2) steps = 1"
      " coroutine.yield('WaitUntil', function() checks = checks + 1 return checks == 3 end) steps = 2 end)");
  StepSeconds(1.9f);
  EXPECT_EQ(Steps(), 0);
  for (int frame = 0; frame < 10 && Steps() == 0; ++frame) StepFrames(1);
  EXPECT_EQ(Steps(), 1) << "two seconds later";
  StepFrames(2);
  EXPECT_EQ(Steps(), 1);
  StepFrames(1);
  EXPECT_EQ(Steps(), 2) << "on the third check";
}

TEST_F(Coroutines, WaitForAWebRequest) {
  HttpServer server;
  server.Serve("/greeting", "你好");
  LuaAdapter::LuaRegister::RegisterGlobal("url", Value(server.Url("/greeting")));
  Run("StartCoroutine(function() local request = WebRequest.Get(url)"
      " coroutine.yield('WebRequestAsyncOperation', request) answer = request.text end)");
  StepUntil([this] { return !Run("return answer").IsNil(); });
  EXPECT_EQ(Run("return answer"), Value("你好"));
}

TEST_F(Coroutines, EndOnBreakOnStopAndOnFailure) {
  Run("broken = StartCoroutine(function() coroutine.yield('Break') steps = 1 end)");
  Run("stopped = StartCoroutine(function() coroutine.yield() steps = 2 end) StopCoroutine(stopped)");
  Run("StartCoroutine(function() coroutine.yield('Wait') steps = 3 end)");
  Run("StartCoroutine(function() coroutine.yield() error('late') end)");
  StepFrames(5);
  EXPECT_EQ(Run("return steps == nil and coroutine.status(broken.LuaCoroutine)"), Value("suspended"));
  EXPECT_THAT(_log.Errors(), ElementsAre(HasSubstr("Wait"), StartsWith("chunk:1: late")));

  _log.Clear();
  Run("StopCoroutine(nil) StopCoroutine({}) StopCoroutine({HostCoroutine = 1})");
  EXPECT_THAT(_log.Warnings(), ElementsAre("table is nil", "HostCoroutine is nil", "coroutine is null"));
}

TEST_F(Coroutines, RunWhollyWhenTheyNeverYield) {
  Run("steps = 0 done = StartCoroutine(function() steps = 1 end)");
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(Run("return coroutine.status(done.LuaCoroutine)"), Value("dead"));
  StepFrames(3);
  EXPECT_THAT(_log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace Register
