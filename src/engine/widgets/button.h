// A control that is clicked.
#pragma once

#include "engine/widgets/control.h"

namespace Engine {

class Button final : public Control, public ClickHandler {
 public:
  // What the player's click does: nothing unless the button takes input.
  void Click();

  Signal<> onClick;

 private:
  void OnPointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace Engine
