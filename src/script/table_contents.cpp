#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "script/script_objects.h"
#include "script/value_conversion.h"
#include "script/whole_numbers.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

// Whether the key at the index is one of 1 to `length`: a table whose keys all are, as many as its length, is the
// sequence of them.
bool IsPosition(lua_State* state, int index, size_t length) {
  if (lua_type(state, index) != LUA_TNUMBER) return false;
  const double number = lua_tonumber(state, index);
  return number >= 1 && number <= static_cast<double>(length) && number == std::floor(number);
}

// A text is written as it stands or not at all: a repaired one would be reported as written.
Value TextAt(lua_State* state, int index) {
  size_t length = 0;
  const char* text = lua_tolstring(state, index, &length);
  if (!Utf8::IsValid({text, length})) throw ConversionError("a text that is not UTF-8 cannot be written out");
  return Value(std::string(text, length));
}

// Numbers, texts and booleans name what a table holds, in that order; no other key can be written as a name.
int RankOfKey(lua_State* state, int index) {
  switch (lua_type(state, index)) {
    case LUA_TNUMBER:
      if (!std::isfinite(lua_tonumber(state, index))) {
        throw ConversionError(fmt::format("the key {} cannot be written out", lua_tonumber(state, index)));
      }
      return 0;
    case LUA_TSTRING: return 1;
    case LUA_TBOOLEAN: return 2;
    case LUA_TUSERDATA:
      if (WholeAt(state, index)) return 0;
      [[fallthrough]];
    default: {
      const HostBox* host = HostAt(state, index);
      const std::string kind = host ? NameOf(host->value) : std::string("a ") + luaL_typename(state, index);
      throw ConversionError(kind + " as a key cannot be written out; keys are numbers, texts or booleans");
    }
  }
}

// A script's value with its tables as lists and maps, for what the host writes out, such as JSON.
Value ContentsAt(lua_State* state, int index, int depth) {
  index = lua_absindex(state, index);
  if (lua_type(state, index) == LUA_TSTRING) return TextAt(state, index);
  if (!lua_istable(state, index)) {
    const Value value = ReadAt(state, index, nullptr, depth);
    const auto* foreign = dynamic_cast<const ScriptObject*>(value.GetObject());
    // What has no contents, such as a coroutine, is nil.
    return foreign ? Value() : value;
  }
  if (depth >= kDeepestTable) throw ConversionError("the table is nested too deeply, or holds itself");
  luaL_checkstack(state, 4, "reading a table");

  // A sequence has exactly the keys 1 to its length; the empty table counts as one. A table with holes is not one,
  // and is written with its numbers as names, so that nothing in it is lost or made up.
  const size_t length = lua_rawlen(state, index);
  size_t keys = 0;
  bool positions = true;
  lua_pushnil(state);
  while (lua_next(state, index)) {
    ++keys;
    positions = positions && IsPosition(state, -2, length);
    lua_pop(state, 1);
  }
  if (positions && keys == length) {
    Value::List list;
    list.reserve(length);
    for (size_t i = 1; i <= length; ++i) {
      lua_rawgeti(state, index, static_cast<int>(i));
      list.push_back(ContentsAt(state, -1, depth + 1));
      lua_pop(state, 1);
    }
    return Value(std::move(list));
  }

  struct Member {
    int rank;
    Value key;
    Value element;
  };
  std::vector<Member> members;
  lua_pushnil(state);
  while (lua_next(state, index)) {
    const int rank = RankOfKey(state, -2);
    Value element = ContentsAt(state, -1, depth + 1);
    members.push_back({rank, ContentsAt(state, -2, depth + 1), std::move(element)});
    lua_pop(state, 1);
  }
  // The interpreter's order changes from run to run; a file or a log line should not.
  std::ranges::sort(members, [](const Member& a, const Member& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.rank == 0) return a.key.AsReal() < b.key.AsReal();
    if (a.rank == 1) return a.key.AsText() < b.key.AsText();
    return !a.key.AsBool() && b.key.AsBool();
  });
  Value::Map map;
  map.reserve(members.size());
  for (Member& member : members) map.emplace_back(std::move(member.key), std::move(member.element));
  return Value(std::move(map));
}

}  // namespace

Value ReadContents(lua_State* state, int index) { return ContentsAt(state, index, 0); }

}  // namespace LuaAdapter
