// A value whose type is known only at run time: what member tables take and give.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace Engine {

class Type;

using Bytes = std::vector<uint8_t>;

class ConversionError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

// Make one with `ToValue` and read it with `FromValue` (convert.h).
class Value {
 public:
  using List = std::vector<Value>;
  using Map = std::vector<std::pair<Value, Value>>;
  // `uint64_t` holds only what `int64_t` cannot, so that equal numbers are equal values.
  using Data = std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, List, Map, Handle<Tracked>,
                            Ref<Shared>, const Type*>;

  // All out of line: the variant's code is too much to compile in every file that passes a value on.
  Value();
  explicit Value(bool flag);
  explicit Value(int64_t number);
  explicit Value(uint64_t number);
  explicit Value(double number);
  explicit Value(std::string text);
  explicit Value(const char* text);
  explicit Value(List list);
  explicit Value(Map map);
  // An empty handle, reference or type is nil. The handle of a destroyed object stays one, and fails when used.
  explicit Value(Handle<Tracked> handle);
  explicit Value(Ref<Shared> shared);
  explicit Value(const Type* type);
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  bool IsNil() const { return _data.index() == 0; }
  const Data& GetData() const { return _data; }
  // The alternative T of `Data`, or null when it holds another.
  template <class T>
  const T* If() const {
    return std::get_if<T>(&_data);
  }
  // Null unless it is a shared object or a living tracked one.
  Object* GetObject() const;

  // These throw `ConversionError` for another kind, or a number out of range. Fractions are cut off.
  bool AsBool() const;
  int64_t AsInteger(int64_t min, int64_t max) const;
  uint64_t AsUnsigned() const;
  double AsReal() const;
  const std::string& AsText() const;

  // Throws `ConversionError` saying what was expected and what this is.
  [[noreturn]] void Refuse(std::string_view expected) const;

  // Objects are equal when they are the same one, boxes when what they hold is.
  bool operator==(const Value& other) const;

 private:
  Data _data;
};

// As an operation's last parameter, it takes all the remaining arguments.
using Arguments = std::span<const Value>;

// A function as a value.
class Callable : public Shared {
 public:
  virtual Value Call(Arguments arguments) = 0;
  // Calls it for its answer. `take` is skipped when there is none, and throws when it is of the wrong type.
  virtual void Ask(Arguments arguments, const std::function<void(const Value&)>& take);
};

// Several results of one operation, which a script receives as that many values: it has no reference parameters.
class Results final : public Shared {
 public:
  explicit Results(std::vector<Value> values) : values(std::move(values)) {}

  std::vector<Value> values;
};

// A value that another language holds, such as a script's table, which the engine only passes on.
class Foreign : public Shared {
 public:
  // As an error names it, such as "a table".
  virtual std::string Kind() const = 0;
  // What it holds as plain values, a table as a list or a map all the way down; nil when it holds none. Throws
  // `ConversionError` for one that holds itself, or holds what could not be written out unaltered.
  virtual Value Contents() const = 0;
};

class Box : public Shared {
 public:
  virtual bool Equals(const Box& other) const = 0;
};

// A plain structure (a point, a colour, a byte array) as a value.
template <class T>
class Boxed final : public Box {
 public:
  explicit Boxed(T content) : content(std::move(content)) {}

  bool Equals(const Box& other) const override {
    if constexpr (std::equality_comparable<T>) {
      const auto* same = dynamic_cast<const Boxed*>(&other);
      return same && same->content == content;
    } else {
      return this == &other;
    }
  }

  T content;
};

}  // namespace Engine
