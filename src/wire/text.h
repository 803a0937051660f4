// The type of a record's text fields.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Serializer {

// A string that can also hold no text at all, which reads as the empty text. Only the wire tells the two apart: a field
// with the empty text is left out, while one with no text is sent with the count 0.
class Text : public std::string {
 public:
  Text() = default;
  Text(std::string text) : std::string(std::move(text)), _given(true) {}
  Text(std::string_view text) : std::string(text), _given(true) {}
  Text(const char* text) : std::string(text), _given(true) {}

  bool HasText() const { return _given || !empty(); }

 private:
  bool _given = false;
};

}  // namespace Serializer

namespace Engine {

class Type;
class Value;
template <class T>
struct Convert;

// No text is nil to scripts and null in JSON.
template <>
struct Convert<Serializer::Text> {
  static const Type& GetType();
  static Value To(const Serializer::Text& text);
  static Serializer::Text From(const Value& value);
};

}  // namespace Engine
