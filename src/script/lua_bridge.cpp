/*
 * Reaches into a script global table from the host: Class captures the global, and CallMethod and
 * FieldValue each fetch one entry of it through PushEntry, under a stack guard that also covers
 * the throwing paths. A nil global gives nil without touching the stack. LuaMessage stands apart
 * from the interpreter and turns a byte string into its length-prefixed form and back.
 */
#include "script/lua_bridge.h"

#include "script/lua_script.h"
#include "script/stack.h"

using namespace Engine;
using namespace LuaAdapter;

namespace Bridge {
namespace {

constexpr int kLongestLength = 10;

// Leaves the table and its own entry of that name on the stack, or throws.
void PushEntry(lua_State* state, const Value& object, const std::string& name) {
  Push(state, object);
  if (!lua_istable(state, -1)) throw std::invalid_argument("the script global is not a table");
  lua_pushlstring(state, name.data(), name.size());
  lua_rawget(state, -2);
}

}  // namespace

LuaBridge LuaBridge::Class(const std::string& name) { return {LuaScript::Globals(name)}; }

Value LuaBridge::CallMethod(const std::string& name, Arguments args) const {
  if (mObject.IsNil()) return {};
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  PushEntry(state, mObject, name);
  if (!lua_isfunction(state, -1)) throw std::invalid_argument("the script global has no function " + name);
  // The stack holds the table and then the function; the insert swaps them, so the table becomes
  // the first argument, which the + 1 below counts.
  lua_insert(state, -2);
  for (const Value& arg : args) Push(state, arg);
  if (lua_pcall(state, static_cast<int>(args.size()) + 1, 1, 0) != LUA_OK) {
    const char* message = lua_tostring(state, -1);
    throw std::runtime_error(message ? message : "the script failed");
  }
  return Read(state, -1);
}

Value LuaBridge::FieldValue(const std::string& name) const {
  if (mObject.IsNil()) return {};
  lua_State* state = LuaScript::Script();
  const StackGuard guard(state);
  PushEntry(state, mObject, name);
  return Read(state, -1);
}

void LuaMessage::MergeFrom(std::span<const uint8_t>& input) {
  uint64_t length = 0;
  size_t used = 0;
  // Seven bits per byte, lowest group first, until a byte without the high bit. The bytes AC 02
  // give 0x2C + (2 << 7) = 300.
  for (int shift = 0;; shift += 7, ++used) {
    if (used >= input.size() || used >= kLongestLength) throw std::out_of_range("the message's length is cut short");
    length |= static_cast<uint64_t>(input[used] & 0x7f) << shift;
    if (!(input[used] & 0x80)) break;
  }
  ++used;
  // Subtracting on this side cannot wrap, as used is at most input.size() here, whereas used +
  // length could overflow for a huge length.
  if (length > input.size() - used) throw std::out_of_range("the message is cut short");
  Data.assign(input.begin() + static_cast<ptrdiff_t>(used), input.begin() + static_cast<ptrdiff_t>(used + length));
  input = input.subspan(used + length);
}

void LuaMessage::WriteTo(std::vector<uint8_t>& output) const {
  uint64_t length = Data.size();
  do {
    output.push_back(static_cast<uint8_t>((length & 0x7f) | (length > 0x7f ? 0x80 : 0)));
    length >>= 7;
  } while (length);
  output.insert(output.end(), Data.begin(), Data.end());
}

}  // namespace Bridge
