#include "script/lua_script.h"

#include <fmt/format.h>

#include <filesystem>
#include <thread>

#include "content/packages/hu_resources.h"
#include "engine/assets/asset.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "foundation/strings.h"
#include "foundation/updateable.h"
#include "script/binder.h"
#include "script/lua_globals.h"
#include "script/stack.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

CustomScriptLoader& Loader() {
  static auto& loader = *new CustomScriptLoader({"Scripts"});
  return loader;
}

std::optional<std::map<std::string, std::string>>& Manifest() {
  static auto& manifest = *new std::optional<std::map<std::string, std::string>>;
  return manifest;
}

// Each module's text compiled once: a module runs anew on every require, but its text need not be read anew.
struct Compiled {
  std::string text;
  int function;
};

std::map<std::string, Compiled>& CompiledModules() {
  static auto& modules = *new std::map<std::string, Compiled>;
  return modules;
}

// The key of "Cache" and "package.loaded".
std::string KeyOf(const std::string& fileName) { return std::filesystem::path(fileName).stem().string(); }

std::string_view TrimSpace(std::string_view line) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const size_t first = line.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kSpace) - first + 1);
}

// Compiles text only: a package may carry scripts, never compiled code.
bool LoadText(lua_State* state, const std::string& text, const std::string& chunkName) {
  return luaL_loadbufferx(state, text.data(), text.size(), chunkName.c_str(), "t") == LUA_OK;
}

// Leaves the module's function on the stack, or its error. The text of a replaced package is compiled again.
bool PushCompiled(lua_State* state, const std::string& file, const std::string& text) {
  auto& modules = CompiledModules();
  const auto known = modules.find(file);
  if (known != modules.end() && known->second.text == text) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, known->second.function);
    return true;
  }
  if (!LoadText(state, text, "@" + file + ".lua")) return false;
  lua_pushvalue(state, -1);
  const int function = luaL_ref(state, LUA_REGISTRYINDEX);
  if (known != modules.end()) {
    luaL_unref(state, LUA_REGISTRYINDEX, known->second.function);
    modules.erase(known);
  }
  modules.emplace(file, Compiled{text, function});
  return true;
}

// The script's "load", which takes no compiled code whatever mode it is asked for.
int LoadTextOnly(lua_State* state) {
  const int given = lua_gettop(state);
  lua_settop(state, 4);
  lua_getfield(state, LUA_REGISTRYINDEX, "jadegate.load");
  lua_pushvalue(state, 1);
  lua_pushvalue(state, 2);
  lua_pushliteral(state, "t");
  // An environment that is given, even as nil, replaces the global one.
  if (given >= 4) lua_pushvalue(state, 4);
  lua_call(state, given >= 4 ? 4 : 3, LUA_MULTRET);
  return lua_gettop(state) - 4;
}

int DoFileForScript(lua_State* state) {
  const std::string file = luaL_checkstring(state, 1);
  const std::string text = Loader().LoadFile(Loader().ResolveModuleName(file));
  if (!LoadText(state, text, "@" + file)) return lua_error(state);
  lua_call(state, 0, LUA_MULTRET);
  return lua_gettop(state) - 1;
}

lua_State* NewState() {
  lua_State* state = luaL_newstate();
  if (!state) throw std::bad_alloc();
  luaL_openlibs(state);
  Binder::Install(state);

  // Code comes from the packages alone, and as text.
  lua_getglobal(state, "load");
  lua_setfield(state, LUA_REGISTRYINDEX, "jadegate.load");
  lua_pushcfunction(state, LoadTextOnly);
  lua_setglobal(state, "load");
  // The older name of "load", which the interpreter keeps for old scripts, is the same gate.
  lua_getglobal(state, "loadstring");
  if (!lua_isnil(state, -1)) {
    lua_pushcfunction(state, LoadTextOnly);
    lua_setglobal(state, "loadstring");
  }
  lua_pop(state, 1);
  lua_pushcfunction(state, Binder::Guarded<DoFileForScript>);
  lua_setglobal(state, "dofile");
  lua_pushnil(state);
  lua_setglobal(state, "loadfile");
  // No searcher is left, under either of its names: the one of native libraries would load machine code.
  lua_getglobal(state, "package");
  lua_pushnil(state);
  lua_setfield(state, -2, "loadlib");
  lua_newtable(state);
  lua_pushvalue(state, -1);
  lua_setfield(state, -3, "searchers");
  lua_setfield(state, -2, "loaders");
  lua_pushliteral(state, "");
  lua_setfield(state, -2, "cpath");
  lua_pop(state, 1);

  // The rest of the debug library reaches past every check of the host: the registry, metatables, upvalues.
  lua_getglobal(state, "debug");
  lua_createtable(state, 0, 2);
  for (const char* kept : {"traceback", "getinfo"}) {
    lua_getfield(state, -2, kept);
    lua_setfield(state, -2, kept);
  }
  lua_setglobal(state, "debug");
  lua_pop(state, 1);
  return state;
}

// The value on top of the stack, taken off it.
Value Take(lua_State* state) {
  Value value = Read(state, -1);
  lua_pop(state, 1);
  return value;
}

void PushTable(lua_State* state, const Value& table, const char* what) {
  Push(state, table);
  if (!lua_istable(state, -1)) throw std::invalid_argument(what);
}

// Pushes the entry of the table at the top, made an empty table when it is none. Raw, as every access of the host
// to the globals: a script may give them a metatable.
void PushOwnTable(lua_State* state, const std::string& key) {
  lua_pushlstring(state, key.data(), key.size());
  lua_rawget(state, -2);
  if (lua_istable(state, -1)) return;
  lua_pop(state, 1);
  lua_newtable(state);
  lua_pushlstring(state, key.data(), key.size());
  lua_pushvalue(state, -2);
  lua_rawset(state, -4);
}

// The thread that made the interpreter, which alone may use it.
std::thread::id& ScriptThread() {
  static std::thread::id thread;
  return thread;
}

}  // namespace

lua_State* LuaScript::Script() {
  static lua_State* state = nullptr;
  if (!state) {
    ScriptThread() = std::this_thread::get_id();
    state = NewState();
    SetSearchPath({"?", "?.lua"});
    Register::LuaGlobals::Init();
  }
  return state;
}

Value LuaScript::RequireModule(const std::string& fileName, bool cache) {
  if (cache) {
    Value cached = GetCache(GetCustomLoaded(), fileName);
    if (!cached.IsNil()) return cached;
  }
  lua_State* state = Script();
  const std::string file = Loader().ResolveModuleName(fileName);
  const std::string text = Loader().LoadFile(file);

  const StackGuard guard(state);
  if (!PushCompiled(state, file, text) || lua_pcall(state, 0, 1, 0) != LUA_OK) {
    LogScriptError(state);
    return {};
  }
  if (!lua_istable(state, -1)) {
    LogWarning(fileName + " miss return value!");
    return {};
  }
  Value table = Take(state);
  if (cache) SetCustomLoaded(GetCustomLoaded(), fileName, table);
  return table;
}

void LuaScript::SetSearchPath(const std::vector<std::string>& paths) {
  std::vector<std::string> patterns;
  for (const std::string& joined : paths) {
    for (std::string& pattern : Strings::SplitOld(joined, ";")) patterns.push_back(std::move(pattern));
  }
  Loader().ModulePaths = std::move(patterns);
}

Value LuaScript::Globals(const std::string& name) {
  lua_State* state = Script();
  const StackGuard guard(state);
  lua_pushglobaltable(state);
  lua_pushlstring(state, name.data(), name.size());
  lua_rawget(state, -2);
  return Take(state);
}

std::optional<Value> LuaScript::DoString(const std::string& code, const std::string& chunkName) {
  try {
    return Execute(code, chunkName);
  } catch (const ScriptError& error) {
    LogError(error.what());
  }
  return std::nullopt;
}

Value LuaScript::Execute(const std::string& code, const std::string& chunkName) {
  lua_State* state = Script();
  const StackGuard guard(state);
  if (!LoadText(state, code, chunkName.starts_with('@') ? chunkName : "=" + chunkName) ||
      lua_pcall(state, 0, 1, 0) != LUA_OK) {
    const char* message = lua_tostring(state, -1);
    throw ScriptError(message ? message : "the script failed with no message");
  }
  return Take(state);
}

std::optional<Value> LuaScript::DoFile(const std::string& fileName) {
  Script();
  const std::string file = Loader().ResolveModuleName(fileName);
  return DoString(Loader().LoadFile(file), "@" + file + ".lua");
}

Value LuaScript::GetLoaded() {
  lua_State* state = Script();
  const StackGuard guard(state);
  lua_pushglobaltable(state);
  PushOwnTable(state, "package");
  PushOwnTable(state, "loaded");
  return Take(state);
}

void LuaScript::SetLoaded(const Value& loaded, const std::string& fileName, const Value& value) {
  SetCustomLoaded(loaded, fileName, value);
}

Value LuaScript::GetCustomLoaded() {
  lua_State* state = Script();
  const StackGuard guard(state);
  lua_pushglobaltable(state);
  PushOwnTable(state, "Cache");
  return Take(state);
}

Value LuaScript::GetCache(const Value& loaded, const std::string& fileName) {
  lua_State* state = Script();
  const StackGuard guard(state);
  PushTable(state, loaded, "table");
  const std::string key = KeyOf(fileName);
  lua_pushlstring(state, key.data(), key.size());
  lua_rawget(state, -2);
  return Take(state);
}

void LuaScript::SetCustomLoaded(const Value& loaded, const std::string& fileName, const Value& value) {
  lua_State* state = Script();
  const StackGuard guard(state);
  PushTable(state, loaded, "table");
  const std::string key = KeyOf(fileName);
  lua_pushlstring(state, key.data(), key.size());
  Push(state, value);
  lua_rawset(state, -3);
}

Value LuaScript::Call(const Value& function, Arguments arguments) {
  if (function.IsNil()) throw std::invalid_argument("function");
  lua_State* state = Script();
  if (std::this_thread::get_id() != ScriptThread()) throw std::logic_error("scripts run on the main thread only");
  const StackGuard guard(state);
  if (!lua_checkstack(state, static_cast<int>(std::min<size_t>(arguments.size(), 1000)) + 2)) {
    throw std::length_error("too many arguments for a script");
  }
  Push(state, function);
  for (const Value& argument : arguments) Push(state, argument);
  if (lua_pcall(state, static_cast<int>(arguments.size()), 1, 0) != LUA_OK) {
    LogScriptError(state);
    return {};
  }
  return Take(state);
}

void ScriptPath::LoadManifest() {
  const auto asset = HotUpdate::HUResources::Load<TextAsset>(HotUpdate::HUResources::ManifestPath);
  if (!asset) throw std::runtime_error("Not Found Manifest");
  auto& manifest = Manifest().emplace();
  const std::vector<std::string> lines = Strings::SplitOld(asset->text, "\n");
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> parts = Strings::SplitOld(TrimSpace(lines[i]), "=");
    if (parts.size() == 2) {
      manifest[parts[0]] = parts[1];
    } else {
      LogWarning(fmt::format("{} 行有问题！", i + 1));
    }
  }
}

std::string ScriptPath::GetPath(const std::string& name) {
  if (name.empty()) throw std::invalid_argument("name");
  if (!Manifest()) throw std::runtime_error("Not Load Manifest");
  const auto found = Manifest()->find(name);
  if (found != Manifest()->end()) return found->second;
  LogError("Not Found " + name + " Path！");
  return "";
}

bool ScriptPath::Contains(const std::string& name) { return Manifest() && Manifest()->contains(name); }

std::map<std::string, std::string> ScriptPath::Iterator() { return Manifest().value_or(decltype(Iterator())()); }

std::string CustomScriptLoader::LoadFile(const std::string& file) const {
  const auto asset = HotUpdate::HUResources::Load<TextAsset>(file + ".lua");
  if (!asset) throw std::out_of_range(file);
  return asset->text;
}

std::string CustomScriptLoader::ResolveModuleName(const std::string& name) const {
  std::string module = name;
  std::ranges::replace(module, '.', '/');
  for (const std::string& pattern : ModulePaths) {
    std::string candidate = pattern;
    for (size_t at = candidate.find('?'); at != std::string::npos; at = candidate.find('?', at + module.size())) {
      candidate.replace(at, 1, module);
    }
    if (ScriptFileExists(candidate)) return candidate;
  }
  return module;
}

namespace LuaExtension {

Value FunctionCall(const Value& function, Arguments arguments) {
  if (!dynamic_cast<const ScriptFunction*>(function.GetObject())) return {};
  return LuaScript::Call(function, arguments);
}

Value Call(const Value& table, const std::string& method, Arguments arguments) {
  const Value function = GetField(table, method);
  return function.IsNil() ? Value() : FunctionCall(function, arguments);
}

Value GetField(const Value& table, const std::string& filedName) {
  if (!dynamic_cast<const ScriptObject*>(table.GetObject())) throw std::invalid_argument("table");
  if (filedName.empty()) throw std::invalid_argument("filedName");
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  PushTable(state, table, "table");
  // A table's own entry, else its metatable's "__index" table's, and so on.
  for (int step = 0; step < 100; ++step) {
    lua_pushlstring(state, filedName.data(), filedName.size());
    lua_rawget(state, -2);
    if (!lua_isnil(state, -1)) return Take(state);
    lua_pop(state, 1);
    if (!lua_getmetatable(state, -1)) return {};
    lua_pushliteral(state, "__index");
    lua_rawget(state, -2);
    if (lua_isnil(state, -1)) return {};
    if (!lua_istable(state, -1)) throw std::invalid_argument("table");
  }
  throw std::invalid_argument("table");
}

}  // namespace LuaExtension

namespace {

class HostFunction final : public Callable {
 public:
  explicit HostFunction(std::function<Value(Arguments)> function) : _function(std::move(function)) {}
  Value Call(Arguments arguments) override { return _function(arguments); }

 private:
  std::function<Value(Arguments)> _function;
};

}  // namespace

namespace LuaFactory {

Value NewTable(Arguments values) {
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  lua_createtable(state, static_cast<int>(values.size()), 0);
  for (size_t i = 0; i < values.size(); ++i) {
    Push(state, values[i]);
    lua_rawseti(state, -2, static_cast<int>(i + 1));
  }
  return Take(state);
}

Value FromObject(const Value& object) { return object; }

Value NewCallback(std::function<Value(Arguments)> function) {
  return Value(Ref<Shared>(new HostFunction(std::move(function))));
}

Value CreateCoroutine(const Value& closure) {
  if (!dynamic_cast<const ScriptFunction*>(closure.GetObject())) throw std::invalid_argument("closure");
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  lua_State* thread = lua_newthread(state);
  Push(thread, closure);
  return Take(state);
}

}  // namespace LuaFactory

namespace LuaRegister {

void RegisterGlobal(const std::string& name, const Value& value) {
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  lua_pushglobaltable(state);
  lua_pushlstring(state, name.data(), name.size());
  Push(state, value);
  lua_rawset(state, -3);
}

void AddGlobalMethod(const std::string& name, const std::string& key, const Value& value) {
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  lua_pushglobaltable(state);
  PushOwnTable(state, name);
  lua_pushlstring(state, key.data(), key.size());
  Push(state, value);
  lua_rawset(state, -3);
}

void RegisterType(const Type& type, const std::string& shortName) { RegisterGlobal(shortName, Value(&type)); }

void RegisterType(const Type& type) { RegisterType(type, type.ShortName()); }

void RegisterExtensionType(const Type& type) {
  Binder::AddExtensionClass(LuaScript::Script(), type);
  RegisterType(type);
}

}  // namespace LuaRegister

ScriptObject::ScriptObject(lua_State* state) : _reference(luaL_ref(state, LUA_REGISTRYINDEX)) {}

ScriptObject::~ScriptObject() {
  // A callback may end on a worker; the interpreter then lets go of the value on its own thread.
  if (std::this_thread::get_id() != ScriptThread()) {
    Updateable::Add([reference = _reference] { luaL_unref(LuaScript::Script(), LUA_REGISTRYINDEX, reference); });
  } else {
    luaL_unref(LuaScript::Script(), LUA_REGISTRYINDEX, _reference);
  }
}

void ScriptObject::Push(lua_State* state) const { lua_rawgeti(state, LUA_REGISTRYINDEX, _reference); }

std::string ScriptObject::Kind() const {
  // An error may be worded on a worker, where the interpreter is not to be touched.
  if (std::this_thread::get_id() != ScriptThread()) return "a script's value";
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  Push(state);
  switch (lua_type(state, -1)) {
    case LUA_TTABLE: return "a table";
    case LUA_TTHREAD: return "a coroutine";
    default: return std::string("a script's ") + luaL_typename(state, -1);
  }
}

Value ScriptObject::Contents() const {
  if (std::this_thread::get_id() != ScriptThread()) throw std::logic_error("scripts run on the main thread only");
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  Push(state);
  return ReadContents(state, -1);
}

Value ScriptFunction::Call(Arguments arguments) { return LuaScript::Call(Value(Ref<Shared>(this)), arguments); }

void ScriptFunction::Ask(Arguments arguments, const std::function<void(const Value&)>& take) {
  const Value answer = Call(arguments);
  if (answer.IsNil()) return;
  // An answer of the wrong kind fails as the script would, and the host goes on with its default.
  Guard("a script's answer", [&] { take(answer); });
}

}  // namespace LuaAdapter

namespace LuaAdapter {

DESCRIBE_NAMESPACE("LuaAdapter::ScriptPath") {
  type.Static("LoadManifest", ScriptPath::LoadManifest).Static("GetPath", ScriptPath::GetPath);
  type.Static("Contains", ScriptPath::Contains).Static("Iterator", ScriptPath::Iterator);
}

}  // namespace LuaAdapter
