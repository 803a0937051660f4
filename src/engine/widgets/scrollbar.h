// A control whose handle shows which part of a whole is in view. Left at the value 0, it is a gauge of its size.
#pragma once

#include "engine/widgets/track.h"

namespace Engine {

class Scrollbar final : public Track {
 public:
  Scrollbar() : Track(Transition::None) {}

  // From 0 to 1.
  float GetValue() const { return _value; }
  void SetValue(float value);
  void SetValueSilently(float value);
  // The share of the line that the handle covers.
  float Size() const { return _size; }
  void SetSize(float size);

 private:
  void ShowValue() const override;
  float HandleShare() const override { return _value * (1 - _size) + _size / 2; }
  void MoveHandleTo(float share) override;

  float _value = 0;
  float _size = 1;
};

}  // namespace Engine
