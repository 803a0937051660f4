// A control that is on or off, and the group in which at most one is on.
#pragma once

#include "engine/widgets/control.h"

namespace Engine {

class Toggle;

// Its members are the toggles that name it, and those on its node's children that name none.
class ToggleGroup final : public Component {
 public:
  // The member that is on, if any.
  Handle<Toggle> Current() const;

  // Whether a click may turn off the one that is on. Code always may.
  bool allowNone = false;

 private:
  friend class Toggle;

  Handle<Toggle> _current;
};

class Toggle final : public Control, public ClickHandler {
 public:
  bool IsOn() const { return _on; }
  // In a group, the one that goes off is notified first.
  void SetOn(bool on) { Set(on, true); }
  void SetOnSilently(bool on) { Set(on, false); }

  // The nodes that are shown only while it is on, and only while it is off.
  Handle<Node> OnMark() const { return _onMark; }
  void SetOnMark(Handle<Node> mark);
  Handle<Node> OffMark() const { return _offMark; }
  void SetOffMark(Handle<Node> mark);

  // The group it names.
  Handle<ToggleGroup> Group() const { return _group; }
  void SetGroup(Handle<ToggleGroup> group);

  Signal<bool> onValueChanged;

 private:
  friend class ToggleGroup;

  void OnEnable() override;
  void OnParentChanged() override { JoinGroup(); }
  void OnPointerClick(const PointerEvent& event) override;

  Handle<ToggleGroup> GroupInForce() const;
  void JoinGroup();
  void Set(bool on, bool notify);
  void ShowMarks() const;

  bool _on = false;
  Handle<Node> _onMark;
  Handle<Node> _offMark;
  Handle<ToggleGroup> _group;
};

}  // namespace Engine
