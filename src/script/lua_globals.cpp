/*
 * Holds the registry of types and object factories by short name, and the host functions that
 * scripts call as globals. Init fills these through the lists stored by SetLists, or installs just
 * the host functions when there is no script list. The script-facing functions take arguments from
 * the Lua stack, pass them to a LuaGlobals operation or a host object, and push what comes back.
 */
#include "script/lua_globals.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "script/binder.h"
#include "script/lua_factory.h"
#include "script/lua_register.h"
#include "script/lua_script.h"
#include "script/script_manifest.h"
#include "script/stack.h"
#include "wire/binary_reader.h"
#include "wire/binary_writer.h"

using namespace Engine;
using namespace LuaAdapter;

namespace Register {
namespace {

struct Registry {
  LuaGlobals::Lists lists;
  std::map<std::string, const Type*> m_nameMap;
  std::map<std::string, LuaGlobals::ObjectFactory> m_objectFactory;
};

Registry& TheRegistry() {
  // Allocated once and not destroyed, so it stays usable for code that runs while other static
  // objects are torn down at exit.
  static auto& registry = *new Registry;
  return registry;
}

std::vector<Value> ArgumentsFrom(lua_State* state, int first) {
  std::vector<Value> arguments;
  // Takes everything from `first` to the top. With three values on the stack and `first` 2 it
  // gives the second and third, and with one value it gives an empty list.
  for (int i = first; i <= lua_gettop(state); ++i) arguments.push_back(Read(state, i));
  return arguments;
}

std::string TextAt(lua_State* state, int index, const char* what) {
  const Value value = Read(state, index);
  if (!value.If<std::string>()) value.Refuse(fmt::format("a text as the {}", what));
  return value.AsText();
}

int ScriptTypeOf(lua_State* state) {
  Push(state, LuaGlobals::TypeOf(TextAt(state, 1, "type's name")));
  return 1;
}

int ScriptNewObject(lua_State* state) {
  const std::vector<Value> arguments = ArgumentsFrom(state, 2);
  Push(state, LuaGlobals::NewObject(TextAt(state, 1, "type's name"), arguments));
  return 1;
}

int ScriptStartCoroutine(lua_State* state) {
  // Checked before the vector exists, since a Lua error may leave by longjmp and would then skip
  // the vector's destructor.
  luaL_checktype(state, 1, LUA_TFUNCTION);
  const std::vector<Value> arguments = ArgumentsFrom(state, 2);
  Push(state, LuaGlobals::NewCoroutine(Read(state, 1), arguments, state));
  return 1;
}

int ScriptStopCoroutine(lua_State* state) {
  LuaGlobals::StopCoroutine(Read(state, 1));
  return 0;
}

int ScriptNewBinaryReader(lua_State* state) {
  const Value bytes = Read(state, 1);
  // Without an array the reader has nothing to read, and fails at its first read.
  if (bytes.IsNil()) {
    Push(state,
         ToValue(MakeRef<Serializer::BinaryReader>(std::span<const uint8_t>(), Serializer::ByteOrder::LittleEndian)));
    return 1;
  }
  // The reader reads the script's own array, and keeps it.
  auto& box = Convert<Bytes>::Unwrap(bytes);
  // The span points into the array's storage, so the reader needs the reference in the last
  // argument: without it, the script could drop the array while the reader still reads it.
  Push(state,
       ToValue(MakeRef<Serializer::BinaryReader>(box.content, Serializer::ByteOrder::LittleEndian, Ref<Shared>(&box))));
  return 1;
}

int ScriptNewBinaryWriter(lua_State* state) {
  Push(state, ToValue(MakeRef<Serializer::BinaryWriter>(Serializer::ByteOrder::LittleEndian)));
  return 1;
}

uint64_t WholeAt(lua_State* state, int index) { return FromValue<uint64_t>(Read(state, index)); }
// Shifting a 64-bit number by 64 or more is undefined in C++, so the count is cut to 0 to 63. A
// count of 65 shifts by 1, and -1 shifts by 63.
int CountAt(lua_State* state, int index) { return FromValue<int32_t>(Read(state, index)) & 63; }

int ScriptBitLeftShift(lua_State* state) {
  Push(state, ToValue(WholeAt(state, 1) << CountAt(state, 2)));
  return 1;
}

int ScriptBitRightShift(lua_State* state) {
  // The number is unsigned, so zeros come in from the left.
  Push(state, ToValue(WholeAt(state, 1) >> CountAt(state, 2)));
  return 1;
}

int ScriptBitOr(lua_State* state) {
  Push(state, ToValue(WholeAt(state, 1) | WholeAt(state, 2)));
  return 1;
}

int ScriptBitAnd(lua_State* state) {
  Push(state, ToValue(WholeAt(state, 1) & WholeAt(state, 2)));
  return 1;
}

int ScriptPrint(lua_State* state) {
  std::string line;
  // The top is read again on each pass, so DebugText has to leave the stack at the height it
  // found. Without arguments an empty line is logged.
  for (int i = 1; i <= lua_gettop(state); ++i) {
    if (i > 1) line += ' ';
    line += Binder::DebugText(state, i);
  }
  LogInfo(line);
  return 0;
}

int ScriptPathOf(lua_State* state) {
  const std::string path = ScriptPath::GetPath(TextAt(state, 1, "script's name"));
  lua_pushlstring(state, path.data(), path.size());
  return 1;
}

int ScriptRequire(lua_State* state) {
  Push(state, LuaScript::RequireModule(ScriptPath::GetPath(TextAt(state, 1, "script's name")), false));
  return 1;
}

// Keeps the description that HostFunctions lists beside the function that RegisterScriptGlobals
// installs, so one entry in the table below serves both.
struct HostGlobal {
  LuaGlobals::Function about;
  lua_CFunction function;
};

// The functions can throw, as TextAt does through Refuse, and a C++ exception must not cross the
// interpreter's C frames. A new entry needs the Binder::Guarded wrapper as well.
constexpr HostGlobal kHostGlobals[] = {
    {{"typeof", "typeof(name): the type registered under the short name, or nil"}, Binder::Guarded<ScriptTypeOf>},
    {{"StartCoroutine",
      "StartCoroutine(function, ...): starts the function as a routine; gives what StopCoroutine takes"},
     Binder::Guarded<ScriptStartCoroutine>},
    {{"StopCoroutine", "StopCoroutine(routine): stops what StartCoroutine gave"}, Binder::Guarded<ScriptStopCoroutine>},
    {{"NewObject", "NewObject(name, ...): an object of the registered type from the values; nil without a factory"},
     Binder::Guarded<ScriptNewObject>},
    {{"NewBinaryReader", "NewBinaryReader(bytes): a little-endian reader of the bytes"},
     Binder::Guarded<ScriptNewBinaryReader>},
    {{"NewBinaryWriter", "NewBinaryWriter(): a little-endian writer"}, Binder::Guarded<ScriptNewBinaryWriter>},
    {{"BitLeftShift", "BitLeftShift(number, count): as 64-bit whole numbers, the count taken modulo 64"},
     Binder::Guarded<ScriptBitLeftShift>},
    {{"BitRightShift", "BitRightShift(number, count): as 64-bit whole numbers, the count taken modulo 64"},
     Binder::Guarded<ScriptBitRightShift>},
    {{"BitOr", "BitOr(a, b): as 64-bit whole numbers"}, Binder::Guarded<ScriptBitOr>},
    {{"BitAnd", "BitAnd(a, b): as 64-bit whole numbers"}, Binder::Guarded<ScriptBitAnd>},
    {{"print", "print(...): the values on one line of the log"}, Binder::Guarded<ScriptPrint>},
    {{"_", "_(name): the path of the script of that name"}, Binder::Guarded<ScriptPathOf>},
    {{"require", "require(name): the table that the script of that name returns, run anew; nil if it fails"},
     Binder::Guarded<ScriptRequire>},
};

}  // namespace

void LuaGlobals::SetLists(Lists lists) { TheRegistry().lists = std::move(lists); }

void LuaGlobals::Init() {
  const Lists& lists = TheRegistry().lists;
  // Without a script list the other lists are not run either, even when they are set. With one,
  // the host functions are not installed here, and that is left to the lists.
  if (!lists.RegisterScriptLib) return RegisterScriptGlobals();
  // The order is fixed: other, engine, script, custom. A later list can thus replace a short name
  // that an earlier one registered.
  for (const Action& list :
       {lists.RegisterOtherLib, lists.RegisterEngineLib, lists.RegisterScriptLib, lists.RegisterCustomLib}) {
    if (list) list();
  }
}

void LuaGlobals::RegisterType(const Type& type, ObjectFactory objectFactory) {
  RegisterType(type, type.ShortName(), std::move(objectFactory));
}

void LuaGlobals::RegisterType(const Type& type, const std::string& shortName, ObjectFactory objectFactory) {
  LuaRegister::RegisterType(type, shortName);
  // The registry keeps a pointer, so the type must outlive it. Registering a short name again
  // replaces both the type and the factory, and an empty factory is stored too, which makes
  // NewObject give nil for that name.
  TheRegistry().m_nameMap[shortName] = &type;
  TheRegistry().m_objectFactory[shortName] = std::move(objectFactory);
}

void LuaGlobals::RegisterExtensionType(const Type& type, ObjectFactory objectFactory) {
  LuaRegister::RegisterExtensionType(type);
  RegisterType(type, std::move(objectFactory));
}

std::vector<LuaGlobals::Function> LuaGlobals::HostFunctions() {
  std::vector<Function> functions;
  for (const HostGlobal& global : kHostGlobals) functions.push_back(global.about);
  return functions;
}

const Type* LuaGlobals::GetType(const std::string& typeName) {
  // The result is dropped. The call makes sure that the interpreter is there before the names are
  // read, as it does in Iterator and NewObject.
  LuaScript::Script();
  const auto& names = TheRegistry().m_nameMap;
  const auto found = names.find(typeName);
  return found == names.end() ? nullptr : found->second;
}

std::map<std::string, const Type*> LuaGlobals::Iterator() {
  LuaScript::Script();
  // The caller gets a copy, so types can be registered while it walks the map.
  return TheRegistry().m_nameMap;
}

Value LuaGlobals::NewObject(const std::string& className, Arguments args) {
  LuaScript::Script();
  const auto& factories = TheRegistry().m_objectFactory;
  const auto found = factories.find(className);
  // A type registered without a factory and an unknown name look the same to the caller: both give
  // nil.
  if (found == factories.end() || !found->second) return {};
  return LuaFactory::FromObject(found->second(args));
}

Value LuaGlobals::TypeOf(const std::string& typeName) {
  const Type* type = GetType(typeName);
  return type ? LuaFactory::FromObject(Value(type)) : Value();
}

void LuaGlobals::RegisterScriptGlobals() {
  lua_State* state = LuaScript::Script();
  for (const HostGlobal& global : kHostGlobals) {
    lua_pushcfunction(state, global.function);
    // Replaces whatever the global held before, such as the standard "print" or "require" if those
    // were loaded.
    lua_setglobal(state, global.about.name);
  }
}

}  // namespace Register
