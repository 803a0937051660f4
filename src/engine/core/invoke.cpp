/*
 * Looks up arguments by position, with one shared nil for those left out.
 */
#include "engine/core/invoke.h"

namespace Engine::Invoke {

const Value& ArgumentAt(Arguments arguments, size_t index) {
  static const Value& nil = *new Value;
  return index < arguments.size() ? arguments[index] : nil;
}

}  // namespace Engine::Invoke
