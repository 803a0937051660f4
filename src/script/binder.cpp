/*
 * Answers what a script does with a host object: reading and writing members, calling, taking the
 * length, comparing, printing and collecting. Install puts these handlers into one metatable, and
 * most run inside Guarded, so an exception thrown here reaches the script as an error. Reading and
 * writing both go through SubjectOf, which settles whose members count, and PushMember, whose
 * result on the Lua stack tells a property from a missing member. AddExtensionClass adds to the
 * shared list of extension classes and drops the cached instance members, so that a later lookup
 * sees the new methods.
 */
#include "script/binder.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "script/member_lookup.h"
#include "script/overloads.h"
#include "script/primitive_methods.h"
#include "script/value_conversion.h"
#include "script/whole_numbers.h"

using namespace Engine;

namespace LuaAdapter {
namespace {

struct Subject {
  const Type* type;
  bool onType;
};

// A box that holds a type gives that type with onType set, so the members of the type itself are
// looked up, not those of its objects. An object gives its own type; an empty value and an object
// without a described type are errors.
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
  // PushMember leaves one of three things: a light userdata is a Property whose value is read now,
  // a boolean means that no member has the name, and anything else is already the result.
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
  // Only a property can be assigned, so a method's name is refused like an unknown one.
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
  // Index 1 is the called object itself, so the arguments start at 2. They are read without a
  // wanted type.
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
  // Either side may be something other than a host object, which makes the two unequal instead of
  // raising an error.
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

}  // namespace

namespace Binder {

void Install(lua_State* state) {
  const luaL_Reg objectMembers[] = {{"__index", Guarded<Index>},   {"__newindex", Guarded<NewIndex>},
                                    {"__call", Guarded<CallHost>}, {"__len", Guarded<HostLength>},
                                    {"__eq", HostEquals},          {"__tostring", Guarded<HostText>},
                                    {"__gc", HostCollect},         {nullptr, nullptr}};
  luaL_newmetatable(state, kObjectMeta);
  luaL_setfuncs(state, objectMembers, 0);
  // With this field, getmetatable gives scripts the text instead of the table, and setmetatable
  // refuses to replace it.
  lua_pushliteral(state, "host object");
  lua_setfield(state, -2, "__metatable");
  lua_pop(state, 1);

  InstallPrimitiveMethods(state);
  InstallForms(state);
  InstallWholeNumbers(state);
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
      // The address is cut to its low 32 bits: 0x7F12345678 shows as 12345678.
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
