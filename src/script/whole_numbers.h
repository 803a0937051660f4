// 64-bit whole numbers that a script's number would round: boxed, they compare, print and pass back unchanged.
#pragma once

#include <lua.hpp>

#include <cstdint>
#include <string>

namespace LuaAdapter {

struct WholeBox {
  bool isSigned;
  uint64_t bits;
};

// The boxed number at the index, or null when it holds none.
WholeBox* WholeAt(lua_State* state, int index);
void PushWhole(lua_State* state, bool isSigned, uint64_t bits);
// A plain number where it is exact, a boxed one beyond 2^53.
void PushInteger(lua_State* state, int64_t number);
std::string WholeText(const WholeBox& whole);

// The operators of boxed numbers, once, on a new interpreter.
void InstallWholeNumbers(lua_State* state);

}  // namespace LuaAdapter
