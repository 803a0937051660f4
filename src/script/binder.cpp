#include "script/binder.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "script/script_objects.h"
#include "script/stack.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

constexpr const char* kObjectMeta = "jadegate.object";
constexpr const char* kWholeMeta = "jadegate.whole";
// Per type, what a name means: a method's function, a property, a number, or false for nothing.
constexpr const char* kInstanceMembers = "jadegate.instanceMembers";
constexpr const char* kStaticMembers = "jadegate.staticMembers";
// The script value of each host object that scripts hold, so that one object is one value, also as a table key:
// engine objects by their handle's id, which is never used twice, and shared ones by their address.
constexpr const char* kHeldTracked = "jadegate.heldTracked";
constexpr const char* kHeldShared = "jadegate.heldShared";
constexpr const char* kHeldTypes = "jadegate.heldTypes";

constexpr double kTwoTo63 = 9223372036854775808.0;
// A table that holds itself must not take the host down.
constexpr int kDeepestTable = 64;

// An object, a type or a host function, as a script holds it.
struct HostBox {
  Value value;
  // A script can call the collector's function itself; the second call does nothing.
  bool collected = false;
};

// A 64-bit whole number that a script's number would round. It compares, prints and passes back unchanged.
struct WholeBox {
  bool isSigned;
  uint64_t bits;
};

std::vector<const Type*>& ExtensionClasses() {
  static auto& classes = *new std::vector<const Type*>;
  return classes;
}

HostBox* HostAt(lua_State* state, int index) {
  auto* box = static_cast<HostBox*>(luaL_testudata(state, index, kObjectMeta));
  return box && !box->collected ? box : nullptr;
}

HostBox& HostArgument(lua_State* state, int index) {
  HostBox* box = HostAt(state, index);
  if (!box) throw std::invalid_argument("the host object is gone");
  return *box;
}

WholeBox* WholeAt(lua_State* state, int index) {
  return static_cast<WholeBox*>(luaL_testudata(state, index, kWholeMeta));
}

void PushHost(lua_State* state, Value value) {
  new (lua_newuserdata(state, sizeof(HostBox))) HostBox{std::move(value)};
  luaL_setmetatable(state, kObjectMeta);
}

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

void PushWhole(lua_State* state, bool isSigned, uint64_t bits) {
  new (lua_newuserdata(state, sizeof(WholeBox))) WholeBox{isSigned, bits};
  luaL_setmetatable(state, kWholeMeta);
}

void PushInteger(lua_State* state, int64_t number) {
  constexpr int64_t kExact = int64_t{1} << 53;
  if (number >= -kExact && number <= kExact) return lua_pushnumber(state, static_cast<double>(number));
  PushWhole(state, true, static_cast<uint64_t>(number));
}

Value ReadNumber(lua_State* state, int index, const Type* wanted) {
  const double number = lua_tonumber(state, index);
  if (wanted && wanted->GetKind() == Type::Kind::Real) return Value(number);
  if (number == std::floor(number) && number >= -kTwoTo63 && number < kTwoTo63) {
    return Value(static_cast<int64_t>(number));
  }
  return Value(number);
}

Value ReadTable(lua_State* state, int index, const Type* wanted, int depth);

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

std::string NameOf(const Value& value) {
  if (const auto* type = value.If<const Type*>()) return (*type)->Name();
  const Object* object = value.GetObject();
  if (!object) return value.If<Handle<Tracked>>() ? "a destroyed object" : "nothing";
  if (const auto* foreign = dynamic_cast<const Foreign*>(object)) return foreign->Kind();
  const Type* type = Type::Of(*object);
  return type ? type->Name() : ClassName(typeid(*object));
}

// The forms a call may take: a type's own, and for an object, the extensions whose first parameter takes it.
std::vector<const Method*> FormsOf(const Type& type, const std::string& name, bool onType) {
  std::vector<const Method*> forms;
  for (const Method* method : type.FindMethods(name)) {
    if (onType ? method->form != Method::Form::Instance : method->form == Method::Form::Instance) {
      forms.push_back(method);
    }
  }
  if (onType) return forms;
  for (const Type* extensions : ExtensionClasses()) {
    for (const Method* method : extensions->FindMethods(name)) {
      if (method->form != Method::Form::Extension || method->parameters.empty()) continue;
      // A first parameter that may be nil takes the object all the same.
      const Type* first = method->parameters.front();
      while (first->GetKind() == Type::Kind::Optional) first = first->Element();
      if (first == &type || type.IsA(*first) || first->GetKind() == Type::Kind::Any) forms.push_back(method);
    }
  }
  return forms;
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

// Finds what the name means for the type, and leaves it on the stack.
void PushMeaning(lua_State* state, const Type& type, const std::string& name, bool onType) {
  if (onType) {
    if (const Property* property = type.FindProperty(name); property && property->isStatic) {
      return lua_pushlightuserdata(state, const_cast<Property*>(property));
    }
    if (const auto number = type.FindEnumerator(name)) return PushInteger(state, *number);
  } else if (const Property* property = type.FindProperty(name); property && !property->isStatic) {
    return lua_pushlightuserdata(state, const_cast<Property*>(property));
  }
  std::vector<const Method*> methods = FormsOf(type, name, onType);
  if (methods.empty()) return lua_pushboolean(state, false);
  new (lua_newuserdata(state, sizeof(Forms))) Forms{std::move(methods), type.Name() + (onType ? "." : ":") + name};
  luaL_setmetatable(state, kFormsMeta);
  lua_pushcclosure(state, Binder::Guarded<CallMember>, 1);
}

// Leaves the meaning of the name at the top, from the cache of the owner's members, where `find` pushes it first.
template <class Find>
void PushCached(lua_State* state, const char* members, const void* owner, int nameIndex, Find find) {
  luaL_getsubtable(state, LUA_REGISTRYINDEX, members);
  lua_rawgetp(state, -1, owner);
  if (lua_isnil(state, -1)) {
    lua_pop(state, 1);
    lua_newtable(state);
    lua_pushvalue(state, -1);
    lua_rawsetp(state, -3, owner);
  }
  lua_pushvalue(state, nameIndex);
  lua_rawget(state, -2);
  if (lua_isnil(state, -1)) {
    lua_pop(state, 1);
    find();
    lua_pushvalue(state, nameIndex);
    lua_pushvalue(state, -2);
    lua_rawset(state, -4);
  }
  lua_replace(state, -3);
  lua_pop(state, 1);
}

void PushMember(lua_State* state, const Type& type, int nameIndex, bool onType) {
  PushCached(state, onType ? kStaticMembers : kInstanceMembers, &type, nameIndex,
             [&] { PushMeaning(state, type, lua_tostring(state, nameIndex), onType); });
}

// Texts and numbers have no members of their own beyond the string library; the extensions whose first parameter
// takes one are its methods.
enum class Primitive : uint8_t { Text, Number };

bool Takes(const Type& parameter, Primitive primitive) {
  const Type* type = &parameter;
  while (type->GetKind() == Type::Kind::Optional) type = type->Element();
  switch (type->GetKind()) {
    case Type::Kind::Any: return true;
    case Type::Kind::Text: return primitive == Primitive::Text;
    case Type::Kind::Integer:
    case Type::Kind::Real:
    case Type::Kind::Enum: return primitive == Primitive::Number;
    default: return false;
  }
}

void PushPrimitiveMeaning(lua_State* state, Primitive primitive, const std::string& name) {
  std::vector<const Method*> methods;
  for (const Type* extensions : ExtensionClasses()) {
    for (const Method* method : extensions->FindMethods(name)) {
      if (method->form == Method::Form::Extension && !method->parameters.empty() &&
          Takes(*method->parameters.front(), primitive)) {
        methods.push_back(method);
      }
    }
  }
  if (methods.empty()) return lua_pushboolean(state, false);
  const char* owner = primitive == Primitive::Text ? "a text:" : "a number:";
  new (lua_newuserdata(state, sizeof(Forms))) Forms{std::move(methods), owner + name};
  luaL_setmetatable(state, kFormsMeta);
  lua_pushcclosure(state, Binder::Guarded<CallMember>, 1);
}

// The "__index" of the string library's table and of numbers: a name that means nothing is nil, as it was.
template <Primitive primitive>
int PrimitiveIndex(lua_State* state) {
  if (lua_type(state, 2) != LUA_TSTRING) return 0;
  static const char owner = 0;
  PushCached(state, kInstanceMembers, &owner, 2,
             [&] { PushPrimitiveMeaning(state, primitive, lua_tostring(state, 2)); });
  if (lua_isboolean(state, -1)) lua_pushnil(state);
  return 1;
}

struct Subject {
  const Type* type;
  bool onType;
};

Subject SubjectOf(const HostBox& box) {
  if (const auto* type = box.value.If<const Type*>()) return {*type, true};
  const Object* object = box.value.GetObject();
  if (!object) throw MissingObject(NameOf(box.value) + " cannot be used");
  const Type* type = Type::Of(*object);
  if (!type) throw std::invalid_argument(ClassName(typeid(*object)) + " has no members for scripts");
  return {type, false};
}

int Index(lua_State* state) {
  const HostBox& box = HostArgument(state, 1);
  if (lua_type(state, 2) != LUA_TSTRING) throw std::invalid_argument("a member's name must be a text");
  const Subject subject = SubjectOf(box);
  PushMember(state, *subject.type, 2, subject.onType);
  if (lua_islightuserdata(state, -1)) {
    const auto* property = static_cast<const Property*>(lua_touserdata(state, -1));
    PushAt(state, property->Get(box.value), 0);
  } else if (lua_isboolean(state, -1)) {
    throw std::invalid_argument(fmt::format("{} has no member {}", subject.type->Name(), lua_tostring(state, 2)));
  }
  return 1;
}

int NewIndex(lua_State* state) {
  const HostBox& box = HostArgument(state, 1);
  if (lua_type(state, 2) != LUA_TSTRING) throw std::invalid_argument("a member's name must be a text");
  const Subject subject = SubjectOf(box);
  PushMember(state, *subject.type, 2, subject.onType);
  if (!lua_islightuserdata(state, -1)) {
    throw std::invalid_argument(fmt::format("{} has no property {}", subject.type->Name(), lua_tostring(state, 2)));
  }
  const auto* property = static_cast<const Property*>(lua_touserdata(state, -1));
  property->Set(box.value, ReadAt(state, 3, property->type, 0));
  return 0;
}

int CallHost(lua_State* state) {
  const HostBox& box = HostArgument(state, 1);
  const Ref<Callable> callable(dynamic_cast<Callable*>(box.value.GetObject()));
  if (!callable) throw std::invalid_argument(NameOf(box.value) + " cannot be called");
  std::vector<Value> arguments;
  for (int i = 2; i <= lua_gettop(state); ++i) arguments.push_back(ReadAt(state, i, nullptr, 0));
  PushAt(state, callable->Call(arguments), 0);
  return 1;
}

int HostLength(lua_State* state) {
  const HostBox& box = HostArgument(state, 1);
  const auto* bytes = dynamic_cast<const Boxed<Bytes>*>(box.value.GetObject());
  if (!bytes) throw std::invalid_argument(NameOf(box.value) + " has no length");
  lua_pushnumber(state, static_cast<double>(bytes->content.size()));
  return 1;
}

int HostEquals(lua_State* state) {
  const HostBox* left = HostAt(state, 1);
  const HostBox* right = HostAt(state, 2);
  lua_pushboolean(state, left && right && left->value == right->value);
  return 1;
}

int HostText(lua_State* state) {
  const HostBox& box = HostArgument(state, 1);
  const std::string text = NameOf(box.value);
  lua_pushlstring(state, text.data(), text.size());
  return 1;
}

int HostCollect(lua_State* state) {
  // What the box holds is let go; the box itself holds nothing more that needs its destructor.
  if (HostBox* box = HostAt(state, 1)) {
    box->value = Value();
    box->collected = true;
  }
  return 0;
}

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
    return {negative, negative ? 0 - whole->bits : whole->bits};
  }
  return {.real = luaL_checknumber(state, index), .isReal = true};
}

bool Less(const Exact& left, const Exact& right, bool orEqual) {
  if (left.isReal || right.isReal) return orEqual ? left.AsReal() <= right.AsReal() : left.AsReal() < right.AsReal();
  if (left.negative != right.negative) return left.negative;
  if (left.size == right.size) return orEqual;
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
  lua_pushboolean(state, !Less(left, right, false) && !Less(right, left, false));
  return 1;
}

std::string WholeText(const WholeBox& whole) {
  return whole.isSigned ? fmt::to_string(static_cast<int64_t>(whole.bits)) : fmt::to_string(whole.bits);
}

int WholeToText(lua_State* state) {
  const std::string text = WholeText(*static_cast<WholeBox*>(luaL_checkudata(state, 1, kWholeMeta)));
  lua_pushlstring(state, text.data(), text.size());
  return 1;
}

int WholeConcat(lua_State* state) {
  luaL_tolstring(state, 1, nullptr);
  luaL_tolstring(state, 2, nullptr);
  lua_concat(state, 2);
  return 1;
}

}  // namespace

void Push(lua_State* state, const Value& value) { PushAt(state, value, 0); }

Value Read(lua_State* state, int index, const Type* wanted) { return ReadAt(state, index, wanted, 0); }

Value ReadContents(lua_State* state, int index) { return ContentsAt(state, index, 0); }

namespace Binder {

void Install(lua_State* state) {
  const luaL_Reg objectMembers[] = {{"__index", Guarded<Index>},   {"__newindex", Guarded<NewIndex>},
                                    {"__call", Guarded<CallHost>}, {"__len", Guarded<HostLength>},
                                    {"__eq", HostEquals},          {"__tostring", Guarded<HostText>},
                                    {"__gc", HostCollect},         {nullptr, nullptr}};
  luaL_newmetatable(state, kObjectMeta);
  luaL_setfuncs(state, objectMembers, 0);
  lua_pushliteral(state, "host object");
  lua_setfield(state, -2, "__metatable");
  lua_pop(state, 1);

  // A text's methods are those of the string library, whose own misses go on to the extensions.
  lua_getglobal(state, LUA_STRLIBNAME);
  if (lua_istable(state, -1)) {
    lua_createtable(state, 0, 1);
    lua_pushcfunction(state, Guarded<PrimitiveIndex<Primitive::Text>>);
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
  }
  lua_pop(state, 1);
  lua_pushnumber(state, 0);
  lua_createtable(state, 0, 2);
  lua_pushcfunction(state, Guarded<PrimitiveIndex<Primitive::Number>>);
  lua_setfield(state, -2, "__index");
  lua_pushliteral(state, "number");
  lua_setfield(state, -2, "__metatable");
  lua_setmetatable(state, -2);
  lua_pop(state, 1);

  luaL_newmetatable(state, kFormsMeta);
  lua_pushcfunction(state, CollectForms);
  lua_setfield(state, -2, "__gc");
  lua_pushliteral(state, "host member");
  lua_setfield(state, -2, "__metatable");
  lua_pop(state, 1);

  const luaL_Reg wholeMembers[] = {{"__lt", WholeLess},         {"__le", WholeLessOrEqual}, {"__eq", WholeEquals},
                                   {"__tostring", WholeToText}, {"__concat", WholeConcat},  {nullptr, nullptr}};
  luaL_newmetatable(state, kWholeMeta);
  luaL_setfuncs(state, wholeMembers, 0);
  lua_pushliteral(state, "whole number");
  lua_setfield(state, -2, "__metatable");
  lua_pop(state, 1);
}

void AddExtensionClass(lua_State* state, const Type& type) {
  auto& classes = ExtensionClasses();
  if (std::ranges::find(classes, &type) == classes.end()) classes.push_back(&type);
  // What a name meant for an object may have changed.
  lua_pushnil(state);
  lua_setfield(state, LUA_REGISTRYINDEX, kInstanceMembers);
}

bool IsExtensionClass(const Type& type) {
  return std::ranges::find(ExtensionClasses(), &type) != ExtensionClasses().end();
}

std::string DebugText(lua_State* state, int index) {
  switch (lua_type(state, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(state, index) ? "true" : "false";
    case LUA_TNUMBER: return fmt::format("{:.14g}", lua_tonumber(state, index));
    case LUA_TSTRING: return fmt::format("\"{}\"", lua_tostring(state, index));
    case LUA_TTABLE: return "(Table)";
    case LUA_TFUNCTION:
      return fmt::format("(Function {:08X})",
                         static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lua_topointer(state, index))));
    case LUA_TUSERDATA:
      if (const WholeBox* whole = WholeAt(state, index)) return WholeText(*whole);
      return "(UserData)";
    default: return fmt::format("({})", luaL_typename(state, index));
  }
}

}  // namespace Binder
}  // namespace LuaAdapter
