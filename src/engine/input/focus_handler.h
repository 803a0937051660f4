// The interface of a component whose node can be selected, and which then hears the keyboard.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/input/key.h"

namespace Engine {

class FocusHandler {
 public:
  virtual ~FocusHandler() = default;
  virtual void OnFocus() {}
  // It comes even when the component no longer runs.
  virtual void OnBlur() {}
  // True keeps the key from the rest of the game.
  virtual bool OnKey(Key) { return false; }
  virtual void OnText(std::string_view) {}
  virtual void OnComposition(std::string_view) {}
  // On the screen. Nothing unless the component wants text.
  virtual std::optional<Rect> TextCaret() const { return std::nullopt; }
  // Whether that text comes through the input method. A field that masks what it holds takes keys as typed, since a
  // composition would put into it what the player never sees.
  virtual bool ComposesText() const { return true; }
};

}  // namespace Engine
