#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describe.h"

namespace Engine {

float Slider::GetValue() const {
  // Unlike a clamp, this copes with a range that is being set end by end and with what is not a number.
  return std::max(_min, std::min(_wholeNumbers ? std::round(_wanted) : _wanted, _max));
}

void Slider::SetValueSilently(float value) {
  _wanted = value;
  ShowValue();
}

void Slider::ShowValue() const {
  const float share = HandleShare();
  if (_fill) Span(*_fill, 0, share);
  if (HandleNode()) Span(*HandleNode(), share, share);
}

float Slider::HandleShare() const { return _max > _min ? (GetValue() - _min) / (_max - _min) : 0; }

void Slider::MoveHandleTo(float share) { SetValue(std::lerp(_min, _max, std::clamp(share, 0.0f, 1.0f))); }

DESCRIBE(Slider) {
  type.Base<Track>();
  type.Field("min", &Slider::Min, &Slider::SetMin).Field("max", &Slider::Max, &Slider::SetMax);
  type.Field("wholeNumbers", &Slider::HasWholeNumbers, &Slider::SetWholeNumbers);
  type.Field("value", &Slider::GetValue, &Slider::SetValue);
  type.Field("fill", &Slider::FillNode, &Slider::SetFillNode);
  type.Method("SetValueSilently", &Slider::SetValueSilently);
}

}  // namespace Engine
