/*
 * Registers the mask, which has no fields of its own to describe.
 */
#include "engine/draw/mask.h"

#include "engine/core/describe.h"

namespace Engine {

DESCRIBE(Mask) {}

}  // namespace Engine
