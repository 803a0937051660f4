// What an input field looks like: its text or hint, the caret, and the line under a composition.
#pragma once

#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/node.h"

namespace Engine {

class Image;
class Text;

// Offsets count bytes of the text as it is shown. Without a label nothing is shown.
class InputFieldView {
 public:
  void ShowText(std::string text, const std::string& hint);
  // Slides the text as far as it takes to bring the caret into sight. A composition ends at the caret.
  void ShowCaret(size_t compositionStart, size_t caret);
  // The text slides back to its start.
  void HideCaret();
  bool HasCaret() const { return static_cast<bool>(_caret); }
  void Blink();

  size_t OffsetAt(Vec2 screenPoint) const;
  std::optional<Rect> CaretOnScreen() const;

  Handle<Text> label;
  Handle<Text> placeholder;

 private:
  void PlaceBar(Handle<Image>& bar, const char* name, const Rect& rect) const;
  void SlideTo(float slide);

  // These two exist only during the editing.
  Handle<Image> _caret;
  Handle<Image> _underline;
  Clock::Duration _caretMoved{0};
  // How far the label is to the left of its place.
  float _slide = 0;
};

}  // namespace Engine
