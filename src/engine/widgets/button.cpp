/*
 * Raises the click signal, for the pointer and for callers alike, while input is taken.
 */
#include "engine/widgets/button.h"

#include "engine/core/describe_signal.h"

namespace Engine {

void Button::Click() {
  if (TakesInput()) onClick.Raise();
}

DESCRIBE(Button) {
  type.Base<Control>().Method("Click", &Button::Click);
  DescribeSignal<&Button::onClick>(type, "Click");
}

}  // namespace Engine
