// The base of the components that the layout pass reads.
#pragma once

#include <utility>

#include "engine/scene/node.h"

namespace Engine {

class LayoutComponent : public Component {
 protected:
  template <class T>
  void Change(T& setting, const T& value) {
    if (std::exchange(setting, value) != value) GetNode()->MarkLayoutDirty();
  }

 private:
  void OnEnable() override { GetNode()->MarkLayoutDirty(); }
  void OnDisable() override { GetNode()->MarkLayoutDirty(); }
};

}  // namespace Engine
