/*
 * Keeps value and size as shares from 0 to 1 and lays the handle over the stretch they give; a
 * drag returns through MoveHandleTo to SetValue.
 */
#include "engine/widgets/scrollbar.h"

#include <algorithm>

#include "engine/core/describe.h"

namespace Engine {
namespace {

// A gauge of 0 out of 0 is empty.
float AsShare(float number) { return number > 0 ? std::min(number, 1.0f) : 0; }

}  // namespace

void Scrollbar::SetValue(float value) {
  const float before = _value;
  SetValueSilently(value);
  if (_value != before) onValueChanged.Raise(_value);
}

void Scrollbar::SetValueSilently(float value) {
  _value = AsShare(value);
  ShowValue();
}

void Scrollbar::SetSize(float size) {
  _size = AsShare(size);
  ShowValue();
}

void Scrollbar::ShowValue() const {
  // The value moves the handle only through the room its size leaves: 0.5 with size 0.2 covers 0.4
  // to 0.6.
  const float start = _value * (1 - _size);
  if (HandleNode()) Span(*HandleNode(), start, start + _size);
}

void Scrollbar::MoveHandleTo(float share) {
  // Inverts HandleShare; at size 1 it would divide by zero.
  if (_size < 1) SetValue((share - _size / 2) / (1 - _size));
}

DESCRIBE(Scrollbar) {
  type.Base<Track>();
  type.Field("value", &Scrollbar::GetValue, &Scrollbar::SetValue).Field("size", &Scrollbar::Size, &Scrollbar::SetSize);
  type.Method("SetValueSilently", &Scrollbar::SetValueSilently);
}

}  // namespace Engine
