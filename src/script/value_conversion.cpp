#include "script/value_conversion.h"

#include <cmath>
#include <new>

#include "engine/core/describe.h"
#include "script/script_objects.h"
#include "script/whole_numbers.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

// The script value of each host object that scripts hold, so that one object is one value, also as a table key:
// engine objects by their handle's id, which is never used twice, and shared ones by their address.
constexpr const char* kHeldTracked = "jadegate.heldTracked";
constexpr const char* kHeldShared = "jadegate.heldShared";
constexpr const char* kHeldTypes = "jadegate.heldTypes";

constexpr double kTwoTo63 = 9223372036854775808.0;

// The same userdata for the same object while a script holds it.
void PushObject(lua_State* state, const Value& value, const char* held, const void* identity) {
  if (!luaL_getsubtable(state, LUA_REGISTRYINDEX, held)) {
    lua_createtable(state, 0, 1);
    lua_pushliteral(state, "v");
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
  }
  lua_rawgetp(state, -1, identity);
  if (lua_isnil(state, -1)) {
    lua_pop(state, 1);
    PushHost(state, value);
    lua_pushvalue(state, -1);
    lua_rawsetp(state, -3, identity);
  }
  lua_remove(state, -2);
}

Value ReadNumber(lua_State* state, int index, const Type* wanted) {
  const double number = lua_tonumber(state, index);
  if (wanted && wanted->GetKind() == Type::Kind::Real) return Value(number);
  if (number == std::floor(number) && number >= -kTwoTo63 && number < kTwoTo63) {
    return Value(static_cast<int64_t>(number));
  }
  return Value(number);
}

Value ReadTable(lua_State* state, int index, const Type* wanted, int depth) {
  while (wanted && wanted->GetKind() == Type::Kind::Optional) wanted = wanted->Element();
  const Type::Kind kind = wanted ? wanted->GetKind() : Type::Kind::Any;
  if (kind != Type::Kind::List && kind != Type::Kind::Map) {
    lua_pushvalue(state, index);
    return Value(Ref<Shared>(new ScriptObject(state)));
  }
  if (depth >= kDeepestTable) throw ConversionError("the table is nested too deeply");
  luaL_checkstack(state, 4, "reading a table");

  if (kind == Type::Kind::List) {
    Value::List list;
    const size_t length = lua_rawlen(state, index);
    list.reserve(std::min<size_t>(length, 1 << 16));
    for (size_t i = 1; i <= length; ++i) {
      lua_rawgeti(state, index, static_cast<int>(i));
      list.push_back(ReadAt(state, -1, wanted->Element(), depth + 1));
      lua_pop(state, 1);
    }
    return Value(std::move(list));
  }
  Value::Map map;
  lua_pushnil(state);
  while (lua_next(state, index)) {
    Value element = ReadAt(state, -1, wanted->Element(), depth + 1);
    map.emplace_back(ReadAt(state, -2, wanted->Key(), depth + 1), std::move(element));
    lua_pop(state, 1);
  }
  return Value(std::move(map));
}

}  // namespace

HostBox* HostAt(lua_State* state, int index) {
  auto* box = static_cast<HostBox*>(luaL_testudata(state, index, kObjectMeta));
  return box && !box->collected ? box : nullptr;
}

HostBox& HostArgument(lua_State* state, int index) {
  HostBox* box = HostAt(state, index);
  if (!box) throw std::invalid_argument("the host object is gone");
  return *box;
}

void PushHost(lua_State* state, Value value) {
  new (lua_newuserdata(state, sizeof(HostBox))) HostBox{std::move(value)};
  luaL_setmetatable(state, kObjectMeta);
}

Value ReadAt(lua_State* state, int index, const Type* wanted, int depth) {
  index = lua_absindex(state, index);
  switch (lua_type(state, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return {};
    case LUA_TBOOLEAN: return Value(lua_toboolean(state, index) != 0);
    case LUA_TNUMBER: return ReadNumber(state, index, wanted);
    case LUA_TSTRING: {
      size_t length = 0;
      const char* text = lua_tolstring(state, index, &length);
      return Value(std::string(text, length));
    }
    case LUA_TTABLE: return ReadTable(state, index, wanted, depth);
    case LUA_TFUNCTION: lua_pushvalue(state, index); return Value(Ref<Shared>(new ScriptFunction(state)));
    case LUA_TUSERDATA:
      if (const HostBox* host = HostAt(state, index)) return host->value;
      if (const WholeBox* whole = WholeAt(state, index)) {
        return whole->isSigned ? Value(static_cast<int64_t>(whole->bits)) : Value(whole->bits);
      }
      [[fallthrough]];
    default: lua_pushvalue(state, index); return Value(Ref<Shared>(new ScriptObject(state)));
  }
}

void PushAt(lua_State* state, const Value& value, int depth) {
  luaL_checkstack(state, 3, "passing a value");
  struct Pusher {
    void operator()(std::monostate) const { lua_pushnil(state); }
    void operator()(bool flag) const { lua_pushboolean(state, flag); }
    void operator()(int64_t number) const { PushInteger(state, number); }
    void operator()(uint64_t number) const { PushWhole(state, false, number); }
    void operator()(double number) const { lua_pushnumber(state, number); }
    void operator()(const std::string& text) const { lua_pushlstring(state, text.data(), text.size()); }
    void operator()(const Value::List& list) const {
      if (depth >= kDeepestTable) throw ConversionError("the list is nested too deeply");
      lua_createtable(state, static_cast<int>(std::min<size_t>(list.size(), INT32_MAX)), 0);
      for (size_t i = 0; i < list.size(); ++i) {
        PushAt(state, list[i], depth + 1);
        lua_rawseti(state, -2, static_cast<int>(i + 1));
      }
    }
    void operator()(const Value::Map& map) const {
      if (depth >= kDeepestTable) throw ConversionError("the map is nested too deeply");
      lua_createtable(state, 0, static_cast<int>(std::min<size_t>(map.size(), INT32_MAX)));
      for (const auto& [key, element] : map) {
        if (key.IsNil()) continue;
        PushAt(state, key, depth + 1);
        PushAt(state, element, depth + 1);
        lua_rawset(state, -3);
      }
    }
    void operator()(const Handle<Tracked>& handle) const {
      PushObject(state, value, kHeldTracked, reinterpret_cast<const void*>(static_cast<uintptr_t>(handle.Id())));
    }
    void operator()(const Ref<Shared>& shared) const {
      if (const auto* object = dynamic_cast<const ScriptObject*>(shared.Get())) return object->Push(state);
      if (const auto* function = dynamic_cast<const ScriptFunction*>(shared.Get())) return function->Push(state);
      // A structure is a copy each time.
      if (dynamic_cast<const Box*>(shared.Get())) return PushHost(state, value);
      // It lives at least as long as its userdata, so its address names no other meanwhile.
      PushObject(state, value, kHeldShared, shared.Get());
    }
    void operator()(const Type* type) const { PushObject(state, value, kHeldTypes, type); }

    lua_State* state;
    const Value& value;
    int depth;
  };
  std::visit(Pusher{state, value, depth}, value.GetData());
}

std::string NameOf(const Value& value) {
  if (const auto* type = value.If<const Type*>()) return (*type)->Name();
  const Object* object = value.GetObject();
  if (!object) return value.If<Handle<Tracked>>() ? "a destroyed object" : "nothing";
  if (const auto* foreign = dynamic_cast<const Foreign*>(object)) return foreign->Kind();
  const Type* type = Type::Of(*object);
  return type ? type->Name() : ClassName(typeid(*object));
}

void Push(lua_State* state, const Value& value) { PushAt(state, value, 0); }

Value Read(lua_State* state, int index, const Type* wanted) { return ReadAt(state, index, wanted, 0); }

}  // namespace LuaAdapter
