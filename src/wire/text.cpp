/*
 * Carries wire texts to script values and back; a given but empty text stays a text and never
 * becomes nil.
 */
#include "wire/text.h"

#include "engine/core/convert.h"

namespace Engine {

using Serializer::Text;

const Type& Convert<Text>::GetType() { return TypeOf<std::optional<std::string>>(); }
Value Convert<Text>::To(const Text& text) { return text.HasText() ? Value(std::string(text)) : Value(); }
Text Convert<Text>::From(const Value& value) { return value.IsNil() ? Text() : Text(value.AsText()); }

}  // namespace Engine
