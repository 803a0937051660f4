/*
 * Keeps 64-bit integers exact inside Lua by boxing them as userdata whose metatable supplies
 * comparison, text and concatenation. The push functions make the boxes, and WholeAt recognises
 * them by that metatable. The comparing metamethods turn each operand, box or plain number, into
 * an Exact and let Less decide. InstallWholeNumbers must run before the first box is pushed, since
 * a box made earlier gets no metatable and is not recognised.
 */
#include "script/whole_numbers.h"

#include <fmt/format.h>

#include <new>

namespace LuaAdapter {
namespace {

constexpr const char* kWholeMeta = "jadegate.whole";

// A whole number by its sign and size, so that mixed signs compare rightly; a fraction for a plain number.
struct Exact {
  bool negative = false;
  uint64_t size = 0;
  double real = 0;
  bool isReal = false;

  long double AsReal() const {
    if (isReal) return real;
    return negative ? -static_cast<long double>(size) : static_cast<long double>(size);
  }
};

Exact ExactAt(lua_State* state, int index) {
  if (const WholeBox* whole = WholeAt(state, index)) {
    const bool negative = whole->isSigned && static_cast<int64_t>(whole->bits) < 0;
    // Unsigned subtraction cannot overflow: -5 is held as 2^64 - 5, and 0 minus that is 5. The
    // lowest int64_t works too, with size 2^63.
    return {negative, negative ? 0 - whole->bits : whole->bits};
  }
  return {.real = luaL_checknumber(state, index), .isReal = true};
}

bool Less(const Exact& left, const Exact& right, bool orEqual) {
  if (left.isReal || right.isReal) return orEqual ? left.AsReal() <= right.AsReal() : left.AsReal() < right.AsReal();
  if (left.negative != right.negative) return left.negative;
  if (left.size == right.size) return orEqual;
  // Below zero the larger size is the smaller number: -7 is less than -3 because 7 > 3.
  return left.negative ? left.size > right.size : left.size < right.size;
}

int WholeLess(lua_State* state) {
  lua_pushboolean(state, Less(ExactAt(state, 1), ExactAt(state, 2), false));
  return 1;
}

int WholeLessOrEqual(lua_State* state) {
  lua_pushboolean(state, Less(ExactAt(state, 1), ExactAt(state, 2), true));
  return 1;
}

int WholeEquals(lua_State* state) {
  const Exact left = ExactAt(state, 1);
  const Exact right = ExactAt(state, 2);
  // Lua tries __eq only between two userdata, so in a script a box never equals a plain number.
  lua_pushboolean(state, !Less(left, right, false) && !Less(right, left, false));
  return 1;
}

int WholeToText(lua_State* state) {
  const std::string text = WholeText(*static_cast<WholeBox*>(luaL_checkudata(state, 1, kWholeMeta)));
  lua_pushlstring(state, text.data(), text.size());
  return 1;
}

int WholeConcat(lua_State* state) {
  // Either operand may be the box. luaL_tolstring honours __tostring and pushes one string each
  // time, which leaves the two for lua_concat on top.
  luaL_tolstring(state, 1, nullptr);
  luaL_tolstring(state, 2, nullptr);
  lua_concat(state, 2);
  return 1;
}

}  // namespace

WholeBox* WholeAt(lua_State* state, int index) {
  return static_cast<WholeBox*>(luaL_testudata(state, index, kWholeMeta));
}

void PushWhole(lua_State* state, bool isSigned, uint64_t bits) {
  new (lua_newuserdata(state, sizeof(WholeBox))) WholeBox{isSigned, bits};
  luaL_setmetatable(state, kWholeMeta);
}

void PushInteger(lua_State* state, int64_t number) {
  // The first whole number that a double cannot hold is 2^53 + 1, which would round to 2^53.
  constexpr int64_t kExact = int64_t{1} << 53;
  if (number >= -kExact && number <= kExact) return lua_pushnumber(state, static_cast<double>(number));
  PushWhole(state, true, static_cast<uint64_t>(number));
}

std::string WholeText(const WholeBox& whole) {
  return whole.isSigned ? fmt::to_string(static_cast<int64_t>(whole.bits)) : fmt::to_string(whole.bits);
}

void InstallWholeNumbers(lua_State* state) {
  const luaL_Reg wholeMembers[] = {{"__lt", WholeLess},         {"__le", WholeLessOrEqual}, {"__eq", WholeEquals},
                                   {"__tostring", WholeToText}, {"__concat", WholeConcat},  {nullptr, nullptr}};
  luaL_newmetatable(state, kWholeMeta);
  luaL_setfuncs(state, wholeMembers, 0);
  lua_pushliteral(state, "whole number");
  // getmetatable gives a script this text instead of the table, which keeps the operators out of
  // its reach.
  lua_setfield(state, -2, "__metatable");
  lua_pop(state, 1);
}

}  // namespace LuaAdapter
