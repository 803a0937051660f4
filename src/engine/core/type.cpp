/*
 * Keeps the process-wide registry of types and answers questions about their members. `Make` adds
 * a type from its C++ shape, and `AddDescription` then gives it a name and queues a function that
 * lists its members. Those functions run on the first call of `Own`, through which the member
 * lookups, `Base` and so `IsA` all pass. `Of` goes the other way, from a living object to its
 * described type, and remembers the answer.
 */
#include "engine/core/type.h"

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Engine {
namespace {

// Locked, because any thread may log a record.
struct Registry {
  // Recursive because `Of` holds it while `IsA` may run descriptions, and one that reaches `Make`
  // locks it again on the same thread.
  std::recursive_mutex lock;
  // Held by pointer, so the references that `Make` returns survive the growth of the vector.
  std::vector<std::unique_ptr<Type>> all;
  std::map<std::string, const Type*, std::less<>> byName;
  std::unordered_map<std::type_index, const Type*> byObjectClass;
};

Registry& TheRegistry() {
  // Never destroyed, so types stay usable while other static objects are built or torn down.
  static Registry& registry = *new Registry;
  return registry;
}

}  // namespace

Value Property::Get(const Value& self) const { return getter(Arguments(&self, isStatic ? 0 : 1)); }

void Property::Set(const Value& self, const Value& value) const {
  if (!setter) throw std::invalid_argument(name + " is read-only");
  const Value arguments[] = {self, value};
  // A static setter takes only the value, so the object in front is cut off.
  setter(Arguments(arguments).subspan(isStatic ? 1 : 0));
}

const Type& Type::Make(const Shape& shape) {
  const std::lock_guard hold(TheRegistry().lock);
  return *TheRegistry().all.emplace_back(new Type(shape));
}

const Type& Type::Namespace(std::string_view name) {
  const Type* known = Find(name);
  // The new type has no name yet. `Find` cannot see it until `AddDescription` registers it.
  return known ? *known : Make({.kind = Kind::Namespace});
}

const Type* Type::Find(std::string_view name) {
  const auto found = TheRegistry().byName.find(name);
  return found == TheRegistry().byName.end() ? nullptr : found->second;
}

const Type* Type::Of(const Object& object) {
  Registry& registry = TheRegistry();
  const std::lock_guard hold(registry.lock);
  if (const auto known = registry.byObjectClass.find(typeid(object)); known != registry.byObjectClass.end()) {
    return known->second;
  }
  const Type* nearest = nullptr;
  for (const auto& [name, type] : registry.byName) {
    // A match replaces the current one only if it derives from it. With A and its subclass B both
    // described, an object of B's undescribed subclass gets B, whichever name comes first.
    if (type->Holds(object) && (!nearest || type->IsA(*nearest))) nearest = type;
  }
  // Null is stored too, so a class without a described base is searched for only once.
  return registry.byObjectClass[typeid(object)] = nearest;
}

std::vector<const Type*> Type::AllDescribed() {
  std::vector<const Type*> types;
  for (const auto& [name, type] : TheRegistry().byName) types.push_back(type);
  return types;
}

std::string Type::Name() const { return _name.empty() ? ClassName(*_shape.id) : _name; }

std::string Type::ShortName() const {
  const std::string name = Name();
  // Without a colon `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole name.
  return name.substr(name.rfind(':') + 1);
}

std::string Type::InWords() const {
  // Tested before the name, since `Bytes` is described as "Byte[]" and would be reported that way.
  if (_shape.id && *_shape.id == typeid(Bytes)) return "a byte array";
  if (!_name.empty()) return _name;
  switch (GetKind()) {
    case Kind::Any: return "a value";
    case Kind::Bool: return "a boolean";
    case Kind::Integer: return "a whole number";
    case Kind::Real: return "a number";
    case Kind::Text: return "a text";
    case Kind::Optional: return Element()->InWords() + " or nothing";
    case Kind::List: return "a list";
    case Kind::Map: return "a map";
    case Kind::Function: return "a function";
    case Kind::TypeObject: return "a type";
    case Kind::Rest: return "any values";
    default: return Name();
  }
}

bool Type::IsA(const Type& other) const { return this == &other || (Base() && Base()->IsA(other)); }

const Type::Members& Type::Own() const {
  // A description must not ask for the members of the type it is filling: re-entering the same
  // `call_once` deadlocks. Descriptions added after this has run are not read.
  std::call_once(_filled, [this] {
    for (const Description& description : _descriptions) {
      // The counts before the call mark where this description's entries begin. If the first adds
      // three properties, the second one's origin is set from index 3 on.
      const size_t properties = _members.properties.size();
      const size_t methods = _members.methods.size();
      description.describe(_members);
      for (size_t i = properties; i < _members.properties.size(); ++i)
        _members.properties[i].origin = description.origin;
      for (size_t i = methods; i < _members.methods.size(); ++i) _members.methods[i].origin = description.origin;
    }
    if (_members.base) _properties = _members.base->Properties();
    // Pointers are taken only after all descriptions have run, because a growing vector would move
    // the properties.
    for (const Property& property : _members.properties) _properties.push_back(&property);
  });
  return _members;
}

const std::vector<const Property*>& Type::Properties() const {
  Own();
  return _properties;
}

const Property* Type::FindProperty(std::string_view name) const {
  for (const Property& property : Own().properties) {
    if (property.name == name) return &property;
  }
  return Base() ? Base()->FindProperty(name) : nullptr;
}

std::vector<const Method*> Type::FindMethods(std::string_view name) const {
  std::vector<const Method*> found;
  // Overloads and same-named base methods are all collected, with those of the derived type in
  // front.
  for (const Type* type = this; type; type = type->Base()) {
    for (const Method& method : type->Own().methods) {
      if (method.name == name) found.push_back(&method);
    }
  }
  return found;
}

std::optional<int64_t> Type::FindEnumerator(std::string_view name) const {
  for (const auto& [member, number] : Own().enumerators) {
    if (member == name) return number;
  }
  return std::nullopt;
}

std::string_view Type::EnumeratorName(int64_t number) const {
  for (const auto& [member, memberNumber] : Own().enumerators) {
    if (memberNumber == number) return member;
  }
  return {};
}

Value Type::Create() const {
  // A tracked object is refused even if it has a `create`, because the result is held by a `Ref`,
  // which needs a `Shared`.
  if (!Own().create || GetKind() == Kind::Tracked)
    throw std::invalid_argument(InWords() + " cannot be created by name");
  return Value(Ref<Shared>(static_cast<Shared*>(Own().create())));
}

bool Type::AddDescription(std::string_view name, void (*describe)(Members&), std::string_view origin) const {
  // A taken name is accepted only if this same type holds it, which is how one type gets several
  // descriptions.
  if (!TheRegistry().byName.emplace(name, this).second && Find(name) != this) {
    throw std::logic_error("two types are described as " + std::string(name));
  }
  if (_shape.objectId) TheRegistry().byObjectClass[*_shape.objectId] = this;
  _name = name;
  _descriptions.push_back({describe, origin});
  return true;
}

std::vector<std::string_view> Type::Origins() const {
  std::vector<std::string_view> origins;
  for (const Description& description : _descriptions) origins.push_back(description.origin);
  return origins;
}

}  // namespace Engine
