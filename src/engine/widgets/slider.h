// A control that picks a number from a range.
#pragma once

#include "engine/widgets/track.h"

namespace Engine {

class Slider final : public Track {
 public:
  // Always within the range.
  float GetValue() const;
  void SetValue(float value) { Change(_wanted, value); }
  void SetValueSilently(float value);
  float Min() const { return _min; }
  void SetMin(float min) { Change(_min, min); }
  float Max() const { return _max; }
  void SetMax(float max) { Change(_max, max); }
  bool HasWholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole) { Change(_wholeNumbers, whole); }

  // It covers its parent from the start up to the value.
  Handle<Node> FillNode() const { return _fill; }
  void SetFillNode(Handle<Node> fill) { Change(_fill, fill); }

 private:
  template <class T>
  void Change(T& setting, T value) {
    const float before = GetValue();
    setting = value;
    ShowValue();
    if (GetValue() != before) onValueChanged.Raise(GetValue());
  }

  void ShowValue() const override;
  float HandleShare() const override;
  void MoveHandleTo(float share) override;

  // As it was set, so that a template may give the value before the range.
  float _wanted = 0;
  float _min = 0;
  float _max = 1;
  bool _wholeNumbers = false;
  Handle<Node> _fill;
};

}  // namespace Engine
