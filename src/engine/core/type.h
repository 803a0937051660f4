// A type's table of named members, which serves templates, copying, scripts, data binding and JSON.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace Engine {

// An instance member takes its object as the first argument. Missing arguments count as nil.
using Invoker = std::function<Value(Arguments)>;

struct Property {
  std::string name;
  const Type* type = nullptr;
  bool isStatic = false;
  // Part of the object's state, so copies and JSON carry it. Other properties are views of that state.
  bool stored = false;
  // Never to be logged.
  bool secret = false;
  Invoker getter;
  // Empty when the property is read-only.
  Invoker setter;
  // The source file of the description that added it.
  std::string_view origin;

  // `self` is ignored by a static property.
  Value Get(const Value& self) const;
  void Set(const Value& self, const Value& value) const;
};

struct Method {
  // An extension is a static operation that scripts may also call as a method of its first argument.
  enum class Form { Instance, Static, Extension };

  std::string name;
  Form form = Form::Instance;
  // The object itself included.
  std::vector<const Type*> parameters;
  Invoker call;
  // Null when it gives nothing.
  const Type* result = nullptr;
  // The source file of the description that added it.
  std::string_view origin;
};

class Type {
 public:
  enum class Kind {
    Any,
    Bool,
    Integer,
    Real,
    Text,
    Enum,
    Struct,    // a `Boxed` copy
    Shared,    // held by `Ref`
    Tracked,   // held by `Handle`
    Optional,  // nil or an `element`
    List,      // of `element`
    Map,       // from `key` to `element`
    Function,  // a `Callable`
    TypeObject,
    Rest,  // `Arguments`
    Namespace,
  };

  // What follows from the C++ type alone.
  struct Shape {
    Kind kind = Kind::Any;
    const std::type_info* id = nullptr;
    const Type* element = nullptr;
    const Type* key = nullptr;
    // Of a type whose values are objects: their class, and the test for it.
    const std::type_info* objectId = nullptr;
    bool (*holds)(const Object&) = nullptr;
  };

  // What `DESCRIBE` adds. It is filled at first use, so that start-up does not pay for it.
  struct Members {
    const Type* base = nullptr;
    std::vector<Property> properties;
    std::vector<Method> methods;
    std::vector<std::pair<std::string, int64_t>> enumerators;
    // Makes a default instance. A tracked one still has to be given to its owner.
    Object* (*create)() = nullptr;
  };

  static const Type& Make(const Shape& shape);
  static const Type& Namespace(std::string_view name);
  // By the name it was described under, or null.
  static const Type* Find(std::string_view name);
  // The object's own type or its nearest described base; null when there is neither.
  static const Type* Of(const Object& object);
  static std::vector<const Type*> AllDescribed();

  std::string Name() const;
  // The name without its namespaces.
  std::string ShortName() const;
  // As an error names what it wanted, in the words of whoever called: "a byte array", "a list", or the name of a
  // described type.
  std::string InWords() const;
  Kind GetKind() const { return _shape.kind; }
  const Type* Element() const { return _shape.element; }
  const Type* Key() const { return _shape.key; }
  const Type* Base() const { return Own().base; }
  bool IsA(const Type& other) const;
  bool Holds(const Object& object) const { return _shape.holds && _shape.holds(object); }

  // Without those of the base.
  const Members& Own() const;
  // With those of the bases: the base's properties first, the most derived methods first.
  const std::vector<const Property*>& Properties() const;
  const Property* FindProperty(std::string_view name) const;
  std::vector<const Method*> FindMethods(std::string_view name) const;
  std::optional<int64_t> FindEnumerator(std::string_view name) const;
  // Empty for a number that is no member.
  std::string_view EnumeratorName(int64_t number) const;

  // A default instance of a shared type or a structure. Throws for any other.
  Value Create() const;

  // For `DESCRIBE`, before `main`. A type may have several descriptions, in different files; `origin` is the file.
  bool AddDescription(std::string_view name, void (*describe)(Members&), std::string_view origin) const;
  // The files of its descriptions, in the order they were added.
  std::vector<std::string_view> Origins() const;

 private:
  explicit Type(const Shape& shape) : _shape(shape) {}

  Shape _shape;
  mutable std::string _name;
  struct Description {
    void (*describe)(Members&);
    std::string_view origin;
  };
  mutable std::vector<Description> _descriptions;
  mutable std::once_flag _filled;
  mutable Members _members;
  mutable std::vector<const Property*> _properties;
};

}  // namespace Engine
