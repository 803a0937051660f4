#include <algorithm>

#include "script/script_objects.h"
#include "script/value_conversion.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

// A script's value with its tables as lists and maps, for what the host writes out, such as JSON.
Value ContentsAt(lua_State* state, int index, int depth) {
  index = lua_absindex(state, index);
  if (!lua_istable(state, index)) {
    const Value value = ReadAt(state, index, nullptr, depth);
    const auto* foreign = dynamic_cast<const ScriptObject*>(value.GetObject());
    // What has no contents, such as a coroutine, is nil.
    return foreign ? Value() : value;
  }
  if (depth >= kDeepestTable) throw ConversionError("the table is nested too deeply, or holds itself");
  luaL_checkstack(state, 4, "reading a table");

  // A sequence has exactly the keys 1 to its length; the empty table counts as one.
  const size_t length = lua_rawlen(state, index);
  size_t keys = 0;
  lua_pushnil(state);
  while (lua_next(state, index)) {
    ++keys;
    lua_pop(state, 1);
  }
  if (keys == length) {
    Value::List list;
    list.reserve(length);
    for (size_t i = 1; i <= length; ++i) {
      lua_rawgeti(state, index, static_cast<int>(i));
      list.push_back(ContentsAt(state, -1, depth + 1));
      lua_pop(state, 1);
    }
    return Value(std::move(list));
  }

  Value::Map map;
  lua_pushnil(state);
  while (lua_next(state, index)) {
    Value element = ContentsAt(state, -1, depth + 1);
    map.emplace_back(ContentsAt(state, -2, depth + 1), std::move(element));
    lua_pop(state, 1);
  }
  // The interpreter's order changes from run to run; a file or a log line should not.
  const auto rank = [](const Value& key) {
    if (key.If<int64_t>() || key.If<uint64_t>() || key.If<double>()) return 0;
    return key.If<std::string>() ? 1 : 2;
  };
  std::ranges::stable_sort(map, [&](const auto& left, const auto& right) {
    const Value& a = left.first;
    const Value& b = right.first;
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    if (rank(a) == 0) return a.AsReal() < b.AsReal();
    return rank(a) == 1 && a.AsText() < b.AsText();
  });
  return Value(std::move(map));
}

}  // namespace

Value ReadContents(lua_State* state, int index) { return ContentsAt(state, index, 0); }

}  // namespace LuaAdapter
