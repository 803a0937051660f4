// Work that finishes in a later frame, which a routine can wait for.
#pragma once

#include "engine/core/ref.h"

namespace Engine {

class Operation : public Shared {
 public:
  using Family = Operation;

  virtual bool IsDone() const = 0;
  // From 0 to 1.
  virtual float Progress() const { return IsDone() ? 1 : 0; }
};

}  // namespace Engine
