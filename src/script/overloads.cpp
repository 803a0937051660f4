#include "script/overloads.h"

#include <fmt/format.h>

#include <cmath>
#include <new>

#include "engine/core/describe.h"
#include "script/binder.h"
#include "script/value_conversion.h"
#include "script/whole_numbers.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

// How well the argument suits the parameter: below 0 not at all, the higher the better.
int Fit(lua_State* state, int index, const Type& wanted) {
  const int kind = lua_type(state, index);
  const bool isNil = kind == LUA_TNIL || kind == LUA_TNONE;
  const HostBox* host = kind == LUA_TUSERDATA ? HostAt(state, index) : nullptr;
  const bool isWhole = kind == LUA_TUSERDATA && WholeAt(state, index);
  switch (wanted.GetKind()) {
    case Type::Kind::Any:
    case Type::Kind::Rest: return 1;
    case Type::Kind::Bool: return kind == LUA_TBOOLEAN ? 3 : isNil ? 0 : -1;
    case Type::Kind::Integer: {
      if (isWhole) return 3;
      if (kind != LUA_TNUMBER) return -1;
      const double number = lua_tonumber(state, index);
      return number == std::floor(number) ? 3 : 1;
    }
    case Type::Kind::Real: return kind == LUA_TNUMBER ? 3 : isWhole ? 2 : -1;
    case Type::Kind::Enum: return kind == LUA_TNUMBER ? 3 : kind == LUA_TSTRING ? 2 : -1;
    case Type::Kind::Text: return kind == LUA_TSTRING ? 3 : -1;
    case Type::Kind::Struct:
    case Type::Kind::Shared:
    case Type::Kind::Tracked: {
      if (isNil) return 0;
      const Object* object = host ? host->value.GetObject() : nullptr;
      // A destroyed object fits, so that using it fails with the reason.
      if (host && !object && host->value.If<Handle<Tracked>>()) return 1;
      return object && wanted.Holds(*object) ? 3 : -1;
    }
    case Type::Kind::Optional: return isNil ? 2 : Fit(state, index, *wanted.Element());
    case Type::Kind::List:
    case Type::Kind::Map: return kind == LUA_TTABLE ? 2 : isNil ? 0 : -1;
    case Type::Kind::Function:
      if (isNil) return 0;
      return kind == LUA_TFUNCTION || (host && dynamic_cast<Callable*>(host->value.GetObject())) ? 3 : -1;
    case Type::Kind::TypeObject: return host && host->value.If<const Type*>() ? 3 : -1;
    case Type::Kind::Namespace: return -1;
  }
  return -1;
}

// How well a form takes the arguments from `first` on, the higher the better; below 0 when one does not fit, there
// are too many, or a missing one cannot be nil.
int Fit(lua_State* state, int first, const Method& method) {
  // A form is judged first by how many parameters the script left out, so that the one whose parameters match the
  // arguments wins over a longer one, and then by how well the arguments it gave fit. The step is more than the
  // fits of all the arguments that a script can pass.
  constexpr int kStep = 1 << 12;
  const int given = lua_gettop(state) - first + 1;
  const auto& parameters = method.parameters;
  const bool rest = !parameters.empty() && parameters.back()->GetKind() == Type::Kind::Rest;
  if (!rest && given > std::ssize(parameters)) return -1;
  int fits = 0;
  int missing = 0;
  for (int i = 0; i < std::ssize(parameters); ++i) {
    if (parameters[i]->GetKind() == Type::Kind::Rest) break;
    const int fit = Fit(state, first + i, *parameters[i]);
    if (fit < 0) return -1;
    if (i < given) {
      fits += fit;
    } else {
      ++missing;
    }
  }
  return (kStep - std::min(missing, kStep - 1)) * kStep + std::min(fits, kStep - 1);
}

std::vector<Value> ReadArguments(lua_State* state, int first, const Method& method) {
  std::vector<Value> arguments;
  const int top = lua_gettop(state);
  for (int i = 0; first + i <= top; ++i) {
    const bool inRest = i >= std::ssize(method.parameters) || method.parameters[i]->GetKind() == Type::Kind::Rest;
    arguments.push_back(ReadAt(state, first + i, inRest ? nullptr : method.parameters[i], 0));
  }
  return arguments;
}

// The forms of one member, found once, which its script function keeps.
struct Forms {
  std::vector<const Method*> methods;
  // As a script writes the call, for errors.
  std::string call;
};

constexpr const char* kFormsMeta = "jadegate.forms";

int CollectForms(lua_State* state) {
  static_cast<Forms*>(lua_touserdata(state, 1))->~Forms();
  return 0;
}

// What a script passed, as it would name it: "Node, a text, nil".
std::string ArgumentsInWords(lua_State* state) {
  std::vector<std::string> words;
  for (int i = 1; i <= lua_gettop(state); ++i) {
    switch (lua_type(state, i)) {
      case LUA_TNIL: words.emplace_back("nil"); break;
      case LUA_TBOOLEAN: words.emplace_back("a boolean"); break;
      case LUA_TNUMBER: words.emplace_back("a number"); break;
      case LUA_TSTRING: words.emplace_back("a text"); break;
      case LUA_TTABLE: words.emplace_back("a table"); break;
      case LUA_TFUNCTION: words.emplace_back("a function"); break;
      default:
        if (const HostBox* host = HostAt(state, i)) {
          words.push_back(NameOf(host->value));
        } else {
          words.emplace_back(WholeAt(state, i) ? "a number" : luaL_typename(state, i));
        }
    }
  }
  return words.empty() ? "no arguments" : fmt::format("{}", fmt::join(words, ", "));
}

int CallMember(lua_State* state) {
  const auto& forms = *static_cast<const Forms*>(luaL_checkudata(state, lua_upvalueindex(1), kFormsMeta));
  const Method* chosen = nullptr;
  int best = -1;
  for (const Method* form : forms.methods) {
    if (const int fit = Fit(state, 1, *form); fit > best) {
      best = fit;
      chosen = form;
    }
  }
  if (!chosen) throw std::invalid_argument(fmt::format("no form of {} takes {}", forms.call, ArgumentsInWords(state)));
  const std::vector<Value> arguments = ReadArguments(state, 1, *chosen);
  const Value result = chosen->call(arguments);
  if (const auto* several = dynamic_cast<const Results*>(result.GetObject())) {
    luaL_checkstack(state, static_cast<int>(std::min<size_t>(several->values.size(), 1000)) + 1, "results");
    for (const Value& value : several->values) PushAt(state, value, 0);
    return static_cast<int>(several->values.size());
  }
  PushAt(state, result, 0);
  return 1;
}

}  // namespace

void PushForms(lua_State* state, std::vector<const Method*> methods, std::string call) {
  new (lua_newuserdata(state, sizeof(Forms))) Forms{std::move(methods), std::move(call)};
  luaL_setmetatable(state, kFormsMeta);
  lua_pushcclosure(state, Binder::Guarded<CallMember>, 1);
}

void InstallForms(lua_State* state) {
  luaL_newmetatable(state, kFormsMeta);
  lua_pushcfunction(state, CollectForms);
  lua_setfield(state, -2, "__gc");
  lua_pushliteral(state, "host member");
  lua_setfield(state, -2, "__metatable");
  lua_pop(state, 1);
}

}  // namespace LuaAdapter
