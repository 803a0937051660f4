#include "engine/widgets/toggle.h"

#include "engine/core/describe_signal.h"

namespace Engine {

Handle<Toggle> ToggleGroup::Current() const {
  return _current && _current->IsOn() && _current->GroupInForce().Get() == this ? _current : nullptr;
}

void Toggle::SetOnMark(Handle<Node> mark) {
  _onMark = mark;
  ShowMarks();
}

void Toggle::SetOffMark(Handle<Node> mark) {
  _offMark = mark;
  ShowMarks();
}

void Toggle::SetGroup(Handle<ToggleGroup> group) {
  _group = group;
  JoinGroup();
}

void Toggle::OnEnable() {
  Control::OnEnable();
  JoinGroup();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  const Handle<ToggleGroup> group = GroupInForce();
  if (TakesInput() && !(_on && group && !group->allowNone)) SetOn(!_on);
}

Handle<ToggleGroup> Toggle::GroupInForce() const {
  const Handle<Node> parent = GetNode()->Parent();
  return _group || !parent ? _group : parent->GetComponent<ToggleGroup>();
}

// A newcomer that is on, such as a copy of the chosen row, gives way to the choice that stands.
void Toggle::JoinGroup() {
  const Handle<ToggleGroup> group = GroupInForce();
  if (!group || !_on) return;
  if (!group->Current()) group->_current = this;
  if (group->_current.Get() != this) SetOn(false);
}

void Toggle::Set(bool on, bool notify) {
  if (_on == on) return;
  const Handle<ToggleGroup> group = on ? GroupInForce() : nullptr;
  const Handle<Toggle> former = group ? group->Current() : nullptr;
  _on = on;
  if (group) group->_current = this;
  if (former) former->Set(false, notify);
  ShowMarks();
  // A listener may have chosen again, and then everyone has heard the later news already.
  if (notify && _on == on && Exists()) onValueChanged.Raise(on);
}

void Toggle::ShowMarks() const {
  if (_onMark) _onMark->SetActive(_on);
  if (_offMark) _offMark->SetActive(!_on);
}

DESCRIBE(ToggleGroup) { type.Field("allowNone", &ToggleGroup::allowNone).Property("current", &ToggleGroup::Current); }

DESCRIBE(Toggle) {
  type.Base<Control>();
  // Before the group, so that a copy joins as a newcomer instead of taking the choice from its original.
  type.Field("isOn", &Toggle::IsOn, &Toggle::SetOn);
  type.Field("group", &Toggle::Group, &Toggle::SetGroup);
  type.Field("onMark", &Toggle::OnMark, &Toggle::SetOnMark);
  type.Field("offMark", &Toggle::OffMark, &Toggle::SetOffMark);
  type.Method("SetOnSilently", &Toggle::SetOnSilently);
  DescribeSignal<&Toggle::onValueChanged>(type, "ValueChanged");
}

}  // namespace Engine
