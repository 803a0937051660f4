// Script coroutines run over frames: each yield names what to wait for.
#include <fmt/format.h>

#include <charconv>

#include "engine/core/log.h"
#include "foundation/updateable.h"
#include "script/lua_extension.h"
#include "script/lua_factory.h"
#include "script/lua_globals.h"
#include "script/lua_script.h"
#include "script/stack.h"

using namespace Engine;
using namespace LuaAdapter;

namespace Register {
namespace {

using Results = std::vector<Value>;

// Lua collects a thread that nothing refers to, so the caller must hold the coroutine object for
// as long as it uses the pointer.
lua_State* ThreadOf(const ScriptObject& coroutine) {
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  coroutine.Push(state);
  return lua_tothread(state, -1);
}

// A coroutine that has finished or failed.
bool IsDead(lua_State* thread) { return lua_status(thread) != LUA_YIELD; }

// What the coroutine yielded or returned, or nothing when it failed, which is logged.
std::optional<Results> Resume(lua_State* thread, const Results& args, lua_State* from) {
  const bool fresh = lua_status(thread) == LUA_OK;
  // A finished thread has the status LUA_OK like one not yet started, but its stack is empty,
  // whereas a new one still has its function there. Resuming the finished one gives no values
  // instead of an error.
  if (fresh && lua_gettop(thread) == 0) return Results();
  lua_checkstack(thread, static_cast<int>(args.size()) + 1);
  for (const Value& arg : args) Push(thread, arg);
  const int status = lua_resume(thread, from, static_cast<int>(args.size()));
  if (status != LUA_OK && status != LUA_YIELD) {
    LogScriptError(thread);
    lua_settop(thread, 0);
    return std::nullopt;
  }
  Results results;
  for (int i = 1; i <= lua_gettop(thread); ++i) results.push_back(Read(thread, i));
  // The values must be off the thread's stack before the next resume, which counts on finding only
  // its own arguments there.
  lua_settop(thread, 0);
  return results;
}

// A lone value names a command only when it is a text, so yielding 1.5 alone gives an empty
// command. With a second value, the first is turned into text: 1.5 gives "1.5" and true gives
// "True", and Obey then refuses both.
std::string CommandOf(const Results& results) {
  if (results.empty()) return "";
  if (results.size() == 1) return results[0].If<std::string>() ? results[0].AsText() : "";
  const Value& first = results[0];
  if (const auto* text = first.If<std::string>()) return *text;
  if (const auto* number = first.If<int64_t>()) return fmt::to_string(*number);
  if (const auto* number = first.If<double>()) return fmt::format("{}", *number);
  if (const auto* flag = first.If<bool>()) return *flag ? "True" : "False";
  return "";
}

// Spaces around the number and a leading plus sign are allowed, and it must fit 32 bits: " +12 "
// passes, while "12a" and "3000000000" do not.
bool IsWholeNumber(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  if (text.starts_with('+')) text.remove_prefix(1);
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

const Value& Second(const Results& results, const std::string& command) {
  if (results.size() < 2) throw std::invalid_argument(command + " needs a second value");
  return results[1];
}

// Waits as the results say. False when the routine is to end.
Routine Obey(Results results, std::shared_ptr<bool> goOn) {
  const std::string command = CommandOf(results);
  if (command == "Break") {
    *goOn = false;
  } else if (command == "WaitForSeconds") {
    const WaitSeconds wait{FromValue<float>(Second(results, command))};
    co_await wait;
  } else if (command == "WaitUntil") {
    const Value check = Second(results, command);
    // Anything else would never turn true, and the routine would wait for ever in silence.
    if (!dynamic_cast<const ScriptFunction*>(check.GetObject())) check.Refuse("a function for " + command);
    const WaitUntil until{[check] { return LuaExtension::FunctionCall(check) == Value(true); }};
    co_await until;
  } else if (command == "WebRequestAsyncOperation") {
    const Ref<Operation> operation = FromValue<Ref<Operation>>(Second(results, command));
    if (!operation) throw std::invalid_argument(command + " needs an operation");
    co_await operation;
  } else if (command.empty() || command == "Null" || IsWholeNumber(command)) {
    // The size of a number does not matter: "30" waits one frame, as "1" does.
    co_await NextFrame{};
  } else {
    throw std::domain_error(command);
  }
}

}  // namespace

// Alternates between resuming the thread and waiting as its values say. The parameter holds the
// coroutine object, which keeps the thread alive over the waits. Only the first resume can come
// from a running script, so the later ones pass no resuming state.
Routine LuaGlobals::Coroutine(Ref<ScriptObject> coroutine, std::vector<Value> args, lua_State* from) {
  lua_State* thread = ThreadOf(*coroutine);
  // Obey gives no value back, so it reports a Break through this shared flag.
  const auto goOn = std::make_shared<bool>(true);
  std::optional<Results> results = Resume(thread, args, from);
  if (!results) co_return;
  if (results->empty()) co_await NextFrame{};
  for (;;) {
    auto waiting = Obey(*results, goOn);
    co_await waiting;
    // The end is tested after the wait, so returned values are obeyed too: a function that returns
    // "WaitForSeconds" and 2 still waits two seconds before the routine ends.
    if (!*goOn || IsDead(thread)) co_return;
    results = Resume(thread, {}, nullptr);
    if (!results) co_return;
    if (results->empty()) {
      co_await NextFrame{};
      co_return;
    }
  }
}

Value LuaGlobals::NewCoroutine(const Value& closure, Arguments args, lua_State* from) {
  const Value coroutine = LuaFactory::CreateCoroutine(closure);
  const Ref<ScriptObject> held(dynamic_cast<ScriptObject*>(coroutine.GetObject()));
  // The arguments are copied into a vector, as the routine can run on after the caller's view of
  // them is gone.
  const Handle<RoutineRun> run = Updateable::RunCoroutine(Coroutine(held, {args.begin(), args.end()}, from));
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  lua_createtable(state, 0, 2);
  Push(state, coroutine);
  lua_setfield(state, -2, "LuaCoroutine");
  Push(state, ToValue(run));
  lua_setfield(state, -2, "HostCoroutine");
  return Read(state, -1);
}

// Takes the table that NewCoroutine gives. A missing part is only logged, and it is the host's run
// that is closed; the Lua thread is not touched here.
void LuaGlobals::StopCoroutine(const Value& table) {
  if (table.IsNil()) return LogWarning("table is nil");
  const Value host = LuaExtension::GetField(table, "HostCoroutine");
  if (host.IsNil()) return LogWarning("HostCoroutine is nil");
  auto* run = dynamic_cast<RoutineRun*>(host.GetObject());
  if (!run) return LogWarning("coroutine is null");
  Updateable::CloseCoroutine(Handle<RoutineRun>(run));
}

}  // namespace Register
